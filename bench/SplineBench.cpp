/*
 * Times two uses of a spline curve on one synthetic winding line: sampling it at many distances,
 * and refreshing it after a single control point moves. The track is built outside the timed
 * loops.
 */
#include "platform/spline/SplineCurve.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A long winding line of 200 points, about 10 units apart, like a level's main track.
rd::SplineCurve windingTrack() {
    std::vector<rd::Vec3> points;
    for (int i = 0; i < 200; ++i) {
        const float z = 10.0f * static_cast<float>(i);
        points.push_back({25.0f * std::sin(z / 90.0f), 2.0f * std::sin(z / 40.0f), z});
    }
    return rd::SplineCurve("bench track", std::move(points));
}

void SplineSampleTenThousandDistances(benchmark::State& state) {
    const rd::SplineCurve track = windingTrack();
    // Spreads the samples over the whole curve; the last falls at 9,999 steps, one short of the
    // end.
    const float step = track.length() / 10'000.0f;
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i)
            benchmark::DoNotOptimize(track.sampleAt(step * static_cast<float>(i)));
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(SplineSampleTenThousandDistances);

void SplineRefreshAfterAnEdit(benchmark::State& state) {
    rd::SplineCurve track = windingTrack();
    float lift = 0;
    for (auto _ : state) {
        lift += 0.01f;
        // Point 100 keeps its z of 1000 (10 times its index) while its height changes.
        track.setPoint(100, {0, lift, 1000});
        track.refresh();
        benchmark::DoNotOptimize(track.length());
    }
}
BENCHMARK(SplineRefreshAfterAnEdit);

} // namespace
