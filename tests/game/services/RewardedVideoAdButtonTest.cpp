/*
 * Checks the rewarded-video button: it listens for the reward while enabled, polls for a video to
 * decide whether it can be pressed, and pays 1000 coins into the stored "Coins" value. Most tests
 * start the service first, then switch the button on, wait for the load and play the video to its
 * end. Payment comes from listening, so it does not matter who showed the video. The scene matters
 * too, because the coin label is updated in MainMenu and left alone in the Empty scene.
 */
#include "game/services/RewardedVideoAdButton.h"

#include "AdServiceFixture.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AdPlacement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>

class RewardedVideoAdButtonTest : public AdServiceFixture {
protected:
    // A button with its own coin label, built switched off so that the test switches it on.
    RewardedVideoAdButton& addButton(const char* name) {
        auto& object = rd::GameObject::create(name);
        // Enabling the component already changes rewardedVideoBtn, so the fields below have to be
        // filled before the object is switched on.
        object.setActive(false);
        auto* button = object.addComponent<RewardedVideoAdButton>();
        button->rewardedVideoBtn = object.addComponent<rd::Button>();
        button->totalCoins = rd::GameObject::create(std::string(name) + " Coins").addComponent<rd::Label>();
        // A text that no coin count can produce, so a test can tell a label that was left alone
        // from one that was rewritten.
        button->totalCoins->text = "unchanged";
        return *button;
    }

    static rd::Button& pressable(RewardedVideoAdButton& button) { return *button.rewardedVideoBtn; }

    // Shows the video on hand and lets it run to its end.
    void watchVideo() {
        // The caller has to have waited for a load first. The reward arrives when the video ends,
        // hence the wait for its full length before coins are compared.
        ASSERT_TRUE(ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu));
        ads().showRewardedVideo(rd::AdPlacement::MainMenu);
        runFor(timings().rewardedVideoSeconds);
        ASSERT_FALSE(ads().showingAd());
    }

    int coins() const { return engine->prefs().getInt("Coins"); }
};

TEST_F(RewardedVideoAdButtonTest, ACompletedVideoPaysOnceHoweverManyButtonsListen) {
    load("MainMenu");
    engine->prefs().setInt("Coins", 250);
    startService();
    RewardedVideoAdButton& first = addButton("First");
    RewardedVideoAdButton& second = addButton("Second");
    first.gameObject().setActive(true);
    second.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds);
    watchVideo();
    // Two buttons listen, but 250 becomes 1250 and not 2250: one video pays 1000 once, and both
    // labels show the stored sum.
    EXPECT_EQ(coins(), 1250);
    EXPECT_EQ(first.totalCoins->text, "1250");
    EXPECT_EQ(second.totalCoins->text, "1250") << "every enabled button shows the new count";
}

TEST_F(RewardedVideoAdButtonTest, OutsideTheMainMenuTheCoinsArePaidButNoLabelChanges) {
    load("Empty");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds);
    watchVideo();
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(button.totalCoins->text, "unchanged");
}

// The presenter's rewarded video pays through the buttons, whichever of them showed it.
TEST_F(RewardedVideoAdButtonTest, AVideoShownByThePresenterPaysTheSame) {
    load("MainMenu");
    startService();
    // The presenter starts after the service and so requests a video too; the button is the one
    // that pays, whoever requested or showed it.
    AdsManager& presenter = addPresenter();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds);
    presenter.ShowRewardVideo(&button.gameObject());
    runFor(timings().rewardedVideoSeconds);
    EXPECT_EQ(coins(), 1000);
}

TEST_F(RewardedVideoAdButtonTest, AfterTheRewardTheNextVideoLoads) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds);
    watchVideo();
    // The second video is loaded without any call from the test. Watching it as well makes 2 x
    // 1000 coins, so the reward repeats for each video.
    runFor(timings().rewardedVideoLoadSeconds);
    EXPECT_TRUE(ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu));
    watchVideo();
    EXPECT_EQ(coins(), 2000);
}

TEST_F(RewardedVideoAdButtonTest, TheButtonTurnsPressableWithinAThirdOfASecondOfAVideo) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    // Set to true first, so that the false expected below can only come from the button being
    // switched on.
    pressable(button).interactable = true;
    button.gameObject().setActive(true);
    EXPECT_FALSE(pressable(button).interactable) << "not pressable until a video is on hand";
    // -1 marks a moment not seen yet. The loop ends at the first pressable frame or after 300
    // frames, which is 5 s and leaves room for the 3 s load.
    double videoOnHandAt = -1;
    double pressableAt = -1;
    for (int frame = 0; frame < 60 * 5 && pressableAt < 0; ++frame) {
        frames(1);
        const double now = rd::Time::time();
        if (videoOnHandAt < 0 && ads().isRewardedVideoAvailable(rd::AdPlacement::MainMenu))
            videoOnHandAt = now;
        if (pressable(button).interactable) pressableAt = now;
    }
    ASSERT_GE(videoOnHandAt, 0);
    ASSERT_GE(pressableAt, videoOnHandAt);
    // The button polls, so it may lag behind the video by one interval of 0.3 s; the small extra
    // term absorbs rounding in the time values.
    EXPECT_LE(pressableAt - videoOnHandAt, 0.3 + 1e-6);
}

TEST_F(RewardedVideoAdButtonTest, TheButtonIsNotPressableWhileTheVideoIsUsedUp) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds + 0.3);
    ASSERT_TRUE(pressable(button).interactable);
    button.ShowrewardedVideo();
    ASSERT_TRUE(ads().showingAd());
    // One polling interval, far shorter than the 5 s the video runs, so the check happens while
    // the ad is still showing.
    runFor(0.3);
    EXPECT_FALSE(pressable(button).interactable);
}

TEST_F(RewardedVideoAdButtonTest, WithoutAVideoThePressDoesNothing) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    button.ShowrewardedVideo();
    EXPECT_FALSE(ads().showingAd());
}

TEST_F(RewardedVideoAdButtonTest, WithoutTheServiceTheButtonStaysAsTheSceneLeftIt) {
    load("MainMenu");
    RewardedVideoAdButton& button = addButton("Button");
    pressable(button).interactable = true;
    button.gameObject().setActive(true);
    runFor(1);
    EXPECT_TRUE(pressable(button).interactable);
    // Without the service the repeating check is never scheduled, so nothing overwrites the
    // interactable value set above.
    EXPECT_FALSE(button.isInvoking("checkVideoAvailable"));
}

TEST_F(RewardedVideoAdButtonTest, ASwitchedOffButtonNeitherListensNorChecks) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    button.gameObject().setActive(true);
    // The video has to be loaded while the button is still on, so that one is on hand for
    // watchVideo after the button is switched off.
    runFor(timings().rewardedVideoLoadSeconds + 0.3);
    button.gameObject().setActive(false);
    EXPECT_FALSE(button.isInvoking("checkVideoAvailable"));
    watchVideo();
    EXPECT_EQ(coins(), 0) << "no enabled button, no reward";
    EXPECT_EQ(button.totalCoins->text, "unchanged");
}

TEST_F(RewardedVideoAdButtonTest, SwitchedOnAgainItListensAgain) {
    load("MainMenu");
    startService();
    RewardedVideoAdButton& button = addButton("Button");
    // Switching off drops the listener, and the second switch-on has to add it again; otherwise
    // the video would end without paying.
    button.gameObject().setActive(true);
    button.gameObject().setActive(false);
    button.gameObject().setActive(true);
    runFor(timings().rewardedVideoLoadSeconds);
    watchVideo();
    EXPECT_EQ(coins(), 1000);
}
