/*
 * Builds an autoreleased record, which a caller must retain to keep; its status stays 0 until
 * setcurStatus() is called.
 */
#include "data/QFCurRoleInfo.h"

QFCurRoleInfo* QFCurRoleInfo::create(int roleId, int yzBindTag, const std::string& yzBindName,
                                     const std::string& roleSpName) {
    auto* info = new QFCurRoleInfo();
    info->roleId = roleId;
    info->_yzBindTag = yzBindTag;
    info->_yzBindName = yzBindName;
    info->_roleSpName = roleSpName;
    return engine::autoreleased(info);
}
