/*
 * Exercises the upkeep of a single car: how its two axle followers are kept about the body, which
 * car becomes the shared instance, and which track a follower takes at a connected point. The axle
 * tests load a ready-made train, run one frame so that it sets itself up, displace the axles and
 * run a second frame for the correction. The junction tests build their tracks in code, register a
 * follower through setController and let frames carry it past the point.
 */
#include "game/train/TrainCarManager.h"

#include "game/train/MDJunctionControl.h"
#include "game/train/TrainManager.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

class TrainCarManagerTest : public EngineFixture {
protected:
    rd::GameObject& object(const std::string& path) { return *engine->scenes().activeScene()->find(path); }
};

// The TrainConsist scene's three-car train, set up at 100: its first car's body stands at 95.
TEST_F(TrainCarManagerTest, AxlesThatDriftByTheLimitGoBackToHalfTheAxleDistanceFromTheBody) {
    struct Case {
        const char* what;
        float front, back;
        float expectedFront, expectedBack;
    };
    // The body is at 95 and half the axle distance is 4, hence 99 and 91. In the first row the gap
    // is 99.05 - 90.95 = 8.1 and is left alone. In the third the axles' midpoint is 95.75, yet
    // they return to 99 and 91: the body, not the midpoint, is the reference.
    const Case cases[] = {
        {"8.1 apart is within the limit", 99.05f, 90.95f, 99.05f, 90.95f},
        {"8.3 apart", 99.15f, 90.85f, 99, 91},
        {"front too far ahead", 100, 91.5f, 99, 91},
        {"both too close behind the body", 98, 89.5f, 99, 91},
        {"squeezed together", 97, 94, 99, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("TrainConsist");
        // The first frame performs the set-up, which would overwrite axle positions written before
        // it.
        frames(1);
        auto& first = *object("/Train/Car0").getComponent<TrainCarManager>();
        first.FrontAxis->setPosition(c.front);
        first.BackAxis->setPosition(c.back);
        frames(1);
        EXPECT_NEAR(first.FrontAxis->position, c.expectedFront, 1e-4);
        EXPECT_NEAR(first.BackAxis->position, c.expectedBack, 1e-4);
        EXPECT_NEAR(first.Waggon->position, 95, 1e-4);
    }
}

TEST_F(TrainCarManagerTest, AxlesOnDifferentTracksAreLeftAlone) {
    load("TrainConsist");
    frames(1);
    auto& first = *object("/Train/Car0").getComponent<TrainCarManager>();
    // On one track this would be a gap of 101 - 91 = 10 and would be corrected.
    first.FrontAxis->setPosition(101);
    first.BackAxis->setSpline(object("/Siding").getComponent<rd::Spline>());
    // Read after the track change, so the comparison holds whatever setSpline does to the
    // position.
    const float back = first.BackAxis->position;
    frames(1);
    EXPECT_NEAR(first.FrontAxis->position, 101, 1e-4);
    EXPECT_NEAR(first.BackAxis->position, back, 1e-4);
}

TEST_F(TrainCarManagerTest, TheCarCreatedLastIsTheInstance) {
    load("Empty");
    auto* first = rd::GameObject::create("First").addComponent<TrainCarManager>();
    // No frame has run yet, so instance must already be set when the component is added.
    EXPECT_EQ(TrainCarManager::instance.get(), first);
    auto* second = rd::GameObject::create("Second").addComponent<TrainCarManager>();
    EXPECT_EQ(TrainCarManager::instance.get(), second);
}

// A main line 30 long along +Z whose point 1 (at 10) leads onto a branch; a follower of a car
// runs from 5 at 6 units per second, so it reaches the point within the first second.
class ControlPointTest : public TrainCarManagerTest {
protected:
    void SetUp() override {
        TrainCarManagerTest::SetUp();
        build();
    }
    // Can be called again within a test: it loads the scene anew and reassigns all four pointers,
    // so take nothing from an earlier build past this call.
    void build() {
        load("Empty");
        main = makeTrack("Main", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
        branch = makeTrack("Branch", {{0, 0, 10}, {4, 0, 20}, {12, 0, 28}});
        // Point 1 of the main line and point 0 of the branch both lie at (0, 0, 10), so the two
        // tracks meet there.
        main->connect(1, *branch, 0);
        auto& carObject = rd::GameObject::create("Car");
        car = carObject.addComponent<TrainCarManager>();
        follower = rd::GameObject::create("Body", &carObject).addComponent<rd::SplineFollower>();
    }
    void drive() {
        car->setController(*follower, main, 6);
        // Comes after setController so that 5 is a place on the main line.
        follower->setPosition(5);
    }

    static rd::Spline* makeTrack(const std::string& name, const std::vector<rd::Vec3>& points) {
        auto* track = rd::GameObject::create(name).addComponent<rd::Spline>();
        for (const rd::Vec3& p : points)
            track->addPoint(p);
        return track;
    }
    // A junction on point 1 of the main line.
    void addJunction(bool useJunction) {
        auto& lever = rd::GameObject::create("Lever");
        lever.addComponent<MDJunctionControl>()->UseJunction = useJunction;
        // The lever is tied to the track through the point's data. build() makes a new main line,
        // so a junction has to be added after it.
        main->setPointData(1, &lever);
    }

    rd::Spline* main = nullptr;
    rd::Spline* branch = nullptr;
    TrainCarManager* car = nullptr;
    rd::SplineFollower* follower = nullptr;
};

TEST_F(ControlPointTest, AFollowerTakesAJunctionOnlyWhenItIsSetAndAnyOtherConnectionAlways) {
    struct Case {
        const char* what;
        std::optional<bool> useJunction; // none: the point carries no junction
        bool onBranch;
    };
    for (const Case& c : {Case{"plain connection", std::nullopt, true}, Case{"junction set", true, true},
                          Case{"junction clear", false, false}}) {
        SCOPED_TRACE(c.what);
        // The previous case may have left the follower on the branch and a lever on the point; a
        // new build removes both.
        build();
        if (c.useJunction) addJunction(*c.useJunction);
        drive();
        // 60 frames of 1/60 s at 6 units per second: 5 + 6 = 11, just past the point at 10.
        frames(60);
        EXPECT_EQ(follower->spline.get(), c.onBranch ? branch : main);
    }
}

TEST_F(ControlPointTest, AClearJunctionDoesNotKeepTheFollowerFromLaterConnections) {
    addJunction(false);
    rd::Spline* spur = makeTrack("Spur", {{0, 0, 20}, {-4, 0, 30}, {-12, 0, 38}});
    main->connect(2, *spur, 0); // no junction there
    drive();
    frames(60); // past point 1 (at 10): stays on the main line
    EXPECT_EQ(follower->spline.get(), main);
    // Three seconds in all: 5 + 18 = 23, so point 2 at 20 has been passed.
    frames(120); // past point 2 (at 20)
    EXPECT_EQ(follower->spline.get(), spur);
}

TEST_F(ControlPointTest, SettingUpAgainSubscribesOnce) {
    car->setController(*follower, main, 6);
    car->setController(*follower, main, 4);
    // A second listener would handle each reached point twice; the repeated call may replace the
    // speed but must not add one.
    EXPECT_EQ(follower->controlPointReached().listenerCount(), 1u);
    EXPECT_EQ(follower->speed, 4);
    EXPECT_EQ(follower->spline.get(), main);
}

} // namespace
