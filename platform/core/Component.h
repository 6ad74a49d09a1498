#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class GameObject;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The engine calls the hooks below at the moments
// listed in Lifecycle.h (the one place where their order is written down). Game components
// derive from it, declare their fields and operations in one block with RD_COMPONENT
// (TypeRegistry.h), and are created by scene data or by addComponent<T>().
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& typeInfo() const { return *type_; }
    const std::string& typeName() const;
    // "/Canvas/PausePanel (UIManager)": how errors name a component.
    std::string describe() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Sibling and family look-ups, as the game's components reach each other.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Resumable routines: the first step runs at once, up to the first wait. They end when the
    // object is switched off, when this component is destroyed, and with the scene.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    std::size_t runningRoutineCount() const;
    bool routineRunning(RoutineHandle handle) const;

    // Delayed and repeated calls of one of this component's registered operations by name,
    // counted in game time. They end with the component (not when it is switched off).
    void invoke(std::string_view operation, double delaySeconds);
    void invokeRepeating(std::string_view operation, double firstDelay, double period);
    void cancelInvoke();                           // all of this component's calls
    void cancelInvoke(std::string_view operation); // only those of this operation
    bool isInvoking(std::string_view operation) const;

    // Marks the component for removal at the end of the frame.
    static void destroy(Component* component);

    // Lifecycle hooks (see Lifecycle.h for when each runs).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend class SceneBuildAccess;

    void resumeRoutine(RoutineState& state);
    void scheduleNextStep(RoutineState& state);

    struct DelayedCall {
        std::string operation;
        double dueAt = 0;   // game time
        double period = -1; // < 0: once
    };

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not yet
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextRoutineSerial_ = 1;
};

} // namespace rd

#include "platform/core/GameObject.h"

namespace rd {

template <class T> T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

} // namespace rd
