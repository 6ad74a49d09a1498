#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/EngineSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Writer : public rd::Component {
public:
    int writes = 0;
    void update() override { rd::PreferenceStore::current().setInt("Coins", ++writes); }
};

} // namespace

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, WritesOfAFrameAreCommittedAtItsEnd) {
    load("Empty");
    rd::GameObject::create("W").addComponent<Writer>();
    frames(1);
    EXPECT_EQ(engine->prefs().pendingWriteCount(), 0u);
    EXPECT_EQ(engine->prefs().getInt("Coins"), 1);
    engine->prefs().setInt("Between", 3);
    engine->scenes().loadScene("Keeper");
    frames(1); // the switch commits what was pending before the old scene goes
    EXPECT_EQ(engine->prefs().pendingWriteCount(), 0u);
}

TEST_F(EngineTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    struct StepCounter : rd::Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    load("Empty");
    auto* counter = rd::GameObject::create("C").addComponent<StepCounter>();
    frames(60); // one second of game time
    EXPECT_EQ(counter->steps, 50);
    rd::Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(counter->steps, 50);
    rd::Time::setTimeScale(2);
    frames(60);
    EXPECT_EQ(counter->steps, 150);
}

// The frame's order of the systems (SystemOrder.h, Lifecycle.h): a change here is a change of
// what a frame does first, and should be made on purpose.
TEST(EngineSystemOrder, TheSystemsRunInTheWrittenOrder) {
    std::vector<std::string> names;
    for (const auto& entry : rd::EngineSystems::all())
        names.push_back(entry.name);
    const std::vector<std::string> written = {"services",   "pointer", "spline motion",  "physics",
                                              "ad-overlay", "audio",   "canvas drawing", "render"};
    EXPECT_EQ(names, written);
}
