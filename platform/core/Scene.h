#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class GameObject;

// The objects of one loaded scene, as root objects in file order. The engine keeps one active
// scene and one scene of objects kept across loads.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    std::size_t rootCount() const { return roots_.size(); }
    GameObject& root(std::size_t index) const { return *roots_.at(index); }
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);

    // An object by its path from the roots ("/Canvas/PausePanel" or "Canvas/PausePanel").
    GameObject* find(std::string_view path) const;
    // Objects active in the hierarchy that carry the tag, in depth-first order.
    void collectWithTag(std::string_view tag, std::vector<GameObject*>& found) const;

    // The scene that new root objects join, and the scene of objects kept across loads.
    static Scene* active();
    static void setActive(Scene* scene);
    static Scene& persistent();

private:
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Objects with the tag, active ones only, in the active scene and among the kept objects.
std::vector<GameObject*> findObjectsWithTag(std::string_view tag);
GameObject* findObjectWithTag(std::string_view tag);

} // namespace rd
