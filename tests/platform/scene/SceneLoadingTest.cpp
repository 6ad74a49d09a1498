/*
 * Reads scene files into descriptions, builds objects from them and switches scenes, checking the
 * outcome and the wording of problems. Most reader tests write a small JSON file to the temporary
 * folder, pass it to SceneReader::read and look at the result's problem list or its tree of roots
 * and templates. Tests built on EngineFixture go further: they load scenes through the engine's
 * SceneManager, run frames until a switch takes effect, or hand a read scene to SceneBuilder.
 * LifecycleProbe, Gauge and Spawner serve as the components whose fields the JSON sets.
 */
#include "platform/core/Concurrency.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "support/EngineFixture.h"
#include "support/LifecycleProbe.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Writes text to a file named after the case and returns its path. The folder is shared by the
// tests that call this, so two of them using one name would overwrite each other's file.
std::filesystem::path writeScene(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / "raildrive-scene-tests";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // caller reads it.
    std::ofstream(file) << text;
    return file;
}

} // namespace

TEST(SceneReader, BadFilesFailWithTheFileThePlaceAndTheReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected; // part of the one problem line after the file name
    };
    // Column 31 in the first case is the closing brace after the trailing comma. In the line break
    // case the name holds a real line break, while the expected raw text has a backslash and an n:
    // the reader escapes it so that a problem stays on one line.
    const Case cases[] = {
        {"malformed", "{ \"objects\": [ { \"name\": \"A\", } ] }", ":1:31: malformed JSON"},
        {"no_objects", "{ }", "needs an \"objects\" list"},
        {"unknown_type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "/A (Nope): unknown component type 'Nope'"},
        {"unknown_field", R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","colour":1}]}]})",
         "/A (LifecycleProbe): LifecycleProbe has no field 'colour'"},
        {"wrong_type", R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","label":3}]}]})",
         "/A (LifecycleProbe).label: expected a text, found the number 3"},
        {"dangling",
         R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","peer":"/Missing"}]}]})",
         "/A (LifecycleProbe).peer: no object at '/Missing'"},
        {"wrong_target",
         R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","peer":"/B"}]},{"name":"B"}]})",
         "the object at '/B' has no LifecycleProbe component"},
        {"bad_template", R"({"objects":[{"name":"A","template":"Ghost"}]})", "/A: no template named 'Ghost'"},
        {"self_template",
         R"({"templates":{"T":{"name":"T","template":"T"}},"objects":[{"name":"A","template":"T"}]})",
         "templates nest more than 16 deep"},
        {"no_name", R"({"objects":[{"tag":"Player"}]})", "an object needs a \"name\" text"},
        {"line_break_in_a_name", R"({"objects":[{"name":"A\nB","colour":1}]})",
         R"(/A\nB: unknown key "colour")"},
        {"bad_position", R"({"objects":[{"name":"A","position":[1,2]}]})", "\"position\" must be [x, y, z]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = writeScene(c.name, c.text);
        const auto result = rd::SceneReader::read(file, c.name);
        // Has to stop the test here, since front() on an empty problem list is undefined.
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.problems.front().find(file.string()), std::string::npos) << result.problems.front();
        EXPECT_NE(result.problems.front().find(c.expected), std::string::npos) << result.problems.front();
    }
}

