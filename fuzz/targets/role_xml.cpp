// Feeds arbitrary bytes to the patient catalogue loader as "Config/role.dat"
// and looks the loaded patients up the way the hall does.
#include "data/QFCatalogue.h"
#include "data/QFGameShared.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"

namespace fuzz {

int fuzzRoleXml(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder resources("role");
    engine::Log::setConsole(false);
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    resources.write("Config/role.dat", asText(data, size));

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

}  // namespace fuzz
