#include "platform/ui/PictureFile.h"
#include "support/GameProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A few seconds of a career, a racing and the endless level, drawn offscreen by the real
// executable over the shipped game; the pictures stay in <build>/screenshots for people to see.

namespace {

struct Drive {
    const char* name; // the picture is gameplay-<name>.png
    int mode;
    int level;
    int train;
};

const Drive kDrives[] = {{"career", 0, 0, 0}, {"racing", 1, 0, 6}, {"endless", 2, 0, 0}};

std::string driveScript(const Drive& drive, const std::filesystem::path& shot) {
    return "set-pref PlayedFirstTime int 1\n"
           "set-pref CurrentMode int " +
           std::to_string(drive.mode) + "\nset-pref CurrentLevel int " + std::to_string(drive.level) +
           "\nset-pref currentPlayer int " + std::to_string(drive.train) +
           "\nscene GamePlay\nwait 8\ntap /Canvas/MissionBox/Start\nslide /Canvas/Controls/Throttle 0.5\n"
           "wait 4\nscreenshot " +
           shot.string() + "\n";
}

int countPixels(const rd::Image& image, int x0, int y0, int x1, int y1, bool (*wanted)(rd::Color)) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (wanted(image.pixel(x, y))) ++count;
    return count;
}

} // namespace

class LevelScreenshot : public testing::TestWithParam<Drive> {};

TEST_P(LevelScreenshot, TheLevelIsDrivenBehindItsControls) {
    const Drive& drive = GetParam();
    const auto folder = std::filesystem::path(RAILDRIVE_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const auto shot = folder / ("gameplay-" + std::string(drive.name) + ".png");
    std::filesystem::remove(shot);
    const auto scriptFile =
        std::filesystem::temp_directory_path() / ("raildrive-shot-" + std::string(drive.name));
    std::ofstream(scriptFile) << driveScript(drive, shot);

    // 20 frames a second of the simulated clock keep the software renderer's work small.
    const ScriptOutcome run =
        runShippedScript(std::string("shot-") + drive.name, scriptFile.string(), "--render --fps 20");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string error;
    auto image = rd::PictureFile::read(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);

    // The brake button in the bottom-right corner, the throttle's orange fill up to half on the left.
    EXPECT_GT(countPixels(*image, 1060, 500, 1230, 670, [](rd::Color c) { return c.r > 0.7f && c.g < 0.3f; }),
              8000);
    EXPECT_GT(
        countPixels(*image, 45, 350, 145, 500,
                    [](rd::Color c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }),
        6000);
    // The world shows behind them: the fader has lifted and the mission box has gone (the endless
    // run goes without the sun, so the bar is low).
    EXPECT_GT(countPixels(*image, 400, 150, 880, 450, [](rd::Color c) { return c.r + c.g + c.b > 0.3f; }),
              480 * 300 * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenshot, testing::ValuesIn(kDrives),
                         [](const testing::TestParamInfo<Drive>& info) {
                             return std::string(info.param.name);
                         });
