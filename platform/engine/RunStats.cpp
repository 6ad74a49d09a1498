/*
 * Collects one time per frame and the latest drawing counts in a shared object, and works out the
 * time figures when they are asked for. The percentiles go through one helper that sorts its own
 * copy, so the samples stay in frame order, which the recent median relies on. Without frames the
 * times are 0.
 */
#include "platform/engine/RunStats.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace rd {
namespace {

double percentileOf(std::vector<double> values, double percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: for 60 values, 50 percent gives the 30th smallest and 99
    // percent gives ceil(59.4), the 60th. The clamp lifts 0 percent to rank 1 and holds more than
    // 100 at the last value.
    const auto rank = std::size_t(std::ceil(percent / 100.0 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

constexpr std::size_t kRecentFrames = 60;

} // namespace

RunStats& RunStats::current() {
    static RunStats stats;
    return stats;
}

void RunStats::addFrame(double milliseconds) {
    frameMs_.push_back(milliseconds);
}

void RunStats::setDrawn(std::uint32_t drawCalls, std::uint64_t triangles) {
    lastDraws_ = drawCalls;
    lastTriangles_ = triangles;
    mostDraws_ = std::max(mostDraws_, drawCalls);
    mostTriangles_ = std::max(mostTriangles_, triangles);
}

void RunStats::reset() {
    *this = RunStats{};
}

double RunStats::medianMs() const {
    return percentileOf(frameMs_, 50);
}

double RunStats::percentileMs(double percent) const {
    return percentileOf(frameMs_, percent);
}

double RunStats::worstMs() const {
    return frameMs_.empty() ? 0 : *std::max_element(frameMs_.begin(), frameMs_.end());
}

double RunStats::recentMedianMs() const {
    // With 200 frames the window starts at index 140; with 60 or fewer it is the whole run.
    const std::size_t from = frameMs_.size() > kRecentFrames ? frameMs_.size() - kRecentFrames : 0;
    return percentileOf({frameMs_.begin() + std::ptrdiff_t(from), frameMs_.end()}, 50);
}

double RunStats::peakMemoryMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::string RunStats::summary() const {
    return format("frames {}: median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms; the last frame "
                  "{} draws and {} triangles (at most {} and {}); peak memory {:.0f} MB",
                  frameCount(), medianMs(), percentileMs(99), worstMs(), lastDraws_, lastTriangles_,
                  mostDraws_, mostTriangles_, peakMemoryMb());
}

} // namespace rd
