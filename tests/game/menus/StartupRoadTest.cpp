/*
 * Plays two launches of the real executable from scripts and checks the exit status of each. A
 * test makes one scratch folder, and launch() writes a script into it and runs the game with that
 * same folder as its data directory. What the first launch stores is therefore what the second one
 * starts from, so the order of the two launches matters.
 */
#include "support/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// The road a new player walks, in the real executable over the shipped assets, with taps of the
// pointer: two launches of the game on one data folder.

namespace {

// Empties the folder left by an earlier run, so it is called once per test, before the first
// launch; a second call with the same name would wipe the stored progress.
std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("raildrive-road-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ScriptOutcome launch(const std::filesystem::path& dir, const std::string& name, const std::string& script) {
    const auto file = dir / (name + ".script");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game is started to read it.
    std::ofstream(file) << script;
    return runRaildrive("--headless --assets " + std::string(RAILDRIVE_ASSETS_DIR) + " --data-dir " +
                        dir.string() + " --script " + file.string());
}

} // namespace

TEST(StartupRoad, AFreshInstallWalksIntoTheMenuAndTheSecondLaunchIsNotAskedAgain) {
    const auto dir = scratch("fresh");
    // The waits of 5.5 and 0.7 seconds add up to 6.2, either side of the six seconds at which the
    // skip button appears. The claimed reward takes the coins from 500 to 700.
    const ScriptOutcome first = launch(dir, "first", R"(
expect scene == "Consent"
frames 2
expect active:/Canvas/Consent/Dialog == true
tap /Canvas/Consent/Dialog/Yes
wait-until scene == "Splash" 2
frames 2
expect event:"Splash" == 1
wait-until scene == "Intro" 8
wait 5.5
expect active:/Canvas/Skip == false
wait 0.7
tap /Canvas/Skip
wait-until scene == "MainMenu" 30
frames 2
expect active:/Canvas/ProfilePanel == true
expect active:/Canvas/DailyRewardPanel == true
expect text:/Canvas/Header/CoinChip/Coins == "500"
expect text:/Canvas/Header/ProfileChip/Name == "Player3245"
expect event:"Main Menu" == 1
expect log:"user consent given" == 1
tap /Canvas/DailyRewardPanel/Claim
frames 3
expect pref:Coins == 700
expect text:/Canvas/Header/CoinChip/Coins == "700"
tap /Canvas/DailyRewardPanel/RewardPopup/Ok
tap /Canvas/DailyRewardPanel/Close
type /Canvas/ProfilePanel/NameField "Ada"
tap /Canvas/ProfilePanel/Avatar2
tap /Canvas/ProfilePanel/Save
expect pref:name == "Ada"
expect pref:avatar == 2
expect text:/Canvas/Header/ProfileChip/Name == "Ada"
tap /Canvas/Header/Settings
frames 2
slide /Canvas/SettingsPanel/MusicSlider 0.25
frames 1
expect pref:MusicVolume == 0.25
tap /Canvas/SettingsPanel/Close
wait 0.6
expect active:/Canvas/SettingsPanel == false
)");
    EXPECT_EQ(first.status, 0) << first.output;

    // Nothing is tapped this time: the 38.5 second wait outlasts the 38 second film, and the name
    // and the 700 coins have to come from the data folder.
    const ScriptOutcome second = launch(dir, "second", R"(
frames 2
expect scene == "Splash"
expect log:"user consent given" == 1
expect log:"user consent refused" == 0
wait-until scene == "Intro" 8
wait 38.5
wait-until scene == "MainMenu" 30
frames 2
expect active:/Canvas/ProfilePanel == false
expect active:/Canvas/DailyRewardPanel == false
expect text:/Canvas/Header/ProfileChip/Name == "Ada"
expect text:/Canvas/Header/CoinChip/Coins == "700"
)");
    EXPECT_EQ(second.status, 0) << second.output;
}
