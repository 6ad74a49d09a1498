/*
 * Builds single components in an empty scene and compares the problems that their registered
 * checks report with an exact list. `on` makes the object with its tag and collider, a case adds
 * the references it wants, and `problemsOf` runs the checks without playing a frame. The first
 * test adds the level's controllers, so that only faults in a volume's own data appear; the second
 * leaves them out, so that their absence is what gets reported.
 */
#include "game/run/GameManager.h"
#include "game/track/CarCrash.h"
#include "game/track/ChangeAngle.h"
#include "game/track/ChangeAngleMode.h"
#include "game/track/Chapy_Script.h"
#include "game/track/CrossAvoid.h"
#include "game/track/FreezeBody.h"
#include "game/track/LevelComplete.h"
#include "game/track/LevelFail.h"
#include "game/track/LevelWinScript.h"
#include "game/track/PlaySound.h"
#include "game/track/RemoveHurdle.h"
#include "game/track/Signal.h"
#include "game/track/TrainCrash.h"
#include "game/track/TrainFall.h"
#include "game/train/SmoothFollow.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainCarManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What `raildrive validate` reports about the track's volumes and obstacles.
namespace {

class TrackChecksTest : public EngineFixture {
protected:
    // The engine must be set up before a scene can load. The empty scene ensures that the checks
    // find no controllers except those a test creates.
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }
    // The level controller, the throttle and a car, which several volumes need in their scene.
    static void levelControllers() {
        // Several checks search the scene for these components, so one object holding all three
        // satisfies them.
        rd::GameObject& level = rd::GameObject::create("Level");
        level.addComponent<GameManager>();
        level.addComponent<SplineControllerInputRail>();
        level.addComponent<TrainCarManager>();
    }
    // An object with a box that is a trigger or solid, and the component under test.
    template <class T> static T& on(const std::string& tag, bool trigger = true, bool withBox = true) {
        rd::GameObject& object = rd::GameObject::create("Volume");
        object.setTag(tag);
        // `trigger` counts only when there is a box: true makes a volume that trains pass through,
        // false a solid body. Without a box the object has no collider at all.
        if (withBox) object.addComponent<rd::BoxCollider>()->isTrigger = trigger;
        return *object.addComponent<T>();
    }
    // Each check appends its messages to one shared list, so their order is the order in which the
    // checks add them, and the expected lists must follow it. A complete component yields an empty
    // list.
    static std::vector<std::string> problemsOf(const rd::Component& c) {
        std::vector<std::string> problems;
        for (const auto& check : c.typeInfo().allChecks())
            check(c, problems);
        return problems;
    }
};

struct CheckCase {
    const char* name;
    // Deferred, so that each object is created only when its case is run. The lambdas spell out
    // their reference return type because a deduced one would return the component by value.
    std::function<rd::Component&()> build;
    std::vector<std::string> problems;
};

