/*
 * Turns scene JSON into a checked description and gathers problem lines, going on after a fault
 * where it can. Templates are first collected from the included files and the scene itself;
 * `expand` then replaces each template use by a merged copy, `toDesc` makes ObjectDesc trees of
 * the plain JSON, and checkComponents tests fields and references. That last step needs the
 * complete set of roots, so it waits until the others have succeeded. Reader carries the file name
 * that problems are reported against and swaps it while inside a template. expandTemplate takes a
 * single template through the same steps.
 */
#include "platform/scene/SceneReader.h"

#include "platform/core/Format.h"
#include "platform/core/NumberText.h"
#include "platform/core/OneLine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/AssetFile.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/ScenePath.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace rd {
namespace {

using nlohmann::json;

// An object written in the scene is at template depth 0 and the template it uses at 1. Depth 16
// passes and 17 is refused, which ends a template that uses itself.
constexpr int kMaxTemplateDepth = 16;
// Roots are at depth 0, so 65 levels pass. expand, toDesc and checkComponents all recurse once per
// level, and this bounds their stack use.
constexpr int kMaxObjectDepth = 64;
// Templates that use templates can multiply; a scene larger than this is refused, not built.
constexpr std::size_t kMaxObjects = 100000;

// The text under `key`, or "" when there is none or it is not a text (the readers below report it).
std::string textAt(const json& object, const char* key) {
    if (!object.is_object()) return "";
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// How references are checked: against the whole scene, or not at all where a template is checked
// alone (what its references mean depends on the scene it is placed in).
enum class References { Check, Skip };
void checkComponents(const ObjectDesc& object, const std::vector<ObjectDesc>& roots,
                     const TemplateLibrary& library, const std::string& file,
                     std::vector<std::string>& problems, References references = References::Check);

// Expands and converts objects, adding to a problem list that belongs to the caller and must
// outlive the reader. setLibrary must come before expand, which uses the library without a null
// test.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& problems)
        : file_(std::move(file)), problems_(problems) {}

    void problem(const std::string& place, const std::string& reason) {
        problems_.push_back(format("{}: {}: {}", file_, place, reason));
    }

    // Applies `over` onto `base`: plain keys replace, components merge by type in order, children
    // merge by name.
    void merge(json& base, const json& over, const std::string& place, int depth) {
        for (auto it = over.begin(); it != over.end(); ++it) {
            // Copying this key would leave it in the merged object, which must hold none once its
            // template is resolved.
            if (it.key() == "template") continue;
            if (it.key() == "components" && it->is_array() && base.contains("components") &&
                base["components"].is_array()) {
                mergeComponents(base["components"], *it);
            } else if (it.key() == "children" && it->is_array() && base.contains("children") &&
                       base["children"].is_array()) {
                mergeChildren(base["children"], *it, place, depth);
            } else {
                // Other lists, such as a position, are replaced whole: an override of [0, 5, 0]
                // keeps nothing of the template's x or z.
                base[it.key()] = *it;
            }
        }
    }

    void mergeComponents(json& base, const json& over) {
        // Marks base components that already have a partner, so equal types pair in order: two
        // Labels laid over two Labels change the first and the second, not the first twice.
        std::vector<bool> used(base.size(), false);
        for (const auto& c : over) {
            bool merged = false;
            for (std::size_t i = 0; i < base.size() && c.is_object(); ++i) {
                if (used[i] || !base[i].is_object() || textAt(base[i], "type") != textAt(c, "type")) continue;
                // Fields replace one by one; a field that the override leaves out keeps the base's
                // value.
                for (auto f = c.begin(); f != c.end(); ++f)
                    base[i][f.key()] = *f;
                used[i] = merged = true;
                break;
            }
            if (!merged) base.push_back(c);
        }
    }

    void mergeChildren(json& base, const json& over, const std::string& place, int depth) {
        for (const auto& child : over) {
            const std::string name = textAt(child, "name");
            json* match = nullptr;
            for (auto& b : base)
                if (!name.empty() && textAt(b, "name") == name) match = &b;
            // A child without a template refines its match, down through the subtree. One that
            // names a template replaces the match whole, and expand resolves that template after
            // the merge. A child without a name matches nothing and is appended.
            if (match && !child.contains("template")) {
                merge(*match, child, place + "/" + name, depth);
            } else if (match) {
                *match = child;
            } else {
                base.push_back(child);
            }
        }
    }

    // Resolves "template" keys, depth first, so that the result holds none. A problem inside a
    // template is reported against the file that holds the template.
    bool expand(json& object, const std::string& place, int templateDepth, int objectDepth = 0) {
        if (!object.is_object()) {
            problem(place, format("expected an object, found {}", jsonKindName(object)));
            return false;
        }
        if (templateDepth > kMaxTemplateDepth) {
            problem(place, format("templates nest more than {} deep (a template that uses itself?)",
                                  kMaxTemplateDepth));
            return false;
        }
        if (objectDepth > kMaxObjectDepth) {
            problem(place, format("objects nest more than {} levels deep", kMaxObjectDepth));
            return false;
        }
        // Counts visits over all roots, not distinct objects: an object that uses a template is
        // counted once for itself and once for the template's root.
        if (++objects_ > kMaxObjects) {
            problem(place, format("the scene grows past {} objects as its templates expand", kMaxObjects));
            return false;
        }
        if (object.contains("template")) {
            const json& name = object["template"];
            if (!name.is_string()) {
                problem(place, "\"template\" must be a template's name");
                return false;
            }
            auto it = library_->templates.find(name.get<std::string>());
            if (it == library_->templates.end()) {
                problem(place, format("no template named '{}'", name.get<std::string>()));
                return false;
            }
            // A copy, because the library is shared and const, and another object may use the same
            // template.
            json base = it->second;
            // originOf runs before the exchange, so its fallback is still the current file. The
            // old name is put back before the failure return, so later problems name the right
            // file.
            const std::string file = std::exchange(file_, originOf(it->first));
            // The template's root takes the object's place in the tree, so the template depth goes
            // up and the object depth does not. Expanding and checking come before the merge,
            // which keeps the template's faults apart from those of the overrides.
            const bool expanded =
                expand(base, place, templateDepth + 1, objectDepth) && checkTemplate(base, it->first);
            file_ = file;
            if (!expanded) return false;
            // The object is laid over the template and wins: if the template has a tag and scale
            // [1, 1, 1], an object that gives only scale [2, 2, 2] changes the scale and keeps the
            // tag.
            merge(base, object, place, templateDepth);
            object = std::move(base);
        }
        if (object.contains("children")) {
            json& children = object["children"];
            if (!children.is_array()) {
                problem(place, "\"children\" must be a list");
                return false;
            }
            // Runs after the merge because overrides can bring children with templates of their
            // own. Children that came from the template are already expanded and are walked again
            // without change.
            for (auto& child : children)
                if (!expand(child, place + "/" + placeName(child), templateDepth, objectDepth + 1))
                    return false;
        }
        return true;
    }

    // A template's own objects, components and field values are checked against its own file, so
    // that a fault in an included file is reported there and not against every scene that uses it.
    // Places are the template's own, as they stand in its file ("/Loco/Cab").
    bool checkTemplate(json& base, const std::string& name) {
        const bool named = base.is_object() && base.contains("name");
        // toDesc demands a name, which a template may leave out, so it borrows its library name
        // for the check. The name is erased afterwards; otherwise an object that gives no name
        // would silently take the template's.
        if (!named) base["name"] = name;
        ObjectDesc probe;
        // The list may already hold problems of earlier objects, so success is judged by growth
        // and not by emptiness.
        const std::size_t before = problems_.size();
        if (toDesc(base, "", probe))
            checkComponents(probe, {probe}, *library_, file_, problems_, References::Skip);
        if (!named) base.erase("name");
        return problems_.size() == before;
    }

    bool readVec3(const json& object, const char* key, Vec3& out, const std::string& place) {
        auto it = object.find(key);
        // A missing key is no fault: `out` keeps the default it came with, such as 1, 1, 1 for the
        // scale.
        if (it == object.end()) return true;
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            problem(place, format("\"{}\" must be [x, y, z], found {}", key, jsonKindName(*it)));
            return false;
        }
        // JSON numbers are read as double, whose range is far wider: 1e39 is a valid double but
        // lies past a float's largest value of about 3.4e38.
        const auto x = toFloat((*it)[0].get<double>()), y = toFloat((*it)[1].get<double>()),
                   z = toFloat((*it)[2].get<double>());
        if (!x || !y || !z) {
            problem(place, format("\"{}\" holds a number too large for a 32-bit float", key));
            return false;
        }
        out = {*x, *y, *z};
        return true;
    }

