#include "game/run/LevelScenery.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatchGroup.h"
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <unordered_map>

namespace {

// ---- What grows where ------------------------------------------------------------------------

// One kind of plant: a scenery model, how often it is chosen, how much ground it covers, and
// the range of its size and colour.
struct Plant {
    const char* model;
    float weight;
    float radius; // of its footprint at scale 1, in metres
    float minScale;
    float maxScale;
    rd::Color tint{1, 1, 1, 1};
    bool facesTrack = false; // buildings turn their fronts to the line
    float turn = 0;          // degrees more, for a building whose front is not its -Z side
};

// An environment's mix: scattered plants, and rows of buildings that stand side by side.
struct Environment {
    const char* name;
    std::vector<Plant> scattered;
    float fill;       // the chance that a spot gets a plant at all
    float minSpacing; // metres along the line between spots on one side, at least 8
    float maxSpacing;
    float nearOffset; // from the line, before the clearance and the plant's own size
    float farOffset;
    std::vector<Plant> rowPlants = {};
    float rowChance = 0; // the chance that a spot starts a row
    int minRow = 0;
    int maxRow = 0;
    float rowNear = 0;
    float rowFar = 0;
};

constexpr rd::Color kSand{1.2f, 1.04f, 0.78f, 1};
constexpr rd::Color kDryLeaf{1.25f, 1.0f, 0.55f, 1};
constexpr rd::Color kFrost{1.55f, 1.5f, 1.85f, 1};
constexpr rd::Color kSnowyRock{1.22f, 1.32f, 1.6f, 1};

const std::vector<Environment>& environments() {
    static const std::vector<Environment> all = {
        {"countryside",
         {{"tree_round", 4, 3, 0.8f, 1.3f},
          {"tree_round_autumn", 1.2f, 3, 0.8f, 1.2f},
          {"bush", 3, 1.5f, 0.7f, 1.4f},
          {"tree_pine", 1, 2.5f, 0.8f, 1.2f},
          {"rocks", 0.4f, 2, 0.6f, 1.2f},
          {"building_house", 0.35f, 5.5f, 1, 1, {1, 1, 1, 1}, true},
          {"building_house_blue", 0.2f, 5.5f, 1, 1, {1, 1, 1, 1}, true}},
         0.8f,
         8,
         14,
         12,
         60},
        {"town",
         {{"tree_round", 2, 3, 0.8f, 1.1f},
          {"bush", 2, 1.5f, 0.8f, 1.2f},
          {"tree_round_autumn", 0.6f, 3, 0.8f, 1.0f}},
         0.6f,
         8,
         14,
         12,
         45,
         {{"building_house", 3, 5.5f, 1, 1, {1, 1, 1, 1}, true},
          {"building_house_blue", 2, 5.5f, 1, 1, {1, 1, 1, 1}, true},
          {"building_shop", 2, 6.5f, 1, 1, {1, 1, 1, 1}, true}},
         0.3f,
         3,
         6,
         13,
         22},
        {"mountains",
         {{"tree_pine_tall", 4, 3, 0.9f, 1.4f},
          {"tree_pine", 3, 2.5f, 0.8f, 1.3f},
          {"rocks", 3, 2.2f, 1.0f, 2.6f},
          {"bush", 0.5f, 1.5f, 0.7f, 1.1f}},
         0.85f,
         8,
         13,
         12,
         60},
        {"desert",
         {{"rocks", 4, 2.2f, 0.8f, 2.8f, kSand}, {"bush", 1, 1.5f, 0.5f, 0.9f, kDryLeaf}},
         0.5f,
         10,
         24,
         12,
         60},
        {"snow",
         {{"tree_pine", 4, 2.5f, 0.8f, 1.3f, kFrost},
          {"tree_pine_tall", 2, 3, 0.9f, 1.3f, kFrost},
          {"rocks", 0.8f, 2.2f, 0.8f, 1.6f, kSnowyRock}},
         0.75f,
         8,
         16,
         12,
         60},
        {"airport",
         {{"bush", 1, 1.5f, 0.6f, 1.0f}, {"water_tower", 0.15f, 3.5f, 1, 1}, {"rocks", 0.2f, 2, 0.5f, 0.9f}},
         0.2f,
         12,
         30,
         14,
         60,
         {{"building_warehouse", 1, 14, 1, 1, {1, 1, 1, 1}, true, 90}},
         0.12f,
         2,
         4,
         30,
         50},
    };
    return all;
}

const Environment* findEnvironment(std::string_view name) {
    for (const Environment& environment : environments())
        if (environment.name == name) return &environment;
    return nullptr;
}

// ---- Chance ---------------------------------------------------------------------------------

// The scenery's own generator: the same seed gives the same level on every machine, and the
// game's shared generator (which scripts seed) is left alone.
class Chance {
public:
    explicit Chance(std::uint32_t seed) : engine_(seed) {}

    float unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float between(float low, float high) { return low + (high - low) * unit(); }
    bool happens(float chance) { return unit() < chance; }
    int whole(int low, int high) {
        return low + static_cast<int>(unit() * static_cast<float>(high - low + 1));
    }

