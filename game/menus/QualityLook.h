#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderQuality.h"

// What the settings panel's `High` and `Low` objects carry: switched on, it makes its level of
// quality the run's (render scale, far scenery), which lasts until the game ends or the other
// button is pressed.
class QualityLook : public rd::Component {
public:
    rd::RenderQuality::Level level = rd::RenderQuality::Level::High;

    void onEnable() override;
};
