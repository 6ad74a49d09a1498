/*
 * Checks how sprites are found by name, what the built-in pictures look like, and how made
 * pictures are kept in memory, in the disk cache and as textures. Pictures are judged by probing
 * pixels at fractions of their size against colour tolerances, not by comparing them with stored
 * images. The library and the content cache are shared by the whole process, so a test that adds a
 * sprite or changes the cache folder puts that back before it ends.
 */
#include "platform/ui/SpriteLibrary.h"

#include "platform/core/Asset.h"
#include "platform/core/ContentCache.h"
#include "platform/engine/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/SpriteTextures.h"
#include "support/CacheEntries.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(SpriteLibrary, EveryBuiltInShapeIsAWhiteShapeOnClear) {
    struct Case {
        const char* name;
        bool middleShows;
        bool sliced;
    };
    // Ring and Check expect a middle pixel that is not fully opaque; the two Rounded shapes are
    // the ones expected to have stretch borders.
    const std::vector<Case> cases{{"RoundedPanel", true, true}, {"RoundedSmall", true, true},
                                  {"Circle", true, false},      {"Ring", false, false},
                                  {"Arrow", true, false},       {"Lock", true, false},
                                  {"Star", true, false},        {"Coin", true, false},
                                  {"Check", false, false},      {"Cross", true, false}};
    const auto& names = rd::SpriteLibrary::builtInNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end());
        std::string error;
        const auto sprite = rd::Asset<rd::Sprite>::load(c.name, &error);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_TRUE(sprite) << error;
        EXPECT_TRUE(rd::SpriteLibrary::exists(c.name));
        const rd::Image& picture = sprite->picture();
        EXPECT_EQ(picture.width(), picture.height());
        EXPECT_EQ(picture.pixel(0, 0).a, 0) << "a corner is clear";
        const rd::Color middle = picture.pixel(picture.width() / 2, picture.height() / 2);
        // Compares two truths, so it fails both when a solid middle is missing and when a hollow
        // one is filled. A half covered pixel, say alpha 0.5, counts as not showing.
        EXPECT_EQ(middle.a > 0.99f, c.middleShows);
        // Coin may have a middle of another colour. The std::string makes this a comparison of
        // text; two char pointers would be compared by address.
        if (c.name != std::string("Coin") && c.middleShows) {
            EXPECT_EQ(middle, (rd::Color{1, 1, 1, 1}));
        }
        EXPECT_EQ(sprite->sliced(), c.sliced);
    }
}

namespace {

// Looks at alpha alone and lets a faint trace of smoothing pass. It is a plain function so that
// the probe table below can hold it beside the lambdas.
bool clear(rd::Color c) {
    return c.a < 0.05f;
}

// Hue in degrees and saturation of a colour, to tell skin from the badges behind the faces.
std::pair<float, float> hueAndSaturation(rd::Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    // Black and greys have no hue, and both divisions below would be by zero for black.
    if (high <= 0 || high == low) return {0, 0};
    float hue = 0;
    // The + 6 and fmod wrap hues just below red into the range up to 360: (1, 0, 0.5) gives -0.5 +
    // 6 = 5.5, so 330 degrees and not -30.
    if (high == c.r)
        hue = 60 * std::fmod((c.g - c.b) / (high - low) + 6, 6.0f);
    else if (high == c.g)
        hue = 60 * ((c.b - c.r) / (high - low) + 2);
    else
        hue = 60 * ((c.r - c.g) / (high - low) + 4);
    return {hue, (high - low) / high};
}

// For example (1, 0.8, 0.6) has hue 30 and saturation 0.4 and passes, while the golden (1, 0.8, 0)
// has hue 48 and fails.
bool skin(rd::Color c) {
    const auto [hue, saturation] = hueAndSaturation(c);
    return c.a > 0.99f && hue >= 12 && hue <= 36 && saturation >= 0.2f && saturation <= 0.72f;
}

// Takes u from the left and v from the top, as fractions of the size. Both must stay below 1,
// because 1 would give an index one past the last pixel.
rd::Color at(const rd::Sprite& sprite, float u, float v) {
    return sprite.picture().pixel(int(u * float(sprite.width())), int(v * float(sprite.height())));
}

// Tells the drawings from the plain shapes by the case of the first letter: avatar_3 counts as
// drawn, Star does not. The cast is needed because islower is undefined for negative char values.
bool drawnInCode(const std::string& name) {
    return !name.empty() && std::islower(static_cast<unsigned char>(name[0]));
}

} // namespace

