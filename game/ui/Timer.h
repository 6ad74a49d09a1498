#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Slider.h"

#include <string>

// The countdown of the level's time limit; when it runs out the run is lost.
class Timer : public rd::Component {
public:
    float timeLeft = 300;
    bool stop = true;
    rd::Ref<rd::Slider> timeSlider;
    float minutes = 0;
    float seconds = 0;
    std::string minuteText;
    std::string secondsText;
    float totalTime = 0;
    bool callOnce = true;
    // The last seconds: the bar's fill turns this colour and pulses.
    float warningSeconds = 10;
    rd::Color warningColor{0.9f, 0.22f, 0.27f, 1};

    void StartTimer(float from);
    void update() override;

private:
    void showWarning();

    bool normalColorKept_ = false;
    rd::Color normalColor_{1, 1, 1, 1};
};
