/*
 * Answers the start of a collision with a crash sound and a copy of the explosion at the contact.
 * The two are independent: a knock while the sound still rings gets its own explosion.
 */
#include "game/train/PlayCrashSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"

RD_COMPONENT(PlayCrashSounds) {
    type.field("explosion", &PlayCrashSounds::explosion)
        .check([](const PlayCrashSounds& c, std::vector<std::string>& problems) {
            if (!c.explosion) problems.push_back("explosion names no template to copy at a crash");
            if (!c.getComponent<rd::AudioSource>())
                problems.push_back("its object has no AudioSource for the crash sound");
        });
}

void PlayCrashSounds::onCollisionEnter(const rd::Collision& collision) {
    // A crash sound that is still ringing is not started over by the next knock.
    if (auto* sound = getComponent<rd::AudioSource>(); sound && !sound->isPlaying()) sound->Play();

    // Reading contact 0 needs at least one contact, so a collision without any is logged and ends
    // here, its sound already handled.
    if (collision.contactCount() == 0) {
        rd::Log::error(rd::format("{}: a collision with {} has no contact point to put the explosion at",
                                  describe(), collision.gameObject ? collision.gameObject->name() : "?"));
        return;
    }
    // One explosion per collision, however many points touch. A normal equal to kUp leaves the
    // copy unturned.
    const rd::ContactPoint& contact = collision.getContact(0);
    rd::instantiate(explosion, contact.point, rd::fromToRotation(rd::kUp, contact.normal));
}