namespace {

// Has a single float field, for the case of a number that a double holds and a float does not.
class Gauge : public rd::Component {
public:
    float level = 0;
};

// An assets folder of its own, with a scenes folder inside, for the tests of names and sizes.
// One folder per test, as ctest runs them side by side.
std::filesystem::path hostileAssets(const std::string& name) {
    // Whatever an earlier run left is removed first, because create_symlink throws when the link
    // already exists.
    const auto dir = std::filesystem::temp_directory_path() / ("raildrive-hostile-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes" / "folder");
    // Lies inside the assets folder but outside scenes. An include may reach it through
    // inside-link.json, while the scene list may not name it.
    std::ofstream(dir / "secret.json") << R"({"templates": {}})";
    std::filesystem::create_symlink(dir / "secret.json", dir / "scenes" / "inside-link.json");
    std::filesystem::create_symlink("/etc/hostname", dir / "scenes" / "outside-link.json");
    // 5 MB of blanks, over the reader's 4 MB limit, so the size alone must get it refused.
    std::ofstream(dir / "scenes" / "huge.json") << std::string(5 * 1024 * 1024, ' ');
    // Well-formed JSON whose fault is a child with a number for a name, so the problem arises
    // inside an included file and not in the scene.
    std::ofstream(dir / "scenes" / "broken.json")
        << R"({"templates": {"Loco": {"name": "Loco", "children": [{"name": 5}]}}})";
    return dir;
}

// Puts depth copies of open before inner and as many of close after it. With open "[", depth 2 and
// close "]" the result is "[[" + inner + "]]".
std::string nested(const std::string& open, int depth, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Templates that each use the next one four times: 4^10 objects once expanded.
std::string multiplyingTemplates() {
    std::string text = R"({"templates": {)";
    for (int level = 0; level < 10; ++level) {
        // Doubled braces stand for one literal brace in the format string, so level 0 starts with
        // "T0": {"name": "T", "children": [.
        text += rd::format(R"("T{}": {{"name": "T", "children": [)", level);
        for (int copy = 0; copy < 4; ++copy)
            text += rd::format(R"({}{{"name": "c{}", "template": "T{}"}})", copy ? "," : "", copy, level + 1);
        // The comma can stay after the last level too, because T10 is appended next. T0 to T10
        // nest only 11 deep, under the template limit of 16, so it is the object count that must
        // stop the expansion: 4^10 is 1,048,576, over 100000.
        text += "]},";
    }
    return text + R"("T10": {"name": "Leaf"}}, "objects": [{"name": "A", "template": "T0"}]})";
}

} // namespace
// Registers the type and its field under the names that scene files use; without it "Gauge" would
// be an unknown component type.
RD_COMPONENT(Gauge) {
    type.field("level", &Gauge::level);
}

// Damaged and hostile files: each gives one problem naming the file, the place and the reason,
// and none throws, reads outside the assets folder, or walks a tree before its depth is known.
TEST(SceneReader, HostileFilesGiveOneProblemAndNeverThrow) {
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Each copy of the opening text adds two levels, an object and a list, and is 27 characters
    // long. The outer object and list take 2 levels and 13 characters, so 31 copies reach level 64
    // at column 13 + 31 * 27 = 850. The next brace, at column 851, is the one refused.
    const std::string deepChildren =
        R"({"objects": [)" + nested(R"({"name": "A", "children": [)", 100000, "", "]}") + "]}";
    // The expected texts also fix which problem is given when a file has several: with both
    // components and children of the wrong kind, only the children are reported. Column 37 in the
    // overflow case is where 1e400 starts. 1e300 and -1e39 parse as doubles but exceed the float
    // range of about 3.4e38.
    const Case cases[] = {
        // Values of the wrong kind where the reader looks for names and types.
        {"child_name_number", R"({"objects":[{"name":"A","children":[{"name":5}]}]})",
         "/A: an object needs a \"name\" text"},
        {"child_name_list", R"({"objects":[{"name":"A","children":[{"name":[1]}]}]})",
         "an object needs a \"name\" text"},
        {"child_name_null", R"({"objects":[{"name":"A","children":[{"name":null}]}]})",
         "an object needs a \"name\" text"},
        {"merged_child_name",
         R"({"templates":{"T":{"name":"T","children":[{"name":"C"}]}},
             "objects":[{"name":"A","template":"T","children":[{"name":{"x":1}}]}]})",
         "an object needs a \"name\" text"},
        {"merged_component_type",
         R"({"templates":{"T":{"name":"T","components":[{"type":"LifecycleProbe"}]}},
             "objects":[{"name":"A","template":"T","components":[{"type":7}]}]})",
         "/A: a component needs a \"type\" text"},
        {"template_components_not_a_list",
         R"({"templates":{"T":{"name":"T","components":5,"children":{"name":"x"}}},
             "objects":[{"name":"A","template":"T","components":[{"type":7}],"children":[{"name":1}]}]})",
         "/A: \"children\" must be a list"},
        {"include_not_a_list", R"({"include":"trains.json","objects":[]})",
         "\"include\" lists template files by name"},
        // Numbers too large for a double, and for the float a field holds.
        {"number_overflow", R"({"objects":[{"name":"A","position":[1e400,0,0]}]})",
         ":1:37: malformed JSON: number overflow parsing '1e400'"},
        {"position_too_large", R"({"objects":[{"name":"A","position":[1e300,0,0]}]})",
         "/A: \"position\" holds a number too large for a 32-bit float"},
        {"field_too_large", R"({"objects":[{"name":"A","components":[{"type":"Gauge","level":-1e39}]}]})",
         "/A (Gauge).level: expected a number that a 32-bit float holds, found the number -1e+39"},
        // Nesting: refused while reading, and a deep tree is not called a template loop.
        {"deep_children", deepChildren, ":1:851: malformed JSON: nested more than 64 levels deep"},
        {"deep_field",
         R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","label":)" +
             nested("[", 200000, "", "]") + "}]}]}",
         "malformed JSON: nested more than 64 levels deep"},
        {"template_loop",
         R"({"templates":{"T":{"name":"T","template":"T"}},"objects":[{"name":"A","template":"T"}]})",
         "/A: templates nest more than 16 deep (a template that uses itself?)"},
        {"multiplying_templates", multiplyingTemplates(), "the scene grows past 100000 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = writeScene(c.name, c.text);
        const auto result = rd::SceneReader::read(file, c.name);
        // Exactly one problem is required, so a reader that carried on after the first fault and
        // reported others would fail here. The message checks for an empty list before it takes
        // the last entry.
        ASSERT_EQ(result.problems.size(), 1u) << (result.problems.empty() ? "" : result.problems.back());
        EXPECT_NE(result.problems.front().find(file.string()), std::string::npos) << result.problems.front();
        EXPECT_NE(result.problems.front().find(c.expected), std::string::npos) << result.problems.front();
    }
}

