#pragma once

#include <string>
#include <vector>

class GameManager;

// What the level run needs of its scene beyond the level and train lists: the objects that the
// intro, the mission box and the outcomes switch, the controllers it reaches, the level objects
// as the scene holds them before a run, and the trains that it can put on the track.
class LevelRunChecks {
public:
    static void findProblems(const GameManager& run, std::vector<std::string>& problems);

private:
    static void checkSceneObjects(const GameManager& run, std::vector<std::string>& problems);
    static void checkControllers(const GameManager& run, std::vector<std::string>& problems);
    static void checkMissionBox(const GameManager& run, std::vector<std::string>& problems);
    static void checkLevelObjects(const GameManager& run, std::vector<std::string>& problems);
    static void checkTrains(const GameManager& run, std::vector<std::string>& problems);
    static void checkLists(const GameManager& run, std::vector<std::string>& problems);
};
