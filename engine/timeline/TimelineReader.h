#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

class Timeline;

// Reads the "timeline" object of a layout file (see docs/formats/layout.md)
// into a timeline. Unusable tracks and keys are dropped with a log line.
class TimelineReader {
public:
    // Autoreleased; an empty timeline when `timeline` is null.
    static Timeline* read(const rapidjson::Value* timeline, const std::string& source);
};

}  // namespace engine