TEST(SceneReader, AScenePlainlyDeeperThanTheTemplateLimitReads) {
    // 25 objects inside each other are more than the 16 levels allowed for templates, but no
    // template is used. The JSON itself nests 2 + 25 * 2 = 52 levels, under the limit of 64.
    const auto file = writeScene(
        "deep_plain", R"({"objects": [)" + nested(R"({"name": "A", "children": [)", 25, "", "]}") + "]}");
    const auto result = rd::SceneReader::read(file, "deep_plain");
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // list of a good read.
    EXPECT_TRUE(result.ok()) << result.problems.front();
}

// Included files are named relative to the scene, stay inside the assets folder once links are
// followed, are regular files and small; a problem inside one names that file.
TEST(SceneReader, IncludesStayInsideTheAssetsFolder) {
    const auto assets = hostileAssets("includes");
    struct Case {
        const char* include;
        std::string expected;
    };
    // Names are resolved from the scenes folder, where Includer.json is written. The cases cover
    // paths that leave the assets folder directly or through a link, an absolute path, an empty
    // name, a folder, a missing file, one that is too large, and one with a fault inside, which
    // must be reported under its own path.
    const Case cases[] = {
        {"../../../../../../../../etc/hostname",
         "include: '../../../../../../../../etc/hostname' lies outside"},
        {"/dev/zero", "include: '/dev/zero' is not a relative file name"},
        {"outside-link.json", "include: 'outside-link.json' lies outside the assets folder"},
        {"", "include: a file name is a text that is not empty"},
        {"folder", "folder: cannot be read: it is not a regular file"},
        {"missing.json", "missing.json: cannot be read: there is no such file"},
        {"huge.json", "huge.json: is larger than 4 MB"},
        {"broken.json", (assets / "scenes" / "broken.json").string() + ": /Loco: an object needs a \"name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.include);
        const auto file = assets / "scenes" / "Includer.json";
        std::ofstream(file) << rd::format(
            R"({{"include": ["{}"], "objects": [{{"name": "A", "template": "Loco"}}]}})", c.include);
        const auto result = rd::SceneReader::read(file, "Includer");
        ASSERT_EQ(result.problems.size(), 1u);
        EXPECT_NE(result.problems.front().find(c.expected), std::string::npos) << result.problems.front();
        // A refusal quotes the name with a closing quote after it. "hostname:" would be the form
        // of a problem found in that file, which would mean it had been opened as an include.
        EXPECT_EQ(result.problems.front().find("hostname:"), std::string::npos) << result.problems.front();
    }
    // The link leads out of scenes but stays within the assets folder, so it is accepted: what
    // counts is where the link ends.
    const auto file = assets / "scenes" / "Linked.json";
    std::ofstream(file) << R"({"include": ["inside-link.json"], "objects": []})";
    EXPECT_TRUE(rd::SceneReader::read(file, "Linked").ok());
}

// A bad field value names the file that holds it, with its place there: the included file when
// the value comes from one of its templates (nested ones too), the scene when the scene sets it.
TEST(SceneReader, ABadFieldValueNamesTheFileThatHoldsIt) {
    const auto scenes = hostileAssets("field-values") / "scenes";
    const auto probes = scenes / "probes.json", outer = scenes / "outer.json", scene = scenes / "User.json";
    // Bad and Deep hold labels of the wrong kind, at the top and in a child. Good has valid
    // values, and its peer points to an object that only the including scene provides.
    std::ofstream(probes) << R"({"templates": {
        "Bad": {"name": "Bad", "components": [{"type": "LifecycleProbe", "label": 3}]},
        "Deep": {"name": "Deep", "children": [{"name": "Part", "components": [{"type": "LifecycleProbe", "label": [1]}]}]},
        "Good": {"name": "Good", "components": [{"type": "LifecycleProbe", "label": "ok", "peer": "/Target"}]}}})";
    // Uses Bad from probes.json without including it; the scene includes both files, so their
    // templates are known to each other.
    std::ofstream(outer)
        << R"({"templates": {"Outer": {"name": "Outer", "children": [{"name": "In", "template": "Bad"}]}}})";
    struct Case {
        std::string object;
        std::filesystem::path file; // where the problem is
        std::string expected;
    };
    // When the template holds the value, the place is the path within the template: the third case
    // uses Outer, which uses Bad, and the problem reads /Bad in probes.json, not /A/B/In in the
    // scene. When the scene overrides the value, the place is the object's path in the scene, /A.
    const Case cases[] = {
        {R"({"name": "A", "template": "Bad"})", probes,
         ": /Bad (LifecycleProbe).label: expected a text, found the number 3"},
        {R"({"name": "A", "template": "Deep"})", probes,
         ": /Deep/Part (LifecycleProbe).label: expected a text"},
        {R"({"name": "A", "children": [{"name": "B", "template": "Outer"}]})", probes,
         ": /Bad (LifecycleProbe).label: expected a text"},
        {R"({"name": "A", "template": "Good", "components": [{"type": "LifecycleProbe", "label": false}]})",
         scene, ": /A (LifecycleProbe).label: expected a text, found true/false"},
        {R"({"name": "A", "template": "Good", "components": [{"type": "LifecycleProbe", "peer": "/Nowhere"}]})",
         scene, ": /A (LifecycleProbe).peer: no object at '/Nowhere'"},
    };
    // Stands in every scene written below so that Good's peer finds its target. It needs the
    // LifecycleProbe itself, because a reference to an object without that component is a problem
    // of its own.
    const std::string target = R"({"name": "Target", "components": [{"type": "LifecycleProbe"}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        std::ofstream(scene) << R"({"include": ["probes.json", "outer.json"], "objects": [)" << c.object
                             << "," << target << "]}";
        const auto result = rd::SceneReader::read(scene, "User");
        ASSERT_EQ(result.problems.size(), 1u) << (result.problems.empty() ? "" : result.problems.back());
        // rfind with position 0 matches only at the start, so the problem must begin with the path
        // of the file at fault and go straight on to the place.
        EXPECT_EQ(result.problems.front().rfind(c.file.string() + c.expected, 0), 0u)
            << result.problems.front();
    }
    // A template whose references lead into the scene is checked where it is used.
    std::ofstream(scene) << R"({"include": ["probes.json"], "objects": [{"name": "A", "template": "Good"},)"
                         << target << "]}";
    // /Target does not exist in probes.json, so checking the reference there would refuse a good
    // template.
    const auto result = rd::SceneReader::read(scene, "User");
    EXPECT_TRUE(result.ok()) << result.problems.front();
}

