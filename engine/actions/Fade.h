#pragma once

#include <cstdint>

#include "engine/actions/ChangeAction.h"

namespace engine {

// Fades the node from its opacity when the action starts to `opacity`
// (0..255), landing on it exactly; rounded, and kept in 0..255 when an ease
// overshoots.
class FadeTo : public ChangeAction {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);

protected:
    FadeTo(float duration, std::uint8_t opacity)
        : ChangeAction(duration, Change::fadeTo(opacity)) {}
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
