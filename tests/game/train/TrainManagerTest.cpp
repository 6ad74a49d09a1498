/*
 * Follows a train from set-up through the upkeep of its spacing to a restart. The first frame
 * after loading places the cars from front to back and hands their followers the track and speed;
 * later frames compare neighbouring cars and put back one that has drifted too far. Tests that
 * alter the train's settings therefore do so before the first frame, and tests of drift move cars
 * after it. Switching the train's object off and on makes the set-up run again.
 */
#include "game/train/TrainManager.h"

#include "game/train/TrainCarManager.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The TrainConsist scene: a straight track 300 long with a siding beside it, a train of three
// cars set up at 100 (default sizes: cars 10 long, 1 apart, axles 8 apart) and a train of one
// car set up at 250.
class TrainManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // No frame runs here, so a test can still change Spline, Speed or a car's followers before
        // they are used.
        load("TrainConsist");
    }

    rd::GameObject& object(const std::string& path) { return *engine->scenes().activeScene()->find(path); }
    TrainManager& train(const std::string& path = "/Train") {
        return *object(path).getComponent<TrainManager>();
    }
    TrainCarManager& car(int index, const std::string& trainPath = "/Train") {
        return *object(trainPath + "/Car" + std::to_string(index)).getComponent<TrainCarManager>();
    }
    rd::Spline* track(const std::string& path) { return object(path).getComponent<rd::Spline>(); }

    static std::vector<rd::SplineFollower*> followersOf(TrainCarManager& c) {
        return {c.Waggon.get(), c.FrontAxis.get(), c.BackAxis.get()};
    }
    // Moves a car's body and its axles by `by` along the track.
    static void shift(TrainCarManager& c, float by) {
        // Moving all three by the same amount keeps the axles 4 from the body, so the gap between
        // cars is the only thing disturbed.
        for (rd::SplineFollower* f : followersOf(c))
            f->setPosition(f->position + by);
    }
    static void expectCarAt(TrainCarManager& c, float body) {
        EXPECT_NEAR(c.Waggon->position, body, 1e-4);
        EXPECT_NEAR(c.FrontAxis->position, body + 4, 1e-4);
        EXPECT_NEAR(c.BackAxis->position, body - 4, 1e-4);
    }
};

TEST_F(TrainManagerTest, SetUpPlacesTheCarsFrontFirstBehindThePosition) {
    frames(1);
    ASSERT_EQ(train().Cars.size(), 3u);
    EXPECT_TRUE(train().isSetup);
    EXPECT_EQ(train().Cars[0].get(), &car(0));
    EXPECT_EQ(train().Cars[2].get(), &car(2));
    // The body's centre is half a car behind the set-up position: 100 - 5 = 95. Each further car
    // is 10 + 1 = 11 behind: 84, then 73.
    expectCarAt(car(0), 95); // axles at 99 and 91
    expectCarAt(car(1), 84);
    expectCarAt(car(2), 73);
    EXPECT_EQ(car(1).mTrain.get(), &train());
}

TEST_F(TrainManagerTest, SetUpHandsEveryFollowerTheTrainsTrackAndSpeed) {
    train().Spline = track("/Siding");
    train().Speed = 7;
    frames(1);
    for (int i = 0; i < 3; ++i)
        for (rd::SplineFollower* f : followersOf(car(i))) {
            EXPECT_EQ(f->spline.get(), track("/Siding"));
            EXPECT_EQ(f->speed, 7);
            // One subscription per follower, made when the car takes it under control.
            EXPECT_EQ(f->controlPointReached().listenerCount(), 1u);
        }
}

TEST_F(TrainManagerTest, WithoutATrackTheFollowersKeepWhatTheSceneGaveThem) {
    train().Spline = nullptr;
    for (int i = 0; i < 3; ++i)
        for (rd::SplineFollower* f : followersOf(car(i))) {
            // Values unlike the train's own, so that a set-up which still handed something out
            // would show.
            f->spline = track("/Siding");
            f->speed = 3;
        }
    frames(1);
    EXPECT_EQ(car(0).Waggon->spline.get(), track("/Siding"));
    EXPECT_EQ(car(0).Waggon->speed, 3);
    // No listener: without a track the set-up does not subscribe the car to its followers either.
    EXPECT_EQ(car(0).Waggon->controlPointReached().listenerCount(), 0u);
    expectCarAt(car(0), 95); // still placed, along the track that it has
}

TEST_F(TrainManagerTest, ACarWithoutAllItsFollowersIsNotPlacedButKeepsItsSlot) {
    car(1).FrontAxis = nullptr;
    frames(1);
    expectCarAt(car(0), 95);
    EXPECT_NE(car(1).Waggon->position, 84);
    // Still 73, not 84: the incomplete car's 11 are counted although it is not placed.
    expectCarAt(car(2), 73);
}

