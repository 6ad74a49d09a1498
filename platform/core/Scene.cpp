/*
 * Owns a scene's root objects and searches them by path or by tag. Roots enter and leave through
 * unique_ptr, and their back pointers to the scene are set and cleared on the way. The free tag
 * searches combine two sources: the active scene, held as a plain pointer that may be null, and
 * then the persistent scene.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"

#include <algorithm>

namespace rd {
namespace {

Scene* activeScene = nullptr;

void collect(GameObject& object, std::string_view tag, std::vector<GameObject*>& found) {
    // An inactive or dying object ends the search of its whole subtree, not just of itself.
    if (!object.activeInHierarchy() || object.isDestroyPending()) return;
    if (object.compareTag(tag)) found.push_back(&object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collect(object.child(i), tag, found);
}

} // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // The global pointer does not own the scene, so it must not outlive it.
    if (activeScene == this) activeScene = nullptr;
    // Children first, last root first, so that references between them read empty in order.
    while (!roots_.empty())
        roots_.pop_back();
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->scene_ = this;
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller; an object that is not a root of this scene gives null and changes
// nothing.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

// For "/Canvas/PausePanel" the leading slash goes, "Canvas" picks the root and "PausePanel" is
// left for that root's own find. Roots may share a name: when one lacks the rest of the path, the
// next is tried.
GameObject* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first || root->isDestroyPending()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::collectWithTag(std::string_view tag, std::vector<GameObject*>& found) const {
    for (const auto& root : roots_)
        collect(*root, tag, found);
}

Scene* Scene::active() {
    return activeScene;
}
void Scene::setActive(Scene* scene) {
    activeScene = scene;
}

Scene& Scene::persistent() {
    static Scene kept("DontDestroyOnLoad", -1);
    return kept;
}

std::vector<GameObject*> findObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    if (Scene* s = Scene::active()) s->collectWithTag(tag, found);
    Scene::persistent().collectWithTag(tag, found);
    return found;
}

GameObject* findObjectWithTag(std::string_view tag) {
    auto found = findObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

} // namespace rd
