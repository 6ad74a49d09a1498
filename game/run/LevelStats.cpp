/*
 * Registers the level data's fields by name and adds a check for gaps in them. The check only
 * appends messages to the list it is given; it leaves the level as it is, and one level can
 * collect several messages.
 */
#include "game/run/LevelStats.h"

#include "game/run/LevelBuilder.h"
#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"

RD_COMPONENT(LevelStats) {
    type.field("time", &LevelStats::time)
        .field("pointsToWin", &LevelStats::pointsToWin)
        .field("cutsceneObj", &LevelStats::cutsceneObj)
        .field("cutsceneEnd", &LevelStats::cutsceneEnd)
        .field("animScene", &LevelStats::animScene)
        .field("scenesTime", &LevelStats::scenesTime)
        .field("objectives", &LevelStats::objectives)
        .field("spawnPoints", &LevelStats::spawnPoints)
        .field("missionText", &LevelStats::missionText)
        .field("splines", &LevelStats::splines)
        .field("connections", &LevelStats::connections)
        .field("TrainAI", &LevelStats::TrainAI)
        .field("camPos", &LevelStats::camPos)
        .field("completeCube", &LevelStats::completeCube);
    type.check([](const LevelStats& level, std::vector<std::string>& problems) {
        if (!level.cutsceneObj) problems.push_back("cutsceneObj is not set: the intro shows it for 2 s");
        // A level built from its file gets its tracks from the builder when it is switched on.
        const bool built = level.gameObject().getComponent<LevelBuilder>() != nullptr;
        // A level without a builder needs its own first track. The emptiness test must come first,
        // because front() on an empty vector is undefined.
        if (!built && (level.splines.empty() || !level.splines.front()))
            problems.push_back("splines has no track at entry 0: the player's train starts on it");
        // Only a shortfall is reported: 3 shots with 2 times give a message, while 2 shots with 3
        // times pass.
        if (level.scenesTime.size() < level.animScene.size())
            problems.push_back(rd::format("scenesTime has {} entries for the {} intro shots of animScene",
                                          level.scenesTime.size(), level.animScene.size()));
    });
}