TEST_F(TrackChecksTest, TheSceneDataThatTheVolumesNeedIsReported) {
    // Without these the obstacle case, for one, would also report a missing GameManager and the
    // exact comparison would fail.
    levelControllers();
    const CheckCase cases[] = {
        {"a finish volume that is complete",
         []() -> rd::Component& { return on<LevelComplete>("Untagged"); },
         {}},
        {"a finish volume without a collider",
         []() -> rd::Component& { return on<LevelComplete>("Untagged", true, false); },
         {"its object has no trigger collider, so no train can enter it"}},
        {"an obstacle that is only a trigger",
         []() -> rd::Component& { return on<TrainCrash>("Untagged", true); },
         {"its object has no solid collider, so no train can run into it"}},
        {"a fall without its sound and with a bad surface",
         []() -> rd::Component& {
             auto& fall = on<TrainFall>("Untagged");
             // Just one of the surface's numbers is put out of range; the message must name the
             // field and quote the 2.
             fall.mat.bounciness = 2;
             return fall;
         },
         {"its object has no AudioSource for the fall sound",
          "mat: bounciness must be between 0 and 1, got 2"}},
        {"a car without its explosion or its follower",
         []() -> rd::Component& { return on<CarCrash>("Untagged", false); },
         {"explosionParticle names nothing", "its object has no SplineFollower of its own to stop"}},
        {"a signal without its role or its lamps",
         []() -> rd::Component& { return on<Signal>("Untagged"); },
         {"its object is tagged \"Untagged\", not \"SignalOn\" or \"SignalOff\", so it does nothing",
          "red names nothing", "green names nothing"}},
        {"a camera volume whose camera has no chase",
         []() -> rd::Component& {
             // The camera reference is set but its object lacks the chase component, which is
             // reported by path, unlike a reference that names nothing.
             auto& angle = on<ChangeAngle>("AngleOn");
             angle.Camera = &rd::GameObject::create("Cam");
             return angle;
         },
         {"Camera /Cam has no SmoothFollow"}},
        {"a distance volume without camera or shuttle",
         []() -> rd::Component& { return on<ChangeAngleMode>("AngleOn"); },
         {"Camera names no chase camera", "spline names nothing"}},
        {"a distance volume that only brings the camera in needs no shuttle",
         []() -> rd::Component& {
             // The tag decides whether a shuttle is required: the AngleOn case before this one
             // reports the empty `spline`, while AngleOff with a proper camera reports nothing.
             auto& mode = on<ChangeAngleMode>("AngleOff");
             rd::GameObject& cam = rd::GameObject::create("Cam");
             cam.addComponent<SmoothFollow>();
             mode.Camera = &cam;
             return mode;
         },
         {}},
        {"a freeze volume of no role",
         []() -> rd::Component& { return on<FreezeBody>("Freeze"); },
         {"its object is tagged \"Freeze\", not \"FreezeOn\" or \"FreezeOff\", so it does nothing"}},
        {"a hurdle zone with a fixed hurdle and no button",
         []() -> rd::Component& {
             // Two separate faults: the button is left unset, and the hurdle is set but has no
             // body that could take a push.
             auto& zone = on<RemoveHurdle>("Untagged");
             zone.Hurdle = &rd::GameObject::create("Hurdle");
             return zone;
         },
         {"RemoveBtn names nothing", "Hurdle /Hurdle has no Rigidbody to push"}},
        {"a hurdle zone whose button pushes nothing",
         []() -> rd::Component& {
             // Everything is present here, but the button is not bound to this zone's handler, so
             // a press would do nothing. The check looks at the binding as well as at the objects.
             auto& zone = on<RemoveHurdle>("Untagged");
             zone.Hurdle = &rd::GameObject::create("Hurdle");
             zone.Hurdle->addComponent<rd::Rigidbody>();
             zone.RemoveBtn = &rd::GameObject::create("HurdleButton");
             zone.RemoveBtn->addComponent<rd::Button>();
             return zone;
         },
         {"RemoveBtn /HurdleButton has no button bound to this zone's RemoveBtnClick"}},
        {"a swap zone without its sliders",
         []() -> rd::Component& {
             // One slider reference points to an object without a Slider and the other is left
             // empty, so both kinds of message appear.
             auto& zone = on<Chapy_Script>("Untagged");
             zone.slider1 = &rd::GameObject::create("Plain");
             return zone;
         },
         {"slider1 /Plain has no Slider", "slider2 names no slider"}},
        {"a sound volume without a sound",
         []() -> rd::Component& { return on<PlaySound>("Untagged"); },
         {"its object has no AudioSource to play"}},
    };
    // Nothing is removed between cases, so the scene fills with objects of the same names. That
    // does no harm, as `problemsOf` runs the checks of the returned component only.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(c.build()), c.problems);
    }
}

// Here `levelControllers` is deliberately not called. Each component still gets the collider it
// needs, solid for the obstacle and a trigger for the others, so the missing controllers are the
// only problems left.
TEST_F(TrackChecksTest, VolumesNeedTheControllersThatTheyReachInTheirScene) {
    const CheckCase cases[] = {
        {"a fail volume",
         []() -> rd::Component& { return on<LevelFail>("Untagged"); },
         {"the scene has no GameManager to report to"}},
        {"an obstacle",
         []() -> rd::Component& { return on<TrainCrash>("Untagged", false); },
         {"the scene has no GameManager to report to"}},
        {"a braking finish",
         []() -> rd::Component& { return on<LevelWinScript>("Untagged"); },
         {"the scene has no GameManager to report to",
          "the scene has no SplineControllerInputRail with the throttle"}},
        {"a crossing",
         []() -> rd::Component& { return on<CrossAvoid>("Untagged"); },
         {"the scene has no TrainCarManager car to mark"}},
    };
    // No case creates a controller, so the scene stays without one for the cases after it,
    // whatever their order.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problemsOf(c.build()), c.problems);
    }
}

} // namespace
