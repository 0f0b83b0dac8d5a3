#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/math/Vec2.h"

// Small stateless helpers for numbers, angles, UTF-8 text and JSON files.
// Random numbers come from the C library's 48-bit generator (lrand48), the
// same one QFGameUtils draws from, so one seed repeats every draw.
class ToolHelper {
public:
    // Uniform in [low, high], both ends included (bounds in either order).
    static int getRandom_int(unsigned int low, unsigned int high);
    // Seeds the generator with the current time in whole seconds.
    static void initSrand();
    // Whole seconds since the epoch.
    static long getSystemTickCount();

    // Direction from (x1, y1) to (x2, y2) in degrees: 0 along +x, growing
    // clockwise on screen. The divisor is 3.1415, as the game always used.
    static float calc_Angle(float x1, float y1, float x2, float y2);
    static float angleToRadian(int degrees);
    // Truncated towards zero.
    static int radianToAngle(float radians);
    // The point at `degrees` on the ellipse around `centre`: 0 is straight up
    // and angles grow clockwise.
    static engine::Vec2 getCirclePoint(const engine::Vec2& centre, const engine::Vec2& radii,
                                       float degrees);

    // One string per UTF-8 character, the length taken from its first byte.
    static std::vector<std::string> parseUTF_8(const std::string& text);
    // Characters [start, end): "" when end < start, the whole text when it
    // has fewer than `end` characters.
    static std::string subUTF_8(const std::string& text, unsigned int start, unsigned int end);
    // The leading characters of `text` whose preceding text measures narrower
    // than `width` points as a label in `font` (a bitmap font file when one
    // exists by that name, otherwise the system font of that name at
    // `fontSize`).
    static std::vector<std::string> parseWithWidthUTF_8(const std::string& text, float width,
                                                        std::string font, float fontSize);

    // Parses the file found along the search paths into `document`; false,
    // with the log line "Json file is not find [path]" and the document
    // untouched, when there is no such file. A text that does not parse is
    // logged with the reason and leaves a null document that reports the
    // parse error.
    static bool readJsonFile(const std::string& path, rapidjson::Document& document);
};
