/*
 * Computes the angles, velocities, boxes and collision shapes that movement and hit tests rest on.
 * Shape::sprite and Shape::localBox describe a shape as a grid of cells in local coordinates, and
 * Shape::grid lays that grid into the world, as a plain box where it can and otherwise with an
 * inverse map back to the cells. Queries on two boxes compare edges; a query that involves a pixel
 * shape walks over world pixels and asks pixelSolid about each one. Exact zeros from dcos matter
 * throughout, because they decide which shapes may stay boxes.
 */
#include "engine/geometry.hpp"
#include "engine/assets.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

/// The open interval of t in which a + t * d lies strictly between lo and hi; the whole line
/// when d is 0 and a already lies there, nothing (lo > hi) when it does not.
struct Span {
    double lo, hi;
};
Span strictlyBetween(double a, double d, double lo, double hi) {
    if (d == 0) {
        if (a > lo && a < hi) return {-INFINITY, INFINITY};
        // With lo at 1 and hi at 0, a later max of the lows and min of the highs still gives an
        // empty span, so callers need no special case for a miss.
        return {1, 0};
    }
    // A negative d reaches hi first, so the two times are put in order: a = 0, d = -10 between -8
    // and -2 gives 0.8 and 0.2, returned as (0.2, 0.8).
    double t1 = (lo - a) / d, t2 = (hi - a) / d;
    return t1 < t2 ? Span{t1, t2} : Span{t2, t1};
}

/// Whether the closed segment from (x1, y1) by (dx, dy) meets the open rectangle.
bool segmentMeetsOpenBox(double x1, double y1, double dx, double dy, double left, double top,
                         double right, double bottom) {
    Span sx = strictlyBetween(x1, dx, left, right);
    Span sy = strictlyBetween(y1, dy, top, bottom);
    double lo = std::max(sx.lo, sy.lo), hi = std::min(sx.hi, sy.hi);
    // Both spans are open, so their meet is open; it must reach into the closed [0, 1].
    return lo < hi && lo < 1 && hi > 0;
}

/// The range of world pixels [first, last) whose centres lie in [lo, hi).
void centresWithin(double lo, double hi, int& first, int& last) {
    // Pixel n has its centre at n + 0.5, hence the half. A range from 2.5 to 5.5 gives first 2 and
    // last 5: centre 2.5 counts, centre 5.5 does not.
    first = static_cast<int>(std::ceil(lo - 0.5));
    last = static_cast<int>(std::ceil(hi - 0.5));
}

} // namespace

// ---- Angles -------------------------------------------------------------------------------

double dcos(double degrees) {
    // The remainder serves only to recognise the quarter turns, where std::cos would leave a tiny
    // residue instead of 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    if (r == 0) return 1;
    if (r == 90 || r == 270) return 0;
    if (r == 180) return -1;
    return std::cos(degrees * radiansPerDegree);
}

// The sine is the cosine a quarter turn earlier, so it inherits the exact values: dsin(180) is
// dcos(90), which is 0.
double dsin(double degrees) { return dcos(degrees - 90); }

double pointDirection(double fromX, double fromY, double toX, double toY) {
    double dx = toX - fromX, dy = toY - fromY;
    if (dx == 0 && dy == 0) return 0;
    // The y difference is negated because y grows downward: a target at (0, -5) from the origin
    // yields atan2(5, 0), which is 90, up.
    double d = std::atan2(-dy, dx) / radiansPerDegree;
    return d < 0 ? d + 360 : d;
}

double lengthdirX(double length, double degrees) { return length * dcos(degrees); }
double lengthdirY(double length, double degrees) { return -length * dsin(degrees); }

