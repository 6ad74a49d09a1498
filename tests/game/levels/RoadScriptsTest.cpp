#include "support/GameProcess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// The player's whole road through the shipped game, from the first screen of a fresh install to
// the levels and back, played through the real controls by the real executable: each
// tests/roads/<road>.script checks the store at every hand-over and leaves a picture of every
// scene it passes in <build>/screenshots (the scripts name the folder @SHOTS@).

namespace {

std::filesystem::path roadFolder() {
    return std::filesystem::path(RAILDRIVE_TEST_FIXTURES).parent_path() / "roads";
}

std::vector<std::string> roadFiles() {
    return scriptFilesIn(roadFolder());
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    return scriptCaseName(info.param);
}

// The script with the screenshot folder filled in, written where the run can read it.
std::filesystem::path preparedScript(const std::string& file, const std::filesystem::path& shots) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text = std::regex_replace(text, std::regex("@SHOTS@"), shots.string());
    const auto prepared = std::filesystem::temp_directory_path() /
                          ("raildrive-road-" + std::filesystem::path(file).filename().string());
    std::ofstream(prepared) << text;
    return prepared;
}

} // namespace

class RoadScripts : public testing::TestWithParam<std::string> {};

TEST_P(RoadScripts, Play) {
    const auto shots = std::filesystem::path(RAILDRIVE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string file = GetParam();
    const auto script = preparedScript(file, shots);
    // 20 frames a second of the simulated clock keep the software renderer's work small.
    const ScriptOutcome run = runShippedScript("road-" + std::filesystem::path(file).stem().string(),
                                               script.string(), "--render --fps 20");
    EXPECT_EQ(run.status, 0) << file << "\n" << run.output;
    EXPECT_TRUE(nothingFailed(run.output)) << file << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadScripts, testing::ValuesIn(roadFiles()), testName);
