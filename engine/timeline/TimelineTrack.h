#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Picture.h"

namespace engine {

class Node;

// What a track drives on its node.
enum class TimelineProperty {
    Position,
    Scale,
    Rotation,
    Opacity,
    Color,
    Anchor,
    Visible,
    ZOrder,
    Picture
};

// The curve from one key frame to the next.
enum class TweenCurve { Linear, Step, EaseIn, EaseOut, EaseInOut };

// One key: a frame number and a value (up to three numbers, or a picture).
struct Keyframe {
    int frame = 0;
    std::array<float, 3> numbers{};
    std::string picture;
    PictureSource source = PictureSource::Auto;
    TweenCurve tween = TweenCurve::Linear;
};

// One property of one node over time: key frames sorted by frame. Between two
// keys the value follows the first key's curve; properties that cannot be
// blended (visibility, z, picture) hold the earlier key's value. Before the
// first key the first value holds, after the last the last one.
class TimelineTrack {
public:
    // `keys` must not be empty; they are sorted here.
    TimelineTrack(std::string nodeId, TimelineProperty property, std::vector<Keyframe> keys);

    const std::string& getNodeId() const { return _nodeId; }
    TimelineProperty getProperty() const { return _property; }
    const std::vector<Keyframe>& getKeys() const { return _keys; }
    int getLastFrame() const { return _keys.back().frame; }

    // Index of the key in force at `frame` (the last key at or before it; 0
    // before the first).
    std::size_t keyAt(double frame) const;
    // Sets the property of `node` to its value at `frame`. A picture is only
    // loaded again when `pictureKey` (the key last shown, updated here)
    // differs from the key in force.
    void apply(Node* node, double frame, std::size_t& pictureKey) const;

private:
    std::string _nodeId;
    TimelineProperty _property;
    std::vector<Keyframe> _keys;
};

}  // namespace engine
