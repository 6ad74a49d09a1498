/*
 * Checks the game's command line and script language from outside: most tests start the real
 * executable as a child process and compare its exit status and printed text. A test makes an
 * empty folder with scratch, passes it as --data-dir and, for script tests, puts a script there,
 * so runs within one test share a store while tests do not. Status 2 stands for refused arguments
 * and 1 for a run that failed. A few tests call the library directly, to prepare a store, hold it
 * open, or read the command table and the Exec quoting.
 */
#include "platform/app/DesktopEntryCommand.h"
#include "platform/core/Format.h"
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
#include <unistd.h>

namespace {

using Outcome = ScriptOutcome;

// The real executable with arguments.
Outcome raildrive(const std::string& args) {
    // The arguments are one piece of shell text, not a list: cases below rely on the shell for
    // quotes, $(printf ...) and &&. A path put into them unquoted must therefore hold no blanks.
    return runRaildrive(args);
}

// Empties the folder on each call, so files left by an earlier run cannot affect this one. Each
// caller needs its own name, and a second call with the same name deletes what the first one
// prepared.
std::string scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("raildrive-cli-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The stream is a temporary that closes at the end of its statement, so the script is complete on
// disk before the game starts. The name is fixed: a second script in the same folder replaces the
// first.
std::string writeScript(const std::string& dir, const std::string& text) {
    const auto file = dir + "/test.script";
    std::ofstream(file) << text;
    return file;
}

} // namespace

// All the cases share one folder, so the check after the loop covers them together: had a single
// one got as far as opening the store, preferences.db would be there.
TEST(CommandLine, BadArgumentsGetOneLineAndStatusTwo) {
    const std::string dir = scratch("bad-arguments");
    struct Case {
        std::string args;
        const char* says;
    };
    // The numbers lie just outside their types: 3000000000 is above 2147483647, 1e300 is above the
    // largest float (about 3.4e38) and 1e400 above the largest double (about 1.8e308). The shell's
    // printf makes the bad bytes: octal 303 starts a two-byte UTF-8 character that never ends, and
    // 377 occurs nowhere in UTF-8.
    const Case cases[] = {
        {"--bogus", "--bogus"},
        {"--fps zero", "'zero' is not a number of frames per second from 1 to 1000"},
        {"--window 12x", "--window"},
        {"prefs set Coins int", "value"},
        {"prefs set Coins long 3", "long"},
        // Numbers that are not finite, or too large for what they are read into.
        {"--fps nan", "--fps: 'nan' is not a number of frames per second from 1 to 1000"},
        {"--fps 1e400", "'1e400' is not a number of frames per second"},
        {"--max-seconds nan", "--max-seconds: 'nan' is not a number of seconds from 0.001 to 1000000000"},
        {"--max-seconds inf", "'inf' is not a number of seconds"},
        {"prefs set Coins int 3000000000", "prefs set: '3000000000' is not a 32-bit integer"},
        {"prefs set SoundVolume float 1e300", "prefs set: '1e300' is not a 32-bit float"},
        {"prefs set SoundVolume float nan", "prefs set: 'nan' is not a 32-bit float"},
        {"prefs set name string \"$(printf 'Zo\\303')\"", "prefs set: the text is not UTF-8"},
        {"prefs set \"$(printf '\\377')\" int 1", "prefs set: the key is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The option comes after the case's own words, so "prefs set Coins int" meets --data-dir
        // where its value should stand and must still report the missing value.
        const Outcome run = raildrive(c.args + " --data-dir " + dir);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/preferences.db")) << "a refused value opens no store";
}

// Text that another program wrote into the store prints as JSON all the same.
TEST(CommandLine, PrefsPrintsStoredTextThatIsNotUtf8) {
    // The fixture is copied under the name the game looks for in its data folder, which also keeps
    // the run away from the original file.
    const std::string dir = scratch("odd-text");
    std::filesystem::copy_file(std::string(RAILDRIVE_TEST_FIXTURES) + "/prefs/odd-rows.db",
                               dir + "/preferences.db");
    const Outcome shown = raildrive("prefs --data-dir " + dir);
    EXPECT_EQ(shown.status, 0) << shown.output;
    // The bytes EF BF BD are U+FFFD, the replacement character, expected wherever the stored key
    // or text is not valid UTF-8. The rest of each string must survive around it.
    EXPECT_NE(shown.output.find("\"\xef\xbf\xbdKey\": \"\xef\xbf\xbd(\""), std::string::npos) << shown.output;
    EXPECT_NE(shown.output.find("\"Coins\": 500"), std::string::npos) << shown.output;
}

// A script's numbers are read as the command line's and the store's are, with the same words.
TEST(ScriptRunner, NumbersThatAreNotFiniteOrDoNotFitFailTheirLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"frames 3000000000", "'3000000000' is not a number of frames from 0 to 2147483647"},
        {"frames nan", "'nan' is not a number of frames"},
        {"wait nan", "'nan' is not a number of seconds from 0 to 1000000000"},
        {"wait inf", "'inf' is not a number of seconds"},
        {"wait-until timescale == 3 nan", "'nan' is not a number of seconds"},
        {"set-pref SoundVolume float 1e300", "'1e300' is not a 32-bit float"},
        {"set-pref SoundVolume float -inf", "'-inf' is not a 32-bit float"},
        {"set-pref Coins int 2.5", "'2.5' is not a 32-bit integer"},
        {"set-pref name string \"Zo\xc3\"", "the text is not UTF-8"},
        {"slide /Canvas/Throttle 1e39", "slide /Canvas/Throttle: '1e39' is not a 32-bit float"},
    };
    std::string text = "scene Widgets\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    text += "expect pref:SoundVolume == 0\n"; // nothing refused was stored
    const Outcome run = runFixtureScript("numbers", text);
    EXPECT_EQ(run.status, 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(run.output.find(rd::format(".script:{}: {}", i + 2, cases[i].says)), std::string::npos)
            << cases[i].line << "\n"
            << run.output;
    EXPECT_NE(run.output.find("1 passed, 10 failed"), std::string::npos) << run.output;
}

// Each call is a process of its own, so the values shown at the end have come back from the file.
// The refused 12.5 in between must leave the 500 stored before it.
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

// Runs two scripts in one folder: a short one in which everything holds, then a longer one whose
// last line fails, to compare their counts and exit statuses.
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
    // This run has to come first: it expects print to give 0 for Coins, which nothing has set yet,
    // while the other script sets it to 40. Its three passes are the two expects and the
    // wait-until; print is not counted.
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

// Drawing is switched on with --render although the run is headless, since the script asks for
// triangles and draws above 0. The closing line must count the script's ten frames and no more, so
// the expects themselves run none.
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

// Five lines fail in five ways, and the run goes on after each, which the final count proves. A
// condition that is false reports the value found; a missing object or an unknown command has its
// own words instead.
TEST(ScriptRunner, FailuresNameTheLineTheConditionAndTheValueFound) {
    const std::string dir = scratch("fail");
    const std::string script =
        writeScript(dir, "expect text:/Canvas/Title == \"Other\"\nexpect text:/Nowhere == \"x\"\n"
                         "frobnicate now\nwait-until timescale == 3 0.25\nexpect pref:Coins > 1\n");
    const Outcome run = raildrive("--headless --scene Splash --data-dir " + dir + " --script " + script);
    EXPECT_EQ(run.status, 1);
    // Each text starts at the colon before the line number, so the script's path need not be
    // repeated. The wait-until asks for timescale 3 while it stays 1, so it fails only once its
    // 0.25 s are over.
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
    // A README that is missing or cannot be opened also reads as empty, so the test stops here
    // rather than reporting every command as absent.
    ASSERT_FALSE(readme.empty());
    const std::string usage = rd::ScriptRunner::usage();
    for (const auto& command : rd::ScriptRunner::commands()) {
        const std::string name = command.name;
        // Searching backwards from position 0 can match only at the start, so this asks that the
        // usage begin with the name and a blank: "scene NAME" passes for scene, a bare "scene"
        // would not.
        EXPECT_EQ(std::string(command.usage).rfind(name + " ", 0), 0u) << command.usage;
        EXPECT_NE(usage.find(command.usage), std::string::npos) << name;
        // Only the opening backtick is part of the search, so the README may go on with the
        // command's arguments inside the same quotes.
        EXPECT_NE(readme.find("`" + name), std::string::npos) << "README.md does not name `" << name << "`";
    }
}

// The menu button's scene is read on a background thread, in wall-clock time: a wait-until for it
// outlasts its game-time limit while the load is under way, and `scene` lets it land first.
TEST(ScriptRunner, AWaitForASceneLoadingInTheBackgroundLastsUntilItLands) {
    // The limit of 0 would end the first wait at once if loading time counted against it. The
    // second half asks for Empty while the menu may still be loading, then gives it three frames:
    // a load that landed late would replace Empty with MainMenu. The two passes are the wait-until
    // and the expect.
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

// The summary is asked for as well as the status, so a run that ends quietly before checking the
// scenes does not pass.
TEST(Validate, TheShippedScenesCheckClean) {
    const Outcome run = raildrive("validate");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("0 problems"), std::string::npos) << run.output;
}

TEST(CommandLine, DesktopEntryPutsTheGameInTheApplicationMenu) {
    const std::string home = scratch("desktop");
    // The helper puts the executable first, which leaves no room for a variable before it. So
    // --version runs as a first command, and after && the executable is started again by its path
    // with XDG_DATA_HOME set for that command alone.
    const Outcome run =
        raildrive("--version && XDG_DATA_HOME=" + home + " " + RAILDRIVE_EXE + " desktop-entry");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream entry(home + "/applications/raildrive.desktop");
    const std::string text((std::istreambuf_iterator<char>(entry)), {});
    EXPECT_NE(text.find("Name=RailDrive"), std::string::npos);
    EXPECT_NE(text.find(std::string("Exec=\"") + RAILDRIVE_EXE + "\""), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::exists(home + "/icons/hicolor/128x128/apps/raildrive.png"));
    // Written whole: a second run replaces both files and leaves no temporary file beside them.
    EXPECT_EQ(raildrive("--version && XDG_DATA_HOME=" + home + " " + RAILDRIVE_EXE + " desktop-entry").status,
              0);
    // Counts the folder's entries up to the default-constructed end iterator. Exactly one means
    // that the finished file is there and nothing else.
    for (const char* folder : {"/applications", "/icons/hicolor/128x128/apps"})
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home + folder), {}), 1) << folder;
}

