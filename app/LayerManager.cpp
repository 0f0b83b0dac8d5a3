#include "app/LayerManager.h"

#include "framework/BaseLayer.h"

namespace {
LayerManager* instance = nullptr;
}

LayerManager* LayerManager::getInstance() {
    if (!instance) instance = new LayerManager();
    return instance;
}

void LayerManager::destroyInstance() {
    if (instance) instance->release();
}

// The list releases its entries after the singleton is forgotten.
LayerManager::~LayerManager() {
    if (instance == this) instance = nullptr;
}

void LayerManager::addLayer(BaseLayer* layer) {
    if (layer) _layers.pushBack(layer);
}

void LayerManager::removeLayer(BaseLayer* layer) {
    _layers.eraseObject(layer);
}
