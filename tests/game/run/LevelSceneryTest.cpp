/*
 * Plants scenery along splines laid by the tests and inspects the MeshRenderers that result,
 * without drawing a picture. layLines fills the shared list of lines, plant hands that list to
 * LevelScenery with a new level object, and plantedUnder turns what stands under the level into
 * plain values to compare. A test has to fill the list before it calls plant, which otherwise
 * passes on an empty one.
 */
#include "game/run/LevelScenery.h"

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatchGroup.h"
#include "platform/spline/Spline.h"
#include "platform/ui/PictureFile.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A planted model as a test sees it: where it stands, what it is and how it looks.
struct Planted {
    std::string model;
    rd::Vec3 position;
    rd::Vec3 scale;
    rd::Color tint;
    // Compares every field exactly, floats included, so two equal lists hold the same models in
    // the same order.
    bool operator==(const Planted&) const = default;
};

class LevelSceneryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load("Empty");
    }

    // A line from `points` (x, z on the ground).
    static rd::Spline& line(const std::string& name, const std::vector<rd::Vec3>& points,
                            bool closed = false) {
        auto* spline = rd::GameObject::create(name).addComponent<rd::Spline>();
        for (const rd::Vec3& p : points)
            spline->addPoint(p);
        spline->closed = closed;
        return *spline;
    }
    // A main line that bends, with a second line 8 m to its right as a rival's would run, and a
    // road-like line that crosses both.
    void layLines() {
        // Thirteen points 7.5 degrees apart make a quarter circle of radius 150 m, from (0, 0, 0)
        // to (150, 0, 150). The second line has the same centre and a radius of 142 m, so it
        // starts at x = 8 and stays about 8 m inside the first.
        std::vector<rd::Vec3> bend, beside;
        for (int i = 0; i <= 12; ++i) {
            const float a = glm::radians(7.5f * static_cast<float>(i));
            bend.push_back({150 - 150 * std::cos(a), 0, 150 * std::sin(a)});
            beside.push_back({150 - 142 * std::cos(a), 0, 142 * std::sin(a)});
        }
        // The crossing line runs along z = 90 and meets the main one near x = 30, where 150 *
        // sin(a) = 90 gives 150 - 150 * 0.8.
        lines = {&line("Main", bend), &line("Rival", beside), &line("Cross", {{-80, 0, 90}, {160, 0, 90}})};
    }
    std::vector<Planted> plant(const std::string& environment, std::uint32_t seed, float clearance = 9.0f) {
        // A level object for each call, so the result holds only what this call planted, even with
        // earlier levels still in the scene.
        rd::GameObject& level = rd::GameObject::create("Level " + environment + std::to_string(seed));
        LevelScenery::plant(level, environment, lines, seed, clearance);
        return plantedUnder(level);
    }
    static std::vector<Planted> plantedUnder(const rd::GameObject& level) {
        std::vector<Planted> found;
        for (const rd::MeshRenderer* r : level.getComponentsInChildren<rd::MeshRenderer>(true))
            found.push_back({r->model, r->transform().position(), r->transform().localScale(), r->tint});
        return found;
    }
    // The distance from a spot to the nearest point of a line, as the line itself finds it.
    static float gapTo(const rd::Spline& spline, rd::Vec3 spot) {
        // nearestDistance gives a length along the line, which positionAt turns back into a point.
        return glm::distance(spline.positionAt(spline.nearestDistance(spot)), spot);
    }
    // Adds up all the lines, also where two of them run side by side.
    float totalLength() const {
        float length = 0;
        for (const rd::Spline* l : lines)
            length += l->length();
        return length;
    }

    // Shared by plant and totalLength. The splines belong to objects of the scene; the list only
    // points at them.
    std::vector<const rd::Spline*> lines;
};

const char* const kEnvironments[] = {"countryside", "town", "mountains", "desert", "snow", "airport"};

