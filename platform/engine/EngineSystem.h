#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rd {

class Scene;
struct EngineOptions;

// A platform module that the engine drives at fixed points of the frame (Lifecycle.h): physics
// steps its world, audio advances its clocks, the interface lays itself out, the renderer draws.
// Modules register a factory once, from a static initialiser, at their own constant of
// SystemOrder.h; every engine makes one of each, in that order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void beginFrame() {}                    // after the clocks advance, before start()
    virtual void physicsStep(double /*seconds*/) {} // after fixedUpdate() of the components
    virtual void endOfFrame() {}                    // after lateUpdate(), before the fixed point
    virtual void render() {}                        // after the fixed point, when drawing runs
    virtual void sceneUnloading(Scene&) {}
    virtual void sceneLoaded(Scene&) {}
};

using EngineSystemFactory = std::function<std::unique_ptr<EngineSystem>(const EngineOptions&)>;

class EngineSystems {
public:
    static bool add(std::string name, int order, EngineSystemFactory factory);
    struct Entry {
        std::string name;
        int order;
        EngineSystemFactory factory;
    };
    static std::vector<Entry> all(); // sorted by order
};

} // namespace rd
