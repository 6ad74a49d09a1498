/*
 * Turns a back key into a click on one button. update watches the keys and calls Back, which
 * searches the panels from last to first and falls through to the menu's own button when none is
 * open.
 */
#include "game/menus/MenuBackKey.h"

#include "platform/core/Format.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

RD_RECORD(MenuBackKey::Panel) {
    type.field("panel", &MenuBackKey::Panel::panel).field("close", &MenuBackKey::Panel::close);
}

RD_COMPONENT(MenuBackKey) {
    type.field("keys", &MenuBackKey::keys)
        .field("panels", &MenuBackKey::panels)
        .field("bareMenuButton", &MenuBackKey::bareMenuButton)
        .operation("Back", &MenuBackKey::Back);
    type.check([](const MenuBackKey& back, std::vector<std::string>& problems) {
        for (std::size_t i = 0; i < back.panels.size(); ++i)
            if (!back.panels[i].panel) problems.push_back(rd::format("panels[{}] names no object", i));
    });
}

namespace {
void press(rd::Button* button) {
    // Goes through the button's own click, and only when a player could press it too.
    if (button && button->isActiveAndEnabled() && button->isInteractable()) button->click();
}
} // namespace

void MenuBackKey::update() {
    for (const auto& key : keys)
        if (rd::Input::getKeyDown(key)) {
            Back();
            // Two keys pressed in the same frame count as one step back.
            return;
        }
}

void MenuBackKey::Back() {
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        rd::GameObject* panel = it->panel.get();
        if (!panel || !panel->activeInHierarchy()) continue;
        press(it->close.get());
        return;
    }
    press(bareMenuButton.get());
}
