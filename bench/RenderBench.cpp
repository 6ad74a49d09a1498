// Frame cost of a gameplay-like view at 1280x720, drawn offscreen: a track through hills with
// a train of a locomotive and four cars, woods, a station, a crossing and the driving
// interface. Beside it, the same triangles in one draw call, to show what the draw calls cost.
//
// RAILDRIVE_BENCH_SCREENSHOT=/path/frame.png also writes the frame as a picture.

#include "BenchWindow.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/PieceModels.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TerrainShape.h"
#include "platform/render/TransformMatrix.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Equal to BenchWindow's kWidth and kHeight but kept apart from them, so a change of size has to
// be made in both places. paintInterface() places its right and bottom elements from these.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Placed {
    std::string model;
    rd::Mat4 transform;
};

// A small deterministic scatter so that every run draws the same woods.
float scatter(int i, int salt) {
    // Unsigned products wrap, which keeps the hash well defined. The salt gives one index several
    // unrelated values, so a tree's place, kind, size and turn do not follow each other.
    std::uint32_t h = std::uint32_t(i) * 2654435761u ^ std::uint32_t(salt) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    // The low 16 bits over 65535 give a value from 0 to 1, both ends included.
    return float((h ^ (h >> 13)) & 0xFFFF) / 65535.0f;
}

std::vector<Placed> scenery(const rd::TerrainShape& terrain) {
    std::vector<Placed> out;
    out.push_back({"terrain_hills", rd::Mat4(1.0f)});
    out.push_back({"station", rd::TransformMatrix::translation({0, 0, 60})});
    out.push_back({"level_crossing", rd::TransformMatrix::translation({0, 0, 140})});
    out.push_back({"signal_green", rd::TransformMatrix::translation({-2.8f, -0.62f, 30})});
    out.push_back({"signal_red", rd::TransformMatrix::translation({-2.8f, -0.62f, 170})});
    out.push_back({"road_car_red", rd::TransformMatrix::compose({8, 0, 140}, rd::Vec3(0, -90, 0))});
    // The height is read from the terrain at the same x and z as the model, so the two pairs of
    // numbers must be changed together.
    out.push_back({"building_house", rd::TransformMatrix::translation({-22, terrain.heightAt(-22, 90), 90})});
    out.push_back(
        {"building_house_blue", rd::TransformMatrix::translation({-20, terrain.heightAt(-20, 104), 104})});
    out.push_back({"water_tower", rd::TransformMatrix::translation({12, terrain.heightAt(12, 35), 35})});
    out.push_back({"hurdle_barrels", rd::TransformMatrix::translation({0, 0, 210})});
    for (int i = 0; i < 160; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // Odd trees go to the positive side and even ones to the negative, 12 to 102 from the
        // centre line, which leaves the track clear.
        float x = side * (12 + 90 * scatter(i, 1));
        float z = -60 + 320 * scatter(i, 2);
        // About 60% are pines; the rest split 70 to 30, so round trees are about 28% of all and
        // autumn ones 12%.
        const char* kind =
            scatter(i, 3) < 0.6f ? "tree_pine" : (scatter(i, 4) < 0.7f ? "tree_round" : "tree_round_autumn");
        float scale = 0.8f + 0.5f * scatter(i, 5);
        out.push_back(
            {kind, rd::TransformMatrix::compose({x, terrain.heightAt(x, z), z},
                                                rd::Vec3(0, 360 * scatter(i, 6), 0), rd::Vec3(scale))});
    }
    return out;
}

std::vector<Placed> train() {
    std::vector<Placed> out;
    const char* cars[] = {"loco_diesel_red", "car_passenger_red", "car_passenger_red", "car_boxcar_brown",
                          "car_tanker_black"};
    // Where the front of the next car goes; it moves towards negative z from car to car.
    float z = 40;
    for (const char* car : cars) {
        rd::Bounds b = rd::ModelLibrary::build(car)->bounds();
        // Sets the car's origin so that its front end lies at z; after placing it, z moves to its
        // rear end and 0.6 further as a gap. A car reaching from -8 to 8 with its front at 40 gets
        // its origin at 32, and the next front is at 23.4.
        z -= b.max().z;
        out.push_back({car, rd::TransformMatrix::translation({0, 0, z})});
        z += b.min().z - 0.6f;
    }
    return out;
}

rd::Camera chaseCamera() {
    rd::Camera camera;
    camera.position = {-7, 6.5f, 10};
    // Computed from the position, which therefore has to be set first.
    camera.rotation = rd::lookRotation(rd::Vec3(1.5f, 1.0f, 60) - camera.position);
    camera.fieldOfView = 55;
    camera.farPlane = 900;
    return camera;
}

