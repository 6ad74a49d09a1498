/*
 * Runs the checks registered with the types of a level scene's components and compares the lines
 * they report with the exact texts expected. The table test loads the scene for each case, changes
 * it through its objects, walks the whole object tree to collect the lines and compares the
 * complete list, order included. The other test clears the static instances of four controllers
 * and runs the GameManager's checks alone. A changed wording or order of checks therefore has to
 * be followed here.
 */
#include "game/run/FreeModeHandler.h"
#include "game/run/GameManager.h"
#include "game/run/LevelStats.h"
#include "game/train/SplineControllerInputRail.h"
#include "game/train/TrainCarManager.h"
#include "game/train/TrainManager.h"
#include "game/ui/DistanceTravelled.h"
#include "game/ui/UIManager.h"
#include "game/ui/my_fade_manger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What `raildrive validate` reports about a level scene: the complete interface scene of the
// fixtures, broken one way at a time, gains exactly the lines that name the fault.
namespace {

class LevelRunChecksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test without controllers works on this load; the table test loads the scene again
        // for each case.
        load("LevelInterface");
    }
    static rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The accessors look their object up at each call, so after a reload they give the component
    // of the scene loaded last.
    static GameManager& run() { return *object("/Run").getComponent<GameManager>(); }
    static UIManager& ui() { return *object("/UI").getComponent<UIManager>(); }
    static SplineControllerInputRail& throttle() {
        return *object("/Throttle").getComponent<SplineControllerInputRail>();
    }
    // Every check of every component of the scene, as validate runs them after the build.
    static std::vector<std::string> sceneProblems() {
        std::vector<std::string> problems;
        // A std::function, captured by reference, lets the lambda call itself for the children of
        // an object.
        std::function<void(const rd::GameObject&)> visit = [&](const rd::GameObject& o) {
            // An object's own components come before its children, which fixes the order of the
            // expected lines. Nothing here asks whether an object is active, so switched-off
            // levels and trains are checked as well.
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                const rd::Component& c = o.componentAt(i);
                // A fresh list for each component, so that its description is put in front of just
                // the lines its own checks added.
                std::vector<std::string> found;
                for (const auto& check : c.typeInfo().allChecks())
                    check(c, found);
                for (const auto& f : found)
                    problems.push_back(c.describe() + ": " + f);
            }
            for (std::size_t i = 0; i < o.childCount(); ++i)
                visit(o.child(i));
        };
        const rd::Scene& scene = *rd::Scene::active();
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            visit(scene.root(i));
        return problems;
    }
};

// One way to break the scene. breakIt runs after the load, and problems is the complete list
// expected, so a change that sets off one line too many fails as well.
struct BreakCase {
    const char* name;
    std::function<void()> breakIt;
    std::vector<std::string> problems;
};

