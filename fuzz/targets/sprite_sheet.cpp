// Feeds arbitrary bytes to the property list reader and, as "sheet.plist",
// to the sprite frame cache: loads the sheet against a blank 2048 x 1024
// "sheet.png", shows every frame it names in a sprite, and unloads it again.
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/SpriteFrameCache.h"
#include "fuzz/support/BlankPicture.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzSpriteSheet(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("sheet");
    static const bool painted = saveBlankPng(resources.withSlash() + "sheet.png", 2048, 1024);
    if (!painted) fail("can't save the sheet's picture");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    resources.write("sheet.plist", asText(data, size));

    const engine::Value root = engine::PlistReader::parse(asText(data, size), "fuzz.plist");
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (cache.addSpriteFramesWithFile("sheet.plist")) {
        const engine::Value* frames = root.asValueMap().find("frames");
        if (!frames) fail("a sheet without frames loaded");
        for (const auto& [name, entry] : frames->asValueMap()) {
            (void)entry;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
            if (!sprite) fail("frame " + name + " of a loaded sheet is missing");
            sprite->getBoundingBox();
        }
        cache.removeSpriteFramesFromFile("sheet.plist");
        if (cache.isSpriteFramesWithFileLoaded("sheet.plist")) fail("an unloaded sheet is loaded");
    }
    if (cache.getSpriteFrameCount() != 0) fail("frames are left after unloading the sheet");
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}

}  // namespace fuzz
