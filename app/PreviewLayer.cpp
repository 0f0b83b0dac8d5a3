/*
 * Clears the root layer and puts a bare layer on it, optionally holding one loaded layout whose
 * widget touches go to the log.
 */
#include "app/PreviewLayer.h"

#include "app/SceneManager.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "framework/BaseNode.h"

PreviewLayer* PreviewLayer::show(const std::string& layoutFile) {
    SceneManager* root = SceneManager::getInstance();
    // The current screen goes with its images, as on a screen change.
    root->createEffect(EffectNone);
    QFGameShared::removeAllImgRes();
    // A writable copy, because the path travels as a void pointer that onCreate casts back to a
    // string.
    std::string file = layoutFile;
    PreviewLayer* layer = createLayer<PreviewLayer>(&file);
    if (layer) root->addChild(layer);
    return layer;
}

void PreviewLayer::onCreate(void* data) {
    const std::string& file = *static_cast<const std::string*>(data);
    if (file.empty()) return;
    if (BaseNode* tree = LoadUIFile(file.c_str())) addChild(tree);
}

void PreviewLayer::onTouchEvent(engine::Widget*, const std::string& name, int type) {
    static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
    // Types 0 to 3 index the phase names; others are logged as unknown.
    engine::log("preview: %s %s", name.c_str(),
                type >= 0 && type < 4 ? kPhases[type] : "(unknown phase)");
}
