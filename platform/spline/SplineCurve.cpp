/*
 * Holds the control points of a curve and answers questions asked by distance along it. Edits
 * change the points and mark the curve as changed; table() rebuilds the arc-length table and the
 * distances of the control points when a query next needs them. A caller's distance is first
 * clamped or wrapped into range, then located as a segment and a parameter, from which position
 * and direction follow. The points and their data are two parallel vectors that edits keep at the
 * same length.
 */
#include "platform/spline/SplineCurve.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rd {
namespace {

// Points closer than this are one point: they add no length and no direction.
constexpr float kSamePoint = 1e-4f;
// Halvings of the bracket in which the nearest distance is narrowed down.
constexpr int kNearestSearchSteps = 40;

bool samePoint(Vec3 a, Vec3 b) {
    // A difference of exactly the tolerance still counts as the same point. Closeness does not
    // carry over along a chain: neighbours can each be the same point while the ends of the chain
    // are not.
    return glm::length(b - a) <= kSamePoint;
}

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

SplineCurve::SplineCurve(std::string name) : name_(std::move(name)) {}

SplineCurve::SplineCurve(std::string name, std::vector<Vec3> points, bool closed)
    : name_(std::move(name)), closed_(closed) {
    setPoints(std::move(points));
}

// ---- Editing ----

void SplineCurve::setPoints(std::vector<Vec3> points) {
    // The whole list is checked before anything is stored, so one bad coordinate leaves points,
    // data and curve as they were.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!isFinite(points[i])) {
            Log::error(
                rd::format("Spline '{}': control point {} is not a finite position; the points are left "
                           "unchanged",
                           name_, i));
            return;
        }
    }
    points_ = std::move(points);
    // Data stays with its index, not with a position. Going from 5 points to 3 drops the data of
    // points 3 and 4; going up adds default entries.
    data_.resize(points_.size());
    markChanged();
}

void SplineCurve::addPoint(Vec3 position) {
    insertPoint(points_.size(), position);
}

void SplineCurve::insertPoint(std::size_t index, Vec3 position) {
    // The count is one higher than the number of points because inserting at the end is allowed:
    // with 4 points, index 4 appends and index 5 is refused.
    if (!checkIndex(index, points_.size() + 1, "insert a control point at") ||
        !checkFinite(position, "insert a control point"))
        return;
    const auto offset = static_cast<std::ptrdiff_t>(index);
    points_.insert(points_.begin() + offset, position);
    data_.insert(data_.begin() + offset, ControlPointData{});
    markChanged();
}

void SplineCurve::removePoint(std::size_t index) {
    if (!checkIndex(index, points_.size(), "remove control point")) return;
    const auto offset = static_cast<std::ptrdiff_t>(index);
    points_.erase(points_.begin() + offset);
    data_.erase(data_.begin() + offset);
    markChanged();
}

void SplineCurve::setPoint(std::size_t index, Vec3 position) {
    if (!checkIndex(index, points_.size(), "move control point") ||
        !checkFinite(position, "move a control point"))
        return;
    // Setting the position a point already has does not cost a rebuild of the table.
    if (points_[index] == position) return;
    points_[index] = position;
    markChanged();
}

void SplineCurve::setClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    markChanged();
}

Vec3 SplineCurve::point(std::size_t index) const {
    if (!checkIndex(index, points_.size(), "read control point")) return Vec3{0};
    return points_[index];
}

const ControlPointData& SplineCurve::data(std::size_t index) const {
    // A bad index still needs something to refer to, and this static object outlives the call. For
    // a good index the reference points into data_, so inserting or removing points can invalidate
    // it.
    static const ControlPointData kNoData;
    if (!checkIndex(index, data_.size(), "read the data of control point")) return kNoData;
    return data_[index];
}

void SplineCurve::setData(std::size_t index, ControlPointData data) {
    if (!checkIndex(index, data_.size(), "set the data of control point")) return;
    // Data has no part in the shape of the curve, so the table stays valid and is not marked as
    // changed.
    data_[index] = data;
}

bool SplineCurve::checkIndex(std::size_t index, std::size_t count, const char* action) const {
    if (index < count) return true;
    Log::error(rd::format("Spline '{}': cannot {} {}: it has {} control points", name_, action, index,
                          points_.size()));
    return false;
}

