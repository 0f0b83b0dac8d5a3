#pragma once

#include <string>

#include "engine/base/Ref.h"

// The help picture of one instrument for the current patient and stage.
class QFPropHelpImg : public engine::Ref {
public:
    static QFPropHelpImg* create();

    // Prepares a record with its defaults; always succeeds.
    virtual bool init();

    int id = 0;
    std::string prop_name;  // the instrument's EN_Name
    std::string help_name;  // the picture's name

protected:
    QFPropHelpImg() = default;
};
