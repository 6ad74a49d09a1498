#pragma once

#include "platform/core/Component.h"

// Keeps a music or effect source at the player's volume setting (music at most 0.2 in a level).
class Sounds : public rd::Component {
public:
    bool is_sound = false;
    bool is_music = false;

    void update() override;
};
