#pragma once

namespace rd {
class Component;
class GameObject;
} // namespace rd

class TrainManager;

// Steps that several of the track's volumes and obstacles share.
class TrackEvents {
public:
    // Switches off every object tagged "Splines": the trains on them stop where they are.
    static void switchOffTracks();

    // The end of an endless run: the distance counter stops, its metres are stored under
    // "DistanceTravel", and "MaxDistanceMetres" is raised to them when they are a new best.
    // With `logDistance` the distance is written to the log before the best is compared.
    static void recordEndlessDistance(const rd::Component& reader, bool logDistance);

    // The train's consist; null, with an error line naming `reader`, when it has none.
    static TrainManager* consistOf(const rd::GameObject& train, const rd::Component& reader);
};