TEST(SpriteLibrary, EveryBuiltInNameMakesAPictureOfItsStatedSize) {
    for (const std::string& name : rd::SpriteLibrary::builtInNames()) {
        SCOPED_TRACE(name);
        std::string error;
        const auto sprite = rd::SpriteLibrary::find(name, &error);
        ASSERT_TRUE(sprite) << error;
        const auto size = rd::SpriteLibrary::builtInSize(name);
        ASSERT_TRUE(size);
        EXPECT_EQ(sprite->width(), size->width);
        EXPECT_EQ(sprite->height(), size->height);
        // Counts pixels more than half opaque; a picture of 100 by 100 needs over 1000 of them to
        // pass.
        int shown = 0;
        for (int y = 0; y < sprite->height(); ++y)
            for (int x = 0; x < sprite->width(); ++x)
                shown += sprite->picture().pixel(x, y).a > 0.5f;
        EXPECT_GT(shown, sprite->width() * sprite->height() / 10) << "more than a speck";
        // The capitalised shapes are left out of the edge check, so a new drawing gets it by
        // having a lower case name.
        if (!drawnInCode(name)) continue;
        // Textures repeat at their edges when scaled smoothly, so a drawing keeps off them.
        bool edgesClear = true;
        for (int x = 0; x < sprite->width(); ++x)
            edgesClear = edgesClear && clear(sprite->picture().pixel(x, 0)) &&
                         clear(sprite->picture().pixel(x, sprite->height() - 1));
        for (int y = 0; y < sprite->height(); ++y)
            edgesClear = edgesClear && clear(sprite->picture().pixel(0, y)) &&
                         clear(sprite->picture().pixel(sprite->width() - 1, y));
        EXPECT_TRUE(edgesClear);
    }
    // The avatars are numbered from 0 to 5, so this is the first name past the end.
    EXPECT_FALSE(rd::SpriteLibrary::builtInSize("avatar_6"));
}

TEST(SpriteLibrary, APictureIsMadeOnceAndSharedAfterwards) {
    const auto first = rd::SpriteLibrary::find("avatar_3");
    ASSERT_TRUE(first);
    // Compares the pointers, so an equal picture made a second time would fail.
    EXPECT_EQ(rd::SpriteLibrary::find("avatar_3"), first);
    EXPECT_EQ(rd::Asset<rd::Sprite>::load("avatar_3").get(), first.get());
    EXPECT_NE(rd::SpriteLibrary::find("avatar_4"), first);
}

TEST(SpriteLibrary, EveryAvatarHasAFaceInItsMiddleAndLooksUnlikeTheOthers) {
    std::vector<std::shared_ptr<const rd::Sprite>> avatars;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto avatar = rd::SpriteLibrary::find("avatar_" + std::to_string(i));
        ASSERT_TRUE(avatar);
        int skinPixels = 0;
        // Five steps each way give 25 probes. With 16 required, up to nine may land on something
        // other than skin, such as a drawn feature.
        for (float v = 0.46f; v <= 0.54f; v += 0.02f)
            for (float u = 0.46f; u <= 0.54f; u += 0.02f)
                skinPixels += skin(at(*avatar, u, v));
        EXPECT_GE(skinPixels, 16) << "of the 25 probes round the middle";
        EXPECT_TRUE(clear(at(*avatar, 0.02f, 0.02f))) << "a round badge leaves its corners clear";
        for (const auto& other : avatars) {
            float difference = 0;
            for (float v = 0.05f; v < 1; v += 0.05f)
                for (float u = 0.05f; u < 1; u += 0.05f) {
                    const rd::Color a = at(*avatar, u, v), b = at(*other, u, v);
                    // Adds up the three colour channels and leaves alpha out.
                    difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                }
            // The steps from 0.05 to 0.95 give 19 by 19 = 361 probes, so this is the mean
            // difference per probe, with the three channels summed.
            EXPECT_GT(difference / 361, 0.1f) << "against an earlier avatar";
        }
        // Added after the comparison, so that an avatar is never compared with itself and each
        // pair is compared once.
        avatars.push_back(avatar);
    }
}