bool SplineCurve::checkFinite(Vec3 position, const char* action) const {
    if (isFinite(position)) return true;
    Log::error(rd::format("Spline '{}': cannot {} at ({}, {}, {}): not a finite position", name_, action,
                          position.x, position.y, position.z));
    return false;
}

// ---- Building the curve ----

void SplineCurve::refresh() {
    rebuildTable();
}

// Besides returning the table this brings pointDistances_ up to date, so code that reads those
// distances has to call it first. A const query can therefore write to the cached state.
const ArcLengthTable& SplineCurve::table() const {
    if (dirty_) rebuildTable();
    return table_;
}

void SplineCurve::rebuildTable() const {
    std::vector<CurveSegment> segments;
    segments.reserve(segmentCount());
    for (std::size_t i = 0; i < segmentCount(); ++i)
        segments.push_back(buildSegment(i));
    table_ = ArcLengthTable(std::move(segments));

    // With fewer than two points there are no segments, and the zeros stand: a lone point lies at
    // distance 0 and its index stays readable.
    pointDistances_.assign(points_.size(), 0.0f);
    // Point i lies where segment i starts. An open curve of 4 points has 3 segments, so its last
    // point asks for start 3, which is the end of the last segment.
    if (table_.segmentCount() > 0)
        for (std::size_t i = 0; i < points_.size(); ++i)
            pointDistances_[i] = static_cast<float>(table_.segmentStart(i));
    // Cleared last, so an exception during the build leaves the curve marked for another attempt.
    dirty_ = false;
}

std::size_t SplineCurve::segmentCount() const {
    if (points_.size() < 2) return 0;
    // A closed curve has one more segment, from the last point back to the first. Two points on a
    // closed curve give two segments, there and back.
    return closed_ ? points_.size() : points_.size() - 1;
}

CurveSegment SplineCurve::buildSegment(std::size_t index) const {
    const Vec3 from = points_[index];
    // The remainder closes the loop: of 4 points, segment 3 runs from point 3 to point 0.
    const Vec3 to = points_[(index + 1) % points_.size()];
    // Coincident points still get a segment, of length 0, because the distances of the control
    // points rely on segment and point sharing an index.
    if (samePoint(from, to)) return CurveSegment(from);
    return CurveSegment::centripetal(pointBefore(index), from, to, pointAfter(index));
}

// The nearest earlier point that is not the segment's start, so that repeated points do not
// flatten the curve; on an open curve the segment may have none.
Vec3 SplineCurve::pointBefore(std::size_t segment) const {
    const std::size_t n = points_.size();
    const Vec3 from = points_[segment];
    // An open curve can look back as far as point 0, a closed one at all the other points. Adding
    // n before subtracting the step keeps the unsigned index from going below zero: segment 0 of 4
    // points looks at point 3 first.
    const std::size_t reach = closed_ ? n - 1 : segment;
    for (std::size_t step = 1; step <= reach; ++step) {
        const Vec3 candidate = points_[(segment + n - step) % n];
        if (!samePoint(candidate, from)) return candidate;
    }
    return from; // the segment mirrors its far end in place of the missing neighbour
}

Vec3 SplineCurve::pointAfter(std::size_t segment) const {
    const std::size_t n = points_.size();
    const std::size_t toIndex = (segment + 1) % n;
    const Vec3 to = points_[toIndex];
    // On an open curve this is the number of points left after the segment's end: with 5 points
    // and an end at index 2 there are two, 3 and 4.
    const std::size_t reach = closed_ ? n - 1 : n - 1 - toIndex;
    for (std::size_t step = 1; step <= reach; ++step) {
        const Vec3 candidate = points_[(toIndex + step) % n];
        if (!samePoint(candidate, to)) return candidate;
    }
    return to;
}

// ---- Queries ----

float SplineCurve::length() const {
    return static_cast<float>(table().length());
}