double angleDifference(double to, double from) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 is
    // -340, which becomes 20. Exactly -180 becomes 180.
    double d = std::fmod(to - from, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

// ---- Motion -------------------------------------------------------------------------------

void Velocity::setHspeed(double hspeed) { setComponents(hspeed, vspeed()); }
void Velocity::setVspeed(double vspeed) { setComponents(hspeed(), vspeed); }

void Velocity::setComponents(double hspeed, double vspeed) {
    speed_ = std::hypot(hspeed, vspeed);
    // A negative speed does not survive this: speed -3 at direction 0 has hspeed -3, and setting
    // the components again gives speed 3 at direction 180.
    if (speed_ != 0) direction_ = pointDirection(0, 0, hspeed, vspeed);
}

void Velocity::toward(double fromX, double fromY, double toX, double toY, double speed) {
    if (fromX != toX || fromY != toY) direction_ = pointDirection(fromX, fromY, toX, toY);
    speed_ = speed;
}

// ---- Boxes and distances -------------------------------------------------------------------

bool overlaps(const Box& a, const Box& b) {
    // The empty tests are needed: a box of zero width at x = 5 would pass the edge comparisons
    // against one from 0 to 10.
    return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

bool contains(const Box& b, double x, double y) {
    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double distance(const Box& b, double x, double y) {
    // Inside the box's extent both differences are at most 0, so the axis adds nothing. For a box
    // from 0 to 10 on both axes, the point (13, 14) gives 3 and 4, a distance of 5.
    double dx = std::max({b.left - x, 0.0, x - b.right});
    double dy = std::max({b.top - y, 0.0, y - b.bottom});
    return std::hypot(dx, dy);
}

double distance(const Box& a, const Box& b) {
    double dx = std::max({b.left - a.right, 0.0, a.left - b.right});
    double dy = std::max({b.top - a.bottom, 0.0, a.top - b.bottom});
    return std::hypot(dx, dy);
}

// ---- Shapes --------------------------------------------------------------------------------

Shape Shape::box(const Box& world) {
    Shape s;
    if (world.empty()) return s;
    s.kind_ = Kind::box;
    s.box_ = world;
    return s;
}

Shape Shape::grid(Grid g, const Placement& at) {
    // A zero scale would make the map impossible to invert below, so it yields the empty shape.
    if (g.cols <= 0 || g.rows <= 0 || at.xscale == 0 || at.yscale == 0) return {};

    // Local to world: scale, then turn counter-clockwise on a screen whose y grows downward.
    double c = dcos(at.angle), s = dsin(at.angle);
    double a = c * at.xscale, b = s * at.yscale;   // world x = a*lx + b*ly
    double cc = -s * at.xscale, d = c * at.yscale; // world y = cc*lx + d*ly
    double w = g.cols * g.cellW, h = g.rows * g.cellH;

    // All four corners are tried because turning or mirroring can make any of them the outermost.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (double lx : {g.left, g.left + w}) {
        for (double ly : {g.top, g.top + h}) {
            double wx = at.x + a * lx + b * ly, wy = at.y + cc * lx + d * ly;
            minX = std::min(minX, wx), maxX = std::max(maxX, wx);
            minY = std::min(minY, wy), maxY = std::max(maxY, wy);
        }
    }

    Shape shape;
    // A box that stays square to the axes needs no pixels.
    if (g.solid.empty() && ((b == 0 && cc == 0) || (a == 0 && d == 0))) {
        // At 90 degrees a and d are exactly 0, so a box 10 wide and 4 high becomes a plain box 4
        // wide and 10 high.
        shape.kind_ = Kind::box;
        shape.box_ = {minX, minY, maxX, maxY};
        return shape;
    }

    // This works out to xscale times yscale, whatever the angle, so the check for zero scales at
    // the top also guards the divisions.
    double det = a * d - b * cc;
    g.px = at.x, g.py = at.y;
    g.ia = d / det, g.ib = -b / det, g.ic = -cc / det, g.id = a / det;
    shape.kind_ = Kind::pixels;
    shape.box_ = {minX, minY, maxX, maxY};
    shape.grid_ = g;
    return shape;
}

Shape Shape::sprite(const SpriteInfo& sprite, double frame, const Placement& at) {
    Grid g;
    g.cellW = g.cellH = sprite.pixelSize;
    // Turns an art pixel into a local position measured from the sprite's origin: column 2 with
    // originX 8 and pixelSize 4 starts at -24.
    auto origin = [&](int col, int row) {
        g.left = (col - sprite.originX) * sprite.pixelSize;
        g.top = (row - sprite.originY) * sprite.pixelSize;
    };

    if (sprite.shape == ShapeKind::mask) {
        if (sprite.masks.empty() || sprite.width <= 0 || sprite.height <= 0) return {};
        auto count = static_cast<double>(sprite.masks.size());
        // With 4 masks, frame -0.5 floors to -1 and wraps to 3.
        double wrapped = std::fmod(std::floor(frame), count);
        if (wrapped < 0) wrapped += count;
        // This must stay a reference, since the span taken below points into the mask itself.
        const auto& mask = sprite.masks[static_cast<std::size_t>(wrapped)];
        // A mask shorter than the sprite's area gives the empty shape, so the scan below cannot
        // read past its end.
        if (mask.size() < static_cast<std::size_t>(sprite.width) * sprite.height) return {};

        // Crop to the solid pixels, so the bounds are tight and the scans short.
        int left = sprite.width, top = sprite.height, right = -1, bottom = -1;
        for (int row = 0; row < sprite.height; ++row) {
            for (int col = 0; col < sprite.width; ++col) {
                if (!mask[static_cast<std::size_t>(row * sprite.width + col)]) continue;
                left = std::min(left, col), right = std::max(right, col);
                top = std::min(top, row), bottom = std::max(bottom, row);
            }
        }
        if (right < 0) return {};
        origin(left, top);
        g.cols = right - left + 1;
        g.rows = bottom - top + 1;
        // The rows still lie a full sprite width apart after cropping. In a sprite 16 wide cropped
        // at column 3, row 2, the span begins at byte 35 and its next row at 51.
        g.stride = sprite.width;
        g.solid = std::span(mask).subspan(static_cast<std::size_t>(top * sprite.width + left));
        return grid(g, at);
    }

    const IntRect& r = sprite.box;
    // The right and bottom edges are included in the box, so equal edges still mean one pixel;
    // left 3 and right 6 span 4.
    if (r.right < r.left || r.bottom < r.top) return {};
    origin(r.left, r.top);
    // One cell the size of the whole box.
    g.cellW *= r.right - r.left + 1;
    g.cellH *= r.bottom - r.top + 1;
    g.cols = g.rows = 1;
    return grid(g, at);
}

Shape Shape::localBox(const Box& local, const Placement& at) {
    if (local.empty()) return {};
    Grid g;
    g.left = local.left, g.top = local.top;
    g.cellW = local.width(), g.cellH = local.height();
    g.cols = g.rows = 1;
    return grid(g, at);
}

Box Shape::bounds() const {
    if (kind_ != Kind::pixels) return box_;
    int x0, x1, y0, y1;
    // A sliver can cover no pixel centre: from 0.6 to 1.4 both ends become 1, and the bounds are
    // empty although empty() answers false.
    centresWithin(box_.left, box_.right, x0, x1);
    centresWithin(box_.top, box_.bottom, y0, y1);
    return {double(x0), double(y0), double(x1), double(y1)};
}

Shape Shape::offset(double dx, double dy) const {
    Shape s = *this;
    // The box and the grid's position must move together; the inverse map holds only scale and
    // turn, so it stays as it is.
    s.box_ = box_.offset(dx, dy);
    s.grid_.px += dx;
    s.grid_.py += dy;
    return s;
}

bool Shape::pixelSolid(int wx, int wy) const {
    // The pixel's centre is carried back into local space. With scale 2, position 10, left 0 and
    // cells 1 wide, pixel 13 gives 3.5, then 1.75, so column 1.
    double dx = wx + 0.5 - grid_.px, dy = wy + 0.5 - grid_.py;
    double lx = grid_.ia * dx + grid_.ib * dy - grid_.left;
    double ly = grid_.ic * dx + grid_.id * dy - grid_.top;
    double col = std::floor(lx / grid_.cellW), row = std::floor(ly / grid_.cellH);
    // The range is checked while the values are still doubles, before they are turned into
    // unsigned indices.
    if (col < 0 || row < 0 || col >= grid_.cols || row >= grid_.rows) return false;
    if (grid_.solid.empty()) return true;
    return grid_.solid[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.stride) +
                       static_cast<std::size_t>(col)] != 0;
}

bool Shape::contains(double x, double y) const {
    switch (kind_) {
    case Kind::none:
        return false;
    case Kind::box:
        return engine::contains(box_, x, y);
    case Kind::pixels:
        return pixelSolid(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }
    return false;
}

bool Shape::crossedBy(double x1, double y1, double x2, double y2) const {
    if (x1 == x2 && y1 == y2) return contains(x1, y1);
    double dx = x2 - x1, dy = y2 - y1;
    switch (kind_) {
    case Kind::none:
        return false;
    case Kind::box:
        return segmentMeetsOpenBox(x1, y1, dx, dy, box_.left, box_.top, box_.right, box_.bottom);
    case Kind::pixels:
        break;
    }

    // Row by row through the world pixels the segment passes inside of.
    Box b = bounds();
    // A level segment on a whole y, such as 5, gives equal first and last rows and meets nothing,
    // as it only runs along pixel edges.
    int rowFirst = static_cast<int>(std::max(b.top, std::floor(std::min(y1, y2))));
    int rowLast = static_cast<int>(std::min(b.bottom, std::ceil(std::max(y1, y2))));
    for (int row = rowFirst; row < rowLast; ++row) {
        Span t = strictlyBetween(y1, dy, row, row + 1.0);
        double lo = std::max(t.lo, 0.0), hi = std::min(t.hi, 1.0);
        if (!(lo < hi)) continue;
        if (dx == 0) {
            // Straight down a column: inside a pixel only off its edges.
            double col = std::floor(x1);
            // A whole x lies on the border between two columns and inside neither.
            if (col != x1 && col >= b.left && col < b.right &&
                pixelSolid(static_cast<int>(col), row))
                return true;
            continue;
        }
        double xa = x1 + lo * dx, xb = x1 + hi * dx;
        if (xa > xb) std::swap(xa, xb);
        int first = static_cast<int>(std::max(b.left, std::floor(xa)));
        // The ceiling is excluded: a stretch from 2.3 to 4.0 tries columns 2 and 3, since it
        // merely reaches the edge of 4.
        int last = static_cast<int>(std::min(b.right, std::ceil(xb)));
        for (int col = first; col < last; ++col)
            if (pixelSolid(col, row)) return true;
    }
    return false;
}

bool overlaps(const Shape& a, const Shape& b) {
    using Kind = Shape::Kind;
    if (a.empty() || b.empty()) return false;
    // Two boxes must not fall through to the pixel test: one ending at 2.3 and one starting at 2.6
    // would both cover pixel 2 and seem to meet.
    if (a.kind_ == Kind::box && b.kind_ == Kind::box) return overlaps(a.box_, b.box_);

    Box ab = a.bounds(), bb = b.bounds();
    if (!overlaps(ab, bb)) return false;
    // World pixels that both shapes could cover; a box covers a pixel when it reaches inside it.
    int x0 = static_cast<int>(std::floor(std::max(ab.left, bb.left)));
    int x1 = static_cast<int>(std::ceil(std::min(ab.right, bb.right)));
    int y0 = static_cast<int>(std::floor(std::max(ab.top, bb.top)));
    int y1 = static_cast<int>(std::ceil(std::min(ab.bottom, bb.bottom)));
    auto covers = [](const Shape& s, int x, int y) {
        return s.kind_ == Kind::box ? overlaps(s.box_, Box{double(x), double(y), x + 1.0, y + 1.0})
                                    : s.pixelSolid(x, y);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (covers(a, x, y) && covers(b, x, y)) return true;
    return false;
}

} // namespace engine