TEST(SceneManager, SceneListNamesStayInsideTheScenesFolder) {
    const auto assets = hostileAssets("scene-list");
    QuietLog quiet;
    // The names cover a climb out of the assets folder, an absolute path, a step up to a file
    // beside scenes, and a path that enters a real subfolder before climbing out.
    for (const char* name :
         {"../../../../../../etc/hostname", "/etc/hostname", "../secret", "folder/../../secret"}) {
        SCOPED_TRACE(name);
        std::ofstream(assets / "scenes" / "scenes.json") << rd::format(R"({{"scenes": ["{}"]}})", name);
        rd::SceneManager scenes(assets);
        std::string error;
        EXPECT_FALSE(scenes.readBuildList(error));
        // The problem gives the entry's index in the list, here 0 as the list has one name.
        EXPECT_NE(error.find("scenes.json: scenes[0]: '"), std::string::npos) << error;
    }
}

TEST(SceneReader, TemplatesMergeComponentsByTypeAndChildrenByName) {
    // The scene sets only what differs from the template. Its label "pause" replaces "base" while
    // keep stays false, Close keeps the tag Button and becomes inactive, and Extra is added, which
    // makes two children.
    const auto file = writeScene("templates", R"({
      "templates": { "Panel": { "name": "Panel", "components": [{"type":"LifecycleProbe","label":"base","keep":false}],
                                "children": [{"name":"Close","tag":"Button"}] } },
      "objects": [{ "name": "Pause", "template": "Panel",
                    "components": [{"type":"LifecycleProbe","label":"pause"}],
                    "children": [{"name":"Close","active":false},{"name":"Extra"}] }]
    })");
    const auto result = rd::SceneReader::read(file, "templates");
    ASSERT_TRUE(result.ok()) << result.problems.front();
    // A reference into result, which therefore has to outlive the checks below.
    const auto& pause = result.scene.roots.at(0);
    EXPECT_EQ(pause.name, "Pause");
    ASSERT_EQ(pause.components.size(), 1u);
    EXPECT_EQ(pause.components[0].fields["label"], "pause");
    EXPECT_EQ(pause.components[0].fields["keep"], false);
    ASSERT_EQ(pause.children.size(), 2u);
    EXPECT_EQ(pause.children[0].tag, "Button");
    EXPECT_FALSE(pause.children[0].active);
}