double SplineCurve::readableDistance(float distance) const {
    if (!std::isfinite(distance)) {
        Log::error(rd::format("Spline '{}': distance {} is not a finite number; reading the start instead",
                              name_, distance));
        return 0;
    }
    const double length = table().length();
    // Leaving here for a curve without length also keeps fmod from dividing by zero.
    if (length <= 0) return 0;
    if (!closed_) return std::clamp(static_cast<double>(distance), 0.0, length);
    // fmod keeps the sign of the distance, so on a length of 10 a distance of -3 gives -3 and the
    // next line makes it 7.
    double wrapped = std::fmod(static_cast<double>(distance), length);
    if (wrapped < 0) wrapped += length;
    // Adding the length to a tiny negative remainder can round to the length itself, which on a
    // closed curve is the start.
    return wrapped >= length ? 0.0 : wrapped;
}

float SplineCurve::wrapDistance(float distance) const {
    return static_cast<float>(readableDistance(distance));
}

// Expects a distance already within the curve and does not wrap it. That lets sampleEvery() read
// the very end of a closed curve, which sampleAt() would turn into the start.
SplinePoint SplineCurve::sampleAtTableDistance(double distance) const {
    SplinePoint sample;
    sample.distance = static_cast<float>(distance);
    const ArcLengthTable& path = table();
    if (path.segmentCount() == 0) {
        if (!points_.empty()) sample.position = points_.front();
        return sample;
    }
    const ArcLengthTable::Location at = path.locate(distance);
    const CurveSegment& segment = path.segment(at.segment);
    sample.position = segment.position(at.u);
    sample.tangent = segment.direction(at.u);
    return sample;
}

SplinePoint SplineCurve::sampleAt(float distance) const {
    return sampleAtTableDistance(readableDistance(distance));
}

Vec3 SplineCurve::positionAt(float distance) const {
    return sampleAt(distance).position;
}

Vec3 SplineCurve::tangentAt(float distance) const {
    return sampleAt(distance).tangent;
}

float SplineCurve::controlPointDistance(std::size_t index) const {
    // Called for its side effect of filling pointDistances_, whose size is tested next.
    table();
    if (!checkIndex(index, pointDistances_.size(), "read the distance of control point")) return 0;
    return pointDistances_[index];
}

std::vector<float> SplineCurve::controlPointDistances() const {
    table();
    return pointDistances_;
}

// ---- Control points along the way ----

std::vector<std::size_t> SplineCurve::controlPointsCrossed(float from, float to) const {
    std::vector<std::size_t> crossed;
    if (!std::isfinite(from) || !std::isfinite(to)) {
        Log::error(
            rd::format("Spline '{}': cannot look for control points between {} and {}: not finite distances",
                       name_, from, to));
        return crossed;
    }
    const double length = table().length();
    if (!closed_ || length <= 0) {
        // Clamped to the length as a float, where the last point of an open curve is stored.
        const double end = static_cast<float>(length);
        // Once both ends are clamped, travel beyond the end reports nothing more. On a length of
        // 10, a move from 8 to 15 becomes 8 to 10 and reaches the last point; a move from 10 to 15
        // becomes empty.
        appendCrossings(std::clamp<double>(from, 0.0, end), std::clamp<double>(to, 0.0, end), crossed);
        return crossed;
    }
    appendCrossingsOverLaps(from, to, length, crossed);
    return crossed;
}

// On a closed curve the move is cut into laps; each lap sees the control points at their own
// distances, shifted by the laps already run.
void SplineCurve::appendCrossingsOverLaps(double from, double to, double length,
                                          std::vector<std::size_t>& crossed) const {
    // Rounding down, not towards zero, puts a distance of -3 on a length of 10 into lap -1, so
    // moves across the start count laps correctly in both directions.
    const double fromLap = std::floor(from / length);
    const double toLap = std::floor(to / length);
    double laps = std::abs(toLap - fromLap);
    if (laps > kMaxLapsPerMove) {
        Log::error(
            rd::format("Spline '{}': a move from {} to {} runs more than {} laps; only the first {} are "
                       "reported",
                       name_, from, to, kMaxLapsPerMove, kMaxLapsPerMove));
        // The cap bounds the work of one move and is applied before the cast to int below, which a
        // huge lap count would overflow.
        laps = kMaxLapsPerMove;
    }
    const double direction = toLap >= fromLap ? 1.0 : -1.0;
    for (int i = 0; i <= static_cast<int>(laps); ++i) {
        // With a length of 10 and points at 0 and 4, a move from 8 to 23 is searched as 8 to 23,
        // -2 to 13 and -12 to 3. These find nothing, then points 0 and 1, then point 0 again.
        const double shift = (fromLap + direction * i) * length;
        appendCrossings(from - shift, to - shift, crossed);
    }
}

