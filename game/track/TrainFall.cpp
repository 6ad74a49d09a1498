/*
 * Handles the end of the track over a drop: an entering body switches the tracks off, and one
 * tagged Player is then sent falling. dropTrain notes the lose reason and settles the audio first,
 * then gives the body that entered its new material, a push and gravity. It leaves only the reason
 * with the GameManager and does not report the loss itself.
 */
#include "game/track/TrainFall.h"

#include "game/run/GameManager.h"
#include "game/track/TrackChecks.h"
#include "game/track/TrackEvents.h"
#include "game/track/TrackTags.h"
#include "game/train/TrainManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

RD_COMPONENT(TrainFall) {
    type.field("mat", &TrainFall::mat)
        .check(&TrackChecks::triggerVolume)
        .check(&TrackChecks::levelController)
        .check([](const TrainFall& fall, std::vector<std::string>& problems) {
            if (!fall.getComponent<rd::AudioSource>())
                problems.push_back("its object has no AudioSource for the fall sound");
            if (const std::string problem = fall.mat.problem(); !problem.empty())
                problems.push_back(rd::format("mat: {}", problem));
        });
}

void TrainFall::onTriggerEnter(rd::Collider& other) {
    TrackEvents::switchOffTracks();
    if (other.gameObject().compareTag(TrackTags::Player)) dropTrain(other);
}

void TrainFall::dropTrain(rd::Collider& body) {
    GameManager& run = *GameManager::instance;
    run.noteLoseReason(LoseReason::Fell);
    run.VOaudio->gameObject().setActive(false);
    // The isPlaying test keeps a second collider of the same train from starting the sound over.
    if (auto* fallSound = getComponent<rd::AudioSource>(); fallSound && !fallSound->isPlaying())
        fallSound->Play();
    // The sounds are looked up on the run's active train, because the collider that entered may be
    // just one of its parts.
    if (TrainManager* consist = TrackEvents::consistOf(*run.activePlayer, *this))
        consist->Sounds->setActive(false);

    if (auto* box = body.getComponent<rd::BoxCollider>()) box->material = mat;
    rd::Rigidbody* rigidbody = body.attachedRigidbody();
    if (!rigidbody) {
        rd::Log::error(rd::format("{}: {} has no Rigidbody, so it cannot fall", describe(), body.describe()));
        return;
    }
    if (rigidbody->isKinematic)
        rd::Log::error(rd::format("{}: {} is kinematic: it ignores the push and gravity and does not fall",
                                  describe(), rigidbody->describe()));
    // The push follows the body's own heading: with forward at (0, 0, 1) the impulse is (0, 0,
    // 40).
    rigidbody->AddImpulse(rigidbody->transform().forward() * 40.0f);
    rigidbody->useGravity = true;
}