TEST_F(LevelSceneryTest, NothingStandsWithinTheClearanceOfAnyLine) {
    layLines();
    // Both clearances are wider than the 8 m between the main line and the rival's, so nothing may
    // stand between those two.
    for (const float clearance : {9.0f, 20.0f}) {
        for (const char* environment : kEnvironments) {
            SCOPED_TRACE(std::string(environment) + " with a clearance of " + std::to_string(clearance));
            const auto planted = plant(environment, 7, clearance);
            ASSERT_FALSE(planted.empty());
            for (const Planted& p : planted) {
                float nearest = 1e9f;
                // Every line is measured, not just the nearest: a model well clear of the main
                // line could still stand on the rival's or on the crossing one.
                for (const rd::Spline* l : lines) {
                    EXPECT_GE(gapTo(*l, p.position), clearance) << p.model << " at " << p.position.x << ", "
                                                                << p.position.z << " of " << l->describe();
                    nearest = std::min(nearest, gapTo(*l, p.position));
                }
                // The upper bound goes by the nearest line only, since a model may be far from the
                // other two.
                EXPECT_LE(nearest, 65.0f) << p.model << " stands out of sight of the line";
            }
        }
    }
}

TEST_F(LevelSceneryTest, ALevelLooksTheSameFromTheSameSeed) {
    layLines();
    const auto first = plant("countryside", 42);
    // The second planting happens in the same process, so it would differ if any random state were
    // carried over from the first.
    EXPECT_EQ(plant("countryside", 42), first);
    // A planting that ignored its seed would pass the check above but not this one.
    EXPECT_NE(plant("countryside", 43), first);
}

TEST_F(LevelSceneryTest, AnUnknownEnvironmentPlantsNothing) {
    layLines();
    QuietLog quiet;
    for (const char* environment : {"", "moon", "Countryside"}) {
        SCOPED_TRACE(environment);
        // Names are matched letter for letter, so "Countryside" with a capital is as unknown as
        // "moon".
        EXPECT_FALSE(LevelScenery::knows(environment));
        rd::GameObject& level = rd::GameObject::create("Level");
        LevelScenery::plant(level, environment, lines, 1);
        EXPECT_EQ(level.childCount(), 0u);
    }
    for (const char* environment : kEnvironments)
        EXPECT_TRUE(LevelScenery::knows(environment)) << environment;
}

TEST_F(LevelSceneryTest, AClearanceThatIsNoDistancePlantsNothingAndSaysSo) {
    layLines();
    QuietLog quiet;
    // A NaN compares false with everything, so a simple test for values below 0 would let it
    // through, and infinity as well.
    for (const float clearance : {-1.0f, std::nanf(""), INFINITY}) {
        rd::GameObject& level = rd::GameObject::create("Level");
        LevelScenery::plant(level, "town", lines, 1, clearance);
        EXPECT_EQ(level.childCount(), 0u) << clearance;
    }
    // All three levels have the same name, so one text matches the message of each and the count
    // must be 3.
    EXPECT_EQ(rd::Log::countContaining("/Level: a scenery clearance of"), 3u);
}

TEST_F(LevelSceneryTest, NoLinesOrAnEmptyLinePlantNothing) {
    rd::Spline& point = line("Point", {{0, 0, 0}});
    // The second list holds a null pointer and a line of a single point, which has no length to
    // plant along; both have to be passed over.
    for (const std::vector<const rd::Spline*>& given :
         {std::vector<const rd::Spline*>{}, std::vector<const rd::Spline*>{nullptr, &point}}) {
        rd::GameObject& level = rd::GameObject::create("Level");
        LevelScenery::plant(level, "countryside", given, 1);
        // Asks for models and not for children, so an empty holder object under the level would be
        // accepted.
        EXPECT_TRUE(plantedUnder(level).empty());
    }
}

