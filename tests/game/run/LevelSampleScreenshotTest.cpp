/*
 * Starts the game's executable as a separate process, lets it draw the LevelSample scene into a
 * picture and judges that picture by counting pixels. The test first writes a script with the
 * screenshot command, then waits for the process to end and reads the picture back.
 */
#include "platform/ui/PictureFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

// The sample level built from its compact file and drawn offscreen from above: track, bridge,
// tunnel portals and station all reach the picture.
TEST(LevelSampleScreenshot, BuiltLevelShowsTrackAndItsModels) {
    const auto dir = std::filesystem::temp_directory_path() / "raildrive-level-shot";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "level.png";
    // Removes the picture of an earlier run, which would otherwise let the test pass when nothing
    // new is drawn.
    std::filesystem::remove(shot);
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "shot.script") << "frames 2\nscreenshot " << shot.string() << "\n";
    const std::string command = std::string(RAILDRIVE_EXE) + " --headless --render --assets " +
                                RAILDRIVE_TEST_FIXTURES + " --scene LevelSample --data-dir " + dir.string() +
                                " --script " + (dir / "shot.script").string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit status means something only after a normal exit, so WIFEXITED is asked first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string error;
    auto image = rd::PictureFile::read(shot, &error);
    ASSERT_TRUE(image) << error;

    // A pixel near the corner serves as the background colour; a pixel counts as drawn when it
    // differs from it by more than 0.1.
    const rd::Color sky = image->pixel(20, 20);
    int redBridge = 0, drawn = 0;
    for (int y = 150; y < 450; ++y)
        for (int x = 300; x < 1100; ++x) {
            const rd::Color c = image->pixel(x, y);
            if (glm::distance(glm::vec3(c.r, c.g, c.b), glm::vec3(sky.r, sky.g, sky.b)) > 0.1f) ++drawn;
            if (c.r > 0.4f && c.r > 2 * c.g && c.r > 2 * c.b) ++redBridge; // the steel bridge's red truss
        }
    EXPECT_GT(drawn, 3000) << "the level's objects cover part of the view";
    EXPECT_GT(redBridge, 100) << "the bridge stands on the track";
    // The scanned area has 800 * 300 = 240000 pixels, so fewer than 120000 may be drawn.
    EXPECT_LT(drawn, 800 * 300 / 2) << "most of the view is still background";
}