// Forward the points in (from, to], backward those in [to, from), each in the order of travel.
void SplineCurve::appendCrossings(double from, double to, std::vector<std::size_t>& crossed) const {
    // The binary searches need these distances in ascending order, which holds because each is the
    // start of a later segment. Points at the same distance are all reported.
    const auto& d = pointDistances_;
    // Two comparisons are needed because lower_bound passes the element first and upper_bound
    // passes it second. Both compare as double, so a shifted position is not rounded to float.
    auto at = [](float distance, double position) { return static_cast<double>(distance) < position; };
    auto before = [](double position, float distance) { return position < static_cast<double>(distance); };
    if (to > from) {
        // With points at 0, 4 and 9, a move from 4 to 9 skips the points up to and including 4 and
        // gives index 2 alone.
        const auto first = std::upper_bound(d.begin(), d.end(), from, before);
        const auto last = std::upper_bound(d.begin(), d.end(), to, before);
        for (auto it = first; it != last; ++it)
            crossed.push_back(static_cast<std::size_t>(it - d.begin()));
    } else if (to < from) {
        const auto first = std::lower_bound(d.begin(), d.end(), to, at);
        const auto last = std::lower_bound(d.begin(), d.end(), from, at);
        // Walks down from one past the last match, hence the 1 taken off. With points at 0, 4 and
        // 9, a move from 9 to 4 gives index 1: the point left is out, the point reached is in.
        for (auto it = last; it != first; --it)
            crossed.push_back(static_cast<std::size_t>(it - d.begin()) - 1);
    }
}

// ---- Searching and sampling ----

float SplineCurve::nearestDistance(Vec3 position) const {
    const ArcLengthTable& path = table();
    if (path.segmentCount() == 0) return 0;
    double bestDistance = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    // A winding curve can come near the position in several places, so each candidate is refined
    // and the results compared. On an exact tie the earlier candidate stays.
    for (std::size_t step : candidateTableSteps(position)) {
        const double distance = nearestDistanceNearStep(step, position);
        const double gap = squaredGap(positionAt(static_cast<float>(distance)), position);
        if (gap < bestGap) bestGap = gap, bestDistance = distance;
    }
    // A search across the seam of a closed curve can end below 0 or beyond the length, so the
    // result is wrapped before it is returned.
    return wrapDistance(static_cast<float>(bestDistance));
}

double SplineCurve::squaredGap(Vec3 a, Vec3 b) {
    // Converting before subtracting keeps the subtraction and the squares in double precision.
    const glm::dvec3 offset = glm::dvec3(a) - glm::dvec3(b);
    return glm::dot(offset, offset);
}

// The table steps next to which the nearest point may lie: those nearer than their neighbours
// whose surroundings could still come closer than the nearest step itself.
std::vector<std::size_t> SplineCurve::candidateTableSteps(Vec3 position) const {
    const ArcLengthTable& path = table();
    const std::size_t count = path.stepCount();
    std::vector<double> gaps(count);
    double longestStep = 0;
    for (std::size_t step = 0; step < count; ++step) {
        const ArcLengthTable::Location at = path.stepLocation(step);
        gaps[step] = std::sqrt(squaredGap(path.segment(at.segment).position(at.u), position));
        if (step > 0)
            longestStep = std::max(longestStep, path.stepDistance(step) - path.stepDistance(step - 1));
    }
    const double nearest = *std::min_element(gaps.begin(), gaps.end());
    std::vector<std::size_t> candidates;
    for (std::size_t step = 0; step < count; ++step) {
        // A step at either end has no neighbour on that side to beat, and equal gaps count as low,
        // so a level stretch is not missed.
        const bool belowPrevious = step == 0 || gaps[step] <= gaps[step - 1];
        const bool belowNext = step + 1 == count || gaps[step] <= gaps[step + 1];
        // Moving one step along the curve cannot bring it closer by more than that step's length.
        // With a nearest gap of 2.0 and a longest step of 0.5, a low at 2.4 stays in and one at
        // 2.6 is dropped.
        if (belowPrevious && belowNext && gaps[step] - longestStep <= nearest) candidates.push_back(step);
    }
    return candidates;
}

