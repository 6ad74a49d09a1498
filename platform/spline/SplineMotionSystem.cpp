#include "platform/spline/SplineMotionSystem.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"
#include "platform/engine/SystemOrder.h"
#include "platform/spline/SplineFollower.h"

#include <memory>

namespace rd {
namespace {

// Early among the systems: nothing else needs to run before the followers take their places.
[[maybe_unused]] const bool registered =
    EngineSystems::add("spline motion", SystemOrder::kSplineMotion,
                       [](const EngineOptions&) { return std::make_unique<SplineMotionSystem>(); });

} // namespace

void SplineMotionSystem::add(SplineFollower& follower) {
    followers_.emplace_back(&follower);
}

void SplineMotionSystem::beginFrame() {
    std::erase_if(followers_, [](const Ref<SplineFollower>& f) { return !f; });
    const float step = Time::deltaTime();
    // A copy: listeners may create followers while they are told of a control point.
    const std::vector<Ref<SplineFollower>> moving = followers_;
    for (const Ref<SplineFollower>& ref : moving) {
        SplineFollower* follower = ref.get();
        if (!follower || !follower->onTrack()) continue;
        Lifecycle::dispatch(*follower, "moving along its track", [&] { follower->advance(step); });
    }
}

} // namespace rd
