/*
 * Turns an editable list of points into a traced polyline and moves walks along it. Edits rebuild
 * the trace and its length at once, so sampling is only a binary search and a blend between two
 * traced points. A walk stores a fraction of the length plus its own scale, angle and offset; the
 * path itself stays unplaced, so several walks can share one. A step samples the laid position,
 * moves the fraction, applies the end action, then samples again to learn what moved.
 */
#include "engine/path.hpp"

#include "engine/assets.hpp"
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int finestPrecision = 8;

/// A curve through p1 and p2 that leaves each point heading from its neighbour before toward
/// its neighbour after, so a bend drawn as three points comes out as a round bend.
double throughPoints(double p0, double p1, double p2, double p3, double u) {
    double u2 = u * u, u3 = u2 * u;
    // At u = 0 this gives p1 and at u = 1 the other terms cancel to p2, so neighbouring spans meet
    // exactly.
    return 0.5 * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u2 +
                  (3 * p1 - p0 - 3 * p2 + p3) * u3);
}

} // namespace

Path::Path(const PathInfo& info)
    : points_(info.points), smooth_(info.smooth), closed_(info.closed),
      precision_(std::clamp(info.precision, 1, finestPrecision)) {
    retrace();
}

void Path::add(double x, double y, double speed) { insert(points_.size(), x, y, speed); }

void Path::insert(std::size_t index, double x, double y, double speed) {
    // Holding the index at the size keeps the iterator valid and turns a far index into an append.
    index = std::min(index, points_.size());
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), PathPoint{x, y, speed});
    retrace();
}

void Path::change(std::size_t index, double x, double y, double speed) {
    if (index >= points_.size()) return;
    points_[index] = {x, y, speed};
    retrace();
}

void Path::remove(std::size_t index) {
    if (index >= points_.size()) return;
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(index));
    retrace();
}

void Path::clear() {
    points_.clear();
    retrace();
}

void Path::setSmooth(bool smooth) {
    smooth_ = smooth;
    retrace();
}

void Path::setClosed(bool closed) {
    closed_ = closed;
    retrace();
}

void Path::setPrecision(int precision) {
    precision_ = std::clamp(precision, 1, finestPrecision);
    retrace();
}

// Must run after every change to the points, smoothing, closing or precision, because at() and
// length() read only what is built here.
void Path::retrace() {
    trace_.clear();
    length_ = 0;
    const auto n = points_.size();
    if (n == 0) return;

    auto point = [&](std::ptrdiff_t i) -> const PathPoint& {
        auto count = static_cast<std::ptrdiff_t>(n);
        // C++ gives -1 % 4 as -1, so the count is added before the second remainder: -1 becomes 3,
        // the last of four points.
        if (closed_) return points_[static_cast<std::size_t>(((i % count) + count) % count)];
        return points_[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, count - 1))];
    };
    // Four points make three spans when open and four when closed; a single point makes none
    // either way.
    auto spans = static_cast<std::ptrdiff_t>(closed_ && n > 1 ? n : n - 1);
    int pieces = smooth_ ? 1 << precision_ : 1;

    for (std::ptrdiff_t i = 0; i < spans; ++i) {
        const PathPoint &p0 = point(i - 1), &p1 = point(i), &p2 = point(i + 1), &p3 = point(i + 2);
        for (int k = 0; k < pieces; ++k) {
            double u = double(k) / pieces;
            double speed = p1.speed + (p2.speed - p1.speed) * u;
            if (smooth_)
                trace_.push_back({throughPoints(p0.x, p1.x, p2.x, p3.x, u),
                                  throughPoints(p0.y, p1.y, p2.y, p3.y, u), speed, 0});
            else
                trace_.push_back({p1.x, p1.y, speed, 0});
        }
    }
    // Each span writes its start but not its end, so the final point is added once here. On a
    // closed path the index wraps and this is the first point again.
    const PathPoint& last = point(spans);
    trace_.push_back({last.x, last.y, last.speed, 0});

    for (std::size_t i = 1; i < trace_.size(); ++i) {
        const Traced& a = trace_[i - 1];
        length_ += distance(a.x, a.y, trace_[i].x, trace_[i].y);
        trace_[i].along = length_;
    }
}

