#pragma once
// The ground every instance stands on: angles, velocities, boxes, collision shapes and the
// three distances. World pixels throughout, x to the right, y downward, angles in degrees
// counter-clockwise as seen on screen (0 right, 90 up, 180 left, 270 down).
//
// Everything here is a value computed from its inputs alone; nothing reaches for the world.

#include <cstdint>
#include <span>

namespace engine {

struct SpriteInfo;

// ---- Angles -------------------------------------------------------------------------------

/// Cosine and sine of an angle in degrees; exact at every multiple of 90, so a walk straight up
/// has no stray horizontal drift.
double dcos(double degrees);
double dsin(double degrees);

/// The direction from one point to another, in [0, 360). 0 when the points coincide.
double pointDirection(double fromX, double fromY, double toX, double toY);

/// The horizontal and vertical parts of a movement of `length` along `degrees`.
double lengthdirX(double length, double degrees);
double lengthdirY(double length, double degrees);

/// The signed smallest turn from `from` to `to`, in (-180, 180]; positive turns counter-clockwise.
double angleDifference(double to, double from);

// ---- Motion -------------------------------------------------------------------------------

/// One lasting velocity, read and written either as speed with direction or as horizontal with
/// vertical speed. The direction is kept as written (360 stays 360) and survives a speed of 0;
/// a negative speed moves against the direction.
class Velocity {
public:
    Velocity() = default;
    Velocity(double speed, double direction) : speed_(speed), direction_(direction) {}

    double speed() const { return speed_; }
    double direction() const { return direction_; }
    double hspeed() const { return lengthdirX(speed_, direction_); }
    double vspeed() const { return lengthdirY(speed_, direction_); }

    void setSpeed(double speed) { speed_ = speed; }
    void setDirection(double degrees) { direction_ = degrees; }
    /// Changing one component keeps the other; the speed becomes the length of the two and the
    /// direction theirs (unchanged when both are 0).
    void setHspeed(double hspeed);
    void setVspeed(double vspeed);
    void setComponents(double hspeed, double vspeed);

    /// Heads from one point toward another at `speed`. The motion lasts: it does not stop on
    /// arrival, it walks on past. At the point itself the direction is left as it was.
    void toward(double fromX, double fromY, double toX, double toY, double speed);

    bool operator==(const Velocity&) const = default;

private:
    double speed_ = 0;
    double direction_ = 0;
};

// ---- Boxes and distances -------------------------------------------------------------------

/// An axis-aligned box covering left <= x < right, top <= y < bottom. Boxes that only touch do
/// not overlap. A box with right <= left or bottom <= top is empty and meets nothing.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool empty() const { return !(right > left && bottom > top); }
    Box offset(double dx, double dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    bool operator==(const Box&) const = default;
};

bool overlaps(const Box& a, const Box& b);
bool contains(const Box& b, double x, double y);

/// Point to point.
double distance(double x1, double y1, double x2, double y2);
/// From a box to a point: 0 when the point lies in the box or on its edge.
double distance(const Box& b, double x, double y);
/// Between two boxes: the gap between them, 0 when they touch or overlap.
double distance(const Box& a, const Box& b);

// ---- Shapes --------------------------------------------------------------------------------

/// How a sprite is laid into the world: its origin goes to (x, y); it is scaled about the
/// origin (a negative scale mirrors), then turned about it by `angle`.
struct Placement {
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0; ///< degrees counter-clockwise
};

/// The collision shape of an instance: an axis-aligned box, or a set of world pixels (a
/// per-pixel mask, or a box turned off the axes). A mask covers every world pixel whose centre
/// falls on a solid pixel of the art, so mask tests are exact to the world pixel.
///
/// A shape made from a sprite looks at that sprite's mask where it lies in the catalog: the
/// SpriteInfo must outlive the shape. Shapes are cheap; make them when a query needs them.
class Shape {
public:
    /// The empty shape: meets nothing, contains nothing.
    Shape() = default;

    /// A box in world pixels.
    static Shape box(const Box& world);

    /// A sprite's shape on one frame: its collision box or, for a mask sprite, the frame's
    /// mask. The frame index wraps (it may be real or negative). A sprite may also serve as the
    /// run-time mask of an instance that draws another one: pass that sprite here.
    static Shape sprite(const SpriteInfo& sprite, double frame, const Placement& at);
    static Shape sprite(SpriteInfo&&, double, const Placement&) = delete; ///< would dangle

    /// A run-time box override: `local` is given relative to the instance's position at
    /// scale 1 and follows its scale, mirroring and rotation.
    static Shape localBox(const Box& local, const Placement& at);

    bool empty() const { return kind_ == Kind::none; }
    /// True when the shape is a plain axis-aligned box (the fast path).
    bool isBox() const { return kind_ == Kind::box; }

    /// The smallest axis-aligned box around the shape. For pixel shapes, whole world pixels.
    Box bounds() const;

    /// The same shape moved by (dx, dy): "my own shape at an offset".
    Shape offset(double dx, double dy) const;

    bool contains(double x, double y) const;
    /// Whether the segment from (x1, y1) to (x2, y2) passes through the inside of the shape. A
    /// segment that only grazes an edge or a corner does not; a segment of length 0 is a point.
    bool crossedBy(double x1, double y1, double x2, double y2) const;

    /// Whether two shapes share any area. Touching edges do not count.
    friend bool overlaps(const Shape& a, const Shape& b);

private:
    enum class Kind : std::uint8_t { none, box, pixels };

    /// A grid of cells in the sprite's local frame, laid into the world by an affine map.
    struct Grid {
        double left = 0, top = 0;    ///< local position of the first cell's corner
        double cellW = 1, cellH = 1; ///< local size of one cell
        int cols = 0, rows = 0;      ///< cells, all solid when `solid` is empty
        int stride = 0;              ///< bytes per row of `solid`
        std::span<const std::uint8_t> solid;
        // World to local: local = inverse * (world - position).
        double px = 0, py = 0;
        double ia = 1, ib = 0, ic = 0, id = 1;
    };

    static Shape grid(Grid g, const Placement& at);
    bool pixelSolid(int wx, int wy) const; ///< for pixel shapes: is this world pixel covered

    Kind kind_ = Kind::none;
    Box box_;   ///< the box itself, or the pixel bounds of a pixel shape
    Grid grid_; ///< pixel shapes only
};

} // namespace engine
