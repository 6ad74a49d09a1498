#include "platform/core/Scene.h"
#include "platform/ui/PictureFile.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

// The contact sheet of the built-in pictures (tests/fixtures/scenes/PictureSheet.json): one
// cell for each, in the library's order, ten to a row of 160 by 165 pixels on a 1600 × 1000
// frame. To look at it:
//   raildrive --headless --render --window 1600x1000 --assets tests/fixtures --scene PictureSheet
//             --script FILE   (a script of "frames 2" and "screenshot sheet.png")
namespace {

constexpr int kColumns = 10;
constexpr float kCellWidth = 160, kCellHeight = 165;

// Where the middle of the picture in cell `index` lands on the frame, in pixels from the top
// left (pictures sit 10 pixels above their cell's middle, over the cell's name).
rd::Vec2 pictureMiddle(std::size_t index) {
    const float column = float(index % kColumns), row = float(index / kColumns);
    return {column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2 - 10};
}

std::size_t indexOf(const std::string& name) {
    const auto& names = rd::SpriteLibrary::builtInNames();
    return std::size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

} // namespace

class PictureSheet : public EngineFixture {};

TEST_F(PictureSheet, ShowsEveryBuiltInPictureInTheLibrarysOrder) {
    load("PictureSheet");
    const rd::GameObject* canvas = rd::Scene::active()->find("/Canvas");
    ASSERT_TRUE(canvas);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < canvas->childCount(); ++i)
        if (const rd::GameObject* picture = canvas->child(i).find("Picture"))
            if (const auto* image = picture->getComponent<rd::UiImage>())
                shown.push_back(image->sprite.name());
    EXPECT_EQ(shown, rd::SpriteLibrary::builtInNames());
}

TEST(PictureSheetScreenshot, PicturesReachTheScreenAsTheyWereDrawn) {
    const auto dir = std::filesystem::temp_directory_path() / "raildrive-picture-sheet";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "sheet.png";
    std::filesystem::remove(shot);
    std::ofstream(dir / "shot.script")
        << "scene PictureSheet\nframes 2\nscreenshot " << shot.string() << "\n";
    const std::string command = std::string(RAILDRIVE_EXE) +
                                " --headless --render --window 1600x1000 --assets " +
                                RAILDRIVE_TEST_FIXTURES + " --data-dir " + dir.string() + " --script " +
                                (dir / "shot.script").string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string error;
    auto image = rd::PictureFile::read(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 1600);

    auto at = [&](const std::string& name, rd::Vec2 offset = {}) {
        const rd::Vec2 p = pictureMiddle(indexOf(name)) + offset;
        return image->pixel(int(p.x), int(p.y));
    };
    const rd::Color face = at("avatar_2");
    EXPECT_GT(face.r, face.g) << "a warm face in the middle of the avatar";
    EXPECT_GT(face.g, face.b);
    const rd::Color pause = at("icon_pause", {-14, 0});
    EXPECT_GT(pause.r + pause.g + pause.b, 2.9f) << "the white bar of the pause icon";
    const rd::Color gap = at("icon_pause");
    EXPECT_LT(gap.r + gap.g + gap.b, 1.0f) << "the dark cell between the bars";
    const rd::Color coin = at("icon_coin", {-20, 10});
    EXPECT_GT(coin.r, 0.85f) << "gold";
    EXPECT_LT(coin.b, 0.5f);
}
