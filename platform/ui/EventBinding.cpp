/*
 * Resolves and runs the calls that scene data attaches to widget events. findCallee looks up the
 * operation on the target, prepare adds the value to pass, and both problem and call go through
 * prepare, so a check finds the same lookup and argument errors that would stop a real call.
 * Failures travel as text, an empty string meaning that the binding can be called. Nothing is
 * cached: each call resolves its target and operation anew.
 */
#include "platform/ui/EventBinding.h"

#include "platform/core/Component.h"
#include "platform/core/FieldKinds.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace rd {

RD_RECORD(EventBinding) {
    type.field("target", &EventBinding::target)
        .field("component", &EventBinding::component)
        .field("operation", &EventBinding::operation)
        .field("argument", &EventBinding::argument);
}

namespace {

constexpr std::string_view kObjectType = "GameObject";
constexpr std::string_view kSetActive = "SetActive";

// What a binding leads to in the running scene.
struct Callee {
    // When findCallee reports no problem, either this and `operation` are both set or `setActive`
    // is true; prepare and call rely on that.
    Component* component = nullptr;
    const Operation* operation = nullptr;
    bool setActive = false; // GameObject.SetActive on the target itself
    std::string problem;
};

Callee findCallee(const EventBinding& b) {
    Callee callee;
    GameObject* target = b.target.get();
    if (!target) {
        callee.problem = "it has no target object";
        return callee;
    }
    if (b.operation.empty()) {
        callee.problem = "it names no operation";
        return callee;
    }
    if (b.component == kObjectType) {
        if (b.operation == kSetActive)
            callee.setActive = true;
        else
            callee.problem = format("a GameObject offers only SetActive, not '{}'", b.operation);
        return callee;
    }
    bool typeFound = false;
    // The first component in order that offers the operation wins. An empty component name lets
    // every component of the target take part.
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component& c = target->componentAt(i);
        if (!b.component.empty() && !c.typeInfo().isA(b.component)) continue;
        // The search goes on after a match without the operation, as a later component may have
        // it. The flag only picks the message: no such component, or no such operation.
        typeFound = true;
        if (const Operation* op = c.typeInfo().findOperation(b.operation)) {
            callee.component = &c;
            callee.operation = op;
            return callee;
        }
    }
    if (!b.component.empty() && !typeFound)
        callee.problem = format("{} has no {}", target->path(), b.component);
    else if (!b.component.empty())
        callee.problem = format("{} has no operation '{}'", b.component, b.operation);
    else
        callee.problem = format("no component of {} has an operation '{}'", target->path(), b.operation);
    return callee;
}

// A path as scene data writes references: from the roots ("/Canvas/Panel"), or from the
// object that holds the binding ("./Panel", "../Sibling").
GameObject* findObject(const std::string& path, const GameObject& from) {
    if (!path.empty() && path.front() == '/') {
        // The active scene is searched first, so its object wins over one with the same path in
        // the persistent scene.
        GameObject* found = Scene::active() ? Scene::active()->find(path) : nullptr;
        return found ? found : Scene::persistent().find(path);
    }
    const GameObject* at = &from;
    std::size_t start = 0;
    // For "../Sibling" the first step moves to the parent and the second looks for "Sibling" among
    // its children; `start` is then 11, past the size of 10, and the loop ends. A missing child,
    // or ".." at a root, makes `at` null and the result null.
    while (at && start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string step = path.substr(start, slash - start);
        start = slash + 1;
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            at = at->parent();
            continue;
        }
        const GameObject* next = nullptr;
        // Among children of the same name the first one is taken.
        for (std::size_t i = 0; i < at->childCount() && !next; ++i)
            if (at->child(i).name() == step) next = &at->child(i);
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string describe(const EventBinding& b) {
    const GameObject* target = b.target.get();
    return format("{} {}{}{}", target ? target->path() : std::string("(no target)"), b.component,
                  b.component.empty() ? "" : ".", b.operation);
}

} // namespace

namespace {

// What the binding calls and the value it passes, or the reason it cannot be called.
std::string prepare(const EventBinding& b, const GameObject& from, const Value& eventValue, Callee& callee,
                    Value& value) {
    callee = findCallee(b);
    if (!callee.problem.empty()) return callee.problem;
    // SetActive has no Operation to ask, so its bool is supplied here. For real operations a null
    // type means that they take no argument, and the event's value is then not passed on.
    const TypeDesc* type = callee.setActive ? &TypeDescOf<bool>::get() : callee.operation->argument;
    if (!type) {
        if (!b.argument.empty())
            return format("{} takes no argument, but '{}' is given", b.operation, b.argument);
        return "";
    }
    // An argument written in the scene takes precedence; only without one does the event's own
    // value go through, with its type unchecked at this point.
    if (b.argument.empty()) {
        value = eventValue;
        return "";
    }
    std::string error;
    const FindObject find = [&from](const std::string& path) { return findObject(path, from); };
    auto parsed = fieldKind(type->kind).argument(*type, b.argument, find, error);
    if (!parsed) return format("argument: {}", error);
    value = *parsed;
    return "";
}

} // namespace

// Passes an empty event value, as there is no event yet. The type an event will send therefore
// plays no part in the result.
std::string EventBinding::problem(const Component& sender) const {
    Callee callee;
    Value value;
    return prepare(*this, sender.gameObject(), {}, callee, value);
}

void EventBinding::call(Component& sender, std::string_view event, const Value& eventValue) const {
    Callee callee;
    Value value;
    if (std::string why = prepare(*this, sender.gameObject(), eventValue, callee, value); !why.empty()) {
        // Logged and not thrown, so that callAll goes on to the remaining bindings.
        Log::error(format("{}: {} binding to {}: {}", sender.describe(), event, describe(*this), why));
        return;
    }
    const std::string what = format("{} ({} of {})", operation, event, sender.gameObject().path());
    if (callee.setActive) {
        GameObject* object = target.get();
        // There is no called component to dispatch for, so the sender stands in; other operations
        // are dispatched for the component they run on.
        Lifecycle::dispatch(sender, what, [&] {
            const bool* on = value.flag();
            // An event value arrives here unchecked, so one that is not a bool is caught only now.
            if (!on) throw std::invalid_argument("SetActive needs true or false");
            object->setActive(*on);
        });
        return;
    }
    Component& component = *callee.component;
    const Operation& op = *callee.operation;
    Lifecycle::dispatch(component, what, [&] { op.call(component, value); });
}

void EventBinding::callAll(const std::vector<EventBinding>& bindings, Component& sender,
                           std::string_view event, const Value& eventValue) {
    // A call may change the list (a scene load, a widget rebuilt): work from a copy.
    const std::vector<EventBinding> calls = bindings;
    // A call may destroy the sender, which would leave the plain reference dangling. The Ref tells
    // when that has happened, and the remaining bindings are skipped.
    const Ref<Component> self(sender);
    for (const EventBinding& b : calls) {
        if (!self) return;
        b.call(sender, event, eventValue);
    }
}

void EventBinding::checkAll(const std::vector<EventBinding>& bindings, const Component& sender,
                            std::string_view field, std::vector<std::string>& problems) {
    // The index leads to the entry at fault, as in "onClick[0]: it has no target object".
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (std::string why = bindings[i].problem(sender); !why.empty())
            problems.push_back(format("{}[{}]: {}", field, i, why));
}

} // namespace rd
