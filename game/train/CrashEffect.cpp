/*
 * Animates an explosion each time its object is enabled. The first enabling records the pieces'
 * resting positions and scales; each enabling then resets the age, throws the debris anew, plays
 * the sound and shakes the cameras. Fireballs and smoke are computed from the age and the recorded
 * values, whereas debris moves on step by step from its current position and velocity.
 */
#include "game/train/CrashEffect.h"

#include "game/train/SmoothFollow.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

RD_COMPONENT(CrashEffect) {
    type.field("fireballs", &CrashEffect::fireballs)
        .field("smoke", &CrashEffect::smoke)
        .field("debris", &CrashEffect::debris)
        .field("shakeSeconds", &CrashEffect::shakeSeconds)
        .field("shakeMetres", &CrashEffect::shakeMetres);
}

namespace {

constexpr float kGravity = 9.81f;
constexpr float kFireballSwell = 0.35f; // seconds to full size
constexpr float kFireballLife = 2.2f;
constexpr float kSmokeRise = 1.6f; // metres a second

float randomBetween(float low, float high) {
    // Draws in thousandths of the span: between -7 and 7, a draw of 500 gives 0.
    return low + (high - low) * static_cast<float>(rd::Random::range(0, 1001)) / 1000.0f;
}

} // namespace

void CrashEffect::remember(const std::vector<rd::Ref<rd::GameObject>>& objects, std::vector<Piece>& into) {
    for (const auto& object : objects)
        if (object)
            into.push_back({object, object->transform().localPosition(), object->transform().localScale()});
}

void CrashEffect::onEnable() {
    // Recorded once only, because update changes these same transforms: a second reading would
    // take shrunken fireballs and risen smoke for the resting state.
    if (!remembered_) {
        remember(fireballs, fireballs_);
        remember(smoke, smoke_);
        remember(debris, debris_);
        remembered_ = true;
    }
    age_ = 0;
    // Debris has to be put back by hand, since its motion builds on where it last lay; the other
    // pieces are placed from their recorded values.
    for (const Piece& piece : debris_)
        if (piece.object) piece.object->transform().setLocalPosition(piece.start);
    // Debris flies outwards and upwards, each piece its own way.
    for (Piece& piece : debris_)
        piece.velocity = {randomBetween(-7, 7), randomBetween(6, 12), randomBetween(-7, 7)};
    if (auto* sound = getComponent<rd::AudioSource>()) sound->Play();
    shakeCameras();
    // Applies the opening scales at once, so the pieces are not left at the sizes of an earlier
    // run until the next update.
    update();
}

void CrashEffect::shakeCameras() const {
    rd::Scene* scene = gameObject().scene();
    if (!scene) return;
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        for (SmoothFollow* camera : scene->root(i).getComponentsInChildren<SmoothFollow>())
            camera->shake(shakeSeconds, shakeMetres);
}

void CrashEffect::update() {
    const float dt = rd::Time::deltaTime();
    age_ += dt;
    const float swell = std::min(1.0f, age_ / kFireballSwell);
    // Stays at 1 until the swell ends at 0.35 s, then falls evenly to 0 at 2.2 s; at 1.275 s it is
    // 0.5. The fireball's scale factor thus starts at 0.4, peaks at 1, passes 0.65 and ends at
    // 0.3, not at nothing.
    const float dying = std::clamp((kFireballLife - age_) / (kFireballLife - kFireballSwell), 0.0f, 1.0f);
    for (const Piece& piece : fireballs_)
        if (piece.object)
            piece.object->transform().setLocalScale(piece.scale * (0.4f + 0.6f * swell) *
                                                    (0.3f + 0.7f * dying));
    for (const Piece& piece : smoke_) {
        if (!piece.object) continue;
        // Height and size grow with the age without a limit: at 2 s the smoke is 3.2 higher and
        // 1.2 times its recorded scale.
        piece.object->transform().setLocalPosition(piece.start + rd::Vec3(0, kSmokeRise * age_, 0));
        piece.object->transform().setLocalScale(piece.scale * (0.6f + 0.3f * age_));
    }
    for (Piece& piece : debris_) {
        if (!piece.object) continue;
        rd::Transform& t = piece.object->transform();
        rd::Vec3 at = t.localPosition() + piece.velocity * dt;
        piece.velocity.y -= kGravity * dt;
        // The ground is y = 0 in the parent's space, not the world's height.
        if (at.y < 0) { // lands and lies still
            at.y = 0;
            piece.velocity = rd::Vec3(0);
        }
        t.setLocalPosition(at);
    }
}
