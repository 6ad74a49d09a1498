#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"

// The reward counter of the win panel: each time the panel opens it counts the time bonus, the
// level bonus and their total up from zero on its three labels, ten steps of 0.05 s of real time
// with a coin sound each, so it runs while the result holds the game frozen. It only shows the
// reward; the result routine has credited it already.
class MissionCompleteHandler : public rd::Component {
public:
    rd::Ref<rd::Label> TimeRewardWin;
    rd::Ref<rd::Label> LevelRewardWin;
    rd::Ref<rd::Label> TotalRewardWin;
    rd::Asset<rd::AudioClip> coinClip;

    rd::Routine DisplayCoins(int amount);
    rd::Routine AddLevelCoins(int amount);
    rd::Routine AddTotalCoins(int amount);

    void onEnable() override;

private:
    rd::Routine countUp(rd::Ref<rd::Label> label, int amount);
    void playCoin();
};
