/*
 * Checks how the fader moves its image's opacity towards a target. FadeIn and FadeOut merely store
 * a rate and a target; each frame then closes a share of the remaining gap equal to rate times
 * frame time, so the glide slows as it nears its end. The remaining tests cover the limits: frozen
 * time, tiny gaps, very high rates and a missing image.
 */
#include "game/ui/my_fade_manger.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The screen fader on the fixture scene "Fader": a black image, fully opaque, with a scene rate
// of 3 per second. Frames are 1/60 s.
namespace {

class FaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Fader");
    }
    // Looked up on each call, because loading another scene brings another fader.
    static my_fade_manger& fader() { return *my_fade_manger::instance; }
    static float opacity() { return fader().image->color.a; }
};

TEST_F(FaderTest, ItTakesTheImagesOpacityAsItsTargetSoNothingMovesUnasked) {
    EXPECT_EQ(fader().image.get(), rd::Scene::active()->find("/Canvas/Fade")->getComponent<rd::UiImage>());
    EXPECT_EQ(fader().targetAlpha, 1);
    EXPECT_EQ(fader().intial_speed, 3);
    frames(30);
    EXPECT_EQ(opacity(), 1);
}

struct RateCase {
    const char* calls;
    void (*make)(my_fade_manger&);
    float rate, target;
};

TEST_F(FaderTest, EachCallReplacesRateAndTargetAndARateOfZeroMeansTheScenesRate) {
    // FadeIn aims at 1 and FadeOut at 0. A negative rate falls back to the scene's 3 just as 0
    // does.
    const RateCase cases[] = {
        {"FadeIn(0)", [](my_fade_manger& f) { f.FadeIn(0); }, 3, 1},
        {"FadeOut(-1)", [](my_fade_manger& f) { f.FadeOut(-1); }, 3, 0},
        {"FadeIn(2) then FadeOut(1)",
         [](my_fade_manger& f) {
             f.FadeIn(2);
             f.FadeOut(1);
         },
         1, 0},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.calls);
        c.make(fader());
        EXPECT_EQ(fader().FadeRate, c.rate);
        EXPECT_EQ(fader().targetAlpha, c.target);
    }
}

TEST_F(FaderTest, EachFrameClosesItsShareOfTheGap) {
    fader().FadeOut(1);
    frames(60);
    // Each frame leaves 59/60 of the gap, and 60 such frames leave about 0.365 of it.
    EXPECT_NEAR(opacity(), std::pow(1 - 1 / 60.0, 60), 1e-4) << "about 36 % of the gap is left after 1 s";
    fader().FadeOut(60);
    frames(1);
    EXPECT_NEAR(opacity(), 0, 1e-6) << "a rate of 60 arrives in one frame";
}

TEST_F(FaderTest, AFrozenGameHoldsTheFade) {
    fader().FadeOut(1);
    frames(10);
    const float reached = opacity();
    // Frozen time makes the share 0 but keeps rate and target, so the fade resumes by itself
    // afterwards.
    rd::Time::setTimeScale(0);
    frames(60);
    EXPECT_EQ(opacity(), reached);
    rd::Time::setTimeScale(1);
    frames(1);
    EXPECT_LT(opacity(), reached);
}

TEST_F(FaderTest, CloserThanATenThousandthTheImageIsLeftAsItIs) {
    // The target is 0, so the opacity is itself the gap: 0.00005 is under the threshold, 0.0002
    // over it.
    fader().image->color.a = 0.00005f;
    fader().FadeOut(1);
    frames(10);
    EXPECT_EQ(opacity(), 0.00005f);
    fader().image->color.a = 0.0002f;
    frames(1);
    EXPECT_LT(opacity(), 0.0002f);
}

TEST_F(FaderTest, AFaderWithoutAnImageSaysSoAndStaysStill) {
    QuietLog quiet;
    // Drops earlier entries so that the counts cover just this load.
    rd::Log::clearHistory();
    load("FaderWithoutImage");
    EXPECT_EQ(rd::Log::countContaining("Error: No image on Curtain"), 1u);
    fader().FadeIn(1);
    frames(10);
    EXPECT_EQ(rd::Log::countContaining("Curtain"), 1u) << "reported once, when it was made";
}

TEST_F(FaderTest, ACallMovesNothingAtOnceAndTheGlideKeepsTheColour) {
    fader().FadeOut(1);
    EXPECT_EQ(opacity(), 1);
    frames(1);
    EXPECT_NEAR(opacity(), 1 - 1 / 60.0, 1e-6);
    EXPECT_EQ(fader().image->color, (rd::Color{0, 0, 0, opacity()})) << "only the opacity glides";
}

TEST_F(FaderTest, AVeryFastRateStopsAtTheTarget) {
    // Unlimited, the share would be 1000 / 60, about 16.7 gaps, and the opacity would shoot far
    // below 0.
    fader().FadeOut(1000);
    frames(1);
    EXPECT_EQ(opacity(), 0) << "the share of the gap closed in a frame is at most all of it";
}

TEST_F(FaderTest, ValidateReportsAFaderWithoutAnImage) {
    QuietLog quiet;
    load("FaderWithoutImage");
    std::vector<std::string> problems;
    for (const auto& check : fader().typeInfo().allChecks())
        check(fader(), problems);
    EXPECT_EQ(problems, std::vector<std::string>{"no image on its object to fade"});
}

} // namespace
