/*
 * Hands ContactTracker the touches of one step after another and checks the events it derives by
 * comparing them with the pairs it already knows: new pairs enter, repeated ones stay, absent ones
 * exit. The event list is cleared between calls so that a check sees one call's events.
 */
#include "platform/physics/ContactTracker.h"

#include <gtest/gtest.h>

using namespace rd;
using Kind = ContactEvent::Kind;
using Touch = ContactTracker::Touch;

namespace {

const BodyId kGate{1}, kTrain{2}, kWall{3};

Touch solid(BodyId body, BodyId other, float normalZ = 1) {
    return {body, other, false, {{{0, 0, 0}, {0, 0, normalZ}, -0.01f, 0}}};
}
// Trigger touches carry no contact points, unlike the solid ones above.
Touch inTrigger(BodyId trigger, BodyId other) {
    return {trigger, other, true, {}};
}

std::vector<Kind> kindsOf(const std::vector<ContactEvent>& events) {
    std::vector<Kind> kinds;
    for (const ContactEvent& e : events)
        kinds.push_back(e.kind);
    return kinds;
}

} // namespace

TEST(ContactTracker, PairsEnterThenStayThenExitWithExitsFirst) {
    ContactTracker tracker;
    std::vector<ContactEvent> events;
    tracker.update({inTrigger(kGate, kTrain)}, events);
    EXPECT_EQ(kindsOf(events), std::vector{Kind::TriggerEnter});

    events.clear();
    tracker.update({solid(kTrain, kWall), inTrigger(kGate, kTrain)}, events);
    // The solid pair is passed in first, yet the gate's event is expected first: the order of
    // events does not follow the order of the touches.
    EXPECT_EQ(kindsOf(events), (std::vector{Kind::TriggerStay, Kind::CollisionEnter}));

    events.clear();
    tracker.update({solid(kTrain, kWall)}, events);
    EXPECT_EQ(kindsOf(events), (std::vector{Kind::TriggerExit, Kind::CollisionStay}));
    EXPECT_EQ(events[0].body, kGate);
    EXPECT_EQ(events[0].other, kTrain);
}

TEST(ContactTracker, OnePairSeenTwiceInAStepIsOneEventWithAllItsPoints) {
    ContactTracker tracker;
    std::vector<ContactEvent> events;
    tracker.update({solid(kTrain, kWall, 1), solid(kTrain, kWall, -1)}, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].points.size(), 2u);
}

TEST(ContactTracker, ForgettingABodyEndsEveryPairItIsIn) {
    ContactTracker tracker;
    std::vector<ContactEvent> events;
    tracker.update({inTrigger(kGate, kTrain), solid(kTrain, kWall), inTrigger(kGate, kWall)}, events);

    events.clear();
    tracker.forget(kTrain, events);
    EXPECT_EQ(kindsOf(events), (std::vector{Kind::TriggerExit, Kind::CollisionExit}));
    // The pair went in as train and wall and is asked for the other way round, so the answer must
    // not depend on the order of the two ids.
    EXPECT_FALSE(tracker.touching(kWall, kTrain));
    EXPECT_TRUE(tracker.touching(kWall, kGate));

    events.clear();
    tracker.update({inTrigger(kGate, kWall)}, events);
    // The untouched pair goes on as a stay, and the exits already reported by forget are not
    // repeated.
    EXPECT_EQ(kindsOf(events), std::vector{Kind::TriggerStay});
}

TEST(ContactEvent, SeenFromTheOtherSideSwapsBodiesAndTurnsNormals) {
    ContactEvent event;
    event.body = kTrain;
    event.other = kWall;
    event.points = {{{1, 2, 3}, {0, 0, -1}, -0.02f, 5}};
    const ContactEvent seen = event.forOther();
    EXPECT_EQ(seen.body, kWall);
    EXPECT_EQ(seen.other, kTrain);
    EXPECT_EQ(seen.points[0].normal, Vec3(0, 0, 1));
    EXPECT_EQ(seen.points[0].position, Vec3(1, 2, 3));
    // Turning the event round twice must give back the first normal.
    EXPECT_EQ(seen.forOther().points[0].normal, event.points[0].normal);
}
