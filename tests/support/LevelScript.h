#pragma once

#include <string>

// Runs a script through the real executable, headless, over the test fixtures' scenes, with a
// fresh data folder of its own; returns the exit status and everything it printed.
struct ScriptOutcome {
    int status = -1;
    std::string output;
};

ScriptOutcome runFixtureScript(const std::string& name, const std::string& script);
