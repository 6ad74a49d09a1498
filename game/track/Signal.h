#pragma once

#include "platform/core/Component.h"

// One end of a signalled stretch: a volume tagged "SignalOn" or "SignalOff" that shares its two
// lamps with the other end. Computer-driven trains set the signal to red as they enter the
// stretch and back to green as they leave it; the player's train leaves the lamps alone.
class Signal : public rd::Component {
public:
    rd::Ref<rd::GameObject> red;
    rd::Ref<rd::GameObject> green;

    // Set while a computer-driven train is inside a signalled stretch; it lives for the whole
    // program, across scene loads.
    static bool isCrossing;

    void start() override;
    void onTriggerEnter(rd::Collider& other) override;

private:
    void showRed(bool on);
};
