/*
 * Keeps the live layers in a singleton's retained list; entries are appended, so the last one is
 * the newest.
 */
#include "app/LayerManager.h"

#include "engine/base/Singleton.h"
#include "framework/BaseLayer.h"

LayerManager* LayerManager::getInstance() {
    return engine::Singleton<LayerManager>::get([] { return new LayerManager(); });
}

// Forgotten before the list releases its entries.
void LayerManager::destroyInstance() {
    engine::Singleton<LayerManager>::destroy();
}

void LayerManager::addLayer(BaseLayer* layer) {
    // Null is skipped, so the list holds no empty entries.
    if (layer) _layers.pushBack(layer);
}

void LayerManager::removeLayer(BaseLayer* layer) {
    _layers.eraseObject(layer);
}
