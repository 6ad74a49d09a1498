/*
 * Runs scenes frame by frame and compares the callbacks that components receive with written
 * lists. The LifecycleProbe components add their calls to one shared journal, which the fixture
 * clears before each test and some tests clear again before the step they examine. Loading a scene
 * or calling setActive brings awake, onEnable and onDisable at once, while start, the updates and
 * the removal of destroyed objects come about when frames() runs.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"
#include "support/LifecycleProbe.h"

#include <gtest/gtest.h>

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LifecycleProbe::journal().clear();
    }
};

TEST_F(LifecycleTest, SceneBuildWakesActiveObjectsInOrderThenStartsBeforeTheFirstFrame) {
    load("Recorder");
    // Built: awake and onEnable per component, depth first; C is off, so it sleeps.
    EXPECT_EQ(LifecycleProbe::journal(),
              (Calls{"A.awake", "A.onEnable", "B.awake", "B.onEnable", "D.awake", "D.onEnable"}));
    LifecycleProbe::journal().clear();
    frames(1, 0.02); // exactly one physics step
    // A phase goes through all active objects before the next begins: the three starts come first,
    // then the three fixedUpdates, and so on, not all the calls of A followed by those of B.
    EXPECT_EQ(LifecycleProbe::journal(),
              (Calls{"A.start", "B.start", "D.start", "A.fixedUpdate", "B.fixedUpdate", "D.fixedUpdate",
                     "A.update", "B.update", "D.update", "A.lateUpdate", "B.lateUpdate", "D.lateUpdate"}));
}

TEST_F(LifecycleTest, SwitchingOnLaterWakesAndStartsBeforeItsFirstFrame) {
    load("Recorder");
    frames(1);
    rd::GameObject* c = rd::Scene::active()->find("/A/C");
    ASSERT_NE(c, nullptr);
    c->setActive(true);
    // No frame has run since setActive, so start is still missing; it comes with the next frame,
    // ahead of the first update.
    EXPECT_EQ(LifecycleProbe::callsOf("C"), (Calls{"awake", "onEnable"}));
    // The earlier frame left about 0.0167 s towards a physics step. With 0.001 s more that is
    // 0.0177 s, still short of 0.02 s.
    frames(1, 0.001); // no physics step in this frame
    EXPECT_EQ(LifecycleProbe::callsOf("C"), (Calls{"awake", "onEnable", "start", "update", "lateUpdate"}));
    c->setActive(false);
    c->setActive(true);
    EXPECT_EQ(LifecycleProbe::callsOf("C").back(), "onEnable"); // awake only once
}

TEST_F(LifecycleTest, ParentSwitchedOffTellsTheSubtreeAndNoFramesReachIt) {
    load("Recorder");
    frames(1);
    LifecycleProbe::journal().clear();
    rd::Scene::active()->find("/A")->setActive(false);
    // The parent is told before its child. C lies under A too but was never on, so it gets no
    // onDisable.
    EXPECT_EQ(LifecycleProbe::journal(), (Calls{"A.onDisable", "B.onDisable"}));
    LifecycleProbe::journal().clear();
    frames(3);
    EXPECT_TRUE(LifecycleProbe::callsOf("A").empty());
    // D is not below A and goes on getting calls, which proves that the three frames did run.
    EXPECT_FALSE(LifecycleProbe::callsOf("D").empty());
}

TEST_F(LifecycleTest, DestructionWaitsForTheFixedPointAndReferencesThenReadEmpty) {
    load("Recorder");
    frames(1);
    rd::GameObject* a = rd::Scene::active()->find("/A");
    auto* b = a->find("B")->getComponent<LifecycleProbe>();
    // bRef watches a child that is never destroyed by name, only along with its parent A.
    rd::Ref<LifecycleProbe> bRef(b);
    rd::Ref<rd::GameObject> aRef(a);
    ASSERT_TRUE(b->peer); // "../C" resolved to C's probe
    EXPECT_EQ(b->peer->label, "C");
    LifecycleProbe::journal().clear();
    rd::GameObject::destroy(a);
    EXPECT_TRUE(aRef) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(bRef.get(), nullptr);
    EXPECT_EQ(LifecycleProbe::callsOf("A"), (Calls{"onDisable", "onDestroy"}));
    EXPECT_EQ(LifecycleProbe::callsOf("C"), (Calls{"onDestroy"})); // never switched on: no onDisable
    // On an empty reference get() gives null, whereas the arrow throws before the method is
    // entered.
    EXPECT_THROW(bRef->Ping(), rd::MissingReference);
}

TEST_F(LifecycleTest, SceneSwitchKeepsOnlyWhatAskedToStay) {
    load("Keeper");
    // By the time load() returns, Keep is already in the persistent scene, so it has to be looked
    // up there.
    rd::Ref<rd::GameObject> kept(rd::Scene::persistent().find("/Keep"));
    rd::Ref<rd::GameObject> local(rd::Scene::active()->find("/Local"));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(local);
    engine->scenes().loadScene("Empty");
    EXPECT_TRUE(local) << "a load at once waits for the fixed point";
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Empty");
    EXPECT_FALSE(local);
    EXPECT_TRUE(kept);
    EXPECT_EQ(LifecycleProbe::callsOf("local").back(), "onDestroy");
}

// Game code that uses a destroyed reference costs one error line, not the game.
class StaleUser : public rd::Component {
public:
    rd::Ref<rd::GameObject> target;
    int updates = 0;
    void update() override {
        // Counted before the reference is used, so an update that throws on the next line still
        // counts.
        ++updates;
        target->setActive(true);
    }
};

TEST_F(LifecycleTest, UsingADestroyedReferenceIsOneErrorLinePerCall) {
    QuietLog quiet;
    load("Empty");
    auto& user = rd::GameObject::create("User");
    auto* c = user.addComponent<StaleUser>();
    auto& doomed = rd::GameObject::create("Doomed");
    c->target = &doomed;
    rd::GameObject::destroy(&doomed);
    frames(3); // the first frame's update still finds it: it goes at that frame's fixed point
    // The exception ends only that one call: the component stays in use and is updated in the
    // frames that follow. Three updates with one good use leave two error lines.
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(
        rd::Log::countContaining("/User (StaleUser): update: a reference to a destroyed or unset GameObject"),
        2u);
}
