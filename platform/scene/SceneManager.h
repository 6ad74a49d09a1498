#pragma once

#include "platform/core/Routine.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class GameObject;
class Scene;
struct SceneDescription;

// A scene loading in the background. Its progress runs from 0 to 1; it is done once the new
// scene has replaced the old one (or the load failed, with an error line).
class LoadOperation {
public:
    explicit LoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::atomic<float> progress_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
};

// A routine's wait for a background load: `co_await rd::waitForLoad(operation);` resumes in the
// first frame after the new scene has replaced the old one (or the load failed).
Wait waitForLoad(std::shared_ptr<LoadOperation> operation);

// The build's scene list and the active scene. Scene files live in `assets/scenes/NAME.json`;
// the list, in order, in `assets/scenes/scenes.json`. A switch happens at the frame's fixed point
// (Lifecycle.h), never in the middle of a pass: the old scene's objects go (the kept ones stay),
// then the new scene is built and switched on.
class SceneManager {
public:
    explicit SceneManager(std::filesystem::path assetsDir);
    ~SceneManager();

    static SceneManager& current();
    static void setCurrent(SceneManager* manager);

    // Reads the scene list; false with `error` when it is missing or malformed.
    bool readBuildList(std::string& error);
    const std::vector<std::string>& buildList() const { return buildList_; }
    std::filesystem::path sceneFile(std::string_view name) const;
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Loads at once: the switch happens at this frame's fixed point. An unknown name or position
    // is one error line and changes nothing.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    // Reads and checks the scene on a background thread; frames keep running meanwhile.
    std::shared_ptr<LoadOperation> loadSceneAsync(std::string_view name);

    // The active scene's name ("" before the first load).
    const std::string& activeSceneName() const;
    Scene* activeScene() const { return active_.get(); }

    // Switches now, between frames (start-up, the script runner, tests). False on failure.
    bool switchNow(std::string_view name, std::string& error);
    // The engine's fixed point: carries out a requested or finished background switch.
    void applyPendingSwitch();
    bool hasPendingSwitch() const;
    // The load under way on the background thread, until the frame that switches to its scene;
    // null when there is none.
    std::shared_ptr<LoadOperation> backgroundLoad() const;
    // Tears the active scene down (shutdown).
    void unloadActive();

    // Keeps a root object (and its children) across scene loads.
    static void keepAcrossLoads(GameObject& object);

    // Called around every switch, so that systems (the store's commit among them) can act.
    std::vector<std::function<void(Scene&)>> beforeUnload;
    std::vector<std::function<void(Scene&)>> afterLoad;

private:
    struct Pending;
    bool activate(SceneDescription& description, std::string& error);
    int indexOf(std::string_view name) const;

    std::filesystem::path assetsDir_;
    std::vector<std::string> buildList_;
    std::unique_ptr<Scene> active_;
    std::string noName_;
    std::unique_ptr<Pending> pending_;
};

} // namespace rd
