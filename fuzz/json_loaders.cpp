// Feeds arbitrary bytes to the JSON loaders: the instrument list, the help
// list of one patient and stage, and the promotion list, then runs the
// lookups screens make on what was loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/PublicData.h"
#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

const char* const kFiles[] = {"Data_Prop.json", "Prop_cs_2.json", "Promote_Data.json"};

// A private resource root whose Config files each input overwrites.
const std::filesystem::path& configFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("fuzz-json-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Config");
        engine::FileUtils::getInstance().setResourceRoot(root.string());
        engine::Log::setConsole(false);
        QFGameShared::getInstance()->setRoleResPath(1);
        QFGameShared::getInstance()->setCurStageIndex(2);
        return root / "Config";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Plain writes: the engine's durable write syncs to disk, far too slow here.
    for (const char* name : kFiles)
        std::ofstream(configFolder() / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    QFGameShared* shared = QFGameShared::getInstance();
    QFCatalogue::getPropBaseData();
    for (const QFPropBaseData* prop : shared->getPropBaseDatas())
        shared->getPropBaseDataByName(prop->EN_Name);
    QFCatalogue::getHelpImage();
    for (const QFPropHelpImg* help : shared->getHelpImgs())
        shared->getHelpImgInfoByName(help->prop_name);

    PublicData* promoted = PublicData::getInstance();
    promoted->initData();
    for (const GamePublicData& entry : promoted->getData())
        promoted->getOpenStoreString(entry.Name_EN);
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
