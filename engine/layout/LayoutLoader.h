#pragma once

#include <string>

namespace engine {

class Node;
class Timeline;

// Builds node trees from layout files (JSON text behind the ".csb" names; see
// docs/formats/layout.md). Every load reads the file again and builds a fresh,
// independent tree; the sheets the file lists are loaded into the frame cache
// first. Failures never throw: a missing or unreadable file, text that is not
// a layout, or a tree nested too deep gives null and a log line; an unknown
// node kind becomes a plain node and a missing picture leaves its node empty,
// each with a log line.
class LayoutLoader {
public:
    // The root of the tree in `relativePath` (through the search paths),
    // autoreleased; null on failure.
    static Node* load(const std::string& relativePath);
    // The same from text in memory; `sourceName` names it in log lines.
    static Node* loadFromText(const std::string& text, const std::string& sourceName);

    // The timeline of the same file, autoreleased and not yet attached; a
    // file without a timeline gives an empty one (no tracks, end frame 0).
    // Null when the file itself cannot be loaded.
    static Timeline* loadTimeline(const std::string& relativePath);
    static Timeline* loadTimelineFromText(const std::string& text, const std::string& sourceName);
};

}  // namespace engine