    const Plant& pick(const std::vector<Plant>& plants) {
        float total = 0;
        for (const Plant& plant : plants)
            total += plant.weight;
        float left = unit() * total;
        for (const Plant& plant : plants) {
            left -= plant.weight;
            if (left < 0) return plant;
        }
        return plants.back();
    }

private:
    std::mt19937 engine_;
};

// ---- Where there is room --------------------------------------------------------------------

rd::Vec2 flat(rd::Vec3 v) {
    return {v.x, v.z};
}

// Buckets of ground, for finding what lies near a point without looking at everything.
class Grid {
public:
    explicit Grid(float cell) : cell_(cell) {}

    template <class F> void forNear(rd::Vec2 point, float reach, F&& visit) const {
        const auto [x0, z0] = cellOf(point - rd::Vec2(reach));
        const auto [x1, z1] = cellOf(point + rd::Vec2(reach));
        for (long long x = x0; x <= x1; ++x)
            for (long long z = z0; z <= z1; ++z)
                if (auto it = cells_.find(key(x, z)); it != cells_.end())
                    for (std::size_t item : it->second)
                        visit(item);
    }
    void add(rd::Vec2 low, rd::Vec2 high, std::size_t item) {
        const auto [x0, z0] = cellOf(low);
        const auto [x1, z1] = cellOf(high);
        for (long long x = x0; x <= x1; ++x)
            for (long long z = z0; z <= z1; ++z)
                cells_[key(x, z)].push_back(item);
    }

private:
    std::pair<long long, long long> cellOf(rd::Vec2 p) const {
        return {static_cast<long long>(std::floor(p.x / cell_)),
                static_cast<long long>(std::floor(p.y / cell_))};
    }
    static long long key(long long x, long long z) { return x * 73856093LL ^ z * 19349663LL; }

    float cell_;
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

// The lines as short straight pieces on the ground plan: how far a spot is from the nearest
// track, measured across the ground, so that a track on a bridge or a slope keeps its clearance
// too.
class LinePlan {
public:
    explicit LinePlan(const std::vector<const rd::Spline*>& lines) : grid_(kCell) {
        for (const rd::Spline* line : lines)
            if (line && line->length() > 0) addLine(*line);
    }

    float distanceTo(rd::Vec2 point, float reach) const {
        float nearest = std::numeric_limits<float>::infinity();
        grid_.forNear(point, reach, [&](std::size_t i) {
            nearest = std::min(nearest, distanceToPiece(point, pieces_[i].first, pieces_[i].second));
        });
        return nearest;
    }

private:
    static constexpr float kCell = 32;
    static constexpr float kPiece = 1; // metres: on a 100 m curve the chord strays by about a millimetre

    void addLine(const rd::Spline& line) {
        const std::vector<rd::SplinePoint> samples = line.sampleEvery(kPiece);
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const rd::Vec2 a = flat(samples[i - 1].position);
            const rd::Vec2 b = flat(samples[i].position);
            grid_.add(glm::min(a, b), glm::max(a, b), pieces_.size());
            pieces_.emplace_back(a, b);
        }
    }

    static float distanceToPiece(rd::Vec2 p, rd::Vec2 a, rd::Vec2 b) {
        const rd::Vec2 ab = b - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float t =
            lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t));
    }

    Grid grid_;
    std::vector<std::pair<rd::Vec2, rd::Vec2>> pieces_;
};

// The plants set so far, so that no two stand in one another.
class Planted {
public:
    Planted() : grid_(kCell) {}

    bool roomFor(rd::Vec2 spot, float radius) const {
        bool room = true;
        grid_.forNear(spot, radius + kLargest, [&](std::size_t i) {
            if (glm::length(spots_[i].first - spot) < spots_[i].second + radius) room = false;
        });
        return room;
    }
    void add(rd::Vec2 spot, float radius) {
        grid_.add(spot, spot, spots_.size());
        spots_.emplace_back(spot, radius);
    }

private:
    static constexpr float kCell = 32;
    static constexpr float kLargest = 20; // no footprint is wider than this

    Grid grid_;
    std::vector<std::pair<rd::Vec2, float>> spots_;
};

// ---- Planting -------------------------------------------------------------------------------

class Planter {
public:
    Planter(rd::GameObject& root, const Environment& environment, const std::vector<const rd::Spline*>& lines,
            std::uint32_t seed, float clearance)
        : root_(root), environment_(environment), plan_(lines), chance_(seed), clearance_(clearance) {}

    // Each side of each line is walked from its start, spot by spot.
    void alongLine(const rd::Spline& line) {
        for (const float side : {-1.0f, 1.0f}) {
            float at = chance_.between(0, environment_.maxSpacing);
            while (at < line.length())
                at += plantAt(line, at, side);
        }
    }

    void combineCells() {
        for (const auto& [key, cell] : cells_)
            rd::StaticBatchGroup::combine(*cell, kCell, true);
    }

private:
    static constexpr float kMinSpacing = 8; // at most one plant per 8 m of line on each side

