/*
 * Plays key-framed tracks on a tree of nodes. Attaching binds each track to its node; the goto
 * methods set the current time, and step moves it on and applies it through the bindings. A frame
 * asked for before there is a target is only remembered, and startWithTarget applies it after
 * binding. The generation counter tells step whether the last-frame call-back has changed the
 * play.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/layout/LayoutInfo.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Absorbs float rounding so that stepping exactly n frames lands on the end.
constexpr double kFrameEpsilon = 1e-4;
constexpr std::size_t kNoKey = std::numeric_limits<std::size_t>::max();

// A non-empty timeline id from the layout wins; the node's name is used otherwise.
const std::string& timelineIdOf(const Node* node) {
    if (const auto* info = dynamic_cast<const LayoutInfo*>(node))
        if (!info->getTimelineId().empty()) return info->getTimelineId();
    return node->getName();
}

Node* findById(Node* node, const std::string& id) {
    if (timelineIdOf(node) == id) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findById(child, id)) return found;
    return nullptr;
}

}  // namespace

Timeline* Timeline::create(float frameRate, int duration, std::vector<TimelineTrack> tracks) {
    return autoreleased(new Timeline(frameRate, duration, std::move(tracks)));
}

Timeline::Timeline(float frameRate, int duration, std::vector<TimelineTrack> tracks)
    : _frameRate(frameRate > 0.0f ? frameRate : kDefaultFrameRate),
      _duration(std::max(0, duration)),
      _tracks(std::move(tracks)) {
    // A duration of 10 with a last key at 30 becomes 30, so clamping a frame to the duration can't
    // cut off keys.
    for (const TimelineTrack& track : _tracks)
        _duration = std::max(_duration, track.getLastFrame());
}

int Timeline::getCurrentFrame() const {
    // A time of 11.99995 is reported as frame 12, in line with the tolerance in step.
    return static_cast<int>(std::floor(_time + kFrameEpsilon));
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    int start = std::clamp(startFrame, 0, _duration);
    // An end of 0 means the last frame, so 5..0 plays to the end, while 5..3 is cut to 5..5.
    int end = endFrame == 0 ? _duration : std::clamp(endFrame, 0, _duration);
    if (end < start) {
        log("Timeline: play %d..%d runs backwards; playing %d..%d", startFrame, endFrame, start,
            start);
        end = start;
    }
    ++_generation;
    _startFrame = start;
    _endFrame = end;
    _loop = loop;
    _playing = true;
    _time = start;
    applyFrame(_time);
}

void Timeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _playing = false;
    _time = std::clamp(frame, 0, _duration);
    applyFrame(_time);
}

void Timeline::pause() {
    _playing = false;
}

void Timeline::resume() {
    // Does nothing once the end frame is reached; a new play or a goto to an earlier frame is
    // needed first.
    if (_time < _endFrame) _playing = true;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind(target);
    if (_applyOnAttach) applyFrame(_time);
}

void Timeline::stop() {
    _bindings.clear();
    _playing = false;
    ++_generation;
    Action::stop();
}

void Timeline::bind(Node* root) {
    _bindings.clear();
    if (!root) return;
    for (const TimelineTrack& track : _tracks) {
        Node* node = findById(root, track.getNodeId());
        if (!node) {
            log("Timeline: no node \"%s\" under \"%s\"; its track is skipped",
                track.getNodeId().c_str(), root->getName().c_str());
            continue;
        }
        // The binding points into _tracks, which must therefore not change after construction.
        _bindings.push_back(Binding{&track, node, kNoKey});
    }
}

void Timeline::applyFrame(double frame) {
    if (!getTarget()) {
        _applyOnAttach = true;  // shown once the timeline is attached
        return;
    }
    _applyOnAttach = false;
    for (Binding& binding : _bindings)
        binding.track->apply(binding.node.get(), frame, binding.pictureKey);
}

bool Timeline::reachEnd() {
    if (!_lastFrameCallback) return true;
    const unsigned long long generation = _generation;
    // The call-back may remove the tree that holds this timeline, so a reference keeps it alive
    // until the members below are read.
    RefPtr<Timeline> self(this);
    const LastFrameCallback callback = _lastFrameCallback;  // it may replace itself
    callback();
    return _generation == generation && getTarget();
}

void Timeline::step(float dt) {
    if (!_playing || !getTarget()) return;
    _time += static_cast<double>(dt) * _frameRate;
    if (_time + kFrameEpsilon < _endFrame) {
        applyFrame(_time);
        return;
    }
    // Looping over 10..20, a time of 23 overshoots by 3 and goes on at 13. A step that spans
    // several loops still runs the call-back once.
    const double overshoot = std::max(0.0, _time - _endFrame);
    _time = _endFrame;
    applyFrame(_time);
    if (!_loop) {
        // Cleared before the call-back, so that a replay started there stays in force.
        _playing = false;
        reachEnd();
        return;
    }
    if (!reachEnd()) return;
    const int range = _endFrame - _startFrame;
    // With start and end equal there is no range to divide by, so the time stays at the start.
    _time = _startFrame + (range > 0 ? std::fmod(overshoot, static_cast<double>(range)) : 0.0);
    applyFrame(_time);
}

}  // namespace engine
