#pragma once

#include "platform/core/Component.h"
#include "platform/spline/SplineFollower.h"

class TrainManager;

// One car of a train: its body and its two axles ride the track on three followers; it keeps
// the axles at the axle distance from the body and decides at control points whether a
// follower takes a junction.
class TrainCarManager : public rd::Component {
public:
    static rd::Ref<TrainCarManager> instance; // the car created last

    rd::Ref<rd::SplineFollower> Waggon;
    rd::Ref<rd::SplineFollower> FrontAxis;
    rd::Ref<rd::SplineFollower> BackAxis;
    bool isCrossed = false;
    rd::Ref<TrainManager> mTrain;

    void setup();
    void setController(rd::SplineFollower& follower, rd::Spline* spline, float speed);
    void OnCPReached(const rd::ControlPointReached& event);
    // Where the car stands: its body follower's distance along its spline.
    float Position() const;
    // Puts the body at `position` and the axles half the train's axle distance ahead and behind.
    void setPosition(float position);
    bool hasAllFollowers() const;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    void keepAxles();
};
