/*
 * Drives followers along small tracks and checks where they end up, how they place their object
 * and which control points they report. A test moves its car either with frames(), which advances
 * it by speed times game time, or with move(), which covers a given distance at once. Sixty frames
 * make one second, so frames(30) is half a second. Listeners subscribed to a car write into the
 * one list behind heard(), and tests compare that list in order, so the order of subscription
 * matters. SetUp empties the list and loads an empty scene before each test.
 */
#include "platform/spline/SplineFollower.h"

#include "TrackBuilding.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

using namespace rd;
using namespace track_building;

namespace {

// Everything that listeners heard, as "listener: track point", in order.
std::vector<std::string>& heard() {
    // Lives as long as the process, so lines from one test would still be there in the next if
    // SetUp did not clear them.
    static std::vector<std::string> lines;
    return lines;
}

class PointListener : public Component {
public:
    std::string label = "listener";
    void OnPoint(const ControlPointReached& reached) {
        heard().push_back(rd::format("{}: {} {}", label, reached.spline.gameObject().name(), reached.point));
    }
    // A second handler with the same effect: a listener subscribed with both writes the same line
    // twice, which shows that both ran.
    void OnPointToo(const ControlPointReached& reached) { OnPoint(reached); }
};

// A listener whose handler is inherited.
class CabListener : public PointListener {};

// The lever of a junction, attached to its control point as point data.
class Lever : public Component {
public:
    bool thrown = false;
};

// Decides at each point, as the game's train cars do: a point with a lever is taken when the
// lever is thrown; any other connection is always taken.
class JunctionDriver : public Component {
public:
    void OnPoint(const ControlPointReached& reached) {
        // Null when the point has no data object or that object has no Lever; the test below then
        // counts it as a plain connection and switches.
        const Lever* lever = reached.spline.pointData<Lever>(reached.point);
        // The choice is written on the follower while the point is being reported, and it governs
        // the connection at this same point.
        reached.follower.atConnection =
            !lever || lever->thrown ? ConnectionChoice::Switch : ConnectionChoice::Stay;
    }
};

// Uses a reference that the scene left empty.
class CarelessListener : public Component {
public:
    // Never assigned, so the handler fails on its first use of it.
    Ref<Lever> lever;
    void OnPoint(const ControlPointReached&) { lever->thrown = true; }
};

// Puts the follower back at the start when it reaches point 1.
class Rewinder : public Component {
public:
    void OnPoint(const ControlPointReached& reached) {
        heard().push_back(rd::format("rewind at {}", reached.point));
        // Only point 1 rewinds. The line above is written for every point, so a move that ran on
        // after the rewind would show up as extra lines.
        if (reached.point == 1) reached.follower.setPosition(0);
    }
};

class SplineFollowerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        heard().clear();
        load("Empty");
    }

    // Puts a new L on an object of its own, so a test can destroy the listener without touching
    // the car. L needs an OnPoint handler. The label always names the object, but is copied into
    // the listener only when L is exactly PointListener: the other listeners here have no such
    // member, and a type derived from it would keep the default label.
    template <class L> L& listenTo(SplineFollower& follower, std::string label = "listener") {
        auto* listener = GameObject::create(label).addComponent<L>();
        if constexpr (std::is_same_v<L, PointListener>) listener->label = label;
        follower.controlPointReached().subscribe(*listener, &L::OnPoint);
        return *listener;
    }

    using Heard = std::vector<std::string>;
};

} // namespace