PathSample Path::at(double position) const {
    if (trace_.empty()) return {};
    if (length_ == 0) return {trace_.front().x, trace_.front().y, trace_.front().speed};
    double d = std::clamp(position, 0.0, 1.0) * length_;
    // The strict comparison finds the first entry beyond d, so a.along <= d < b.along and the
    // division below cannot be by zero, even with doubled points. With distances 0, 10, 10, 30 and
    // d = 15, it blends a quarter of the way from the second 10 to 30.
    auto it = std::upper_bound(trace_.begin(), trace_.end(), d,
                               [](double v, const Traced& t) { return v < t.along; });
    if (it == trace_.end()) return {trace_.back().x, trace_.back().y, trace_.back().speed};
    const Traced& b = *it;
    const Traced& a = *(it - 1);
    double u = (d - a.along) / (b.along - a.along);
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.speed + (b.speed - a.speed) * u};
}

// ---- Walking ------------------------------------------------------------------------------

namespace {

/// A point of the path as the walk lays it into the world.
PathSample lay(const PathWalk& walk, const Path& path, PathSample s) {
    double fx = 0, fy = 0;
    if (path.size() > 0) fx = path.points().front().x, fy = path.points().front().y;
    double rx = (s.x - fx) * walk.scale, ry = (s.y - fy) * walk.scale;
    double c = dcos(walk.angle), sn = dsin(walk.angle);
    // Scale and rotation act about the first point and the offset is added last, in world pixels.
    // At 90 degrees a step of (10, 0) becomes (0, -10), counter-clockwise where y grows downward.
    return {fx + c * rx + sn * ry + walk.offsetX, fy - sn * rx + c * ry + walk.offsetY, s.speed};
}

} // namespace

PathWalk PathWalk::begin(const Path& path, double speed, PathEnd end, bool relative, double x,
                         double y) {
    // Position stays 0 whatever the sign of the speed, so a backward walk over the whole path
    // needs its position set to 1 before the first step.
    PathWalk walk;
    walk.speed = speed;
    walk.end = end;
    walk.relative = relative;
    walk.walking = true;
    if (relative && path.size() > 0) {
        walk.offsetX = x - path.points().front().x;
        walk.offsetY = y - path.points().front().y;
    }
    return walk;
}

PathSample PathWalk::where(const Path& path) const { return lay(*this, path, path.at(position)); }

PathStep advance(PathWalk& walk, const Path& path, double direction) {
    PathSample before = walk.where(path);
    PathStep step{before.x, before.y, direction, false, false};
    if (!walk.walking) return step;

    // A negative scale mirrors the path but still has a positive length; a scale of 0 ends the
    // walk like an empty path.
    double length = path.length() * std::abs(walk.scale);
    if (length == 0) {
        walk.position = walk.speed < 0 ? 0 : 1;
        walk.walking = false;
        step.reachedEnd = true;
    } else {
        // Pixels become a fraction of the laid length: speed 4 at 50 percent on 200 pixels gives
        // 0.01.
        double delta = walk.speed * path.at(walk.position).speed / 100 / length;
        if (delta != 0) {
            // Work as if walking forward; a backward walk is a forward one on the mirrored path.
            bool backward = delta < 0;
            // From position 0.1 with delta -0.3, u is 1.2; a restart cuts that to 0.2, which
            // mirrors back to position 0.8.
            double u = backward ? 1 - walk.position - delta : walk.position + delta;
            if (u >= 1) {
                step.reachedEnd = true;
                // More than one when a single step outruns the whole path: u = 2.3 is two laps.
                double laps = std::floor(u);
                switch (walk.end) {
                case PathEnd::stop:
                    u = 1;
                    walk.walking = false;
                    break;
                case PathEnd::restart:
                    u -= laps;
                    break;
                case PathEnd::continueOn: {
                    u -= laps;
                    // Both ends are laid with the same offset, so their difference holds only
                    // scale and rotation. On a closed path it is zero.
                    PathSample first = lay(walk, path, path.at(0)),
                               last = lay(walk, path, path.at(1));
                    double sign = backward ? -1 : 1;
                    walk.offsetX += sign * laps * (last.x - first.x);
                    walk.offsetY += sign * laps * (last.y - first.y);
                    break;
                }
                case PathEnd::reverse: {
                    // Bounces between the ends; an odd number of bounces leaves it turned round.
                    double q = u - 2 * std::floor(u / 2);
                    u = q <= 1 ? q : 2 - q;
                    if (std::fmod(laps, 2) != 0) walk.speed = -walk.speed;
                    break;
                }
                }
            }
            // Uses the heading from the start of the step, since a bounce may already have flipped
            // the speed.
            walk.position = backward ? 1 - u : u;
        }
    }

    PathSample after = walk.where(path);
    step.x = after.x;
    step.y = after.y;
    if (after.x != before.x || after.y != before.y) {
        step.moved = true;
        step.direction = pointDirection(before.x, before.y, after.x, after.y);
    }
    return step;
}

} // namespace engine
