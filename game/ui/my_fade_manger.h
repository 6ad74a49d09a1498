#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiImage.h"

// The screen fader: one full-screen image whose opacity glides toward a target in game time.
class my_fade_manger : public rd::Component {
public:
    static rd::Ref<my_fade_manger> instance;

    float FadeRate = 1;
    rd::Ref<rd::UiImage> image;
    float targetAlpha = 0;
    float intial_speed = 1;

    void FadeIn(float speed);  // cover the screen
    void FadeOut(float speed); // uncover it

    void awake() override;
    void update() override;
};
