#pragma once

#include "platform/core/Component.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

// The start screen of the ad test bench (reached with --scene, off the player's path): it starts
// the ad service with the consent and test mode of its two toggles, and once the service is up it
// opens the ad test scene. The pending start also shows a banner at the default placement as soon
// as the service can show one.
class Splash : public rd::Component {
public:
    rd::Ref<rd::Toggle> UserConsentToggle;
    rd::Ref<rd::Toggle> DevModeToggle;
    rd::Ref<rd::Button> initButton;
    rd::Ref<rd::InputField> sceneIndextxtField;
    int sceneIndex = 0;

    // The name of the ad test scene.
    static constexpr const char* kAdTestScene = "AdTest";

    void InitializeButtonPressed();
    void PendingButtonPressed();
    void LevelLoad();
    void OnInitializationSuccess();

    void onEnable() override;
    void onDisable() override;

private:
    rd::SubscriptionId initialisedSubscription_ = 0;
    bool bannerPending_ = false;
    rd::BannerViewId pendingBanner_{};
};
