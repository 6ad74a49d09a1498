/*
 * Starts the ad service from two toggles and moves on to the ad test scene once the service
 * reports success. The button handlers only begin the work; control comes back through the
 * subscription made in onEnable, which dispatches OnInitializationSuccess, and that ends in
 * LevelLoad. The pending start leaves a banner id and a flag for that callback to use.
 */
#include "game/menus/Splash.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/ServicesSystem.h"

#include <algorithm>
#include <charconv>
#include <string>

RD_COMPONENT(Splash) {
    type.field("UserConsentToggle", &Splash::UserConsentToggle)
        .field("DevModeToggle", &Splash::DevModeToggle)
        .field("initButton", &Splash::initButton)
        .field("sceneIndextxtField", &Splash::sceneIndextxtField)
        .field("sceneIndex", &Splash::sceneIndex)
        .operation("InitializeButtonPressed", &Splash::InitializeButtonPressed)
        .operation("PendingButtonPressed", &Splash::PendingButtonPressed)
        .operation("LevelLoad", &Splash::LevelLoad)
        .operation("OnInitializationSuccess", &Splash::OnInitializationSuccess);
    type.check([](const Splash& splash, std::vector<std::string>& problems) {
        const std::pair<const char*, bool> required[] = {
            {"UserConsentToggle", bool(splash.UserConsentToggle)},
            {"DevModeToggle", bool(splash.DevModeToggle)},
            {"initButton", bool(splash.initButton)},
            {"sceneIndextxtField", bool(splash.sceneIndextxtField)}};
        for (const auto& [field, set] : required)
            if (!set) problems.push_back(std::string(field) + " is not set");
        // LevelLoad opens this scene by name, so the name has to be in the build list.
        const auto& list = rd::SceneManager::current().buildList();
        if (std::find(list.begin(), list.end(), Splash::kAdTestScene) == list.end())
            problems.push_back("the scene list has no ad test scene \"AdTest\"");
    });
}

namespace {
rd::AdMediation& ads() {
    return rd::ServicesSystem::ads();
}

// A whole decimal number and nothing else.
bool parseWhole(const std::string& text, int& value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // from_chars stops at the first character it cannot use: "12a" stops short of the end and is
    // refused, while "-3" passes. Empty text, a leading space and a number too large for an int
    // are errors. On failure value keeps what it held.
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}
} // namespace

void Splash::onEnable() {
    // The callback holds a reference instead of the bare pointer, so an event that arrives after
    // the component has gone does nothing.
    initialisedSubscription_ = ads().initialisationSucceeded.subscribe([self = rd::Ref<Splash>(this)] {
        if (Splash* splash = self.get())
            rd::Lifecycle::dispatch(*splash, "OnInitializationSuccess",
                                    [splash] { splash->OnInitializationSuccess(); });
    });
}

void Splash::onDisable() {
    // ads() goes through the services system, so the unsubscribe is skipped when there is no
    // current one.
    if (rd::ServicesSystem::current()) ads().initialisationSucceeded.unsubscribe(initialisedSubscription_);
    initialisedSubscription_ = 0;
}

void Splash::InitializeButtonPressed() {
    ads().initialise("", DevModeToggle->isOn, UserConsentToggle->isOn, rd::AdMediation::Store::GooglePlay);
    initButton->interactable = false;
    UserConsentToggle->interactable = false;
    DevModeToggle->interactable = false;
}

void Splash::PendingButtonPressed() {
    const std::string& text = sceneIndextxtField->text;
    // An empty field keeps sceneIndex silently, bad text keeps it with a log line, and the start
    // goes ahead either way.
    if (!text.empty() && !parseWhole(text, sceneIndex)) rd::Log::info("Unable to parse sceneIndex");
    InitializeButtonPressed();
    pendingBanner_ = ads().createBannerView();
    bannerPending_ = true;
}

void Splash::OnInitializationSuccess() {
    rd::Log::info("Splash: the ad service reports that it is initialised");
    if (bannerPending_) {
        // Cleared before showing, so a repeated success event does not show the banner again.
        bannerPending_ = false;
        ads().showBanner(pendingBanner_, rd::AdPlacement::Default);
    }
    LevelLoad();
}

void Splash::LevelLoad() {
    rd::SceneManager::current().loadScene(kAdTestScene);
}
