#include "bots/RoadBot.h"

#include <iterator>
#include <utility>

#include "app/ExecuteType.h"
#include "app/SceneManager.h"
#include "bots/OperationEyes.h"
#include "data/QFGameDatas.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneQuery.h"
#include "engine/ui/Widget.h"
#include "screens/UIHall.h"
#include "screens/UIXunWen.h"

namespace bots {

namespace {

using engine::SceneQuery;

// A screen's entry animations end before its buttons are pressed; a press
// that went nowhere is tried again after the same time.
constexpr float kSettleSeconds = 1.5f;
// Frames a dragged instrument takes to reach its target.
constexpr int kDragMoves = 12;

engine::Node* shown(const std::string& pattern, bool touchable = false) {
    SceneQuery::Filter filter;
    if (touchable)
        filter = [](const engine::Node& node) {
            const auto* widget = dynamic_cast<const engine::Widget*>(&node);
            return widget && widget->isTouchEnabled();
        };
    return SceneQuery::findShown(SceneQuery::runningScene(), pattern, filter);
}

int gems() {
    return QFGameDatas::getInstance()->getGems().getNum();
}

bool resultShows() {
    return shown("qiqiu_1") != nullptr;
}

}  // namespace

const std::vector<std::string>& RoadBot::allPatients() {
    static const std::vector<std::string> paths = {"dashu", "cs", "player", "gw", "rz", "rzr"};
    return paths;
}

RoadBot::RoadBot(BotHands& hands, std::vector<std::string> patients, int firstStage, int lastStage)
    : _hands(hands),
      _finger(hands),
      _patients(patients.empty() ? allPatients() : std::move(patients)),
      _firstStage(firstStage),
      _lastStage(lastStage),
      _stage(firstStage) {}

std::string RoadBot::where() const {
    if (_miniGames) return _miniGames->where();
    switch (SceneManager::getInstance()->getCurrentScreenId()) {
        case ExecuteSplash:
            return "splash";
        case ExecuteHead:
            return "title";
        case ExecuteHall:
            return "hall";
        case ExecuteSelStage:
            return "stages";
        case ExecuteGame:
            if (OperationEyes::unlockAsked()) return "unlock dialog";
            return resultShows() ? "result" : "operation";
        default:
            return "no screen";
    }
}

bool RoadBot::tapShown(const std::string& name, bool touchable) {
    const engine::Node* node = shown(name, touchable);
    if (!node || _finger.isBusy() || _sinceTap < kSettleSeconds) return false;
    if (!_finger.tap(SceneQuery::worldCentre(node))) return false;
    _sinceTap = 0.0f;
    return true;
}

bool RoadBot::step(float dt) {
    _finger.step();
    _sinceTap += dt;
    if (_miniGames) {
        if (_miniGames->step(dt)) return true;
        _miniGames.reset();
    }
    // A new screen or dialog settles before the first press.
    const std::string now = where();
    if (now != _where) _sinceTap = 0.0f;
    _where = now;
    if (_dragMoves >= 0) {
        continueDrag();
        return true;
    }
    switch (SceneManager::getInstance()->getCurrentScreenId()) {
        case ExecuteHead:
            onTitle();
            break;
        case ExecuteHall:
            onHall();
            if (_patient >= _patients.size()) return false;
            break;
        case ExecuteSelStage:
            onStages();
            break;
        case ExecuteGame:
            if (!onResult()) onOperation();
            break;
        default:
            break;
    }
    return true;
}

void RoadBot::onTitle() {
    tapShown("Button_Play", true);
}

void RoadBot::onHall() {
    if (_stage > _lastStage) {
        // The photo ending leads here straight from the last stage.
        ++_patient;
        _stage = _firstStage;
    }
    if (_patient >= _patients.size()) return;
    // Patients come in one at a time: each one seated is progress while the
    // bot waits for its own.
    std::string seatedNow;
    if (engine::Node* hall = shown("hall_bg"))
        for (engine::Node* child : hall->getChildren())
            if (child->getName().starts_with("hall_rw_") && SceneQuery::isShown(child))
                seatedNow += child->getName() + " ";
    if (seatedNow != _seated) {
        _seated = seatedNow;
        ++_progress;
    }
    // A seated patient is named for its pictures; one walking in is not yet.
    const std::string name = "hall_rw_" + patient();
    engine::Node* seated = shown(name, true);
    if (!seated) return;
    if (engine::Node* lock = seated->getChildByName("Panel_Lock"); lock && lock->isVisible()) {
        if (gems() < UIHall::kRolePrice) {
            // Only gems open the lock, and the road pays too few of them.
            engine::log("autoplay: %s is locked and %d gems do not buy it; passed over",
                        patient().c_str(), gems());
            ++_patient;
            _stage = _firstStage;
            ++_progress;
            return;
        }
        if (!_finger.isBusy() && _sinceTap >= kSettleSeconds) {
            _finger.tap(SceneQuery::worldCentre(lock));
            _sinceTap = 0.0f;
        }
        return;
    }
    tapShown(name, true);
}

void RoadBot::onStages() {
    if (shown("Panel_Notice")) return;
    if (_stage > _lastStage) {
        // This patient is done: back to the hall for the next one.
        if (tapShown("btn_back", true)) {
            ++_patient;
            _stage = _firstStage;
        }
        return;
    }
    _resultSeen = false;
    _resultStep = 0;
    tapShown("select_stage_" + std::to_string(_stage), true);
}

bool RoadBot::onResult() {
    if (!resultShows()) return false;
    if (!_resultSeen) {
        _resultSeen = true;
        _played.push_back(patient() + ":" + std::to_string(_stage));
        engine::log("autoplay: %s stage %d done", patient().c_str(), _stage);
        ++_stage;
    }
    // The rate-us offer may come over the photo ending: no, thanks.
    if (shown("Rate_Notice")) {
        tapShown("Button_Close", true);
        return true;
    }
    // The balloons go back to the stages by themselves; the photo ending
    // waits for a picture, a sticker and Next.
    struct Step {
        const char* node;
        float after;  // seconds since the previous tap
    };
    static constexpr Step kPhotoEnding[] = {
        {"Button_Photo", 2.5f},  // the words have gone
        {"Button_Sign", 3.0f},   // the tool bar is back after the shutter
        {"Button_Item", kSettleSeconds}, {"Panel_Draw", kSettleSeconds},
        {"Button_Next", kSettleSeconds},
    };
    if (_resultStep < std::size(kPhotoEnding)) {
        const Step& next = kPhotoEnding[_resultStep];
        if (_sinceTap >= next.after && tapShown(next.node, true)) ++_resultStep;
    }
    return true;
}

void RoadBot::onOperation() {
    if (OperationEyes::unlockAsked()) {
        if (gems() >= UIXunWen::kPrice) {
            tapShown("Button_Buy", true);
        } else if (tapShown("Button_Win", true)) {
            _miniGames = std::make_unique<MiniGamePlayer>(_hands, MiniGamePlayer::Mode::Win, true);
        }
        return;
    }
    if (_finger.isBusy() || _sinceTap < 0.3f) return;
    if (OperationEyes::closeUpWaiting()) {
        if (const engine::Node* xray = shown("Panel_jiegu")) {
            _finger.tap(SceneQuery::worldCentre(xray));
            _sinceTap = 0.0f;
            ++_progress;
        }
        return;
    }
    beginDrag();
}

void RoadBot::beginDrag() {
    engine::Widget* panel = OperationEyes::offeredPanel();
    if (!panel) return;
    // A new instrument on offer is progress; drags that land nowhere are not.
    if (panel->getName() != _offered) {
        _offered = panel->getName();
        ++_progress;
    }
    _sinceTap = 0.0f;
    if (engine::Widget* lock = OperationEyes::lockOf(panel)) {
        _finger.tap(SceneQuery::worldCentre(lock));
        return;
    }
    _dragFrom = SceneQuery::worldCentre(panel);
    if (!_hands.touchDown(_dragFrom)) return;
    _dragTo = _dragFrom + engine::Vec2{0.0f, 300.0f};
    _dragMoves = 0;
}

void RoadBot::continueDrag() {
    // The held copy shows a frame after the press: aim then.
    if (_dragMoves == 0) OperationEyes::aimPoint(_dragFrom, &_dragTo);
    if (_dragMoves < kDragMoves) {
        ++_dragMoves;
        _hands.touchMove(_dragFrom + (_dragTo - _dragFrom) * (static_cast<float>(_dragMoves) /
                                                              static_cast<float>(kDragMoves)));
        return;
    }
    _hands.touchUp(_dragTo);
    _dragMoves = -1;
    _sinceTap = 0.0f;
}

}  // namespace bots
