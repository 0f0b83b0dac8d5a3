// Feeds arbitrary bytes to the patient catalogue loader as "Config/role.dat"
// and looks the loaded patients up the way the hall does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

// A private resource root whose Config/role.dat each input overwrites.
const std::string& rolePath() {
    static const std::string path = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("fuzz-role-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Config");
        engine::FileUtils::getInstance().setResourceRoot(root.string());
        engine::Log::setConsole(false);
        return (root / "Config" / "role.dat").string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A plain write: the engine's durable write syncs to disk, far too slow here.
    std::ofstream(rolePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    QFCatalogue::getRoleItemInfoDatas();
    QFGameShared* shared = QFGameShared::getInstance();
    for (const QFCuravelRoleInfo* role : shared->getRoleInfos()) {
        shared->getRoleInfoByID(role->role_id);
        shared->isAddCurRoleInfoData(role->role_id);
    }
    shared->getRandomRoleInfo();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
