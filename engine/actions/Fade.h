#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// Fades the node from its opacity when the action starts to `opacity`
// (0..255), landing on it exactly.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

    // Takes the node's opacity as the start.
    void startWithTarget(Node* target) override;
    // Gives the node the opacity at progress `t` (rounded, kept in 0..255
    // when an ease overshoots).
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), _end(opacity) {}

private:
    std::uint8_t _start = 255;
    std::uint8_t _end;
};

// Fades to full opacity from the current one.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to transparent from the current opacity.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
