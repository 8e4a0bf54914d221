#pragma once
// Paths that instances walk: authored in data/ or built while the game runs, and the follower
// state that an instance keeps while it walks one.

#include "engine/path_point.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PathInfo;

/// Where a path puts its walker at one position, and how fast the walker goes there.
struct PathSample {
    double x = 0, y = 0;
    double speed = 100; ///< percent of the walker's own speed
};

/// A line through points: straight from point to point, or a smooth curve that runs through
/// every point the way a drawing tool's curve does. A closed path runs on from its last point
/// back to its first. Each point carries a speed in percent, eased from one point to the next.
class Path {
public:
    Path() = default;
    explicit Path(const PathInfo& info);

    std::size_t size() const { return points_.size(); }
    const std::vector<PathPoint>& points() const { return points_; }
    bool smooth() const { return smooth_; }
    bool closed() const { return closed_; }
    int precision() const { return precision_; }

    // Editing. Indices past the end add at the end (insert) or do nothing (change, remove).
    void add(double x, double y, double speed = 100);
    void insert(std::size_t index, double x, double y, double speed = 100);
    void change(std::size_t index, double x, double y, double speed);
    void remove(std::size_t index);
    void clear();
    void setSmooth(bool smooth);
    void setClosed(bool closed);
    /// How finely a smooth path is traced: 2^precision pieces between two points, 1 to 8.
    void setPrecision(int precision);

    /// Length in world pixels. 0 for a path of fewer than two distinct points.
    double length() const { return length_; }

    /// The point at `position`, 0 at the start and 1 at the end (for a closed path, the start
    /// again); taken along the length, so equal steps of position are equal distances. Positions
    /// outside 0..1 are held at the ends. A path without points gives (0, 0) at speed 100.
    PathSample at(double position) const;

private:
    struct Traced {
        double x, y, speed, along; ///< `along`: distance from the start
    };
    void retrace();

    std::vector<PathPoint> points_;
    bool smooth_ = false, closed_ = false;
    int precision_ = 4;
    std::vector<Traced> trace_;
    double length_ = 0;
};

/// What a walker does on reaching the end of its path.
enum class PathEnd : std::uint8_t {
    stop,       ///< stands at the end; the path is done
    restart,    ///< jumps back to the start and walks it again
    continueOn, ///< walks it again from where it ended, as if the path were laid on after itself
    reverse,    ///< turns round and walks back; at the start it turns again
};

/// The state an instance keeps while walking a path. The path is laid into the world by a
/// scale and a rotation about its first point; a relative walk then moves that first point to
/// where the walker started, an absolute one leaves it where the path was drawn.
struct PathWalk {
    double position = 0; ///< 0..1 along the path; may be written at any time
    double speed = 0;    ///< world pixels a step at 100 percent; negative walks backward
    PathEnd end = PathEnd::stop;
    bool relative = false;
    double scale = 1;
    double angle = 0; ///< degrees counter-clockwise
    /// Moves the laid path: a relative walk starts with its first point under the walker, and
    /// each lap of a `continueOn` walk adds the step from the path's start to its end.
    double offsetX = 0, offsetY = 0;
    bool walking = false; ///< false once a stopping walk has ended

    /// Begins a walk on `path` from `position`, with the walker standing at (x, y).
    static PathWalk begin(const Path& path, double speed, PathEnd end, bool relative, double x,
                          double y);

    /// Where the walk puts the walker at its current position.
    PathSample where(const Path& path) const;
};

/// One step of a walk, returned by advance().
struct PathStep {
    double x = 0, y = 0;  ///< where the walker now stands
    double direction = 0; ///< of this step's movement; unchanged when it did not move
    bool moved = false;
    bool reachedEnd = false; ///< the end (or, walking backward, the start) was reached this step
};

/// Moves the walk on by one step: by its speed times the speed of the path where it stands,
/// then applies its end action when it runs off either end. A path of length 0 is at its end at
/// once and stops, whatever the end action. `direction` is the walker's present direction.
PathStep advance(PathWalk& walk, const Path& path, double direction);

} // namespace engine