// At 6 units a second, 30 frames cover 6 × 0.5 = 3 units at normal speed, 1.5 at half speed and
// none when the game is paused. Real time must advance by 0.5 s in all three cases.
TEST_F(SplineFollowerTest, MovesSpeedTimesGameTimeAndRidesOnTheTrack) {
    struct Case {
        float timeScale;
        float expectedDistance; // 6 units a second for 0.5 s of real time
    };
    for (const Case c : {Case{1, 3}, Case{0.5f, 1.5f}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        load("Empty");
        Spline& track = straightTrack();
        SplineFollower& car = makeFollower(track, 5, 6);
        // Set after makeFollower() has already placed the car, so the height of 0.5 appears only
        // once a frame places it again. The paused case expects it too: a frame that moves the car
        // by nothing still puts its object on the track.
        car.offset = {0, 0.5f, 0};
        Time::setTimeScale(c.timeScale);
        const double gameBefore = Time::time(), realBefore = Time::unscaledTime();
        frames(30);
        EXPECT_NEAR(Time::unscaledTime() - realBefore, 0.5, 1e-9);
        EXPECT_NEAR(Time::time() - gameBefore, 0.5 * c.timeScale, 1e-6);
        EXPECT_NEAR(car.position, 5 + c.expectedDistance, 1e-4f);
        expectNear(car.transform().position(), {0, 0.5f, 5 + c.expectedDistance});
        expectNear(car.transform().forward(), kForward);
    }
    // The scale is global and the last case leaves it at 0.
    Time::setTimeScale(1);
}

// A quarter turn about Y takes the track's +Z to world +X and its right side, +X, to world -Z.
// Distance 4 with an offset of one to the right and half a unit up is therefore world (4, 0.5,
// -1).
TEST_F(SplineFollowerTest, HeadsAlongTheTrackWithTheOffsetInTheTracksFrame) {
    GameObject& yard = GameObject::create("Yard");
    yard.transform().setEulerAngles({0, 90, 0}); // the track runs along world +X
    Spline& track = makeTrack("Siding", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false, &yard);
    SplineFollower& car = makeFollower(track, 4);
    car.offset = {1, 0.5f, 0}; // half a unit up, one to the right of the rail
    // The car already stands at 4, but it was placed there before the offset was set. Setting the
    // position again places the object at once, without a frame.
    car.setPosition(4);
    expectNear(car.transform().position(), {4, 0.5f, -1});
    expectNear(car.transform().forward(), {1, 0, 0});
    expectNear(car.transform().up(), kUp);

    // Running backwards does not turn the car round.
    car.speed = -2;
    // One second at -2 takes the car from 4 back to 2.
    frames(60);
    EXPECT_NEAR(car.position, 2, 1e-4f);
    expectNear(car.transform().forward(), {1, 0, 0});
}

// Points lie at 10 and 20. At 12 units a second, 90 frames cover 18 units and cross both, and the
// way back meets them in reverse order. The ten frames at speed 0 must add nothing.
TEST_F(SplineFollowerTest, ReportsEachControlPointOnceForwardAndBackward) {
    SplineFollower& car = makeFollower(straightTrack(), 5, 12);
    listenTo<PointListener>(car);
    frames(90); // 5 → 23
    EXPECT_EQ(heard(), (Heard{"listener: Straight 1", "listener: Straight 2"}));
    car.speed = -12;
    frames(90); // 23 → 5
    car.speed = 0;
    frames(10);
    EXPECT_EQ(heard(), (Heard{"listener: Straight 1", "listener: Straight 2", "listener: Straight 2",
                              "listener: Straight 1"}));
}

// The car starts on point 0 and leaves it unreported. Reaching 10 exactly reports point 1, and
// going on to 15 adds nothing. Coming back to 10 is a new arrival and reports it again; the last
// step leaves it in silence and reports point 0 on arrival. Each step lists everything heard since
// the start, not just its own lines.
TEST_F(SplineFollowerTest, ArrivingOnAPointCountsAndLeavingItDoesNot) {
    SplineFollower& car = makeFollower(straightTrack(), 0);
    listenTo<PointListener>(car);
    struct Step {
        float distance;
        TravelDirection direction;
        Heard heardSoFar;
    };
    const std::vector<Step> steps = {
        {10, TravelDirection::Forward, {"listener: Straight 1"}},
        {5, TravelDirection::Forward, {"listener: Straight 1"}},
        {5, TravelDirection::Backward, {"listener: Straight 1", "listener: Straight 1"}},
        {10,
         TravelDirection::Backward,
         {"listener: Straight 1", "listener: Straight 1", "listener: Straight 0"}},
    };
    for (const Step& step : steps) {
        car.move(step.distance, step.direction);
        EXPECT_EQ(heard(), step.heardSoFar);
    }
    EXPECT_EQ(car.position, 0);
}

// A subscription is the pair of listener and handler, and repeating a pair has no effect. Four
// remain: first with each of its two handlers, second, and cab. They are called in the order in
// which they subscribed.
TEST_F(SplineFollowerTest, EachListenerHearsOnceHoweverOftenItSubscribed) {
    SplineFollower& car = makeFollower(straightTrack(), 5);
    auto& first = listenTo<PointListener>(car, "first");
    car.controlPointReached().subscribe(first, &PointListener::OnPoint);
    car.controlPointReached().subscribe(first, &PointListener::OnPointToo); // another handler counts
    listenTo<PointListener>(car, "second");
    auto* cab = GameObject::create("cab").addComponent<CabListener>();
    cab->label = "cab";
    car.controlPointReached().subscribe(*cab, &PointListener::OnPoint);
    // CabListener inherits OnPoint, so this expression yields the same member pointer as the line
    // above and counts as a repeat.
    car.controlPointReached().subscribe(*cab, &CabListener::OnPoint);
    EXPECT_EQ(car.controlPointReached().listenerCount(), 4u);

    car.move(6, TravelDirection::Forward);
    EXPECT_EQ(heard(),
              (Heard{"first: Straight 1", "first: Straight 1", "second: Straight 1", "cab: Straight 1"}));

    // The result tells whether there was something to remove, so the second attempt returns false.
    // The other handler of the same listener stays subscribed.
    EXPECT_TRUE(car.controlPointReached().unsubscribe(first, &PointListener::OnPointToo));
    EXPECT_FALSE(car.controlPointReached().unsubscribe(first, &PointListener::OnPointToo));
    heard().clear();
    car.move(6, TravelDirection::Backward);
    EXPECT_EQ(heard(), (Heard{"first: Straight 1", "second: Straight 1", "cab: Straight 1"}));
}

TEST_F(SplineFollowerTest, ListenerWhoseComponentHasGoneIsNeverCalled) {
    SplineFollower& car = makeFollower(straightTrack(), 5);
    auto& gone = listenTo<PointListener>(car, "gone");
    listenTo<PointListener>(car, "kept");
    GameObject::destroy(&gone.gameObject());
    // The car has speed 0, so this frame completes the destruction without moving it past a point.
    frames(1); // the destruction happens at the end of the frame
    car.move(10, TravelDirection::Forward);
    EXPECT_EQ(heard(), (Heard{"kept: Straight 1"}));
    // The entry of the destroyed listener no longer counts; it is not merely skipped when the
    // event is sent.
    EXPECT_EQ(car.controlPointReached().listenerCount(), 1u);
}

TEST_F(SplineFollowerTest, AFailingListenerIsOneErrorLineAndTheOthersStillHear) {
    QuietLog quiet;
    SplineFollower& car = makeFollower(straightTrack(), 5);
    // Subscribed first, so that its failure comes before the other listener's turn.
    listenTo<CarelessListener>(car, "careless");
    listenTo<PointListener>(car, "after");
    car.move(6, TravelDirection::Forward);
    EXPECT_EQ(heard(), (Heard{"after: Straight 1"}));
    EXPECT_EQ(Log::countContaining("CarelessListener): control point reached: a reference"), 1u);
    // The failure does not cut the move short either: 5 + 6 = 11, one unit past the point.
    EXPECT_NEAR(car.position, 11, 1e-4f);
}

// The junction is at distance 10 on Main. Five of the 8 units bring the car there and 3 are left:
// switching spends them from the start of Branch, ending at 3, and staying ends at 13 on Main.
TEST_F(SplineFollowerTest, AtAJunctionSwitchesOrStaysAsTold) {
    struct Case {
        ConnectionChoice choice;
        const char* track;
        float position;
    };
    for (const Case c :
         {Case{ConnectionChoice::Switch, "Branch", 3}, Case{ConnectionChoice::Stay, "Main", 13}}) {
        SCOPED_TRACE(c.track);
        // The move changes the car's track and position, so each case needs the scene in its
        // initial state.
        load("SplineTracks");
        auto* car = Scene::active()->find("/Car")->getComponent<SplineFollower>();
        car->atConnection = c.choice;
        car->move(8, TravelDirection::Forward); // from 5, across the junction at 10
        ASSERT_TRUE(car->spline);
        EXPECT_EQ(car->spline->gameObject().name(), c.track);
        EXPECT_NEAR(car->position, c.position, 1e-3f);
        expectNear(car->transform().position(), car->spline->positionAt(c.position) + Vec3{0, 0.5f, 0});
    }
}

TEST_F(SplineFollowerTest, ListenerDecidesAtThePointFromItsData) {
    for (const bool thrown : {true, false}) {
        SCOPED_TRACE(thrown);
        load("SplineTracks");
        auto* car = Scene::active()->find("/Car")->getComponent<SplineFollower>();
        // The object is the one that Main's point 1 holds as its data. The lever component is
        // added here because the driver looks for it by type when the car arrives.
        Scene::active()->find("/Tracks/Main/Lever")->addComponent<Lever>()->thrown = thrown;
        listenTo<JunctionDriver>(*car, "driver");
        // Set to the opposite of what the lever asks for, so the result can be right only if the
        // listener's choice is used.
        car->atConnection =
            thrown ? ConnectionChoice::Stay : ConnectionChoice::Switch; // overruled at the point
        car->speed = 8;
        frames(60);
        EXPECT_EQ(car->spline->gameObject().name(), thrown ? "Branch" : "Main");
        EXPECT_NEAR(car->position, thrown ? 3 : 13, 1e-3f);
    }
}

// From 15 back by 8 the car crosses the junction at 10 and must end at 7 on Main. Taking the
// connection would leave it stuck at distance 0 of Branch with 3 units still to go.
TEST_F(SplineFollowerTest, RunningBackOntoABranchStartStaysOnTheMainLine) {
    load("SplineTracks");
    auto* car = Scene::active()->find("/Car")->getComponent<SplineFollower>();
    car->setPosition(15);
    car->move(8, TravelDirection::Backward); // the branch has no track behind its start
    EXPECT_EQ(car->spline->gameObject().name(), "Main");
    EXPECT_NEAR(car->position, 7, 1e-3f);
}

TEST_F(SplineFollowerTest, HandsOverFromOnePieceToTheNextBothWays) {
    Spline& first = straightTrack("First");
    Spline& second = makeTrack("Second", {{0, 0, 30}, {0, 0, 40}, {0, 0, 50}});
    // Both pieces have an end at z = 30. Each connection serves one direction of travel: the first
    // for leaving First at its end, the second for leaving Second at its start.
    first.connect(3, second, 0);
    second.connect(0, first, 3);
    SplineFollower& car = makeFollower(first, 25, 10);
    listenTo<PointListener>(car);
    frames(60); // 25 → 35: the end of the first piece, then 5 along the second
    EXPECT_EQ(car.spline.get(), &second);
    EXPECT_NEAR(car.position, 5, 1e-3f);
    expectNear(car.transform().position(), {0, 0, 35});

    car.speed = -10;
    frames(60); // and back over the joint
    EXPECT_EQ(car.spline.get(), &first);
    EXPECT_NEAR(car.position, 25, 1e-3f);
    // The joint is one place with a control point on either piece, yet each crossing reports only
    // the point of the piece being left.
    EXPECT_EQ(heard(), (Heard{"listener: First 3", "listener: Second 0"}));
}

// Five seconds at 10 units a second would carry the car 50 units from 12, far beyond either end.
// It stops exactly at 30 or at 0.
TEST_F(SplineFollowerTest, StopsAtTheEndsOfAnOpenTrack) {
    struct Case {
        float speed;
        float position;
        float relative;
    };
    for (const Case c : {Case{10, 30, 1}, Case{-10, 0, 0}}) {
        SCOPED_TRACE(c.speed);
        load("Empty");
        SplineFollower& car = makeFollower(straightTrack(), 12, c.speed);
        frames(300);
        EXPECT_NEAR(car.position, c.position, 1e-4f);
        EXPECT_NEAR(car.relativePosition(), c.relative, 1e-6f);
        // The speed keeps its value at the end of the track, so it does not tell whether the car
        // is still moving.
        EXPECT_EQ(car.speed, c.speed);
        expectNear(car.transform().position(), {0, 0, c.position});
    }
}

TEST_F(SplineFollowerTest, LeavesItsObjectAloneWhileItOrItsTrackIsOff) {
    struct Case {
        const char* what;
        std::function<void(SplineFollower&, bool on)> switchIt;
    };
    const std::vector<Case> cases = {
        {"follower disabled", [](SplineFollower& f, bool on) { f.setEnabled(on); }},
        {"follower's object off", [](SplineFollower& f, bool on) { f.gameObject().setActive(on); }},
        {"track's object off", [](SplineFollower& f, bool on) { f.spline->gameObject().setActive(on); }},
        {"track disabled", [](SplineFollower& f, bool on) { f.spline->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("Empty");
        SplineFollower& car = makeFollower(straightTrack(), 5, 6);
        c.switchIt(car, false);
        // While either side is off, a frame must neither advance the distance nor pull the object
        // back onto the rail.
        car.transform().setPosition({100, 0, 0}); // knocked off the track
        frames(30);
        EXPECT_EQ(car.position, 5);
        expectNear(car.transform().position(), {100, 0, 0});

        // Only time after switching on counts: 6 × 0.5 = 3 units from 5 gives 8. The half second
        // spent off is not caught up, and the object returns to the track.
        c.switchIt(car, true);
        frames(30);
        EXPECT_NEAR(car.position, 8, 1e-4f);
        expectNear(car.transform().position(), {0, 0, 8});
    }
}

// An open track clamps, so 45 on a length of 30 reads as 1 and -3 as 0. A closed one wraps: one
// and a half laps read as 0.5 and a quarter lap backward as 0.75. A track with a single point has
// no length to divide by and reads as 0.
TEST_F(SplineFollowerTest, RelativePositionRunsFromStartToEnd) {
    Spline& line = straightTrack();
    Spline& loop = makeTrack("Loop", {{0, 0, 0}, {10, 0, 10}, {0, 0, 20}, {-10, 0, 10}}, true);
    Spline& stub = makeTrack("Stub", {{3, 0, 3}});
    struct Case {
        Spline* track;
        float position;
        float relative;
    };
    const float lap = loop.length();
    for (const Case c : {Case{&line, 0, 0}, Case{&line, 7.5f, 0.25f}, Case{&line, 30, 1}, Case{&line, 45, 1},
                         Case{&line, -3, 0}, Case{&loop, lap / 4, 0.25f}, Case{&loop, lap * 1.5f, 0.5f},
                         Case{&loop, -lap / 4, 0.75f}, Case{&stub, 2, 0}}) {
        SCOPED_TRACE(c.track->gameObject().name() + " at " + std::to_string(c.position));
        SplineFollower& car = makeFollower(*c.track, c.position);
        EXPECT_NEAR(car.relativePosition(), c.relative, 1e-4f);
    }
}

// From one unit before the seam, half a second at 4 units a second leads to 1 on the next lap.
// Point 0 lies on the seam and is reported in both directions.
TEST_F(SplineFollowerTest, OnAClosedTrackRunsRoundAndReportsTheFirstPointAgain) {
    Spline& loop = makeTrack("Loop", {{0, 0, 0}, {10, 0, 10}, {0, 0, 20}, {-10, 0, 10}}, true);
    const float lap = loop.length();
    SplineFollower& car = makeFollower(loop, lap - 1, 4);
    listenTo<PointListener>(car);
    frames(30); // two units on, across the seam
    EXPECT_NEAR(car.position, 1, 1e-3f);
    EXPECT_EQ(heard(), (Heard{"listener: Loop 0"}));
    car.move(2, TravelDirection::Backward);
    EXPECT_NEAR(car.position, lap - 1, 1e-3f);
    EXPECT_EQ(heard(), (Heard{"listener: Loop 0", "listener: Loop 0"}));
}

TEST_F(SplineFollowerTest, AGivenTrackIsJoinedWhereTheFollowerRides) {
    Spline& oldLine = straightTrack("Old");
    Spline& newLine = makeTrack("New", {{0, 0, 2}, {0, 0, 20}, {0, 0, 40}});
    SplineFollower& car = makeFollower(oldLine, 12, 0);
    // The car stands at z = 12 and New begins at z = 2, so the nearest place on it is at distance
    // 10. The distance changes while the object stays where it is.
    car.setSpline(&newLine);
    EXPECT_NEAR(car.position, 10, 1e-3f);
    expectNear(car.transform().position(), {0, 0, 12});

    // Without a track it stays where it is and waits for one.
    car.setSpline(nullptr);
    frames(5);
    expectNear(car.transform().position(), {0, 0, 12});
    car.setSpline(&oldLine);
    EXPECT_NEAR(car.position, 12, 1e-3f);
}

// Point 1 is reached after 5 of the 20 units. Placing the car from the handler drops the other 15;
// spent from 0, they would reach point 1 again and add a second line. Being placed on point 0 is
// not an arrival and reports nothing.
TEST_F(SplineFollowerTest, AListenerThatPlacesTheFollowerEndsTheMove) {
    SplineFollower& car = makeFollower(straightTrack(), 5);
    listenTo<Rewinder>(car, "rewinder");
    car.move(20, TravelDirection::Forward);
    EXPECT_EQ(car.position, 0);
    EXPECT_EQ(heard(), (Heard{"rewind at 1"}));
}

TEST_F(SplineFollowerTest, BadRequestsAreErrorLinesAndChangeNothing) {
    QuietLog quiet;
    SplineFollower& car = makeFollower(straightTrack(), 5, 0);
    car.setPosition(std::nanf(""));
    car.move(INFINITY, TravelDirection::Forward);
    EXPECT_EQ(car.position, 5);
    // Speed is a plain field, so a bad value is noticed only when a frame uses it. That frame logs
    // the error and sets the speed to 0.
    car.speed = std::nanf("");
    frames(1);
    EXPECT_EQ(car.position, 5);
    EXPECT_EQ(car.speed, 0);
    car.spline = nullptr;
    car.move(3, TravelDirection::Forward);
    EXPECT_EQ(Log::countContaining("/Car (SplineFollower): cannot stand at distance nan"), 1u);
    EXPECT_EQ(Log::countContaining("/Car (SplineFollower): cannot move by inf: not a finite distance"), 1u);
    EXPECT_EQ(Log::countContaining("/Car (SplineFollower): speed nan is not a finite number"), 1u);
    EXPECT_EQ(Log::countContaining("/Car (SplineFollower): cannot move by 3: it rides no track"), 1u);
}
