#include "data/JsonFields.h"

#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "framework/ToolHelper.h"

namespace {

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

int JsonFields::getInt(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsInt() ? value->GetInt() : 0;
}

float JsonFields::getFloat(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsNumber()) return 0.0f;
    const double number = value->GetDouble();
    // Beyond the float range (where narrowing is undefined) reads as the
    // default too: an infinite scale would end up in a transform.
    if (!(std::fabs(number) <= FLT_MAX)) return 0.0f;
    return static_cast<float>(number);
}

std::string JsonFields::getString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    if (!value || !value->IsString()) return {};
    return std::string(value->GetString(), value->GetStringLength());
}

void JsonFields::forEachElement(const std::string& path,
                                const std::function<void(const rapidjson::Value&)>& visit) {
    rapidjson::Document document;
    if (!ToolHelper::readJsonFile(path, document)) return;
    if (!document.IsArray()) {
        // A text that does not parse has been logged by the reader.
        if (!document.HasParseError())
            engine::log("Content file not loaded [%s]: not a JSON array", path.c_str());
        return;
    }
    for (const rapidjson::Value& element : document.GetArray())
        visit(element);
}
