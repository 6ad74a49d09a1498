/*
 * Checks the scenes of the build list one after another and counts what is wrong with them. run()
 * sets up an engine without a data folder and calls checkScene() for each name. That function goes
 * from the file's own problems to building the scene, then to the checks of each component, and
 * stops early when a stage leaves nothing for the next to work on.
 */
#include "platform/app/ValidateCommand.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneFileCheck.h"
#include "platform/scene/SceneManager.h"

#include <functional>

namespace rd {

std::vector<std::string> ValidateCommand::checkScene(const std::string& name) {
    auto& scenes = SceneManager::current();
    if (auto problems = checkSceneFile(scenes.sceneFile(name), name); !problems.empty()) return problems;
    std::vector<std::string> problems;
    std::string error;
    // Building may log errors without failing, so the lines naming this file are counted before
    // and after. Only a rise counts, which keeps earlier lines out of the result.
    const std::size_t errorsBefore = Log::countContaining(scenes.sceneFile(name).string());
    if (!scenes.switchNow(name, error)) return {error};
    if (Log::countContaining(scenes.sceneFile(name).string()) > errorsBefore)
        problems.push_back(
            format("{}: the scene built with errors (see above)", scenes.sceneFile(name).string()));
    // A std::function lets the lambda call itself; it visits an object's components before its
    // children, so problems come out in tree order.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            const Component& c = o.componentAt(i);
            std::vector<std::string> found;
            for (const auto& check : c.typeInfo().allChecks())
                check(c, found);
            for (const auto& f : found)
                problems.push_back(format("{}: {}: {}", scenes.sceneFile(name).string(), c.describe(), f));
        }
        for (std::size_t i = 0; i < o.childCount(); ++i)
            visit(o.child(i));
    };
    if (Scene* s = scenes.activeScene())
        for (std::size_t i = 0; i < s->rootCount(); ++i)
            visit(s->root(i));
    return problems;
}

int ValidateCommand::run(const std::string& assetsDir, std::ostream& out) {
    EngineOptions options;
    options.assetsDir = assetsDir;
    options.useDataDir = false;
    Engine engine(options);
    std::string error;
    if (!engine.scenes().readBuildList(error)) {
        out << error << "\n";
        return 1;
    }
    std::size_t count = 0;
    for (const auto& name : engine.scenes().buildList()) {
        for (const auto& p : checkScene(name)) {
            out << p << "\n";
            ++count;
        }
    }
    out << format("validate: {} scenes checked, {} problems", engine.scenes().buildList().size(), count)
        << std::endl;
    // A single problem in any scene makes the status 1, but the remaining scenes are still
    // checked.
    return count == 0 ? 0 : 1;
}

} // namespace rd
