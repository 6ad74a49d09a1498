/*
 * Puts one train of a list on the track of a level. The type check reports bad scene data, and
 * start tests the index and the track again at run time and logs what is wrong. start settles the
 * index first, then switches the trains, and last hands the level's first spline to the chosen
 * train's TrainManager.
 */
#include "game/run/FreeModeHandler.h"

#include "game/run/LevelBuilder.h"
#include "game/run/LevelStats.h"
#include "game/train/TrainManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(FreeModeHandler) {
    type.field("currentTrain", &FreeModeHandler::currentTrain)
        .field("activeTrain", &FreeModeHandler::activeTrain)
        .field("PlayerTrains", &FreeModeHandler::PlayerTrains)
        .field("Level", &FreeModeHandler::Level)
        .operation("ChangeTrain", &FreeModeHandler::ChangeTrain)
        .check([](const FreeModeHandler& handler, std::vector<std::string>& problems) {
            const auto count = handler.PlayerTrains.size();
            // With 3 entries the valid values are 0 to 2. The sign is tested before the cast,
            // since a negative int turns into a huge size_t.
            if (handler.currentTrain < 0 || static_cast<std::size_t>(handler.currentTrain) >= count)
                problems.push_back(rd::format("currentTrain is {}, outside the {} entries of PlayerTrains",
                                              handler.currentTrain, count));
            for (std::size_t i = 0; i < count; ++i)
                if (!handler.PlayerTrains[i] || !handler.PlayerTrains[i]->getComponent<TrainManager>())
                    problems.push_back(
                        rd::format("PlayerTrains entry {} is not a train with a TrainManager", i));
            // A level without splines passes when it has a LevelBuilder, but start still needs a
            // spline to be there when it runs.
            const LevelStats* level = handler.Level ? handler.Level->getComponent<LevelStats>() : nullptr;
            if (!level)
                problems.push_back("Level is not a level object with a LevelStats");
            else if (level->splines.empty() && !level->getComponent<LevelBuilder>())
                problems.push_back(
                    rd::format("Level {} has no track in splines for the train", handler.Level->path()));
        });
}

void FreeModeHandler::start() {
    // Tested first, because the fallback to entry 0 below needs at least one entry.
    if (PlayerTrains.empty()) {
        rd::Log::error(rd::format("{}: PlayerTrains is empty; there is no train to switch on", describe()));
        return;
    }
    if (currentTrain < 0 || static_cast<std::size_t>(currentTrain) >= PlayerTrains.size()) {
        rd::Log::error(
            rd::format("{}: currentTrain is {}, outside the {} entries of PlayerTrains; entry 0 is used",
                       describe(), currentTrain, PlayerTrains.size()));
        currentTrain = 0;
    }
    activeTrain = PlayerTrains[static_cast<std::size_t>(currentTrain)];
    // Every entry goes off, the chosen one included, so that afterwards it is the only one left
    // on.
    for (const auto& train : PlayerTrains)
        train->setActive(false);
    activeTrain->setActive(true);

    auto* consist = activeTrain->getComponent<TrainManager>();
    auto* level = Level->getComponent<LevelStats>();
    // Returning here leaves the chosen train switched on with its Spline unchanged.
    if (!consist || !level || level->splines.empty()) {
        rd::Log::error(rd::format("{}: needs a TrainManager on {} and a track in the splines of {}",
                                  describe(), activeTrain->path(), Level->path()));
        return;
    }
    consist->Spline = level->splines.front();
}

void FreeModeHandler::ChangeTrain() {
    if (static_cast<std::size_t>(currentTrain) == PlayerTrains.size()) currentTrain = 0;
}