// Narrows the nearest point down within one table step either side of `step`, where the offset
// to `position` turns from behind to ahead of the curve's direction. Across the seam of a closed
// curve the bracket runs past the ends and positionAt() wraps it back.
double SplineCurve::nearestDistanceNearStep(std::size_t step, Vec3 position) const {
    const ArcLengthTable& path = table();
    const std::size_t lastStep = path.stepCount() - 1;
    const double length = path.length();
    // On a closed curve of length 10 whose last step but one lies at 9.5, the bracket around step
    // 0 begins at -0.5, just before the seam. An open curve begins at 0.
    double low =
        step > 0 ? path.stepDistance(step - 1) : (closed_ ? path.stepDistance(lastStep - 1) - length : 0);
    double high =
        step < lastStep ? path.stepDistance(step + 1) : (closed_ ? length + path.stepDistance(1) : length);
    auto ahead = [&](double distance) {
        const SplinePoint at = sampleAt(static_cast<float>(distance));
        return glm::dot(glm::dvec3(position) - glm::dvec3(at.position), glm::dvec3(at.tangent));
    };
    // If the position is already behind at the low end, or still ahead at the high end, there is
    // no turn to search for and that end is the answer. A position in front of an open curve's
    // start gives 0 this way.
    if (ahead(low) <= 0) return low;
    if (ahead(high) >= 0) return high;
    // Each round keeps the half that contains the turn. Forty halvings shrink a bracket of 1 unit
    // to about 1e-12, and the fixed count makes sure the search ends.
    for (int i = 0; i < kNearestSearchSteps; ++i) {
        const double middle = (low + high) / 2;
        (ahead(middle) > 0 ? low : high) = middle;
    }
    return (low + high) / 2;
}

std::vector<SplinePoint> SplineCurve::sampleEvery(float spacing) const {
    std::vector<SplinePoint> samples;
    if (points_.empty()) return samples;
    const double length = table().length();
    if (length <= 0) return {sampleAtTableDistance(0)};
    if (!std::isfinite(spacing) || spacing <= 0) {
        Log::error(
            rd::format("Spline '{}': cannot sample every {} units: the spacing must be a positive number; "
                       "giving the two ends only",
                       name_, spacing));
        return {sampleAtTableDistance(0), sampleAtTableDistance(length)};
    }
    // For a length of 10 and a spacing of 3 this gives 4 steps, at 0, 3, 6 and 9, and the end is
    // added as a fifth sample. With a length of 10.0001 and a spacing of 2.5 the small allowance
    // keeps it at 4 steps, where 5 would put two samples almost on top of each other.
    double step = spacing;
    // Steps before the end; a last step that falls a hair short of the end is the end itself.
    double steps = std::ceil(length / step - 1e-4);
    // Compared while still a double, so that a tiny spacing cannot produce a count too large for
    // the cast below.
    if (steps > static_cast<double>(kMaxSamples - 1)) {
        Log::error(
            rd::format("Spline '{}': sampling {} units every {} units needs more than {} points; spacing "
                       "them wider",
                       name_, length, spacing, kMaxSamples));
        steps = static_cast<double>(kMaxSamples - 1);
        // The wider step spreads the allowed number evenly over the whole length; together with
        // the end that makes kMaxSamples samples.
        step = length / steps;
    }
    const auto count = static_cast<std::size_t>(steps);
    samples.reserve(count + 1);
    // Each distance is multiplied out from the index, so rounding errors do not add up along a
    // long curve.
    for (std::size_t i = 0; i < count; ++i)
        samples.push_back(sampleAtTableDistance(static_cast<double>(i) * step));
    // The end is read at the exact length. On a closed curve this sample lies back at the first
    // point but carries the full length as its distance, so a mesh can close without a gap.
    samples.push_back(sampleAtTableDistance(length));
    return samples;
}

} // namespace rd
