#pragma once

#include "game/train/Train.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <string>
#include <vector>

// The throttle controller: once per frame it turns the throttle slider's position (-1 is the
// brake, anything above drives) into an acceleration and a speed cap for every follower of
// the driven train, shows the speed, and starts or stops the engine sound.
class SplineControllerInputRail : public rd::Component {
public:
    static rd::Ref<SplineControllerInputRail> instance;

    // The train of endless mode, whatever "currentPlayer" holds.
    static constexpr int kEndlessTrain = 8;

    float acceleration = 0;
    float limit = 0;
    std::vector<Train> playerTrain; // by "currentPlayer"; entry 8 is the endless-mode train
    rd::Ref<rd::Slider> speedSlider;
    float max = 1;
    float min = -1;
    float tempValue = 0;
    float verticalInput = 0;
    rd::Ref<rd::Slider> slider2;
    rd::Ref<rd::GameObject> handle;
    rd::Ref<rd::Label> SpeedText;
    int player = 0;
    float spToShow = 0;
    int sp = 0;

    void Honk();
    void Break();
    void StopSound();

    // The driven train, or null when the list has no entry at `player`.
    Train* drivenTrain();

    // What `raildrive validate` reports about the controller's scene data.
    void findProblems(std::vector<std::string>& problems) const;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void findTrainProblems(std::size_t entry, bool braked, std::vector<std::string>& problems) const;
    bool hasBrakeButton() const;
    static const rd::GameObject* trainOfEntry(std::size_t entry);
    static bool isWithin(const rd::GameObject& object, const rd::GameObject& ancestor);
    int chooseTrain() const;
    float throttle() const;
    void engineSound(Train& train);
    void drive(rd::SplineFollower& follower);
    void showSpeed(float speed);
};
