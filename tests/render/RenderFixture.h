#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "support/ResourceFixture.h"

namespace render_test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// One pixel of an RGBA32 surface (origin top-left).
inline Rgba pixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Each channel within `tolerance` (filtering and rounding move edges a little).
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// A running scene drawn by a headless renderer, with a fresh resource folder
// and the engine's log lines (see ResourceFixture).
class RenderFixture : public testing_support::ResourceFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ResourceFixture::SetUp();
        useScreen(200, 300, 200, 300);
        runScene();
    }

    void TearDown() override {
        director->purge();
        director->setRenderer(nullptr);
        renderer.reset();
        ResourceFixture::TearDown();
    }

    // A design area of designW × designH shown on a headless target of
    // frameW × frameH pixels.
    void useScreen(int designW, int designH, int frameW, int frameH) {
        director->setRenderer(nullptr);
        renderer = engine::HeadlessRenderer::create(frameW, frameH);
        ASSERT_NE(renderer, nullptr);
        director->setDesignResolutionSize(
            {static_cast<float>(designW), static_cast<float>(designH)});
        director->setFrameSize(renderer->getOutputSize());
        director->setRenderer(renderer.get());
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            director->drawFrame(kFrame);
    }

    // The rendered pixel under a design point (y up).
    Rgba designPixel(float x, float y) {
        const engine::Rect& viewport = director->getViewport();
        const float scale = director->getViewportScale();
        const float designH = director->getDesignResolutionSize().height;
        return pixelAt(renderer->getSurface(), static_cast<int>(viewport.getMinX() + x * scale),
                       static_cast<int>(viewport.getMinY() + (designH - y) * scale));
    }

    // A sheet "sheets/jewels.plist" over "sheets/jewels.png" (64 × 32) with:
    //  - "red.png": 20 × 10 at (0, 0), untrimmed, all red;
    //  - "green.png": 10 × 16 at (20, 0), trimmed out of a 20 × 20 picture
    //    at 2 from the left and 2 from the top, all green;
    //  - "blue.png": 8 × 12 upright, stored turned at (40, 0) over 12 × 8;
    //    upright its top half is blue and its bottom half yellow.
    // Returns the sheet's full path.
    std::string writeJewelSheet() {
        writeImage("sheets/jewels.png", 64, 32, [](int x, int y) -> engine::Color4B {
            if (x < 20 && y < 10) return {255, 0, 0, 255};
            if (x >= 20 && x < 30 && y < 16) return {0, 255, 0, 255};
            if (x >= 40 && x < 52 && y < 8)
                return x >= 46 ? engine::Color4B{0, 0, 255, 255}
                               : engine::Color4B{255, 255, 0, 255};
            return {0, 0, 0, 0};
        });
        return writeText("sheets/jewels.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>red.png</key>
    <dict>
      <key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>20</integer><key>height</key><integer>10</integer>
    </dict>
    <key>green.png</key>
    <dict>
      <key>x</key><integer>20</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>10</integer><key>height</key><integer>16</integer>
      <key>trimX</key><integer>2</integer><key>trimY</key><integer>2</integer>
      <key>sourceWidth</key><integer>20</integer><key>sourceHeight</key><integer>20</integer>
    </dict>
    <key>blue.png</key>
    <dict>
      <key>x</key><integer>40</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>8</integer><key>height</key><integer>12</integer>
      <key>rotated</key><true/>
    </dict>
  </dict>
</dict>
</plist>
)");
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

}  // namespace render_test
