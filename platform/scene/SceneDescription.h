#pragma once

// What a scene file says, read and checked, before any object exists. Reading and checking can
// run on the loading thread; building objects from it happens on the main thread.
#include "platform/core/Math.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rd {

struct ComponentDesc {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    std::string place; // "/Canvas/Title (Label)"
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string place; // "/Canvas/Title"
};

// Reusable object trees by name, with the file each came from.
struct TemplateLibrary {
    std::map<std::string, nlohmann::json> templates;
    std::map<std::string, std::string> origin;
};

struct SceneDescription {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> roots;
    std::shared_ptr<const TemplateLibrary> templates;
};

} // namespace rd
