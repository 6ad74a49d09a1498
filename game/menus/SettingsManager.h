#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

// The settings panel: music and sound volumes (kept in the store on every frame while the panel
// is open, so they take effect at once), a sensitivity that is stored and flushed, and the high
// and low quality look. The quality choice is not stored: every load of the scene starts with
// `High` and `Low` as the scene lays them out. Opening the panel sets game time running.
class SettingsManager : public rd::Component {
public:
    rd::Ref<rd::Slider> musicSlider;
    rd::Ref<rd::Slider> soundSlider;
    rd::Ref<rd::Slider> senstivitySlider;
    rd::Ref<rd::GameObject> High;
    rd::Ref<rd::GameObject> Low;

    void CloseBtnClick();
    void ClickHigh();
    void ClickLow();
    void SetSenstivity();
    void ChangeSound();
    void Init();
    void close_obj();

    void onEnable() override;
    void update() override;
};
