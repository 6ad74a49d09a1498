/*
 * Loads the shipped main menu and works its profile, settings, exit and daily-reward panels
 * through their buttons, fields and keys, checking the screen against the preference store.
 * MainMenuScene carries the shared helpers, and a fixture derived from it adds access to the
 * controls of one panel. The store outlives a scene load, so calling enter() twice in a test
 * stands for leaving the menu and coming back, or for a later start. On a first start the profile
 * and daily panels are already open, which is why several tests use them without opening them.
 */
#include "game/menus/MainMenu.h"

#include "ShippedSceneFixture.h"
#include "game/content/pictures/FacePictures.h"
#include "game/menus/DailyRewardsInterface.h"
#include "game/menus/PlayerProfile.h"
#include "game/menus/SettingsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Utf8.h"
#include "platform/services/AdPlacement.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <chrono>

// The shipped "MainMenu" scene and its four panels, driven through their controls.

namespace {
const char* kProfile = "/Canvas/ProfilePanel";
const char* kDaily = "/Canvas/DailyRewardPanel";
const char* kSettings = "/Canvas/SettingsPanel";
const char* kExit = "/Canvas/ExitPanel";
const char* kCoins = "/Canvas/Header/CoinChip/Coins";
const char* kName = "/Canvas/Header/ProfileChip/Name";
} // namespace

class MainMenuScene : public ShippedSceneFixture {
protected:
    // Enters the menu as the intro film leaves for it.
    void enter() {
        // Each call builds the scene afresh, so references to its components taken before the call
        // must not be used after it.
        load("MainMenu");
        frames(2);
    }
    rd::PreferenceStore& prefs() { return engine->prefs(); }
    std::string text(const std::string& path) { return component<rd::Label>(path).text; }
    MainMenu& menu() { return component<MainMenu>("/Menu"); }
    // The service as the consent screen leaves it: up, with an interstitial on hand.
    void startAdService() {
        ads().initialise("", true, false, rd::AdMediation::Store::GooglePlay);
        ads().requestInterstitialLoad();
        // The interstitial arrives some time after the request, so game time has to run before it
        // can be expected.
        runFor(3);
        // A failed ASSERT in a helper returns from the helper only: the test is marked as failed
        // but its remaining lines still run.
        ASSERT_TRUE(ads().isInterstitialAvailable(rd::AdPlacement::MainMenu));
    }
};

TEST_F(MainMenuScene, AFreshInstallIsGreetedWithBothPanelsFiveHundredCoinsAndFullVolumes) {
    // With an interstitial on hand, the later check that none is showing tests the menu's rule
    // rather than an empty stock.
    startAdService();
    enter();
    EXPECT_TRUE(active(kProfile));
    EXPECT_TRUE(active(kDaily));
    EXPECT_EQ(text(kCoins), "500");
    EXPECT_EQ(text(kName), "Player3245");
    EXPECT_EQ(prefs().getInt("Coins"), 500);
    EXPECT_FLOAT_EQ(prefs().getFloat("SoundVolume"), 1.0f);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(prefs().getInt("IsFirstTime"), 1);
    EXPECT_EQ(prefs().getString("name"), "Player3245");
    // 99 matches none of the six avatars, which are numbered 0 to 5, so it marks a profile that
    // has not been saved yet.
    EXPECT_EQ(prefs().getInt("avatar"), 99);
    EXPECT_FALSE(ads().showingAd()) << "no interstitial before the first level";
    EXPECT_TRUE(ads().shownBanners().empty());
    EXPECT_EQ(rd::ServicesSystem::analytics().count("Main Menu"), 1u);
    EXPECT_EQ(rd::ServicesSystem::device().sleepTimeout(), rd::DeviceServices::kNeverSleep);

    // Differs from the 500 of the first start, so a second grant of the starting coins would show.
    prefs().setInt("Coins", 777);
    enter();
    EXPECT_FALSE(active(kProfile)) << "later starts open no panel";
    EXPECT_FALSE(active(kDaily));
    EXPECT_EQ(text(kCoins), "777");
    EXPECT_EQ(prefs().getInt("Coins"), 777) << "the balance is set once, not every start";
}

