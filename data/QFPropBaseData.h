#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

// One instrument of the catalogue ("Config/Data_Prop.json"); the fields carry
// the file's key names. `EN_Name` is the instrument's key: the name of its
// panel in the operation screen's tool bar.
class QFPropBaseData : public engine::Ref {
public:
    static QFPropBaseData* create();

    // Prepares a record with its defaults; always succeeds.
    virtual bool init();

    int ID = 0;
    std::string CN_Name;
    std::string EN_Name;
    int is_tear = 0;
    std::string Animate_Name;
    int Animate_Start = 0;
    int Animate_End = 0;
    int Animate_Loop = 0;
    engine::Vec2 Animate_Point{0.0f, 0.0f};
    engine::Vec2 Anchor_Point{0.5f, 0.5f};
    float Scale_Max = 0.0f;
    float Scale_Min = 0.0f;
    std::string Sound_Name;

protected:
    QFPropBaseData() = default;
};