    bool toDesc(const json& object, const std::string& parentPlace, ObjectDesc& out) {
        // "comment" is accepted and then not read, so a file can carry notes. A key outside this
        // set is a problem, which brings misspelt keys to light.
        static const std::set<std::string> known = {"name",  "tag",        "active",   "position", "rotation",
                                                    "scale", "components", "children", "template", "comment"};
        const auto name = object.find("name");
        if (name == object.end() || !name->is_string() || name->get<std::string>().empty()) {
            // Without a name the object has no place of its own, so the parent's is reported, or
            // "/" for a root.
            problem(parentPlace.empty() ? "/" : parentPlace, "an object needs a \"name\" text");
            return false;
        }
        out.name = name->get<std::string>();
        out.place = parentPlace + "/" + out.name;
        bool ok = true;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.count(it.key())) {
                problem(out.place, format("unknown key \"{}\"", it.key()));
                ok = false;
            }
        if (auto t = object.find("tag"); t != object.end()) {
            if (!t->is_string()) {
                problem(out.place, "\"tag\" must be a text");
                ok = false;
            } else {
                out.tag = t->get<std::string>();
            }
        }
        if (auto a = object.find("active"); a != object.end()) {
            if (!a->is_boolean()) {
                problem(out.place, "\"active\" must be true or false");
                ok = false;
            } else {
                out.active = a->get<bool>();
            }
        }
        // The call stands left of && so that it runs even after an earlier fault; the other way
        // round, the first fault would hide the later ones.
        ok = readVec3(object, "position", out.position, out.place) && ok;
        ok = readVec3(object, "rotation", out.rotation, out.place) && ok;
        ok = readVec3(object, "scale", out.scale, out.place) && ok;
        if (auto cs = object.find("components"); cs != object.end()) {
            if (!cs->is_array()) {
                problem(out.place, "\"components\" must be a list");
                return false;
            }
            for (const auto& c : *cs)
                ok = toComponent(c, out) && ok;
        }
        // A "children" that is not a list has been reported by expand, which runs first, so it is
        // passed over here.
        if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
            for (const auto& c : *ch) {
                ObjectDesc child;
                // A faulty child is left out, but its siblings are still read, so their problems
                // come up in the same run.
                if (toDesc(c, out.place, child))
                    out.children.push_back(std::move(child));
                else
                    ok = false;
            }
        return ok;
    }

    bool toComponent(const json& c, ObjectDesc& owner) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            problem(owner.place, "a component needs a \"type\" text");
            return false;
        }
        ComponentDesc desc;
        desc.type = c["type"].get<std::string>();
        desc.place = format("{} ({})", owner.place, desc.type);
        // The whole JSON object is kept, "type" and "enabled" included, and decodeFields receives
        // it as it stands.
        desc.fields = c;
        // A component enters the description only if its type is found here. checkComponents
        // relies on that when it dereferences the same lookup.
        const TypeInfo* type = TypeRegistry::find(desc.type);
        if (!type || !type->isComponent()) {
            problem(desc.place, format("unknown component type '{}'", desc.type));
            return false;
        }
        if (!type->creatable()) {
            problem(desc.place,
                    format("the component type '{}' cannot be created from scene data", desc.type));
            return false;
        }
        if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean()) {
            problem(desc.place, "\"enabled\" must be true or false");
            return false;
        }
        owner.components.push_back(std::move(desc));
        return true;
    }

    void setLibrary(std::shared_ptr<const TemplateLibrary> library) { library_ = std::move(library); }

    static std::string placeName(const json& object) {
        const std::string name = textAt(object, "name");
        return name.empty() ? "?" : name;
    }