// The Exec key quotes the executable as the desktop entry format asks: in double quotes, '"', '`',
// '$' and '\' after a backslash, '%' doubled, and then every backslash of the value doubled again.
TEST(CommandLine, TheDesktopEntryQuotesAnyExecutablePath) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // For a dollar sign the first step gives \$ and the second doubles the backslash, giving \\$.
    // A backslash becomes two and then four. The line break ends as \n with a single backslash, so
    // its escape must not go through the doubling.
    const Case cases[] = {
        {"/usr/games/raildrive", R"("/usr/games/raildrive")"},
        {"/opt/Rail Drive/raildrive", R"("/opt/Rail Drive/raildrive")"},
        {"/tmp/a\"b", R"("/tmp/a\\"b")"},
        {"/tmp/$HOME/`x`", R"("/tmp/\\$HOME/\\`x\\`")"},
        {"/tmp/back\\slash", R"("/tmp/back\\\\slash")"},
        {"/tmp/100%", R"("/tmp/100%%")"},
        {"/tmp/line\nbreak", R"("/tmp/line\nbreak")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rd::DesktopEntryCommand::execValue(c.path), c.exec) << c.path;
}

// A store that this user may read but not write: as root, the game runs as nobody, for whom a
// file or folder of root's is read-only; as anyone else the write bits come off.
TEST(CommandLine, AStoreThatCannotBeWrittenIsReadAndLeftAsItIs) {
    struct Case {
        const char* what;
        bool folderReadOnly;
    };
    // The first case blocks writing to the file itself; the second leaves the file writable but
    // lets nothing be created or removed beside it.
    for (const Case c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.what);
        const std::string dir = scratch(c.folderReadOnly ? "read-only-folder" : "read-only-file");
        const std::string file = dir + "/preferences.db";
        {
            // The block ends the store's life before the game starts, so that 500 is in the file
            // and this process no longer holds it.
            auto store = rd::PreferenceStore::open(file);
            store->setInt("Coins", 500);
        }
        std::ofstream(dir + "/check.script") << "expect pref:Coins == 500\nset-pref Coins int 600\n";
        std::string asUser;
        namespace fs = std::filesystem;
        // Permission bits do not stop root, so taking them off would test nothing; the game is
        // started as user 65534 instead. In the folder case the file is given to that user, which
        // leaves the folder as the only obstacle.
        if (getuid() == 0) {
            asUser = "TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups ";
            if (c.folderReadOnly) {
                ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
            }
        } else if (c.folderReadOnly) {
            fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        } else {
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        }
        // Taken as raw bytes after the setup and before either run, so the comparison below
        // notices any change to the file, not just a changed value.
        const std::string before = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Here too --version only makes room for the prefix in front of the second start. Its
        // output is thrown away, so the text checked is that of the command under test.
        const Outcome shown =
            raildrive("--version >/dev/null && " + asUser + RAILDRIVE_EXE + " prefs --data-dir " + dir);
        EXPECT_EQ(shown.status, 0) << shown.output;
        EXPECT_NE(shown.output.find("\"Coins\": 500"), std::string::npos) << shown.output;
        // The script's set-pref to 600 must succeed within the game, as status 0 shows, although
        // the value never reaches the file.
        const Outcome played =
            raildrive("--version >/dev/null && " + asUser + RAILDRIVE_EXE + " --headless --data-dir " + dir +
                      " --script " + dir + "/check.script");
        EXPECT_EQ(played.status, 0) << played.output;
        EXPECT_NE(played.output.find("with the values it holds, nothing will be saved"), std::string::npos)
            << played.output;
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before)
            << "the store is left as it was";
        // Being unable to write must not be taken for damage: no file with .damaged- in its name
        // may appear in the folder.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        // Gives the write bits back in both cases, because scratch could not empty a read-only
        // folder on the next run. Adding a bit that is already set changes nothing.
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    }
}

