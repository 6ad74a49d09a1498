/*
 * Builds a model shape by shape: each call makes a mesh around the origin, moves it by its own
 * transform and then by the frame on top of the stack, and appends it to the current part. The
 * detail is read once, when the sculptor is made, and decides which shapes of lit parts are
 * dropped or made coarser. finish() hands the model over and leaves the sculptor ready for
 * another.
 */
#include "platform/render/ModelSculptor.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/TransformMatrix.h"

#include <algorithm>
#include <cmath>

namespace rd {
namespace {

// Each thread has its own, so models built on different threads don't change each other's detail.
thread_local ModelDetail sculptedDetail = ModelDetail::Full;

// Seen from where the distant form starts, a pixel spans about a quarter of a metre: shapes
// smaller than that much in every direction, or rods thinner than a pixel, are not seen.
constexpr float kSmallestSeen = 0.35f;
constexpr float kThinnestSeen = 0.1f;

} // namespace

ModelSculptor::DetailScope::DetailScope(ModelDetail detail) : kept_(sculptedDetail) {
    sculptedDetail = detail;
}

ModelSculptor::DetailScope::~DetailScope() {
    sculptedDetail = kept_;
}

// The identity frame and the "body" part are there from the start, so frame() and target() always
// have something to return.
ModelSculptor::ModelSculptor() : detail_(sculptedDetail), frames_{Mat4(1.0f)} {
    usePart("body");
}

bool ModelSculptor::simplified() const {
    return distant() && model_.parts[current_].material.lit;
}

bool ModelSculptor::leftOut(Vec3 size) const {
    if (!simplified()) return false;
    // The lengths of the matrix's columns are the frame's scale along each axis: in a frame scaled
    // by 2, a size of 0.2 counts as 0.4.
    const glm::mat3 f(frame());
    Vec3 placed{glm::length(f[0]) * std::abs(size.x), glm::length(f[1]) * std::abs(size.y),
                glm::length(f[2]) * std::abs(size.z)};
    std::sort(&placed.x, &placed.x + 3);
    // After sorting, z is the largest extent and y the middle one. A rod of 0.05 x 0.08 x 4 goes
    // because 0.08 < 0.1; a panel of 0.02 x 2 x 3 stays, as only one side is thin.
    return placed.z < kSmallestSeen || placed.y < kThinnestSeen;
}

int ModelSculptor::sidesOf(int sides, int fewest) const {
    if (!simplified()) return sides;
    // Half the sides, rounded up, but not below `fewest` nor above what was asked for: with a
    // fewest of 5, 12 gives 6, 8 gives 5 and 4 stays 4.
    return std::min(sides, std::max(fewest, (sides + 1) / 2));
}

void ModelSculptor::usePart(const std::string& name, const Material& material) {
    for (std::size_t i = 0; i < model_.parts.size(); ++i)
        if (model_.parts[i].name == name) {
            // An index rather than a pointer, since adding a part can move the others in memory.
            current_ = i;
            return;
        }
    model_.parts.push_back({name, {}, material});
    current_ = model_.parts.size() - 1;
}

void ModelSculptor::pushFrame(const Mat4& f) {
    frames_.push_back(frame() * f);
}

void ModelSculptor::popFrame() {
    // The first frame stays, so a pop too many does nothing.
    if (frames_.size() > 1) frames_.pop_back();
}

Mesh& ModelSculptor::target() {
    return model_.parts[current_].mesh;
}

// Not tested for size, so meshes passed in directly, prisms and lofts are whole in the distant
// form too.
void ModelSculptor::mesh(const Mesh& m, const Mat4& transform) {
    target().append(m, frame() * transform);
}

void ModelSculptor::box(Vec3 centre, Vec3 size, Color color, Vec3 eulerDegrees) {
    if (leftOut(size)) return;
    mesh(MeshBuilder::box(size, color), TransformMatrix::compose(centre, eulerDegrees));
}

void ModelSculptor::cylinder(Vec3 centre, float radius, float length, int axis, Color color, int segments,
                             bool smooth) {
    const Vec3 size = axis == 0   ? Vec3(length, 2 * radius, 2 * radius)
                      : axis == 2 ? Vec3(2 * radius, 2 * radius, length)
                                  : Vec3(2 * radius, length, 2 * radius);
    if (leftOut(size)) return;
    // The builder's cylinder stands along Y: a quarter turn about Z lays it along X, one about X
    // lays it along Z.
    Vec3 turn = axis == 0 ? Vec3(0, 0, 90) : axis == 2 ? Vec3(90, 0, 0) : Vec3(0);
    mesh(MeshBuilder::cylinder(radius, length, sidesOf(segments, 5), color, smooth),
         TransformMatrix::compose(centre, turn));
}

void ModelSculptor::cone(Vec3 base, float radius, float height, Color color, int segments) {
    if (leftOut({2 * radius, height, 2 * radius})) return;
    // Seen from far off, the underside of a cone (a pine's tiers, a roof) is never turned to
    // the camera, which is always above and beside it.
    mesh(MeshBuilder::cone(radius, height, sidesOf(segments, 5), color, !simplified()),
         TransformMatrix::translation(base));
}

void ModelSculptor::sphere(Vec3 centre, float radius, Color color, int rings, int segments) {
    if (leftOut(Vec3(2 * radius))) return;
    const int fewerRings = simplified() ? std::max(2, rings - 1) : rings;
    mesh(MeshBuilder::sphere(radius, fewerRings, sidesOf(segments, 5), color),
         TransformMatrix::translation(centre));
}

void ModelSculptor::prism(const std::vector<Vec2>& profile, Vec3 centre, float length, Color color) {
    mesh(MeshBuilder::extrude(profile, length, color), TransformMatrix::translation(centre));
}

void ModelSculptor::loft(const std::vector<Vec2>& back, float backZ, const std::vector<Vec2>& front,
                         float frontZ, Vec3 offset, Color color) {
    mesh(MeshBuilder::loft(back, backZ, front, frontZ, color), TransformMatrix::translation(offset));
}

Model ModelSculptor::finish() {
    Model out = std::move(model_);
    // Drops parts that got no shapes, such as the "body" made up front when everything went
    // elsewhere.
    std::erase_if(out.parts, [](const ModelPart& p) { return p.mesh.empty(); });
    model_ = {};
    frames_ = {Mat4(1.0f)};
    usePart("body");
    return out;
}

} // namespace rd
