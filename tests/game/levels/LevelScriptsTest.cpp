#include "support/GameProcess.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

// Every level of the game played through by the real executable, headless, over the shipped
// scenes and level files: each tests/levels/<level>.<what>.script drives one run (a win, or the
// loss a hazard is there for) and checks what it leaves in the store and the analytics journal.

namespace {

std::filesystem::path scriptFolder() {
    return std::filesystem::path(RAILDRIVE_TEST_FIXTURES).parent_path() / "levels";
}

std::vector<std::string> scriptFiles() {
    return scriptFilesIn(scriptFolder());
}

// "career-01.win.script" runs as LevelScripts/Run/career_01_win.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    return scriptCaseName(info.param);
}

} // namespace

class LevelScripts : public testing::TestWithParam<std::string> {};

TEST_P(LevelScripts, Run) {
    const std::string file = GetParam();
    const ScriptOutcome run = runShippedScript(std::filesystem::path(file).stem().string(), file);
    EXPECT_EQ(run.status, 0) << file << "\n" << run.output;
    EXPECT_TRUE(nothingFailed(run.output)) << file << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScripts, testing::ValuesIn(scriptFiles()), testName);
