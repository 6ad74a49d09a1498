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
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(scriptFolder(), error))
        if (entry.is_regular_file() && entry.path().extension() == ".script")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// "career-01.win.script" runs as LevelScripts/Run/career_01_win.
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The run's closing tally, "N passed, 0 failed", on a line of its own.
bool nothingFailed(const std::string& output) {
    static const std::regex tally(R"((^|\n)\d+ passed, 0 failed(\r?\n|$))");
    return std::regex_search(output, tally);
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
