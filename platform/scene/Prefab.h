#pragma once

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

#include <memory>
#include <string>

namespace rd {

struct ObjectDesc;
struct TemplateLibrary;

// A template object tree from scene data that code copies at run time (explosions, scenery).
// A field of type Asset<Prefab> names a template of its scene's file or of a file it includes.
// References inside a template are written relative to it ("./Smoke").
class Prefab {
public:
    static constexpr const char* kAssetKind = "Prefab";

    Prefab(std::string name, std::shared_ptr<const ObjectDesc> tree,
           std::shared_ptr<const TemplateLibrary> library);
    const std::string& name() const { return name_; }
    const ObjectDesc& tree() const { return *tree_; }
    const std::shared_ptr<const TemplateLibrary>& library() const { return library_; }

private:
    std::string name_;
    std::shared_ptr<const ObjectDesc> tree_;
    std::shared_ptr<const TemplateLibrary> library_;
};

// Builds a copy of the template under `parent` (null: a root of the active scene). The copy is
// switched on at once, as a built scene is (Lifecycle.h). Returns null, with an error line,
// when the template is missing.
GameObject* instantiate(const Asset<Prefab>& prefab, GameObject* parent = nullptr);
GameObject* instantiate(const Asset<Prefab>& prefab, Vec3 position, Quat rotation,
                        GameObject* parent = nullptr);

} // namespace rd
