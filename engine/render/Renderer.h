#pragma once

namespace engine {

// Draws one frame of the scene graph into a backend's target.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame: clears the target (the letterbox bars stay black).
    virtual void beginFrame() = 0;
    // Ends the frame: flushes pending geometry and presents or keeps the image.
    virtual void endFrame() = 0;
};

}  // namespace engine
