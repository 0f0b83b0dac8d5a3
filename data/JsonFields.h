#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

// Typed reads of one member of a JSON value. A missing member, a null, a value
// of another type, a number out of the type's range or a value that is not an
// object gives the type's default.
class JsonFields {
public:
    static int getInt(const rapidjson::Value& object, const char* key);
    static float getFloat(const rapidjson::Value& object, const char* key);
    static std::string getString(const rapidjson::Value& object, const char* key);

    // Reads the JSON file at `path` and calls `visit` with each element of its
    // top-level array; a missing file, one that does not parse or one whose
    // top level is not an array visits nothing.
    static void forEachElement(const std::string& path,
                               const std::function<void(const rapidjson::Value&)>& visit);
};
