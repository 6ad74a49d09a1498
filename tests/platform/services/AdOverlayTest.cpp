/*
 * Checks that the state of the ad service appears as game objects under /AdOverlay in the
 * persistent scene. Each test loads a scene, brings the service up with both ads loaded, then
 * calls the service and steps frames so that the panels can follow it.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Label.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

class AdOverlayTest : public EngineFixture {
protected:
    // Searches anew on each call, so the tests hold no object pointer across a scene load.
    rd::GameObject* overlay(const char* path) { return rd::Scene::persistent().find(path); }
    void initialise() {
        auto& ads = rd::ServicesSystem::ads();
        ads.initialise("", true, true, rd::AdMediation::Store::GooglePlay);
        ads.requestInterstitialLoad();
        ads.requestRewardedVideoLoad();
        // Long enough for initialisation and both loads to finish, since the tests show an ad
        // right afterwards.
        frames(60 * 5);
    }
};

TEST_F(AdOverlayTest, AShownInterstitialIsAFullScreenPanelUntilItClosesAndSurvivesALoad) {
    load("Empty");
    initialise();
    auto& ads = rd::ServicesSystem::ads();
    ASSERT_TRUE(ads.isInterstitialAvailable("OnPause"));
    ads.showInterstitial("OnPause");
    frames(2);
    ASSERT_NE(overlay("/AdOverlay/Ad"), nullptr);
    EXPECT_TRUE(overlay("/AdOverlay/Ad")->activeInHierarchy());
    EXPECT_EQ(overlay("/AdOverlay/Ad/Heading")->getComponent<rd::Label>()->text, "Advertisement");
    load("Keeper");
    EXPECT_NE(overlay("/AdOverlay/Ad"), nullptr) << "the panels are kept across scene loads";
    frames(60 * 6); // headless, an ad closes itself after its time
    EXPECT_FALSE(ads.showingAd().has_value());
    // A closed ad's panel is switched off, not destroyed, so the path must still resolve.
    EXPECT_FALSE(overlay("/AdOverlay/Ad")->activeInHierarchy());
}

TEST_F(AdOverlayTest, ARewardedVideoCountsDownAndABannerIsABarAtTheBottom) {
    load("Empty");
    initialise();
    auto& ads = rd::ServicesSystem::ads();
    ads.showRewardedVideo("MainMenu");
    frames(2);
    // Only the fixed words are compared, as the rest of the text changes while the video runs.
    EXPECT_NE(overlay("/AdOverlay/Ad/Countdown")->getComponent<rd::Label>()->text.find("Reward in"),
              std::string::npos);
    EXPECT_FALSE(overlay("/AdOverlay/Ad/Close")->activeSelf()) << "no way out before the reward";
    frames(60 * 6);
    const auto view = ads.createBannerView();
    ads.showBanner(view, "SelectionScene");
    frames(1);
    EXPECT_TRUE(overlay("/AdOverlay/Banner")->activeInHierarchy());
    ads.hideBanner(view);
    frames(1);
    EXPECT_FALSE(overlay("/AdOverlay/Banner")->activeInHierarchy());
}
