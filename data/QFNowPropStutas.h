#pragma once

#include <string>

#include "engine/base/Ref.h"

// One tool-bar instrument during a treatment.
class QFNowPropStutas : public engine::Ref {
public:
    static QFNowPropStutas* create();

    // Prepares a record with its defaults; always succeeds.
    virtual bool init();

    std::string propName;  // the tool-bar panel's name
    int stutas = 0;        // 1 once the instrument has nothing left to do

protected:
    QFNowPropStutas() = default;
};
