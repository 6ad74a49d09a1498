#include "game/services/Vexlo_GameManager.h"

#include "platform/services/ServicesSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

// The services facade: one object for the whole run, through which the level run's
// progression events reach the analytics service.
class Vexlo_GameManagerTest : public EngineFixture {};

TEST_F(Vexlo_GameManagerTest, TheFirstUseMakesTheOneFacadeThatEveryLaterUseGets) {
    Vexlo_Plugin::GameManager& first = Vexlo_Plugin::GameManager::Instance();
    EXPECT_EQ(&Vexlo_Plugin::GameManager::Instance(), &first);
}

TEST_F(Vexlo_GameManagerTest, AStartEventGoesToTheAnalyticsUnderItsName) {
    auto& analytics = rd::ServicesSystem::analytics();
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventStart("Mode 2 Level 5 Start");
    EXPECT_EQ(analytics.count("Mode 2 Level 5 Start"), 1u);
    Vexlo_Plugin::GameManager::Instance().GameAnalyticeEventEnd("Mode 2 Level 5 Start");
    Vexlo_Plugin::GameManager::Instance().HideBanner();
    EXPECT_EQ(analytics.count("Mode 2 Level 5 Start"), 1u) << "the end event sends nothing";
    EXPECT_TRUE(rd::ServicesSystem::ads().shownBanners().empty());
}