TEST(SpriteLibrary, DrawnPicturesShowWhatTheirNamesSay) {
    // One point of one picture and the colour test it must pass. The lambdas below capture
    // nothing, which lets them convert to the function pointer.
    struct Probe {
        const char* name;
        float u, v;
        const char* what;
        bool (*holds)(rd::Color);
    };
    auto white = [](rd::Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f && c.a > 0.99f; };
    // The lead of red over blue keeps white out: (1, 0.75, 0.1) passes, (1, 1, 1) does not.
    auto gold = [](rd::Color c) { return c.a > 0.99f && c.r > 0.85f && c.g > 0.5f && c.r > c.b + 0.3f; };
    auto dark = [](rd::Color c) { return c.a > 0.99f && c.r + c.g + c.b < 0.9f && c.b > c.r; };
    auto green = [](rd::Color c) { return c.a > 0.99f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; };
    // Red must lead green as well, which tells the box from its ribbon: (1, 0.75, 0.1) is gold but
    // not red.
    auto red = [](rd::Color c) { return c.a > 0.99f && c.r > c.g + 0.35f && c.r > c.b + 0.35f; };
    auto lit = [](rd::Color c) { return c.a > 0.99f && c.r > 0.95f && c.g > 0.85f && c.b > 0.6f; };
    // Compares red with blue only, so a slight tint passes.
    auto grey = [](rd::Color c) { return c.a > 0.99f && std::abs(c.r - c.b) < 0.2f && c.r > 0.45f; };
    const std::vector<Probe> probes{
        {"icon_pause", 0.36f, 0.5f, "a bar, white for tinting", white},
        {"icon_pause", 0.5f, 0.35f, "the gap between the bars", clear},
        {"icon_play", 0.45f, 0.5f, "the triangle, white", white},
        {"icon_settings", 0.5f, 0.5f, "the gear's hole", clear},
        {"icon_coin", 0.3f, 0.6f, "gold", gold},
        {"icon_lock", 0.5f, 0.62f, "the keyhole", dark},
        {"icon_lock", 0.3f, 0.8f, "the gold body", gold},
        {"icon_trophy", 0.5f, 0.3f, "the gold cup", gold},
        {"reward_coins", 0.36f, 0.7f, "the top of the front stack", gold},
        {"reward_gift", 0.3f, 0.75f, "the red box", red},
        {"reward_gift", 0.5f, 0.75f, "the gold ribbon", gold},
        {"reward_train", 0.45f, 0.52f, "the dark locomotive", dark},
        {"level_locked", 0.4f, 0.56f, "the grey padlock", grey},
        {"day_claimed", 0.84f, 0.73f, "the green badge", green},
        {"splash_logo", 0.5f, 0.68f, "the lit headlight", lit},
        {"button_primary", 0.5f, 0.5f, "the amber face", gold},
    };
    for (const Probe& p : probes) {
        const auto sprite = rd::SpriteLibrary::find(p.name);
        ASSERT_TRUE(sprite) << p.name;
        const rd::Color c = at(*sprite, p.u, p.v);
        EXPECT_TRUE(p.holds(c)) << p.name << ": " << p.what << " (" << c.r << ", " << c.g << ", " << c.b
                                << ", " << c.a << ")";
    }
}

TEST(SpriteLibrary, TheLockIconIsClearOutsideItsShape) {
    const auto lock = rd::SpriteLibrary::find("icon_lock");
    ASSERT_TRUE(lock);
    const rd::Image& p = lock->picture();
    // The padlock spans the middle 66 % across; its shackle rises to a fifth of the height.
    int outside = 0, shownOutside = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            // Measures at the pixel's centre, so that both sides are treated alike: in a width of
            // 100 the first pixel lies at 0.005 and the last at 0.995.
            const float u = (float(x) + 0.5f) / float(p.width()), v = (float(y) + 0.5f) / float(p.height());
            // A box slightly larger than the shape, so that its smoothed outline is not counted as
            // outside.
            const bool aroundShape = u > 0.14f && u < 0.86f && v > 0.18f && v < 0.96f;
            if (aroundShape) continue;
            ++outside;
            shownOutside += p.pixel(x, y).a > 0.1f;
        }
    // Allows under one percent of stray pixels. At 100 by 100 the box holds 72 * 78 = 5616 pixels,
    // which leaves 4384 outside and a limit of 43.
    EXPECT_LT(shownOutside, outside / 100);
    EXPECT_LT(at(*lock, 0.5f, 0.35f).a, 0.5f) << "the backdrop shows through the shackle";
}

TEST(SpriteLibrary, StretchableFacesKeepTheirMiddleEvenSoThatStretchingShowsNoSeams) {
    for (const char* name : {"button_primary", "button_secondary", "panel_dialog", "panel_ribbon"}) {
        SCOPED_TRACE(name);
        const auto face = rd::SpriteLibrary::find(name);
        ASSERT_TRUE(face);
        ASSERT_TRUE(face->sliced());
        const rd::Vec4 border = face->border();
        // Rounds each border up, so that a column partly inside a border is left out: a width of
        // 100 with borders of 10.5 compares columns 11 to 88.
        const int left = int(std::ceil(border.x)), right = face->width() - int(std::ceil(border.z));
        ASSERT_LT(left, right);
        float worst = 0;
        for (int y = 0; y < face->height(); ++y)
            for (int x = left; x < right; ++x) {
                // Each pixel is compared with the first middle column of its own row, so colours
                // may change from top to bottom but not from left to right.
                const rd::Color a = face->picture().pixel(left, y), b = face->picture().pixel(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                  std::abs(a.a - b.a)});
            }
        EXPECT_LT(worst, 0.02f) << "every row is one colour between the side edges";
    }
    EXPECT_FALSE(rd::SpriteLibrary::find("button_round")->sliced());
}

