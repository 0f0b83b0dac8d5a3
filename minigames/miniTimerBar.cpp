/*
 * Counts time down and shows it as a number over a shrinking bar. The setters, the frame step and
 * the two time changes alter the stored times and then go through updateTimerBar, which clamps and
 * redraws. The maximum has to be set before the current time, since a larger current time is cut
 * down to it at once.
 */
#include "minigames/miniTimerBar.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/text/LabelAtlas.h"
#include "minigames/miniDigitFont.h"

miniTimerBar* miniTimerBar::create() {
    return engine::createWith(new miniTimerBar(), &miniTimerBar::init);
}

bool miniTimerBar::init() {
    if (!Sprite::init() || !setTexture("MiniGames/mini_timer01_bg.png")) return false;
    setName("miniTimerBar");
    engine::Sprite* fill = engine::Sprite::create("MiniGames/mini_timer01_fg.png");
    // Without the picture there is nothing to wrap; the check below then refuses the bar.
    _progressBar = fill ? engine::ProgressTimer::create(fill) : nullptr;
    _timeLabel = miniDigitFont::create(miniDigitFont::Kind::Small, "0");
    if (!_progressBar || !_timeLabel) return false;
    // Anchored at the left and changing along x only, so the right end moves as the percentage
    // falls.
    _progressBar->setMidpoint({0.0f, 0.0f});
    _progressBar->setBarChangeRate({1.0f, 0.0f});
    _progressBar->setAnchorPoint({0.0f, 0.0f});
    _progressBar->setPosition(0.0f, 0.0f);
    _progressBar->setPercentage(100.0f);
    _progressBar->setName("mini_timer_fill");
    addChild(_progressBar, 1);
    const engine::Size size = getContentSize();
    _timeLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    _timeLabel->setName("mini_timer_label");
    addChild(_timeLabel, 8);
    return true;
}

void miniTimerBar::setMaxTime(float seconds) {
    _maxTime = seconds;
    updateTimerBar();
}

void miniTimerBar::setCurTime(float seconds) {
    _curTime = seconds;
    updateTimerBar();
}

void miniTimerBar::onUpdate(float dt) {
    // A step may land just below 0; updateTimerBar lifts it back to 0 in the same call.
    if (_curTime > 0.0f)
        _curTime -= dt;
    else
        _curTime = 0.0f;
    updateTimerBar();
}

void miniTimerBar::addTime(float seconds) {
    // With 58 of 60 left, adding 5 gives 60, while the floating label still says 5.
    _curTime = std::min(_curTime + seconds, _maxTime);
    const engine::Vec2 at = _timeLabel->getPosition();
    floatLabel(engine::formatString("<%.0f", std::trunc(seconds)), at + engine::Vec2{0.0f, 50.0f},
               at);
    updateTimerBar();
}

void miniTimerBar::reduceTime(float seconds) {
    _curTime = std::max(_curTime - seconds, 0.0f);
    const engine::Vec2 at = _timeLabel->getPosition();
    floatLabel(engine::formatString(";%.0f", std::trunc(seconds)), at,
               at + engine::Vec2{0.0f, -50.0f});
    updateTimerBar();
}

void miniTimerBar::floatLabel(const std::string& text, const engine::Vec2& from,
                              const engine::Vec2& to) {
    engine::LabelAtlas* label = miniDigitFont::create(miniDigitFont::Kind::Small, text);
    if (!label) return;
    label->setName("mini_timer_change");
    label->setPosition(from);
    // Starts invisible and without size: growing and fading in run beside the 0.5 s move, and the
    // fade out follows that move.
    label->setOpacity(0);
    label->setScale(0.0f);
    _progressBar->addChild(label, 9);
    label->runAction(engine::Spawn::create({
        engine::ScaleTo::create(0.3f, 1.0f),
        engine::FadeTo::create(0.3f, 199),
        engine::Sequence::create({
            engine::MoveTo::create(0.5f, to),
            engine::FadeOut::create(0.3f),
            engine::RemoveSelf::create(),
        }),
    }));
}

void miniTimerBar::updateTimerBar() {
    if (_curTime > _maxTime)
        _curTime = _maxTime;
    else if (_curTime < 0.0f)
        _curTime = 0.0f;
    // In [0, max] here, so the conversion is defined.
    _timeLabel->setString(std::to_string(static_cast<int>(_curTime + 0.4f)));
    // A maximum of 0 gives an empty bar instead of a division by 0.
    _progressBar->setPercentage(_maxTime > 0.0f ? _curTime / _maxTime * 100.0f : 0.0f);
}
