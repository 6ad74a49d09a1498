#pragma once

#include <string>

// Why a run was lost, as the lose panel tells the player. The component that ends the run names
// it; the first one named in a run stands (a fall, then the ground below it, is a fall).
enum class LoseReason : int {
    Unknown,
    CrossingTrain, // ran into a train on a crossing line
    HitLoad,       // ran into the load on the line that the push-away button clears
    Crashed,       // ran into a block on the line
    Fell,          // dropped from a broken bridge
    Derailed,      // entered a fail volume, such as the one behind a curve taken too fast
    OutOfTime,     // the countdown ran out
    RivalFirst,    // the rival reached the finish first
    Buffers,       // ran into the buffer stop at the end of a line where the mission says stop
};

// The sentence that the lose panel shows for a reason.
std::string loseReasonText(LoseReason reason);
