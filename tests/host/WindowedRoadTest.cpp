#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "support/FrameImage.h"

namespace host_tests {
namespace {

using testing_support::colourText;
using testing_support::FrameImage;
using testing_support::nearColour;

// Per channel: a window's driver may round a blend by a step or two.
constexpr int kTolerance = 8;

// Empty when the window's picture matches the headless one: the same size and
// every pixel, the border rows and columns included, within kTolerance. Else
// one sentence naming the picture and its first differing pixel (from the
// top left, row by row) with both colours, and how many pixels differ.
std::string differenceBetween(const std::string& name, const FrameImage& headless,
                              const FrameImage& window) {
    if (headless.getWidth() != window.getWidth() || headless.getHeight() != window.getHeight())
        return name + ": headless " + std::to_string(headless.getWidth()) + "x" +
               std::to_string(headless.getHeight()) + ", window " +
               std::to_string(window.getWidth()) + "x" + std::to_string(window.getHeight());
    std::string first;
    long differing = 0;
    for (int y = 0; y < headless.getHeight(); ++y)
        for (int x = 0; x < headless.getWidth(); ++x) {
            const engine::Color4B a = headless.pixel(x, y);
            const engine::Color4B b = window.pixel(x, y);
            if (nearColour(a, b, kTolerance)) continue;
            if (differing++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): headless " + colourText(a) + ", window " + colourText(b);
        }
    if (differing == 0) return {};
    return name + ": " + std::to_string(differing) + " pixels differ by more than " +
           std::to_string(kTolerance) + ", " + first;
}

TEST(PictureDifferenceTest, NamesThePictureAndTheFirstPixelBeyondTheTolerance) {
    const fs::path folder =
        fs::temp_directory_path() / ("picture-difference-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // A 4 × 3 grey picture with one pixel changed: within the tolerance, on
    // the border row, and in the middle.
    const auto picture = [&](int x, int y, int shift) {
        std::vector<std::uint8_t> rgba(4 * 3 * 4, 128);
        rgba[static_cast<std::size_t>((y * 4 + x) * 4 + 1)] =
            static_cast<std::uint8_t>(128 + shift);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 4, 3, 32, 16, SDL_PIXELFORMAT_RGBA32);
        const fs::path path = folder / "p.png";
        const std::optional<FrameImage> image =
            FrameImage::fromSurface(surface, {0, 0, 4, 3}, 1.0f, 3.0f).savePng(path.string())
                ? FrameImage::load(path.string())
                : std::nullopt;
        SDL_FreeSurface(surface);
        return *image;
    };
    const FrameImage plain = picture(0, 0, 0);
    EXPECT_EQ(differenceBetween("a.png", plain, picture(2, 1, kTolerance)), "");
    EXPECT_EQ(differenceBetween("a.png", plain, picture(3, 2, kTolerance + 1)),
              "a.png: 1 pixels differ by more than 8, first at (3, 2): headless (128, 128, 128, "
              "128), window (128, 137, 128, 128)");
    EXPECT_NE(differenceBetween("b.png", plain, picture(1, 1, -40)).find("b.png: 1 pixels"),
              std::string::npos);
    fs::remove_all(folder);
}

// What CI runs under Xvfb: the short road from launch to the first stage in a
// real window and headless, the same script on the same manual clock, gives
// the same pictures.
TEST(WindowedRoadTest, AWindowShowsWhatAHeadlessRunShows) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (CI runs this under xvfb-run)";
    const fs::path root = fs::temp_directory_path() / ("windowed-road-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string script = std::string(DOCTOR_FIXTURES) + "/../../docs/examples/road-start.txt";
    // Small enough for a window at its own size on a small screen.
    const auto play = [&](const std::string& mode, const std::string& environment,
                          const std::string& extra) {
        return runDoctorWith(environment + " SDL_AUDIODRIVER=dummy",
                             "--frame-size 360x640 --input " + script + " --writable " +
                                 (root / mode / "data").string() + " --shots " +
                                 (root / mode / "shots").string() + " " + extra);
    };
    const DoctorRun headless = play("headless", "SDL_VIDEODRIVER=dummy", "--headless");
    ASSERT_EQ(headless.status, 0) << headless.output;
    const DoctorRun window = play("window", "SDL_VIDEODRIVER=x11", "");
    ASSERT_EQ(window.status, 0) << window.output;
    ASSERT_EQ(window.output.find("running headless"), std::string::npos) << window.output;

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root / "headless" / "shots"))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::optional<FrameImage> a =
            FrameImage::load((root / "headless/shots" / name).string());
        const std::optional<FrameImage> b =
            FrameImage::load((root / "window/shots" / name).string());
        ASSERT_TRUE(a && b) << name << " is missing from a run";
        EXPECT_EQ(differenceBetween(name, *a, *b), "");
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace host_tests
