/*
 * Starts a level through the run fixture and checks two cycles: the camera button walking the
 * Cameras list and ChangeTrain walking the level's train sets. A test calls play() first,
 * sometimes with a hook that edits the run before the level is set up, and then acts on the shared
 * object behind run(). Results are read back as scene paths of active objects, so a failed
 * comparison names the objects involved.
 */
#include "LevelRunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The camera button's list and its wrap, and the switch between the level's train sets.
namespace {

class LevelSwitchingTest : public LevelRunFixture {
protected:
    static std::vector<std::string> cameraPaths() {
        std::vector<std::string> paths;
        // An empty entry becomes "(none)", so it shows up as a mismatch in the list instead of
        // being dereferenced.
        for (const auto& camera : run().Cameras)
            paths.push_back(camera ? camera->path() : "(none)");
        return paths;
    }
    // The cameras of the list that are switched on now.
    static std::vector<std::string> camerasOn() {
        std::vector<std::string> on;
        for (const auto& camera : run().Cameras)
            if (camera->activeSelf()) on.push_back(camera->path());
        return on;
    }
};

struct CameraListCase {
    const char* name;
    int train;
    bool sceneCamera;
    std::vector<std::string> list;
};

TEST_F(LevelSwitchingTest, TheCameraListHoldsTheScenesCamerasThenTheTrainsThenTheMainCamera) {
    const CameraListCase cases[] = {
        {"train with both cameras",
         2,
         true,
         {"/SceneCam", "/Trains/Train2/Cockpit", "/Trains/Train2/PassCam", "/MainCam"}},
        {"no camera placed in the scene",
         2,
         false,
         {"/Trains/Train2/Cockpit", "/Trains/Train2/PassCam", "/MainCam"}},
        {"train without cameras", 0, true, {"/SceneCam", "/MainCam"}},
    };
    for (const CameraListCase& c : cases) {
        SCOPED_TRACE(c.name);
        play({.train = c.train}, [&] {
            // The hook runs before the train's cameras and the main camera are appended: clearing
            // the list here removes just /SceneCam from the expected result.
            if (!c.sceneCamera) run().Cameras.clear();
        });
        EXPECT_EQ(cameraPaths(), c.list);
    }
}

TEST_F(LevelSwitchingTest, TheCameraButtonGoesRoundTheListAndStartsAgain) {
    play({.train = 2}, [] { run().Cameras.clear(); });
    skipIntro();
    const std::vector<std::string> shown = {"/Trains/Train2/Cockpit", "/Trains/Train2/PassCam", "/MainCam",
                                            "/Trains/Train2/Cockpit", "/Trains/Train2/PassCam"};
    // Three cameras and five presses: presses 1 to 3 show each camera once, and presses 4 and 5
    // repeat the first two, which proves the wrap.
    for (std::size_t press = 0; press < shown.size(); ++press) {
        run().CameraSwitchBtn();
        EXPECT_EQ(camerasOn(), std::vector<std::string>{shown[press]}) << "press " << press + 1;
    }
}

TEST_F(LevelSwitchingTest, EachTrainChangeShowsTheNextSetAndWrapsAfterTheLast) {
    play({});
    // The level begins with the blue set on, so the first change gives red and the third returns
    // to blue. The blue set is two objects that must switch together.
    const std::vector<std::vector<std::string>> setsOn = {
        {"/Sets/Red"}, {"/Sets/Green"}, {"/Sets/Blue", "/Sets/BlueCars"}, {"/Sets/Red"}};
    for (std::size_t change = 0; change < setsOn.size(); ++change) {
        run().ChangeTrain();
        std::vector<std::string> on;
        for (const char* path : {"/Sets/Blue", "/Sets/BlueCars", "/Sets/Red", "/Sets/Green"})
            if (active(path)) on.push_back(path);
        EXPECT_EQ(on, setsOn[change]) << "change " << change + 1;
    }
}

TEST_F(LevelSwitchingTest, WithoutTrainSetsAChangeDoesNothing) {
    play({}, [] { run().trainObjects.clear(); });
    run().ChangeTrain();
    EXPECT_EQ(run().currentTrain, 0);
    EXPECT_TRUE(active("/Sets/Blue"));
}

} // namespace
