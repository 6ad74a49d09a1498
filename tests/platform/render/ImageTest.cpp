/*
 * Exercises an in-memory image: pixel access with bounds checks, flipping and copying, refusal of
 * bad sizes, and saving to disk. Refusals show as an empty image or a false result, with the
 * reason in the log or in an error string.
 */
#include "platform/render/Image.h"

#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(Image, ReadsAndWritesPixelsAndIgnoresPlacesOutside) {
    rd::Image image(4, 3, {0, 0, 1, 1});
    image.setPixel(1, 2, {1, 0, 0, 1});
    image.setPixel(-1, 0, {1, 1, 1, 1});
    image.setPixel(4, 0, {1, 1, 1, 1});
    EXPECT_EQ(image.pixel(1, 2), (rd::Color{1, 0, 0, 1}));
    EXPECT_EQ(image.pixel(0, 0), (rd::Color{0, 0, 1, 1}));
    EXPECT_EQ(image.pixel(9, 9), (rd::Color{0, 0, 0, 0}));
    // Flipping three rows sends row 2 to row 3 - 1 - 2 = 0, so the red pixel keeps x = 1 and moves
    // to y = 0.
    image.flipRows();
    EXPECT_EQ(image.pixel(1, 0), (rd::Color{1, 0, 0, 1}));
    rd::Image patch(2, 2, {0, 1, 0, 1});
    image.blit(patch, 3, -1); // only its lower-left pixel lands inside
    EXPECT_EQ(image.pixel(3, 0), (rd::Color{0, 1, 0, 1}));
    EXPECT_EQ(image.pixel(3, 1), (rd::Color{0, 0, 1, 1}));
}

TEST(Image, RefusesSizesNoTextureCouldHold) {
    rd::Log::setEcho(false);
    EXPECT_TRUE(rd::Image(1, 100000).empty());
    EXPECT_TRUE(rd::Image(-3, 4).empty());
    rd::Log::setEcho(true);
    EXPECT_GE(rd::Log::countContaining("1x100000 pixels is larger"), 1u);
    // Four bytes per pixel: 3 * 2 * 4 = 24.
    EXPECT_EQ(rd::Image(3, 2).pixels().size(), 24u);
}

TEST(Image, SavesAPngFileOrSaysWhyNot) {
    const auto folder = std::filesystem::temp_directory_path() / "raildrive_image_test";
    std::filesystem::remove_all(folder);
    rd::Image image = rd::Image::checker(16, 8, 4, {1, 1, 1, 1}, {0, 0, 0, 1});
    std::string error;
    ASSERT_TRUE(image.savePng(folder / "shots" / "checker.png", &error)) << error;
    std::ifstream file(folder / "shots" / "checker.png", std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    EXPECT_FALSE(rd::Image().savePng(folder / "empty.png", &error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    // The temporary stream closes at the end of this statement, so the file exists before the next
    // save needs a folder of that name.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    EXPECT_FALSE(image.savePng(folder / "blocker" / "x.png", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos);
    std::filesystem::remove_all(folder);
}

} // namespace
