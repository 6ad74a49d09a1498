/*
 * Drives components from registration to deletion. Registration files each one in the live list
 * and in the update lists its type has hooks for; switching on calls awake once and then onEnable,
 * runStarts calls start once, and the passes visit only components that are running. Lists hold an
 * entry that yields null once its component is gone, so they are read by index and checked at each
 * step while hooks change them. Destruction is two steps: marking sets a flag and queues, and
 * destroyMarked later calls the last hooks and frees the memory.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <utility>

namespace rd {
namespace {

// Depth first, an object's own components before those of its children, each in list order. Hooks
// that run over a subtree follow this order.
void collectComponents(GameObject& object, std::vector<Component*>& out) {
    for (std::size_t i = 0; i < object.componentCount(); ++i)
        out.push_back(&object.componentAt(i));
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collectComponents(object.child(i), out);
}

template <class T> void dropEmpty(std::vector<T>& entries) {
    std::erase_if(entries, [](const T& e) { return !e.get(); });
}

} // namespace

std::vector<Component*> componentsOf(GameObject& subtree) {
    std::vector<Component*> out;
    collectComponents(subtree, out);
    return out;
}

Lifecycle& Lifecycle::current() {
    static Lifecycle lifecycle;
    return lifecycle;
}

// Runs one hook or operation and turns a std::exception into a log line, so that one failing
// component does not stop the pass for the others. The id is taken first because it must outlive
// the component.
bool Lifecycle::dispatch(Component& component, std::string_view what, const std::function<void()>& call) {
    const ObjectId id = component.id();
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        // The call may have destroyed nothing yet (destruction is deferred), but be careful anyway.
        const std::string who =
            Object::find(id) ? component.describe() : std::string("a destroyed component");
        Log::error(format("{}: {}: {}", who, what, e.what()));
    }
    return false;
}

void Lifecycle::registerComponent(Component& component) {
    const Entry entry{&component, component.id()};
    live_.push_back(entry);
    const TypeInfo::Hooks& hooks = component.typeInfo().hooks_;
    if (hooks.fixedUpdate) fixedUpdaters_.push_back(entry);
    if (hooks.update) updaters_.push_back(entry);
    if (hooks.lateUpdate) lateUpdaters_.push_back(entry);
}

// Both flags are needed: a component that is enabled but has not had its start yet gets no
// updates.
bool Lifecycle::running(const Component& c) {
    return c.started_ && c.enabledCalled_ && !c.destroyPending_ && !c.owner_->isDestroyPending();
}

// awake runs even for a component that is itself disabled, provided its object is active; only
// onEnable needs enabled_. Each flag is set before its hook, so a hook that leads back here does
// not run it twice.
void Lifecycle::switchOn(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        dispatch(c, "awake", [&] { c.awake(); });
        // awake may have disabled, deactivated or destroyed something, so the conditions for
        // onEnable are checked after it.
        if (!Object::find(c.id()) || c.destroyPending_) return;
    }
    if (c.enabled_ && !c.enabledCalled_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        dispatch(c, "onEnable", [&] { c.onEnable(); });
    }
}

// Routines end only when the caller asks: deactivating the object or destroying ends them,
// disabling just the component does not. onDisable runs only to match an earlier onEnable.
void Lifecycle::switchOff(Component& c, bool endRoutines) {
    if (endRoutines) c.stopAllRoutines();
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    dispatch(c, "onDisable", [&] { c.onDisable(); });
}

void Lifecycle::objectActivationChanged(GameObject& object, bool wasActive) {
    const bool nowActive = object.activeInHierarchy();
    if (wasActive == nowActive) return;
    // A snapshot, so that hooks that change the tree do not disturb this walk.
    std::vector<Ref<Component>> affected;
    for (Component* c : componentsOf(object))
        affected.emplace_back(c);
    for (auto& ref : affected) {
        Component* c = ref.get();
        if (!c || c->destroyPending_) continue;
        // Checked per component, since a child with its own flag off stays off when its parent is
        // switched on, and an earlier hook may have changed the tree again.
        const bool objectOn = c->owner_->activeInHierarchy();
        if (nowActive && objectOn) switchOn(*c);
        if (!nowActive && !objectOn) switchOff(*c, true);
    }
}

void Lifecycle::componentEnabledChanged(Component& c, bool wasOn) {
    const bool nowOn = c.enabled_ && c.owner_->activeInHierarchy();
    if (wasOn == nowOn || c.destroyPending_) return;
    if (nowOn)
        switchOn(c);
    else
        switchOff(c, false);
}

// Each component gets awake and onEnable before the next one is reached, so a hook may meet
// neighbours that are not awake yet. References are kept because hooks may change the subtree.
void Lifecycle::awakeAndEnable(GameObject& subtree) {
    std::vector<Ref<Component>> built;
    for (Component* c : componentsOf(subtree))
        built.emplace_back(c);
    for (auto& ref : built)
        if (Component* c = ref.get(); c && c->owner_->activeInHierarchy()) switchOn(*c);
}

void Lifecycle::awakeAndEnable(GameObject& object, Component& added) {
    if (object.activeInHierarchy()) switchOn(added);
}

// started_ is never cleared here, so start runs once, however often the component is switched off
// and on. The list is indexed because registering a component can reallocate it.
void Lifecycle::runStarts() {
    // Starting may switch on further components; they start in this same call.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i].get();
        if (!c || c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
        c->started_ = true;
        dispatch(*c, "start", [&] { c->start(); });
    }
}

void Lifecycle::forEachRunning(const std::function<void(Component&)>& visit) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i].get();
        if (c && running(*c)) visit(*c);
    }
}

// The state is checked right before each call, so a component that an earlier hook in this pass
// disabled is skipped.
void Lifecycle::runPass(const std::vector<Entry>& list, std::string_view what, Pass hook) {
    // Components created during the pass join the list behind the count taken here.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i].get();
        if (c && running(*c)) dispatch(*c, what, [&] { (c->*hook)(); });
    }
}

void Lifecycle::runFixedUpdate() {
    runPass(fixedUpdaters_, "fixedUpdate", &Component::fixedUpdate);
}

void Lifecycle::runUpdate() {
    runPass(updaters_, "update", &Component::update);
}

void Lifecycle::runLateUpdate() {
    runPass(lateUpdaters_, "lateUpdate", &Component::lateUpdate);
}

// All due delayed calls run before any routine. Neither needs the component to be enabled; only a
// pending destruction holds them back. Components registered meanwhile wait for the next call.
void Lifecycle::runScheduled() {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live_[i].get(); c && !c->destroyPending_ && !c->delayedCalls_.empty())
            runDelayedCalls(*c);
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = live_[i].get(); c && !c->destroyPending_ && !c->routines_.empty()) runRoutines(*c);
}

void Lifecycle::runDelayedCalls(Component& c) {
    const double now = Time::time();
    // Calls may add or cancel calls: take the due ones by position and re-check each time.
    for (std::size_t i = 0; i < c.delayedCalls_.size();) {
        auto& call = c.delayedCalls_[i];
        if (call.dueAt > now + 1e-9) {
            ++i;
            continue;
        }
        // Copied, because the erase below and any calls added by the operation can invalidate the
        // reference.
        const std::string operation = call.operation;
        if (call.period > 0) {
            // Counting from the due time keeps the beat: with period 0.5, a call due at 2.0 but
            // run at 2.03 is next due at 2.5. It runs at most once per visit, so a late one
            // catches up over later passes.
            call.dueAt += call.period;
            ++i;
        } else {
            c.delayedCalls_.erase(c.delayedCalls_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const Operation* op = c.typeInfo().findOperation(operation);
        if (!op) {
            Log::error(format("{}: no operation named '{}' to call", c.describe(), operation));
            continue;
        }
        const ObjectId id = c.id();
        dispatch(c, operation, [&] { op->call(c, Value{}); });
        // The operation may have deleted the component, and the loop condition would then read
        // freed memory.
        if (!Object::find(id)) return;
    }
}

void Lifecycle::runRoutines(Component& c) {
    const double now = Time::time();
    const double realNow = Time::unscaledTime();
    const std::uint64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < c.routines_.size(); ++i) {
        RoutineState& r = *c.routines_[i];
        if (r.cancelled || r.routine.done()) continue;
        const Wait& w = r.routine.wait();
        bool due = false;
        switch (w.kind) {
        case Wait::Kind::Frame:
            due = frame >= r.dueFrame;
            break;
        case Wait::Kind::GameSeconds:
            due = now + 1e-9 >= r.dueAt;
            break;
        case Wait::Kind::RealSeconds:
            due = realNow + 1e-9 >= r.dueAt;
            break;
        case Wait::Kind::Until:
            // A wait without a condition counts as met.
            due = !w.until || w.until();
            break;
        }
        if (!due) continue;
        c.resumeRoutine(*c.routines_[i]);
    }
    // Removal waits until the loop is over so that indexes stay valid; a routine marked as running
    // is kept even when cancelled.
    std::erase_if(c.routines_,
                  [](const auto& r) { return !r->running && (r->cancelled || r->routine.done()); });
}

// The flag keeps an object from being queued twice; find() and the update passes skip it from now
// on.
void Lifecycle::markForDestruction(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    doomedObjects_.emplace_back(&object);
}

void Lifecycle::markForDestruction(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    doomedComponents_.emplace_back(&component);
}

// Every component in the subtree is switched off before the first onDestroy. The pending flag
// comes first, so enabling a component from an onDisable hook has no effect.
void Lifecycle::tearDown(GameObject& object) {
    for (Component* c : componentsOf(object)) {
        c->destroyPending_ = true;
        switchOff(*c, true);
    }
    for (Component* c : componentsOf(object))
        dispatch(*c, "onDestroy", [&] { c->onDestroy(); });
}

void Lifecycle::dropDestroyed() {
    for (auto* list : {&live_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        dropEmpty(*list);
}

void Lifecycle::destroyMarked() {
    // Destroying may mark more (onDestroy hooks); repeat until nothing is left.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        // The queue is swapped for an empty one, so marks made by hooks go to the next round
        // instead of changing the list being walked.
        auto components = std::exchange(doomedComponents_, {});
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            switchOff(*c, true);
            dispatch(*c, "onDestroy", [&] { c->onDestroy(); });
            // The returned pointer is dropped, which deletes the component; detach() below does
            // the same for objects.
            if (Component* still = ref.get()) still->owner_->detachComponent(*still);
        }
        auto objects = std::exchange(doomedObjects_, {});
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            if (!o) continue; // went with a parent
            tearDown(*o);
            if (GameObject* still = ref.get()) still->detach();
        }
    }
    dropDestroyed();
}

void Lifecycle::destroyScene(Scene& scene) {
    // Every component is switched off and told before any object goes, so that onDestroy
    // hooks still find their neighbours.
    std::vector<Component*> all;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.root(i).destroyPending_ = true;
        collectComponents(scene.root(i), all);
    }
    for (Component* c : all) {
        c->destroyPending_ = true;
        switchOff(*c, true);
    }
    for (Component* c : all)
        dispatch(*c, "onDestroy", [&] { c->onDestroy(); });
    // Releasing a root and dropping the result deletes its whole tree, last root first.
    while (scene.rootCount() > 0)
        scene.releaseRoot(scene.root(scene.rootCount() - 1));
    dropDestroyed();
}

} // namespace rd
