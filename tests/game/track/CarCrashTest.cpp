/*
 * Puts a moving car on a track, drives a wagon past or into it, and checks how CarCrash reacts.
 * `carOn` builds the car in code with its collider, kinematic body, follower and hidden explosion.
 * Each test then drives one wagon and reads the car's follower, its explosion and the vibration
 * count.
 */
#include "game/track/CarCrash.h"

#include "TrackSideFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>
#include <string>

// A road vehicle that the player's train runs into stops and explodes; the run goes on.
namespace {

class CarCrashTest : public TrackSideFixture {
protected:
    // A car creeping along the track of `line` 30 units ahead of the wagons.
    CarCrash& carOn(const std::string& line) {
        rd::GameObject& car = rd::GameObject::create("Car");
        car.addComponent<rd::BoxCollider>()->size = {2, 2, 4};
        auto* body = car.addComponent<rd::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* follower = car.addComponent<rd::SplineFollower>();
        follower->spline = &component<rd::Spline>(line);
        follower->position = 40;
        follower->speed = 2;
        auto* crash = car.addComponent<CarCrash>();
        rd::GameObject& explosion = rd::GameObject::create("Explosion", &car);
        // Hidden from the start, so seeing it active later proves that the crash switched it on.
        explosion.setActive(false);
        crash->explosionParticle = &explosion;
        return *crash;
    }
};

TEST_F(CarCrashTest, ThePlayersTrainStopsTheCarAndBlowsItUp) {
    CarCrash& car = carOn("/LineA");
    auto& follower = *car.getComponent<rd::SplineFollower>();
    drive("/PlayerWagon", 20);
    // At 20 against the car's 2 the wagon gains 18 units a second, so the gap of 30 closes in
    // about 1.7 seconds.
    ASSERT_TRUE(runUntil([&] { return car.explosionParticle->activeSelf(); }, 5));
    EXPECT_FALSE(follower.enabled()) << "the car has stopped";
    EXPECT_EQ(vibrations, 1);
    const float stoppedAt = car.transform().position().z;
    runFor(1);
    // A follower still running at speed 2 would have carried the car 2 units further in that
    // second.
    EXPECT_FLOAT_EQ(car.transform().position().z, stoppedAt);
    EXPECT_TRUE(active("/LineA")) << "the run goes on";
}

TEST_F(CarCrashTest, OtherBodiesPassTheCarUnharmed) {
    CarCrash& car = carOn("/LineB");
    drive("/RivalWagon", 20);
    // The rival covers the 70 units from 10 to 80 in 3.5 seconds, while the car only gets to about
    // 47, so by then the rival has gone right past it.
    ASSERT_TRUE(driveTo("/RivalWagon", 80));
    EXPECT_FALSE(car.explosionParticle->activeSelf());
    EXPECT_TRUE(car.getComponent<rd::SplineFollower>()->enabled());
    EXPECT_EQ(vibrations, 0);
}

} // namespace
