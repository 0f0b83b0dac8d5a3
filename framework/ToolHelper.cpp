#include "framework/ToolHelper.h"

#include <rapidjson/error/en.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "data/QFGameUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TtfMeasure.h"
#include "engine/text/Utf8.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

int clampToInt(unsigned int value) {
    return value > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// Bytes of the character starting with `first`. Width fitting treats stray
// continuation bytes and the overlong leads 0xC0/0xC1 as one-byte characters,
// plain cutting gives them two like any lead below 0xE0.
std::size_t charLength(unsigned char first, bool strayBytesAlone) {
    if (first < 0x80) return 1;
    if (strayBytesAlone && first < 0xC2) return 1;
    if (first < 0xE0) return 2;
    if (first < 0xF0) return 3;
    if (first < 0xF8) return 4;
    if (first < 0xFC) return 5;
    if (first < 0xFE) return 6;
    return 1;  // 0xFE and 0xFF never start a character
}

bool isBitmapFontFile(const std::string& font) {
    return font.ends_with(".fnt") && engine::FileUtils::getInstance().isFileExist(font);
}

// Width of `text` as a label would show it: a bitmap font file sets it in its
// own size, anything else goes to the TrueType measure (the file when it
// exists, else the system font of that name).
float labelWidth(const std::string& text, const std::string& font, float fontSize) {
    if (text.empty()) return 0.0f;
    if (isBitmapFontFile(font)) {
        if (const engine::BitmapFont* bitmap = engine::BitmapFont::getOrLoad(font)) {
            const engine::TextLayout layout(*bitmap, engine::Utf8::decode(text), 0.0f,
                                            engine::TextAlignment::Left, 0.0f);
            return layout.getSize().width;
        }
    }
    return engine::TtfMeasure::getInstance().width(font, fontSize, text);
}

}  // namespace

int ToolHelper::getRandom_int(unsigned int low, unsigned int high) {
    return QFGameUtils::getRandomInt(clampToInt(low), clampToInt(high));
}

void ToolHelper::initSrand() {
    srand48(static_cast<long>(engine::Clock::nowSeconds()));
}

long ToolHelper::getSystemTickCount() {
    return static_cast<long>(engine::Clock::nowSeconds());
}

float ToolHelper::calc_Angle(float x1, float y1, float x2, float y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180.0f / 3.1415f;
}

float ToolHelper::angleToRadian(int degrees) {
    return static_cast<float>(degrees) * kPi / 180.0f;
}

int ToolHelper::radianToAngle(float radians) {
    const float degrees = radians * 180.0f / kPi;
    // Converting NaN or a value beyond int is undefined; give 0 or saturate.
    if (std::isnan(degrees)) return 0;
    if (degrees >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (degrees <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(degrees);
}

engine::Vec2 ToolHelper::getCirclePoint(const engine::Vec2& centre, const engine::Vec2& radii,
                                        float degrees) {
    const float a = degrees * 0.017453292f;
    return {centre.x + std::sin(a) * radii.x, centre.y + std::cos(a) * radii.y};
}

std::vector<std::string> ToolHelper::parseUTF_8(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = charLength(static_cast<unsigned char>(text[i]), false);
        characters.push_back(text.substr(i, length));  // a cut-off last character keeps its rest
        i += length;
    }
    return characters;
}

std::string ToolHelper::subUTF_8(const std::string& text, unsigned int start, unsigned int end) {
    if (end < start) return {};
    const std::vector<std::string> characters = parseUTF_8(text);
    if (characters.size() < end) return text;
    std::string out;
    for (std::size_t i = start; i < end; ++i)
        out += characters[i];
    return out;
}

std::vector<std::string> ToolHelper::parseWithWidthUTF_8(const std::string& text, float width,
                                                         std::string font, float fontSize) {
    std::vector<std::string> fitting;
    for (std::size_t i = 0; i < text.size();) {
        if (labelWidth(text.substr(0, i), font, fontSize) >= width) break;
        const std::size_t length = charLength(static_cast<unsigned char>(text[i]), true);
        fitting.push_back(text.substr(i, length));
        i += length;
    }
    return fitting;
}

bool ToolHelper::readJsonFile(const std::string& path, rapidjson::Document& document) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) {
        engine::log("Json file is not find [%s]", path.c_str());
        return false;
    }
    const std::string text = files.getStringFromFile(path);
    // Iterative parsing: deeply nested input must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // A failed parse would leave whatever the document held before.
    if (document.HasParseError()) {
        engine::log("Content file not loaded [%s]: JSON error at offset %zu: %s", path.c_str(),
                    document.GetErrorOffset(),
                    rapidjson::GetParseError_En(document.GetParseError()));
        document.SetNull();
    }
    return true;
}
