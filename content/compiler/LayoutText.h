#pragma once

#include <filesystem>
#include <string>

#include "content/compiler/LayoutDocument.h"

// Reads the compact description of a hand-authored layout
// (content/layouts/**/*.layout): one node per line, children indented two
// spaces deeper than their parent.
//
//   # a comment
//   sheet ImgRes/UIQFSplash.plist
//   Node Scene size=640,960
//     Sprite splash_logo picture.frame=splash_logo.png layout.percentX=0.5
//
// A node line is its kind, its name and key=value properties. Values are
// true/false, numbers, comma lists of numbers (arrays), "quoted text" or
// bare text; "a.b=v" sets member b of the object property a. Faults throw a
// ContentError naming the file and line.
class LayoutText {
public:
    static LayoutDocument parse(const std::string& text, const std::filesystem::path& file);
};
