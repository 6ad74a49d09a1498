#include "game/train/PlayCrashSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scene's own template as a field of type Prefab would hold it. (Scene files cannot name a
// template in such a field yet: the reader's check does not know them.)
rd::Asset<rd::Prefab> templateOf(const std::string& scene, const std::string& name) {
    auto read = rd::SceneReader::read(rd::SceneManager::current().sceneFile(scene), scene);
    auto tree = std::make_shared<rd::ObjectDesc>();
    std::vector<std::string> problems;
    if (!read.scene.templates ||
        !rd::SceneReader::expandTemplate(*read.scene.templates, name, *tree, problems))
        return {};
    return rd::Asset<rd::Prefab>(std::make_shared<rd::Prefab>(name, tree, read.scene.templates), name);
}

// The CrashWall scene: a wall whose near face stands at z = 4.5, with the 1.8 s crash sound and
// an explosion template tagged "Fx"; three balls fly at it at 10 m/s and hit it at 0.4 s (First),
// 0.6 s (Second) and 2.6 s (Late), after the sound of the first has ended.
class PlayCrashSoundsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("CrashWall");
        rd::GameObject& object = *rd::Scene::active()->find("/Wall");
        wall = object.getComponent<rd::AudioSource>();
        object.getComponent<PlayCrashSounds>()->explosion = templateOf("CrashWall", "Explosion");
        ASSERT_TRUE(object.getComponent<PlayCrashSounds>()->explosion);
    }
    void runUntil(double seconds) {
        while (elapsed_ < seconds - 1e-9) {
            frames(1);
            elapsed_ += 1.0 / 60.0;
        }
    }
    static std::vector<rd::GameObject*> explosions() { return rd::findObjectsWithTag("Fx"); }

    rd::AudioSource* wall = nullptr;

private:
    double elapsed_ = 0;
};

TEST_F(PlayCrashSoundsTest, TwoQuickHitsLeaveTwoExplosionsAndOneUnbrokenSound) {
    runUntil(0.5);
    ASSERT_EQ(explosions().size(), 1u);
    EXPECT_TRUE(wall->isPlaying());
    runUntil(1.0);
    EXPECT_EQ(explosions().size(), 2u);
    // Started at the first hit, 0.4 s in: the second hit did not start it over.
    EXPECT_NEAR(wall->time(), 0.6, 0.05);
}

TEST_F(PlayCrashSoundsTest, AHitAfterTheSoundHasEndedPlaysItAgain) {
    runUntil(2.45);
    EXPECT_FALSE(wall->isPlaying());
    runUntil(2.8);
    EXPECT_EQ(explosions().size(), 3u);
    EXPECT_TRUE(wall->isPlaying());
    EXPECT_NEAR(wall->time(), 0.2, 0.05);
}

TEST_F(PlayCrashSoundsTest, TheExplosionStandsAtTheContactWithItsUpAlongTheNormal) {
    runUntil(0.5);
    ASSERT_EQ(explosions().size(), 1u);
    const rd::Transform& blast = explosions()[0]->transform();
    EXPECT_NEAR(blast.position().x, -2, 0.05);
    EXPECT_NEAR(blast.position().y, 1, 0.05);
    EXPECT_NEAR(blast.position().z, 4.5, 0.1);
    // The wall's normal points from the ball into the wall.
    EXPECT_NEAR(blast.up().z, 1, 1e-3);
}

TEST_F(PlayCrashSoundsTest, AWallWithoutATemplateOrASoundIsAValidateProblem) {
    rd::GameObject& bare = rd::GameObject::create("Bare");
    bare.addComponent<rd::BoxCollider>();
    auto* crash = bare.addComponent<PlayCrashSounds>();
    std::vector<std::string> problems;
    for (const auto& check : crash->typeInfo().checks())
        check(*crash, problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"explosion names no template to copy at a crash",
                                                  "its object has no AudioSource for the crash sound"}));
}

} // namespace
