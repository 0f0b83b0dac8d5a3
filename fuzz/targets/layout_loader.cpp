// Feeds arbitrary bytes to the layout loader as the text of a layout file,
// lays the tree out at a phone's size, and plays the file's timeline on it.
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutPass.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzLayoutLoader(const std::uint8_t* data, std::size_t size) {
    engine::Log::setConsole(false);
    const std::string text(asText(data, size));
    {
        engine::RefPtr<engine::Node> root = engine::LayoutLoader::loadFromText(text, "fuzz.csb");
        if (root) {
            root->setContentSize({640.0f, 1136.0f});
            engine::LayoutPass::run(root.get());
            engine::RefPtr<engine::Timeline> timeline =
                engine::LayoutLoader::loadTimelineFromText(text, "fuzz.csb");
            if (timeline) {
                timeline->startWithTarget(root.get());
                timeline->gotoFrameAndPlay(0, 0, true);
                for (int frame = 0; frame < 8; ++frame)
                    timeline->step(1.0f / 8.0f);
                timeline->stop();
            }
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

}  // namespace fuzz
