/*
 * Implements what components share: switching on and off, routines that run in steps, and calls
 * delayed by name. A routine takes its first step inside startRoutine(); after each step its wait
 * is turned into a due frame or time. Delayed calls are only queued, searched and removed here.
 * Code run by a step may stop routines or destroy the component itself, so a running routine is
 * marked and cancelled rather than erased, and the component is looked up again after each step.
 */
#include "platform/core/Component.h"

#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace rd {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::typeName() const {
    return type_->name();
}

std::string Component::describe() const {
    return format("{} ({})", owner_->path(), typeName());
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Taken before the flag changes, so that Lifecycle can tell a real switch from one hidden by
    // an inactive owner.
    const bool wasOn = enabled_ && owner_->activeInHierarchy();
    enabled_ = enabled;
    Lifecycle::current().componentEnabledChanged(*this, wasOn);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !destroyPending_;
}

// Turns the routine's current wait into the moment it is due. Game seconds and real seconds use
// separate clocks, so dueAt has meaning only together with the kind of wait. Until has no due
// moment to store.
void Component::scheduleNextStep(RoutineState& state) {
    if (state.routine.done()) return;
    const Wait& w = state.routine.wait();
    switch (w.kind) {
    case Wait::Kind::Frame:
        state.dueFrame = Time::frameCount() + 1;
        break;
    case Wait::Kind::GameSeconds:
        state.dueAt = Time::time() + w.seconds;
        break;
    case Wait::Kind::RealSeconds:
        state.dueAt = Time::unscaledTime() + w.seconds;
        break;
    case Wait::Kind::Until:
        break;
    }
}

// Runs one step. The running mark stops stopRoutine() and stopAllRoutines() from erasing the state
// while its own code is executing.
void Component::resumeRoutine(RoutineState& state) {
    state.running = true;
    // The step may destroy this component and, with it, the state. The id is copied first, and
    // nothing of either is touched once the lookup fails.
    const ObjectId self = id();
    const bool ok = Lifecycle::dispatch(*this, "routine", [&] { state.routine.resume(); });
    if (!Object::find(self)) return;
    state.running = false;
    // A step that failed in dispatch ends the routine.
    if (!ok) state.cancelled = true;
    scheduleNextStep(state);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    // Only the owner's activity counts here: a disabled component on an active object can still
    // start a routine.
    if (!owner_->activeInHierarchy()) {
        Log::error(format("{}: a routine cannot start while the object is switched off", describe()));
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->routine = std::move(routine);
    state->handle = {nextRoutineSerial_++};
    // The state lives on the heap, so this reference holds even if the step starts more routines
    // and the vector grows.
    RoutineState& started = *state;
    routines_.push_back(std::move(state));
    // Copied before the first step, after which the state may no longer exist.
    const RoutineHandle handle = started.handle;
    resumeRoutine(started);
    return handle;
}

// A routine that stops itself is only marked here, as its step is still running; the others are
// erased at once. An unknown handle matches nothing.
void Component::stopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->handle == handle) r->cancelled = true;
    std::erase_if(routines_, [](const auto& r) { return r->cancelled && !r->running; });
}

void Component::stopAllRoutines() {
    for (auto& r : routines_)
        r->cancelled = true;
    // A routine that is running now (it switched its own object off) goes after its step.
    std::erase_if(routines_, [](const auto& r) { return !r->running; });
}

std::size_t Component::runningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->cancelled && !r->routine.done();
    }));
}

bool Component::routineRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
        return r->handle == handle && !r->cancelled && !r->routine.done();
    });
}

// A negative delay counts as 0. The -1 sits where a repeating call keeps its period and marks a
// call made once. The same operation may be queued several times.
void Component::invoke(std::string_view operation, double delaySeconds) {
    delayedCalls_.push_back({std::string(operation), Time::time() + std::max(0.0, delaySeconds), -1});
}

void Component::invokeRepeating(std::string_view operation, double firstDelay, double period) {
    // Refusing zero and negative periods also keeps a repeating call distinct from the -1 of a
    // single one.
    if (period <= 0) {
        Log::error(format("{}: repeated call of '{}' needs a period above 0", describe(), operation));
        return;
    }
    delayedCalls_.push_back({std::string(operation), Time::time() + std::max(0.0, firstDelay), period});
}

void Component::cancelInvoke() {
    delayedCalls_.clear();
}

// Removes every queued call of that name, single and repeating alike.
void Component::cancelInvoke(std::string_view operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.operation == operation; });
}

bool Component::isInvoking(std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&](const DelayedCall& c) { return c.operation == operation; });
}

// Only marks the component, so it is not deleted within this call; null is ignored.
void Component::destroy(Component* component) {
    if (component) Lifecycle::current().markForDestruction(*component);
}

} // namespace rd
