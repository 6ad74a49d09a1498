/*
 * Merges meshes into a few combined parts, then checks those parts and what the renderer draws
 * from them. Pieces go in through add with a material and a world matrix; parts() shows the merged
 * meshes, while upload turns them into draw items for a RenderWorld. The drawing tests run a frame
 * through beginFrame, drawWorld and endFrame, whose counters give draw calls and triangles. The
 * other tests need no renderer and look at part counts, vertex colours and bounds.
 */
#include "platform/render/StaticBatch.h"

#include "OffscreenRendering.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TerrainShape.h"
#include "platform/render/TransformMatrix.h"

#include <array>
#include <set>

namespace {

using rd::StaticBatch;
using rd::TransformMatrix;

class StaticBatchDrawing : public OffscreenRendering {};

TEST_F(StaticBatchDrawing, DrawsManyBoxesInOneCallAndEveryBoxShows) {
    constexpr int kBoxes = 5;
    StaticBatch batch;
    const rd::Mesh box = rd::MeshBuilder::box({1, 1, 1}, {1, 1, 1, 1});
    // Centres lie at x = -6, -3, 0, 3 and 6, so the unit boxes leave gaps of 2 and each can be
    // sampled by itself. The loop over the pixels below repeats this formula and must change with
    // it.
    for (int i = 0; i < kBoxes; ++i)
        batch.add(box, rd::Material::unlitColor({1, 1, 1, 1}),
                  TransformMatrix::translation({-6.0f + 3.0f * i, 0, 0}));
    ASSERT_EQ(batch.parts().size(), 1u);
    EXPECT_EQ(batch.triangleCount(), kBoxes * 12u);

    rd::RenderWorld world;
    world.items = batch.upload(*renderer);
    world.lighting.fog = false;
    rd::Camera camera;
    camera.position = {0, 0, -12};
    camera.clear = rd::Camera::Clear::SolidColor;
    renderer->beginFrame(kWidth, kHeight);
    renderer->drawWorld({camera}, world);
    auto stats = renderer->endFrame();
    EXPECT_EQ(stats.meshDrawCalls, 1u);
    EXPECT_EQ(stats.meshTriangles, kBoxes * 12u);

    auto frame = renderer->readPixels();
    const rd::Mat4 toClip = camera.viewProjection(float(kWidth) / kHeight);
    for (int i = 0; i < kBoxes; ++i) {
        glm::vec4 clip = toClip * glm::vec4(-6.0f + 3.0f * i, 0, 0, 1);
        // After the division by w, -1..1 is mapped to 0..kWidth; y is turned over because pixel
        // rows are counted down from the top. A point with clip.x = 0 lands in the middle column.
        int x = int((clip.x / clip.w * 0.5f + 0.5f) * kWidth),
            y = int((0.5f - clip.y / clip.w * 0.5f) * kHeight);
        EXPECT_GT(average(*frame, x, y, 1).r, 0.9f) << "box " << i << " at pixel " << x << "," << y;
    }
}

TEST_F(StaticBatchDrawing, PiecesDrawTheirDistantFormFromFarOff) {
    const rd::Mesh near = rd::MeshBuilder::sphere(1, 8, 12, {1, 1, 1, 1});
    const rd::Mesh far = rd::MeshBuilder::sphere(1, 3, 5, {1, 1, 1, 1});
    const rd::Mesh box = rd::MeshBuilder::box({1, 1, 1}, {1, 1, 1, 1});
    StaticBatch batch(100);
    for (float x : {1.0f, 4.0f}) // in one cell
        batch.add(near, far, rd::Material::litColor({1, 1, 1, 1}), TransformMatrix::translation({x, 0, 0}));
    batch.add(box, rd::Material::litColor({1, 1, 1, 1}),
              TransformMatrix::translation({2, 3, 0})); // no distant form
    rd::RenderWorld world;
    world.items = batch.upload(*renderer);
    world.lighting.fog = false;
    ASSERT_EQ(world.items.size(), 1u);
    EXPECT_TRUE(world.items[0].distantMesh);
    EXPECT_FLOAT_EQ(world.items[0].distantFrom, rd::kDistantDetailFrom);

    // Draws the same uploaded items each time, so a different triangle count can only come from
    // the camera's distance.
    auto drawnFrom = [&](float distance) {
        rd::Camera camera;
        camera.position = {0, 0, -distance};
        camera.clear = rd::Camera::Clear::SolidColor;
        renderer->beginFrame(kWidth, kHeight);
        renderer->drawWorld({camera}, world);
        return renderer->endFrame().meshTriangles;
    };
    EXPECT_EQ(drawnFrom(20), 2 * near.triangleCount() + box.triangleCount());
    // The box was added without a distant mesh, so its full triangles must be part of the distant
    // form too; otherwise it would vanish from far off.
    EXPECT_EQ(drawnFrom(rd::kDistantDetailFrom + 50), 2 * far.triangleCount() + box.triangleCount());

    // Ground cut across the cells has no distant form: it is drawn whole at every distance.
    StaticBatch ground(100);
    ground.add(rd::MeshBuilder::plane(400, 400, {1, 1, 1, 1}), rd::Material{}, rd::Mat4(1.0f));
    for (const rd::DrawItem& item : ground.upload(*renderer))
        EXPECT_FALSE(item.distantMesh);
}

TEST(StaticBatch, KeepsOnePartPerKindOfMaterialAndPerCell) {
    // Colours go into the vertices, so lit pieces of any colour share a part; unlit and
    // see-through pieces keep parts of their own.
    const rd::Mesh box = rd::MeshBuilder::box({1, 1, 1}, {1, 1, 1, 1});
    const auto red = rd::Material::litColor({1, 0, 0, 1}), blue = rd::Material::litColor({0, 0, 1, 1});
    const auto lamp = rd::Material::unlitColor({1, 0.8f, 0.2f, 1});
    const auto glass = rd::Material::litColor({0.5f, 0.7f, 1, 0.4f});
    StaticBatch byMaterial;
    // i % 4 gives two boxes of each material. Red and blue merge, so the eight boxes end in three
    // parts, in the order their kinds were first added: lit, lamp, glass.
    for (int i = 0; i < 8; ++i)
        byMaterial.add(box, std::array{red, blue, lamp, glass}[std::size_t(i % 4)],
                       TransformMatrix::translation({float(i), 0, 0}));
    ASSERT_EQ(byMaterial.parts().size(), 3u);
    const rd::ModelPart& lit = byMaterial.parts()[0];
    // The shared material is white because each vertex now carries its piece's own colour.
    EXPECT_EQ(lit.material, rd::Material::litColor({1, 1, 1, 1}));
    std::set<std::pair<float, float>> redAndBlue;
    for (const rd::Vertex& v : lit.mesh.vertices)
        redAndBlue.insert({v.color.r, v.color.b});
    EXPECT_EQ(redAndBlue, (std::set<std::pair<float, float>>{{1, 0}, {0, 1}}));
    EXPECT_FALSE(byMaterial.parts()[1].material.lit);
    EXPECT_TRUE(byMaterial.parts()[2].material.transparent());
    EXPECT_FLOAT_EQ(byMaterial.parts()[2].mesh.vertices[0].color.g, 0.7f);

    // With 50 m cells, z = 5 and 20 share the first cell, 60 and 70 the second, and 130 has the
    // third.
    StaticBatch byCell(50);
    for (float z : {5.0f, 20.0f, 60.0f, 70.0f, 130.0f})
        byCell.add(box, red, TransformMatrix::translation({0, 0, z}));
    EXPECT_EQ(byCell.parts().size(), 3u);
    for (const auto& part : byCell.parts())
        EXPECT_LT(part.mesh.bounds().size().z, 50.0f);

    // A mesh without vertices must not leave an empty part behind.
    StaticBatch empty;
    empty.add(rd::Mesh{}, red, rd::Mat4(1.0f));
    EXPECT_TRUE(empty.parts().empty());
}

TEST(StaticBatch, GroundLargerThanACellIsCutAlongTheCellsWithNoTriangleLost) {
    // 400 m of ground in 80 cells a side, combined in 100 m cells: sixteen pieces, each within
    // its cell (give or take a triangle's reach), and every triangle in one of them.
    const rd::Mesh ground = rd::MeshBuilder::plane(400, 400, {});
    rd::TerrainStyle style;
    const rd::Mesh hills = rd::TerrainShape(style).mesh();
    StaticBatch batch(100);
    batch.add(hills, rd::Material{}, rd::Mat4(1.0f));
    EXPECT_EQ(batch.parts().size(), 16u);
    EXPECT_EQ(batch.triangleCount(), hills.triangleCount());
    // Triangles go whole into one part, so a part may reach past its cell by one grid step: 100 +
    // 400 / 80 = 105 m.
    for (const auto& part : batch.parts())
        EXPECT_LE(part.mesh.bounds().size().x, 100.0f + 400.0f / 80.0f);
    StaticBatch one(1000);
    one.add(ground, rd::Material{}, rd::Mat4(1.0f));
    EXPECT_EQ(one.parts().size(), 1u);
}

TEST(StaticBatch, CombinedPartsKeepTheWorldPlacesOfTheirMeshes) {
    StaticBatch batch;
    rd::Model model;
    model.parts.push_back({"body", rd::MeshBuilder::box({2, 2, 2}, {}), {}});
    model.parts.push_back(
        {"lamps", rd::MeshBuilder::box({1, 1, 1}, {}), rd::Material::unlitColor({1, 1, 0, 1})});
    // The 2 m body is stretched to 6 m along Z and then turned onto X, so it spans 10 - 3 = 7 to
    // 10 + 3 = 13. The second copy spans -11 to -9, which gives the minimum below.
    batch.add(model, TransformMatrix::compose({10, 0, 0}, rd::Vec3(0, 90, 0), rd::Vec3(1, 1, 3)));
    batch.add(model, TransformMatrix::translation({-10, 0, 0}));
    ASSERT_EQ(batch.parts().size(), 2u);
    rd::Bounds body = batch.parts()[0].mesh.bounds();
    EXPECT_NEAR(body.min().x, -11, 1e-4f);
    EXPECT_NEAR(body.max().x, 13, 1e-4f); // turned a quarter, its long Z side now runs along X
}

} // namespace
