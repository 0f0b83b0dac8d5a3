/*
 * Maps a device frame to a 640-wide design size: 1080 x 1920 (ratio 1.778) gives 1136, 600 x 960
 * gives 1024.
 */
#include "app/DesignResolution.h"

engine::Size designResolutionFor(float width, float height) {
    constexpr float kDesignWidth = 640.0f;
    if (width <= 0.0f || height <= 0.0f) return {kDesignWidth, 960.0f};
    const float ratio = height / width;
    if (ratio > 1.775f) return {kDesignWidth, 1136.0f};
    if (ratio < 1.5f) return {kDesignWidth, 960.0f};
    return {kDesignWidth, height * kDesignWidth / width};
}
