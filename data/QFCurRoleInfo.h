#pragma once

#include <string>

#include "engine/base/Ref.h"

// A patient seated in the hall.
class QFCurRoleInfo : public engine::Ref {
public:
    static QFCurRoleInfo* create(int roleId, int yzBindTag, const std::string& yzBindName,
                                 const std::string& roleSpName);

    // The patient's `res_name`, also the name of its widget in the hall.
    virtual const std::string& getroleSpName() const { return _roleSpName; }
    virtual void setroleSpName(const std::string& name) { _roleSpName = name; }
    // The seat number (equal to the role id).
    virtual int getyzBindTag() const { return _yzBindTag; }
    virtual void setyzBindTag(int tag) { _yzBindTag = tag; }
    // The seat widget's name, "hall_yz_" and the seat number.
    virtual const std::string& getyzBindName() const { return _yzBindName; }
    virtual void setyzBindName(const std::string& name) { _yzBindName = name; }
    // 1 while the patient sits and waits, 0 once it has started to leave.
    virtual int getcurStatus() const { return _curStatus; }
    virtual void setcurStatus(int status) { _curStatus = status; }

    int roleId = 0;

protected:
    QFCurRoleInfo() = default;

private:
    std::string _roleSpName;
    int _yzBindTag = 0;
    std::string _yzBindName;
    int _curStatus = 0;
};
