#pragma once

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class Component;
class Scene;
class TypeInfo;

// A scene object: a name, a tag, its own active flag, a transform, children and components.
// Its scene owns it (roots), or its parent does. Code keeps Ref<GameObject> across frames,
// never a raw pointer.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject& create(std::string name, GameObject* parent = nullptr);
    // Marks the object (and its children) for removal at the end of the frame.
    static void destroy(GameObject* object);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Switches the object on or off; its components are told at once (Lifecycle.h).
    void setActive(bool active);
    bool isDestroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    // Moves the object under a new parent (null: a root of its scene). With worldPositionStays
    // its world pose is kept; otherwise its local pose is.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    // A descendant by relative path "Panel/Button"; null when there is none.
    GameObject* find(std::string_view relativePath) const;
    // "/Canvas/PausePanel/Resume": the path from the scene's root objects.
    std::string path() const;

    template <class T> T* addComponent();
    Component& addComponent(const TypeInfo& type);
    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t index) const { return *components_.at(index); }
    Component* getComponent(std::string_view typeName) const;
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Component;
    friend class SceneBuildAccess;

    void attachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    void addCreated(std::unique_ptr<Component> component, const TypeInfo& type);
    std::unique_ptr<GameObject> detach();
    std::unique_ptr<Component> detachComponent(Component& component);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr; // set on roots; children ask their root
    Transform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

const TypeInfo& componentTypeOf(const std::type_info& type); // TypeRegistry.cpp

template <class T> T* GameObject::addComponent() {
    auto component = std::make_unique<T>();
    T* added = component.get();
    addCreated(std::move(component), componentTypeOf(typeid(T)));
    return added;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* own : getComponents<T>())
        found.push_back(own);
    for (const auto& child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace rd

// Components are what objects are made of: code that names objects uses both.
#include "platform/core/Component.h"
