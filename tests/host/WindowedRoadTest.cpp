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
// The outer rows and columns show the edges of the design area and the
// letterbox: no pixel there may differ.
constexpr int kRim = 4;
// Inside, sprites drawn turned (the title's rocking logo and Play button, the
// notice card) land up to a few pixels apart: the window's driver samples
// turned pictures differently from the software renderer of a headless run.
constexpr double kTurnedShare = 0.03;

// Empty when the window's picture matches the headless one: the same size,
// no rim pixel beyond kTolerance, and less than kTurnedShare of all pixels.
// Else one sentence naming the picture and its first differing pixel (from
// the top left, row by row; on the rim, when a rim pixel differs) with both
// colours, and how many pixels differ.
std::string differenceBetween(const std::string& name, const FrameImage& headless,
                              const FrameImage& window) {
    const int w = headless.getWidth();
    const int h = headless.getHeight();
    if (w != window.getWidth() || h != window.getHeight())
        return name + ": headless " + std::to_string(w) + "x" + std::to_string(h) + ", window " +
               std::to_string(window.getWidth()) + "x" + std::to_string(window.getHeight());
    std::string first;
    std::string firstOnRim;
    long differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B a = headless.pixel(x, y);
            const engine::Color4B b = window.pixel(x, y);
            if (nearColour(a, b, kTolerance)) continue;
            const std::string where = "(" + std::to_string(x) + ", " + std::to_string(y) +
                                      "): headless " + colourText(a) + ", window " + colourText(b);
            if (differing++ == 0) first = where;
            const bool onRim = x < kRim || y < kRim || x >= w - kRim || y >= h - kRim;
            if (onRim && firstOnRim.empty()) firstOnRim = where;
        }
    const std::string count = std::to_string(differing) + " of " + std::to_string(w * h) +
                              " pixels differ by more than " + std::to_string(kTolerance);
    if (!firstOnRim.empty()) return name + ": " + count + ", on the rim first at " + firstOnRim;
    if (static_cast<double>(differing) >= kTurnedShare * w * h)
        return name + ": " + count + ", first at " + first;
    return {};
}

TEST(PictureDifferenceTest, NamesThePictureAndTheFirstPixelBeyondTheTolerance) {
    const fs::path folder =
        fs::temp_directory_path() / ("picture-difference-" + std::to_string(getpid()));
    fs::create_directories(folder);
    struct Change {
        int x, y, shift;  // the green channel of (x, y) moves by shift
    };
    // A 20 × 20 grey picture, read back from a PNG as the runs' pictures are.
    const auto picture = [&](const std::vector<Change>& changes) {
        std::vector<std::uint8_t> rgba(20 * 20 * 4, 128);
        for (const Change& c : changes)
            rgba[static_cast<std::size_t>((c.y * 20 + c.x) * 4 + 1)] =
                static_cast<std::uint8_t>(128 + c.shift);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 20, 20, 32, 80, SDL_PIXELFORMAT_RGBA32);
        const std::string path = (folder / "p.png").string();
        const bool saved =
            FrameImage::fromSurface(surface, {0, 0, 20, 20}, 1.0f, 20.0f).savePng(path);
        SDL_FreeSurface(surface);
        EXPECT_TRUE(saved);
        return *FrameImage::load(path);
    };
    const FrameImage plain = picture({});
    // N pixels in a row inside the rim.
    const auto row = [](int n) {
        std::vector<Change> changes;
        for (int i = 0; i < n; ++i)
            changes.push_back({4 + i % 12, 8 + i / 12, 40});
        return changes;
    };
    const struct {
        std::vector<Change> changes;
        std::string expected;
    } cases[] = {
        {{{0, 0, kTolerance}, {5, 5, -kTolerance}}, ""},
        // Inside, under the share turned sprites may take (3 % is 12 pixels).
        {row(11), ""},
        {row(12),
         "a.png: 12 of 400 pixels differ by more than 8, first at (4, 8): headless (128, 128, "
         "128, 128), window (128, 168, 128, 128)"},
        {{{10, 10, 40}, {19, 3, kTolerance + 1}},
         "a.png: 2 of 400 pixels differ by more than 8, on the rim first at (19, 3): headless "
         "(128, 128, 128, 128), window (128, 137, 128, 128)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differenceBetween("a.png", plain, picture(c.changes)), c.expected);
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
    // The system's graphics driver keeps allocations it never frees and is
    // unloaded before a checked build's leak check, so they cannot be
    // suppressed by name; the headless run of the same road checks ours.
    const DoctorRun window =
        play("window",
             "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0", "");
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
    if (testing::Test::HasFailure())
        ADD_FAILURE() << "the pictures are kept in " << root.string();
    else
        fs::remove_all(root);
}

}  // namespace
}  // namespace host_tests
