/*
 * Keeps a camera behind and above one of a list of objects, the one at the index the shop
 * currently shows. start and update copy that entry into target through takeTarget, and lateUpdate
 * moves the camera from it. No smoothing state is stored: each step starts from the yaw and height
 * the transform already has. A check reports lists that do not match the shop's trains.
 */
#include "game/menus/CamFollow.h"

#include "game/menus/TrainSelection.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace {

// The shop of the camera's own scene.
const TrainSelection* shopOf(const CamFollow& follow) {
    const rd::Scene* scene = follow.gameObject().scene();
    for (std::size_t i = 0; scene && i < scene->rootCount(); ++i)
        if (const TrainSelection* shop = scene->root(i).getComponentInChildren<TrainSelection>(true))
            return shop;
    return nullptr;
}

} // namespace

RD_COMPONENT(CamFollow) {
    type.field("targets", &CamFollow::targets)
        .field("target", &CamFollow::target)
        .field("distance", &CamFollow::distance)
        .field("height", &CamFollow::height)
        .field("rotationDamping", &CamFollow::rotationDamping)
        .field("heightDamping", &CamFollow::heightDamping)
        .check([](const CamFollow& follow, std::vector<std::string>& problems) {
            // An empty entry matters because takeTarget copies it as it is, and lateUpdate then
            // leaves the camera where it stands.
            for (std::size_t i = 0; i < follow.targets.size(); ++i)
                if (!follow.targets[i]) problems.push_back(rd::format("targets entry {} names no object", i));
            const TrainSelection* shop = shopOf(follow);
            if (!shop) {
                problems.push_back("the scene has no TrainSelection whose train on show it follows");
                return;
            }
            // Both lists share one index: with 3 targets for 4 trains, current 3 would leave the
            // camera on its previous target.
            if (follow.targets.size() != shop->Trains.size())
                problems.push_back(rd::format("targets holds {} entries for the {} trains of {}",
                                              follow.targets.size(), shop->Trains.size(), shop->describe()));
        });
}

void CamFollow::start() {
    takeTarget();
}

void CamFollow::update() {
    takeTarget();
}

// The shop's train on show; a shop whose list outruns the targets keeps the last target taken.
void CamFollow::takeTarget() {
    const TrainSelection* shop = TrainSelection::instance.get();
    if (!shop || shop->current < 0 || static_cast<std::size_t>(shop->current) >= targets.size()) return;
    target = targets[static_cast<std::size_t>(shop->current)];
}

// Behind the target along the camera's own heading, which turns after the target's heading the
// shorter way round; the height follows on its own.
void CamFollow::lateUpdate() {
    const rd::GameObject* followed = target.get();
    if (!followed) return;
    const rd::Transform& aim = followed->transform();
    rd::Transform& self = transform();
    const float wantedYaw = aim.eulerAngles().y;
    const float wantedHeight = aim.position().y + height;
    const float step = rd::Time::deltaTime();
    // The damping is a rate per second: 3 with a step of 0.02 closes 0.06 of the remaining angle,
    // and 0 leaves the yaw alone.
    const float yaw = rd::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * step);
    const float y = rd::lerp(self.position().y, wantedHeight, heightDamping * step);

    // Only yaw turns the offset, so a pitched or rolling target does not swing the camera; the
    // height is replaced on the next line.
    rd::Vec3 place = aim.position() - rd::quatFromEuler({0, yaw, 0}) * rd::kForward * distance;
    place.y = y;
    self.setPosition(place);
    self.lookAt(aim.position());
}
