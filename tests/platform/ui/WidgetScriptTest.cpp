/*
 * Checks the widget commands by their effect on a whole run of the program: a script goes in as
 * text, and an exit status and the printed output come back. The first test expects a clean run,
 * the second a refusal for each command, and the third reads pixels from a screenshot the script
 * saved. Each test passes its own short name, which keeps the folders of one apart from those of
 * another.
 */
#include "platform/ui/PictureFile.h"
#include "support/GameProcess.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

// The script runner's widget commands, run by the real executable on the fixture scene
// "Widgets" (tests/fixtures/scenes/Widgets.json).
namespace {

using Outcome = ScriptOutcome;

std::string scratch(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("raildrive-widgets-" + name);
    // Emptying the folder first means a picture found there later can't be left over from an
    // earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Runs a script headless over the test fixtures, with a data folder of its own.
ScriptOutcome runScript(const std::string& name, const std::string& script, const std::string& options = "") {
    return runFixtureScript("widgets-" + name, script, options);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(WidgetScript, TapSlideTypePressAndReleaseWorkAsAFingerDoes) {
    // The eight expects make up the tally checked below. Sliding to 7 ends at 1, the typed text
    // keeps its first eight characters, and a press on Sound released over Name leaves the toggle
    // on; the full tap after it turns it off.
    const Outcome run = runScript("drive", R"(scene Widgets
tap /Canvas/Play
expect active:/Canvas/Done == true
slide /Canvas/Throttle 0.5
expect value:/Canvas/Throttle == 0.5
slide /Canvas/Throttle 7
expect value:/Canvas/Throttle == 1
tap /Canvas/Half
expect value:/Canvas/Volume == 0.5
type /Canvas/Name "Rail driver 42"
expect text:/Canvas/Name == "Rail dri"
press /Canvas/Sound
release /Canvas/Name
expect field:Toggle.isOn == true
tap /Canvas/Sound
expect field:Toggle.isOn == false
expect active:/Canvas/Done == false
)");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "8 passed, 0 failed")) << run.output;
}

TEST(WidgetScript, AWidgetTheFingerCannotReachFailsWithTheReason) {
    const Outcome run = runScript("refuse", R"(scene Widgets
tap /Canvas/Covered
tap /Canvas/Hidden
tap /Canvas/Locked
press /Canvas/Backdrop
release /Canvas/Play
slide /Canvas/Play 1
type /Canvas/Play "x"
tap /Canvas/Nowhere
)");
    EXPECT_EQ(run.status, 1);
    for (const char* line :
         {":2: tap /Canvas/Covered: it is covered by /Canvas/Cover",
          ":3: tap /Canvas/Hidden: it is hidden (switched off)",
          ":4: tap /Canvas/Locked: it is not interactable",
          ":5: press /Canvas/Backdrop: it is covered by /Canvas/Panel",
          ":6: release /Canvas/Play: nothing is pressed (press first)",
          ":7: slide /Canvas/Play: it has no Slider", ":8: type /Canvas/Play: it has no InputField",
          ":9: no object at '/Canvas/Nowhere'"})
        EXPECT_TRUE(contains(run.output, line)) << line << "\n" << run.output;
    EXPECT_TRUE(contains(run.output, "0 passed, 8 failed")) << run.output;
}

TEST(WidgetScript, AScreenshotShowsTheButtonsInTheirColours) {
    const std::string dir = scratch("picture");
    const std::string shot = dir + "/widgets.png";
    // The press has no release, so Half is still held when the picture is taken, one frame later.
    const Outcome run =
        runScript("shoot", "scene Widgets\nframes 2\npress /Canvas/Half\nframes 1\nscreenshot " + shot + "\n",
                  "--render");
    // This comes before the status check, so that a machine unable to draw skips the test and
    // doesn't fail it.
    if (contains(run.output, "no renderer") || contains(run.output, "cannot open"))
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    std::string error;
    const auto picture = rd::PictureFile::read(shot, &error);
    ASSERT_TRUE(picture) << error;
    // The spots below are fixed pixel positions, which mean nothing at another width.
    ASSERT_EQ(picture->width(), 1280);

    struct Spot {
        const char* what;
        int x, y;
        rd::Color expected;
    };
    const rd::Color amber{0.973f, 0.588f, 0.118f, 1};
    const rd::Color panel{0.114f, 0.208f, 0.341f, 1};
    // For red, the held button gives 0.973 * 0.78 = 0.759, and the locked one, mixed half and half
    // with the panel, (0.759 + 0.114) / 2 = 0.436.
    const float dim = 0.78f;
    for (const Spot& s : {
             Spot{"the play button's face, beside its caption", 235, 190, amber},
             Spot{"the held button, darkened", 570, 420, {amber.r * dim, amber.g * dim, amber.b * dim, 1}},
             // Half-transparent over the panel while it is not interactable.
             Spot{"the locked button",
                  1045,
                  190,
                  {(amber.r * dim + panel.r) / 2, (amber.g * dim + panel.g) / 2,
                   (amber.b * dim + panel.b) / 2, 1}},
             Spot{"the panel between the buttons", 490, 120, panel},
         }) {
        SCOPED_TRACE(s.what);
        const rd::Color c = picture->pixel(s.x, s.y);
        EXPECT_NEAR(c.r, s.expected.r, 0.03);
        EXPECT_NEAR(c.g, s.expected.g, 0.03);
        EXPECT_NEAR(c.b, s.expected.b, 0.03);
    }
}
