#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

// The key-framed animation of a layout file, run as an action on the root of
// a tree loaded from the same file. Running it attaches it: each track finds
// its node (the first in depth-first order whose timeline id matches, the
// root included) and nothing changes until a play or goto is asked for. It
// never finishes by itself; it stops when its node is removed with clean-up.
//
// Frames are whole numbers at `getFrameRate()` frames per second, 0 to
// `getDuration()`. Plays may be asked for before the timeline is attached;
// they take effect when it is.
class Timeline : public Action {
public:
    using LastFrameCallback = std::function<void()>;

    static constexpr float kDefaultFrameRate = 60.0f;

    // `duration` below the tracks' last key is raised to it.
    static Timeline* create(float frameRate, int duration, std::vector<TimelineTrack> tracks);

    float getFrameRate() const { return _frameRate; }
    // The last frame ("the end").
    int getDuration() const { return _duration; }
    const std::vector<TimelineTrack>& getTracks() const { return _tracks; }

    // start 0 and end 0: the whole timeline; start > 0 and end 0: start to the
    // end; otherwise start..end (clamped into the timeline). Applies the start
    // frame at once.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Applies `frame` and stops playing.
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLoop() const { return _loop; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getCurrentFrame() const;

    // Called once when a play reaches its end frame (for looping plays at
    // the end of every loop). It may replay or rewind the timeline, or remove
    // the tree it runs on.
    void setLastFrameCallFunc(LastFrameCallback callback) {
        _lastFrameCallback = std::move(callback);
    }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    // Binds the tracks to the nodes under `target`; applies a frame only if a
    // play or goto was asked for before.
    void startWithTarget(Node* target) override;
    // Lets go of the nodes.
    void stop() override;
    // Advances a play by dt × frame rate frames.
    void step(float dt) override;
    // Never: the timeline lives as long as its node.
    bool isDone() const override { return false; }

private:
    struct Binding {
        const TimelineTrack* track;
        RefPtr<Node> node;
        std::size_t pictureKey;
    };

    Timeline(float frameRate, int duration, std::vector<TimelineTrack> tracks);
    void bind(Node* root);
    void applyFrame(double frame);
    // Runs the last-frame call-back; false when it changed the play (a new
    // goto or play, or the timeline was stopped) so the step must end.
    bool reachEnd();

    float _frameRate;
    int _duration;
    std::vector<TimelineTrack> _tracks;
    std::vector<Binding> _bindings;
    LastFrameCallback _lastFrameCallback;
    bool _playing = false;
    bool _loop = false;
    bool _applyOnAttach = false;  // a play or goto came before attaching
    int _startFrame = 0;
    int _endFrame = 0;
    double _time = 0.0;                  // the current frame, fractional
    unsigned long long _generation = 0;  // counts plays and gotos
};

}  // namespace engine
