#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServiceEvent.h"

#include <string>

// The publisher accounts whose policy pages the consent screen can link to; None (and the last
// one) keep the links of the scene.
enum class Publisher : int { None, Publisher1, Publisher2, Publisher3, Publisher4, Publisher5 };

// The consent screen, the first scene of the game: it starts the ad and analytics services and,
// until the player has said yes once ("FirstTime"), asks whether the ads may use the player's
// data, with links to the privacy policy and the terms of use. Either answer goes on to the scene
// at list position `nextSceneIndex`.
//
// The ad service starts with the answer the player gave last time (not given, until a yes), yes
// gives it at once and no takes it back; the service keeps the answer, not the game.
class ConsentScript : public rd::Component {
public:
    int nextSceneIndex = 1;
    Publisher account = Publisher::None;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    bool devMode = false;
    rd::Ref<rd::GameObject> dialog;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    // The ad service is up: the first interstitial and rewarded video start loading.
    void OnInitializationSuccess();

    void start() override;
    void onDestroy() override;

private:
    void setLinksFromAccount();
    void goOn();

    rd::SubscriptionId initialisedSubscription_ = 0;
};
