#pragma once

#include "game/menus/TrainAttributes.h"
#include "platform/core/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

#include <memory>
#include <string>
#include <vector>

// The "TrainSelection" scene's controller, the train shop: the player steps through the trains,
// sees each one's name, stats and price, buys a locked one with coins and plays with an
// unlocked one, which leads on to the mode and level screens. Every train model stands in the
// scene; the selection camera glides to the one on show.
class TrainSelection : public rd::Component {
public:
    static rd::Ref<TrainSelection> instance;

    std::vector<TrainAttributes> Trains;
    int current = 0;
    rd::Ref<rd::GameObject> NextBtn;
    rd::Ref<rd::GameObject> PrevBtn;
    rd::Ref<rd::GameObject> pricePanel;
    rd::Ref<rd::GameObject> InsuffCoins_panel;
    rd::Ref<rd::GameObject> LoadingDailog;
    rd::Ref<rd::UiImage> LoadingFiller;
    std::shared_ptr<rd::LoadOperation> asyncLevelLoad;
    rd::Ref<rd::GameObject> TrainName; // the screen's name banner, with its animator
    rd::Ref<rd::GameObject> BuyBtn;
    rd::Ref<rd::GameObject> PlayBtn;
    rd::Ref<rd::Slider> Speed_Bar;
    rd::Ref<rd::Slider> Brake_Bar;
    rd::Ref<rd::Slider> Handling_Bar;
    rd::Ref<rd::Slider> Grip_Bar;
    rd::Ref<rd::Label> priceText;
    rd::Ref<rd::GameObject> activeTrain;
    rd::Ref<rd::GameObject> Cam;

    void NextBtnClick();
    void PrevBtnClick();
    void BuyBtnClick();
    void PlayButton();
    void BackBtn();
    void AnimatorOn();
    void AnimatorOff();
    void UpdateTrains();
    rd::Routine Loading(std::string LevelName);

    // The share of the way to the train's viewpoint that the camera keeps each frame.
    static constexpr float kGlideKeep = 0.95f;

    static void findProblems(const TrainSelection& shop, std::vector<std::string>& problems);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    TrainAttributes& shown() { return Trains[static_cast<std::size_t>(current)]; }
    bool leavingScene() const;
    void showStats(const TrainAttributes& train);
    void showLockState(TrainAttributes& train);
    void showArrows();
    void setAnimatorEnabled(bool enabled);
};
