/*
 * Turns scene descriptions into live objects in three passes over the whole tree: make the objects
 * and components switched off, decode the component fields, then set the active flags and wake the
 * roots. This order lets a field refer to an object that comes later in the data, and wake-up code
 * runs only after the field pass. The first pass indexes objects by their place, and the second
 * looks references up there before it asks the active scene. Problems are collected while the
 * build goes on. Copying a template runs the same passes over the tree kept in its Prefab.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/core/Component.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/ScenePath.h"
#include "platform/scene/SceneReader.h"

#include <map>
#include <sstream>

namespace rd {
namespace {

// Ties a description to the object made from it. Neither is owned here: the description is the
// caller's and must outlive the builder.
struct Built {
    const ObjectDesc* desc;
    GameObject* object;
};

// Serves one build: makeObject() for the roots, then fillFields(), then switchOn(). The later
// passes work from what the first one recorded.
class Builder {
public:
    Builder(std::shared_ptr<const TemplateLibrary> templates, std::vector<std::string>& problems)
        : templates_(std::move(templates)), problems_(problems) {}

    // Makes an object and, by recursion, those below it. The scene counts only when there is no
    // parent. The returned object belongs to its parent or scene.
    GameObject& makeObject(const ObjectDesc& desc, Scene* scene, GameObject* parent) {
        auto owned = std::make_unique<GameObject>(desc.name);
        // Stays valid after the move below, which hands over the ownership and leaves the object
        // where it is.
        GameObject& object = *owned;
        object.setTag(desc.tag);
        object.transform().setLocalPosition(desc.position);
        object.transform().setLocalEulerAngles(desc.rotation);
        object.transform().setLocalScale(desc.scale);
        adopt(std::move(owned), scene, parent);
        // Switched off until the whole tree is built, so that nothing wakes early.
        setActiveQuietly(object, false);
        // If two objects share a place, the later one takes the entry.
        byPlace_[desc.place] = &object;
        built_.push_back({&desc, &object});
        for (const auto& c : desc.components) {
            const TypeInfo* type = TypeRegistry::find(c.type);
            if (!type || !type->creatable()) {
                problems_.push_back(format("{}: unknown component type '{}'", c.place, c.type));
                continue;
            }
            attach(object, *type);
        }
        // The parent settles where a child belongs, so no scene is passed down.
        for (const auto& child : desc.children)
            makeObject(child, nullptr, &object);
        return object;
    }

    void fillFields() {
        for (const Built& b : built_) {
            std::size_t index = 0;
            for (const auto& c : b.desc->components) {
                if (index >= b.object->componentCount()) break;
                Component& component = b.object->componentAt(index++);
                // Made for this owner, because paths in its fields are read relative to its place.
                FieldContext context = contextFor(*b.desc);
                decodeFields(component.typeInfo(), static_cast<void*>(&component), c.fields, c.place, context,
                             problems_);
                // Set straight on the component, without any enabling work at this point. A value
                // that is not true or false leaves the flag as it was.
                if (auto e = c.fields.find("enabled"); e != c.fields.end() && e->is_boolean())
                    setEnabledQuietly(component, e->get<bool>());
            }
        }
    }

    void switchOn(const std::vector<GameObject*>& roots) {
        // Every object of the build gets its described flag before the first root wakes, so
        // wake-up code that looks at another root finds its final flag.
        for (const Built& b : built_)
            setActiveQuietly(*b.object, b.desc->active);
        for (GameObject* root : roots)
            Lifecycle::current().awakeAndEnable(*root);
    }

private:
    // The functions capture the builder and `owner` by reference, so the context must not be kept
    // beyond the decoding it is made for.
    FieldContext contextFor(const ObjectDesc& owner) {
        FieldContext context;
        context.resolve = [this, &owner](const std::string& path, const TypeDesc& type, ObjectId& found,
                                         std::string& error) {
            GameObject* target = nullptr;
            const std::string absolute = absoluteScenePath(owner.place, path);
            // An object of this build wins over one at the same path in the active scene, so a
            // copied template refers to its own parts first.
            if (auto it = byPlace_.find(absolute); it != byPlace_.end()) target = it->second;
            if (!target && Scene::active()) target = Scene::active()->find(absolute);
            if (!target) {
                error = format("no object at '{}'", path);
                return false;
            }
            // A field that refers to an object takes its id; otherwise the first component of the
            // wanted type, or of one derived from it, is taken.
            if (type.targetIsObject) {
                found = target->id();
                return true;
            }
            // May be null; the loop is then skipped and the error says "such" in place of a type
            // name.
            const TypeInfo* wanted = type.targetType();
            for (std::size_t i = 0; i < target->componentCount() && wanted; ++i)
                if (target->componentAt(i).typeInfo().isA(*wanted)) {
                    found = target->componentAt(i).id();
                    return true;
                }
            error = format("the object at '{}' has no {} component", path, wanted ? wanted->name() : "such");
            return false;
        };
        context.assignAsset = [this](const TypeDesc& type, void* address, const std::string& name,
                                     std::string& error, bool& handled) {
            if (type.assetKind != Prefab::kAssetKind) return false;
            // Set before anything can fail, so that a false result for a bad Prefab name differs
            // from one for another asset kind.
            handled = true;
            // An empty name is no error: the field keeps what it holds.
            if (name.empty()) return true;
            // Only the description is expanded here; objects are made when code calls
            // instantiate(). The library goes into the Prefab as well, so that Prefab fields
            // inside the copy can be looked up then.
            auto tree = std::make_shared<ObjectDesc>();
            if (!templates_ || !SceneReader::expandTemplate(*templates_, name, *tree, problems_)) {
                error = format("no Prefab named '{}'", name);
                return false;
            }
            *static_cast<Asset<Prefab>*>(address) =
                Asset<Prefab>(std::make_shared<Prefab>(name, std::move(tree), templates_), name);
            return true;
        };
        return context;
    }

    // Defined after SceneBuildAccess, whose members their bodies call.
    static void adopt(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent);
    static void attach(GameObject& object, const TypeInfo& type);
    static void setActiveQuietly(GameObject& object, bool active);
    static void setEnabledQuietly(Component& component, bool enabled);

    std::shared_ptr<const TemplateLibrary> templates_;
    std::vector<std::string>& problems_;
    std::map<std::string, GameObject*> byPlace_;
    std::vector<Built> built_;
};

} // namespace

// The builder works below the lifecycle's notice until the tree is whole; these doors are the
// only places where that happens.
class SceneBuildAccess {
public:
    // The parent comes before the scene; with neither, the object becomes a root of the persistent
    // scene.
    static void adopt(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent) {
        if (parent) {
            // The back pointer and the owning list are set together, since this path links the two
            // by hand.
            object->parent_ = parent;
            parent->children_.push_back(std::move(object));
        } else {
            (scene ? scene : &Scene::persistent())->adoptRoot(std::move(object));
        }
    }
    static void attach(GameObject& object, const TypeInfo& type) {
        object.attachComponent(type.create(), type);
    }
    // Writes the flag alone; waking is left to the Lifecycle call in switchOn().
    static void setActive(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void setEnabled(Component& component, bool enabled) { component.enabled_ = enabled; }
};

void Builder::adopt(std::unique_ptr<GameObject> object, Scene* scene, GameObject* parent) {
    SceneBuildAccess::adopt(std::move(object), scene, parent);
}
void Builder::attach(GameObject& object, const TypeInfo& type) {
    SceneBuildAccess::attach(object, type);
}
void Builder::setActiveQuietly(GameObject& object, bool active) {
    SceneBuildAccess::setActive(object, active);
}
void Builder::setEnabledQuietly(Component& component, bool enabled) {
    SceneBuildAccess::setEnabled(component, enabled);
}

// Returns the roots in the order of their descriptions. The builder keeps pointers into `roots`,
// which is sound because it ends with this call.
std::vector<GameObject*> SceneBuilder::build(const std::vector<ObjectDesc>& roots, Scene* scene,
                                             GameObject* parent,
                                             std::shared_ptr<const TemplateLibrary> templates,
                                             std::vector<std::string>& problems) {
    Builder builder(std::move(templates), problems);
    std::vector<GameObject*> built;
    for (const auto& root : roots)
        built.push_back(&builder.makeObject(root, scene, parent));
    builder.fillFields();
    builder.switchOn(built);
    return built;
}

Prefab::Prefab(std::string name, std::shared_ptr<const ObjectDesc> tree,
               std::shared_ptr<const TemplateLibrary> library)
    : name_(std::move(name)), tree_(std::move(tree)), library_(std::move(library)) {}

// Returns null only when the template is not set. Problems inside it are logged and the copy is
// still returned, perhaps with some fields unfilled.
GameObject* instantiate(const Asset<Prefab>& prefab, GameObject* parent) {
    if (!prefab) {
        Log::error("instantiate: the template is not set");
        return nullptr;
    }
    std::vector<std::string> problems;
    // The build takes a list, so the tree is copied into a list of one, which lives until the
    // build is done.
    std::vector<ObjectDesc> roots{prefab->tree()};
    auto built = SceneBuilder::build(roots, Scene::active(), parent, prefab->library(), problems);
    for (const auto& p : problems)
        Log::error(format("template {}: {}", prefab->name(), p));
    return built.empty() ? nullptr : built.front();
}

GameObject* instantiate(const Asset<Prefab>& prefab, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* copy = instantiate(prefab, parent);
    if (copy) {
        // The copy has already been through switchOn(), so anything that ran there saw the
        // placement from the template and not this one.
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    return copy;
}

} // namespace rd
