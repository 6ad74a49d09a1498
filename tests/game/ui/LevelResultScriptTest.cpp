#include "support/GameProcess.h"

#include <gtest/gtest.h>

// Results of the fixture level played by the real executable: a win pays and unlocks once,
// pause and resume freeze and free the game, and a run that times out is lost.
TEST(LevelResultScript, AWinPaysOnceAfterPauseAndResumeAndATimeOutLoses) {
    const ScriptOutcome won = runFixtureScript("won", R"(set-pref PlayedFirstTime int 1
set-pref CurrentMode int 0
set-pref CurrentLevel int 0
set-pref Coins int 0
scene FixtureLevel
wait 8
tap /Canvas/MissionBox/Start
slide /Canvas/Controls/Throttle 0.5
wait 2
call UIManager Pause
expect timescale == 0
call UIManager Resume
expect timescale == 1
call GameManager MissionComplete
wait 7.9
expect active:/Canvas/Won == false
wait-until active:/Canvas/Won == true 1
expect timescale == 0
expect pref:Coins == 600
expect pref:UnlockedLevels == 1
expect event:"Mode 1 Level 1 Won" == 1
call GameManager MissionFailed
wait 2
expect active:/Canvas/Lost == false
expect pref:Coins == 600
)");
    EXPECT_EQ(won.status, 0) << won.output;
    EXPECT_NE(won.output.find("10 passed, 0 failed"), std::string::npos) << won.output;

    const ScriptOutcome timedOut = runFixtureScript("timed-out", R"(set-pref PlayedFirstTime int 1
set-pref CurrentMode int 0
set-pref CurrentLevel int 0
scene FixtureLevel
wait 8
tap /Canvas/MissionBox/Start
call Timer StartTimer 2
wait 1
expect active:/Canvas/Lost == false
wait-until active:/Canvas/Lost == true 2
expect event:"Mode 1 Level 1 Lost" == 1
expect pref:UnlockedLevels == 0
)");
    EXPECT_EQ(timedOut.status, 0) << timedOut.output;
    EXPECT_NE(timedOut.output.find("4 passed, 0 failed"), std::string::npos) << timedOut.output;
}
