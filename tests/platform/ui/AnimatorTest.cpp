/*
 * Plays a one-second clip on an animator and checks, frame by frame, what it does to a child
 * object. SetUp builds the objects under an inactive root, so a test can still change the clip or
 * the clock before switching the root on, which starts playback. The clip moves and fades the
 * child and calls an operation on it halfway through, and a probe on that child counts the calls.
 */
#include "platform/ui/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"
#include "support/LifecycleProbe.h"

#include <gtest/gtest.h>

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
        root = &rd::GameObject::create("Shot");
        root->setActive(false);
        child = &rd::GameObject::create("Banner", root);
        label = child->addComponent<rd::Label>();
        probe = child->addComponent<LifecycleProbe>();
        animator = root->addComponent<rd::Animator>();
        rd::AnimationClip clip;
        clip.name = "slide";
        clip.length = 1;
        clip.tracks.push_back({"Banner", rd::AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {10, 0, 0}}}});
        // An opacity key carries its value in the first number. It reaches 1 at 0.5 s, so at 0.25
        // s the label's alpha is 0.25 / 0.5 = 0.5, while the position on its one-second track is
        // 10 * 0.25 = 2.5.
        clip.tracks.push_back({"Banner", rd::AnimatedProperty::Opacity, {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}}});
        clip.events.push_back({0.5f, "Banner", "Ping", ""});
        animator->clips = {clip};
    }
    rd::GameObject* root = nullptr;
    rd::GameObject* child = nullptr;
    rd::Label* label = nullptr;
    LifecycleProbe* probe = nullptr;
    rd::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, KeysInterpolateAndEventsCallOperationsOnce) {
    root->setActive(true); // enabling plays the first clip from the start
    EXPECT_TRUE(animator->isPlaying());
    frames(15); // 0.25 s
    EXPECT_NEAR(child->transform().localPosition().x, 2.5f, 1e-3f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-3f);
    EXPECT_EQ(probe->calls, 0);
    // These 15 frames bring the clip to 0.5 s, the time of its event.
    frames(15);
    EXPECT_EQ(probe->calls, 1);
    // Runs well past the end at 1 s, where the child must stay on its last key.
    frames(60);
    EXPECT_EQ(probe->calls, 1) << "a clip that does not loop fires its events once";
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_NEAR(child->transform().localPosition().x, 10.0f, 1e-3f);
}

TEST_F(AnimatorTest, LoopsFireAgainAndRealTimePlaysOnAFrozenGame) {
    animator->clips[0].loop = true;
    animator->useRealTime = true;
    rd::Time::setTimeScale(0);
    root->setActive(true);
    frames(160); // 2.67 s of real time: events at 0.5, 1.5 and 2.5 s
    EXPECT_EQ(probe->calls, 3);
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, DisablingStopsAndGameTimeHoldsIt) {
    root->setActive(true);
    // Game time stops before the first frame runs, so the clip stays on its first key although it
    // is playing.
    rd::Time::setTimeScale(0);
    frames(60);
    EXPECT_NEAR(child->transform().localPosition().x, 0.0f, 1e-3f);
    rd::Time::setTimeScale(1);
    // The clock runs again here, so a position still at 0 shows that disabling the animator
    // stopped it.
    animator->setEnabled(false);
    frames(60);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_NEAR(child->transform().localPosition().x, 0.0f, 1e-3f);
}