    // Plants at one spot (a row of buildings, a single plant or nothing) and says how far along
    // the line the next spot lies.
    float plantAt(const rd::Spline& line, float at, float side) {
        if (!environment_.rowPlants.empty() && chance_.happens(environment_.rowChance))
            return plantRow(line, at, side);
        const float step =
            std::max(kMinSpacing, chance_.between(environment_.minSpacing, environment_.maxSpacing));
        if (!chance_.happens(environment_.fill)) return step;
        const Plant& plant = chance_.pick(environment_.scattered);
        const float scale = chance_.between(plant.minScale, plant.maxScale);
        const float nearest = std::max(environment_.nearOffset, clearance_ + plant.radius * scale + 0.5f);
        // More plants near the line, where the player sees them, than far out.
        const float spread = std::pow(chance_.unit(), 1.5f);
        const float offset = nearest + (std::max(nearest, environment_.farOffset) - nearest) * spread;
        tryPlant(plant, scale, spotBeside(line, at, side, offset), side * sideways(line, at));
        return step;
    }

    // Buildings side by side at one distance from the line, all facing it, like a street.
    float plantRow(const rd::Spline& line, float at, float side) {
        const int count = chance_.whole(environment_.minRow, environment_.maxRow);
        const float offset = chance_.between(environment_.rowNear, environment_.rowFar);
        float along = at;
        for (int i = 0; i < count && along < line.length(); ++i) {
            const Plant& plant = chance_.pick(environment_.rowPlants);
            tryPlant(plant, 1, spotBeside(line, along, side, offset + plant.radius),
                     side * sideways(line, along));
            along += std::max(kMinSpacing, plant.radius * 2 + chance_.between(1, 3));
        }
        return along - at + chance_.between(environment_.minSpacing, environment_.maxSpacing);
    }

    static rd::Vec3 sideways(const rd::Spline& line, float at) {
        const rd::Vec3 ahead = line.directionAt(at);
        const rd::Vec3 across{ahead.z, 0, -ahead.x};
        const float length = glm::length(across);
        return length > 0 ? across / length : rd::Vec3{1, 0, 0};
    }

    static rd::Vec3 spotBeside(const rd::Spline& line, float at, float side, float offset) {
        const rd::Vec3 onLine = line.positionAt(at);
        const rd::Vec3 spot = onLine + sideways(line, at) * (side * offset);
        return spot;
    }

    // `away` points from the line towards the spot; a building's front (its -Z) looks back.
    void tryPlant(const Plant& plant, float scale, rd::Vec3 spot, rd::Vec3 away) {
        const float radius = plant.radius * scale;
        const rd::Vec2 ground = flat(spot);
        if (plan_.distanceTo(ground, clearance_ + radius) < clearance_ + radius) return;
        if (!planted_.roomFor(ground, radius)) return;
        planted_.add(ground, radius);

        const float heading =
            plant.facesTrack ? glm::degrees(std::atan2(away.x, away.z)) + plant.turn + chance_.between(-6, 6)
                             : chance_.between(0, 360);
        rd::GameObject& object = rd::GameObject::create(plant.model, &cellAt(ground));
        object.transform().setPosition({spot.x, root_.transform().position().y, spot.z});
        object.transform().setEulerAngles({0, heading, 0});
        object.transform().setLocalScale(rd::Vec3(scale));
        auto* renderer = object.addComponent<rd::MeshRenderer>();
        renderer->model = plant.model;
        renderer->tint = plant.tint;
    }

    // The plants are grouped by square cells of ground, each combined on its own: few draw
    // calls (one per tint in a cell), and the cells out of view are culled.
    rd::GameObject& cellAt(rd::Vec2 ground) {
        const int x = static_cast<int>(std::floor(ground.x / kCell));
        const int z = static_cast<int>(std::floor(ground.y / kCell));
        rd::GameObject*& cell = cells_[{x, z}];
        if (!cell) cell = &rd::GameObject::create(rd::format("Cell {} {}", x, z), &root_);
        return *cell;
    }

    static constexpr float kCell = 200;

    rd::GameObject& root_;
    std::map<std::pair<int, int>, rd::GameObject*> cells_;
    const Environment& environment_;
    LinePlan plan_;
    Planted planted_;
    Chance chance_;
    float clearance_;
};

} // namespace

bool LevelScenery::knows(std::string_view environment) {
    return findEnvironment(environment) != nullptr;
}

void LevelScenery::plant(rd::GameObject& parent, std::string_view environment,
                         const std::vector<const rd::Spline*>& lines, std::uint32_t seed, float clearance) {
    const Environment* mix = findEnvironment(environment);
    if (!mix) {
        rd::Log::error(rd::format("{}: no scenery for the environment '{}'", parent.path(), environment));
        return;
    }
    if (!(clearance >= 0) || !std::isfinite(clearance)) {
        rd::Log::error(rd::format("{}: a scenery clearance of {} m is not a distance; nothing is planted",
                                  parent.path(), clearance));
        return;
    }
    rd::GameObject& root = rd::GameObject::create("Scenery", &parent);
    Planter planter(root, *mix, lines, seed, clearance);
    for (const rd::Spline* line : lines)
        if (line && line->length() > 0) planter.alongLine(*line);
    planter.combineCells();
}
