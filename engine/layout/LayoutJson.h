#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Picture.h"

namespace engine {

// A picture reference of a layout file: a name, where to look, and the sheet
// that holds it when the file says so.
struct PictureRef {
    std::string name;
    PictureSource source = PictureSource::Auto;
    std::string sheet;
};

// Typed reads of the optional members of one JSON object of a layout file.
// Numbers are clamped to what the engine can use; a member of the wrong type
// is logged (naming `where`) and read as absent, so a bad value never stops a
// load.
class LayoutJson {
public:
    // Coordinates, sizes and other plain numbers stay within ±kMaxNumber.
    static constexpr float kMaxNumber = 1.0e6f;

    // `place` (the file, or the file and its timeline), the node's name and
    // the part of the node make up the `where` of log lines; they are only
    // put together when a line is written, and must outlive the reader.
    LayoutJson(const rapidjson::Value& object, std::string_view place, std::string_view node = {},
               std::string_view part = {});

    bool has(const char* key) const;
    std::optional<float> number(const char* key) const;
    std::optional<int> integer(const char* key) const;
    std::optional<bool> boolean(const char* key) const;
    std::optional<std::string> string(const char* key) const;
    // [x, y], or one number for both.
    std::optional<Vec2> pair(const char* key) const;
    std::optional<Color3B> color(const char* key) const;
    std::optional<std::uint8_t> byte(const char* key) const;
    std::optional<PictureRef> picture(const char* key) const;
    // The member if it is an array / object, else null (logged when present).
    const rapidjson::Value* array(const char* key) const;
    const rapidjson::Value* object(const char* key) const;
    std::string where() const;
    std::string_view place() const { return _place; }
    std::string_view node() const { return _node; }

    // The member `key` of `object`, or null (also when it is no object).
    static const rapidjson::Value* find(const rapidjson::Value& object, const char* key);

    // The same conversions for a bare value (timeline key values).
    static std::optional<float> numberOf(const rapidjson::Value& value);
    static std::optional<Vec2> pairOf(const rapidjson::Value& value);
    static std::optional<Color3B> colorOf(const rapidjson::Value& value);
    static std::optional<PictureRef> pictureOf(const rapidjson::Value& value);

private:
    const rapidjson::Value* member(const char* key) const;
    // A bit per (first letter, length) of the member names: most keys asked
    // for are absent, and most of those are answered without a search.
    static std::uint64_t keyBit(const char* name, std::size_t length);
    void wrongType(const char* key, const char* expected) const;

    const rapidjson::Value& _object;
    std::string_view _place;
    std::string_view _node;
    std::string_view _part;
    std::uint64_t _keyBits = 0;
};

}  // namespace engine
