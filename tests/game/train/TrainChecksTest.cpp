/*
 * Pins down the exact wording and order of the problems reported for incomplete scene data. One
 * table creates a component in a nearly empty scene and runs the checks registered for its type;
 * the other tests assemble small trains and hand them to TrainBodies, which looks at tags,
 * colliders and rigid bodies. The checks append to a list of strings, so an empty list means that
 * nothing is reported. Changing a message or the order of the checks therefore means changing the
 * expectations here.
 */
#include "game/run/ChangeTrain.h"
#include "game/run/FreeModeHandler.h"
#include "game/run/GameManager.h"
#include "game/run/SpawnEnv.h"
#include "game/train/ButtonBreak.h"
#include "game/train/CameraController.h"
#include "game/train/InputManager.h"
#include "game/train/LookAtScript.h"
#include "game/train/MDJunctionControl.h"
#include "game/train/SmoothFollow.h"
#include "game/train/Sounds.h"
#include "game/train/TrainBodies.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "game/train/TrainSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What `raildrive validate` reports about the trains, the cameras and the sounds.
namespace {

class TrainChecksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Messages such as "the scene has no GameManager" can be expected only if the scene starts
        // without one.
        load("Empty");
    }
    // The object stays in the scene after the case that made it, where the checks of later cases
    // can find it.
    template <class T> static T& on(const std::string& name) {
        return *rd::GameObject::create(name).addComponent<T>();
    }
    // Calls the checks found through the component's type information directly, without running a
    // frame. They share one list, so the result keeps the order in which they ran.
    static std::vector<std::string> problemsOf(const rd::Component& c) {
        std::vector<std::string> problems;
        for (const auto& check : c.typeInfo().allChecks())
            check(c, problems);
        return problems;
    }
    // A train of `cars` cars whose bodies carry `tag`, each a box on a rigid body.
    static rd::GameObject& train(const std::string& name, const std::string& tag, int cars = 1) {
        // The layout is /name/Car0/Body, /name/Car1/Body and so on: the car component sits on the
        // car, while the tag, collider and rigid body sit on its child. The messages quote these
        // paths.
        rd::GameObject& root = rd::GameObject::create(name);
        root.addComponent<TrainManager>();
        for (int i = 0; i < cars; ++i) {
            rd::GameObject& car = rd::GameObject::create("Car" + std::to_string(i), &root);
            car.addComponent<TrainCarManager>();
            rd::GameObject& body = rd::GameObject::create("Body", &car);
            body.setTag(tag);
            body.addComponent<rd::BoxCollider>();
            // With gravity on, the check of the player's train would report each body. The other
            // physics settings keep their defaults, which that check accepts.
            body.addComponent<rd::Rigidbody>()->useGravity = false;
        }
        return root;
    }
    static std::vector<std::string> playerProblems(const rd::GameObject& t) {
        std::vector<std::string> problems;
        // The caller supplies the words that open each message; the check of a computer-driven
        // train below takes none and names the train by its path.
        TrainBodies::checkPlayerTrain(t, "the train", problems);
        return problems;
    }
    static std::vector<std::string> computerProblems(const rd::GameObject& t) {
        std::vector<std::string> problems;
        TrainBodies::checkComputerTrain(t, problems);
        return problems;
    }
};

struct CheckCase {
    const char* name;
    // A function rather than a finished component, so that a case adds its objects to the scene
    // when its turn comes and not while the table is being filled.
    std::function<rd::Component&()> build;
    std::vector<std::string> problems;
};