// Each environment has its own look: what it must show and what it never shows.
TEST_F(LevelSceneryTest, EachEnvironmentHasItsOwnMix) {
    layLines();
    // A model in neither set may appear or not without failing the test.
    struct Mix {
        const char* environment;
        std::set<std::string> shows;
        std::set<std::string> never;
    };
    const Mix mixes[] = {
        {"countryside", {"tree_round", "bush"}, {"building_warehouse", "water_tower", "building_shop"}},
        {"town", {"building_house", "building_shop"}, {"tree_pine_tall", "building_warehouse"}},
        {"mountains", {"tree_pine_tall", "rocks"}, {"building_house", "building_shop", "tree_round"}},
        {"desert", {"rocks"}, {"tree_round", "tree_pine", "tree_pine_tall", "building_house"}},
        {"snow", {"tree_pine"}, {"tree_round", "bush", "building_shop"}},
        {"airport", {"building_warehouse"}, {"tree_round", "tree_pine_tall", "building_house"}},
    };
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.environment);
        std::map<std::string, int> counts;
        // Adds up three seeds, so a model that one planting happens to miss can still be found,
        // and a forbidden one has three chances to show up.
        for (std::uint32_t seed = 1; seed <= 3; ++seed)
            for (const Planted& p : plant(mix.environment, seed))
                ++counts[p.model];
        // operator[] enters a missing model with 0, so one that was not planted reads as 0 here
        // and below.
        for (const std::string& model : mix.shows)
            EXPECT_GT(counts[model], 0) << model;
        for (const std::string& model : mix.never)
            EXPECT_EQ(counts[model], 0) << model;
    }
}

TEST_F(LevelSceneryTest, DesertAndSnowAreTintedAndTheCountrysideKeepsItsColours) {
    layLines();
    // Red has to exceed blue by more than 30 percent: 0.9 against 0.6 passes, as 0.9 > 0.78, while
    // white does not, as 1 < 1.3.
    const auto warmer = [](const rd::Color& c) { return c.r > c.b * 1.3f; };
    const auto colder = [](const rd::Color& c) { return c.b > c.r * 1.1f; };
    for (const Planted& p : plant("desert", 5))
        EXPECT_TRUE(warmer(p.tint)) << p.model;
    for (const Planted& p : plant("snow", 5))
        EXPECT_TRUE(colder(p.tint)) << p.model;
    // White is the neutral tint, so the comparison can be exact.
    for (const Planted& p : plant("countryside", 5))
        EXPECT_EQ(p.tint, (rd::Color{1, 1, 1, 1})) << p.model;
}

TEST_F(LevelSceneryTest, TheCountStaysModerateAndTheModelsAreDrawnTogether) {
    layLines();
    for (const char* environment : kEnvironments) {
        SCOPED_TRACE(environment);
        rd::GameObject& level = rd::GameObject::create("Level");
        LevelScenery::plant(level, environment, lines, 3);
        const auto planted = plantedUnder(level);
        // Allows one model for every 8 m on each side of the lines: 400 m of line may have 2 * 400
        // / 8 = 100 models.
        EXPECT_LE(static_cast<float>(planted.size()), 2 * totalLength() / 8);
        ASSERT_EQ(level.childCount(), 1u);
        // The groups' pieces must add up to the number of models; one left out of the batches
        // would make the sum too small.
        std::size_t pieces = 0;
        for (const rd::StaticBatchGroup* group : level.getComponentsInChildren<rd::StaticBatchGroup>())
            pieces += group->pieceCount();
        EXPECT_EQ(pieces, planted.size());
        for (const rd::MeshRenderer* r : level.getComponentsInChildren<rd::MeshRenderer>(true))
            EXPECT_TRUE(r->batched) << r->model;
    }
}

TEST_F(LevelSceneryTest, AClosedLoopKeepsItsInsideClearToo) {
    // Sixteen points 22.5 degrees apart on a circle of radius 40 m. The closed flag joins the last
    // one, at 337.5 degrees, to the first, so there is no gap in the ring.
    std::vector<rd::Vec3> ring;
    for (int i = 0; i < 16; ++i) {
        const float a = glm::radians(22.5f * static_cast<float>(i));
        ring.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
    }
    lines = {&line("Loop", ring, true)};
    // The centre is about 40 m from the line, so the inside has room for models, and they must
    // keep the same distance as those outside. The clearance is left at the helper's default of 9
    // m, the value checked below.
    const auto planted = plant("mountains", 11);
    ASSERT_FALSE(planted.empty());
    for (const Planted& p : planted)
        EXPECT_GE(gapTo(*lines.front(), p.position), 9.0f) << p.model;
}

} // namespace
