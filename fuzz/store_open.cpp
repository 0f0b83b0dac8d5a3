// Opening the game's key-value stores from whatever lies in the writable
// folder. The first byte picks the layout, the rest is the file content:
//   0  the bytes as "gdt.xml"
//   1  the bytes as "gdtbk.xml", no main file
//   2  the bytes split between "gdt.xml" and "gdtbk.xml"
//   3  the bytes as the XML text inside a correctly protected "gdt.xml"
//   4  the bytes as "QFUserData.xml"
// Each run opens the store, reads and sets a few keys and lets it save again.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/QFGameDataManager.h"
#include "data/QFUserDefault.h"
#include "data/StoreSettings.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "platform/QFZipUtility.h"

namespace {

std::string writable;

void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(writable + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void clearFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(writable, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saves fsync; a memory-backed folder keeps that cheap when there is one.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "doctor-fuzz-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    writable = pattern + "/";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(writable, ignored);
    });
    engine::FileUtils::getInstance().setWritablePath(writable);
    engine::Log::setConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    clearFolder();
    switch (data[0] % 5) {
        case 0:
            writeFile(QFGameDataManager::kDataFileName, bytes);
            break;
        case 1:
            writeFile(QFGameDataManager::kBackupFileName, bytes);
            break;
        case 2:
            writeFile(QFGameDataManager::kDataFileName, bytes.substr(0, bytes.size() / 2));
            writeFile(QFGameDataManager::kBackupFileName, bytes.substr(bytes.size() / 2));
            break;
        case 3: {
            QFZipUtility zip;
            if (!zip.createZipFile(writable + QFGameDataManager::kDataFileName,
                                   StoreSettings::kStorePassword) ||
                !zip.addFileToZipWithMemory(bytes.data(), bytes.size(),
                                            QFGameDataManager::kDataFileName) ||
                !zip.closeZipFile())
                abort();
            break;
        }
        default: {
            writeFile(QFUserDefault::kFileName, bytes);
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
