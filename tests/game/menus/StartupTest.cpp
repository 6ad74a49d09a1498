/*
 * Drives the consent, splash and intro scenes, the ad test bench and a small checklist panel on
 * the simulated clock. Most timed checks look shortly before and shortly after a limit, so they
 * depend on runFor() turning seconds into whole frames at 60 a second. The consent tests relaunch
 * the engine on one data folder to see which answers survive, while the others use an in-memory
 * store. The film tests compare the load handle before and after a second request to show that the
 * menu is loaded once.
 */
#include "ShippedSceneFixture.h"
#include "game/menus/ConsentScript.h"
#include "game/menus/CutsceneManager.h"
#include "game/menus/Splash.h"
#include "game/menus/_CheckForList.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"

// The three screens between the launch and the main menu, as shipped: the consent dialog, the
// splash and the intro film.

namespace {
const char* kDialog = "/Canvas/Consent/Dialog";
} // namespace

class Startup : public ShippedSceneFixture {
protected:
    // One launch of the game from its first scene, up to the moment the consent screen has
    // either asked or gone on.
    void launchAtConsent(const std::filesystem::path& dataDir) {
        // Launching drops the previous engine and clears the log history, so the log counts in the
        // tests cover the current launch alone.
        launch(dataDir);
        load("Consent");
        frames(2);
    }
    // Reads 1 once yes has been tapped and stays 0 after a no, which is why the dialog returns
    // after a refusal.
    int firstTime() const { return engine->prefs().getInt("FirstTime"); }
};

TEST_F(Startup, YesIsAskedOnceAndGivesTheAdsConsentThatLaterLaunchesStartWith) {
    // The folder is emptied here once; both launches below are given the same path, so the second
    // finds the first one's answer.
    const auto dir = freshDataDir("consent-yes");
    launchAtConsent(dir);
    ASSERT_TRUE(active(kDialog)) << "a fresh install is asked";
    EXPECT_TRUE(ads().testMode());
    EXPECT_FALSE(ads().userConsent()) << "no consent before the player has answered";
    click("/Canvas/Consent/Dialog/Yes");
    click("/Canvas/Consent/Dialog/Yes"); // a double tap goes on once
    EXPECT_TRUE(ads().userConsent()) << "yes reaches the running service at once";
    EXPECT_EQ(firstTime(), 1);
    frames(1);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_EQ(rd::Log::countContaining("ads: user consent given"), 1u);

    launchAtConsent(dir);
    EXPECT_EQ(scene(), "Splash") << "the second launch does not ask";
    EXPECT_TRUE(ads().userConsent()) << "the service starts with the answer it keeps";
    // The log was cleared by the relaunch and nobody tapped, so this single line comes from the
    // service starting with the stored consent.
    EXPECT_EQ(rd::Log::countContaining("user consent given"), 1u) << "initialised with it";
}

TEST_F(Startup, NoRefusesTheConsentEachTimeAndTheDialogComesBack) {
    const auto dir = freshDataDir("consent-no");
    // The second pass runs on what the first one stored and expects exactly the same, which shows
    // that a refusal does not silence the question.
    for (int launchNumber = 1; launchNumber <= 2; ++launchNumber) {
        launchAtConsent(dir);
        ASSERT_TRUE(active(kDialog)) << "launch " << launchNumber;
        // Counted before the tap on No, so the line comes from the launch itself and not from the
        // answer.
        EXPECT_EQ(rd::Log::countContaining("user consent refused"), 1u) << "launch " << launchNumber;
        click("/Canvas/Consent/Dialog/No");
        EXPECT_FALSE(ads().userConsent());
        // Checks the stored answer apart from the running service, since the next launch starts
        // from the stored one.
        EXPECT_FALSE(rd::AdMediation::storedUserConsent());
        frames(1);
        EXPECT_EQ(scene(), "Splash");
        EXPECT_EQ(firstTime(), 0) << "nothing of the game is stored";
    }
}

TEST_F(Startup, ALaterYesTakesBackANo) {
    const auto dir = freshDataDir("consent-no-then-yes");
    launchAtConsent(dir);
    click("/Canvas/Consent/Dialog/No");
    frames(1);
    // The dialog is there to be tapped again because the no left FirstTime at 0.
    launchAtConsent(dir);
    click("/Canvas/Consent/Dialog/Yes");
    EXPECT_TRUE(ads().userConsent());
    EXPECT_TRUE(rd::AdMediation::storedUserConsent());
}

// The screen's handler goes with it: an ad service that comes up after the player has moved on
// asks no scene that has gone for anything.
TEST_F(Startup, AnAdServiceThatReportsLateReachesNoScreenThatHasGone) {
    launchAtConsent({});
    // Taken while the consent screen is still up, and compared by difference so that other
    // subscribers do not matter.
    const std::size_t listening = ads().initialisationSucceeded.subscriberCount();
    click("/Canvas/Consent/Dialog/No");
    frames(1);
    ASSERT_EQ(scene(), "Splash");
    EXPECT_EQ(ads().initialisationSucceeded.subscriberCount(), listening - 1);
    runFor(4);
    // Proves that the service did come up after the screen had gone; otherwise the missing
    // interstitial below would show nothing.
    ASSERT_TRUE(ads().exists());
    EXPECT_FALSE(ads().isInterstitialAvailable("MainMenu")) << "no load was asked for by a gone screen";
    EXPECT_EQ(rd::Log::countContaining("ConsentScript"), 0u);
}

