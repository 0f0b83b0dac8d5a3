/*
 * Builds a Timeline from the JSON of a layout file. read takes the frame rate and duration and
 * passes each entry to readTrack, which finds the property by name and has readValue convert each
 * key. Errors stay local: an unusable key or track is logged and dropped while the others still
 * load, so a damaged entry doesn't cost the whole animation.
 */
#include "engine/timeline/TimelineReader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutNodeBuilder.h"
#include "engine/timeline/Timeline.h"

namespace engine {
namespace {

// Frames beyond this are refused: an hour at 60 frames per second.
constexpr int kMaxFrame = 60 * 60 * 60;

// The spellings a track's "property" may have. The match is exact and case-sensitive.
const std::pair<const char*, TimelineProperty> kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"color", TimelineProperty::Color},       {"anchor", TimelineProperty::Anchor},
    {"visible", TimelineProperty::Visible},   {"z", TimelineProperty::ZOrder},
    {"picture", TimelineProperty::Picture},
};

const std::pair<const char*, TweenCurve> kTweens[] = {
    {"linear", TweenCurve::Linear},       {"step", TweenCurve::Step},
    {"easeIn", TweenCurve::EaseIn},       {"easeOut", TweenCurve::EaseOut},
    {"easeInOut", TweenCurve::EaseInOut},
};

// Comparing with a std::string compares the characters, not the pointers. An empty result leaves
// the choice to the caller: an unknown property drops the track, an unknown tween becomes linear.
template <typename T, std::size_t N>
std::optional<T> lookUp(const std::pair<const char*, T> (&table)[N], const std::string& name) {
    for (const auto& [key, value] : table)
        if (name == key) return value;
    return std::nullopt;
}

// The value of one key for `property`; false when it does not fit.
bool readValue(TimelineProperty property, const rapidjson::Value& value, Keyframe& key) {
    // Numeric values share one array of three floats: pairs fill the first two, single numbers the
    // first, and the rest are zero. A new property needs a case here as well as a row in
    // kProperties.
    switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale:
        case TimelineProperty::Rotation:
        case TimelineProperty::Anchor: {
            const auto pair = LayoutJson::pairOf(value);
            if (!pair) return false;
            key.numbers = {pair->x, pair->y, 0.0f};
            return true;
        }
        case TimelineProperty::Opacity:
        case TimelineProperty::ZOrder: {
            const auto number = LayoutJson::numberOf(value);
            if (!number) return false;
            key.numbers = {*number, 0.0f, 0.0f};
            return true;
        }
        case TimelineProperty::Color: {
            const auto color = LayoutJson::colorOf(value);
            if (!color) return false;
            key.numbers = {static_cast<float>(color->r), static_cast<float>(color->g),
                           static_cast<float>(color->b)};
            return true;
        }
        case TimelineProperty::Visible:
            // Only a JSON true or false is accepted; 1 or "true" makes the key unusable.
            if (!value.IsBool()) return false;
            key.numbers = {value.GetBool() ? 1.0f : 0.0f, 0.0f, 0.0f};
            return true;
        case TimelineProperty::Picture: {
            const auto ref = LayoutJson::pictureOf(value);
            if (!ref) return false;
            // The sheet is requested while the file is being read, not when playback gets to the
            // key.
            LayoutNodeBuilder::loadSheetOf(*ref);
            key.picture = ref->name;
            key.source = ref->source;
            return true;
        }
    }
    // Reached only by a property that has no case above.
    return false;
}

// Gives nothing when the entry can't be used as a track; the reason has been logged by then.
std::optional<TimelineTrack> readTrack(const rapidjson::Value& entry, const std::string& where) {
    const LayoutJson fields(entry, where);
    const auto node = fields.string("node");
    const auto propertyName = fields.string("property");
    const rapidjson::Value* keys = fields.array("keys");
    if (!entry.IsObject() || !node || !propertyName || !keys) {
        log("LayoutLoader: %s: a track needs \"node\", \"property\" and \"keys\"; dropped",
            where.c_str());
        return std::nullopt;
    }
    const auto property = lookUp(kProperties, *propertyName);
    if (!property) {
        log("LayoutLoader: %s: unknown track property \"%s\"; dropped", where.c_str(),
            propertyName->c_str());
        return std::nullopt;
    }
    std::vector<Keyframe> frames;
    for (const auto& keyEntry : keys->GetArray()) {
        const LayoutJson key(keyEntry, where);
        const auto frame = key.integer("frame");
        // Made anew for each key, so nothing from a dropped key leaks into the next one.
        Keyframe keyframe;
        // The order matters: the frame is tested before it is dereferenced, and RapidJSON requires
        // an object for HasMember and an existing member for the look-up. readValue comes last, so
        // a key with a bad frame doesn't load a picture sheet.
        if (!keyEntry.IsObject() || !frame || *frame < 0 || *frame > kMaxFrame ||
            !keyEntry.HasMember("value") || !readValue(*property, keyEntry["value"], keyframe)) {
            log("LayoutLoader: %s: unusable key of track %s/%s; dropped", where.c_str(),
                node->c_str(), propertyName->c_str());
            continue;
        }
        keyframe.frame = *frame;
        // Without a "tween" the keyframe keeps its default curve; an unknown name sets linear but
        // keeps the key.
        if (auto tween = key.string("tween")) {
            const auto curve = lookUp(kTweens, *tween);
            if (!curve)
                log("LayoutLoader: %s: unknown tween \"%s\"; linear", where.c_str(),
                    tween->c_str());
            keyframe.tween = curve.value_or(TweenCurve::Linear);
        }
        frames.push_back(std::move(keyframe));
    }
    // Ensures that a track built here has at least one key.
    if (frames.empty()) {
        log("LayoutLoader: %s: track %s/%s has no usable keys; dropped", where.c_str(),
            node->c_str(), propertyName->c_str());
        return std::nullopt;
    }
    return TimelineTrack(*node, *property, std::move(frames));
}

}  // namespace

Timeline* TimelineReader::read(const rapidjson::Value* timeline, const std::string& source) {
    // A layout without a timeline still gets one, with no tracks and a duration of 0, and nothing
    // is logged.
    if (!timeline) return Timeline::create(Timeline::kDefaultFrameRate, 0, {});
    const std::string where = source + ": timeline";
    const LayoutJson fields(*timeline, where);
    float fps = fields.number("fps").value_or(Timeline::kDefaultFrameRate);
    // A missing rate takes the default silently; one of 0 or below is logged first.
    if (fps <= 0.0f) {
        log("LayoutLoader: %s: fps must be above 0; 60 is used", where.c_str());
        fps = Timeline::kDefaultFrameRate;
    }
    // Clamped without a log line: -5 becomes 0 and 300000 becomes 216000. If the tracks run longer
    // than this, the Timeline constructor raises it to their last key.
    const int duration = std::clamp(fields.integer("duration").value_or(0), 0, kMaxFrame);
    std::vector<TimelineTrack> tracks;
    // Without a "tracks" array the timeline is still created, just with nothing to animate.
    if (const rapidjson::Value* entries = fields.array("tracks"))
        for (const auto& entry : entries->GetArray())
            if (auto track = readTrack(entry, where)) tracks.push_back(std::move(*track));
    return Timeline::create(fps, duration, std::move(tracks));
}

}  // namespace engine
