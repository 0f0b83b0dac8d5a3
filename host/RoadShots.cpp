/*
 * Works out, before a frame, which screen and dialogs are showing, starts a timer for each when it
 * appears, and requests a screenshot once its delay has run out. prepare has to succeed first,
 * since the pictures go into the folder it makes. beforeFrame decides what is due and take numbers
 * and requests it; the result arrives through a callback that updates the pending, failure and
 * written records. writeContactSheet reads just the files already reported as written, so it
 * belongs after hasPending has turned false.
 */
#include "host/RoadShots.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/ExecuteType.h"
#include "app/SceneManager.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneQuery.h"
#include "host/HostOverlay.h"

namespace {

using engine::SceneQuery;

struct Dialog {
    const char* name;
    const char* node;  // shown while the dialog is; null: the host's interstitial
    double seconds;    // its entry animation
};

// The dialogs of the road, each known by a node only it shows.
constexpr Dialog kDialogs[] = {
    {"notice", "Panel_Notice", 2.5},      {"result", "qiqiu_1", 2.2},
    {"unlock", "Button_Buy", 1.0},        {"rateus", "Rate_Notice", 1.0},
    {"promotion", "Img_Kuang", 1.0},      {"slot", "mini_ss_reel_window", 1.0},
    {"minigame", "mini_hud_menu", 3.0},  // right after the ready-go
    {"gameover", "mini_go_bgbox01", 4.0}, {"interstitial", nullptr, 0.5},
};

// The name goes into the file name and is also how beforeFrame tells screens apart. Ids that fall
// to the default share "none", so a move between two of them does not restart the timer.
const char* screenName(int id) {
    switch (id) {
        case ExecuteSplash:
            return "splash";
        case ExecuteHead:
            return "title";
        case ExecuteHall:
            return "hall";
        case ExecuteSelStage:
            return "stages";
        case ExecuteGame:
            return "operation";
        default:
            return "none";
    }
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

// _dialogs gets one empty Seen for each row of kDialogs, which lets beforeFrame use the same index
// for both.
RoadShots::RoadShots(engine::Application& app, const HostOverlay& overlay, std::string folder)
    : _app(app), _overlay(overlay), _folder(std::move(folder)), _dialogs(std::size(kDialogs)) {}

bool RoadShots::prepare() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        engine::log("autoplay: cannot make the folder %s: %s", _folder.c_str(),
                    error.message().c_str());
        return false;
    }
    return true;
}

void RoadShots::beforeFrame(double now) {
    const std::string screen = screenName(SceneManager::getInstance()->getCurrentScreenId());
    // Replacing the whole record restarts the timer and clears taken, so returning to a screen
    // later gives another picture.
    if (screen != _screen.name) _screen = {screen, now, false};
    // An interstitial over the screen gets its own picture; the screen's waits.
    const bool covered = _overlay.hasModalPanel();
    // The timer runs on under an interstitial: a screen first seen at 10.0 s and covered until
    // 14.0 s is due from 11.5 s and is taken on the first uncovered frame.
    if (!_screen.taken && !covered && now - _screen.since >= kScreenSeconds) {
        _screen.taken = true;
        take(screen);
    }
    engine::Node* scene = SceneQuery::runningScene();
    for (std::size_t i = 0; i < std::size(kDialogs); ++i) {
        const Dialog& dialog = kDialogs[i];
        const bool shows = dialog.node ? SceneQuery::findShown(scene, dialog.node) != nullptr
                                       : _overlay.hasModalPanel();
        Seen& seen = _dialogs[i];
        if (!shows) {
            // An empty name marks a dialog that is not showing, so its next appearance starts a
            // new timer and gets a new picture.
            seen.name.clear();
            continue;
        }
        if (seen.name.empty()) seen = {dialog.name, now, false};
        // While a modal panel covers the scene, only the row with a null node may be taken; the
        // other dialogs keep their timers and wait.
        if (!seen.taken && (!covered || !dialog.node) && now - seen.since >= dialog.seconds) {
            seen.taken = true;
            take(screen + "-" + dialog.name);
        }
    }
}

// The number counts requests, not successes, so a failed write leaves a gap in the sequence. The
// callback uses this, so the object must outlive its pending requests.
void RoadShots::take(const std::string& name) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++_count);
    const std::string path = _folder + "/" + number + "-" + name + ".png";
    ++_pending;
    _app.requestScreenshot(path, [this](bool ok, const std::string& written) {
        --_pending;
        if (ok) {
            _written.push_back(written);
        } else {
            ++_failures;
            engine::log("autoplay: could not write %s", written.c_str());
        }
    });
}

bool RoadShots::writeContactSheet() const {
    if (_written.empty()) return false;
    // Thumbnails a sixth of a phone frame wide, eight to a row, in order.
    constexpr int kColumns = 8, kThumbWidth = 120, kGap = 6;
    std::vector<Surface> pictures;
    int thumbHeight = 0;
    for (const std::string& file : _written) {
        Surface picture(IMG_Load(file.c_str()));
        if (!picture) continue;
        // Keeps the aspect ratio: 720 by 1280 becomes 1280 * 120 / 720 = 213 high. The tallest
        // thumbnail sets the height of all rows, and max keeps a zero width out of the division.
        thumbHeight = std::max(thumbHeight, picture->h * kThumbWidth / std::max(picture->w, 1));
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty()) return false;
    const int count = static_cast<int>(pictures.size());
    // Rounds up: 9 pictures give (9 + 7) / 8 = 2 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const int columns = std::min(count, kColumns);
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, kGap + columns * (kThumbWidth + kGap),
                                                 kGap + rows * (thumbHeight + kGap), 32,
                                                 SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return false;
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 40, 44, 52, 255));
    for (int i = 0; i < count; ++i) {
        SDL_Surface* picture = pictures[static_cast<std::size_t>(i)].get();
        // Picture 9 lands in column 1, row 1, so its x is 6 + 1 * 126 = 132.
        SDL_Rect to{kGap + (i % kColumns) * (kThumbWidth + kGap),
                    kGap + (i / kColumns) * (thumbHeight + kGap), kThumbWidth,
                    picture->h * kThumbWidth / std::max(picture->w, 1)};
        SDL_BlitScaled(picture, nullptr, sheet.get(), &to);
    }
    const std::string path = _folder + "/" + kContactSheet;
    if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
        engine::log("autoplay: could not write %s", path.c_str());
        return false;
    }
    engine::log("autoplay: %d pictures and %s in %s", count, kContactSheet, _folder.c_str());
    return true;
}