TEST_F(Startup, OnARealAnswerTheServiceStartsLoadingTheFirstAds) {
    launchAtConsent({});
    runFor(1); // the service comes up while the dialog waits
    ASSERT_TRUE(ads().exists());
    runFor(3.5);
    EXPECT_TRUE(ads().isInterstitialAvailable("MainMenu"));
    EXPECT_TRUE(ads().isRewardedVideoAvailable("MainMenu"));
}

TEST_F(Startup, ThePolicyLinksOpenTheSettingsPagesThroughTheDevice) {
    launchAtConsent({});
    std::vector<std::string> opened;
    // The launcher records the address instead of opening it, and holds the vector by reference,
    // so the vector has to outlive the clicks.
    rd::ServicesSystem::device().setUrlLauncher([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    click("/Canvas/Consent/Dialog/Links/PrivacyPolicy");
    click("/Canvas/Consent/Dialog/Links/TermsOfUse");
    const auto& links = rd::ServicesSystem::settings().policyLinks;
    EXPECT_EQ(opened, (std::vector<std::string>{links.privacyPolicy, links.termsOfUse}));
}

TEST_F(Startup, AnAccountWithPagesReplacesBothLinksAndTheLastKeepsTheScreens) {
    load("Consent");
    auto& consent = component<ConsentScript>("/Canvas/Consent");
    const auto& settings = rd::ServicesSystem::settings();
    // Guards the index 1 used below: Publisher2 takes the second entry of the list.
    ASSERT_GE(settings.accountPolicyLinks.size(), 2u);
    // Set between the load and the first frame, because the links are worked out in the frame that
    // follows.
    consent.account = Publisher::Publisher2;
    frames(1);
    EXPECT_EQ(consent.PrivacyPolicyLink, settings.accountPolicyLinks[1].privacyPolicy);
    EXPECT_EQ(consent.TermConditionsLink, settings.accountPolicyLinks[1].termsOfUse);

    // Loading the scene again gives a new component, so the reference from the first half is not
    // used past this point.
    load("Consent");
    auto& fifth = component<ConsentScript>("/Canvas/Consent");
    fifth.account = Publisher::Publisher5;
    // For this account a link set in the scene wins, and one left unset falls back to the general
    // settings, as the two checks below show.
    fifth.PrivacyPolicyLink = "https://example.org/own-privacy";
    frames(1);
    EXPECT_EQ(fifth.PrivacyPolicyLink, "https://example.org/own-privacy");
    EXPECT_EQ(fifth.TermConditionsLink, settings.policyLinks.termsOfUse)
        << "none in the scene: the settings'";
}

TEST_F(Startup, TheSplashTellsTheAnalyticsAndGoesOnAfterSixSeconds) {
    load("Splash");
    // 5.9 seconds are 354 frames and the 0.2 below adds 12, so the checks stand at 5.9 and 6.1
    // seconds, around the six second limit.
    runFor(5.9);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_EQ(rd::ServicesSystem::analytics().count("Splash"), 1u);
    runFor(0.2);
    EXPECT_EQ(scene(), "Intro");
}

// Starts its tests with the intro scene loaded and one frame already run, so the film is playing
// when a test begins.
class IntroFilm : public ShippedSceneFixture {
protected:
    void SetUp() override {
        // The base has to run first, as it creates the engine that load() needs.
        ShippedSceneFixture::SetUp();
        load("Intro");
        frames(1);
    }
    // Looks the film up in the active scene on each call, so it is meant for use while the intro
    // is still up; tests keep the load handle in a local for what comes after.
    CutsceneManager& film() { return component<CutsceneManager>("/Film"); }
};

TEST_F(IntroFilm, TheSkipButtonComesAtSixSecondsAndLeavesOnceWithTheSoundStopped) {
    EXPECT_TRUE(film().au->isPlaying());
    runFor(5.9);
    EXPECT_FALSE(active("/Canvas/Skip"));
    runFor(0.2);
    ASSERT_TRUE(active("/Canvas/Skip"));
    click("/Canvas/Skip");
    const auto first = film().asyncLevelLoad;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneName(), "MainMenu");
    EXPECT_FALSE(film().au->isPlaying()) << "the sound stops as the loading panel comes up";
    EXPECT_TRUE(active("/Canvas/LoadingDailog"));
    click("/Canvas/Skip");
    EXPECT_EQ(film().asyncLevelLoad, first) << "a second tap loads nothing more";
    untilScene("MainMenu");
    EXPECT_FALSE(first->failed());
}

TEST_F(IntroFilm, LeftAloneItEndsInTheMainMenuAfterThirtyEightSeconds) {
    // With the frame from SetUp this stops just under 38 seconds, where no load may exist yet; the
    // 0.2 below carries it over.
    runFor(37.9);
    EXPECT_EQ(film().asyncLevelLoad, nullptr);
    runFor(0.2);
    ASSERT_NE(film().asyncLevelLoad, nullptr);
    untilScene("MainMenu");
}

TEST_F(IntroFilm, ASkipRacingTheEndOfTheFilmLoadsTheMenuOnce) {
    // 2277 frames plus the one from SetUp make 2278, two short of the 2280 that 38 seconds take,
    // so the skip lands just before the film ends by itself.
    runFor(37.95);
    click("/Canvas/Skip");
    const auto skipped = film().asyncLevelLoad;
    runFor(0.2); // the film's own hand-over comes while the skip's load runs
    // The load runs on another thread and may already have finished, in which case the film is no
    // longer there to be asked.
    if (scene() == "Intro") {
        EXPECT_EQ(film().asyncLevelLoad, skipped);
    }
    untilScene("MainMenu");
    EXPECT_FALSE(skipped->failed()) << "a second load would have replaced the first";
}

// The start screen of the ad test bench, off the player's road.
class AdTestStart : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        load("AdTestStart");
        frames(1);
    }
    Splash& bench() { return component<Splash>("/Bench"); }
};

