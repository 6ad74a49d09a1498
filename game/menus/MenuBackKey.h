#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

#include <string>
#include <vector>

// The back key of a menu (Escape, or the gamepad's B): it closes the panel on top through that
// panel's own close button, and on the bare menu presses `bareMenuButton` (the main menu's exit).
// A panel listed later lies on top of those before it; a panel without a close button (the
// loading panel) takes the key and does nothing with it. Keys never reach what lies behind an
// open panel.
class MenuBackKey : public rd::Component {
public:
    struct Panel {
        rd::Ref<rd::GameObject> panel;
        rd::Ref<rd::Button> close;
    };

    std::vector<std::string> keys{"Escape", "pad b"};
    std::vector<Panel> panels;
    rd::Ref<rd::Button> bareMenuButton;

    // What the key does once.
    void Back();

    void update() override;
};
