/*
 * Converts values of a parsed layout file into engine types. A keyed read looks its member up,
 * hands the value to a conversion and logs when that yields nothing; an absent member gives an
 * empty result without a log line. The static conversions never log, so callers that use them on
 * bare values must report bad ones themselves. Results of `array` and `object` point into the
 * parsed document and live only as long as it does.
 */
#include "engine/layout/LayoutJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Clamped while still a double, since converting a double beyond float's range is undefined. 5e7
// becomes 1e6.
float clampNumber(double value) {
    return static_cast<float>(std::clamp(value, static_cast<double>(-LayoutJson::kMaxNumber),
                                         static_cast<double>(LayoutJson::kMaxNumber)));
}

std::uint8_t clampByte(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

// Holds `object` by reference, so the parsed document must outlive the reader. A value that is no
// object is accepted too, and every member then reads as absent.
LayoutJson::LayoutJson(const rapidjson::Value& object, std::string_view place,
                       std::string_view node, std::string_view part)
    : _object(object), _place(place), _node(node), _part(part) {
    if (!object.IsObject()) return;
    auto member = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i, ++member)
        _keyBits |= keyBit(member->name.GetString(), member->name.GetStringLength());
}

std::uint64_t LayoutJson::keyBit(const char* name, std::size_t length) {
    const unsigned first = length ? static_cast<unsigned char>(name[0]) : 0u;
    return std::uint64_t{1} << ((first * 31u + length) & 63u);
}

// With place "a.json", node "ok" and part "label" this gives `a.json: node "ok" label`. A part
// without a node name still prints the node, as `node ""`, so the line shows that the name is
// missing.
std::string LayoutJson::where() const {
    std::string text(_place);
    if (!_node.empty() || !_part.empty()) text.append(": node \"").append(_node).append("\"");
    if (!_part.empty()) text.append(" ").append(_part);
    return text;
}

// When a name occurs twice, the first one is returned. The length test has to come before memcmp,
// which would otherwise read past the end of a shorter name.
const rapidjson::Value* LayoutJson::find(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    // One pass, lengths first; counted because member iterators do not
    // compare cleanly under C++20.
    const std::size_t length = std::strlen(key);
    auto member = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i, ++member)
        if (member->name.GetStringLength() == length && member->name.GetString()[0] == key[0] &&
            std::memcmp(member->name.GetString(), key, length) == 0)
            return &member->value;
    return nullptr;
}

const rapidjson::Value* LayoutJson::member(const char* key) const {
    return find(_object, key);
}

// Tells only whether the name is there, whatever its type. An explicit JSON null counts as
// present, so a typed read of it logs a wrong type.
bool LayoutJson::has(const char* key) const {
    return member(key) != nullptr;
}

void LayoutJson::wrongType(const char* key, const char* expected) const {
    log("LayoutLoader: %s: \"%s\" should be %s; ignored", where().c_str(), key, expected);
}

std::optional<float> LayoutJson::numberOf(const rapidjson::Value& value) {
    if (!value.IsNumber()) return std::nullopt;
    return clampNumber(value.GetDouble());
}

// A lone number is tried first: 3 gives (3, 3). An array needs exactly two numbers, so [1] and [1,
// "a"] give nothing, and each element is clamped on its own: [2e6, 5] becomes (1e6, 5).
std::optional<Vec2> LayoutJson::pairOf(const rapidjson::Value& value) {
    if (auto n = numberOf(value)) return Vec2(*n, *n);
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber())
        return std::nullopt;
    return Vec2(clampNumber(value[0].GetDouble()), clampNumber(value[1].GetDouble()));
}

std::optional<Color3B> LayoutJson::colorOf(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != 3) return std::nullopt;
    // Every channel is checked before any is read, because GetDouble may only be called on a
    // number.
    for (const auto& channel : value.GetArray())
        if (!channel.IsNumber()) return std::nullopt;
    return Color3B(clampByte(value[0].GetDouble()), clampByte(value[1].GetDouble()),
                   clampByte(value[2].GetDouble()));
}

// A plain string leaves the source open as Auto, while an object fixes it by the member it uses.
// "frame" wins when both names are strings; a "frame" of another type is passed over in favour of
// "file".
std::optional<PictureRef> LayoutJson::pictureOf(const rapidjson::Value& value) {
    if (value.IsString()) return PictureRef{value.GetString(), PictureSource::Auto, ""};
    if (!value.IsObject()) return std::nullopt;
    PictureRef ref;
    const rapidjson::Value* frame = find(value, "frame");
    const rapidjson::Value* file = find(value, "file");
    if (frame && frame->IsString()) {
        ref.name = frame->GetString();
        ref.source = PictureSource::Frame;
    } else if (file && file->IsString()) {
        ref.name = file->GetString();
        ref.source = PictureSource::File;
    } else {
        return std::nullopt;
    }
    const rapidjson::Value* sheet = find(value, "sheet");
    // The sheet is optional: one of the wrong type is left out silently and the reference is still
    // returned.
    if (sheet && sheet->IsString()) ref.sheet = sheet->GetString();
    return ref;
}

std::optional<float> LayoutJson::number(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    auto n = numberOf(*value);
    if (!n) wrongType(key, "a number");
    return n;
}

// Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3. Going through `number`
// limits the value to a million either way, which fits an int, and a float holds whole numbers of
// that size exactly.
std::optional<int> LayoutJson::integer(const char* key) const {
    auto n = number(key);
    if (!n) return std::nullopt;
    return static_cast<int>(std::lround(*n));
}

std::optional<bool> LayoutJson::boolean(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    if (!value->IsBool()) {
        wrongType(key, "true or false");
        return std::nullopt;
    }
    return value->GetBool();
}

std::optional<std::string> LayoutJson::string(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    if (!value->IsString()) {
        wrongType(key, "a string");
        return std::nullopt;
    }
    // The length is passed along so that a string with an escaped zero character inside is not cut
    // short.
    return std::string(value->GetString(), value->GetStringLength());
}

std::optional<Vec2> LayoutJson::pair(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    auto p = pairOf(*value);
    if (!p) wrongType(key, "[x, y] or a number");
    return p;
}

std::optional<Color3B> LayoutJson::color(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    auto c = colorOf(*value);
    if (!c) wrongType(key, "[r, g, b]");
    return c;
}

// Out-of-range numbers are clamped without a log line, so 300 reads as 255; only a value that is
// not a number is reported.
std::optional<std::uint8_t> LayoutJson::byte(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    if (!value->IsNumber()) {
        wrongType(key, "a number 0-255");
        return std::nullopt;
    }
    return clampByte(value->GetDouble());
}

std::optional<PictureRef> LayoutJson::picture(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (!value) return std::nullopt;
    auto ref = pictureOf(*value);
    if (!ref) wrongType(key, "a picture (\"name\", {\"frame\": …} or {\"file\": …})");
    return ref;
}

// Null can mean absent or of the wrong type, and only the second is logged. An empty array is
// returned as a valid pointer.
const rapidjson::Value* LayoutJson::array(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (value && !value->IsArray()) {
        wrongType(key, "an array");
        return nullptr;
    }
    return value;
}

const rapidjson::Value* LayoutJson::object(const char* key) const {
    const rapidjson::Value* value = member(key);
    if (value && !value->IsObject()) {
        wrongType(key, "an object");
        return nullptr;
    }
    return value;
}

}  // namespace engine
