#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <string_view>
#include <vector>

namespace rd {

class Component;
class GameObject;
class Scene;

// When the engine calls a component. This is the one place where the order is written down;
// Engine::frame follows it and LifecycleTest records it.
//
// One frame:
//   1. The clocks advance (Time.h): real time by the frame's step, game time by that times the
//      time scale.
//   1b. The systems' frame start, in the order of platform/engine/SystemOrder.h: the outside
//      services deliver their events, the pointer reaches the widgets (down, up, click, drag),
//      spline followers move and pose their objects.
//   2. Start: start() of every component that is enabled on an active object and has not started
//      yet, in creation order. A component switched on later starts before its first frame then.
//   3. Physics steps: one per 0.02 s of game time gathered since the last step (none while the
//      time scale is 0). Each step: fixedUpdate() of every running component, then the physics
//      world steps and its trigger (enter, stay, exit) and collision events are delivered to the
//      components of both objects, after the step, never from inside the physics library.
//   4. Start again, for components switched on during the physics steps.
//   5. update() of every running component, in creation order.
//   6. Due delayed calls, then due routines, component by component in creation order.
//   7. lateUpdate() of every running component.
//   8. The systems' end-of-frame work, in the same order (the pointer's hover, a shown ad's
//      panel, the audio clocks, the interface layout).
//   9. The fixed point: objects and components marked for destruction go (onDisable if they were
//      on, then onDestroy; their routines and delayed calls end; references to them read empty),
//      a pending scene switch happens, and the preference store commits the frame's writes.
//  10. Drawing, when a renderer runs.
// "Running" means enabled, on an object active in the hierarchy, started, not being destroyed.
// Each of the passes fixedUpdate, update and lateUpdate walks only the components whose type
// has that hook (TypeInfo::hooks_), still in creation order.
//
// Transitions, at the moment they happen:
//   - created: awake() when the component's object is first active in the hierarchy (at once
//     when it is added to an active object or its scene is built; otherwise when the object is
//     first switched on), then onEnable() if the component is enabled.
//   - switched on (object active in the hierarchy and component enabled): onEnable().
//   - switched off: onDisable(); switching the object off also ends its components' routines.
// Within a subtree: depth first in child order, and on one object in component order.
//
// Changes to the scene made during a pass (new objects, destruction, reparenting) never disturb
// it: a pass walks the list of components taken when it began; new ones wait for their start,
// destroyed ones are skipped and removed at the fixed point.
class Lifecycle {
public:
    static Lifecycle& current();

    void registerComponent(Component& component);
    void objectActivationChanged(GameObject& object, bool wasActive);
    void componentEnabledChanged(Component& component, bool wasOn);
    void awakeAndEnable(GameObject& subtree);                  // a freshly built subtree
    void awakeAndEnable(GameObject& object, Component& added); // one component added at run time

    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runScheduled(); // delayed calls, then routines
    void runLateUpdate();

    void markForDestruction(GameObject& object);
    void markForDestruction(Component& component);
    void destroyMarked();
    // Tears a whole scene down now (scene switch, shutdown): onDisable and onDestroy for all.
    void destroyScene(Scene& scene);

    // Calls game code on behalf of a component; a missing reference or any other exception
    // becomes one error line naming the component and the call, never a crash.
    static bool dispatch(Component& component, std::string_view what, const std::function<void()>& call);
    // Each running component, in creation order, from a list taken now.
    void forEachRunning(const std::function<void(Component&)>& visit);
    std::size_t componentCount() const { return live_.size(); }

private:
    // A live component: its pointer, and its id to tell that it still lives (no cast needed).
    struct Entry {
        Component* component;
        ObjectId id;
        Component* get() const { return Object::find(id) ? component : nullptr; }
    };
    using Pass = void (Component::*)();

    static bool running(const Component& c);
    void runPass(const std::vector<Entry>& list, std::string_view what, Pass hook);
    void dropDestroyed();
    void switchOn(Component& c);
    void switchOff(Component& c, bool endRoutines);
    void tearDown(GameObject& object);
    void runDelayedCalls(Component& c);
    void runRoutines(Component& c);

    std::vector<Entry> live_;
    std::vector<Entry> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Ref<GameObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
};

// Every component in the subtree, depth first, in the order of the rule above.
std::vector<Component*> componentsOf(GameObject& subtree);

} // namespace rd
