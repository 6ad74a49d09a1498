#pragma once

#include <string_view>

// The object tags that the track's volumes and obstacles test. A tag is one exact,
// case-sensitive string per scene object.
//
//   Player               the player's train: the objects with its colliders and rigid bodies
//   Train AI             computer-driven trains (finish volumes, signals)
//   Splines              the objects that hold the level's tracks (crash, fall and finish switch
//                        all of them off)
//   SignalOn, SignalOff  the two volumes of a signal
//   AngleOn, AngleOff    the chase camera's volumes
//   FreezeOn, FreezeOff  the volumes that hold the player's train body still and let it go
struct TrackTags {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view TrainAI = "Train AI";
    static constexpr std::string_view Splines = "Splines";
    static constexpr std::string_view SignalOn = "SignalOn";
    static constexpr std::string_view SignalOff = "SignalOff";
    static constexpr std::string_view AngleOn = "AngleOn";
    static constexpr std::string_view AngleOff = "AngleOff";
    static constexpr std::string_view FreezeOn = "FreezeOn";
    static constexpr std::string_view FreezeOff = "FreezeOff";
};
