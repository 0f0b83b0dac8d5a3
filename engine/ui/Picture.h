#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/resources/SpriteFrame.h"

namespace engine {

class Renderer;

// Where a widget's picture comes from: an image file through the search paths,
// a frame of the frame cache, or (when the caller does not say) the frame
// cache first and then a file.
enum class PictureSource { Auto, File, Frame };

// The picture a widget shows (an image view's, a button state's, a panel's
// background): the frame it resolved to, and the name and source it was asked
// for, so clones and timelines can ask again.
class Picture {
public:
    // Resolves `name` from `source`; on failure the old picture stays, a line
    // naming `owner` is logged and the result is false. An empty name clears.
    bool load(const std::string& name, PictureSource source, const std::string& owner);
    // Shows `frame` itself (null clears); the name becomes empty.
    void setFrame(SpriteFrame* frame);

    SpriteFrame* getFrame() const { return _frame.get(); }
    const std::string& getName() const { return _name; }
    PictureSource getSource() const { return _source; }
    bool isEmpty() const { return !_frame; }
    // The untrimmed picture size; zero when empty.
    Size getSize() const;

    // Queues the picture stretched over the box (0, 0)–`box` of the node
    // space given by `transform`, tinted by `color`.
    void draw(Renderer* renderer, const AffineTransform& transform, const Size& box,
              const Color4B& color, bool flipX = false, bool flipY = false) const;

private:
    RefPtr<SpriteFrame> _frame;
    std::string _name;
    PictureSource _source = PictureSource::Auto;
};

}  // namespace engine
