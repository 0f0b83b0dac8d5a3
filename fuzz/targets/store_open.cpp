// Opening the game's key-value stores from whatever lies in the writable
// folder. The first byte picks the layout, the rest is the file content:
//   0  the bytes as "gdt.xml"
//   1  the bytes as "gdtbk.xml", no main file
//   2  the bytes split between "gdt.xml" and "gdtbk.xml"
//   3  the bytes as the XML text inside a correctly protected "gdt.xml"
//   4  the bytes as "QFUserData.xml"
// Each run opens the store, reads and sets a few keys and lets it save again.

#include <string>
#include <string_view>

#include "data/QFGameDataManager.h"
#include "data/QFUserDefault.h"
#include "data/StoreSettings.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "platform/QFZipUtility.h"

namespace fuzz {
namespace {

void exercise(QFXmlKeyValueStore& store) {
    store.hasKey("money");
    store.getIntegerForKey("money", 0);
    store.getBoolForKey("is_music", true);
    store.getDoubleForKey("first_launch_time", 0.0);
    store.getFloatForKey("first_launch_time", 0.0f);
    store.getStringForKey("stage_datas", "");
    store.setIntegerForKey("money", 1);
    store.setBoolForKey("Fish Game", true);
}

}  // namespace

int fuzzStoreOpen(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const FuzzFolder writable("store");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setWritablePath(writable.path().string());
    const std::string_view bytes = asText(data + 1, size - 1);
    writable.clear();
    switch (data[0] % 5) {
        case 0:
            writable.write(QFGameDataManager::kDataFileName, bytes);
            break;
        case 1:
            writable.write(QFGameDataManager::kBackupFileName, bytes);
            break;
        case 2:
            writable.write(QFGameDataManager::kDataFileName, bytes.substr(0, bytes.size() / 2));
            writable.write(QFGameDataManager::kBackupFileName, bytes.substr(bytes.size() / 2));
            break;
        case 3: {
            QFZipUtility zip;
            if (!zip.createZipFile(writable.withSlash() + QFGameDataManager::kDataFileName,
                                   StoreSettings::kStorePassword) ||
                !zip.addFileToZipWithMemory(bytes.data(), bytes.size(),
                                            QFGameDataManager::kDataFileName) ||
                !zip.closeZipFile())
                fail("can't write a protected store");
            break;
        }
        default: {
            writable.write(QFUserDefault::kFileName, bytes);
            exercise(*QFUserDefault::getInstance());
            QFUserDefault::destroyInstance();
            return 0;
        }
    }
    auto* store = new QFGameDataManager();
    exercise(*store);
    store->release();
    return 0;
}

}  // namespace fuzz