// A ring for the speed gauge, drawn in code: white, its edges softened over a pixel.
rd::Image gaugeRing(int size) {
    // The clear pixels are white as well, so only alpha varies and the tint given when drawing
    // decides the colour.
    rd::Image ring(size, size, {1, 1, 1, 0});
    const float outer = size * 0.5f, inner = outer * 0.72f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre instead of its corner.
            float d = std::hypot(x + 0.5f - outer, y + 0.5f - outer);
            // One ramp fades the outer edge and the other the inner. For size 256 the radii are
            // 128 and 92.16: a distance of 127.5 gives 0.5, 110 gives 1 and anything below 92.16
            // gives 0.
            float a = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
            ring.setPixel(x, y, {1, 1, 1, a});
        }
    return ring;
}

// Paints panels first and their text over them. It calls begin() itself but leaves finish() to the
// caller. One text style is reused and altered on the way, so each text depends on the assignments
// before it, and moving a call can change its look.
void paintInterface(rd::OverlayPainter& painter, rd::TextureHandle ring) {
    using rd::Rect;
    rd::TextStyle label;
    label.pixelSize = 26;
    label.font = rd::FontStyle::Bold;
    label.verticalAlign = rd::TextStyle::VerticalAlign::Middle;
    painter.begin();
    painter.roundedRect({24, 20, 210, 54}, 27, {0.10f, 0.12f, 0.16f, 0.7f});
    painter.circle({51, 47}, 17, {0.96f, 0.76f, 0.20f, 1});
    painter.text("1 250", {78, 20, 140, 54}, label);
    painter.roundedRect({kWidth / 2.0f - 90, 20, 180, 54}, 14, {0.10f, 0.12f, 0.16f, 0.7f});
    label.align = rd::TextStyle::Align::Center;
    painter.text("02:35", {kWidth / 2.0f - 90, 20, 180, 54}, label);
    painter.circle({kWidth - 56.0f, 47}, 28, {0.10f, 0.12f, 0.16f, 0.7f});
    painter.rect({kWidth - 65.0f, 35, 6, 24}, {1, 1, 1, 1});
    painter.rect({kWidth - 53.0f, 35, 6, 24}, {1, 1, 1, 1});
    // Throttle slider and its handle, the speed dial and the brake button.
    painter.roundedRect({kWidth - 96.0f, 200, 44, 360}, 22, {0.10f, 0.12f, 0.16f, 0.6f});
    // Filled 62% from the bottom, about 216 of 348 pixels, so the fill ends near y = 338, under
    // the handle drawn next from 316 to 352.
    painter.filledImage({kWidth - 90.0f, 206, 32, 348}, {}, {0.93f, 0.50f, 0.17f, 0.9f},
                        {rd::ImageFill::Method::Vertical, rd::ImageFill::Origin::Bottom, 0.62f});
    painter.roundedRect({kWidth - 110.0f, 316, 72, 36}, 12, {0.95f, 0.89f, 0.74f, 1});
    painter.circle({110, kHeight - 110.0f}, 80, {0.10f, 0.12f, 0.16f, 0.6f});
    // Shares the dial's centre: half of 148 is 74, and 36 + 74 = 110. The dial's radius of 80
    // leaves a rim of 6 pixels around it.
    painter.filledImage({36, kHeight - 184.0f, 148, 148}, ring, {0.55f, 0.80f, 0.35f, 1},
                        {rd::ImageFill::Method::Radial, rd::ImageFill::Origin::Bottom, 0.58f, true});
    label.pixelSize = 34;
    painter.text("88", {60, kHeight - 138.0f, 100, 40}, label);
    label.pixelSize = 14;
    label.font = rd::FontStyle::Regular;
    painter.text("km/h", {60, kHeight - 100.0f, 100, 24}, label);
    painter.circle({kWidth - 170.0f, kHeight - 90.0f}, 58, {0.80f, 0.21f, 0.15f, 0.95f});
    painter.ring({kWidth - 170.0f, kHeight - 90.0f}, 58, 5, {1, 1, 1, 0.9f});
    label.pixelSize = 22;
    label.font = rd::FontStyle::Bold;
    painter.text("BRAKE", {kWidth - 228.0f, kHeight - 120.0f, 116, 60}, label);
}

// The renderer and fonts on the run's offscreen window, made once for all benchmarks of the run.
struct Stage {
    // The fonts are made from the renderer and the painter from the fonts. Members are destroyed
    // in reverse order, so each goes before what it was made from; keep this order.
    std::unique_ptr<rd::GlRenderer> renderer;
    std::unique_ptr<rd::FontLibrary> fonts;
    std::unique_ptr<rd::OverlayPainter> painter;
    rd::TextureHandle ring;
    std::string error;

    static Stage& get() {
        static Stage stage = [] {
            Stage s;
            // The window's static is complete before the stage's, so at exit the stage is
            // destroyed first, while the window still exists.
            rd::Window* window = BenchWindow::get();
            if (!window) {
                s.error = BenchWindow::error();
                return s;
            }
            s.renderer = rd::GlRenderer::create(window->api(), &s.error);
            // Fonts, painter and ring are made only with a renderer, which is why drawFrames()
            // tests the renderer alone.
            if (s.renderer) {
                s.fonts = std::make_unique<rd::FontLibrary>(*s.renderer);
                s.painter = std::make_unique<rd::OverlayPainter>(*s.fonts);
                s.ring = s.renderer->createTexture(gaugeRing(256));
            }
            return s;
        }();
        return stage;
    }
};

