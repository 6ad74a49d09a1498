#include "game/menus/TrainSelection.h"

#include "game/menus/SceneLoading.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Animator.h"

#include <utility>

rd::Ref<TrainSelection> TrainSelection::instance;

RD_COMPONENT(TrainSelection) {
    type.field("Trains", &TrainSelection::Trains)
        .field("current", &TrainSelection::current)
        .field("NextBtn", &TrainSelection::NextBtn)
        .field("PrevBtn", &TrainSelection::PrevBtn)
        .field("pricePanel", &TrainSelection::pricePanel)
        .field("InsuffCoins_panel", &TrainSelection::InsuffCoins_panel)
        .field("LoadingDailog", &TrainSelection::LoadingDailog)
        .field("LoadingFiller", &TrainSelection::LoadingFiller)
        .field("TrainName", &TrainSelection::TrainName)
        .field("BuyBtn", &TrainSelection::BuyBtn)
        .field("PlayBtn", &TrainSelection::PlayBtn)
        .field("Speed_Bar", &TrainSelection::Speed_Bar)
        .field("Brake_Bar", &TrainSelection::Brake_Bar)
        .field("Handling_Bar", &TrainSelection::Handling_Bar)
        .field("Grip_Bar", &TrainSelection::Grip_Bar)
        .field("priceText", &TrainSelection::priceText)
        .field("activeTrain", &TrainSelection::activeTrain)
        .field("Cam", &TrainSelection::Cam);
    type.operation("NextBtnClick", &TrainSelection::NextBtnClick)
        .operation("PrevBtnClick", &TrainSelection::PrevBtnClick)
        .operation("BuyBtnClick", &TrainSelection::BuyBtnClick)
        .operation("PlayButton", &TrainSelection::PlayButton)
        .operation("BackBtn", &TrainSelection::BackBtn)
        .operation("AnimatorOn", &TrainSelection::AnimatorOn)
        .operation("AnimatorOff", &TrainSelection::AnimatorOff)
        .operation("UpdateTrains", &TrainSelection::UpdateTrains)
        .operation("Loading", &TrainSelection::Loading);
    type.check(&TrainSelection::findProblems);
}

