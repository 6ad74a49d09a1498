#pragma once

#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"

namespace rd {

class AdMediation;
class GameObject;
class Label;

// What a shown ad looks like in this game, which reaches no ad network: an interstitial is a
// full-screen panel marked "Advertisement" with a close button; a rewarded video is a
// full-screen panel that counts its seconds down, then offers its close button; a banner is a
// bar along the bottom of the screen. The panels are interface objects kept across scene loads,
// drawn above everything and built when first needed. In a window the panel waits for its close
// button; headless, the ad closes itself after its time (no presenter is attached).
class AdOverlay : public EngineSystem {
public:
    explicit AdOverlay(bool attachPresenter);
    ~AdOverlay() override; // gives the banner's strip back to the interface

    void endOfFrame() override;

private:
    void build();
    void showPanel(AdMediation& ads);
    void showBanner(AdMediation& ads);

    bool attachPresenter_;
    Ref<GameObject> root_;
    Ref<GameObject> panel_;
    Ref<GameObject> closeButton_;
    Ref<Label> heading_;
    Ref<Label> countdown_;
    Ref<GameObject> banner_;
};

} // namespace rd
