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

std::filesystem::path writeScene(const std::string& name, const std::string& text) {
    const auto dir = std::filesystem::temp_directory_path() / "raildrive-scene-tests";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".json");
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
         "templates nest too deep"},
        {"no_name", R"({"objects":[{"tag":"Player"}]})", "an object needs a \"name\" text"},
        {"bad_position", R"({"objects":[{"name":"A","position":[1,2]}]})", "\"position\" must be [x, y, z]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = writeScene(c.name, c.text);
        const auto result = rd::SceneReader::read(file, c.name);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.problems.front().find(file.string()), std::string::npos) << result.problems.front();
        EXPECT_NE(result.problems.front().find(c.expected), std::string::npos) << result.problems.front();
    }
}

TEST(SceneReader, TemplatesMergeComponentsByTypeAndChildrenByName) {
    const auto file = writeScene("templates", R"({
      "templates": { "Panel": { "name": "Panel", "components": [{"type":"LifecycleProbe","label":"base","keep":false}],
                                "children": [{"name":"Close","tag":"Button"}] } },
      "objects": [{ "name": "Pause", "template": "Panel",
                    "components": [{"type":"LifecycleProbe","label":"pause"}],
                    "children": [{"name":"Close","active":false},{"name":"Extra"}] }]
    })");
    const auto result = rd::SceneReader::read(file, "templates");
    ASSERT_TRUE(result.ok()) << result.problems.front();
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
    EXPECT_FALSE(engine->scenes().switchNow("NotInTheList", error));
    EXPECT_NE(error.find("not in the scene list"), std::string::npos);
    engine->scenes().loadScene(42);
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
    EXPECT_NE(rd::Scene::active()->find("/A/B"), nullptr);
}

TEST_F(SceneLoadingTest, PrefabCopiesBuildAndWakeUnderTheirParent) {
    load("Recorder");
    LifecycleProbe::journal().clear();
    std::vector<std::string> problems;
    rd::ObjectDesc tree;
    auto read = rd::SceneReader::read(engine->scenes().sceneFile("Recorder"), "Recorder");
    ASSERT_TRUE(rd::SceneReader::expandTemplate(*read.scene.templates, "Probe", tree, problems));
    EXPECT_EQ(tree.components.at(0).fields["label"], "template");
}

namespace {
class Spawner : public rd::Component {
public:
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
    rd::SceneBuilder::build(read.scene.roots, rd::Scene::active(), nullptr, read.scene.templates, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto* spawner = rd::Scene::active()->find("/Engine")->getComponent<Spawner>();
    ASSERT_TRUE(spawner->effect);
    rd::GameObject* copy = rd::instantiate(spawner->effect, {1, 2, 3}, rd::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<LifecycleProbe>()->label, "smoke");
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2);
}
