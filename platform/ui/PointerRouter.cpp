#include "platform/ui/PointerRouter.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemOrder.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace rd {
namespace {

constexpr int kPrimary = 0;

[[maybe_unused]] const bool registered = EngineSystems::add(
    "pointer", SystemOrder::kPointer, [](const EngineOptions&) { return std::make_unique<PointerRouter>(); });

PointerHandler* handlerOf(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

bool contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool hasPointerHandler(const GameObject& o) {
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        if (c.enabled() && handlerOf(&c)) return true;
    }
    return false;
}

bool showsRaycastTarget(const GameObject& o, float opacity) {
    for (const UiImage* image : o.getComponents<UiImage>())
        if (image->enabled() && image->raycastTarget && image->color.a * opacity > 0) return true;
    for (const Label* label : o.getComponents<Label>())
        if (label->enabled() && label->raycastTarget && !label->text.empty()) return true;
    return false;
}

bool takesPointer(const CanvasElement& e) {
    if (!e.blocksRaycasts || e.opacity <= 0) return false;
    return showsRaycastTarget(*e.object, e.opacity) || hasPointerHandler(*e.object);
}

// The nearest switched-on pointer handler on the object or above it.
Component* handlerAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component& c = o->componentAt(i);
            if (c.isActiveAndEnabled() && handlerOf(&c)) return &c;
        }
    }
    return nullptr;
}

PointerEvent eventAt(Vec2 at, Vec2 pressedAt, Vec2 last) {
    return PointerEvent{at, pressedAt, at - last};
}

} // namespace

PointerHit PointerRouter::hitTest(const std::vector<CanvasElement>& elements, Vec2 p) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (contains(it->pixels, p) && takesPointer(*it)) return {it->object, handlerAbove(it->object)};
    return {};
}

PointerHit PointerRouter::hitTest(Vec2 p) {
    return hitTest(CanvasLayout::elements(Screen::width(), Screen::height()), p);
}

bool PointerRouter::pointerOverInterface() {
    return hitTest(Input::mousePosition()).object != nullptr;
}

void PointerRouter::beginFrame() {
    dropLostSelection();
    const Vec2 at = Input::mousePosition();
    if (Input::getMouseButtonDown(kPrimary))
        pointerDown(at);
    else if (pressed_ && at != lastPosition_)
        pointerMoved(at);
    if (Input::getMouseButtonUp(kPrimary)) pointerUp(at);
    deliverTyping();
}

void PointerRouter::pointerDown(Vec2 at) {
    Component* receiver = hitTest(at).handler;
    if (receiver && !handlerOf(receiver)->acceptsPointer()) receiver = nullptr;
    select(receiver);
    // Pressing anywhere else ends the editing of a text field, however it got the keyboard.
    if (InputField* field = InputField::focused(); field && field != receiver) {
        Lifecycle::dispatch(*field, "end of editing", [&] { field->endEdit(); });
    }
    pressed_ = receiver;
    pressPosition_ = lastPosition_ = at;
    if (!receiver) return;
    const PointerEvent event = eventAt(at, at, at);
    Lifecycle::dispatch(*receiver, "pointer down", [&] { handlerOf(receiver)->onPointerDown(event); });
}

void PointerRouter::pointerMoved(Vec2 at) {
    Component* receiver = pressed_.get();
    const PointerEvent event = eventAt(at, pressPosition_, lastPosition_);
    lastPosition_ = at;
    if (!receiver || !handlerOf(receiver)->acceptsPointer()) return;
    Lifecycle::dispatch(*receiver, "drag", [&] { handlerOf(receiver)->onDrag(event); });
}

void PointerRouter::pointerUp(Vec2 at) {
    Component* receiver = pressed_.get();
    pressed_.reset();
    if (!receiver || !receiver->isActiveAndEnabled()) return;
    const Ref<Component> alive(receiver);
    const PointerEvent event = eventAt(at, pressPosition_, lastPosition_);
    Lifecycle::dispatch(*receiver, "pointer up", [&] { handlerOf(receiver)->onPointerUp(event); });
    // A click is a press that ends where it began: over the same handler, which still takes it.
    if (!alive || hitTest(at).handler != receiver || !handlerOf(receiver)->acceptsPointer()) return;
    Lifecycle::dispatch(*receiver, "click", [&] { handlerOf(receiver)->onPointerClick(event); });
}

void PointerRouter::select(Component* handler) {
    Component* previous = selected_.get();
    if (previous == handler) return;
    selected_ = handler;
    if (previous) Lifecycle::dispatch(*previous, "deselect", [&] { handlerOf(previous)->onDeselect(); });
    if (handler) Lifecycle::dispatch(*handler, "select", [&] { handlerOf(handler)->onSelect(); });
}

void PointerRouter::dropLostSelection() {
    Component* current = selected_.get();
    if (current && !handlerOf(current)->acceptsPointer()) select(nullptr);
}

void PointerRouter::deliverTyping() {
    InputField* field = InputField::focused();
    if (!field || Input::inputString().empty()) return;
    Lifecycle::dispatch(*field, "typing", [&] { field->receiveTyping(Input::inputString()); });
}

void PointerRouter::endOfFrame() {
    for (Canvas* canvas : CanvasLayout::canvases()) {
        for (Slider* slider : canvas->gameObject().getComponentsInChildren<Slider>())
            slider->refreshVisuals();
        for (Toggle* toggle : canvas->gameObject().getComponentsInChildren<Toggle>())
            toggle->refreshVisuals();
    }
}

void PointerRouter::sceneUnloading(Scene&) {
    pressed_.reset();
    selected_.reset();
}

} // namespace rd