TEST_F(LevelRunChecksTest, EachFaultOfTheLevelSceneIsNamed) {
    // The functions look their objects up when they are called, since each case loads the scene
    // again and a pointer taken while the table is built would belong to an earlier load. The
    // first case is the baseline: the untouched scene gives no line, so the lines of the other
    // cases come from their changes.
    const BreakCase cases[] = {
        {"nothing broken", [] {}, {}},
        {"a level object left switched on",
         [] { object("/Levels/Career/Level3").setActive(true); },
         {"/Run (GameManager): the career level 3 /Levels/Career/Level3 is switched on: the run switches on "
          "only the "
          "level it plays"}},
        {"a level object without its data",
         [] { rd::GameObject::create("Bonus", &object("/Levels/Racing")).setActive(false); },
         {"/Run (GameManager): the racing level 20 /Levels/Racing/Bonus has no LevelStats"}},
        {"a level's track that a crash would leave on, and no time",
         [] {
             // The expected list names the time limit before the track although the track is
             // changed first: the order is that of the checks, not of the changes.
             object("/Levels/Endless/Level0/Track").setTag("Untagged");
             object("/Levels/Endless/Level0").getComponent<LevelStats>()->time = 0;
         },
         {"/Run (GameManager): the endless level 0 /Levels/Endless/Level0: its time limit is 0 s; the "
          "countdown "
          "would end the run at once",
          "/Run (GameManager): the endless level 0 /Levels/Endless/Level0: splines entry 0 "
          "/Levels/Endless/Level0/Track is not tagged \"Splines\", so a crash or a fall leaves it on"}},
        {"a mission box whose start button calls something else",
         [] {
             // The button keeps its binding and only the operation's name changes, so the check
             // has to look at what is called and not just at whether something is bound.
             object("/Canvas/MissionBox/Start").getComponent<rd::Button>()->onClick.front().operation =
                 "StartLevel";
         },
         {"/Run (GameManager): the mission box /Canvas/MissionBox has no button bound to "
          "DeactiveMissionDialog of "
          "/Run, so the countdown never starts"}},
        {"a mission label without the typing sound, a main camera without a camera",
         [] {
             // Both fields still name existing objects. What the checks miss is another component
             // on them: an AudioSource beside the Label of the clock, and a Camera on the light.
             run().missionText = object("/Canvas/Clock").getComponent<rd::Label>();
             run().MainCam = &object("/Light");
         },
         {"/Run (GameManager): MainCam /Light has no Camera to film the level with",
          "/Run (GameManager): missionText /Canvas/Clock has no AudioSource for the typing sound"}},
        {"voice-overs that ignore the effects volume",
         [] { run().VOaudio = object("/Trains/Train0/BrakeSound").getComponent<rd::AudioSource>(); },
         {"/Run (GameManager): VOaudio /Trains/Train0/BrakeSound has no Sounds, so it ignores the effects "
          "volume"}},
        {"a selectable train that the track does not see and cannot fall",
         [] {
             // Entries count from 0, so Train1 is entry 1. Both changes concern the same body, and
             // each must bring its own line.
             object("/Trains/Train1/Car/Body").setTag("Untagged");
             object("/Trains/Train1/Car/Body").getComponent<rd::Rigidbody>()->isKinematic = true;
         },
         {"/Run (GameManager): PlayerTrains entry 1 /Trains/Train1: the body /Trains/Train1/Car/Body is "
          "tagged "
          "\"Untagged\", not \"Player\": the track's volumes do not see it",
          "/Run (GameManager): PlayerTrains entry 1 /Trains/Train1: the Rigidbody of /Trains/Train1/Car/Body "
          "is "
          "kinematic, so it cannot fall from a broken bridge"}},
        {"the endless train without its braking smoke",
         [] { object("/Trains/FreeTrain").getComponent<TrainManager>()->smokeParticle = nullptr; },
         {"/Run (GameManager): FreeModeTrain /Trains/FreeTrain: its TrainManager has no smokeParticle (shown "
          "when it "
          "brakes at the finish)"}},
        {"a rival whose body would win the level for the player",
         [] {
             // No list names this train as one of the player's, so the checks take it for a
             // computer-driven one, whose body has to carry the tag "Train AI".
             rd::GameObject& rival = rd::GameObject::create("Rival");
             rival.setActive(false);
             rival.addComponent<TrainManager>();
             rd::GameObject& car = rd::GameObject::create("Car", &rival);
             // The car's three followers stay unset, which accounts for the three further lines
             // about Waggon, FrontAxis and BackAxis.
             car.addComponent<TrainCarManager>();
             rd::GameObject& body = rd::GameObject::create("Body", &car);
             body.setTag("Player");
             body.addComponent<rd::BoxCollider>();
         },
         {"/Run (GameManager): the computer-driven train /Rival: the body /Rival/Car/Body is tagged "
          "\"Player\", not "
          "\"Train AI\"",
          "/Rival/Car (TrainCarManager): Waggon names no follower, so the car is never put on the track",
          "/Rival/Car (TrainCarManager): FrontAxis names no follower, so the car is never put on the track",
          "/Rival/Car (TrainCarManager): BackAxis names no follower, so the car is never put on the track"}},
        {"a train of the endless content's own list is the player's, not a rival",
         [] {
             // Built much like the rival above, again with a body tagged "Player", but listed in
             // the PlayerTrains of a FreeModeHandler. That makes the tag the right one, so no line
             // is expected.
             rd::GameObject& spare = rd::GameObject::create("Spare");
             spare.setActive(false);
             spare.addComponent<TrainManager>();
             rd::GameObject& car = rd::GameObject::create("Car", &spare);
             auto* cars = car.addComponent<TrainCarManager>();
             rd::GameObject& body = rd::GameObject::create("Body", &car);
             body.setTag("Player");
             body.addComponent<rd::BoxCollider>();
             body.addComponent<rd::Rigidbody>()->useGravity = false;
             // One follower serves all three fields, which is enough to avoid the lines that the
             // rival's car brought.
             cars->Waggon = cars->FrontAxis = cars->BackAxis = body.addComponent<rd::SplineFollower>();
             // The handler becomes a component of the scene too, so the walk also visits it and
             // anything it reported would spoil the empty list.
             auto* handler = rd::GameObject::create("Endless").addComponent<FreeModeHandler>();
             handler->PlayerTrains = {&spare};
             handler->Level = &object("/Levels/Endless/Level0");
         },
         {}},
        {"a ninth selectable train",
         [] {
             // Every entry of the throttle drives its train, as a full scene's would.
             auto& trains = run().PlayerTrains;
             // Repeats the first train until there are nine. The duplicates bring no line of their
             // own, so only the count is reported.
             while (trains.size() < 9)
                 trains.push_back(trains.front());
             // Throttle entries and trains go together by index, so the repeated first train needs
             // copies of entry 0. The loop stops before entry 8, which belongs to the endless
             // train; that leaves 0 to 7, the eight selectable places.
             for (std::size_t i = 2; i < 8; ++i)
                 throttle().playerTrain[i] = throttle().playerTrain[0];
         },
         {"/Run (GameManager): PlayerTrains holds 9 trains; the throttle's entry 8 is the endless train, so "
          "at most "
          "8 can be selectable"}},
        {"a throttle without the brake position",
         [] { throttle().min = 0; },
         {"/Throttle (SplineControllerInputRail): the throttle runs from 0 to 1; it must run from -1 (the "
          "brake) "
          "to 1"}},
        {"a throttle entry that drives another train, and the endless train without its brake sound",
         [] {
             // The follower is a working one that merely sits on the wrong train, so the check has
             // to compare it with the train at the same index.
             throttle().playerTrain[1].splineController[0] =
                 object("/Trains/Train0/Car/Body").getComponent<rd::SplineFollower>();
             // Entry 8 lies beyond the selectable trains and must be checked like theirs.
             throttle().playerTrain[8].Brakes = nullptr;
         },
         {"/Throttle (SplineControllerInputRail): playerTrain entry 1: the follower /Trains/Train0/Car/Body "
          "is not "
          "on /Trains/Train1, the train it drives",
          "/Throttle (SplineControllerInputRail): playerTrain entry 8 has no Brakes sound"}},
        {"a win panel showing from the start, paying its reward at once",
         [] { object("/Canvas/WinPanel").setActive(true); },
         {"/UI (UIManager): WinDialouge /Canvas/WinPanel is switched on: it would show from the start of the "
          "level",
          "/Canvas/WinPanel (MissionCompleteHandler): its object is switched on in the scene as built, so it "
          "pays a "
          "reward when the level starts"}},
        {"a reward label off its panel and a muted source that ignores the settings",
         [] {
             // The label exists but lies beside the win panel and not under it, so it would not
             // appear together with that panel.
             ui().TimeRewardWin = object("/Canvas/Clock").getComponent<rd::Label>();
             // The list already holds two sources, so the one added here is entry 2.
             ui().stopAudios.push_back(object("/Trains/Train0/BrakeSound").getComponent<rd::AudioSource>());
         },
         {"/UI (UIManager): TimeRewardWin /Canvas/Clock is not on WinDialouge /Canvas/WinPanel, the panel "
          "that "
          "shows it",
          "/UI (UIManager): stopAudios entry 2 /Trains/Train0/BrakeSound has no Sounds, so it ignores the "
          "volume "
          "settings"}},
        {"a second fader",
         [] {
             // Both faders report the fault, the one from the scene file included. The new one is
             // created later under the same parent, and its line comes second.
             rd::GameObject& fader = rd::GameObject::create("Fader2", &object("/Canvas"));
             fader.addComponent<rd::UiImage>();
             fader.addComponent<my_fade_manger>();
         },
         {"/Canvas/Fader (my_fade_manger): the scene holds 2 faders; the intro fades only the one made last",
          "/Canvas/Fader2 (my_fade_manger): the scene holds 2 faders; the intro fades only the one made "
          "last"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again undoes the changes of the case before; without it the faults would pile up
        // and later lists would be too long.
        load("LevelInterface");
        c.breakIt();
        EXPECT_EQ(sceneProblems(), c.problems);
    }
}

TEST_F(LevelRunChecksTest, ALevelSceneWithoutItsControllersSaysWhatIsMissing) {
    // With these static pointers cleared the checks see a level without its controllers, although
    // the objects themselves are still loaded.
    UIManager::instance = nullptr;
    my_fade_manger::instance = nullptr;
    SplineControllerInputRail::instance = nullptr;
    DistanceTravelled::instance = nullptr;
    std::vector<std::string> problems;
    // The checks are called directly and not through sceneProblems, so the texts come without the
    // component's description in front.
    for (const auto& check : run().typeInfo().allChecks())
        check(run(), problems);
    // Each text may stand anywhere in the list, so other problems reported beside them do not fail
    // the test.
    for (const std::string expected :
         {"the scene has no UIManager to show the results",
          "the scene has no my_fade_manger to fade the intro",
          "the scene has no SplineControllerInputRail to drive the train",
          "the scene has no DistanceTravelled to count an endless run's distance"})
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end()) << expected;
}

} // namespace
