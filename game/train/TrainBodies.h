#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rd {
class GameObject;
} // namespace rd

// What the track sees of a train: its cars' colliders and rigid bodies, and the tags on them.
// The finish, fail, crash and fall volumes react to the "Player" tag; finishes and signals to
// "Train AI". A train whose bodies carry the wrong tag drives through its level unnoticed, or
// wins it for the rival.
class TrainBodies {
public:
    // Every car of the player's train has a collider tagged "Player" on a rigid body that moves
    // (not kinematic, so that the fall can push it) with gravity off until the fall turns it on.
    // `role` names the train in the lines ("PlayerTrains entry 2 /Trains/Train2").
    static void checkPlayerTrain(const rd::GameObject& train, std::string_view role,
                                 std::vector<std::string>& problems);
    // Every car of a computer-driven train has a collider, and all of them are tagged "Train AI".
    static void checkComputerTrain(const rd::GameObject& train, std::vector<std::string>& problems);
};
