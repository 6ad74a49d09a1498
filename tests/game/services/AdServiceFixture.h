#pragma once

#include "game/services/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServicesSystem.h"
#include "support/EngineFixture.h"

#include <cmath>

// The headless engine with the stand-in ad service of the fixtures' settings (it exists 0.5 s
// after initialisation, loads an interstitial in 2 s and a rewarded video in 3 s, and closes a
// shown ad by itself after 5 s, as it does where no presenter draws the ads).
class AdServiceFixture : public EngineFixture {
protected:
    static rd::AdMediation& ads() { return rd::ServicesSystem::ads(); }
    static const rd::AdTimings& timings() { return rd::ServicesSystem::settings().adTimings; }

    void runFor(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60)) + 1); }

    void startService() {
        ads().initialise("", true, true, rd::AdMediation::Store::GooglePlay);
        runFor(timings().initialiseSeconds);
        ASSERT_TRUE(ads().exists());
    }

    // A presenter on an object of its own; it starts in the next frame.
    AdsManager& addPresenter(const char* name = "Ads") {
        return *rd::GameObject::create(name).addComponent<AdsManager>();
    }
};
