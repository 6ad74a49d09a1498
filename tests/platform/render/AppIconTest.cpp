#include "platform/render/AppIcon.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace rd {
namespace {

// The game's own icon is set by the game's content when the program starts; each case sets
// its own drawing and puts the game's back.
class AppIconTest : public ::testing::Test {
protected:
    void SetUp() override { gameIcon_ = appIconPixels(); }
    void TearDown() override {
        setAppIcon([pixels = gameIcon_] { return pixels; });
    }
    AppIconPixels gameIcon_;
};

TEST_F(AppIconTest, TheGameSetsAWholeIcon) {
    ASSERT_EQ(gameIcon_.size(), std::size_t(kIconSize) * kIconSize);
    // A rounded tile: clear in the corner, opaque in the middle.
    EXPECT_EQ(gameIcon_.front() >> 24, 0u);
    EXPECT_EQ(gameIcon_[(kIconSize / 2) * kIconSize + kIconSize / 2] >> 24, 255u);
}

TEST_F(AppIconTest, NoIconOrOneOfTheWrongSizeIsNoIconAndWritesNoFile) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "app-icon-test.png";
    for (auto draw : {std::function<AppIconPixels()>{},
                      std::function<AppIconPixels()>{[] { return AppIconPixels(10, 0xffffffffu); }}}) {
        setAppIcon(draw);
        EXPECT_TRUE(appIconPixels().empty());
        std::string error;
        std::filesystem::remove(file);
        EXPECT_FALSE(writeAppIcon(file, 4, &error));
        EXPECT_EQ(error, "the game has no icon");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

} // namespace
} // namespace rd
