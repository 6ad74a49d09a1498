#include "support/GameProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

// A whole level played by the real executable, headless, on the fixture scene "FixtureLevel"
// (tests/fixtures/scenes/FixtureLevel.json): one career level on a short curved line, a train of
// a locomotive and two cars, the throttle, the brake and camera buttons, and the mission box.

TEST(FixtureLevelScript, ThePlayerStartsTheMissionDrivesBrakesAndSwitchesCameras) {
    // The throttle starts at the brake, so the train stands through the intro (7.5 s) with
    // its front car's body at 35 (front at 40, cars 10 long). Half throttle then gains 3 m/s
    // each second: 15 m/s, shown as 54 km/h, after 5 s and some 37 m further on, the second car 11 m behind
    // the first. The brake cuts the speed to 12.5 m/s and takes 10 m/s off each second.
    const ScriptOutcome run = runFixtureScript("drive", R"(set-pref PlayedFirstTime int 1
set-pref CurrentMode int 0
set-pref CurrentLevel int 0
set-pref currentPlayer int 0
scene FixtureLevel
wait 8
expect active:/Canvas/Controls == true
expect active:/Canvas/Go == false
expect field:TrainManager.Cars.0.Waggon.position < 35.1
tap /Canvas/MissionBox/Start
expect active:/Canvas/MissionBox == false
expect event:"Mode 1 Level 1 Start" == 1
expect field:Timer.stop == false
slide /Canvas/Controls/Throttle 0.5
wait 5
expect text:/Canvas/Controls/Speed == "54"
expect field:TrainManager.Cars.0.Waggon.position > 70
expect field:TrainManager.Cars.0.Waggon.position < 75
expect field:TrainManager.Cars.1.Waggon.position > 60
expect field:TrainManager.Cars.1.Waggon.position < 63
press /Canvas/Controls/Brake
frames 1
expect value:/Canvas/Controls/Throttle == -1
expect active:/Canvas/Controls/Held == true
wait 1
expect field:SplineControllerInputRail.sp < 10
release /Canvas/Controls/Brake
frames 1
expect value:/Canvas/Controls/Throttle == 0.5
expect active:/Canvas/Controls/Held == false
tap /Canvas/Controls/Camera
expect active:/ChaseCam == true
expect active:/MainCam == false
tap /Canvas/Controls/Camera
expect active:/ChaseCam == false
expect active:/MainCam == true
tap /Canvas/Controls/Camera
expect active:/ChaseCam == true
)");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "21 passed, 0 failed")) << run.output;
    EXPECT_FALSE(contains(run.output, "error")) << run.output;
}
