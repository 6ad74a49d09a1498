/*
 * Counts a reward up on three labels whenever its object is enabled. onEnable() reads the time and
 * level bonuses from UIManager and starts three routines, which all come down to countUp() with
 * their own label and amount. They share one step time and one number of steps, so non-zero
 * amounts finish together. Without a UIManager nothing starts and the labels keep their text.
 */
#include "game/ui/MissionCompleteHandler.h"

#include "game/ui/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <string>

RD_COMPONENT(MissionCompleteHandler) {
    type.field("TimeRewardWin", &MissionCompleteHandler::TimeRewardWin)
        .field("LevelRewardWin", &MissionCompleteHandler::LevelRewardWin)
        .field("TotalRewardWin", &MissionCompleteHandler::TotalRewardWin)
        .field("coinClip", &MissionCompleteHandler::coinClip)
        .operation("DisplayCoins", &MissionCompleteHandler::DisplayCoins)
        .operation("AddLevelCoins", &MissionCompleteHandler::AddLevelCoins)
        .operation("AddTotalCoins", &MissionCompleteHandler::AddTotalCoins);
    type.check([](const MissionCompleteHandler& counter, std::vector<std::string>& problems) {
        if (!counter.TimeRewardWin) problems.push_back("TimeRewardWin is not set");
        if (!counter.LevelRewardWin) problems.push_back("LevelRewardWin is not set");
        if (!counter.TotalRewardWin) problems.push_back("TotalRewardWin is not set");
        if (!counter.getComponent<rd::AudioSource>())
            problems.push_back("its object has no AudioSource for the coin sound");
        if (!counter.coinClip) problems.push_back("coinClip names no clip for the counting steps");
        // It pays the reward each time it is switched on: it waits on the win panel, switched off.
        if (counter.gameObject().activeInHierarchy())
            problems.push_back(
                "its object is switched on in the scene as built, so it pays a reward when the level "
                "starts");
        if (!UIManager::instance) problems.push_back("the scene has no UIManager whose clock it reads");
    });
}

namespace {
// Sets both the size of a step and the length of the count: 10 steps of 0.05 s take half a second.
constexpr int kSteps = 10;
constexpr double kStepSeconds = 0.05; // of real time: the shown result freezes game time
} // namespace

void MissionCompleteHandler::onEnable() {
    const UIManager* ui = UIManager::instance.get();
    if (!ui) {
        rd::Log::error(rd::format("{}: no interface controller in the scene tells the reward", describe()));
        return;
    }
    // Both bonuses are read once, before a routine starts, so the total is the sum of the very
    // figures that the other two labels count to.
    const int time = ui->timeBonus();
    const int level = ui->levelBonus();
    startRoutine(DisplayCoins(time));
    startRoutine(AddLevelCoins(level));
    startRoutine(AddTotalCoins(level + time));
}

rd::Routine MissionCompleteHandler::DisplayCoins(int amount) {
    rd::Log::info(rd::format("Multi{}", amount / kSteps));
    // This is a plain function that hands on the routine of countUp(), so the log line above is
    // written at the call and not at a later step.
    return countUp(TimeRewardWin, amount);
}

rd::Routine MissionCompleteHandler::AddLevelCoins(int amount) {
    return countUp(LevelRewardWin, amount);
}

rd::Routine MissionCompleteHandler::AddTotalCoins(int amount) {
    return countUp(TotalRewardWin, amount);
}

// Every amount is 0 or a multiple of 100, so ten steps of a tenth land on it exactly.
rd::Routine MissionCompleteHandler::countUp(rd::Ref<rd::Label> label, int amount) {
    // For 300 the step is 30, and the label goes 0, 30, 60 and so on up to 300.
    const int multiplier = amount / kSteps;
    label->setText("0");
    // A step of 0 would never move i, so the test on multiplier keeps the loop from running
    // without end. For an amount of 0 the label stays at "0" and no coin sounds.
    for (int i = 0; multiplier > 0 && i < amount; i += multiplier) {
        co_await rd::waitRealSeconds(kStepSeconds);
        label->setText(std::to_string(i + multiplier));
        playCoin();
    }
}

// The source is looked up at each step; if it is missing, only the sound is lost and the labels
// count on.
void MissionCompleteHandler::playCoin() {
    if (auto* source = getComponent<rd::AudioSource>())
        source->PlayOneShot(coinClip);
    else
        rd::Log::error(rd::format("{}: its object has no AudioSource for the coin sound", describe()));
}
