/*
 * Keeps the object tree: each object owns its children and components through unique_ptr, while
 * parent and scene are plain back pointers. Moving an object means detaching it, which hands over
 * ownership, and then giving it to a new parent or scene. Changes that can affect whether an
 * object is active read the old state first, change the tree, then pass the old state to
 * Lifecycle, which calls the hooks. Destruction is only marked here and carried out later by
 * Lifecycle.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace rd {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go before their parent, components before their object.
    while (!children_.empty())
        children_.pop_back();
    while (!components_.empty())
        components_.pop_back();
}

GameObject& GameObject::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& created = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        Scene* scene = Scene::active() ? Scene::active() : &Scene::persistent();
        scene->adoptRoot(std::move(object));
    }
    return created;
}

void GameObject::destroy(GameObject* object) {
    if (object) Lifecycle::current().markForDestruction(*object);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// The effective state must be read before the flag changes, because Lifecycle compares it with the
// state afterwards. Under an inactive parent both are false, so flipping the flag calls no hooks.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    Lifecycle::current().objectActivationChanged(*this, wasActive);
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

// Takes the object out of its parent or scene and hands ownership to the caller; dropping the
// result destroys the object. Null means that no owner held it.
std::unique_ptr<GameObject> GameObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return nullptr;
        // Ownership moves out before the erase, which would otherwise delete this very object.
        auto owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return owned;
    }
    return scene_ ? scene_->releaseRoot(*this) : nullptr;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    for (const GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::error(
                format("{}: cannot become a child of its own descendant {}", path(), newParent->path()));
            return;
        }
    }
    // Pose, active state and scene all depend on the chain of parents, so they are read before
    // detach() cuts it.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();
    Scene* homeScene = scene();
    auto owned = detach();
    if (!owned) return;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
    } else {
        (homeScene ? homeScene : &Scene::persistent())->adoptRoot(std::move(owned));
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    Lifecycle::current().objectActivationChanged(*this, wasActive);
}

// Walks one path part at a time from this object. Empty parts and "." are skipped, ".." climbs,
// and an empty path gives the object itself. "../Panel" goes to the parent, then to its first
// child named Panel that is not marked for destruction.
GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* at = this;
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!at->parent_) return nullptr;
            at = at->parent_;
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

// Owner and type are set before registration, which reads the type's hooks to choose the update
// lists.
void GameObject::attachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& c = *component;
    c.owner_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    Lifecycle::current().registerComponent(c);
}

Component& GameObject::addComponent(const TypeInfo& type) {
    auto component = type.create();
    if (!component) throw std::logic_error(format("{}: the type {} cannot be created", path(), type.name()));
    Component& c = *component;
    addCreated(std::move(component), type);
    return c;
}

// The component is already in the list when its awake runs, so lookups from that hook find it. On
// an inactive object awake waits until the object is switched on.
void GameObject::addCreated(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& c = *component;
    attachComponent(std::move(component), type);
    if (activeInHierarchy()) Lifecycle::current().awakeAndEnable(*this, c);
}

// Gives the component to the caller, or null when it belongs to another object. Lifecycle drops
// the result to delete the component.
std::unique_ptr<Component> GameObject::detachComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeInfo().isA(typeName)) return c.get();
    return nullptr;
}

} // namespace rd
