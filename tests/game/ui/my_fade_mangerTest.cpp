/*
 * Checks a fader that moves an image's opacity towards a target a little each frame. FadeIn and
 * FadeOut only set the target, 1 or 0, and the rate; the frames that follow do the moving. The
 * rate set in the scene is kept apart as the fallback for calls that pass zero or less. Most tests
 * build a fader with addFader, give it a call, run frames and read the alpha of its image.
 */
#include "game/ui/my_fade_manger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <ostream>
#include <string>

class my_fade_mangerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }

    // A fade image at `alpha`, with the scene's rate set before the fader wakes.
    my_fade_manger& addFader(float alpha, float sceneRate) {
        auto& object = rd::GameObject::create("Fade");
        // A component added to an active object wakes at once. Keeping the object off until the
        // end lets the fader find its image, the starting opacity and the scene's rate when it
        // wakes, since it takes its first target and its fallback rate from them.
        object.setActive(false);
        object.addComponent<rd::UiImage>()->color = rd::Color{0.2f, 0.3f, 0.4f, alpha};
        auto* fader = object.addComponent<my_fade_manger>();
        fader->FadeRate = sceneRate;
        object.setActive(true);
        return *fader;
    }

    static float alpha(const my_fade_manger& fader) { return fader.image->color.a; }
};

TEST_F(my_fade_mangerTest, AtCreationItHoldsStillAtTheImagesOwnOpacity) {
    my_fade_manger& fader = addFader(0.7f, 3);
    EXPECT_EQ(my_fade_manger::instance.get(), &fader);
    EXPECT_FLOAT_EQ(fader.targetAlpha, 0.7f);
    EXPECT_FLOAT_EQ(fader.intial_speed, 3);
    frames(30);
    EXPECT_FLOAT_EQ(alpha(fader), 0.7f);
}

TEST_F(my_fade_mangerTest, ACallMovesNothingAtOnceTheGlideDoes) {
    my_fade_manger& fader = addFader(0, 1);
    fader.FadeIn(1);
    EXPECT_FLOAT_EQ(alpha(fader), 0);
    frames(1);
    // One frame at rate 1 closes 1/60 of a gap of 1.
    EXPECT_NEAR(alpha(fader), 1.0f / 60, 1e-6);
}

// Each frame closes rate × frame time of the remaining gap: at rate 1 and 60 frames a second,
// (59/60)^60 of the gap, about 36 %, is left after one second.
TEST_F(my_fade_mangerTest, EachFrameClosesAShareOfTheRemainingGap) {
    my_fade_manger& fader = addFader(0, 1);
    fader.FadeIn(1);
    frames(60);
    EXPECT_NEAR(1 - alpha(fader), std::pow(59.0 / 60.0, 60), 1e-4);
    // Only alpha may change, so the other three channels must still hold the values given in
    // addFader.
    const rd::Color color = fader.image->color;
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.3f);
    EXPECT_FLOAT_EQ(color.b, 0.4f);
}

struct RateCase {
    const char* name;
    float sceneRate;
    float firstCall;  // FadeIn with this rate
    float secondCall; // then at once FadeOut with this rate; < -100: no second call
    float target;
    float rateInUse;
};

// GoogleTest finds this by the type's namespace and prints the case name in place of raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class FadeRates : public my_fade_mangerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FadeRates, TheLastCallSetsTargetAndRate) {
    const RateCase& c = GetParam();
    my_fade_manger& fader = addFader(0.5f, c.sceneRate);
    fader.FadeIn(c.firstCall);
    if (c.secondCall > -100) fader.FadeOut(c.secondCall);
    EXPECT_FLOAT_EQ(fader.targetAlpha, c.target);
    EXPECT_FLOAT_EQ(fader.FadeRate, c.rateInUse);
    frames(1);
    // From 0.5 at rate 4 towards 1, one frame gives 0.5 + 0.5 × 4/60, about 0.533; towards 0 at
    // rate 1 it gives 0.5 − 0.5/60, about 0.492.
    EXPECT_NEAR(alpha(fader), 0.5f + (c.target - 0.5f) * c.rateInUse / 60, 1e-5);
}

// In the cases without a second call, -1000 lies below the -100 limit and skips FadeOut. The names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(my_fade_manger, FadeRates,
                         ::testing::Values(RateCase{"ZeroTakesTheScenesRate", 4, 0, -1000, 1, 4},
                                           RateCase{"BelowZeroTakesTheScenesRate", 4, -2, -1000, 1, 4},
                                           RateCase{"APositiveRateIsTaken", 4, 2, -1000, 1, 2},
                                           RateCase{"FadeOutRightAfterFadeInWins", 4, 2, 1, 0, 1},
                                           RateCase{"FadeOutWithZeroAlsoFallsBack", 4, 2, 0, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(my_fade_mangerTest, AFastRateReachesTheTargetInOneFrameAndNeverOvershoots) {
    my_fade_manger& fader = addFader(0.25f, 1);
    // The share would be 1000/60, about 16.7 times the gap, and would carry alpha to about 12.75;
    // it has to be held at one whole gap.
    fader.FadeIn(1000);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(fader), 1);
}

TEST_F(my_fade_mangerTest, WhileTheGameIsFrozenTheFadeStandsStill) {
    my_fade_manger& fader = addFader(1, 1);
    fader.FadeOut(2);
    frames(10);
    const float reached = alpha(fader);
    rd::Time::setTimeScale(0);
    frames(60);
    EXPECT_FLOAT_EQ(alpha(fader), reached);
    rd::Time::setTimeScale(1);
    frames(1);
    EXPECT_LT(alpha(fader), reached);
}

TEST_F(my_fade_mangerTest, WithinATenThousandthOfTheTargetTheImageIsLeftAsItIs) {
    // The gap of 0.00005 is below the 0.0001 limit. Rate 30 would otherwise halve it each frame,
    // enough for the comparison to notice.
    my_fade_manger& fader = addFader(0.99995f, 1);
    fader.FadeIn(30);
    frames(5);
    EXPECT_FLOAT_EQ(alpha(fader), 0.99995f) << "not snapped to the target";
}

TEST_F(my_fade_mangerTest, WithoutAnImageItSaysSoOnceAndStaysInert) {
    QuietLog quiet;
    auto& object = rd::GameObject::create("Curtain");
    auto* fader = object.addComponent<my_fade_manger>();
    EXPECT_EQ(rd::Log::countContaining("Error: No image on Curtain"), 1u);
    // Both calls and the frames after them must neither touch the missing image nor log a second
    // line.
    fader->FadeIn(1);
    fader->FadeOut(0);
    frames(10);
    EXPECT_EQ(rd::Log::countContaining("Error: No image on"), 1u);
}
