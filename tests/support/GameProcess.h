#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The real executable, run as a player or a test script would run it.
struct ScriptOutcome {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Runs `raildrive ARGUMENTS` (a shell command line) and collects what it prints.
ScriptOutcome runRaildrive(const std::string& arguments);

// Runs a script headless over the test fixtures' scenes, with a fresh data folder of its own
// named after `name`; `options` go on the command line before the script.
ScriptOutcome runFixtureScript(const std::string& name, const std::string& script,
                               const std::string& options = "");

// Runs a script file headless over the game's shipped assets (the scenes and levels a player
// gets), with a fresh data folder of its own named after `name`; `options` go on the command
// line before the script.
ScriptOutcome runShippedScript(const std::string& name, const std::string& scriptFile,
                               const std::string& options = "");

// The script files (`*.script`) of a folder, in name order: the cases of a suite of scripts.
std::vector<std::string> scriptFilesIn(const std::filesystem::path& folder);

// A script's case name: "career-01.win.script" runs as career_01_win.
std::string scriptCaseName(const std::string& scriptFile);

// Whether a run's closing tally, "N passed, 0 failed", stands on a line of its own.
bool nothingFailed(const std::string& output);