TEST_F(AdTestStart, TheSceneIndexIsReadOnlyFromAWholeNumber) {
    QuietLog quiet;
    struct Case {
        const char* typed;
        int expected;
        std::size_t complaints;
    };
    // The cases share one bench and their order matters: "3" sets the index, the three bad texts
    // after it must leave it at 3, and the complaints are a running total of 1, 2 and 3.
    const Case cases[] = {{"", 0, 0}, {"3", 3, 0}, {"abc", 3, 1}, {"4x", 3, 2}, {"1.5", 3, 3}};
    for (const Case& c : cases) {
        bench().sceneIndextxtField->setText(c.typed);
        bench().PendingButtonPressed();
        EXPECT_EQ(bench().sceneIndex, c.expected) << '"' << c.typed << '"';
        EXPECT_EQ(rd::Log::countContaining("Unable to parse sceneIndex"), c.complaints)
            << '"' << c.typed << '"';
    }
}

TEST_F(AdTestStart, TheTogglesStartTheServiceAndTheBenchOpensOnceItIsUp) {
    // The toggle is set before the tap because the service takes its consent from it when it is
    // started.
    component<rd::Toggle>("/Canvas/Card/Consent").setIsOn(true);
    click("/Canvas/Card/Initialise");
    EXPECT_FALSE(bench().initButton->interactable);
    EXPECT_FALSE(bench().UserConsentToggle->interactable);
    EXPECT_FALSE(bench().DevModeToggle->interactable);
    EXPECT_TRUE(ads().userConsent());
    runFor(1);
    EXPECT_EQ(scene(), "AdTest");
}

TEST_F(AdTestStart, ThePendingStartShowsItsBannerAtTheDefaultPlacement) {
    click("/Canvas/Card/Pending");
    runFor(1);
    // Fatal, so that the index below is not used on an empty list.
    ASSERT_EQ(ads().shownBanners().size(), 1u);
    EXPECT_EQ(ads().shownBanners()[0].placement, "DefaultPlacement");
}

class CheckForList : public EngineFixture {};

TEST_F(CheckForList, YesShowsTheListAndNoOrOkayLeaveTheSplashAlone) {
    load("Empty");
    auto panel = [](const char* name, bool on) {
        auto& o = rd::GameObject::create(name);
        o.setActive(on);
        return &o;
    };
    auto button = [](const char* name) { return rd::GameObject::create(name).addComponent<rd::Button>(); };
    // Both ways out are tried on a fresh set of objects. The two sets share names within one
    // scene, so the test keeps pointers instead of looking up paths.
    for (const char* leave : {"no", "okay"}) {
        auto& holder = rd::GameObject::create("Checklist");
        // Kept inactive while the fields are wired, so the component wakes with its panels and
        // buttons in place.
        holder.setActive(false);
        auto* list = holder.addComponent<_CheckForList>();
        list->splashPanel = panel("Splash", false);
        list->ParentPanel = panel("Parent", true);
        list->AskingPanel = panel("Asking", true);
        list->checkForListPanel = panel("List", false);
        list->yes = button("Yes");
        list->no = button("No");
        list->okay = button("Okay");
        holder.setActive(true);
        // Checked before any frame has run: switching the holder on is enough to show the splash
        // panel, which was made inactive.
        EXPECT_TRUE(list->splashPanel->activeSelf()) << "on as soon as it is made";
        frames(1);
        list->yes->click();
        EXPECT_FALSE(list->AskingPanel->activeSelf());
        EXPECT_TRUE(list->checkForListPanel->activeSelf());
        (std::string(leave) == "no" ? list->no : list->okay)->click();
        for (auto* off : {&list->AskingPanel, &list->checkForListPanel, &list->ParentPanel})
            EXPECT_FALSE((*off)->activeSelf()) << leave;
        EXPECT_TRUE(list->splashPanel->activeSelf()) << leave;
    }
}