TEST_F(TrainChecksTest, TheSceneDataThatTrainsCamerasAndSoundsNeedIsReported) {
    // The order of the rows matters, because the scene is not reloaded between them. Rows that
    // expect a missing InputManager or GameManager must stand before the rows that create one.
    const CheckCase cases[] = {
        {"a car without followers or a train",
         []() -> rd::Component& { return on<TrainCarManager>("Car"); },
         {"Waggon names no follower, so the car is never put on the track",
          "FrontAxis names no follower, so the car is never put on the track",
          "BackAxis names no follower, so the car is never put on the track",
          "no TrainManager on it or above it: the car belongs to no train"}},
        {"a junction on no lever and of no side",
         []() -> rd::Component& { return on<MDJunctionControl>("Junction"); },
         {"turnSlider is not set: nothing can switch the junction",
          "neither isLeft nor isRight is set: the lever never switches the junction"}},
        {"a junction on the lever",
         []() -> rd::Component& {
             auto& junction = on<MDJunctionControl>("Junction");
             junction.turnSlider = &on<rd::Slider>("Lever");
             // One side is enough: the check complains only when both isLeft and isRight are
             // unset.
             junction.isLeft = true;
             return junction;
         },
         {}},
        {"a chase camera without damping, target or level controller",
         []() -> rd::Component& { return on<SmoothFollow>("Chase"); },
         {"rotationDamping is not above 0: the camera never turns with the train",
          "heightDamping is not above 0: the camera never rises or falls with the train",
          "target is not set and the scene has no GameManager to take the train in use from"}},
        {"a chase camera with its own target",
         []() -> rd::Component& {
             auto& chase = on<SmoothFollow>("Chase");
             chase.rotationDamping = 3;
             chase.heightDamping = 2;
             // A target of its own makes up for the missing GameManager, so the third message of
             // the row above disappears along with the two about damping.
             chase.target = &rd::GameObject::create("Aim");
             return chase;
         },
         {}},
        {"a drag camera whose spin never dies, with nothing passing drags on",
         []() -> rd::Component& { return on<CameraController>("Drag"); },
         {"_lerpRate is 0; above 0 and below 1 lets a drag spin the camera and the spin die away",
          "the scene has no InputManager to pass the drags on"}},
        {"a drag camera that cancels every drag",
         []() -> rd::Component& {
             // Stays in the scene from here on, so the message about the missing InputManager is
             // gone and the one about the rate stands alone.
             on<InputManager>("Input");
             auto& drag = on<CameraController>("Drag");
             // Both ends of the range are excluded: the row above covers 0, this one covers 1.
             drag._lerpRate = 1;
             return drag;
         },
         {"_lerpRate is 1; above 0 and below 1 lets a drag spin the camera and the spin die away"}},
        {"a camera that looks at a train of no level",
         []() -> rd::Component& { return on<LookAtScript>("Heli"); },
         {"trainLook is not set and the scene has no GameManager to take the train in use from"}},
        {"volume settings with no source and no kind",
         []() -> rd::Component& { return on<Sounds>("Music"); },
         {"its object has no AudioSource to set",
          "neither is_sound nor is_music is set: the volume settings do not reach it"}},
        {"a music source",
         []() -> rd::Component& {
             auto& sounds = on<Sounds>("Music");
             sounds.gameObject().addComponent<rd::AudioSource>();
             // Either flag satisfies the check; is_sound stays unset here.
             sounds.is_music = true;
             return sounds;
         },
         {}},
        {"a train sound without a source",
         []() -> rd::Component& { return on<TrainSounds>("Engine"); },
         {"its object has no AudioSource to set"}},
        {"a brake with no throttle to move",
         []() -> rd::Component& { return on<ButtonBreak>("Brake"); },
         {"the scene has no SplineControllerInputRail whose throttle it brakes"}},
        {"scenery of no template",
         []() -> rd::Component& { return on<SpawnEnv>("Scenery"); },
         {"Env names no template, so the level has no scenery"}},
        {"a train change with no volume, sound or level controller",
         []() -> rd::Component& { return on<ChangeTrain>("Change"); },
         {"its object has no trigger collider, so no train can enter it",
          "the scene has no GameManager to report to", "chSound is not set: the change has no sound"}},
        {"a train change in a level without train sets",
         []() -> rd::Component& {
             // A GameManager without trainObjects: the report moves on from the missing controller
             // to its empty list. Rows that expect no GameManager have to come before this one.
             on<GameManager>("Run");
             auto& change = on<ChangeTrain>("Change");
             // The volume must be a trigger; together with the sound set below, this leaves the
             // train list as the one problem.
             change.gameObject().addComponent<rd::BoxCollider>()->isTrigger = true;
             change.chSound = change.gameObject().addComponent<rd::AudioSource>();
             return change;
         },
         {"the GameManager has no trainObjects to change between"}},
        {"an endless handler whose train is not in its list",
         []() -> rd::Component& {
             auto& handler = on<FreeModeHandler>("Endless");
             handler.PlayerTrains = {&rd::GameObject::create("Plain")};
             // With one entry the only valid index is 0, so 1 is the first value outside. The
             // entry itself is a bare object without a TrainManager, which gives the second
             // message.
             handler.currentTrain = 1;
             return handler;
         },
         {"currentTrain is 1, outside the 1 entries of PlayerTrains",
          "PlayerTrains entry 0 is not a train with a TrainManager",
          "Level is not a level object with a LevelStats"}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so an additional, missing or reordered message fails the case too.
        EXPECT_EQ(problemsOf(c.build()), c.problems);
    }
}

struct BodyCase {
    const char* name;
    // Receives a freshly built two-car train and spoils one body; an empty function leaves the
    // train as built.
    std::function<void(rd::GameObject& train)> change;
    std::vector<std::string> problems;
};

TEST_F(TrainChecksTest, ThePlayersTrainIsSeenByTheTrackAndCanFall) {
    // The first row shows that the helper's train has no problems of its own, so whatever the
    // other rows report comes from their change. Each of those touches one car, and the message
    // must name that car and leave the other out.
    const BodyCase cases[] = {
        {"two tagged cars on moving bodies", [](rd::GameObject&) {}, {}},
        {"a car tagged for the rival",
         [](rd::GameObject& t) { t.find("Car1/Body")->setTag("Train AI"); },
         {"the train: the body /Train/Car1/Body is tagged \"Train AI\", not \"Player\": the track's volumes "
          "do not "
          "see it"}},
        {"a kinematic body with gravity on",
         [](rd::GameObject& t) {
             // Two settings changed on one body give two separate messages, the kinematic one
             // first.
             auto* body = t.find("Car0/Body")->getComponent<rd::Rigidbody>();
             body->isKinematic = true;
             body->useGravity = true;
         },
         {"the train: the Rigidbody of /Train/Car0/Body is kinematic, so it cannot fall from a broken bridge",
          "the train: the Rigidbody of /Train/Car0/Body has gravity on: the train would drop off the rail"}},
        {"a car whose collider is only a trigger",
         [](rd::GameObject& t) { t.find("Car1/Body")->getComponent<rd::BoxCollider>()->isTrigger = true; },
         {"the train: the car /Train/Car1 has no collider, so nothing on the track can touch it"}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        rd::GameObject& t = train("Train", "Player", 2);
        c.change(t);
        EXPECT_EQ(playerProblems(t), c.problems);
        // Each case names its train "Train". Destroying it and running a frame before the next is
        // made keeps paths like /Train/Car1/Body down to a single object.
        rd::GameObject::destroy(&t);
        frames(1);
    }
    // Without cars there are no bodies to look at, so the check gives a single message about the
    // train itself.
    rd::GameObject& empty = rd::GameObject::create("Empty");
    empty.addComponent<TrainManager>();
    EXPECT_EQ(playerProblems(empty),
              std::vector<std::string>{"the train: the train has no car (TrainCarManager)"});
}

TEST_F(TrainChecksTest, AComputerDrivenTrainIsTaggedForTheRival) {
    // Same bodies as the player's train, but the expected tag is the opposite one: "Train AI"
    // passes here and "Player" is reported. The two trains exist side by side and so have
    // different names.
    EXPECT_EQ(computerProblems(train("Rival", "Train AI", 2)), std::vector<std::string>{});
    EXPECT_EQ(computerProblems(train("Impostor", "Player")),
              std::vector<std::string>{
                  "the computer-driven train /Impostor: the body /Impostor/Car0/Body is tagged "
                  "\"Player\", not \"Train AI\""});
}

} // namespace
