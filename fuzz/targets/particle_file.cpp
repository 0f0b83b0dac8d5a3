// Feeds arbitrary bytes to the particle reader as "particle.plist", with a
// small blank picture under the texture name it gives (when that is a plain
// file name), and runs the emitter for two seconds.
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/PlistReader.h"
#include "engine/resources/TextureCache.h"
#include "fuzz/support/BlankPicture.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {
namespace {

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.size() < 100 && name != "." && name != ".." &&
           name != "particle.plist" && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

int fuzzParticleFile(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("particle");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    resources.clear();
    resources.write("particle.plist", asText(data, size));
    const engine::Value root = engine::PlistReader::parse(asText(data, size), "fuzz.plist");
    if (const engine::Value* texture = root.asValueMap().find("textureFileName")) {
        if (texture->getType() == engine::Value::Type::String &&
            isPlainFileName(texture->asString()))
            saveBlankPng(resources.withSlash() + texture->asString(), 16, 16);
    }

    {
        engine::RefPtr<engine::ParticleSystem> system =
            engine::ParticleSystem::create("particle.plist");
        if (system) {
            system->onEnter();
            for (int frame = 0; frame < 8; ++frame)
                system->update(0.25f);
            system->onExit();
        }
    }
    engine::AutoreleasePool::getInstance().clear();
    engine::TextureCache::getInstance().removeAllTextures();
    return 0;
}

}  // namespace fuzz