private:
    std::string originOf(const std::string& templateName) const {
        auto it = library_->origin.find(templateName);
        return it == library_->origin.end() ? file_ : it->second;
    }

    std::string file_;
    std::vector<std::string>& problems_;
    std::shared_ptr<const TemplateLibrary> library_;
    std::size_t objects_ = 0;
};

// Walks down one level per path part and gives null as soon as a name is missing: "/Canvas/Title"
// looks for Canvas among the roots, then for Title among its children. Of siblings with the same
// name the first is found. A path without parts, such as "/", gives null.
const ObjectDesc* findDesc(const std::vector<ObjectDesc>& roots, std::string_view path) {
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const std::vector<ObjectDesc>* level = &roots;
    const ObjectDesc* found = nullptr;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        found = nullptr;
        for (const auto& o : *level)
            if (o.name == part) {
                found = &o;
                break;
            }
        if (!found) return nullptr;
        level = &found->children;
    }
    return found;
}

// Goes through the registered type and isA instead of comparing names; a component whose type is
// not registered counts as no match.
bool hasComponentOf(const ObjectDesc& object, const TypeInfo& wanted) {
    for (const auto& c : object.components)
        if (const TypeInfo* t = TypeRegistry::find(c.type); t && t->isA(wanted)) return true;
    return false;
}

