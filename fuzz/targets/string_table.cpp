// Feeds arbitrary bytes to the localised string tables: the bytes are every
// table file of both languages; each language loads and looks up every key
// the bytes give, and a random text.
#include <string>

#include "data/QFGameDatas.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/resources/PlistReader.h"
#include "framework/StringTable.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzStringTable(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("strings");
    engine::Log::setConsole(false);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resources.path().string());
    files.setWritablePath(resources.path().string());
    for (const char* name : {"St.plist", "Rc_en.plist", "St_cn.plist", "Rc_cn.plist"})
        resources.write(name, asText(data, size));

    const engine::Value root = engine::PlistReader::parse(asText(data, size), "fuzz.plist");
    for (int language : {0, 1}) {
        QFGameDatas::getInstance()->setCurLanguage(language);
        StringTable::destroyInstance();
        StringTable* table = StringTable::getInstance();
        for (const auto& [key, value] : root.asValueMap()) {
            (void)value;
            table->getString(key);
            table->getRC(key);
        }
        table->getString("absent key");
        table->getRandomString();
    }
    StringTable::destroyInstance();
    return 0;
}

}  // namespace fuzz
