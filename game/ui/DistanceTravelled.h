#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Label.h"

#include <string>

// The distance counter of endless mode: the metres that the driven train has travelled while the
// counter runs, shown whole with their unit ("412 m"). It measures the way its lead car went frame
// by frame, so the figure does not depend on the frame rate, and a train that stands (braked, or
// stopped at the end of a line) adds nothing. The fail triggers of endless mode stop it and store
// what it shows.
class DistanceTravelled : public rd::Component {
public:
    static rd::Ref<DistanceTravelled> instance;

    float totalDistance = 0;         // metres counted so far
    bool record = true;              // counting; off once the run has ended
    rd::Vec3 lastPosition{0, 0, 0};  // where the lead car was on the last counted frame
    rd::Ref<rd::Label> DistanceText; // shows DistanceShown and "m"
    int DistanceShown = 0;           // whole metres

    void RecordDistance();
    void ToggleRecord();

    void awake() override;
    void update() override;

    // Where the end of an endless run keeps its distance and the best one, in whole metres. The
    // counter of earlier versions was a tally of frames kept under "MaxDistance": that key is
    // left as it was and no longer shown, since no figure in metres can be made of it.
    static constexpr const char* kRunKey = "DistanceTravel";
    static constexpr const char* kBestKey = "MaxDistanceMetres";

    // "412 m": how the counter and the endless result panel write a distance.
    static std::string metres(int distance);

private:
    const rd::GameObject* leadCar();
    bool measuring_ = false;   // lastPosition holds the lead car of the last counted frame
    bool saidNoTrain_ = false; // the missing train is written to the log once
};
