#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/spline/Spline.h"

#include <vector>

class TrainCarManager;

// A train on the rail (the player's or a computer-driven one): it places its cars on its track
// at set-up and keeps them spaced behind one another after every frame's movement.
class TrainManager : public rd::Component {
public:
    rd::Ref<rd::Spline> Spline;
    float Speed = 0;
    rd::Ref<rd::GameObject> target; // where cameras aim
    float Position = 0;             // the front of the train at set-up, along Spline
    float CarSize = 10;
    float AxisDistance = 8;
    float CarGap = 1;
    float Limit = 0.2f;
    rd::Ref<rd::GameObject> ExplosionParticle;
    rd::Ref<rd::GameObject> Sounds;
    bool isSetup = false;
    std::vector<rd::Ref<TrainCarManager>> Cars;
    rd::Ref<rd::GameObject> Cam;
    rd::Ref<rd::GameObject> smokeParticle;
    rd::Ref<rd::GameObject> cockpit;
    rd::Ref<rd::GameObject> PassCam;
    rd::Ref<rd::GameObject> BreakSound;
    rd::Ref<rd::AudioSource> TrainSound;

    void setup();

    void start() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void collectCars();
    void placeCars();
    void keepCarsSpaced();
    bool wholeTrainOnOneSpline() const;
};
