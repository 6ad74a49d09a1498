#include "platform/ui/PictureFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

// The start scene drawn offscreen by the real executable, checked by what it shows.
TEST(SceneScreenshot, StartSceneShowsSkyGroundTrainOnItsTrackAndTitle) {
    const auto dir = std::filesystem::temp_directory_path() / "raildrive-shot";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "start.png";
    std::filesystem::remove(shot);
    std::ofstream(dir / "shot.script") << "frames 2\nscreenshot " << shot.string() << "\n";
    // The showcase scene of the test fixtures: a train on its track under the sky, a title, a map.
    const std::string command = std::string(RAILDRIVE_EXE) + " --headless --render --assets " +
                                RAILDRIVE_TEST_FIXTURES + " --scene Start --data-dir " + dir.string() +
                                " --script " + (dir / "shot.script").string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string error;
    auto image = rd::PictureFile::read(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);

    const rd::Color sky = image->pixel(20, 5);
    EXPECT_GT(sky.b, sky.r) << "a blue sky above";
    const rd::Color ground = image->pixel(1200, 650);
    EXPECT_GT(ground.g, ground.r) << "green ground below";
    EXPECT_GT(ground.g, ground.b);

    int titlePixels = 0, redPixels = 0;
    for (int y = 50; y < 130; ++y)
        for (int x = 400; x < 880; ++x) {
            const rd::Color c = image->pixel(x, y);
            if (c.r > 0.9f && c.g > 0.7f && c.b < 0.5f) ++titlePixels; // the yellow title
        }
    for (int y = 220; y < 400; ++y)
        for (int x = 400; x < 980; ++x) {
            const rd::Color c = image->pixel(x, y);
            if (c.r > 0.6f && c.g < 0.3f && c.b < 0.3f) ++redPixels; // the red train on its track
        }
    const rd::Color map = image->pixel(1060, 680);
    EXPECT_LT(map.r + map.g + map.b, 0.8f) << "the minimap's dark panel in the corner";
    int markerPixels = 0; // the minimap's marker sits in the middle of its panel
    for (int y = 575; y < 597; ++y)
        for (int x = 1135; x < 1157; ++x)
            if (const rd::Color c = image->pixel(x, y); c.r > 0.8f && c.g < 0.6f && c.b < 0.4f)
                ++markerPixels;
    EXPECT_GT(markerPixels, 20);
    EXPECT_GT(titlePixels, 2000);
    EXPECT_GT(redPixels, 2500);
}
