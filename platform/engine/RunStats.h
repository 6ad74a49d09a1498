#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rd {

// What a run's frames cost, for `--stats` at exit and the script values stats:frame-ms,
// stats:draws and stats:triangles: the main thread's work per frame (simulation and drawing,
// without the wait for the screen), and what the renderer drew in each frame.
class RunStats {
public:
    static RunStats& current();

    void addFrame(double milliseconds);
    void setDrawn(std::uint32_t drawCalls, std::uint64_t triangles);
    void reset();

    std::size_t frameCount() const { return frameMs_.size(); }
    // Of the whole run: the median, the 99th percentile and the worst frame.
    double medianMs() const;
    double percentileMs(double percent) const;
    double worstMs() const;
    // The median of the last second's frames (60 at most), as a script checks a view's budget.
    double recentMedianMs() const;
    std::uint32_t lastDrawCalls() const { return lastDraws_; }
    std::uint64_t lastTriangles() const { return lastTriangles_; }
    std::uint32_t mostDrawCalls() const { return mostDraws_; }
    std::uint64_t mostTriangles() const { return mostTriangles_; }

    // The process's peak resident memory so far, in megabytes.
    static double peakMemoryMb();
    // "frames 1200: median 7.9 ms, 99th percentile 12.1 ms, worst 40.3 ms; ..."
    std::string summary() const;

private:
    std::vector<double> frameMs_;
    std::uint32_t lastDraws_ = 0, mostDraws_ = 0;
    std::uint64_t lastTriangles_ = 0, mostTriangles_ = 0;
};

} // namespace rd
