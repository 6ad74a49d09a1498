/*
 * Runs a slideshow on a fixed frame step and records when the shown picture changes, then compares
 * the moments and the order with the expected cycle. A cycle shows a picture for the change rate
 * in seconds, turns the image black for 0.1 s, then shows the next picture in white. The slideshow
 * begins with the first frame after it is built, so the tests run one frame before they start
 * measuring. Time is game time, which the freezing test relies on.
 */
#include "game/ui/ImageSwap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Image.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

class ImageSwapTest : public EngineFixture {
protected:
    // Frames of 1/128 s add up exactly, so each wait ends on the frame its sum says.
    static constexpr double kStep = 1.0 / 128;

    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }

    // The name is what the tests compare; the pixels are the same for all pictures.
    static rd::Asset<rd::Sprite> picture(const std::string& name) {
        return rd::Asset<rd::Sprite>(std::make_shared<rd::Sprite>(rd::Image(2, 2, rd::Color{1, 0, 0, 1})),
                                     name);
    }

    // A slideshow of `count` pictures named "0", "1", … on an image that starts with "scene".
    ImageSwap& addSlideshow(int count, int changeRate = 3) {
        auto& object = rd::GameObject::create("Slideshow");
        auto* image = object.addComponent<rd::UiImage>();
        image->setSprite(picture("scene"));
        auto* swap = object.addComponent<ImageSwap>();
        for (int i = 0; i < count; ++i)
            swap->sprites.push_back(picture(std::to_string(i)));
        // The image, pictures and rate are set before a frame has run, because the slideshow
        // starts with that frame.
        swap->image = image;
        swap->ChangeRate = changeRate;
        return *swap;
    }

    // What the image shows: a picture's name, or "black" during a blink.
    static std::string showing(const ImageSwap& swap) {
        const rd::UiImage& image = *swap.image;
        if (image.color == rd::Color{0, 0, 0, 1}) return "black";
        // A colour that is neither black nor white gets a prefix, so a picture left half changed
        // cannot pass for the plain one.
        return image.color == rd::Color{1, 1, 1, 1} ? image.sprite.name() : "tinted " + image.sprite.name();
    }

    struct Change {
        double at; // game seconds after the slideshow started
        std::string shows;
    };

    // Each change of what the image shows over `seconds` of game time.
    std::vector<Change> changesOver(const ImageSwap& swap, double seconds) {
        std::vector<Change> changes;
        const double startedAt = rd::Time::time();
        std::string last = showing(swap);
        // The image is looked at once after each frame, so a change is dated to the end of its
        // frame, up to one step late. Two changes within one frame would be seen as one.
        while (rd::Time::time() - startedAt < seconds) {
            frames(1, kStep);
            if (showing(swap) == last) continue;
            last = showing(swap);
            changes.push_back({rd::Time::time() - startedAt, last});
        }
        return changes;
    }
};

TEST_F(ImageSwapTest, FourPicturesChangeEveryThreePointOneSecondsAfterABlackBlink) {
    ImageSwap& swap = addSlideshow(4);
    frames(1, kStep); // the slideshow starts with the frame
    // Five cycles take 15.5 s; the extra 0.05 s leaves room for the last change to land a few
    // frames late.
    const std::vector<Change> changes = changesOver(swap, 5 * 3.1 + 0.05);
    const std::vector<std::string> order{"1", "2", "3", "0", "1"};
    ASSERT_EQ(changes.size(), 2 * order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // For i = 0 the blink is expected at 3.0 s and the picture "1" at 3.1 s, each within two
        // frames, about 0.016 s.
        const double changeAt = 3.1 * static_cast<double>(i + 1);
        const Change& blink = changes[2 * i];
        const Change& next = changes[2 * i + 1];
        EXPECT_EQ(blink.shows, "black");
        EXPECT_NEAR(blink.at, changeAt - 0.1, 2 * kStep) << "blink " << i;
        EXPECT_EQ(next.shows, order[i]);
        EXPECT_NEAR(next.at, changeAt, 2 * kStep) << "change " << i;
    }
}

TEST_F(ImageSwapTest, TheFirstChangeShowsTheSecondPicture) {
    ImageSwap& swap = addSlideshow(4, 2);
    frames(1, kStep);
    EXPECT_EQ(swap.counter, 1) << "the picture about to be shown";
    EXPECT_EQ(showing(swap), "scene");
    // With a rate of 2 the image turns black at 2.0 s and shows "1" at 2.1 s, so both changes fit
    // into 2.2 s.
    const auto changes = changesOver(swap, 2.2);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].shows, "1");
    EXPECT_NEAR(changes[1].at, 2.1, 2 * kStep);
}

TEST_F(ImageSwapTest, ASinglePictureComesBackAfterEachBlink) {
    ImageSwap& swap = addSlideshow(1);
    frames(1, kStep);
    // Black at 3.0 s, "0" at 3.1 s, black again at 6.1 s; stopping at 6.15 s leaves out the return
    // at 6.2 s.
    const auto changes = changesOver(swap, 6.15);
    ASSERT_EQ(changes.size(), 3u); // black, "0", black; the picture stays "0" after
    EXPECT_EQ(changes[1].shows, "0");
    EXPECT_EQ(swap.counter, 0);
}

TEST_F(ImageSwapTest, TheSlideshowStandsStillWhileTheGameIsFrozen) {
    ImageSwap& swap = addSlideshow(4);
    frames(1, kStep);
    rd::Time::setTimeScale(0);
    // These 1280 frames are 10 s of real time, enough for three cycles if the slideshow ignored
    // the time scale.
    frames(128 * 10, kStep);
    EXPECT_EQ(showing(swap), "scene");
    rd::Time::setTimeScale(1);
    // The wait goes on from where it stood, so the first blink and the first change both fall
    // within 3.2 s.
    EXPECT_EQ(changesOver(swap, 3.2).size(), 2u);
}

TEST_F(ImageSwapTest, SwitchedOffItStopsAndDoesNotResume) {
    ImageSwap& swap = addSlideshow(4);
    frames(1, kStep);
    swap.gameObject().setActive(false);
    frames(128 * 4, kStep);
    swap.gameObject().setActive(true);
    // Seven seconds would hold two full cycles, so an empty list means that switching the object
    // on again has not restarted the routine.
    EXPECT_TRUE(changesOver(swap, 7).empty());
    EXPECT_EQ(showing(swap), "scene");
}

TEST_F(ImageSwapTest, WithoutPicturesItSaysSoAndStaysStill) {
    QuietLog quiet;
    ImageSwap& swap = addSlideshow(0);
    frames(1, kStep);
    EXPECT_EQ(rd::Log::countContaining("the slideshow has no pictures"), 1u);
    EXPECT_TRUE(changesOver(swap, 4).empty());
    std::vector<std::string> problems;
    // The same gap is reported a second way, by the checks of the component's type, which can find
    // it without playing.
    for (const auto& check : swap.typeInfo().allChecks())
        check(swap, problems);
    EXPECT_EQ(problems.size(), 1u);
}