void checkComponents(const ObjectDesc& object, const std::vector<ObjectDesc>& roots,
                     const TemplateLibrary& library, const std::string& file,
                     std::vector<std::string>& problems, References references) {
    for (const auto& c : object.components) {
        FieldContext context;
        // Goes with the null component passed to decodeFields below: values are tested, and there
        // is no object to write them to.
        context.checkOnly = true;
        // Templates are assets of the scene itself: a Prefab field names one of its templates.
        context.assetExists = [&library](const std::string& kind, const std::string& name, bool& exists) {
            if (kind != Prefab::kAssetKind) return false;
            exists = library.templates.count(name) > 0;
            return true;
        };
        // The id is left unset because no objects exist yet; the result only tells whether the
        // path leads to a fitting target. The lambda borrows locals of this call, so the context
        // must not outlive it.
        context.resolve = [&](const std::string& path, const TypeDesc& type, ObjectId&, std::string& error) {
            if (references == References::Skip) return true;
            const std::string absolute = absoluteScenePath(object.place, path);
            const ObjectDesc* target = findDesc(roots, absolute);
            if (!target) {
                error = format("no object at '{}'", path);
                return false;
            }
            // A reference to an object is satisfied by the object itself; one to a component also
            // needs a matching component on it.
            if (type.targetIsObject) return true;
            const TypeInfo* wanted = type.targetType();
            if (!wanted || !hasComponentOf(*target, *wanted)) {
                error = format("the object at '{}' has no {} component", path,
                               wanted ? wanted->name() : std::string("such"));
                return false;
            }
            return true;
        };
        std::vector<std::string> found;
        decodeFields(*TypeRegistry::find(c.type), nullptr, c.fields, c.place, context, found);
        for (auto& p : found)
            problems.push_back(file + ": " + p);
    }
    for (const auto& child : object.children)
        checkComponents(child, roots, library, file, problems, references);
}

// Copies the templates in by name, and a later definition replaces an earlier one together with
// its origin. The scene's own templates come after the includes, so a "Loco" in the scene wins
// over an included one. Both maps get the same keys, which expandTemplate relies on when it calls
// origin.at.
bool loadLibrary(const std::filesystem::path& file, const json& templates, TemplateLibrary& library,
                 std::vector<std::string>& problems) {
    if (!templates.is_object()) {
        problems.push_back(format("{}: \"templates\" must be an object of named templates", file.string()));
        return false;
    }
    for (auto it = templates.begin(); it != templates.end(); ++it) {
        library.templates[it.key()] = it.value();
        library.origin[it.key()] = file.string();
    }
    return true;
}

} // namespace

bool SceneReader::readJson(const std::filesystem::path& file, json& out, std::string& problem) {
    std::string text;
    if (!AssetFile::readText(file, text, problem)) {
        problem = format("{}: {}", file.string(), problem);
        return false;
    }
    return parseJson(text, file.string(), out, problem);
}

// Every error of the JSON library is caught here, so that none escapes a reader.
bool SceneReader::parseJson(std::string_view text, const std::string& fileName, json& out,
                            std::string& problem) {
    // Text that nests too deeply is not handed to the parser; it goes straight to the problem line
    // below, like text that fails to parse.
    if (!AssetFile::tooDeep(text)) {
        try {
            out = json::parse(text);
            return true;
        } catch (const json::exception&) {
        }
    }
    // The parser's own message is dropped; place and reason come from a separate look at the text,
    // with 1:1 as the fallback when that gives nothing.
    problem = format("{}:{}", fileName, AssetFile::jsonProblem(text).value_or("1:1: malformed JSON"));
    return false;
}

namespace {

SceneReader::Result readScene(const std::filesystem::path& file, const std::string& sceneName);

// Names from the file go into the problem lines as they are written there; each line stays one.
void keepOneLineEach(std::vector<std::string>& problems, std::size_t from = 0) {
    for (std::size_t i = from; i < problems.size(); ++i)
        problems[i] = oneLine(problems[i]);
}

} // namespace

SceneReader::Result SceneReader::read(const std::filesystem::path& file, const std::string& sceneName) {
    // readScene returns from many points; wrapping it here takes the problems of each through the
    // one-line step.
    Result result = readScene(file, sceneName);
    keepOneLineEach(result.problems);
    return result;
}

