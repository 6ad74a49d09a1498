/*
 * Draws the state of the ad service as a full-screen panel and a banner strip, working as an
 * engine system that looks at the service at the end of each frame. Its objects are built the
 * first time there is an ad or banner to show, then only switched on and off and given new text.
 * Control flows back through the close button alone, which asks the service to close the ad; the
 * panel disappears once the service reports none showing.
 */
#include "platform/services/AdOverlay.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServicesSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace rd {
namespace {

// After the services (order 100), so that it shows what this frame's events left.
[[maybe_unused]] const bool registered =
    EngineSystems::add("ad-overlay", SystemOrder::kAdOverlay,
                       [](const EngineOptions& o) { return std::make_unique<AdOverlay>(!o.headless); });

GameObject& element(const char* name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                    Vec2 size) {
    GameObject& o = GameObject::create(name, &parent);
    auto* rect = o.addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o;
}

Label* label(GameObject& o, const std::string& text, float size, Color color, bool bold = false) {
    auto* l = o.addComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->bold = bold;
    return l;
}

} // namespace

namespace {
// Sets both the height of the strip and the space reported to Canvas, which have to agree.
constexpr float kBannerHeight = 90; // reference units along the bottom of the screen
} // namespace

AdOverlay::AdOverlay(bool attachPresenter) : attachPresenter_(attachPresenter) {
    // The services start before this system; in a window the panels wait for their close button.
    if (attachPresenter_) ServicesSystem::ads().attachPresenter();
}

AdOverlay::~AdOverlay() {
    // The banner space is static state of Canvas and would otherwise outlast this overlay.
    Canvas::setBannerSpace(0);
}

void AdOverlay::build() {
    GameObject& root = GameObject::create("AdOverlay");
    auto* canvas = root.addComponent<Canvas>();
    canvas->sortingOrder = 1000; // above every scene's interface
    canvas->drawsBanner = true;
    // The members set in this function refer into this tree and it is built only once, so it has
    // to survive a change of scene.
    SceneManager::keepAcrossLoads(root);
    root_ = &root;

    GameObject& panel = element("Ad", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.addComponent<UiImage>()->color = {0.08f, 0.10f, 0.16f, 0.96f};
    GameObject& heading = element("Heading", panel, {0, 1}, {1, 1}, {0, -70}, {0, 80});
    heading_ = label(heading, "Advertisement", 44, {1.0f, 0.82f, 0.40f, 1}, true);
    GameObject& pitch = element("Pitch", panel, {0, 0.5f}, {1, 0.5f}, {0, 20}, {0, 160});
    label(pitch, "Ride the rails further:\nnew lines and locomotives every week", 36, {1, 1, 1, 1});
    GameObject& countdown = element("Countdown", panel, {0, 0}, {1, 0}, {0, 170}, {0, 60});
    countdown_ = label(countdown, "", 32, {0.8f, 0.85f, 0.95f, 1});
    GameObject& close = element("Close", panel, {1, 1}, {1, 1}, {-70, -70}, {90, 90});
    close.addComponent<UiImage>()->color = {0.85f, 0.33f, 0.25f, 1};
    auto* button = close.addComponent<Button>();
    // Captures nothing and looks the service up at the click; a click after the ad has gone does
    // nothing, as closeShowingAd() checks for one.
    button->clicked.addListener([] { ServicesSystem::ads().closeShowingAd(); });
    GameObject& cross = element("Label", close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label(cross, "X", 44, {1, 1, 1, 1}, true);
    closeButton_ = &close;
    panel_ = &panel;
    panel.setActive(false);

    GameObject& banner = element("Banner", root, {0, 0}, {1, 0}, {0, kBannerHeight / 2}, {0, kBannerHeight});
    banner.addComponent<UiImage>()->color = {0.15f, 0.22f, 0.36f, 0.95f};
    GameObject& bannerText = element("Label", banner, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label(bannerText, "Advertisement  -  RailDrive: more trains, more lines", 28, {1, 1, 1, 1});
    banner_ = &banner;
    banner.setActive(false);
}

void AdOverlay::showPanel(AdMediation& ads) {
    const auto& showing = ads.showingAd();
    panel_->setActive(showing.has_value());
    if (!showing) return;
    const bool rewarded = showing->kind == AdMediation::AdKind::RewardedVideo;
    heading_->text = rewarded ? "Advertisement - watch to earn your reward" : "Advertisement";
    // Rounded up so that the text reaches 0 only with the countdown itself: 4.2 s reads 5 and 0.3
    // s still reads 1. Rounding down would offer the close button up to a second early, and a
    // video closed then would earn no reward.
    const int left = static_cast<int>(std::ceil(showing->secondsLeft));
    if (left > 0)
        countdown_->text =
            rewarded ? format("Reward in {} s", left) : format("You can close it in {} s", left);
    else
        countdown_->text = rewarded ? "Reward earned!" : "";
    closeButton_->setActive(left <= 0);
}

void AdOverlay::showBanner(AdMediation& ads) {
    // One strip stands for however many banner views are up, and their placements do not affect
    // it.
    const bool shown = !ads.shownBanners().empty();
    banner_->setActive(shown);
    Canvas::setBannerSpace(shown ? kBannerHeight : 0);
}

void AdOverlay::endOfFrame() {
    AdMediation& ads = ServicesSystem::ads();
    // Once the objects exist this no longer returns early, because the frame after the last ad or
    // banner goes still has to hide them and give the banner space back.
    if (!ads.showingAd() && ads.shownBanners().empty() && !root_) return;
    if (!root_) build();
    showPanel(ads);
    showBanner(ads);
}

} // namespace rd
