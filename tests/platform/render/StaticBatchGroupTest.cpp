/*
 * Builds a small scene of models under one root, combines them into a static batch group and
 * checks which renderers were taken in and marked as batched.
 */
#include "platform/render/StaticBatchGroup.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

class StaticBatchGroupTest : public EngineFixture {};

TEST_F(StaticBatchGroupTest, CombiningTakesTheActiveModelsUnderTheRootOnce) {
    load("Empty");
    auto& scenery = rd::GameObject::create("Scenery");
    for (int i = 0; i < 10; ++i) {
        auto& tree = rd::GameObject::create("Tree", &scenery);
        tree.transform().setLocalPosition({static_cast<float>(i) * 5, 0, 0});
        tree.addComponent<rd::MeshRenderer>()->model = "tree_pine";
    }
    // An inactive object with a different model: combine has to pass it over, so the count stays
    // at the ten trees and its batched flag stays false.
    auto& hidden = rd::GameObject::create("Hidden", &scenery);
    hidden.addComponent<rd::MeshRenderer>()->model = "rocks";
    hidden.setActive(false);

    rd::StaticBatchGroup* group = rd::StaticBatchGroup::combine(scenery);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->pieceCount(), 10u) << "switched-off models stay out";
    for (rd::MeshRenderer* r : scenery.getComponentsInChildren<rd::MeshRenderer>())
        EXPECT_TRUE(r->batched);
    EXPECT_FALSE(hidden.getComponent<rd::MeshRenderer>()->batched);
    // A second call on the same root gives back the group already there.
    EXPECT_EQ(rd::StaticBatchGroup::combine(scenery), group);
    EXPECT_EQ(group->pieceCount(), 10u) << "combining again adds nothing twice";
}
