/*
 * Builds the catalogue's models by name and checks rules that hold across it: usable meshes,
 * lighter distant forms, vehicle dimensions and locomotives that can be told apart. Separate tests
 * cover the sculptor that drops small details, the signal lamps, the terrain and track split into
 * pieces. Looping over the library's own list of names means a newly listed model is checked
 * without a change here. Expected sizes come from mesh bounds, and expected triangle counts mostly
 * from simpler meshes built alongside.
 */
#include "platform/render/ModelLibrary.h"

#include "game/content/models/SceneryModels.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ModelSculptor.h"
#include "platform/render/PieceModels.h"
#include "platform/render/TerrainShape.h"
#include "platform/render/TransformMatrix.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using rd::ModelLibrary;

TEST(ModelLibrary, EveryNamedModelBuildsWholeUsableMeshes) {
    for (const auto& name : ModelLibrary::names()) {
        auto model = ModelLibrary::build(name);
        ASSERT_TRUE(model) << name;
        ASSERT_FALSE(model->parts.empty()) << name;
        for (const auto& part : model->parts) {
            EXPECT_FALSE(part.mesh.empty()) << name << " " << part.name;
            EXPECT_EQ(part.mesh.problem(), "") << name << " " << part.name;
        }
    }
}

TEST(ModelLibrary, EveryDistantFormIsLighterAndKeepsTheOutlineAndTheLamps) {
    for (const auto& name : ModelLibrary::names()) {
        const auto near = ModelLibrary::build(name);
        const auto far = ModelLibrary::build(name, rd::ModelDetail::Distant);
        ASSERT_TRUE(far) << name;
        // Equality is allowed because a simple model may have nothing small enough to leave out.
        EXPECT_LE(far->triangleCount(), near->triangleCount()) << name;
        // Far off, what shows is the model's size: only rods a pixel thin may go (a pantograph).
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(far->bounds().size()[axis], near->bounds().size()[axis],
                        0.2f * near->bounds().size()[axis] + 0.35f)
                << name << " axis " << axis;
        // Parts whose material is not lit are the lamps. They must survive under the same name
        // with the same triangle count, since a signal or headlamp still shows from far away.
        for (const auto& part : near->parts)
            if (!part.material.lit) {
                const rd::ModelPart* lamp = far->part(part.name);
                ASSERT_NE(lamp, nullptr) << name << " " << part.name;
                EXPECT_EQ(lamp->mesh.triangleCount(), part.mesh.triangleCount()) << name << " " << part.name;
            }
    }
    // The trees and the rolling stock, which are most of what a view holds, lose the most.
    for (const char* name : {"tree_round", "car_boxcar_brown", "loco_steam_black"})
        EXPECT_LT(ModelLibrary::build(name, rd::ModelDetail::Distant)->triangleCount(),
                  ModelLibrary::build(name)->triangleCount() * 3 / 4)
            << name;
}