TEST_F(MainMenuScene, OnceALevelHasBeenPlayedTheMenuShowsItsInterstitialAndBanner) {
    startAdService();
    // The same setup as a fresh install apart from this value, which alone makes the difference
    // between no ads and both of them.
    prefs().setInt("SkipFirst", 1);
    enter();
    ASSERT_TRUE(ads().showingAd());
    EXPECT_EQ(ads().showingAd()->placement, rd::AdPlacement::MainMenu);
    ASSERT_EQ(ads().shownBanners().size(), 1u);
    EXPECT_EQ(ads().shownBanners()[0].placement, rd::AdPlacement::MainMenu);
}

TEST_F(MainMenuScene, GameTimeFrozenByALevelRunsAgainInTheMenu) {
    // The time scale is global and survives a scene load, so it can be frozen before the menu
    // exists.
    rd::Time::setTimeScale(0);
    enter();
    EXPECT_FLOAT_EQ(rd::Time::timeScale(), 1.0f);
}

TEST_F(MainMenuScene, EndlessStoresItsModeAndGoesStraightIntoTheLevelOnce) {
    // Endless has no level of its own to store, so this value must come out unchanged at the end.
    prefs().setInt("CurrentLevel", 5);
    enter();
    click("/Canvas/Buttons/Endless");
    // Keeps the first load for comparison. A second tap on Endless must not restart it, and Play
    // must not turn it towards the train shop.
    const auto load = menu().asyncLevelLoad;
    click("/Canvas/Buttons/Endless");
    click("/Canvas/Buttons/Play");
    EXPECT_EQ(menu().asyncLevelLoad, load) << "one load, whatever else is tapped";
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->sceneName(), "GamePlay");
    EXPECT_EQ(prefs().getInt("CurrentMode"), 2);
    EXPECT_EQ(prefs().getInt("CurrentLevel"), 5);
    EXPECT_TRUE(active("/Canvas/LoadingDailog"));
    untilScene("GamePlay");
}

TEST_F(MainMenuScene, PlayLeadsToTheTrainShopAndLeavesTheModeAlone) {
    // Set to a mode other than zero so that a reset by the play button would be noticed.
    prefs().setInt("CurrentMode", 1);
    enter();
    QuietLog quiet; // until the shop's scene is in the list, its load is refused with one line
    click("/Canvas/Buttons/Play");
    ASSERT_NE(menu().asyncLevelLoad, nullptr);
    EXPECT_EQ(menu().asyncLevelLoad->sceneName(), "TrainSelection");
    EXPECT_EQ(prefs().getInt("CurrentMode"), 1);
    EXPECT_TRUE(active("/Canvas/LoadingDailog"));
}

TEST_F(MainMenuScene, ASceneThatCannotBeLoadedLeavesTheMenuUsable) {
    enter();
    QuietLog quiet;
    // The routine is started directly, not through a button, so the dialog is put up by hand. The
    // failed load has to take it down again or it would stay over the menu.
    at("/Canvas/LoadingDailog").setActive(true);
    menu().startRoutine(menu().Loading("NoSuchScene"));
    frames(2);
    EXPECT_FALSE(active("/Canvas/LoadingDailog"));
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(MainMenuScene, TheStoreButtonsOpenThePublisherAndTheGamePages) {
    enter();
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so the clicks only record the addresses; returning
    // true reports each one as opened.
    rd::ServicesSystem::device().setUrlLauncher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    click("/Canvas/RoundButtons/MoreGames");
    click("/Canvas/RoundButtons/RateUs");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], rd::ServicesSystem::settings().developerPage);
    // Only the end of the address is compared, because the package identifier is the part that
    // must point to this game.
    EXPECT_TRUE(opened[1].ends_with("id=" + rd::ServicesSystem::device().packageIdentifier())) << opened[1];
}

