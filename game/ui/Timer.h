#pragma once

#include "platform/core/Component.h"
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

    void StartTimer(float from);
    void update() override;
};
