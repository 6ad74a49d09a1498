#include "game/train/SmoothFollow.h"

#include "game/run/GameManager.h"
#include "game/track/ChangeAngleFall.h"
#include "game/train/TrainManager.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace {

struct Pose {
    float height;
    float distance;
};
constexpr Pose kFarPose{7.0f, 20.0f};
constexpr Pose kNearPose{4.96f, 8.09f};

// Where the cameras aim: the target of the train that the level controller put in use.
rd::GameObject* targetOfTrainInUse() {
    GameManager* level = GameManager::instance.get();
    rd::GameObject* train = level ? level->activePlayer.get() : nullptr;
    TrainManager* consist = train ? train->getComponent<TrainManager>() : nullptr;
    return consist ? consist->target.get() : nullptr;
}

} // namespace

RD_COMPONENT(SmoothFollow) {
    type.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("speed_lerp", &SmoothFollow::speed_lerp)
        .check([](const SmoothFollow& chase, std::vector<std::string>& problems) {
            if (!(chase.rotationDamping > 0))
                problems.push_back("rotationDamping is not above 0: the camera never turns with the train");
            if (!(chase.heightDamping > 0))
                problems.push_back(
                    "heightDamping is not above 0: the camera never rises or falls with the train");
            if (!chase.target && !GameManager::instance)
                problems.push_back(
                    "target is not set and the scene has no GameManager to take the train in use from");
        });
}

void SmoothFollow::start() {
    targetTaken_ = takeTarget();
}

// The level controller chooses the train in its own start. A camera that starts before it
// takes the target in its first late pass instead, when every start of that frame has run;
// without a train in use it keeps the target that the scene gave it.
bool SmoothFollow::takeTarget() {
    if (rd::GameObject* aim = targetOfTrainInUse()) {
        target = aim;
        return true;
    }
    return false;
}

void SmoothFollow::lateUpdate() {
    if (!targetTaken_) {
        takeTarget();
        targetTaken_ = true;
    }
    rd::GameObject* followed = target.get();
    if (!followed) return;
    glideTowardsPose();
    follow(followed->transform());
}

// The pose's goals glide in real time, so that they settle even while the game is paused.
void SmoothFollow::glideTowardsPose() {
    const Pose goal = ChangeAngleFall::changeAngle ? kFarPose : kNearPose;
    const float glide = speed_lerp * rd::Time::unscaledDeltaTime();
    height = rd::lerp(height, goal.height, glide);
    distance = rd::lerp(distance, goal.distance, glide);
}

// Behind the target along the camera's own heading, which turns after the target's heading;
// the height follows on its own.
void SmoothFollow::follow(const rd::Transform& aim) {
    const float wantedYaw = aim.eulerAngles().y;
    const float wantedHeight = aim.position().y + height;
    rd::Transform& self = transform();
    const float yaw = rd::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * rd::Time::deltaTime());
    const float y =
        rd::lerp(self.position().y - shaken_.y, wantedHeight, heightDamping * rd::Time::deltaTime());

    rd::Vec3 place = aim.position() - rd::quatFromEuler({0, yaw, 0}) * rd::kForward * distance;
    place.y = y;
    self.setPosition(place);
    self.lookAt(aim.position());
    shaken_ = shakeOffset();
    self.setPosition(place + shaken_);
}

void SmoothFollow::shake(float seconds, float metres) {
    if (seconds <= 0) return;
    shakeSeconds_ = shakeLeft_ = seconds;
    shakeMetres_ = metres;
}

// A new random offset every frame of game time, smaller as the shake runs out.
rd::Vec3 SmoothFollow::shakeOffset() {
    if (shakeLeft_ <= 0) return rd::Vec3(0);
    shakeLeft_ -= rd::Time::deltaTime();
    const float reach = shakeMetres_ * std::max(0.0f, shakeLeft_) / shakeSeconds_;
    auto jitter = [reach] { return reach * (static_cast<float>(rd::Random::range(0, 2001)) / 1000.0f - 1); };
    return {jitter(), jitter(), jitter()};
}
