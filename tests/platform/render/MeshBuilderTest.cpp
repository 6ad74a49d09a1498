/*
 * Checks generated meshes by their geometry: triangle counts, bounds, winding and normals. Closed
 * solids go through one shared helper that compares each triangle with the centre of the mesh, and
 * the mirrored copy in the append test goes through it too. Refused shapes come back as empty
 * meshes with a message in the log, while a damaged mesh describes its own problem.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using rd::Mesh;
using rd::MeshBuilder;
using rd::Vec3;

// Every face of a convex solid around the origin must look away from the origin.
void expectOutwardFaces(const Mesh& mesh, const char* name) {
    // A failed assertion leaves this helper but not the calling test, so the shapes after it are
    // still checked.
    ASSERT_FALSE(mesh.empty()) << name;
    EXPECT_EQ(mesh.problem(), "") << name;
    // Measuring from the centre of the bounds lets a displaced mesh be checked as well, such as
    // the mirrored box around x = 5.
    Vec3 centre = mesh.bounds().center();
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // This vector follows the index order, while the normal is stored separately, so one can
        // be right and the other wrong. Both are compared with the direction from the centre.
        Vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
        Vec3 outward = (a.position + b.position + c.position) / 3.0f - centre;
        ASSERT_GT(glm::dot(wound, outward), 0) << name << " triangle " << i / 3;
        ASSERT_GT(glm::dot(a.normal, outward), 0) << name << " normal of triangle " << i / 3;
    }
}

TEST(MeshBuilder, SolidsWindOutwardsAndHaveTheirSize) {
    struct Case {
        const char* name;
        Mesh mesh;
        Vec3 size;
    };
    const rd::Color c{};
    // Sizes are full extents: radius 1 and height 3 give 2 x 3 x 2, and the hexagon's y from -0.9
    // to 0.9 gives 1.8.
    const Case cases[] = {
        {"box", MeshBuilder::box({2, 4, 6}, c), {2, 4, 6}},
        {"cylinder", MeshBuilder::cylinder(1, 3, 16, c), {2, 3, 2}},
        {"smooth cylinder", MeshBuilder::cylinder(1, 3, 16, c, true), {2, 3, 2}},
        {"cone", MeshBuilder::cone(1, 2, 8, c), {2, 2, 2}},
        {"sphere", MeshBuilder::sphere(2, 6, 12, c), {4, 4, 4}},
        {"extruded hexagon",
         MeshBuilder::extrude({{1, 0}, {0.5f, 0.9f}, {-0.5f, 0.9f}, {-1, 0}, {-0.5f, -0.9f}, {0.5f, -0.9f}},
                              5, c),
         {2, 1.8f, 5}},
    };
    for (const auto& test : cases) {
        expectOutwardFaces(test.mesh, test.name);
        Vec3 size = test.mesh.bounds().size();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(size[axis], test.size[axis], 0.05f) << test.name;
    }
}

TEST(MeshBuilder, PlaneFacesUpWithTextureCoordinatesAcrossIt) {
    Mesh plane = MeshBuilder::plane(4, 2, {});
    EXPECT_EQ(plane.triangleCount(), 2u);
    for (const auto& v : plane.vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
        EXPECT_TRUE(v.uv.x == 0 || v.uv.x == 1);
    }
    const auto& a = plane.vertices[plane.indices[0]].position;
    const auto& b = plane.vertices[plane.indices[1]].position;
    const auto& c = plane.vertices[plane.indices[2]].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0);
}

TEST(MeshBuilder, TrackLaysSleepersAtTheirSpacingAndRailsAtTheGauge) {
    rd::TrackStyle style;
    std::vector<rd::TrackPoint> line{{{0, 0, 0}, 0}, {{0, 0, 13}, 0}};
    Mesh track = MeshBuilder::track(line, style);
    EXPECT_EQ(track.problem(), "");
    // 13 m at 0.65 m spacing, starting half a spacing in: 20 sleepers of 10 triangles (no
    // underside), plus three faces of ballast and three of each rail.
    EXPECT_EQ(track.triangleCount(), 20u * 10u + 3u * 2u + 2u * 3u * 2u);
    rd::Bounds b = track.bounds();
    EXPECT_NEAR(b.size().x, style.ballastBottomWidth, 1e-4f);
    EXPECT_NEAR(b.max().y, style.ballastHeight + style.sleeperHeight + style.railHeight, 1e-4f);
    // The running surfaces are the highest points, one on each side at half the gauge.
    int leftTop = 0, rightTop = 0;
    for (const auto& v : track.vertices) {
        if (std::abs(v.position.y - b.max().y) > 1e-4f) continue;
        // The gauge is measured between rail centres here: a top vertex counts for a side when it
        // lies within half a rail width of plus or minus gauge / 2.
        if (std::abs(v.position.x + style.gauge / 2) <= style.railWidth / 2 + 1e-4f) ++leftTop;
        if (std::abs(v.position.x - style.gauge / 2) <= style.railWidth / 2 + 1e-4f) ++rightTop;
    }
    EXPECT_GT(leftTop, 0);
    EXPECT_EQ(leftTop, rightTop);
}

TEST(MeshBuilder, TrackFollowsTheHeadingsOfItsPoints) {
    // A line running along +X (heading 90): the track is long in X and ballast-wide in Z.
    std::vector<rd::TrackPoint> line{{{0, 0, 0}, 90}, {{10, 0, 0}, 90}, {{20, 0, 0}, 90}};
    rd::Bounds b = MeshBuilder::track(line).bounds();
    EXPECT_NEAR(b.size().x, 20 + 0.26f, 0.3f);
    EXPECT_NEAR(b.size().z, rd::TrackStyle{}.ballastBottomWidth, 1e-3f);
    // The track test above uses heading 0 for a line along +Z. A heading of 90 points forward to
    // +X, which puts the right-hand side at -Z.
    EXPECT_NEAR(MeshBuilder::headingForward(90).x, 1, 1e-6f);
    EXPECT_NEAR(MeshBuilder::headingRight(90).z, -1, 1e-6f);
}

TEST(MeshBuilder, RefusesShapesItCannotMakeWithAMessage) {
    rd::Log::setEcho(false);
    // The counts below are exact, so messages left by earlier tests must go first.
    rd::Log::clearHistory();
    EXPECT_TRUE(MeshBuilder::track({{{0, 0, 0}, 0}}).empty());
    EXPECT_TRUE(MeshBuilder::loft({{0, 0}, {1, 0}, {1, 1}}, 0, {{0, 0}, {1, 0}}, 1, {}).empty());
    rd::Log::setEcho(true);
    EXPECT_EQ(rd::Log::countContaining("at least two centre-line points"), 1u);
    EXPECT_EQ(rd::Log::countContaining("two profiles of the same size"), 1u);
}

TEST(Mesh, AppendMovesTurnsAndKeepsMirroredPartsOutward) {
    Mesh combined;
    Mesh box = MeshBuilder::box({1, 1, 1}, {});
    combined.append(box, glm::mat4(1.0f));
    glm::mat4 mirrored(1.0f);
    // A negative scale on one axis turns the winding inside out, so append has to reverse the
    // triangles of such a part to keep them facing outward. Column 3 then moves the copy to x = 5.
    mirrored[0][0] = -1;
    mirrored[3] = glm::vec4(5, 0, 0, 1);
    combined.append(box, mirrored);
    EXPECT_EQ(combined.triangleCount(), 24u);
    Mesh second;
    // A box has 24 vertices and 36 indices, so the second copy starts at those offsets. Taking 24
    // from its indices makes it a mesh of its own that the helper can check.
    second.vertices.assign(combined.vertices.begin() + 24, combined.vertices.end());
    for (std::size_t i = 36; i < combined.indices.size(); ++i)
        second.indices.push_back(combined.indices[i] - 24);
    EXPECT_NEAR(second.bounds().center().x, 5, 1e-5f);
    expectOutwardFaces(second, "mirrored box");
}

TEST(Mesh, NamesTheFirstProblemThatMakesItUnusable) {
    Mesh m = MeshBuilder::box({1, 1, 1}, {});
    EXPECT_EQ(m.problem(), "");
    // Each damaged mesh starts from a fresh copy of the good box, so the reported problem can come
    // only from the one change made to it.
    Mesh partial = m;
    partial.indices.pop_back();
    EXPECT_NE(partial.problem().find("whole number of triangles"), std::string::npos);
    Mesh far = m;
    far.indices[4] = 1000;
    EXPECT_NE(far.problem().find("index 1000"), std::string::npos);
    Mesh nan = m;
    nan.vertices[2].position.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(nan.problem().find("vertex 2"), std::string::npos);
}

} // namespace
