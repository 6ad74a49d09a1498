/*
 * Holds the list of loadable scenes and swaps the active one. A load request goes into a single
 * pending slot and is carried out by applyPendingSwitch, which either reads the file there and
 * then or collects what a std::async reading has produced. Both ways end in activate, which tears
 * the old scene down before it builds the new one; the file is read and checked before that, so a
 * bad one leaves the old scene running. The reading task works on copies and reports through the
 * operation's atomics. The manager's own members have no lock, so its methods belong on one
 * thread.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Concurrency.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/OneLine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/AssetFile.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"

#include <algorithm>
#include <future>

namespace rd {
namespace {
// Not owned: setCurrent stores it, and a manager's destructor clears it if it still points to that
// manager.
SceneManager* currentManager = nullptr;
}

Wait waitForLoad(std::shared_ptr<LoadOperation> operation) {
    // The lambda holds its own share of the operation, which therefore outlives a caller that
    // drops it. A null operation counts as done.
    return waitUntil([operation] { return !operation || operation->isDone(); });
}

struct SceneManager::Pending {
    std::string name;
    std::shared_ptr<LoadOperation> operation; // null for a load at once
    // Valid for a background load, empty for a load at once; applyPendingSwitch chooses its path
    // by this.
    std::future<SceneReader::Result> reading;
    // Without threads the reading is deferred: it runs at the fixed point of the frame after
    // the one that asked, so that one frame shows the loading screen first.
    std::uint64_t askedInFrame = 0;

    // Lets a reading thread finish before the load is dropped; a deferred reading never ran.
    void abandonReading() {
        // A wait of zero seconds asks for the state and starts nothing, whereas wait() on a
        // deferred future would run the whole reading here.
        if (reading.valid() && reading.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
            reading.wait();
    }
};

SceneManager::SceneManager(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

SceneManager::~SceneManager() {
    if (pending_) pending_->abandonReading();
    // The unload hooks run while current() can still give this manager, so the pointer is cleared
    // after them.
    unloadActive();
    if (currentManager == this) currentManager = nullptr;
}

SceneManager& SceneManager::current() {
    if (!currentManager) throw std::logic_error("no scene manager is running");
    return *currentManager;
}

void SceneManager::setCurrent(SceneManager* manager) {
    currentManager = manager;
}

bool SceneManager::readBuildList(std::string& error) {
    const auto file = assetsDir_ / "scenes" / "scenes.json";
    nlohmann::json list;
    if (!SceneReader::readJson(file, list, error)) return false;
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        error = format("{}: expected an object with a \"scenes\" list of scene names", file.string());
        return false;
    }
    // The position in this list is the scene's build index, so the order of the file is kept. A
    // bad entry further down leaves the names before it in the list.
    buildList_.clear();
    bool everyOther = false;
    for (const auto& name : list["scenes"]) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            error = format("{}: scenes[{}]: expected a scene name", file.string(), buildList_.size());
            return false;
        }
        std::string problem;
        // The star is noted and not stored, so its position does not matter: with files A, B, End
        // and Menu, the list ["Menu", "*", "End"] gives Menu, End, A, B.
        if (name.get<std::string>() == "*")
            everyOther = true;
        else if (!AssetFile::inside(assetsDir_ / "scenes", assetsDir_ / "scenes",
                                    name.get<std::string>() + ".json", problem)) {
            error = oneLine(format("{}: scenes[{}]: {}", file.string(), buildList_.size(), problem));
            return false;
        } else
            buildList_.push_back(name.get<std::string>());
    }
    // "*" stands for every other scene file of the folder, by name (the test fixtures use it).
    if (everyOther) {
        std::vector<std::string> others;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
            const auto path = entry.path();
            const std::string stem = path.stem().string();
            if (path.extension() == ".json" && path.filename() != "scenes.json" && indexOf(stem) < 0)
                others.push_back(stem);
        }
        // Directory order is unspecified; without the sort, build indexes could differ from one
        // machine to the next.
        std::sort(others.begin(), others.end());
        buildList_.insert(buildList_.end(), others.begin(), others.end());
    }
    if (buildList_.empty()) {
        error = format("{}: the scene list is empty", file.string());
        return false;
    }
    return true;
}

std::filesystem::path SceneManager::sceneFile(std::string_view name) const {
    return assetsDir_ / "scenes" / (std::string(name) + ".json");
}

int SceneManager::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

// Returns a reference, so the case without a scene needs a member to refer to; a temporary would
// dangle.
const std::string& SceneManager::activeSceneName() const {
    return active_ ? active_->name() : noName_;
}

void SceneManager::loadScene(std::string_view name) {
    if (indexOf(name) < 0) {
        Log::error(format("cannot load scene '{}': it is not in the scene list", name));
        return;
    }
    if (pending_ && pending_->operation) pending_->operation->failed_ = true;
    // One slot holds the request, so a later load replaces an earlier one that has not been
    // carried out. With no reading in it, the file is read during the switch itself.
    pending_ = std::make_unique<Pending>();
    pending_->name = std::string(name);
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error(format("cannot load scene number {}: the scene list has {} scenes", buildIndex,
                          buildList_.size()));
        return;
    }
    loadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<LoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<LoadOperation>(std::string(name));
    if (indexOf(name) < 0) {
        Log::error(format("cannot load scene '{}': it is not in the scene list", name));
        // Both flags are set so that a routine waiting on the operation goes on and can see the
        // failure.
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    if (pending_ && pending_->operation) pending_->operation->failed_ = true;
    if (pending_) pending_->abandonReading();
    pending_ = std::make_unique<Pending>();
    pending_->name = std::string(name);
    pending_->operation = operation;
    const auto file = sceneFile(name);
    const std::string sceneName(name);
    pending_->askedInFrame = Time::frameCount();
    // Deferred means that nothing runs until applyPendingSwitch calls get(), which then does the
    // reading on its own thread.
    const auto launch = Concurrency::threadsAllowed() ? std::launch::async : std::launch::deferred;
    pending_->reading = std::async(launch, [file, sceneName, operation] {
        operation->progress_ = 0.1f;
        auto result = SceneReader::read(file, sceneName);
        operation->progress_ = 0.9f;
        return result;
    });
    return operation;
}

bool SceneManager::hasPendingSwitch() const {
    return pending_ != nullptr;
}

std::shared_ptr<LoadOperation> SceneManager::backgroundLoad() const {
    return pending_ && pending_->reading.valid() ? pending_->operation : nullptr;
}

void SceneManager::applyPendingSwitch() {
    if (!pending_) return;
    if (pending_->reading.valid()) {
        const auto status = pending_->reading.wait_for(std::chrono::seconds(0));
        if (status == std::future_status::timeout) return; // still reading; frames go on
        if (status == std::future_status::deferred && Time::frameCount() == pending_->askedInFrame) return;
    }
    // The slot is emptied before the switch because a hook may ask for another load; that request
    // lands in a fresh slot for the next call, and the one in hand stays alive.
    auto pending = std::move(pending_);
    std::string error;
    bool ok = false;
    if (pending->reading.valid()) {
        auto result = pending->reading.get();
        if (result.ok()) {
            ok = activate(result.scene, error);
        } else {
            error = result.problems.front();
        }
    } else {
        ok = switchNow(pending->name, error);
    }
    if (!ok) Log::error(format("cannot load scene '{}': {}", pending->name, error));
    if (pending->operation) {
        // done_ goes last, so whoever sees the load as done also sees its final failed and
        // progress values. A failed load keeps the progress it had reached, such as 0.9 after a
        // file with problems.
        pending->operation->failed_ = !ok;
        pending->operation->progress_ = ok ? 1.0f : pending->operation->progress_.load();
        pending->operation->done_ = true;
    }
}

bool SceneManager::switchNow(std::string_view name, std::string& error) {
    if (indexOf(name) < 0) {
        error = format("'{}' is not in the scene list", name);
        return false;
    }
    auto result = SceneReader::read(sceneFile(name), std::string(name));
    if (!result.ok()) {
        error = result.problems.front();
        return false;
    }
    return activate(result.scene, error);
}

void SceneManager::unloadActive() {
    if (!active_) return;
    // Hooks come first, while the scene's objects still exist. The active pointer is cleared
    // before the Scene is freed, so it does not dangle.
    for (auto& hook : beforeUnload)
        hook(*active_);
    Lifecycle::current().destroyScene(*active_);
    Scene::setActive(nullptr);
    active_.reset();
}

bool SceneManager::activate(SceneDescription& description, std::string& error) {
    unloadActive();
    active_ = std::make_unique<Scene>(description.name, indexOf(description.name));
    Scene::setActive(active_.get());
    std::vector<std::string> problems;
    SceneBuilder::build(description.roots, active_.get(), nullptr, description.templates, problems);
    for (const auto& p : problems)
        Log::error(format("{}: {}", description.file, p));
    for (auto& hook : afterLoad)
        hook(*active_);
    // Field problems do not fail the load: the first one is passed back in `error` although the
    // result is true.
    if (!problems.empty()) error = problems.front();
    return true;
}

void SceneManager::keepAcrossLoads(GameObject& object) {
    if (object.parent()) {
        Log::error(format("{}: only root objects can be kept across scene loads", object.path()));
        return;
    }
    Scene* home = object.scene();
    // An object without a scene, or one already kept, needs no move, so a second call does
    // nothing.
    if (!home || home == &Scene::persistent()) return;
    Scene::persistent().adoptRoot(home->releaseRoot(object));
}

} // namespace rd