TEST_F(MainMenuScene, EscapeClosesThePanelOnTopAndOnTheBareMenuAsksToExit) {
    enter();
    // Each press is answered by one panel alone: the first closes the daily panel, the second the
    // profile, and neither reaches the menu behind, which would open the exit panel.
    pressKey("Escape");
    EXPECT_FALSE(active(kDaily)) << "the daily panel lies on top of the profile";
    EXPECT_TRUE(active(kProfile));
    pressKey("Escape");
    EXPECT_FALSE(active(kProfile));
    EXPECT_FALSE(active(kExit)) << "nothing behind a panel hears the key";
    click("/Canvas/Header/Settings");
    pressKey("Escape");
    // The settings panel closes half a second after it is told to, so 0.6 seconds are needed
    // before it is gone.
    runFor(0.6);
    EXPECT_FALSE(active(kSettings));
    EXPECT_FALSE(active(kExit));
    // With all panels closed the key reaches the menu itself, which asks before leaving. The next
    // press closes that question without quitting.
    pressKey("Escape");
    EXPECT_TRUE(active(kExit));
    pressKey("Escape");
    EXPECT_FALSE(active(kExit)) << "the key answers no";
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MainMenuScene, TheExitPanelQuitsOnYesAndClosesOnNo) {
    enter();
    click("/Canvas/RoundButtons/Exit");
    ASSERT_TRUE(active(kExit));
    click("/Canvas/ExitPanel/No");
    EXPECT_FALSE(active(kExit));
    EXPECT_FALSE(engine->quitRequested());
    click("/Canvas/RoundButtons/Exit");
    click("/Canvas/ExitPanel/Yes");
    // A frame passes before the engine is asked whether it was told to quit.
    frames(1);
    EXPECT_TRUE(engine->quitRequested());
}

// ---- the profile panel

class ProfilePanel : public MainMenuScene {
protected:
    PlayerProfile& profile() { return component<PlayerProfile>("/Profile"); }
    rd::InputField& nameField() { return component<rd::InputField>("/Canvas/ProfilePanel/NameField"); }
    // Relies on active(), so a mark counts only while the panel itself is open.
    bool marked(int i) { return active("/Canvas/ProfilePanel/Avatar" + std::to_string(i) + "/Highlight"); }
    // The sprite's name tells the pictures apart: the avatar at index 3 is named avatar_3.
    std::string preview() { return component<rd::UiImage>("/Canvas/ProfilePanel/Preview").sprite.name(); }
    std::string headerPicture() {
        return component<rd::UiImage>("/Canvas/Header/ProfileChip/Avatar").sprite.name();
    }
};

TEST_F(ProfilePanel, ATypedNameIsSavedAndShownCappedInCharactersNotBytes) {
    enter();
    // Typing replaces the default name that the field already holds. The cut falls after the
    // sixteenth character, which is 18 bytes here; a cut at 16 bytes would end in "Ünderg"
    // instead.
    nameField().typeText("Zoë the Ünderground Driver");
    click("/Canvas/ProfilePanel/Save");
    EXPECT_EQ(prefs().getString("name"), "Zoë the Ündergro") << "sixteen characters, two of them two bytes";
    EXPECT_EQ(text(kName), "Zoë the Ündergro");
    EXPECT_EQ(prefs().getInt("FirstTime"), 1);
    EXPECT_FALSE(active(kProfile));
}

TEST_F(ProfilePanel, AnEmptyNameSavesTheDefaultNameAndTheFirstAvatar) {
    enter();
    EXPECT_EQ(nameField().text, "Player3245");
    EXPECT_EQ(headerPicture(), profile().defaultAvatar.name());
    click("/Canvas/Header/ProfileChip");
    // The stored avatar is still 99, which fits no index from 0 to 5.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(marked(i)) << "no avatar is marked before the first save";
    // Empties the field, which held the default name. Saving must then fall back to that name
    // instead of storing an empty one.
    nameField().typeText("");
    click("/Canvas/ProfilePanel/Save");
    EXPECT_EQ(prefs().getString("name"), "Player3245");
    // Saving without a pick turns the unsaved 99 into the first avatar.
    EXPECT_EQ(prefs().getInt("avatar"), 0);
    EXPECT_EQ(prefs().getInt("FirstTime"), 1);
}

TEST_F(ProfilePanel, AnAvatarPickedAndClosedIsSavedAndMarkedWhenThePanelOpensAgain) {
    enter();
    // A pick changes the mark and the preview at once but not the store, which still holds 99.
    // Closing the panel saves just as the save button does.
    click("/Canvas/ProfilePanel/Avatar3");
    EXPECT_TRUE(marked(3));
    EXPECT_EQ(preview(), "avatar_3");
    EXPECT_EQ(prefs().getInt("avatar"), 99) << "nothing is stored before a save";
    click("/Canvas/ProfilePanel/Close");
    EXPECT_EQ(prefs().getInt("avatar"), 3);
    EXPECT_EQ(headerPicture(), "avatar_3");
    click("/Canvas/Header/ProfileChip");
    ASSERT_TRUE(active(kProfile));
    // All six are checked, since an old mark left on beside the new one would be wrong too.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(marked(i), i == 3) << i;
    EXPECT_EQ(preview(), "avatar_3");
    EXPECT_EQ(nameField().text, "Player3245");
    // This pick is neither saved nor closed. Loading the scene again drops it, so the stored 3 and
    // its picture remain.
    click("/Canvas/ProfilePanel/Avatar1");
    enter(); // leaving without a save changes nothing stored
    EXPECT_EQ(prefs().getInt("avatar"), 3);
    EXPECT_EQ(headerPicture(), "avatar_3");
}

