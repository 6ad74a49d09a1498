/*
 * Checks that a watcher turns to face the train in use, and what it does when there is none. A
 * test builds the watcher in the scene "Empty", runs frames and compares the watcher's forward
 * vector with the direction to a point. The train comes from TrainInUse, which counts only once
 * putInUse() has been called; its aim is the object that should end up in trainLook.
 */
#include "game/train/LookAtScript.h"

#include "TrainInUse.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

// Puts the train in use in its own start, as the level controller does, after the watcher's.
class LateTrainPicker : public rd::Component {
public:
    TrainInUse* level = nullptr;
    void start() override { level->putInUse(); }
};

} // namespace

RD_COMPONENT(LateTrainPicker) {}

namespace {

// The wanted vector is normalised, so distance drops out. The point must differ from the watcher's
// position, because a zero vector has no direction.
void expectFacing(const rd::GameObject& watcher, rd::Vec3 point) {
    const rd::Vec3 wanted = glm::normalize(point - watcher.transform().position());
    const rd::Vec3 facing = watcher.transform().forward();
    EXPECT_NEAR(facing.x, wanted.x, 1e-4);
    EXPECT_NEAR(facing.y, wanted.y, 1e-4);
    EXPECT_NEAR(facing.z, wanted.z, 1e-4);
}

class LookAtScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }
    LookAtScript& watcher(rd::Vec3 at) {
        rd::GameObject& o = rd::GameObject::create("Passenger camera");
        o.transform().setPosition(at);
        return *o.addComponent<LookAtScript>();
    }
};

TEST_F(LookAtScriptTest, KeepsFacingTheTrainInUseAsItMoves) {
    TrainInUse level;
    level.putInUse();
    LookAtScript& look = watcher({0, 3, 0});
    level.aim->transform().setPosition({10, 0, 10});
    frames(1);
    EXPECT_EQ(look.trainLook.get(), level.aim);
    expectFacing(look.gameObject(), {10, 0, 10});
    // Nothing tells the watcher about this move, so it has to read the aim's position again in the
    // next frame.
    level.aim->transform().setPosition({-4, 1, 20});
    frames(1);
    expectFacing(look.gameObject(), {-4, 1, 20});
}

TEST_F(LookAtScriptTest, AWatcherThatStartsBeforeTheLevelControllerChoosesStillFindsTheTrain) {
    TrainInUse level;
    LookAtScript& look = watcher({0, 0, 0});
    // The chooser is created after the watcher. Its level must be set before the frame below,
    // since start() uses it without a check.
    rd::GameObject::create("Chooser").addComponent<LateTrainPicker>()->level = &level;
    level.aim->transform().setPosition({0, 0, 5});
    frames(1);
    EXPECT_EQ(look.trainLook.get(), level.aim);
}

TEST_F(LookAtScriptTest, WithoutATrainInUseItFacesWhatTheSceneGaveIt) {
    rd::GameObject& signal = rd::GameObject::create("Signal");
    signal.transform().setPosition({5, 0, 0});
    LookAtScript& look = watcher({0, 0, 0});
    look.trainLook = &signal;
    frames(2);
    EXPECT_EQ(look.trainLook.get(), &signal);
    expectFacing(look.gameObject(), {5, 0, 0});
}

TEST_F(LookAtScriptTest, NothingToFaceLeavesItAsItIs) {
    LookAtScript& look = watcher({0, 0, 0});
    // A heading other than zero, so that a reset to the default rotation would show.
    look.transform().setEulerAngles({0, 30, 0});
    frames(3);
    EXPECT_NEAR(rd::deltaAngle(0, look.transform().eulerAngles().y), 30, 1e-3);
}

} // namespace
