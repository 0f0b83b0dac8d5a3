/*
 * Turns a list of key frames into the value of one node property at a fractional frame. The
 * constructor sorts the keys once; keyAt then finds the key in force, and apply blends from it
 * towards the next key and writes the result through the node's setters. Pictures are loaded
 * rather than blended, and the caller holds the index of the key last applied so that an unchanged
 * picture is not loaded again.
 */
#include "engine/timeline/TimelineTrack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

// Maps progress between two keys (0 to 1) to a blend weight. Step stays at 0, so the earlier key's
// numbers hold until keyAt moves on. EaseInOut joins two parabolas that meet at 0.5; a progress of
// 0.25 gives 0.125.
float ease(TweenCurve curve, float t) {
    switch (curve) {
        case TweenCurve::Linear:
            return t;
        case TweenCurve::Step:
            return 0.0f;
        case TweenCurve::EaseIn:
            return t * t;
        case TweenCurve::EaseOut:
            return t * (2.0f - t);
        case TweenCurve::EaseInOut:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

bool blends(TimelineProperty property) {
    return property != TimelineProperty::Visible && property != TimelineProperty::ZOrder &&
           property != TimelineProperty::Picture;
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// An ImageView loads through its own loadTexture, so its content size is adapted as well. A Sprite
// takes the frame of a temporary Picture and keeps its old frame when the load fails; other node
// types are ignored.
void showPicture(Node* node, const Keyframe& key) {
    if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(key.picture, key.source);
        return;
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    Picture picture;
    if (picture.load(key.picture, key.source, "timeline " + node->getName()))
        sprite->setSpriteFrame(picture.getFrame());
}

}  // namespace

TimelineTrack::TimelineTrack(std::string nodeId, TimelineProperty property,
                             std::vector<Keyframe> keys)
    : _nodeId(std::move(nodeId)), _property(property), _keys(std::move(keys)) {
    // The sort is stable, so keys on the same frame keep their given order and keyAt settles on
    // the last of them.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
}

std::size_t TimelineTrack::keyAt(double frame) const {
    std::size_t index = 0;
    while (index + 1 < _keys.size() && _keys[index + 1].frame <= frame)
        ++index;
    return index;
}

void TimelineTrack::apply(Node* node, double frame, std::size_t& pictureKey) const {
    const std::size_t index = keyAt(frame);
    const Keyframe& key = _keys[index];
    std::array<float, 3> value = key.numbers;
    // The test against key.frame holds the first value before the first key. Past it, keyAt
    // guarantees next.frame > frame, so span is positive. With values 0 at frame 10 and 100 at
    // frame 20, frame 15 gives 50 on a linear curve and 25 with EaseIn.
    if (blends(_property) && index + 1 < _keys.size() && frame > key.frame) {
        const Keyframe& next = _keys[index + 1];
        const double span = next.frame - key.frame;
        const float t = ease(key.tween, static_cast<float>((frame - key.frame) / span));
        for (std::size_t i = 0; i < value.size(); ++i)
            value[i] = key.numbers[i] + (next.numbers[i] - key.numbers[i]) * t;
    }
    switch (_property) {
        case TimelineProperty::Position:
            node->setPosition(Vec2(value[0], value[1]));
            break;
        case TimelineProperty::Scale:
            node->setScaleX(value[0]);
            node->setScaleY(value[1]);
            break;
        case TimelineProperty::Rotation:
            node->setRotationSkewX(value[0]);
            node->setRotationSkewY(value[1]);
            break;
        case TimelineProperty::Opacity:
            node->setOpacity(toByte(value[0]));
            break;
        case TimelineProperty::Color:
            node->setColor(Color3B(toByte(value[0]), toByte(value[1]), toByte(value[2])));
            break;
        case TimelineProperty::Anchor:
            node->setAnchorPoint(Vec2(value[0], value[1]));
            break;
        case TimelineProperty::Visible:
            node->setVisible(value[0] != 0.0f);
            break;
        case TimelineProperty::ZOrder:
            if (node->getLocalZOrder() != static_cast<int>(value[0]))
                node->setLocalZOrder(static_cast<int>(value[0]));
            break;
        case TimelineProperty::Picture:
            // 0 is a real key index, so a caller that wants the first picture loaded must start
            // pictureKey at a value that is no key's index.
            if (pictureKey != index) showPicture(node, key);
            break;
    }
    // Recorded even if the picture failed to load, so a missing picture is not tried again until
    // another key comes into force.
    pictureKey = index;
}

}  // namespace engine
