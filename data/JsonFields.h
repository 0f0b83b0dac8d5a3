#pragma once

#include <rapidjson/document.h>

#include <string>

// Typed reads of one member of a JSON value. A missing member, a null, a value
// of another type or a value that is not an object gives the type's default.
class JsonFields {
public:
    static int getInt(const rapidjson::Value& object, const char* key);
    static float getFloat(const rapidjson::Value& object, const char* key);
    static std::string getString(const rapidjson::Value& object, const char* key);
};