TEST_F(ProfilePanel, AProfileAcceptedOnTheConsentScreenBeforeAnySaveShowsTheDefaultName) {
    // Only this key is written, with no name or avatar beside it, as when the player accepted a
    // profile elsewhere. The avatar then reads as 0 and not as 99, so the first one is marked.
    prefs().setInt("FirstTime", 1);
    enter();
    EXPECT_EQ(text(kName), "Player3245");
    ASSERT_TRUE(active(kProfile)) << "opened by the menu's first start";
    EXPECT_EQ(nameField().text, "Player3245");
    EXPECT_TRUE(marked(0)) << "the stored avatar, the keys' first";
    click("/Canvas/ProfilePanel/Save");
    click("/Canvas/Header/ProfileChip");
    EXPECT_EQ(nameField().text, "Player3245");
    EXPECT_EQ(prefs().getString("name"), "Player3245") << "stored by the save";
}

// ---- the settings panel

class SettingsPanel : public MainMenuScene {
protected:
    void open() {
        click("/Canvas/Header/Settings");
        frames(1);
    }
    rd::Slider& slider(const char* name) {
        // kSettings is a plain character pointer, so it has to become a std::string before the
        // path can be joined with +.
        return component<rd::Slider>(std::string(kSettings) + "/" + name);
    }
    // The component sits on the panel object itself, not on a separate controller as the menu and
    // the profile do.
    SettingsManager& settings() { return component<SettingsManager>(kSettings); }
};

TEST_F(SettingsPanel, AfterAFreshInstallTheVolumesStandAtOneAndTheMusicFollowsTheSliderAtOnce) {
    enter();
    open();
    EXPECT_FLOAT_EQ(slider("MusicSlider").value, 1.0f);
    EXPECT_FLOAT_EQ(slider("SoundSlider").value, 1.0f);
    auto& music = component<rd::AudioSource>("/Audio/Music");
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
    // The slider alone is moved: both the stored volume and the source that is already playing
    // have to follow within one frame.
    slider("MusicSlider").setValue(0);
    frames(1);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicVolume"), 0.0f);
    EXPECT_FLOAT_EQ(music.volume, 0.0f) << "silent within the frame";
}

