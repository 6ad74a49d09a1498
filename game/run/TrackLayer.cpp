/*
 * Turns plan pieces into a chain of points by sampling each piece at regular distances and at the
 * requested cuts. Pieces must be laid in track order, since each one continues from the last point
 * and the running distance. A cut has its point only once the piece that covers it is laid, so
 * pointAt comes after that.
 */
#include "game/run/TrackLayer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPointSpacing = 10.0f; // metres between the points laid along straights and slopes
constexpr float kCurveStep = 5.0f;     // metres of arc between the points laid along curves
constexpr float kPi = 3.14159265358979f;
constexpr float kCutTolerance = 0.01f;
} // namespace

TrackLayer::TrackLayer(std::vector<float> cuts) : cuts_(std::move(cuts)) {
    std::sort(cuts_.begin(), cuts_.end());
    // The origin point gives the first piece a start to continue from.
    points_.push_back({rd::Vec3(0), rd::kForward, 0});
}

template <class At> void TrackLayer::layStretch(float from, float to, float step, At at) {
    std::vector<float> marks;
    // Rounding up keeps the spacing within the step: 25 m at a step of 10 gives 3 steps of 8.33 m.
    // The loop starts at 1 because the previous piece already laid the point at `from`.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 1; i <= steps; ++i)
        marks.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    for (float cut : cuts_)
        if (cut > from + kCutTolerance && cut < to - kCutTolerance) marks.push_back(cut);
    std::sort(marks.begin(), marks.end());
    for (float mark : marks) {
        // A regular point that falls next to a cut gives way to it.
        const bool nearCut = std::any_of(cuts_.begin(), cuts_.end(), [&](float cut) {
            return cut != mark && std::fabs(cut - mark) < 1.0f && cut > from && cut < to;
        });
        // With a cut at 50.4, the regular mark at 50 is dropped. The end mark stays even beside a
        // cut, because the next piece starts from it.
        if (nearCut && mark != to) continue;
        Point point = at((mark - from) / (to - from));
        point.distance = mark;
        points_.push_back(point);
    }
}

void TrackLayer::lay(const LevelPlan::Piece& piece) {
    const Point start = points_.back();
    const float from = distance_;
    if (piece.kind == LevelPlan::PieceKind::Curve) {
        const float turn = piece.angle * kPi / 180.0f;
        // A positive angle turns right: heading +Z gives +X here.
        const rd::Vec3 right = rightOf(start.heading) * (turn > 0 ? 1.0f : -1.0f);
        distance_ += piece.length;
        layStretch(from, distance_, kCurveStep, [&](float t) {
            const float phi = std::fabs(turn) * t;
            // A 90 degree right turn of radius 100 ends 100 m ahead and 100 m to the right.
            const rd::Vec3 position =
                start.position + piece.radius * (std::sin(phi) * start.heading + (1 - std::cos(phi)) * right);
            return Point{position, glm::normalize(std::cos(phi) * start.heading + std::sin(phi) * right), 0};
        });
    } else {
        const float rise = piece.kind == LevelPlan::PieceKind::Slope ? piece.rise : 0;
        // Distance follows the incline: 40 m long with a rise of 30 counts as 50. The heading
        // stays level, so the rise doesn't tilt the next piece.
        distance_ += std::hypot(piece.length, rise);
        layStretch(from, distance_, kPointSpacing, [&](float t) {
            return Point{start.position + start.heading * (piece.length * t) + rd::Vec3(0, rise * t, 0),
                         start.heading, 0};
        });
    }
    placed_.push_back({piece.kind, from, distance_ - from});
}

std::size_t TrackLayer::pointAt(float cut) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < points_.size(); ++i)
        if (std::fabs(points_[i].distance - cut) < std::fabs(points_[best].distance - cut)) best = i;
    return best;
}
