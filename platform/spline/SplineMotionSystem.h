#pragma once

#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"

#include <vector>

namespace rd {

class SplineFollower;

// Moves every follower of the scene along its track once per frame, at the start of the frame:
// after the clocks advance and before start(), the physics steps, update() and lateUpdate()
// (see SplineFollower for why). Followers join when they wake and leave when they go; they move
// in the order in which they joined.
class SplineMotionSystem : public EngineSystem {
public:
    void add(SplineFollower& follower);
    std::size_t followerCount() const { return followers_.size(); }

    void beginFrame() override;

private:
    std::vector<Ref<SplineFollower>> followers_;
};

} // namespace rd
