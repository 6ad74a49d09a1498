#pragma once

#include "TrackFixture.h"

#include <string>

// The level scene "TrackLevel" (tests/fixtures/scenes/TrackLevel.json): one level per mode on
// the straight track "/Line" (the racing level also has a rival train on its own track 6 units
// to the right, held until the start sign goes off at 7.5 s), the selectable train "Train0",
// the endless train "FreeTrain", the throttle at -0.6 (about 12.5 units per second), the
// distance counter and the result panels. Every object holding a track is tagged "Splines".
// The tests add their volumes along the track in code.
class TrackLevelFixture : public TrackFixture {
protected:
    static constexpr int kCareer = 0;
    static constexpr int kRacing = 1;
    static constexpr int kEndless = 2;

    // Stores the choice as the menus do, loads the level and runs the frame in which it starts.
    void play(int mode) {
        rd::Log::clearHistory();
        vibrations = 0;
        storeMode(mode);
        load("TrackLevel");
        frames(1, kStep);
    }

    // Which result panel is up, or "" while none is.
    static std::string panelShown() {
        if (active("/Canvas/WinPanel")) return "win";
        if (active("/Canvas/LosePanel")) return "lose";
        if (active("/Canvas/DistancePanel")) return "distance";
        return "";
    }

    static std::string trainPath(int mode) { return mode > 1 ? "/Trains/FreeTrain" : "/Trains/Train0"; }
    static rd::GameObject& trainBody(int mode) { return object(trainPath(mode) + "/Car/Body"); }
    // The front of the train in use, along the track.
    static float trainFront(int mode) { return trainBody(mode).transform().position().z + 5; }
};
