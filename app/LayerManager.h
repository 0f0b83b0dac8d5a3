#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class BaseLayer;

// The live screen layers (screens and dialogs), oldest first. Each listed layer
// is retained while it is listed; the back key goes to the newest.
class LayerManager : public engine::Ref {
public:
    static LayerManager* getInstance();
    // Destroys the manager: the list is emptied (releasing every entry) and
    // the next `getInstance` makes a fresh one.
    static void destroyInstance();

    // The live list itself, not a copy.
    engine::RefVector<BaseLayer>& getLayerList() { return _layers; }
    // Appends `layer` and retains it.
    void addLayer(BaseLayer* layer);
    // Removes the first entry equal to `layer` and releases it; nothing when
    // it is not listed.
    void removeLayer(BaseLayer* layer);

private:
    LayerManager() = default;
    engine::RefVector<BaseLayer> _layers;
};