TEST(SpriteLibrary, AnUnknownNameIsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(rd::SpriteLibrary::find("Teapot", &error));
    // The whole message is compared, so a change to its wording or to the places it lists must be
    // made here too.
    EXPECT_EQ(
        error,
        "no sprite named 'Teapot' (not added by the game, no file sprites/Teapot.png, not a built-in shape)");
    EXPECT_FALSE(rd::SpriteLibrary::exists("Teapot"));
    // A name that climbs out of the sprites folder must not count as a sprite.
    EXPECT_FALSE(rd::SpriteLibrary::exists("../scenes/Empty"));
}

TEST(SpriteLibrary, PicturesMadeInCodeAndPictureFilesComeBeforeTheShapes) {
    const auto assets = std::filesystem::temp_directory_path() / "raildrive-sprites";
    // Clears what an earlier run may have left behind.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "sprites");
    // Takes the name of a built-in shape on purpose. The file is 4 wide and the sprite added below
    // is 2 wide, so the width tells which source answered.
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
    // Removing the added sprite must uncover the file again, not the built-in shape.
    EXPECT_EQ(rd::SpriteLibrary::find("Star")->width(), 4);

    QuietLog quiet;
    std::string error;
    EXPECT_FALSE(rd::SpriteLibrary::find("Broken", &error));
    // Looks for the message within the error, so that more detail may surround it.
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
    // The sprite is still held here, so its texture must survive.
    textures.releaseUnused(renderer);
    EXPECT_EQ(textures.size(), 1u);
    // Drops the test's only reference. The texture can go only if SpriteTextures does not keep the
    // sprite alive itself.
    sprite.reset();
    textures.releaseUnused(renderer);
    EXPECT_EQ(textures.size(), 0u);
}

// A drawn picture is read back from the disk cache on the next launch (here: once the library
// forgets what it made); an entry cut short is drawn again and stored whole.
TEST(SpriteLibrary, DrawnPicturesComeBackFromTheCacheAndADamagedOneIsDrawnAgain) {
    auto& cache = rd::ContentCache::shared();
    cache.setFolder(cache_entries::scratchFolder("pictures"));
    // Another test may already have made this picture; without forgetting it, find could return
    // that one and write no entry to the new folder.
    rd::SpriteLibrary::forgetMade();
    const auto drawn = rd::SpriteLibrary::find("icon_pause");
    ASSERT_TRUE(drawn);
    const auto file = cache.fileOf("pictures", "icon_pause");
    ASSERT_TRUE(std::filesystem::exists(file));
    auto fresh = [] {
        rd::SpriteLibrary::forgetMade();
        return rd::SpriteLibrary::find("icon_pause");
    };
    auto again = fresh();
    // The first sprite is still held, so a new one cannot have the same address.
    EXPECT_NE(again.get(), drawn.get()) << "made anew, from the cache";
    EXPECT_EQ(again->picture().pixels(), drawn->picture().pixels());
    EXPECT_EQ(again->border(), drawn->border());
    EXPECT_EQ(again->pixelsPerUnit(), drawn->pixelsPerUnit());

    // What the cache holds is what shows: the same recipe's entry with every pixel red.
    std::string entry = cache.read("pictures", "icon_pause", cache_entries::recipeIn(file)).value();
    // The pixels fill the end of the entry, four bytes each, so whatever comes before them is the
    // head, which the loop leaves as it is.
    const std::size_t head = entry.size() - drawn->picture().pixels().size();
    for (std::size_t i = head; i < entry.size(); i += 4)
        entry.replace(i, 4, "\xff\x00\x00\xff", 4);
    // Stored under the recipe found in the file, so that the entry is taken as belonging to the
    // same drawing.
    cache.write("pictures", "icon_pause", cache_entries::recipeIn(file), entry);
    EXPECT_EQ(fresh()->picture().pixel(3, 3).r, 1.0f);

    // A planted entry of another size, and one cut short, are drawn again.
    for (const std::string& damage : {std::string("too short"), std::string("cut")}) {
        SCOPED_TRACE(damage);
        // The two cases differ in where the damage lies: one shortens the file itself, the other
        // stores a 40 byte entry through the cache.
        if (damage == "cut")
            cache_entries::cutShort(file);
        else
            cache.write("pictures", "icon_pause", cache_entries::recipeIn(file), entry.substr(0, 40));
        QuietLog quiet;
        // The first call meets the damaged entry and must draw again; the second, after forgetting
        // once more, must get the same pixels.
        EXPECT_EQ(fresh()->picture().pixels(), drawn->picture().pixels());
        EXPECT_EQ(fresh()->picture().pixels(), drawn->picture().pixels()) << "stored whole again";
    }
    // Both are shared with later tests, which must not find this folder or the pictures made from
    // it.
    cache.setFolder({});
    rd::SpriteLibrary::forgetMade();
}