namespace {

SceneReader::Result readScene(const std::filesystem::path& file, const std::string& sceneName) {
    using Result = SceneReader::Result;
    Result result;
    result.scene.name = sceneName;
    result.scene.file = file.string();
    auto& problems = result.problems;
    json root;
    std::string problem;
    if (!SceneReader::readJson(file, root, problem)) {
        problems.push_back(problem);
        return result;
    }
    if (!root.is_object()) {
        problems.push_back(format("{}: a scene file holds an object with \"objects\"", file.string()));
        return result;
    }
    auto library = std::make_shared<TemplateLibrary>();
    if (auto inc = root.find("include"); inc != root.end()) {
        // A fault in the includes ends the reading, because going on would also report each use of
        // a template that was not loaded.
        if (!inc->is_array()) {
            problems.push_back(format("{}: \"include\" lists template files by name", file.string()));
            return result;
        }
        for (const auto& name : *inc) {
            if (!name.is_string()) {
                problems.push_back(format("{}: \"include\" lists template files by name", file.string()));
                return result;
            }
            // Included files live in the assets folder, of which the scenes folder is a part.
            const auto path = AssetFile::inside(file.parent_path().parent_path(), file.parent_path(),
                                                name.get<std::string>(), problem);
            if (!path) {
                problems.push_back(format("{}: include: {}", file.string(), problem));
                return result;
            }
            json lib;
            if (!SceneReader::readJson(*path, lib, problem)) {
                problems.push_back(format("{}: include: {}", file.string(), problem));
                return result;
            }
            if (!lib.is_object() || !lib.contains("templates")) {
                problems.push_back(
                    format("{}: a template file holds an object with \"templates\"", path->string()));
                return result;
            }
            if (!loadLibrary(*path, lib["templates"], *library, problems)) return result;
        }
    }
    if (auto t = root.find("templates"); t != root.end())
        if (!loadLibrary(file, *t, *library, problems)) return result;

    Reader reader(file.string(), problems);
    reader.setLibrary(library);
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) {
        problems.push_back(format("{}: the scene needs an \"objects\" list", file.string()));
        return result;
    }
    for (auto& object : *objects) {
        json expanded = object;
        const std::string place = "/" + Reader::placeName(object);
        // A faulty root is passed over and the next ones are still read, so one run reports
        // problems from several roots.
        if (!reader.expand(expanded, place, 0)) continue;
        ObjectDesc desc;
        if (reader.toDesc(expanded, "", desc)) result.scene.roots.push_back(std::move(desc));
    }
    result.scene.templates = library;
    // With a root left out, sound references into it would be reported as well, so the check runs
    // on a complete set or not at all.
    if (!problems.empty()) return result;
    for (const auto& r : result.scene.roots)
        checkComponents(r, result.scene.roots, *library, file.string(), problems);
    return result;
}

} // namespace

bool SceneReader::expandTemplate(const TemplateLibrary& library, const std::string& name, ObjectDesc& out,
                                 std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    const bool expanded = [&] {
        auto it = library.templates.find(name);
        if (it == library.templates.end()) {
            problems.push_back(format("no template named '{}'", name));
            return false;
        }
        Reader reader(library.origin.at(name), problems);
        // The reader lives only as long as this call: it borrows the library instead of copying
        // every template of the scene for each one it expands.
        reader.setLibrary(std::shared_ptr<const TemplateLibrary>(std::shared_ptr<void>(), &library));
        json expanded = it->second;
        if (!expanded.is_object()) {
            problems.push_back(format("{}: template '{}' is not an object", library.origin.at(name), name));
            return false;
        }
        // The name is optional in a template but not in toDesc, so the library name fills the gap.
        if (!expanded.contains("name")) expanded["name"] = name;
        if (!reader.expand(expanded, "/" + name, 0) || !reader.toDesc(expanded, "", out)) return false;
        std::vector<ObjectDesc> alone{out};
        // Unlike in checkTemplate, references are checked here, against this template alone, so a
        // path that leads out of it is reported. The result is then false although `out` has been
        // filled.
        checkComponents(out, alone, library, library.origin.at(name), problems);
        return true;
    }();
    // Lines that were in the list before the call are neither rewritten nor counted as a failure
    // of this template.
    keepOneLineEach(problems, before);
    return expanded && problems.size() == before;
}

} // namespace rd
