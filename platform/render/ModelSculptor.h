#pragma once

#include "platform/render/Model.h"

#include <string>
#include <vector>

namespace rd {

// Builds a model out of simple shapes placed by centre and size, into named parts: "body" for
// lit paint (the default), others as chosen, e.g. unlit "lamps". Shapes can be placed inside
// a frame (pushFrame) to build repeated assemblies such as bogies.
//
// A sculptor makes the detail that the model library asks for while it builds (DetailScope):
// the same calls make the near and the distant form of a model. In the distant form the lit
// parts leave out shapes too small to see, give round shapes fewer sides and cones no
// underside; unlit parts (lamps, signal lights) stay whole, as at night they are what shows.
class ModelSculptor {
public:
    // Sculptors made while it lives make that detail (nested scopes restore the outer one).
    class DetailScope {
    public:
        explicit DetailScope(ModelDetail detail);
        ~DetailScope();
        DetailScope(const DetailScope&) = delete;
        DetailScope& operator=(const DetailScope&) = delete;

    private:
        ModelDetail kept_;
    };

    ModelSculptor();
    ModelDetail detail() const { return detail_; }
    bool distant() const { return detail_ == ModelDetail::Distant; }

    // Shapes after this go into the named part, made with this material when it is new.
    void usePart(const std::string& name, const Material& material = {});
    void useBody() { usePart("body"); }
    void useLamps() { usePart("lamps", Material::unlitColor({1, 1, 1, 1})); }

    void pushFrame(const Mat4& frame);
    void popFrame();

    void box(Vec3 centre, Vec3 size, Color color, Vec3 eulerDegrees = Vec3(0));
    // Cylinders along an axis: 0 = X (wheels, axles), 1 = Y (posts, chimneys), 2 = Z (boilers).
    void cylinder(Vec3 centre, float radius, float length, int axis, Color color, int segments = 12,
                  bool smooth = false);
    void cone(Vec3 base, float radius, float height, Color color, int segments = 8);
    void sphere(Vec3 centre, float radius, Color color, int rings = 4, int segments = 7);
    // A profile in XY (counter-clockwise) run along Z, centred on `centre`.
    void prism(const std::vector<Vec2>& profile, Vec3 centre, float length, Color color);
    void loft(const std::vector<Vec2>& back, float backZ, const std::vector<Vec2>& front, float frontZ,
              Vec3 offset, Color color);
    void mesh(const Mesh& m, const Mat4& transform = Mat4(1.0f));

    Model finish();

private:
    Mesh& target();
    // Whether the current part loses detail in this form (the distant one, a lit part).
    bool simplified() const;
    // Whether a shape of that size, placed in the current frame, is left out of this form.
    bool leftOut(Vec3 size) const;
    // The sides a round shape gets in this form.
    int sidesOf(int sides, int fewest) const;

    Mat4 frame() const { return frames_.back(); }

    ModelDetail detail_ = ModelDetail::Full;
    Model model_;
    std::size_t current_ = 0;
    std::vector<Mat4> frames_;
};

} // namespace rd
