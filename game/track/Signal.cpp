/*
 * Switches a red and a green lamp as computer-driven trains pass, and keeps a program-wide
 * crossing flag in step with them. The tag of the signal's own object decides what an entry means:
 * SignalOn shows red and sets the flag, SignalOff shows green and clears it.
 */
#include "game/track/Signal.h"

#include "game/track/TrackChecks.h"
#include "game/track/TrackTags.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

bool Signal::isCrossing = false;

RD_COMPONENT(Signal) {
    type.field("red", &Signal::red)
        .field("green", &Signal::green)
        .check(&TrackChecks::triggerVolume)
        .check([](const Signal& signal, std::vector<std::string>& problems) {
            // With neither tag, onTriggerEnter would match no branch and the volume would ignore
            // the trains.
            TrackChecks::roleTag(signal, {TrackTags::SignalOn, TrackTags::SignalOff}, problems);
            TrackChecks::required(static_cast<bool>(signal.red), "red", problems);
            TrackChecks::required(static_cast<bool>(signal.green), "green", problems);
        });
}

// Every scene starts with its signals at green.
void Signal::start() {
    showRed(false);
}

void Signal::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::TrainAI)) return;
    if (gameObject().compareTag(TrackTags::SignalOn)) {
        showRed(true);
        isCrossing = true;
    } else if (gameObject().compareTag(TrackTags::SignalOff)) {
        showRed(false);
        isCrossing = false;
    }
}

void Signal::showRed(bool on) {
    red->setActive(on);
    green->setActive(!on);
}