TEST_F(SettingsPanel, TheSensitivityIsStoredAtOnceButTheSliderShowsTheScenesValueAfterALoad) {
    enter();
    open();
    // Not the 0.5 that the scene gives the slider, so the stored value and the shown one can be
    // told apart after the second load.
    slider("SensitivitySlider").setValue(0.8f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Senstivity"), 0.8f);
    EXPECT_EQ(prefs().pendingWriteCount(), 0u) << "flushed";
    enter();
    open();
    EXPECT_FLOAT_EQ(slider("SensitivitySlider").value, 0.5f);
}

TEST_F(SettingsPanel, OpeningItRunsFrozenTimeAndTheCloseButtonClosesHalfASecondLater) {
    enter();
    // Frozen only after enter(), because loading the menu sets the time scale back to 1 and would
    // hide what opening the panel does.
    rd::Time::setTimeScale(0);
    open();
    EXPECT_FLOAT_EQ(rd::Time::timeScale(), 1.0f);
    click("/Canvas/SettingsPanel/Close");
    // The two waits stand on either side of the half second: at 0.4 seconds the panel is still
    // there, at 0.6 it is gone.
    runFor(0.4);
    EXPECT_TRUE(active(kSettings));
    runFor(0.2);
    EXPECT_FALSE(active(kSettings));
}

TEST_F(SettingsPanel, TheQualityButtonsSetTheRunsQualityWhichTheSceneLaysOutAnewOnEachLoad) {
    enter();
    open();
    EXPECT_EQ(rd::RenderQuality::current().level, rd::RenderQuality::Level::High);
    // High is pressed first so that Low has to undo it; the last button pressed decides both the
    // quality and which of the two markers is on.
    click("/Canvas/SettingsPanel/HighButton");
    click("/Canvas/SettingsPanel/LowButton");
    EXPECT_FALSE(settings().High->activeSelf());
    EXPECT_TRUE(settings().Low->activeSelf());
    const auto low = rd::RenderQuality::forLevel(rd::RenderQuality::Level::Low);
    EXPECT_EQ(rd::RenderQuality::current().level, rd::RenderQuality::Level::Low);
    // The level alone could change without its values, so the render scale and scenery distance
    // are compared with those of the low level as well.
    EXPECT_FLOAT_EQ(rd::RenderQuality::current().renderScale, low.renderScale);
    EXPECT_FLOAT_EQ(rd::RenderQuality::current().sceneryDistance, low.sceneryDistance);
    // Loading the scene leaves the quality at Low. It is opening the panel that puts it back to
    // High, to match the marker the scene starts with.
    enter();
    EXPECT_EQ(rd::RenderQuality::current().level, rd::RenderQuality::Level::Low) << "it lasts for the run";
    open();
    EXPECT_TRUE(settings().High->activeSelf()) << "the panel opens as the scene lays it out";
    EXPECT_FALSE(settings().Low->activeSelf());
    EXPECT_EQ(rd::RenderQuality::current().level, rd::RenderQuality::Level::High)
        << "and shows what is in force";
}

// ---- the daily-reward panel, on the service's clock moved by its debug operations

class DailyRewardPanel : public MainMenuScene {
protected:
    void SetUp() override {
        MainMenuScene::SetUp();
        enter();
        // Written after enter(), since the first start stores 500 coins and would overwrite it.
        // The frames that follow let the menu settle on the new balance.
        prefs().setInt("Coins", 1000);
        frames(2);
    }
    DailyRewardsInterface& panel() { return component<DailyRewardsInterface>(kDaily); }
    // Taken from the panel, so a test moves the same clock that the panel reads.
    rd::DailyRewardService& calendar() { return *panel().dailyRewards->service(); }
    std::string timeDue() { return panel().textTimeDue->text; }
    void claim() {
        // Goes through the visible button, unlike the tests that call Claim_Button() to get two
        // taps into one frame.
        click("/Canvas/DailyRewardPanel/Claim");
        frames(2);
    }
};

TEST_F(DailyRewardPanel, DayOnePaysItsCoinsOnceHoweverFastTheButtonIsTapped) {
    EXPECT_EQ(timeDue(), "You can claim your reward!");
    EXPECT_TRUE(active("/Canvas/DailyRewardPanel/Claim"));
    EXPECT_EQ(panel().dailyRewardsUI.size(), 7u);
    // Both calls come before any frame, so the button is not yet hidden at the second. Day one
    // adds 200 to 1000; a double payment would give 1400.
    panel().Claim_Button();
    panel().Claim_Button();
    frames(2);
    EXPECT_EQ(prefs().getInt("Coins"), 1200);
    EXPECT_EQ(text(kCoins), "1200") << "the menu's counter follows";
    EXPECT_TRUE(active("/Canvas/DailyRewardPanel/RewardPopup"));
    EXPECT_EQ(panel().textReward->text, "You got 200 Coins!");
    EXPECT_FALSE(active("/Canvas/DailyRewardPanel/Claim"));
    EXPECT_EQ(panel().dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);
    EXPECT_EQ(panel().dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
    // rfind with position 0 tests for a prefix. The remaining time in the middle changes as the
    // clock runs, so only the two ends of the text are compared.
    EXPECT_EQ(timeDue().rfind("Come back in ", 0), 0u) << timeDue();
    EXPECT_TRUE(timeDue().ends_with(" for your next reward")) << timeDue();
    click("/Canvas/DailyRewardPanel/RewardPopup/Ok");
    EXPECT_FALSE(active("/Canvas/DailyRewardPanel/RewardPopup"));
}

TEST_F(DailyRewardPanel, DayTwoGivesTrainTwoWithoutSpendingCoins) {
    claim();
    // Moves the service's clock instead of waiting; the frames after it let the tiles and the text
    // catch up.
    panel().Advanced_One_Day();
    frames(2);
    EXPECT_EQ(panel().dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(timeDue(), "You can claim your reward!");
    claim();
    // A train is given by setting its price to 0. The 1200 coins are the 1000 at the start plus
    // the 200 of day one, so day two neither adds nor takes any.
    EXPECT_EQ(prefs().getInt("TPrice2"), 0);
    EXPECT_EQ(prefs().getInt("Coins"), 1200);
    EXPECT_EQ(text(kCoins), "1200");
    EXPECT_EQ(panel().textReward->text, "You unlocked  Steamer!");
}

// Each tile's prize label fits its tag, and the tag keeps clear of the badge that the tile's
// picture draws in its corner (the clock of a day to come, the check of a claimed one).
TEST_F(DailyRewardPanel, EveryTilesPrizeFitsItsTagClearOfTheBadge) {
    // Text can be measured without a window, as this renderer draws nothing. The real bold font is
    // still needed, since the widths come from its glyphs, so without it the test is skipped.
    rd::NullRenderer renderer;
    rd::FontLibrary fonts(renderer);
    if (!rd::FontLibrary::findFont(rd::FontStyle::Bold)) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    const int width = rd::Screen::width(), height = rd::Screen::height();
    for (const auto& tile : panel().dailyRewardsUI) {
        SCOPED_TRACE(tile->gameObject().path());
        const rd::Label& prize = *tile->textReward;
        const auto card = rd::CanvasLayout::locate(tile->gameObject(), width, height);
        // The tag is the parent of the prize label, so its rectangle bounds the text.
        const auto tag = rd::CanvasLayout::locate(*prize.gameObject().parent(), width, height);
        ASSERT_TRUE(card && tag);
        const rd::Rect& t = tag->pixels;
        // The badge's place is kept as fractions of the card: x and the radius scale with the
        // card's width, y with its height.
        const rd::Vec2 badge(card->pixels.x + rd::FacePictures::kDayBadgeX * card->pixels.width,
                             card->pixels.y + rd::FacePictures::kDayBadgeY * card->pixels.height);
        const float radius = rd::FacePictures::kDayBadgeRadius * card->pixels.width;
        // The point of the tag nearest to the badge's centre. For a tag from x = 100 to 180 and a
        // badge at x = 190 it lies at x = 180. A centre inside the tag gives a distance of 0,
        // which fails the check as it should.
        const rd::Vec2 nearest(std::clamp(badge.x, t.x, t.x + t.width),
                               std::clamp(badge.y, t.y, t.y + t.height));
        EXPECT_GT(glm::length(badge - nearest), radius) << prize.text << " runs into the badge";
        // The font size is in canvas units, so it is multiplied by the tag's scale to measure in
        // the same pixels as the tag's width.
        rd::GlyphAtlas* atlas = fonts.atlas(rd::FontStyle::Bold, prize.fontSize * tag->scale);
        ASSERT_NE(atlas, nullptr);
        EXPECT_LT(atlas->measure(rd::Utf8::decode(prize.text)), t.width)
            << prize.text << " is wider than its tag";
    }
}

TEST_F(DailyRewardPanel, SettingTheClockBackNeverReopensAClaimedDay) {
    claim();
    panel().advance_one_hour();
    // The clock ends up well before the time of the claim. Day one must still count as claimed,
    // and clicking its button again must pay nothing.
    calendar().addClockOffset(-std::chrono::hours(72));
    frames(2);
    panel().UpdateUI();
    EXPECT_FALSE(active("/Canvas/DailyRewardPanel/Claim"));
    claim();
    EXPECT_EQ(prefs().getInt("Coins"), 1200);
}

TEST_F(DailyRewardPanel, ADayBeyondTheTablePlaysAndSaysButPaysNothing) {
    // The calendar has seven days, so 8 is the first one past its end. The call bypasses the
    // button, which could not ask for such a day.
    panel().OnClaimPrize(8);
    EXPECT_TRUE(active("/Canvas/DailyRewardPanel/RewardPopup"));
    EXPECT_EQ(prefs().getInt("Coins"), 1000);
    // A given train has a stored price of 0, so the test asks whether the key exists at all, not
    // what it reads as.
    for (const char* key : {"TPrice2", "TPrice6", "TPrice7"})
        EXPECT_FALSE(prefs().hasKey(key)) << key;
}

TEST_F(DailyRewardPanel, TheResetStartsTheCalendarAgainAtDayOne) {
    claim();
    panel().Reset_All_Values();
    // The reset withdraws the claim at once. The day only becomes available again after the
    // service has had frames to run and the tiles are redrawn.
    EXPECT_FALSE(panel().readyToClaim);
    frames(2);
    panel().UpdateUI();
    EXPECT_EQ(panel().dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_FALSE(active("/Canvas/DailyRewardPanel/DebugPanel"))
        << "the debug panel is off in the shipped scene";
}
