#pragma once

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

#include <string_view>
#include <type_traits>

namespace rd {

class UiImage;

// The base of the widgets that take the pointer (buttons, sliders, toggles, input fields): the
// interactable switch, and the tint of its target graphic (its own image unless the scene
// names another) that shows it normal, pressed or disabled. Widgets drawn without a target
// graphic take the same tint in their built-in look. Subclasses that extend the pointer
// handlers or onDisable call the base first, so that the pressed look follows the finger.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<UiImage> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and no canvas group at or above it forbids it.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // The tint of the current state.
    Color tint() const;
    // The image that shows the state: the target graphic, or the image on its own object.
    UiImage* graphic() const;

    bool acceptsPointer() const override { return isActiveAndEnabled() && isInteractable(); }
    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }
    void onDisable() override { pressed_ = false; }

protected:
    // Tells each of an event's listeners, each guarded by the lifecycle.
    template <class... A>
    void tell(const UiEvent<A...>& event, std::string_view what, const std::type_identity_t<A>&... args) {
        for (const auto& handler : event.handlers())
            Lifecycle::dispatch(*this, what, [&] { handler(args...); });
    }

private:
    bool pressed_ = false;
};

} // namespace rd
