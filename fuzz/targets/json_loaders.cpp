// Feeds arbitrary bytes to the JSON loaders: the instrument list, the help
// list of one patient and stage, and the promotion list, then runs the
// lookups screens make on what was loaded.
#include "data/PublicData.h"
#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzJsonLoaders(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("json");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    QFGameShared* shared = QFGameShared::getInstance();
    shared->setRoleResPath(1);
    shared->setCurStageIndex(2);
    for (const char* name : {"Data_Prop.json", "Prop_cs_2.json", "Promote_Data.json"})
        resources.write(std::string("Config/") + name, asText(data, size));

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

}  // namespace fuzz