TEST(ModelSculptor, TheDistantFormLeavesOutWhatIsTooSmallToSeeAndRoundsWithFewerSides) {
    auto sculpt = [](rd::ModelDetail detail) {
        // The scope sets the detail level for sculptors made while it lives, so it must come
        // before the sculptor and outlast the building.
        const rd::ModelSculptor::DetailScope scope(detail);
        rd::ModelSculptor s;
        s.box({0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});          // a body: kept
        s.box({0, 1, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1, 1}); // a bolt: too small
        s.box({0, 2, 0}, {4, 0.05f, 0.05f}, {1, 1, 1, 1});  // a handrail: too thin
        s.cylinder({0, 3, 0}, 1, 1, 1, {1, 1, 1, 1}, 12);   // a drum: fewer sides
        s.cone({0, 5, 0}, 1, 2, {1, 1, 1, 1}, 8);           // a pine's tier: no underside, fewer sides
        // Size is judged after the frame's scale: 0.2 * 10 = 2 units, as large as the body, so
        // this box stays while the unscaled bolt of the same size goes.
        s.pushFrame(rd::TransformMatrix::compose(rd::Vec3(0), rd::Vec3(0), rd::Vec3(10)));
        s.box({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, {1, 1, 1, 1}); // small, but made large: kept
        s.popFrame();
        s.useLamps();
        s.box({0, 4, 0}, {0.1f, 0.1f, 0.1f}, {1, 1, 1, 1}); // a lamp: kept, however small
        return s.finish();
    };
    const rd::Model near = sculpt(rd::ModelDetail::Full);
    const rd::Model far = sculpt(rd::ModelDetail::Distant);
    // Reference counts come from the mesh builder, so the sums below follow its way of closing
    // cylinders and cones.
    const std::size_t box = 12, drum = rd::MeshBuilder::cylinder(1, 1, 12, {}).triangleCount();
    const std::size_t fewerSided = rd::MeshBuilder::cylinder(1, 1, 6, {}).triangleCount();
    const std::size_t cone = rd::MeshBuilder::cone(1, 2, 8, {}).triangleCount();
    const std::size_t coneSides = rd::MeshBuilder::cone(1, 2, 5, {}, false).triangleCount();
    // The four full-detail boxes are the body, the bolt, the handrail and the enlarged one. The
    // distant form keeps the first and the last, halves the drum's 12 sides to 6 and cuts the cone
    // from 8 to 5 with no base.
    EXPECT_EQ(near.part("body")->mesh.triangleCount(), 4 * box + drum + cone);
    EXPECT_EQ(far.part("body")->mesh.triangleCount(), 2 * box + fewerSided + coneSides);
    EXPECT_EQ(coneSides, 5u);
    EXPECT_EQ(far.part("lamps")->mesh.triangleCount(), box);
    // Outside any scope, and after one, a sculptor makes the whole model.
    EXPECT_EQ(rd::ModelSculptor().detail(), rd::ModelDetail::Full);
}

TEST(ModelLibrary, VehiclesStandOnTheRailsAndRunAlongZ) {
    for (const auto& name : ModelLibrary::names()) {
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // this a prefix test.
        if (name.rfind("loco_", 0) != 0 && name.rfind("car_", 0) != 0) continue;
        rd::Bounds b = ModelLibrary::build(name)->bounds();
        EXPECT_NEAR(b.min().y, 0, 0.01f) << name << " wheels meet the rail tops";
        EXPECT_GT(b.size().z, b.size().x * 2) << name;
        EXPECT_LT(b.size().x, 3.4f) << name << " fits the loading gauge";
        EXPECT_LT(b.max().y, 5.5f) << name << " stays under the contact wire";
        EXPECT_NEAR(b.center().x, 0, 0.05f) << name;
    }
}

TEST(ModelLibrary, OffersNineLocomotivesThatDifferInShapeAndColour) {
    auto locomotives = ModelLibrary::locomotives();
    EXPECT_GE(locomotives.size(), 9u);
    // Sets drop duplicates, so a set as large as the list of locomotives proves that no two share
    // a value. The triangle count stands in for shape.
    std::set<std::size_t> triangleCounts;
    std::set<std::tuple<int, int, int>> bodyColours;
    for (const auto& name : locomotives) {
        auto model = ModelLibrary::build(name);
        ASSERT_TRUE(model) << name;
        triangleCounts.insert(model->triangleCount());
        // The colour that covers the largest area of the side, as seen from the lineside, is the livery.
        std::map<std::tuple<int, int, int>, float> area;
        for (const auto& part : model->parts) {
            const auto& m = part.mesh;
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const auto& a = m.vertices[m.indices[i]];
                // Keeps faces that look towards +X, so roofs, ends and the far side don't add to
                // the area.
                if (a.normal.x < 0.7f) continue;
                // The cross product's length is twice the triangle's area, which does no harm
                // because the sizes are only compared with each other.
                float size = glm::length(glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                                                    m.vertices[m.indices[i + 2]].position - a.position));
                // Colours are grouped in steps of a tenth, so red 0.83 and 0.87 both become 8. Two
                // liveries must differ by more than a slight shade to count as different.
                area[{int(a.color.r * 10), int(a.color.g * 10), int(a.color.b * 10)}] += size;
            }
        }
        auto livery =
            std::max_element(area.begin(), area.end(), [](auto& x, auto& y) { return x.second < y.second; });
        bodyColours.insert(livery->first);
    }
    EXPECT_EQ(triangleCounts.size(), locomotives.size());
    EXPECT_EQ(bodyColours.size(), locomotives.size());
}

