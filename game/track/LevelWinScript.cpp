/*
 * Brakes the train and wins the level when an object tagged Player enters. The throttle's value is
 * saved and the throttle set to -1, then the active player's consist gives sound and smoke, then
 * the second slider takes over the display, and MissionComplete comes last.
 */
#include "game/track/LevelWinScript.h"

#include "game/run/GameManager.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackEvents.h"
#include "game/track/TrackTags.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

RD_COMPONENT(LevelWinScript) {
    type.field("temp", &LevelWinScript::temp)
        .operation("DisableSupline", &LevelWinScript::DisableSupline)
        .check(&TrackChecks::triggerVolume)
        .check(&TrackChecks::levelController)
        .check(&TrackChecks::throttleController);
}

void LevelWinScript::DisableSupline() {
    TrackEvents::switchOffTracks();
}

// The throttle is left at the brake position: the train brakes to a crawl under the win panel,
// and nothing gives the throttle back.
void LevelWinScript::onTriggerEnter(rd::Collider& other) {
    if (!other.gameObject().compareTag(TrackTags::Player)) return;

    SplineControllerInputRail& throttle = *SplineControllerInputRail::instance;
    // Must be read before the slider moves: a throttle at 0.6 leaves 0.6 in temp and on slider2,
    // while speedSlider goes to -1.
    temp = throttle.speedSlider->value;
    throttle.speedSlider->setValue(-1);

    GameManager& run = *GameManager::instance;
    // Without a consist the sound and smoke are left out, but the sliders still change and the
    // level is still won.
    if (TrainManager* consist = TrackEvents::consistOf(*run.activePlayer, *this)) {
        if (auto* brakeSound = consist->BreakSound->getComponent<rd::AudioSource>())
            brakeSound->Play();
        else
            rd::Log::error(rd::format("{}: the brake sound object {} has no AudioSource", describe(),
                                      consist->BreakSound->path()));
        // Outside the sound test, so a missing AudioSource does not cost the smoke.
        consist->smokeParticle->setActive(true);
    }

    throttle.slider2->gameObject().setActive(true);
    throttle.handle->setActive(false);
    throttle.slider2->setValue(temp);
    run.MissionComplete();
}
