#include "platform/prefs/PreferenceStore.h"
#include "platform/script/ScriptRunner.h"
#include "support/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

using Outcome = ScriptOutcome;

// The real executable with arguments.
Outcome raildrive(const std::string& args) {
    return runRaildrive(args);
}

std::string scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("raildrive-cli-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string writeScript(const std::string& dir, const std::string& text) {
    const auto file = dir + "/test.script";
    std::ofstream(file) << text;
    return file;
}

} // namespace

TEST(CommandLine, BadArgumentsGetOneLineAndStatusTwo) {
    for (const char* args :
         {"--bogus", "--fps zero", "--window 12x", "prefs set Coins int", "prefs set Coins long 3"}) {
        SCOPED_TRACE(args);
        const Outcome run = raildrive(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(CommandLine, PrefsSetAndShowRoundTripWithOptionsOnEitherSide) {
    const std::string dir = scratch("prefs");
    EXPECT_EQ(raildrive("prefs set Coins int 500 --data-dir " + dir).status, 0);
    EXPECT_EQ(raildrive("--data-dir " + dir + " prefs set SoundVolume float 0.5").status, 0);
    EXPECT_EQ(raildrive("prefs set name string \"Player One\" --data-dir " + dir).status, 0);
    const Outcome refused = raildrive("prefs set Coins int 12.5 --data-dir " + dir);
    EXPECT_EQ(refused.status, 2);
    const Outcome shown = raildrive("prefs --data-dir " + dir);
    EXPECT_EQ(shown.status, 0);
    EXPECT_NE(shown.output.find("\"Coins\": 500"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\"SoundVolume\": 0.5"), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\"name\": \"Player One\""), std::string::npos) << shown.output;
}

TEST(ScriptRunner, APassingScriptEndsWithItsCountAndStatusZero) {
    const std::string dir = scratch("pass");
    const std::string script = writeScript(dir, R"(# the splash
expect scene == "Splash"
frames 3
wait 0.5
expect text:/Canvas/Title == "RailDrive"
expect active:/Canvas/Subtitle == true
expect field:Canvas.referenceResolution != "x"
set-pref Coins int 40
expect pref:Coins >= 40
call /Canvas/Title NoSuchOperation
)");
    // The last line fails on purpose further below; first the happy part alone.
    std::ofstream(dir + "/happy.script")
        << "expect scene == \"Splash\"\nwait-until timescale == 1 1\nprint pref:Coins\n"
           "expect text:\"/Canvas/Title\" == \"RailDrive\"\n"; // a quoted path, as names with blanks need
    const Outcome happy =
        raildrive("--headless --scene Splash --data-dir " + dir + " --script " + dir + "/happy.script");
    EXPECT_EQ(happy.status, 0) << happy.output;
    EXPECT_NE(happy.output.find("\n0\n"), std::string::npos) << happy.output;
    EXPECT_NE(happy.output.find("3 passed, 0 failed"), std::string::npos) << happy.output;

    const Outcome run = raildrive("--headless --scene Splash --data-dir " + dir + " --script " + script);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("5 passed, 1 failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("FAILED " + script + ":10: the target has no operation 'NoSuchOperation'"),
              std::string::npos)
        << run.output;
}

TEST(ScriptRunner, StatsGiveTheCostOfTheLastFramesAndStatsPrintsItAtExit) {
    const std::string dir = scratch("stats");
    std::ofstream(dir + "/stats.script") << "frames 10\nexpect stats:triangles > 0\nexpect stats:draws > 0\n"
                                            "expect stats:frame-ms > 0\n";
    const Outcome run =
        raildrive("--headless --render --stats --data-dir " + dir + " --script " + dir + "/stats.script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stats: frames 10: median "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("MB"), std::string::npos) << run.output;
}

TEST(ScriptRunner, FailuresNameTheLineTheConditionAndTheValueFound) {
    const std::string dir = scratch("fail");
    const std::string script =
        writeScript(dir, "expect text:/Canvas/Title == \"Other\"\nexpect text:/Nowhere == \"x\"\n"
                         "frobnicate now\nwait-until timescale == 3 0.25\nexpect pref:Coins > 1\n");
    const Outcome run = raildrive("--headless --scene Splash --data-dir " + dir + " --script " + script);
    EXPECT_EQ(run.status, 1);
    for (const std::string want :
         {":1: text:/Canvas/Title == \"Other\" (found RailDrive)",
          ":2: text:/Nowhere == \"x\": no object at '/Nowhere'",
          ":3: unknown command 'frobnicate' (the commands: scene NAME | frames N |",
          ":4: timescale == 3 (found 1) after 0.25 s", ":5: pref:Coins > 1 (found 0)", "0 passed, 5 failed"})
        EXPECT_NE(run.output.find(want), std::string::npos) << want << "\n" << run.output;
}

// The command table is the one list of the script language: its usage text, and what the README
// tells players and developers the commands are.
TEST(ScriptRunner, EveryCommandHasItsUsageAndIsInTheReadme) {
    std::ifstream file(std::filesystem::path(RAILDRIVE_ASSETS_DIR).parent_path() / "README.md");
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(readme.empty());
    const std::string usage = rd::ScriptRunner::usage();
    for (const auto& command : rd::ScriptRunner::commands()) {
        const std::string name = command.name;
        EXPECT_EQ(std::string(command.usage).rfind(name + " ", 0), 0u) << command.usage;
        EXPECT_NE(usage.find(command.usage), std::string::npos) << name;
        EXPECT_NE(readme.find("`" + name), std::string::npos) << "README.md does not name `" << name << "`";
    }
}

// The menu button's scene is read on a background thread, in wall-clock time: a wait-until for it
// outlasts its game-time limit while the load is under way, and `scene` lets it land first.
TEST(ScriptRunner, AWaitForASceneLoadingInTheBackgroundLastsUntilItLands) {
    const ScriptOutcome run = runFixtureScript("background-load", R"(set-pref PlayedFirstTime int 1
scene LevelInterface
frames 1
call UIManager Menu
wait-until scene == "MainMenu" 0
scene LevelInterface
frames 1
call UIManager Menu
scene Empty
frames 3
expect scene == "Empty"
)");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("2 passed, 0 failed"), std::string::npos) << run.output;
}

TEST(Validate, TheShippedScenesCheckClean) {
    const Outcome run = raildrive("validate");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("0 problems"), std::string::npos) << run.output;
}

TEST(CommandLine, DesktopEntryPutsTheGameInTheApplicationMenu) {
    const std::string home = scratch("desktop");
    const Outcome run =
        raildrive("--version && XDG_DATA_HOME=" + home + " " + RAILDRIVE_EXE + " desktop-entry");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream entry(home + "/applications/raildrive.desktop");
    const std::string text((std::istreambuf_iterator<char>(entry)), {});
    EXPECT_NE(text.find("Name=RailDrive"), std::string::npos);
    EXPECT_NE(text.find(std::string("Exec=\"") + RAILDRIVE_EXE + "\""), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(home + "/icons/hicolor/128x128/apps/raildrive.png"));
}

TEST(CommandLine, PrefsSetSaysSoWhenARunningGameHoldsTheStore) {
    const std::string dir = scratch("held");
    auto running = rd::PreferenceStore::open(std::filesystem::path(dir) / "preferences.db");
    ASSERT_TRUE(running->isPersistent());
    running->setInt("Coins", 42);
    ASSERT_TRUE(running->commit());
    const Outcome refused = raildrive("prefs set Coins int 7 --data-dir " + dir);
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("cannot be written now"), std::string::npos) << refused.output;
    running.reset();
    const Outcome shown = raildrive("prefs --data-dir " + dir);
    EXPECT_NE(shown.output.find("\"Coins\": 42"), std::string::npos) << shown.output;
}

// The architecture page says where each odd name lives; a file moved or renamed shows here.
TEST(ArchitecturePage, TheOddNamesLiveWhereThePageSays) {
    const auto root = std::filesystem::path(RAILDRIVE_ASSETS_DIR).parent_path();
    std::ifstream file(root / "docs" / "architecture.md");
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto glossary = page.find("## Odd names");
    ASSERT_NE(glossary, std::string::npos);
    int checked = 0;
    for (std::size_t at = page.find("`game/", glossary); at != std::string::npos;
         at = page.find("`game/", at + 1)) {
        const std::string where = page.substr(at + 1, page.find('`', at + 1) - at - 1);
        EXPECT_TRUE(std::filesystem::exists(root / (where + ".h"))) << where << ".h";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