namespace {

void switchTo(const rd::Ref<rd::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void showShare(const rd::Ref<rd::Slider>& bar, int stat) {
    if (bar) bar->setValue(static_cast<float>(stat) / 100.0f);
}

} // namespace

// Everything the screen switches and fills: without one of them a train would show without its
// price, or a locked train could not be bought.
void TrainSelection::findProblems(const TrainSelection& shop, std::vector<std::string>& problems) {
    const std::pair<const char*, bool> required[] = {{"NextBtn", bool(shop.NextBtn)},
                                                     {"PrevBtn", bool(shop.PrevBtn)},
                                                     {"pricePanel", bool(shop.pricePanel)},
                                                     {"InsuffCoins_panel", bool(shop.InsuffCoins_panel)},
                                                     {"LoadingDailog", bool(shop.LoadingDailog)},
                                                     {"LoadingFiller", bool(shop.LoadingFiller)},
                                                     {"TrainName", bool(shop.TrainName)},
                                                     {"BuyBtn", bool(shop.BuyBtn)},
                                                     {"PlayBtn", bool(shop.PlayBtn)},
                                                     {"Speed_Bar", bool(shop.Speed_Bar)},
                                                     {"Brake_Bar", bool(shop.Brake_Bar)},
                                                     {"Handling_Bar", bool(shop.Handling_Bar)},
                                                     {"Grip_Bar", bool(shop.Grip_Bar)},
                                                     {"priceText", bool(shop.priceText)},
                                                     {"Cam", bool(shop.Cam)}};
    for (const auto& [field, set] : required)
        if (!set) problems.push_back(rd::format("{} is not set", field));
    if (shop.Trains.size() < 2)
        problems.push_back(rd::format("Trains holds {} entries: the next arrow shows on the first train, so "
                                      "the shop needs at least 2",
                                      shop.Trains.size()));
    for (std::size_t i = 0; i < shop.Trains.size(); ++i) {
        const TrainAttributes& train = shop.Trains[i];
        if (!train.PlayerObject) problems.push_back(rd::format("Trains entry {} has no PlayerObject", i));
        if (!train.NameContainer) problems.push_back(rd::format("Trains entry {} has no NameContainer", i));
        if (!train.NameText) problems.push_back(rd::format("Trains entry {} has no NameText", i));
        if (train.TrainPrice < 0)
            problems.push_back(
                rd::format("Trains entry {} costs {}: a price is 0 or more", i, train.TrainPrice));
        for (std::size_t j = 0; j < i; ++j)
            if (shop.Trains[j].TrainNumber == train.TrainNumber)
                problems.push_back(
                    rd::format("Trains entries {} and {} share the number {}, and with it their price", j, i,
                               train.TrainNumber));
    }
    if (shop.TrainName && !shop.TrainName->getComponent<rd::Animator>())
        problems.push_back(rd::format("TrainName {} has no Animator for AnimatorOn and AnimatorOff",
                                      shop.TrainName->path()));
}

void TrainSelection::awake() {
    instance = this;
}

// The shop always opens on the first train, whichever was chosen before.
void TrainSelection::start() {
    current = 0;
    UpdateTrains();
}

void TrainSelection::UpdateTrains() {
    if (Trains.empty()) return;
    TrainAttributes& train = shown();
    for (const TrainAttributes& each : Trains)
        switchTo(each.NameContainer, false);
    switchTo(train.NameContainer, true);
    activeTrain = train.PlayerObject;
    showStats(train);
    if (priceText) priceText->setText(std::to_string(train.Price()));
    if (Cam) Cam->transform().setEulerAngles(train.CameraRot);
    if (train.NameText) train.NameText->setText(train.TrainName);
    showLockState(train);
    showArrows();
}

// The bars show the stats as shares of 100; the brake bar shows the brake stat as well.
void TrainSelection::showStats(const TrainAttributes& train) {
    showShare(Speed_Bar, train.Speed);
    showShare(Handling_Bar, train.Handling);
    showShare(Grip_Bar, train.Grip);
    showShare(Brake_Bar, train.Brake);
}

void TrainSelection::showLockState(TrainAttributes& train) {
    const bool unlocked = train.Price() == 0;
    train.Locked = !unlocked;
    switchTo(PlayBtn, unlocked);
    switchTo(BuyBtn, !unlocked);
    switchTo(pricePanel, !unlocked);
}

void TrainSelection::showArrows() {
    if (current == 0) {
        switchTo(PrevBtn, false);
        switchTo(NextBtn, true);
        return;
    }
    switchTo(PrevBtn, true);
    switchTo(NextBtn, current != static_cast<int>(Trains.size()) - 1);
}

// The arrows hide at the ends of the list; a second tap that arrives in the frame that hid one
// finds the end already reached and does nothing.
void TrainSelection::NextBtnClick() {
    if (current + 1 >= static_cast<int>(Trains.size())) return;
    ++current;
    UpdateTrains();
}

void TrainSelection::PrevBtnClick() {
    if (current <= 0) return;
    --current;
    UpdateTrains();
}

// A train is bought with exactly its price and never leaves a debt, whatever the store held.
// Coins and price are written together, in one save; a store that cannot save at the moment
// sells nothing, so that the player never pays for a train the next run forgets, nor gets one
// for free. A second tap on buy finds the train bought and does nothing.
void TrainSelection::BuyBtnClick() {
    if (Trains.empty() || leavingScene()) return;
    TrainAttributes& train = shown();
    auto& prefs = rd::PreferenceStore::current();
    const int coins = prefs.getInt("Coins");
    const int price = train.Price();
    if (price <= 0) {
        if (price < 0)
            rd::Log::error(rd::format("{}: \"{}\" holds {}, which is no price; the train is not sold",
                                      describe(), train.priceKey(), price));
        return;
    }
    if (coins < price) {
        switchTo(InsuffCoins_panel, true);
        return;
    }
    if (!prefs.commit()) {
        rd::Log::error(rd::format("{}: the store cannot save at the moment; {} is not sold", describe(),
                                  train.TrainName));
        return;
    }
    prefs.setInt("Coins", coins - price);
    train.setPrice(0);
    prefs.commit();
    UpdateTrains();
}

// The position in the list, not the train's number: the level scene keeps its trains in the
// same order.
void TrainSelection::PlayButton() {
    if (Trains.empty() || leavingScene()) return;
    rd::PreferenceStore::current().setInt("currentPlayer", current);
    startRoutine(Loading("LevelSelection"));
}

void TrainSelection::BackBtn() {
    if (leavingScene()) return;
    startRoutine(Loading("MainMenu"));
}

void TrainSelection::AnimatorOn() {
    setAnimatorEnabled(true);
}

void TrainSelection::AnimatorOff() {
    setAnimatorEnabled(false);
}

void TrainSelection::setAnimatorEnabled(bool enabled) {
    if (!TrainName) return;
    if (rd::Animator* animator = TrainName->getComponent<rd::Animator>()) animator->setEnabled(enabled);
}

rd::Routine TrainSelection::Loading(std::string LevelName) {
    return SceneLoading::Loading(std::move(LevelName), asyncLevelLoad, LoadingDailog);
}

// The camera covers 5 % of the way left to the train's viewpoint each frame.
void TrainSelection::update() {
    if (!Cam || Trains.empty()) return;
    rd::Transform& camera = Cam->transform();
    camera.setPosition(rd::lerp(shown().CameraPos, camera.position(), kGlideKeep));
}

void TrainSelection::fixedUpdate() {
    SceneLoading::showProgress(asyncLevelLoad, LoadingFiller, SceneLoading::Bar::Clamped);
}

bool TrainSelection::leavingScene() const {
    return SceneLoading::isLeaving(asyncLevelLoad);
}
