/*
 * Turns pointer input into events for interface components. In each frame a selection that no
 * longer accepts the pointer is dropped, the pointers are routed, and typed text goes to the
 * focused field. A hit test picks the handler when a pointer goes down; after that the stored
 * press, not the position, decides who gets drags and the release, and a click needs a second hit
 * test to find the same handler. Handlers are held as Refs, since they may disappear in between.
 */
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

#include <algorithm>

namespace rd {
namespace {

// Initialising this constant registers the router's factory with the engine; its value goes
// unused.
[[maybe_unused]] const bool registered = EngineSystems::add(
    "pointer", SystemOrder::kPointer, [](const EngineOptions&) { return std::make_unique<PointerRouter>(); });

PointerHandler* handlerOf(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

bool contains(const Rect& r, Vec2 p) {
    // The right and bottom edges are left out, so a point on a border shared by two rectangles
    // belongs to just one.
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
    // Colour and element opacity multiply, so an image faded out by either stops being a target; a
    // label needs text, and its colour is not looked at.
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
    // Goes from the last element back, as later ones lie on top. The first that takes the pointer
    // ends the search even when no handler is found above it, so a plain picture shields what lies
    // beneath.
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

// The order counts: a handler that stopped accepting loses the selection before new presses
// arrive, and typing comes last so that it reaches the field focused after them.
void PointerRouter::beginFrame() {
    dropLostSelection();
    for (const Pointer& pointer : Input::pointers())
        route(pointer);
    deliverTyping();
}

void PointerRouter::route(const Pointer& pointer) {
    if (pointer.down)
        pointerDown(pointer.id, pointer.position);
    else if (Press* press = pressOf(pointer.id); press && pointer.position != press->lastPosition)
        pointerMoved(*press, pointer.position);
    // Down and up can arrive in the same frame, so the release is tested apart. After a move in
    // that frame the up event's delta is zero, as the drag has already used it.
    if (pointer.up) pointerUp(pointer.id, pointer.position);
}

Component* PointerRouter::pressed(int pointerId) const {
    for (const Press& press : presses_)
        if (press.pointerId == pointerId) return press.handler.get();
    return nullptr;
}

PointerRouter::Press* PointerRouter::pressOf(int pointerId) {
    for (Press& press : presses_)
        if (press.pointerId == pointerId) return &press;
    return nullptr;
}

bool PointerRouter::heldByAnother(const Component* handler) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& press) { return press.handler.get() == handler; });
}

void PointerRouter::pointerDown(int pointerId, Vec2 at) {
    // Clears a press left over under this id, so that heldByAnother finds just the other pointers.
    std::erase_if(presses_, [&](const Press& press) { return press.pointerId == pointerId; });
    Component* receiver = hitTest(at).handler;
    // A refusal is final: the press is not offered to a handler further up.
    if (receiver && !handlerOf(receiver)->acceptsPointer()) receiver = nullptr;
    // A second finger on what the first one holds goes nowhere: the first finger keeps it.
    if (receiver && heldByAnother(receiver)) return;
    select(receiver);
    // Pressing anywhere else ends the editing of a text field, however it got the keyboard.
    if (InputField* field = InputField::focused(); field && field != receiver) {
        Lifecycle::dispatch(*field, "end of editing", [&] { field->endEdit(); });
    }
    if (!receiver) return;
    presses_.push_back({pointerId, Ref<Component>(receiver), at, at});
    const PointerEvent event = eventAt(at, at, at);
    Lifecycle::dispatch(*receiver, "pointer down", [&] { handlerOf(receiver)->onPointerDown(event); });
}

void PointerRouter::pointerMoved(Press& press, Vec2 at) {
    Component* receiver = press.handler.get();
    const PointerEvent event = eventAt(at, press.pressPosition, press.lastPosition);
    // Updated before the early return, so movement refused now is not added to a later drag.
    press.lastPosition = at;
    if (!receiver || !handlerOf(receiver)->acceptsPointer()) return;
    Lifecycle::dispatch(*receiver, "drag", [&] { handlerOf(receiver)->onDrag(event); });
}

void PointerRouter::pointerUp(int pointerId, Vec2 at) {
    const Press* found = pressOf(pointerId);
    if (!found) return;
    // Copied because the erase that follows would leave found dangling; with the press gone before
    // the callbacks, pressed() no longer reports it.
    const Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
    Component* receiver = press.handler.get();
    if (!receiver || !receiver->isActiveAndEnabled()) return;
    // Tells after onPointerUp whether the handler still exists, which the bare pointer could not.
    const Ref<Component> alive(receiver);
    const PointerEvent event = eventAt(at, press.pressPosition, press.lastPosition);
    Lifecycle::dispatch(*receiver, "pointer up", [&] { handlerOf(receiver)->onPointerUp(event); });
    // A click is a press that ends where it began: over the same handler, which still takes it.
    if (!alive || hitTest(at).handler != receiver || !handlerOf(receiver)->acceptsPointer()) return;
    Lifecycle::dispatch(*receiver, "click", [&] { handlerOf(receiver)->onPointerClick(event); });
}

void PointerRouter::select(Component* handler) {
    Component* previous = selected_.get();
    if (previous == handler) return;
    // Set before the callbacks run, so that one leading back here finds the new selection.
    selected_ = handler;
    if (previous) Lifecycle::dispatch(*previous, "deselect", [&] { handlerOf(previous)->onDeselect(); });
    if (handler) Lifecycle::dispatch(*handler, "select", [&] { handlerOf(handler)->onSelect(); });
}

void PointerRouter::dropLostSelection() {
    Component* current = selected_.get();
    if (current && !handlerOf(current)->acceptsPointer()) select(nullptr);
}

void PointerRouter::deliverTyping() {
    // The text follows the keyboard focus of InputField, which is kept apart from selected_.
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
    // Presses and selection are dropped silently here: no handler hears an up or a deselect.
    presses_.clear();
    selected_.reset();
}

} // namespace rd
