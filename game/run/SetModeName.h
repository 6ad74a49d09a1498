#pragma once

#include "platform/core/Component.h"

// Writes the mode's title ("CAREER", "RACING", "ENDLESS") on its label.
class SetModeName : public rd::Component {
public:
    void start() override;
    void update() override {}
};
