/*
 * Runs a countdown in game time and ends the run as lost when it passes zero. StartTimer arms it,
 * and from then on each update subtracts the frame's time, derives the two-digit texts, moves the
 * slider and tints its fill. The stop flag gates all of this: update does nothing while it is set,
 * and expiry sets it so that the loss is reported once per countdown.
 */
#include "game/ui/Timer.h"

#include "game/run/GameManager.h"
#include "game/run/LevelStats.h"
#include "game/ui/UIManager.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

RD_COMPONENT(Timer) {
    type.field("timeLeft", &Timer::timeLeft)
        .field("stop", &Timer::stop)
        .field("timeSlider", &Timer::timeSlider)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("minuteText", &Timer::minuteText)
        .field("secondsText", &Timer::secondsText)
        .field("totalTime", &Timer::totalTime)
        .field("callOnce", &Timer::callOnce)
        .field("warningSeconds", &Timer::warningSeconds)
        .field("warningColor", &Timer::warningColor)
        .operation("StartTimer", &Timer::StartTimer);
    type.check([](const Timer& timer, std::vector<std::string>& problems) {
        if (!timer.timeSlider) problems.push_back("timeSlider is not set: the countdown has no bar to show");
    });
}

namespace {
std::string twoDigits(float wholeNumber) {
    return rd::format("{:02}", static_cast<int>(wholeNumber));
}
} // namespace

void Timer::StartTimer(float from) {
    // The bar's range comes from the level's time limit, not from `from`, so a countdown begun
    // with less time starts below the top.
    timeSlider->setMaxValue(GameManager::instance->levelStats->time);
    stop = false;
    timeLeft = from;
    totalTime = from;
}

// Counts game time, so the countdown halts with a pause, the tutorials and a shown result.
void Timer::update() {
    if (stop) return;
    timeLeft -= rd::Time::deltaTime();
    // With 125.5 s left this gives 2 and 5. Rounding down makes minutes -1 as soon as timeLeft
    // drops below zero, which is the expiry test; exactly 0 still counts as running.
    minutes = std::floor(timeLeft / 60);
    seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
    if (minutes < 0) {
        // Zeroed because the texts are still written below on this last frame.
        minutes = 0;
        seconds = 0;
        stop = true;
        // Noted before the routine starts, since GameOverUI reads the reason for its result panel.
        GameManager::instance->noteLoseReason(LoseReason::OutOfTime);
        startRoutine(UIManager::instance->GameOverUI(false, 0));
    }
    minuteText = twoDigits(minutes);
    secondsText = twoDigits(seconds);
    timeSlider->setValue(timeLeft);
    showWarning();
}

// In the last seconds the bar turns red and pulses twice a second; before them it keeps the
// colour the scene gave it.
void Timer::showWarning() {
    const rd::RectTransform* fillRect = timeSlider->fillRect.get();
    auto* fill = fillRect ? fillRect->getComponent<rd::UiImage>() : nullptr;
    if (!fill) return;
    // Kept once, before the first tint; a later read could take the warning colour for the normal
    // one.
    if (!normalColorKept_) {
        normalColor_ = fill->color;
        normalColorKept_ = true;
    }
    // Restoring here also clears the tint when the countdown is started again with more time.
    if (timeLeft > warningSeconds) {
        fill->color = normalColor_;
        return;
    }
    // The cosine repeats every 0.5 s: at 10 s left pulse is 1 and the alpha full, at 9.75 s it is
    // 0 and the alpha falls to 45%.
    const float pulse = 0.5f + 0.5f * std::cos(timeLeft * 4 * 3.14159265f);
    fill->color = warningColor;
    fill->color.a = warningColor.a * (0.45f + 0.55f * pulse);
}