TEST_F(TrainManagerTest, ACarThatDriftsByTheLimitIsPutBackElevenBehind) {
    struct Case {
        const char* what;
        float drift; // of car 1's place; negative is behind
        float expected;
    };
    // Drift is measured on the distance of 11 to the car in front at 95. At 83.7 the gap is 11.3
    // and at 84.3 it is 10.7, both corrected; at 83.9 it is 11.1 and stays.
    for (const Case c : {Case{"0.3 behind", -0.3f, 84}, Case{"0.3 too close", 0.3f, 84},
                         Case{"0.1 behind is within the limit", -0.1f, 83.9f}}) {
        SCOPED_TRACE(c.what);
        load("TrainConsist");
        frames(1);
        shift(car(1), c.drift);
        frames(1);
        expectCarAt(car(1), c.expected);
        expectCarAt(car(0), 95);
    }
}

TEST_F(TrainManagerTest, ACorrectedCarIsTheReferenceForTheNextOne) {
    frames(1);
    shift(car(1), -0.5f);
    // Car 1 is at 83.5 and car 2 at 72.5, still 11 apart. Once car 1 is back at 84 the gap is
    // 11.5, so car 2 is corrected in the same frame, provided that the cars are handled from front
    // to back.
    shift(car(2), -0.5f); // in its place behind car 1, but not behind car 1's corrected place
    frames(1);
    expectCarAt(car(1), 84);
    expectCarAt(car(2), 73);
    EXPECT_FLOAT_EQ(car(0).Position() - car(1).Position(), 11);
}

TEST_F(TrainManagerTest, SpacingWaitsWhileTheTrainIsNotOnOneStretchOfTrack) {
    struct Case {
        const char* what;
        // Puts the last car's back axle where the train no longer counts as lying on one stretch.
        void (*arrange)(TrainCarManager& last, rd::Spline& siding);
    };
    const Case cases[] = {
        {"last back axle on another track",
         [](TrainCarManager& last, rd::Spline& siding) { last.BackAxis->setSpline(&siding); }},
        {"last back axle ahead of the first front axle",
         [](TrainCarManager& last, rd::Spline&) { last.BackAxis->setPosition(150); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("TrainConsist");
        frames(1);
        // A drift of 0.5 is beyond the limit and would normally be corrected to 84; staying at
        // 83.5 shows that the spacing was skipped.
        shift(car(1), -0.5f);
        c.arrange(car(2), *track("/Siding"));
        frames(1);
        EXPECT_NEAR(car(1).Waggon->position, 83.5f, 1e-4);
    }
}

TEST_F(TrainManagerTest, ATrainOfOneCarIsNeverSpacedButItsAxlesAreKept) {
    frames(1);
    TrainCarManager& only = car(0, "/Single");
    expectCarAt(only, 245);
    // Nothing pulls the body back to 245. The axles, 250 - 241.7 = 8.3 apart, are set 4 either
    // side of where the body now is: 249.5 and 241.5.
    only.Waggon->setPosition(245.5f);
    only.FrontAxis->setPosition(250);
    only.BackAxis->setPosition(241.7f); // axles 8.3 apart
    frames(1);
    EXPECT_NEAR(only.Waggon->position, 245.5f, 1e-4);
    EXPECT_NEAR(only.FrontAxis->position, 249.5f, 1e-4);
    EXPECT_NEAR(only.BackAxis->position, 241.5f, 1e-4);
}

TEST_F(TrainManagerTest, ReEnablingPutsTheTrainBackAtItsSetUpPlaceAndSpeed) {
    train().Speed = 5;
    // Half a second at speed 5 covers 2.5, which takes the first body from 95 to about 97.5.
    frames(30);
    EXPECT_GT(car(0).Waggon->position, 96);
    for (int i = 0; i < 3; ++i)
        car(i).Waggon->speed = 9; // as the throttle would
    // Switching off clears isSetup, so the next frame with the train switched on repeats the whole
    // set-up: places count from 100 again, not from where the train had got to, and Speed 5
    // replaces the 9.
    object("/Train").setActive(false);
    EXPECT_FALSE(train().isSetup);
    frames(1);
    object("/Train").setActive(true);
    frames(1);
    expectCarAt(car(0), 95);
    expectCarAt(car(1), 84);
    expectCarAt(car(2), 73);
    for (int i = 0; i < 3; ++i)
        for (rd::SplineFollower* f : followersOf(car(i)))
            EXPECT_EQ(f->speed, 5);
}

} // namespace
