#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/engine/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"

#include <vector>

namespace rd {

class Component;
class PointerHandler;

// What lies under a point of the screen.
struct PointerHit {
    GameObject* object = nullptr; // the top-most element that takes the pointer there
    Component* handler = nullptr; // the nearest pointer handler at or above it; null: none
};

// Hands the pointers to the interface once a frame, before the components start and update:
// the top-most element that takes the pointer under the finger decides who gets the press
// (see PointerHandler). Each finger (and the mouse) is routed on its own, so that one finger
// can hold the brake while another drags the throttle; a handler that one finger holds takes no
// second finger until the first lifts. Later siblings lie on top of earlier ones, higher canvas sorting
// orders on top of lower ones. An element takes the pointer where it shows a raycast-target image (or a
// raycast-target label), or carries a pointer handler (every widget), unless it is hidden, fully transparent,
// or under a canvas group that lets the pointer through. At the end of the frame it brings the widgets' parts
// up to date (slider fills and handles, checkmarks).
class PointerRouter : public EngineSystem {
public:
    void beginFrame() override;
    void endOfFrame() override;
    void sceneUnloading(Scene&) override;

    static PointerHit hitTest(Vec2 screenPoint);
    static PointerHit hitTest(const std::vector<CanvasElement>& elements, Vec2 screenPoint);
    // Whether the pointer is over some part of the interface that takes it.
    static bool pointerOverInterface();

    // The handler that the pointer of `pointerId` (Input's Pointer::id) holds; null: none.
    Component* pressed(int pointerId = Pointer::kMouse) const;
    Component* selected() const { return selected_.get(); }
    void select(Component* handler);

private:
    // One pointer's press, from the handler it landed on.
    struct Press {
        int pointerId = Pointer::kMouse;
        Ref<Component> handler;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
    };

    void route(const Pointer& pointer);
    void pointerDown(int pointerId, Vec2 at);
    void pointerMoved(Press& press, Vec2 at);
    void pointerUp(int pointerId, Vec2 at);
    Press* pressOf(int pointerId);
    bool heldByAnother(const Component* handler) const;
    void dropLostSelection();
    void deliverTyping();

    std::vector<Press> presses_;
    Ref<Component> selected_;
};

} // namespace rd