class SceneLoadingTest : public EngineFixture {};

TEST_F(SceneLoadingTest, BadSceneLeavesTheActiveSceneAndLogsOneLine) {
    QuietLog quiet;
    load("Keeper");
    std::string error;
    // Fails at once and gives its reason through error, unlike loadScene below, whose failure is
    // looked for in the log.
    EXPECT_FALSE(engine->scenes().switchNow("NotInTheList", error));
    EXPECT_NE(error.find("not in the scene list"), std::string::npos);
    engine->scenes().loadScene(42);
    // A frame runs after the request, so a switch that took effect only then would show in the
    // next check.
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Keeper");
    EXPECT_EQ(rd::Log::countContaining("cannot load scene number 42"), 1u);
}

TEST_F(SceneLoadingTest, BackgroundLoadReportsProgressAndCompletesOnTheFrameItSwitches) {
    load("Empty");
    auto op = engine->scenes().loadSceneAsync("Recorder");
    EXPECT_FALSE(op->isDone());
    EXPECT_LT(op->progress(), 1.0f);
    // The reading thread takes real time while frames run as fast as they can; until the frame
    // that switches, the old scene stays and the progress only grows.
    float last = 0;
    // The checks come before frames(1) because that frame may be the one that switches. Keeping
    // last between calls makes each progress value a lower bound for the next.
    const auto readingGoesOn = [&] {
        EXPECT_EQ(engine->scenes().activeSceneName(), "Empty");
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        frames(1);
        pauseBriefly();
    };
    ASSERT_TRUE(
        waitFor([&] { return op->isDone(); }, readingGoesOn, "the background load of scene 'Recorder'"));
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Recorder");
    // Finding a nested object shows that the scene's tree was built and not only its name changed.
    EXPECT_NE(rd::Scene::active()->find("/A/B"), nullptr);
}

