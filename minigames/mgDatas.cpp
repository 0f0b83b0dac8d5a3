/*
 * Turns the mini-game data file, an XML text, into lists of records for the air_jump, find_diff
 * and fishing sections. A get function loads the file and passes its text to the matching read
 * function; there readGroups walks the groups of one section, and a parse function fills a new
 * record from each group's child elements. Numbers go through readers that saturate, so odd or
 * huge text still gives a value in range. Nothing is cached: each get call asks for the file
 * again.
 */
#include "minigames/mgDatas.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/files/FileUtils.h"

namespace {

using Element = tinyxml2::XMLElement;

// Leading whitespace, an optional sign and digits, as atoi reads them, but
// saturating at the int16 range instead of overflowing; 0 without digits.
std::int16_t readInteger(const std::string& text) {
    // For " -40000x" the blank is skipped, the sign noted, 40000 read up to the x, and -40000
    // clamped to -32768.
    std::size_t i = 0;
    // The cast matters: isspace and isdigit are undefined for negative char values.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    constexpr long kLimit = 1L << 20;  // far past int16, far below long's end
    // Capped at every digit, so the next step is at most 10 * 2^20 + 9 and cannot overflow,
    // however many digits follow.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    if (negative) value = -value;
    return static_cast<std::int16_t>(std::clamp<long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// strtod's reading; what is not finite reads as 0, the rest is kept within
// float's range.
double readDecimal(const std::string& text) {
    // strtod stops at the first character it cannot use: "12abc" gives 12, and text without a
    // number 0.
    const double value = std::strtod(text.c_str(), nullptr);
    // "1e999" overflows to infinity and so becomes 0, while "1e300" is finite and is clamped to
    // float's maximum.
    if (!std::isfinite(value)) return 0.0;
    constexpr double kMax = std::numeric_limits<float>::max();
    return std::clamp(value, -kMax, kMax);
}

float readFloat(const std::string& text) {
    return static_cast<float>(readDecimal(text));
}

// A decimal truncated to int16, saturating.
std::int16_t readTruncated(const std::string& text) {
    // "-2.9" gives -2 and "40000.5" gives 32767. The clamp has to come before the cast, which is
    // undefined for a value out of range.
    const double value = std::trunc(readDecimal(text));
    return static_cast<std::int16_t>(std::clamp<double>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Returns at least one piece: an empty text gives one empty piece, and neighbouring or trailing
// separators give empty pieces too. Callers may therefore read element 0 untested.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator `end` is npos; the count is then still at least the rest of
        // the text, and substr stops at its end.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// "x,y,type|x,y,type|…"; pieces shorter than 5 characters are skipped.
void readPosArray(const std::string& text, engine::RefVector<miniObjPosInfoItem>& items) {
    // A second pos_array in the same group replaces the first instead of adding to it.
    items.clear();
    for (const std::string& piece : split(text, '|')) {
        // The shortest full entry, such as "0,0,1", has exactly 5 characters. The empty piece
        // after a trailing bar is dropped here as well.
        if (piece.size() < 5) continue;
        const std::vector<std::string> numbers = split(piece, ',');
        miniObjPosInfoItem* item = miniObjPosInfoItem::create();
        // A missing y or type reads as 0, so "120,45" becomes the position (120, 45) with type 0.
        item->pos = {readFloat(numbers[0]), numbers.size() > 1 ? readFloat(numbers[1]) : 0.0f};
        item->type = numbers.size() > 2 ? readInteger(numbers[2]) : 0;
        items.pushBack(item);
    }
}

// Parses `text`; calls `each(group)` for every group element named `group`
// in the section named `section`, once the vector was emptied by `reset`.
template <typename Reset, typename Each>
void readGroups(const std::string& text, const char* section, const char* group, Reset reset,
                Each each) {
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    // The shipped file starts with a comment: the root is the first element.
    const Element* root = document.FirstChildElement();
    // Empty or malformed text has no root. Returning before reset() leaves the caller's list as it
    // was.
    if (!root) return;
    reset();
    // Groups of repeated sections are joined in document order. If the section is missing, the
    // list has already been emptied and stays empty.
    for (const Element* s = root->FirstChildElement(section); s; s = s->NextSiblingElement(section))
        for (const Element* g = s->FirstChildElement(group); g; g = g->NextSiblingElement(group))
            each(g);
}

std::string readDataFile() {
    return engine::FileUtils::getInstance().getStringFromFile(kMiniGameDataFile);
}

}  // namespace

// Accepts null. GetText() returns null for an element without leading text, and a std::string must
// not be built from that.
std::string mgGetNodeText(const Element* element) {
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

// Keys may come in any order. Unknown names are ignored, a repeated key overwrites the earlier
// value, and a field without a key keeps what the record was created with. The two parsers below
// follow the same rules.
void parsePosGroupInfoNodeData(const Element* group, miniObjPosGroupInfo* info) {
    for (const Element* key = group->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const std::string name = key->Name();
        const std::string value = mgGetNodeText(key);
        if (name == "level")
            info->level = readInteger(value);
        else if (name == "length")
            info->length = readInteger(value);
        else if (name == "pos_array")
            readPosArray(value, info->posArray);
    }
}

// The image names are stored as they stand in the file; whether such images exist is not checked
// here.
void parseFindDiffGameNodeData(const Element* group, miniObjDiffGroupInfo* info) {
    for (const Element* key = group->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const std::string name = key->Name();
        const std::string value = mgGetNodeText(key);
        if (name == "level")
            info->level = readInteger(value);
        else if (name == "cols")
            info->cols = readInteger(value);
        else if (name == "rows")
            info->rows = readInteger(value);
        else if (name == "img_a")
            info->imgA = value;
        else if (name == "img_b")
            info->imgB = value;
    }
}

// The reader chosen for a key matters: add_intval and show_time keep their fraction, and speed is
// read as a decimal and then truncated. "1e2" gives a speed of 100, but as a score it would give
// 1.
void parseFishingGameNodeData(const Element* group, miniObjFishingInfo* info) {
    for (const Element* key = group->FirstChildElement(); key; key = key->NextSiblingElement()) {
        const std::string name = key->Name();
        const std::string value = mgGetNodeText(key);
        if (name == "level")
            info->level = readInteger(value);
        else if (name == "pos_y")
            info->posY = readInteger(value);
        else if (name == "score")
            info->score = readInteger(value);
        else if (name == "move_type")
            info->moveType = readInteger(value);
        else if (name == "add_intval")
            info->addIntval = readFloat(value);
        else if (name == "show_time")
            info->showTime = readFloat(value);
        else if (name == "speed")
            info->speed = readTruncated(value);
        else if (name == "nml_img")
            info->nmlImg = value;
        else if (name == "cap_img")
            info->capImg = value;
    }
}

// Works on text alone, without touching the file. The list is cleared through the reset callback,
// so it is replaced only when the text has a root element.
void readAirJumpPosDatas(const std::string& text, engine::RefVector<miniObjPosGroupInfo>& out) {
    readGroups(
        text, "air_jump", "pos_group", [&] { out.clear(); },
        [&](const Element* group) {
            miniObjPosGroupInfo* info = miniObjPosGroupInfo::create();
            parsePosGroupInfoNodeData(group, info);
            out.pushBack(info);
        });
}

// Each record is filled before it joins the list, so `out` holds no half-read group.
void readFindDiffGameDatas(const std::string& text, engine::RefVector<miniObjDiffGroupInfo>& out) {
    readGroups(
        text, "find_diff", "diff_group", [&] { out.clear(); },
        [&](const Element* group) {
            miniObjDiffGroupInfo* info = miniObjDiffGroupInfo::create();
            parseFindDiffGameNodeData(group, info);
            out.pushBack(info);
        });
}

// Records keep the file's order and are not sorted by level.
void readFishingGameDatas(const std::string& text, engine::RefVector<miniObjFishingInfo>& out) {
    readGroups(
        text, "fishing", "fish_group", [&] { out.clear(); },
        [&](const Element* group) {
            miniObjFishingInfo* info = miniObjFishingInfo::create();
            parseFishingGameNodeData(group, info);
            out.pushBack(info);
        });
}

// Replaces the contents of `out` rather than appending, so the same list can be passed again.
void getAirJumpPosDatas(engine::RefVector<miniObjPosGroupInfo>& out) {
    readAirJumpPosDatas(readDataFile(), out);
}

void getFindDiffGameDatas(engine::RefVector<miniObjDiffGroupInfo>& out) {
    readFindDiffGameDatas(readDataFile(), out);
}

void getFishingGameDatas(engine::RefVector<miniObjFishingInfo>& out) {
    readFishingGameDatas(readDataFile(), out);
}
