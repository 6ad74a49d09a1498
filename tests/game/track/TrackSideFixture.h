#pragma once

#include "TrackFixture.h"

#include <string>

// The scene "TrackSide" (tests/fixtures/scenes/TrackSide.json), a stretch of line without a
// level: a wagon tagged "Player" on track "/LineA" and one tagged "Train AI" on "/LineB", 6 units
// to the right, both standing with their centres at 10 until a test sets their speed; a chase
// camera following the player's wagon in its near pose, a switched-off follower "/Shuttle",
// two lamps (red on as built), a free hurdle at 200, two sliders and a hidden button. The tests
// put their volumes across both tracks.
class TrackSideFixture : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        load("TrackSide");
    }

    // Sets the wagon off at `speed` units per second.
    static void drive(const std::string& wagon, float speed) {
        component<rd::SplineFollower>(wagon).speed = speed;
    }
    // Runs until the wagon's centre has reached `z`.
    bool driveTo(const std::string& wagon, float z) {
        return runUntil([&] { return object(wagon).transform().position().z >= z; });
    }
};
