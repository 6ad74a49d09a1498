/*
 * Builds the tracks and cars that the spline tests run on, each as a component on a new object in
 * the current scene. The scene owns them, so the returned references end with it.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Small tracks and followers made in code, for the spline tests.
namespace track_building {

// Points are local to the new object and so follow the parent's position, turn and scale.
inline rd::Spline& makeTrack(const std::string& name, const std::vector<rd::Vec3>& points,
                             bool closed = false, rd::GameObject* parent = nullptr) {
    rd::GameObject& object = rd::GameObject::create(name, parent);
    auto* track = object.addComponent<rd::Spline>();
    for (const rd::Vec3& p : points)
        track->addPoint(p);
    track->closed = closed;
    return *track;
}

// Four points 10 apart along +Z: a straight track 30 long.
inline rd::Spline& straightTrack(const std::string& name = "Straight") {
    return makeTrack(name, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
}

// The track is assigned before the position because a follower needs one to be placed on. The
// default speed of 0 keeps the car still during frames.
inline rd::SplineFollower& makeFollower(rd::Spline& track, float position, float speed = 0) {
    auto* follower = rd::GameObject::create("Car").addComponent<rd::SplineFollower>();
    follower->spline = &track;
    follower->speed = speed;
    follower->setPosition(position);
    return *follower;
}

inline void expectNear(rd::Vec3 actual, rd::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace track_building
