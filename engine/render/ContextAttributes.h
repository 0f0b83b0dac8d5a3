#pragma once

namespace engine {

// Bits per channel and buffer the game asks of the window's graphics context.
// They are hints: SDL's renderer honours them when it draws through OpenGL and
// ignores them otherwise; the headless backend has no context at all.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

}  // namespace engine
