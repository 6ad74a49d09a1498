/*
 * Checks that draws from the shared generator can be replayed from a seed and stay within their
 * half-open ranges. The generator is static, so tests that depend on particular draws seed it
 * first.
 */
#include "platform/core/Random.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using rd::Random;

namespace {

// Seeds on each call, so two calls can be compared whatever was drawn before or between them.
std::vector<int> draws(std::uint64_t seed, int count) {
    Random::seed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::range(0, 1000));
    return values;
}

} // namespace

TEST(Random, SameSeedReplaysTheSameDraws) {
    EXPECT_EQ(draws(42, 50), draws(42, 50));
    EXPECT_NE(draws(42, 50), draws(43, 50));

    Random::seed(7);
    const float first = Random::value();
    Random::seed(7);
    EXPECT_EQ(Random::value(), first);
}

TEST(Random, RangeCoversEveryValueAndNoOther) {
    Random::seed(1);
    struct Case {
        int min, max;
    };
    // The widest case has 4 values, so 400 draws leave next to no chance of missing one, and the
    // fixed seed makes each run alike.
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{5, 6}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min))
            << "[" << c.min << ", " << c.max << ")";
    }
    // The width of this range, 2^32 - 1, does not fit an int, so computing it in int would
    // overflow.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(Random::range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, EmptyRangeGivesItsMinimumWithAMessage) {
    rd::Log::setEcho(false);
    rd::Log::clearHistory();
    EXPECT_EQ(Random::range(4, 4), 4);
    // A reversed range counts as empty and gives its first bound, 9, even though that is the
    // larger one.
    EXPECT_EQ(Random::range(9, 2), 9);
    EXPECT_EQ(rd::Log::countContaining("Random: cannot draw from the empty range [9, 2)"), 1u);
    rd::Log::setEcho(true);
}

TEST(Random, ValueStaysBelowOne) {
    Random::seed(3);
    float low = 1, high = 0;
    for (int i = 0; i < 10'000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v), high = std::max(high, v);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST(Random, DeviceSeedCanBeReplayed) {
    // The returned seed is the one now in use, so seeding with it again must repeat the first
    // draw.
    const std::uint64_t seed = Random::seedFromDevice();
    const int drawn = Random::range(0, 1'000'000);
    Random::seed(seed);
    EXPECT_EQ(Random::range(0, 1'000'000), drawn);
}