// The test's own process plays the running game by keeping the store open. The refusal has status
// 1, not 2, since the arguments are fine and only the store is busy.
TEST(CommandLine, PrefsSetSaysSoWhenARunningGameHoldsTheStore) {
    const std::string dir = scratch("held");
    auto running = rd::PreferenceStore::open(std::filesystem::path(dir) / "preferences.db");
    ASSERT_TRUE(running->isPersistent());
    running->setInt("Coins", 42);
    ASSERT_TRUE(running->commit());
    const Outcome refused = raildrive("prefs set Coins int 7 --data-dir " + dir);
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("cannot be written now"), std::string::npos) << refused.output;
    // Lets go of the store before the last run. The 42 committed earlier must then be there, not
    // the refused 7.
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
    // The search starts at the heading, so paths mentioned earlier on the page are not checked,
    // and it goes on to the end of the page.
    for (std::size_t at = page.find("`game/", glossary); at != std::string::npos;
         at = page.find("`game/", at + 1)) {
        // Cuts out the text between the two backticks: with the opening one at 10 and the closing
        // one at 25, that is 14 characters from position 11. The page names files without an
        // extension, so game/run/LevelPlan is looked up as game/run/LevelPlan.h.
        const std::string where = page.substr(at + 1, page.find('`', at + 1) - at - 1);
        EXPECT_TRUE(std::filesystem::exists(root / (where + ".h"))) << where << ".h";
        ++checked;
    }
    // Without this, a page that wrote its paths in another way would match nothing and pass.
    EXPECT_GT(checked, 0);
}
