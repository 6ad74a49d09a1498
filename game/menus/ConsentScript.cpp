/*
 * Starts the ad and analytics services, settles which policy links apply, then either shows the
 * consent dialog or goes straight to the next scene. The integer preference "FirstTime" decides
 * between the two, and only Yes writes it. Both answers and the skipped dialog end in goOn, which
 * hides the dialog and loads the scene. Ad loading hangs on the service's success event, to which
 * the component is subscribed from start until onDestroy.
 */
#include "game/menus/ConsentScript.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"

RD_ENUM(Publisher, "None", "Publisher1", "Publisher2", "Publisher3", "Publisher4", "Publisher5");

RD_COMPONENT(ConsentScript) {
    type.field("nextSceneIndex", &ConsentScript::nextSceneIndex)
        .field("account", &ConsentScript::account)
        .field("PrivacyPolicyLink", &ConsentScript::PrivacyPolicyLink)
        .field("TermConditionsLink", &ConsentScript::TermConditionsLink)
        .field("devMode", &ConsentScript::devMode)
        .field("dialog", &ConsentScript::dialog)
        .operation("Yes", &ConsentScript::Yes)
        .operation("No", &ConsentScript::No)
        .operation("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy)
        .operation("openTermPolicy", &ConsentScript::openTermPolicy)
        .operation("OnInitializationSuccess", &ConsentScript::OnInitializationSuccess);
    type.check([](const ConsentScript& consent, std::vector<std::string>& problems) {
        // start takes child 0 without testing for it, so the object must have one.
        if (consent.gameObject().childCount() == 0)
            problems.push_back("the consent screen's object has no child to show as the dialog");
        const auto& list = rd::SceneManager::current().buildList();
        // Positions count from 0, so the default of 1 needs a list of at least two scenes.
        if (consent.nextSceneIndex < 0 || consent.nextSceneIndex >= static_cast<int>(list.size()))
            problems.push_back("nextSceneIndex is no position of the scene list");
    });
}

namespace {
rd::AdMediation& ads() {
    return rd::ServicesSystem::ads();
}
} // namespace

void ConsentScript::start() {
    const auto& settings = rd::ServicesSystem::settings();
    ads().initialise(settings.adAccountSignature, devMode, rd::AdMediation::storedUserConsent(),
                     rd::AdMediation::Store::GooglePlay);
    // The handler goes with this component (onDestroy), and reaches it only while it lives.
    initialisedSubscription_ = ads().initialisationSucceeded.subscribe([self = rd::Ref<ConsentScript>(this)] {
        // The handler holds a reference instead of a bare this, so an event arriving after the
        // component is gone finds null and does nothing.
        if (ConsentScript* consent = self.get())
            rd::Lifecycle::dispatch(*consent, "OnInitializationSuccess",
                                    [consent] { consent->OnInitializationSuccess(); });
    });
    setLinksFromAccount();
    rd::ServicesSystem::analytics().initialise();
    // Replaces whatever the scene put in the field, and has to come before goOn, which uses dialog
    // on both paths.
    dialog = &gameObject().child(0);
    if (rd::PreferenceStore::current().getInt("FirstTime") != 0) {
        // Asked and answered before: on without asking, and without changing the answer.
        goOn();
        return;
    }
    dialog->setActive(true);
}

void ConsentScript::onDestroy() {
    // The services may already be gone when this runs, and ads() is reached only if they are still
    // there.
    if (rd::ServicesSystem::current()) ads().initialisationSucceeded.unsubscribe(initialisedSubscription_);
}

void ConsentScript::OnInitializationSuccess() {
    ads().requestInterstitialLoad();
    ads().requestRewardedVideoLoad();
}

void ConsentScript::Yes() {
    // A press during a pending switch changes neither the consent nor the preference.
    if (rd::SceneManager::current().hasPendingSwitch()) return;
    ads().setUserConsent(true);
    rd::PreferenceStore::current().setInt("FirstTime", 1);
    goOn();
}

void ConsentScript::No() {
    if (rd::SceneManager::current().hasPendingSwitch()) return;
    // "FirstTime" stays unwritten here, so a player who has only ever said no is asked again at
    // the next start.
    ads().setUserConsent(false);
    goOn();
}

void ConsentScript::goOn() {
    dialog->setActive(false);
    rd::SceneManager::current().loadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() {
    rd::ServicesSystem::device().openUrl(PrivacyPolicyLink);
}

void ConsentScript::openTermPolicy() {
    rd::ServicesSystem::device().openUrl(TermConditionsLink);
}

// Accounts 1 to 4 have their pages in the settings; no account, and the fifth, keep the links of
// the scene, or the settings' own where the scene gives none.
void ConsentScript::setLinksFromAccount() {
    const auto& settings = rd::ServicesSystem::settings();
    const int number = static_cast<int>(account);
    constexpr int kAccountsWithPages = 4;
    // Publisher2 is number 2 and reads entry 1. None (0) and Publisher5 fail the range test, and
    // an account beyond the end of a shorter settings list also drops through to the fallback
    // below.
    if (number >= 1 && number <= kAccountsWithPages &&
        number <= static_cast<int>(settings.accountPolicyLinks.size())) {
        const rd::PolicyLinks& links = settings.accountPolicyLinks[static_cast<std::size_t>(number - 1)];
        // An account with an entry overrides both links of the scene, and the early return means
        // the general links never fill a gap in that entry.
        PrivacyPolicyLink = links.privacyPolicy;
        TermConditionsLink = links.termsOfUse;
        return;
    }
    // Each link falls back on its own, so a scene may give one and take the other from the
    // settings.
    if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = settings.policyLinks.privacyPolicy;
    if (TermConditionsLink.empty()) TermConditionsLink = settings.policyLinks.termsOfUse;
}
