// Feeds arbitrary bytes to the engine's stored settings as
// "engine_settings.xml" and checks that what it keeps survives a save: saving
// what was read, reading that back and saving again writes the same file.
#include <string>

#include "engine/assets/AssetsManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserSettings.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzEngineSettings(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder writable("settings");
    engine::Log::setConsole(false);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(writable.path().string());
    writable.write(engine::UserSettings::kFileName, asText(data, size));

    engine::UserSettings& settings = engine::UserSettings::getInstance();
    settings.reload();
    settings.getIntegerForKey("best_score", 0);
    settings.getStringForKey(engine::AssetsManager::kVersionKey);
    const std::string path = writable.withSlash() + engine::UserSettings::kFileName;
    if (!settings.flush()) fail("can't save the settings");
    const std::string first = files.getStringFromFile(path);
    settings.reload();
    if (!settings.flush()) fail("can't save the settings again");
    if (files.getStringFromFile(path) != first)
        fail("saved settings read back differently:\n" + first + "\n---\n" +
             files.getStringFromFile(path));
    return 0;
}

}  // namespace fuzz
