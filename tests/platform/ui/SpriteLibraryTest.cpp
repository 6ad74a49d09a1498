#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Asset.h"
#include "platform/engine/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/SpriteTextures.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(SpriteLibrary, EveryBuiltInShapeIsAWhiteShapeOnClear) {
    struct Case {
        const char* name;
        bool middleShows;
        bool sliced;
    };
    const std::vector<Case> cases{{"RoundedPanel", true, true}, {"RoundedSmall", true, true},
                                  {"Circle", true, false},      {"Ring", false, false},
                                  {"Arrow", true, false},       {"Lock", true, false},
                                  {"Star", true, false},        {"Coin", true, false},
                                  {"Check", false, false},      {"Cross", true, false}};
    EXPECT_EQ(rd::SpriteLibrary::builtInNames().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto sprite = rd::Asset<rd::Sprite>::load(c.name, &error);
        ASSERT_TRUE(sprite) << error;
        EXPECT_TRUE(rd::SpriteLibrary::exists(c.name));
        const rd::Image& picture = sprite->picture();
        EXPECT_EQ(picture.width(), picture.height());
        EXPECT_EQ(picture.pixel(0, 0).a, 0) << "a corner is clear";
        const rd::Color middle = picture.pixel(picture.width() / 2, picture.height() / 2);
        EXPECT_EQ(middle.a > 0.99f, c.middleShows);
        if (c.name != std::string("Coin") && c.middleShows) {
            EXPECT_EQ(middle, (rd::Color{1, 1, 1, 1}));
        }
        EXPECT_EQ(sprite->sliced(), c.sliced);
    }
}

TEST(SpriteLibrary, AnUnknownNameIsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(rd::SpriteLibrary::find("Teapot", &error));
    EXPECT_EQ(
        error,
        "no sprite named 'Teapot' (not added by the game, no file sprites/Teapot.png, not a built-in shape)");
    EXPECT_FALSE(rd::SpriteLibrary::exists("Teapot"));
    EXPECT_FALSE(rd::SpriteLibrary::exists("../scenes/Empty"));
}

TEST(SpriteLibrary, PicturesMadeInCodeAndPictureFilesComeBeforeTheShapes) {
    const auto assets = std::filesystem::temp_directory_path() / "raildrive-sprites";
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "sprites");
    ASSERT_TRUE(rd::Image(4, 2, {1, 0, 0, 1}).savePng(assets / "sprites" / "Star.png"));
    std::ofstream(assets / "sprites" / "Broken.png") << "not a picture";
    rd::EngineOptions options;
    options.assetsDir = assets;
    options.useDataDir = false;
    rd::Engine engine(options);

    const auto fromFile = rd::SpriteLibrary::find("Star");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->width(), 4);
    EXPECT_EQ(fromFile->picture().pixel(3, 1), (rd::Color{1, 0, 0, 1}));

    rd::SpriteLibrary::add("Star", std::make_shared<const rd::Sprite>(rd::Image(2, 2)));
    EXPECT_EQ(rd::SpriteLibrary::find("Star")->width(), 2);
    rd::SpriteLibrary::remove("Star");
    EXPECT_EQ(rd::SpriteLibrary::find("Star")->width(), 4);

    QuietLog quiet;
    std::string error;
    EXPECT_FALSE(rd::SpriteLibrary::find("Broken", &error));
    EXPECT_NE(error.find("cannot read the picture " + (assets / "sprites" / "Broken.png").string()),
              std::string::npos)
        << error;
}

TEST(SpriteTextures, OneTexturePerSpriteForAsLongAsTheSpriteIsHeld) {
    rd::NullRenderer renderer;
    rd::SpriteTextures textures;
    auto sprite = std::make_shared<const rd::Sprite>(rd::Image(8, 8, {1, 1, 1, 1}));
    const rd::TextureHandle first = textures.textureOf(renderer, sprite);
    EXPECT_TRUE(first);
    EXPECT_EQ(textures.textureOf(renderer, sprite), first);
    textures.releaseUnused(renderer);
    EXPECT_EQ(textures.size(), 1u);
    sprite.reset();
    textures.releaseUnused(renderer);
    EXPECT_EQ(textures.size(), 0u);
}
