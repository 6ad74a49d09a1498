#include "platform/services/ServicesSystem.h"

#include "platform/core/GameObject.h"
#include "platform/script/ScriptRunner.h"
#include "platform/services/DailyRewards.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

class ServicesSystemTest : public EngineFixture {};

TEST_F(ServicesSystemTest, AdsLoadOnTheFrameClockAndEventsArriveAtAFrameStart) {
    load("Empty");
    auto& ads = rd::ServicesSystem::ads();
    int initialised = 0;
    ads.initialisationSucceeded.subscribe([&] { ++initialised; });
    ads.initialise("", true, true, rd::AdMediation::Store::GooglePlay);
    ads.requestInterstitialLoad();
    EXPECT_EQ(initialised, 0) << "nothing is delivered from inside a call";
    const double wait = rd::ServicesSystem::settings().adTimings.initialiseSeconds +
                        rd::ServicesSystem::settings().adTimings.interstitialLoadSeconds;
    frames(static_cast<int>(wait * 60) + 2);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads.isInterstitialAvailable("MainMenu"));
}

TEST_F(ServicesSystemTest, ScriptsCountAnalyticsEventsByName) {
    load("Empty");
    auto& analytics = rd::ServicesSystem::analytics();
    analytics.progressionEvent(rd::AnalyticsService::Status::Start, "Mode 1 Level 5 Lost");
    analytics.progressionEvent(rd::AnalyticsService::Status::Start, "Mode 1 Level 5 Lost");
    ASSERT_TRUE(rd::ScriptRunner::eventCounter());
    EXPECT_EQ(rd::ScriptRunner::eventCounter()("Mode 1 Level 5 Lost"), 2);
    EXPECT_EQ(rd::ScriptRunner::eventCounter()("Main Menu"), 0);
}

TEST_F(ServicesSystemTest, DailyRewardsTakeTheirCalendarFromSceneData) {
    load("Empty");
    auto& object = rd::GameObject::create("Rewards");
    object.setActive(false);
    auto* rewards = object.addComponent<rd::DailyRewards>();
    rewards->rewards = {{"Coins", 100, "coin"}, {"Train", 0, "train"}};
    object.setActive(true);
    ASSERT_NE(rewards->service(), nullptr);
    EXPECT_EQ(rewards->service()->rewardCount(), 2u);
}