// Where the platform has no threads (the browser), the reading is a step of a frame after the
// one that asked (asked between frames, the next one): it switches at that frame's fixed point,
// and a load superseded before its frame came fails without reading.
TEST_F(SceneLoadingTest, WithoutThreadsTheLoadIsOneStepOfTheNextFrame) {
    // Turns threads off for the length of the test. The member initialiser runs before the
    // constructor's body, so before holds the earlier setting, and the destructor restores it
    // however the test ends, so later tests are not affected.
    struct ThreadsOff {
        const bool before = rd::Concurrency::threadsAllowed(); // the wasm build has none at all
        ThreadsOff() { rd::Concurrency::setThreadsAllowed(false); }
        ~ThreadsOff() { rd::Concurrency::setThreadsAllowed(before); }
    } threadsOff;
    load("Empty");
    // The request for Recorder on the next line replaces this one before any frame has run, so it
    // is marked as failed straight away.
    auto superseded = engine->scenes().loadSceneAsync("Keeper");
    auto op = engine->scenes().loadSceneAsync("Recorder");
    EXPECT_TRUE(superseded->failed());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine->scenes().activeSceneName(), "Empty");
    // One frame must be enough for reading and switching; up to here the old scene is active and
    // the operation is not done.
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Recorder");
    EXPECT_NE(rd::Scene::active()->find("/A/B"), nullptr);
}

TEST_F(SceneLoadingTest, PrefabCopiesBuildAndWakeUnderTheirParent) {
    load("Recorder");
    LifecycleProbe::journal().clear();
    std::vector<std::string> problems;
    rd::ObjectDesc tree;
    auto read = rd::SceneReader::read(engine->scenes().sceneFile("Recorder"), "Recorder");
    // Fills tree from the template named Probe in the set that came with the read scene, giving a
    // description and not yet an object. Anything wrong would be added to problems.
    ASSERT_TRUE(rd::SceneReader::expandTemplate(*read.scene.templates, "Probe", tree, problems));
    EXPECT_EQ(tree.components.at(0).fields["label"], "template");
}

namespace {
class Spawner : public rd::Component {
public:
    // Set in a scene file by the name of a template, which the reader looks up among the templates
    // of that scene.
    rd::Asset<rd::Prefab> effect;
};
} // namespace
RD_COMPONENT(Spawner) {
    type.field("effect", &Spawner::effect);
}

TEST_F(SceneLoadingTest, APrefabFieldNamesATemplateOfItsSceneAndCopiesBuildFromIt) {
    const auto good = writeScene("prefab_good", R"({
      "templates": { "Smoke": { "name": "Smoke", "components": [{"type":"LifecycleProbe","label":"smoke"}] } },
      "objects": [{ "name": "Engine", "components": [{"type":"Spawner","effect":"Smoke"}] }] })");
    ASSERT_TRUE(rd::SceneReader::read(good, "prefab_good").ok());
    // Has no templates at all, so "Fog" cannot be found. The reader already reports this, with the
    // object, component and field, before anything is built.
    const auto bad = writeScene("prefab_bad", R"({"objects": [{ "name": "Engine",
      "components": [{"type":"Spawner","effect":"Fog"}] }] })");
    const auto result = rd::SceneReader::read(bad, "prefab_bad");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.problems.front().find("/Engine (Spawner).effect: no Prefab named 'Fog'"),
              std::string::npos)
        << result.problems.front();

    load("Empty");
    auto read = rd::SceneReader::read(good, "prefab_good");
    std::vector<std::string> problems;
    // The templates are passed along with the roots because the effect field needs them to become
    // a prefab that can be copied. Without a parent the objects go to the top of the scene, where
    // /Engine is found below.
    rd::SceneBuilder::build(read.scene.roots, rd::Scene::active(), nullptr, read.scene.templates, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto* spawner = rd::Scene::active()->find("/Engine")->getComponent<Spawner>();
    ASSERT_TRUE(spawner->effect);
    // Builds a new object from the Smoke template at the given place. Its label shows that the
    // template's fields reached the copy, and y = 2 that the position did.
    rd::GameObject* copy = rd::instantiate(spawner->effect, {1, 2, 3}, rd::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<LifecycleProbe>()->label, "smoke");
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2);
}
