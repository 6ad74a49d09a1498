#include "game/run/LevelPlan.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

// The shipped levels against their design table (assets/levels/README.md): a mission states the
// time limit that its level's clock enforces, and the table gives the same limit.
namespace {

const std::filesystem::path kLevels = std::filesystem::path(RAILDRIVE_ASSETS_DIR) / "levels";

// The limit a mission states at its end: "... 58 seconds." or "... 1 minute 10.".
std::optional<int> statedLimit(const std::string& mission) {
    static const std::regex seconds(R"((\d+) seconds\.$)");
    static const std::regex minutes(R"((\d+) minutes? (\d+)\.$)");
    std::smatch m;
    if (std::regex_search(mission, m, seconds)) return std::stoi(m[1]);
    if (std::regex_search(mission, m, minutes)) return std::stoi(m[1]) * 60 + std::stoi(m[2]);
    return std::nullopt;
}

// "career-03" -> the limit column of row 3 of the "### Career" table.
std::map<std::string, std::string> tableLimits() {
    std::ifstream in(kLevels / "README.md");
    std::map<std::string, std::string> limits;
    std::string line, mode;
    static const std::regex row(R"(^\| (\d+) \|[^|]*\|[^|]*\| ([^|]+) \|)");
    while (std::getline(in, line)) {
        if (line.rfind("### ", 0) == 0) {
            mode = line.substr(4);
            for (char& c : mode)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        std::smatch m;
        if (!mode.empty() && std::regex_search(line, m, row)) {
            const int level = std::stoi(m[1]);
            limits[mode + (level < 10 ? "-0" : "-") + std::to_string(level)] = m[2];
        }
    }
    return limits;
}

TEST(LevelDesign, EveryMissionStatesTheTimeLimitOfItsClockAndTheTableAgrees) {
    const auto limits = tableLimits();
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLevels)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name == "endless") continue; // endless has no limit
        ++levels;
        SCOPED_TRACE(name);
        LevelPlan plan;
        const auto problem = LevelPlan::read(entry.path().string(), plan);
        ASSERT_FALSE(problem) << *problem;
        EXPECT_EQ(statedLimit(plan.mission), static_cast<int>(plan.time)) << plan.mission;
        ASSERT_TRUE(limits.count(name)) << "the design table has no row for it";
        EXPECT_EQ(limits.at(name), std::to_string(static_cast<int>(plan.time)));
    }
    EXPECT_GT(levels, 0) << "no level files in " << kLevels;
}

} // namespace
