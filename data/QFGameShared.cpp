#include "data/QFGameShared.h"

#include <array>
#include <vector>

#include "data/QFGameDatas.h"
#include "data/QFGameUtils.h"

namespace {

// Resource paths of the patients, by role id - 1.
constexpr std::array<const char*, 6> kRoleResPaths = {"dashu", "cs", "player", "gw", "rz", "rzr"};

QFGameShared* instance = nullptr;

template <typename T, typename Match>
T* findFirst(const engine::RefVector<T>& list, Match match) {
    for (T* item : list)
        if (match(*item)) return item;
    return nullptr;
}

}  // namespace

QFGameShared* QFGameShared::getInstance() {
    if (!instance) instance = new QFGameShared();
    return instance;
}

void QFGameShared::destroyInstance() {
    if (instance) instance->release();
    instance = nullptr;
}

void QFGameShared::setRoleResPath(int index) {
    _roleResIndex = index;
    const bool known = index >= 0 && index < static_cast<int>(kRoleResPaths.size());
    _roleResPath = known ? kRoleResPaths[static_cast<std::size_t>(index)] : "";
}

QFCuravelRoleInfo* QFGameShared::getRoleInfoByID(int id) const {
    return findFirst(_roleInfos, [id](const QFCuravelRoleInfo& info) { return info.role_id == id; });
}

QFCurRoleInfo* QFGameShared::getCurRoleInfoByName(const std::string& name) const {
    return findFirst(_curRoleInfos,
                     [&](const QFCurRoleInfo& info) { return info.getroleSpName() == name; });
}

QFSignProp* QFGameShared::getSignPropInfoById(int id) const {
    return findFirst(_signProps, [id](const QFSignProp& sign) { return sign.signId == id; });
}

QFPropBaseData* QFGameShared::getPropBaseDataByName(const std::string& name) const {
    return findFirst(_propBaseDatas,
                     [&](const QFPropBaseData& prop) { return prop.EN_Name == name; });
}

QFPropHelpImg* QFGameShared::getHelpImgInfoByName(const std::string& name) const {
    return findFirst(_helpImgs, [&](const QFPropHelpImg& help) { return help.prop_name == name; });
}

bool QFGameShared::isAddCurRoleInfoData(int id) const {
    return !findFirst(_curRoleInfos, [id](const QFCurRoleInfo& info) { return info.roleId == id; });
}

QFCuravelRoleInfo* QFGameShared::getRandomRoleInfo() const {
    if (_roleInfos.empty()) return nullptr;
    const int last = static_cast<int>(_roleInfos.size()) - 1;
    QFCuravelRoleInfo* drawn = _roleInfos[static_cast<std::size_t>(QFGameUtils::getRandomInt(0, last))];
    if (isAddCurRoleInfoData(drawn->role_id)) return drawn;
    if (static_cast<int>(_curRoleInfos.size()) >= kMaxSeatedPatients) return nullptr;
    // Drawing again until an unseated patient comes up is the same as one
    // draw among the unseated ones, and that always ends.
    std::vector<QFCuravelRoleInfo*> unseated;
    for (QFCuravelRoleInfo* info : _roleInfos)
        if (isAddCurRoleInfoData(info->role_id)) unseated.push_back(info);
    if (unseated.empty()) return nullptr;
    return unseated[static_cast<std::size_t>(
        QFGameUtils::getRandomInt(0, static_cast<int>(unseated.size()) - 1))];
}

void QFGameShared::initGameDefaultDatas() {
    for (int id = 0; id < kStickerCount; ++id)
        _signProps.pushBack(QFSignProp::create(id, id < kUnlockedStickers ? 1 : 0));
}

std::string QFGameShared::getResNameML(const std::string& name) const {
    return name + (QFGameDatas::getInstance()->getCurLanguage() == 1 ? "_cn.png" : ".png");
}
