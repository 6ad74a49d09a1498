/*
 * Finds the first junction ahead of the train's front in each update and writes its setting and
 * colour to the label. The front is reached from the GameManager's active train through its first
 * car's front axle, and that axle's follower supplies both the track to search and the position to
 * search from. A gap in that chain ends as a null junction, shown like a track with nothing ahead.
 */
#include "game/train/JunctionIndicator.h"

#include "game/run/GameManager.h"
#include "game/train/MDJunctionControl.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/spline/SplineFollower.h"

RD_COMPONENT(JunctionIndicator) {
    type.field("label", &JunctionIndicator::label)
        .field("straightColor", &JunctionIndicator::straightColor)
        .field("turnedColor", &JunctionIndicator::turnedColor)
        .field("noneColor", &JunctionIndicator::noneColor)
        .check([](const JunctionIndicator& indicator, std::vector<std::string>& problems) {
            if (!indicator.label) problems.push_back("label is not set: the junction's setting is not shown");
        });
}

namespace {

// The follower at the very front of the train in use: the front axle of its first car.
const rd::SplineFollower* frontOfTrainInUse() {
    const GameManager* run = GameManager::instance.get();
    const rd::GameObject* train = run ? run->activePlayer.get() : nullptr;
    const TrainManager* consist = train ? train->getComponent<TrainManager>() : nullptr;
    // The list and its first entry are both tested before FrontAxis is read; a train without a
    // first car has no front.
    if (!consist || consist->Cars.empty() || !consist->Cars.front()) return nullptr;
    return consist->Cars.front()->FrontAxis.get();
}

} // namespace

const MDJunctionControl* JunctionIndicator::nextJunction() const {
    const rd::SplineFollower* front = frontOfTrainInUse();
    const rd::Spline* track = front ? front->spline.get() : nullptr;
    if (!track) return nullptr;
    const MDJunctionControl* next = nullptr;
    // Holds a distance only once next is set, which is why the loop tests next before comparing
    // with it.
    float nearest = 0;
    for (std::size_t point = 0; point < track->pointCount(); ++point) {
        const auto* junction = track->pointData<MDJunctionControl>(point);
        const float at = junction ? track->controlPointDistance(point) : 0;
        // A junction exactly at the front's position still counts as ahead, and of two at the same
        // distance the earlier point stays. With the front at 120 and junctions at 100, 180 and
        // 150, the first is skipped, 180 is taken, then 150 replaces it.
        if (!junction || at < front->position || (next && at >= nearest)) continue;
        next = junction;
        nearest = at;
    }
    return next;
}

std::string JunctionIndicator::settingOf(const MDJunctionControl& junction) {
    // UseJunction decides first, because isLeft keeps its value while the junction is set
    // straight.
    if (!junction.UseJunction) return "STRAIGHT";
    return junction.isLeft ? "LEFT" : "RIGHT";
}

void JunctionIndicator::update() {
    if (!label) return;
    const MDJunctionControl* junction = nextJunction();
    if (!junction) {
        label->text = "NO JUNCTION AHEAD";
        label->color = noneColor;
        return;
    }
    const std::string setting = settingOf(*junction);
    label->text = "NEXT JUNCTION: " + setting;
    label->color = junction->UseJunction ? turnedColor : straightColor;
}