TEST(ModelLibrary, SignalsLightTheirAspectAndLeaveTheOtherLampDark) {
    for (bool green : {false, true}) {
        auto signal = rd::SceneryModels::signal(green);
        const auto* red = signal.part("red_lamp");
        const auto* go = signal.part("green_lamp");
        ASSERT_TRUE(red && go);
        EXPECT_FALSE(red->material.lit);
        // A shining lamp has its own channel above 0.9 and a dark one does not. Each pass
        // therefore checks both lamps, one for each state.
        EXPECT_EQ(go->material.color.g > 0.9f, green);
        EXPECT_EQ(red->material.color.r > 0.9f, !green);
    }
}

TEST(ModelLibrary, UnknownNameGivesNothingAndSaysWhich) {
    rd::Log::setEcho(false);
    EXPECT_FALSE(ModelLibrary::build("loco_made_up"));
    rd::Log::setEcho(true);
    // At least one is enough, because the log history is not cleared first.
    EXPECT_GE(rd::Log::countContaining("no model named \"loco_made_up\""), 1u);
    EXPECT_FALSE(ModelLibrary::has("loco_made_up"));
    EXPECT_TRUE(ModelLibrary::has("tree_pine"));
}

TEST(TerrainShape, IsFlatAlongTheTrackCorridorAndHillyAwayFromIt) {
    rd::TerrainStyle style;
    rd::TerrainShape terrain(style);
    float highest = style.baseHeight;
    for (float z = -200; z <= 200; z += 10) {
        EXPECT_FLOAT_EQ(terrain.heightAt(0, z), style.baseHeight);
        // The corridor's edge itself still counts as flat.
        EXPECT_FLOAT_EQ(terrain.heightAt(style.corridorHalfWidth, z), style.baseHeight);
        highest = std::max({highest, terrain.heightAt(120, z), terrain.heightAt(-120, z)});
    }
    // The upper samples must reach 30 percent of the hill height, so a terrain that is flat
    // everywhere fails. The limit below leaves 20 percent above the nominal height.
    EXPECT_GT(highest, style.baseHeight + style.hillHeight * 0.3f);
    EXPECT_LE(highest, style.baseHeight + style.hillHeight * 1.2f);
    // The mesh lies on the same surface that heightAt describes.
    rd::Mesh mesh = terrain.mesh();
    EXPECT_EQ(mesh.triangleCount(), std::size_t(style.cells) * style.cells * 2);
    // A stride of 97 samples vertices across the whole mesh without checking each one.
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 97) {
        const auto& p = mesh.vertices[i].position;
        EXPECT_NEAR(p.y, terrain.heightAt(p.x, p.z), 1e-3f);
    }
}

TEST(SceneryModels, LongTrackComesInPiecesThatJoinUp) {
    std::vector<rd::TrackPoint> line;
    for (int i = 0; i <= 20; ++i)
        line.push_back({{0, 0, 10.0f * i}, 0});
    rd::Model track = rd::PieceModels::track(line);
    // The 21 points span 200 m, so five pieces cover about 40 m each.
    ASSERT_EQ(track.parts.size(), 5u);
    float reached = 0;
    for (const auto& piece : track.parts) {
        rd::Bounds b = piece.mesh.bounds();
        EXPECT_NEAR(b.min().z, reached, 0.2f) << piece.name; // each starts where the last ended
        reached = b.max().z;
        // The track builder on its own puts the points at the foot of the ballast, with the rails
        // above them. Here the rail tops lie at the points' height, y = 0.
        EXPECT_NEAR(b.max().y, 0, 1e-4f) << piece.name << ": the rails' tops run along the points";
    }
    EXPECT_NEAR(reached, 200, 0.2f);
}

} // namespace
