/*
 * Carries out script commands on widgets and turns each obstacle into a reason the script can
 * report. tap and press ask reachProblem for the point to press and feed it to Input, so the click
 * takes the same route as a real pointer's. release needs a button that is already down, and slide
 * and type call the widget directly after checking that it is interactable.
 */
#include "platform/ui/WidgetScriptActions.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"

namespace rd {
namespace {

constexpr int kPrimary = 0;

// The variable exists for its initialiser, which fills in the script runner's table while the
// program's statics are set up.
[[maybe_unused]] const bool registered = [] {
    auto& actions = ScriptRunner::widgetActions();
    actions.tap = &WidgetScriptActions::tap;
    actions.press = &WidgetScriptActions::press;
    actions.release = &WidgetScriptActions::release;
    actions.slide = &WidgetScriptActions::slide;
    actions.type = &WidgetScriptActions::type;
    return true;
}();

// The walk starts at the object itself, so an object counts as within itself.
bool within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// Overwrites its find on the way up, so of several switched-off objects it names the outermost.
const GameObject* firstSwitchedOff(const GameObject& object) {
    const GameObject* off = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) off = o;
    return off;
}

// Why a handler refuses the pointer: its own switch, or a canvas group above it.
std::string refusal(const Component& handler) {
    // Goes upwards from the widget, so the nearest blocking group is named; a disabled group does
    // not count.
    for (const GameObject* o = &handler.gameObject(); o; o = o->parent())
        for (const CanvasGroup* group : o->getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable)
                return format("it is not interactable (the canvas group on {} is not)", o->path());
    return "it is not interactable";
}

} // namespace

std::string WidgetScriptActions::reachProblem(GameObject& target, Vec2& middle) {
    if (const GameObject* off = firstSwitchedOff(target))
        return off == &target ? "it is hidden (switched off)"
                              : format("it is hidden ({} is switched off)", off->path());
    if (!CanvasLayout::canvasOf(target)) return "it is not on a canvas";
    const auto elements = CanvasLayout::elements(Screen::width(), Screen::height());
    const CanvasElement* placed = nullptr;
    for (const CanvasElement& e : elements)
        if (e.object == &target) placed = &e;
    if (!placed) return "it is hidden (its canvas is switched off)";
    if (placed->opacity <= 0) return "it is hidden (a canvas group above it is fully transparent)";
    middle = placed->pixels.center();
    // The right and bottom edges are exclusive: on a screen 800 wide, x = 799.5 is on it and x =
    // 800 is off.
    if (middle.x < 0 || middle.y < 0 || middle.x >= float(Screen::width()) ||
        middle.y >= float(Screen::height()))
        return format("its middle ({}, {}) is off the screen", middle.x, middle.y);
    const PointerHit hit = PointerRouter::hitTest(elements, middle);
    if (!hit.object) return "nothing at its middle takes the pointer (no raycast-target image, no widget)";
    // A hit on a child, such as a label, counts for the target, and so does a hit elsewhere whose
    // handler sits on the target.
    const bool reachesTarget =
        within(*hit.object, target) || (hit.handler && &hit.handler->gameObject() == &target);
    if (!reachesTarget) return format("it is covered by {}", hit.object->path());
    if (hit.handler && !dynamic_cast<PointerHandler*>(hit.handler)->acceptsPointer())
        return refusal(*hit.handler);
    return "";
}

std::string WidgetScriptActions::tap(GameObject& target, const std::function<void()>& runFrame) {
    Vec2 middle;
    if (std::string problem = reachProblem(target, middle); !problem.empty()) return problem;
    // The press and the lift each get a frame, so that the first is handled with the button down.
    // The lift uses the same point even if the widget has moved in between.
    Input::pointerButton(kPrimary, true, middle);
    runFrame();
    Input::pointerButton(kPrimary, false, middle);
    runFrame();
    return "";
}

std::string WidgetScriptActions::press(GameObject& target) {
    Vec2 middle;
    if (std::string problem = reachProblem(target, middle); !problem.empty()) return problem;
    Input::pointerButton(kPrimary, true, middle);
    return "";
}

std::string WidgetScriptActions::release(GameObject& target) {
    if (!Input::getMouseButton(kPrimary)) return "nothing is pressed (press first)";
    Vec2 at = Input::mousePosition();
    // Looks the widget up anew, so the lift follows one that has moved since the press; if it has
    // no place on a canvas now, the pointer's present position serves.
    if (const auto placed = CanvasLayout::locate(target, Screen::width(), Screen::height()))
        at = placed->pixels.center();
    Input::pointerButton(kPrimary, false, at);
    return "";
}

std::string WidgetScriptActions::slide(GameObject& target, float value) {
    Slider* slider = target.getComponent<Slider>();
    if (!slider) return "it has no Slider";
    // No pointer is involved here to be turned away, so the refusal has to be checked before the
    // value is set.
    if (!slider->isInteractable()) return refusal(*slider);
    slider->setValue(value);
    return "";
}

std::string WidgetScriptActions::type(GameObject& target, const std::string& text) {
    InputField* field = target.getComponent<InputField>();
    if (!field) return "it has no InputField";
    if (!field->isInteractable()) return refusal(*field);
    field->typeText(text);
    return "";
}

} // namespace rd