// Uploads new meshes on every call, even for a model already placed, so each item added here has a
// mesh of its own that drawFrames() can destroy.
void addModel(rd::GlRenderer& renderer, const Placed& placed, rd::RenderWorld& world) {
    auto model = rd::ModelLibrary::build(placed.model);
    for (const auto& part : model->parts)
        world.items.push_back({renderer.createMesh(part.mesh), part.material, placed.transform});
}

enum class Layout { EachModel, Batched, OneCall };

rd::RenderWorld buildWorld(rd::GlRenderer& renderer, Layout layout) {
    rd::TerrainShape terrain;
    rd::RenderWorld world;
    std::vector<rd::TrackPoint> line;
    // 41 points, 10 apart, run straight along x = 0 from z = -100 to 300, past everything
    // scenery() puts on the line.
    for (int i = 0; i <= 40; ++i)
        line.push_back({{0, 0, -100.0f + 10.0f * float(i)}, 0});
    auto trackModel = rd::PieceModels::track(line);
    if (layout == Layout::EachModel) {
        for (const auto& piece : trackModel.parts)
            world.items.push_back({renderer.createMesh(piece.mesh), piece.material, rd::Mat4(1.0f)});
        for (const auto& p : scenery(terrain))
            addModel(renderer, p, world);
        for (const auto& p : train())
            addModel(renderer, p, world);
        return world;
    }
    // OneCall uses the batch only to gather parts: it reads parts() and merges them itself instead
    // of calling upload().
    rd::StaticBatch batch(layout == Layout::Batched ? 50.0f : 0.0f);
    batch.add(trackModel, rd::Mat4(1.0f));
    for (const auto& p : scenery(terrain))
        batch.add(*rd::ModelLibrary::build(p.model), p.transform);
    if (layout == Layout::Batched) {
        world.items = batch.upload(renderer);
        for (const auto& p : train())
            addModel(renderer, p, world); // the train moves: not batched
        return world;
    }
    for (const auto& p : train())
        batch.add(*rd::ModelLibrary::build(p.model), p.transform);
    // One call for everything: every part's material folded into its vertex colours.
    rd::Mesh all;
    for (const auto& part : batch.parts())
        all.append(part.mesh);
    // Default material and identity transform, as colours and positions are already in the
    // vertices.
    world.items.push_back({renderer.createMesh(all), {}, rd::Mat4(1.0f)});
    return world;
}

void drawFrames(benchmark::State& state, Layout layout, bool withInterface) {
    Stage& stage = Stage::get();
    if (!stage.renderer) {
        state.SkipWithError(("no offscreen GL context: " + stage.error).c_str());
        return;
    }
    rd::GlRenderer& renderer = *stage.renderer;
    // Built before the loop, so neither model building nor these mesh uploads are timed.
    rd::RenderWorld world = buildWorld(renderer, layout);
    const std::vector<rd::Camera> cameras{chaseCamera()};
    rd::FrameStats stats;
    for (auto _ : state) {
        renderer.beginFrame(kWidth, kHeight);
        renderer.drawWorld(cameras, world);
        if (withInterface) {
            paintInterface(*stage.painter, stage.ring);
            renderer.drawOverlay(stage.painter->finish());
        }
        stats = renderer.endFrame();
        // Without this wait the clock could stop once the commands are submitted, with the drawing
        // still under way.
        renderer.waitForGpu();
    }
    // These come from the last frame; the world and camera stay the same throughout the loop.
    state.counters["draw_calls"] = double(stats.drawCalls);
    state.counters["triangles"] = double(stats.triangles);
    state.counters["culled"] = double(stats.culledItems);
    // Limited to one layout so that the other benchmarks do not overwrite the picture at the same
    // path.
    if (const char* shot = std::getenv("RAILDRIVE_BENCH_SCREENSHOT"); shot && layout == Layout::EachModel) {
        std::string error;
        if (!renderer.saveScreenshot(shot, &error)) state.SkipWithError(error.c_str());
    }
    // The renderer outlives this call, so the meshes must be released here or they would pile up
    // from run to run.
    for (const auto& item : world.items)
        renderer.destroyMesh(item.mesh);
}

void GameplayFrameEachModel(benchmark::State& state) {
    drawFrames(state, Layout::EachModel, true);
}
void GameplayFrameStaticBatched(benchmark::State& state) {
    drawFrames(state, Layout::Batched, true);
}
// Draws no interface, so its distance from the other two includes the interface's cost.
void SameTrianglesInOneCall(benchmark::State& state) {
    drawFrames(state, Layout::OneCall, false);
}

// Wall time, since time spent waiting for the graphics driver need not show up as CPU time.
BENCHMARK(GameplayFrameEachModel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GameplayFrameStaticBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SameTrianglesInOneCall)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
