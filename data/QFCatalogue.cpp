/*
 * Parses the catalogue files into records and puts them into the shared lists of QFGameShared. The
 * patients come from XML, the instruments and help pictures from JSON arrays through
 * JsonFields::forEachElement(). Each loader empties its list before adding records, so calling it
 * again does not duplicate them. getHelpImage() builds its file name from the patient path and
 * stage index held in QFGameShared, so both must be set before it is called.
 */
#include "data/QFCatalogue.h"

#include <tinyxml2.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "data/JsonFields.h"
#include "data/QFGameShared.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

std::string childText(const tinyxml2::XMLElement& parent, const char* name) {
    const tinyxml2::XMLElement* child = parent.FirstChildElement(name);
    // GetText() is null for an element without leading text, and a std::string must not be built
    // from a null pointer.
    const char* text = child ? child->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

// A missing id, one without a number and one beyond the int range read as 0.
int roleId(const tinyxml2::XMLElement& element) {
    const tinyxml2::XMLElement* id = element.FirstChildElement("role_id");
    // Read as 64 bits so the range check sees the real number: 3000000000 gives 0 instead of some
    // wrapped id that could match another patient.
    const std::int64_t value = id ? id->Int64Text(0) : 0;
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

// Reads "x,y" into the record's running coordinates (see fillProp); one that
// is not a finite number takes the coordinate of `fallback`, the field's
// default.
engine::Vec2 readPoint(const std::string& text, engine::Vec2 fallback, float& x, float& y) {
    // sscanf stops at the first part that does not match and leaves the rest alone: "0.5" sets x
    // and keeps y, and an empty text changes neither.
    std::sscanf(text.c_str(), "%f,%f", &x, &y);
    // "%f" also accepts "nan" and "inf". As x and y are references, the replacement is also what
    // the record's next point starts from.
    if (!std::isfinite(x)) x = fallback.x;
    if (!std::isfinite(y)) y = fallback.y;
    return {x, y};
}

// A missing child and one without text both give the field's default.
void fillRole(QFCuravelRoleInfo& role, const tinyxml2::XMLElement& element) {
    role.role_id = roleId(element);
    role.res_name = childText(element, "res_name");
    role.info = childText(element, "info");
    role.info_cn = childText(element, "info_cn");
}

// Both point texts are read into the same two numbers, so a point that is
// missing or does not parse takes the coordinates parsed last for the record.
void fillProp(QFPropBaseData& prop, const rapidjson::Value& object) {
    prop.ID = JsonFields::getInt(object, "ID");
    prop.CN_Name = JsonFields::getString(object, "CN_Name");
    prop.EN_Name = JsonFields::getString(object, "EN_Name");
    prop.is_tear = JsonFields::getInt(object, "is_tear");
    prop.Animate_Name = JsonFields::getString(object, "Animate_Name");
    prop.Animate_Start = JsonFields::getInt(object, "Animate_Start");
    prop.Animate_End = JsonFields::getInt(object, "Animate_End");
    prop.Animate_Loop = JsonFields::getInt(object, "Animate_Loop");
    prop.Scale_Max = JsonFields::getFloat(object, "Scale_Max");
    prop.Scale_Min = JsonFields::getFloat(object, "Scale_Min");
    prop.Sound_Name = JsonFields::getString(object, "Sound_Name");
    // Shared by both reads below, whose order therefore matters: with an Animate_Point of "10,20"
    // and no Anchor_Point, both points become (10, 20).
    float x = 0.0f;
    float y = 0.0f;
    // The old value passed as fallback is still the field's default, because the assignment
    // happens after the call.
    prop.Animate_Point =
        readPoint(JsonFields::getString(object, "Animate_Point"), prop.Animate_Point, x, y);
    prop.Anchor_Point =
        readPoint(JsonFields::getString(object, "Anchor_Point"), prop.Anchor_Point, x, y);
}

}  // namespace

void QFCatalogue::getRoleItemInfoDatas() {
    // Without a patient list the hall seats nobody: say why in the log.
    const char* const path = "Config/role.dat";
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        engine::log("Content file not loaded [%s]: missing", path);
        return;
    }
    const std::string text = files.getStringFromFile(path);
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    // tinyxml2 drops the whole tree on a parse error, so a null root covers both broken text and
    // text without an element; Error() tells them apart for the log.
    if (!root) {
        if (document.Error())
            engine::log("Content file not loaded [%s]: %s%s", path, document.ErrorName(),
                        document.ErrorLineNum() > 0
                            ? engine::formatString(" at line %d", document.ErrorLineNum()).c_str()
                            : "");
        else
            engine::log("Content file not loaded [%s]: no root element", path);
        return;
    }
    engine::RefVector<QFCuravelRoleInfo>& roles = QFGameShared::getInstance()->getRoleInfos();
    // Cleared only after every early return is passed. The new records start with no finished
    // stage, so progress held in the old ones has to be loaded into them again.
    roles.clear();
    for (const tinyxml2::XMLElement* element = root->FirstChildElement("role_info"); element;
         element = element->NextSiblingElement("role_info")) {
        QFCuravelRoleInfo* role = QFCuravelRoleInfo::create();
        fillRole(*role, *element);
        roles.pushBack(role);
    }
}

void QFCatalogue::getPropBaseData() {
    engine::RefVector<QFPropBaseData>& props = QFGameShared::getInstance()->getPropBaseDatas();
    // Emptied before the file is opened, so unlike the patients the old instruments do not survive
    // a failed read.
    props.clear();
    JsonFields::forEachElement("Config/Data_Prop.json", [&props](const rapidjson::Value& object) {
        QFPropBaseData* prop = QFPropBaseData::create();
        fillProp(*prop, object);
        props.pushBack(prop);
    });
}

void QFCatalogue::getHelpImage() {
    QFGameShared* shared = QFGameShared::getInstance();
    engine::RefVector<QFPropHelpImg>& helps = shared->getHelpImgs();
    helps.clear();
    // A path of "abc" and stage index 2 give "Config/Prop_abc_2.json".
    const std::string path = engine::formatString(
        "Config/Prop_%s_%d.json", shared->getRoleResPath().c_str(), shared->getCurStageIndex());
    JsonFields::forEachElement(path, [&helps](const rapidjson::Value& object) {
        QFPropHelpImg* help = QFPropHelpImg::create();
        help->id = JsonFields::getInt(object, "id");
        help->prop_name = JsonFields::getString(object, "prop_name");
        help->help_name = JsonFields::getString(object, "help_name");
        helps.pushBack(help);
    });
}
