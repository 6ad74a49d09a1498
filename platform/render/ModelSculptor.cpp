#include "platform/render/ModelSculptor.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/TransformMatrix.h"

namespace rd {

ModelSculptor::ModelSculptor() : frames_{Mat4(1.0f)} {
    usePart("body");
}

void ModelSculptor::usePart(const std::string& name, const Material& material) {
    for (std::size_t i = 0; i < model_.parts.size(); ++i)
        if (model_.parts[i].name == name) {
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
    if (frames_.size() > 1) frames_.pop_back();
}

Mesh& ModelSculptor::target() {
    return model_.parts[current_].mesh;
}

void ModelSculptor::mesh(const Mesh& m, const Mat4& transform) {
    target().append(m, frame() * transform);
}

void ModelSculptor::box(Vec3 centre, Vec3 size, Color color, Vec3 eulerDegrees) {
    mesh(MeshBuilder::box(size, color), TransformMatrix::compose(centre, eulerDegrees));
}

void ModelSculptor::cylinder(Vec3 centre, float radius, float length, int axis, Color color, int segments,
                             bool smooth) {
    Vec3 turn = axis == 0 ? Vec3(0, 0, 90) : axis == 2 ? Vec3(90, 0, 0) : Vec3(0);
    mesh(MeshBuilder::cylinder(radius, length, segments, color, smooth),
         TransformMatrix::compose(centre, turn));
}

void ModelSculptor::cone(Vec3 base, float radius, float height, Color color, int segments) {
    mesh(MeshBuilder::cone(radius, height, segments, color), TransformMatrix::translation(base));
}

void ModelSculptor::sphere(Vec3 centre, float radius, Color color, int rings, int segments) {
    mesh(MeshBuilder::sphere(radius, rings, segments, color), TransformMatrix::translation(centre));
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
    std::erase_if(out.parts, [](const ModelPart& p) { return p.mesh.empty(); });
    model_ = {};
    frames_ = {Mat4(1.0f)};
    usePart("body");
    return out;
}

} // namespace rd
