/*
 * Keeps the registry that finds object types by name, and carries out what instances do: motion,
 * collision shapes, path walks, steering, removal and drawing. An instance stores its own state,
 * such as its velocity, walk and steering memory, and reaches assets, sounds, random numbers and
 * the draw list through world_. Most of these calls therefore need an instance that already
 * belongs to a world. Movement code writes its result back into the instance, while drawing code
 * only queues commands.
 */
#include "engine/world.hpp"

#include "engine/assets.hpp"
#include "engine/steering.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {

namespace detail {

namespace {
// Built on first call, so static registrations in other .cpp files can run in whatever order they
// come. The transparent std::less<> lets find() take a string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

// The numbers follow the order in which types are first met, so they are no lasting identity to
// store. The atomic keeps them distinct when two threads meet new types at once.
std::uint32_t countType() {
    static std::atomic<std::uint32_t> counted{0};
    return counted++;
}

const TypeInfo* findRegistered(std::string_view name) {
    const auto& types = registry();
    const auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> allRegistered() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : registry()) all.push_back(info);
    return all;
}

void addRegistered(const TypeInfo& info) {
    // emplace leaves an existing entry alone, so registering the same TypeInfo again passes. The
    // map keeps only its address, which must stay valid, as the static inside typeInfo() does. The
    // key is a copy of the name, so the name has to be final before this call.
    auto [it, added] = registry().emplace(info.name, &info);
    if (!added && it->second != &info) {
        // Two types under one name would let a room place the wrong one; stop at once.
        std::fprintf(stderr, "two object types are registered as \"%s\"\n", info.name.c_str());
        std::abort();
    }
}

} // namespace detail

// Null when nothing registered the name that the solid carries.
const TypeInfo* typeOf(const Solid& solid) { return typeNamed(solid.type); }
const TypeInfo* typeOf(const PlacedInstance& placed) { return typeNamed(placed.type); }

// ---- Motion ---------------------------------------------------------------------------------
// The instance's speed and direction are the one lasting velocity of geometry.hpp.

double Instance::hspeed() const { return Velocity(speed_, direction_).hspeed(); }
double Instance::vspeed() const { return Velocity(speed_, direction_).vspeed(); }

// Only speed and direction are stored, so setting one component rebuilds the whole velocity and
// writes both values back.
void Instance::setHspeed(double h) {
    Velocity v(speed_, direction_);
    v.setHspeed(h);
    setMotion(v.speed(), v.direction());
}

void Instance::setVspeed(double vs) {
    Velocity v(speed_, direction_);
    v.setVspeed(vs);
    setMotion(v.speed(), v.direction());
}

void Instance::moveToward(double tx, double ty, double speedValue) {
    Velocity v(speed_, direction_);
    v.toward(x, y, tx, ty, speedValue);
    setMotion(v.speed(), v.direction());
}

// ---- Shape ----------------------------------------------------------------------------------

void Instance::setBox(double left, double top, double right, double bottom) {
    hasBox_ = true;
    boxLeft_ = left;
    boxTop_ = top;
    boxRight_ = right;
    boxBottom_ = bottom;
}

namespace {
/// A box laid at (x, y) by a scale alone.
Box scaledBox(double x, double y, double xscale, double yscale, double left, double top,
              double right, double bottom) {
    double l = left * xscale, r = right * xscale, t = top * yscale, b = bottom * yscale;
    // A negative scale mirrors the box and would leave its sides in the wrong order. With left -4,
    // right 12 and xscale -1 the products are 4 and -12; swapped and laid at x 100, the box runs
    // from 88 to 104.
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return {x + l, y + t, x + r, y + b};
}
} // namespace

const SpriteInfo* Instance::shapeSprite() const {
    return world_ ? world_->sprite(mask.valid() ? mask : sprite) : nullptr;
}

// The two empty answers differ: nullopt sends shapeAt() on to the general shape, while Box{} says
// there is nothing to collide with.
std::optional<Box> Instance::plainBoxAt(double atX, double atY) const {
    if (angle != 0) return std::nullopt;
    if (hasBox_)
        return scaledBox(atX, atY, xscale, yscale, boxLeft_, boxTop_, boxRight_, boxBottom_);
    const SpriteInfo* info = shapeSprite();
    if (!info) return Box{};
    if (info->shape != ShapeKind::box) return std::nullopt;
    const IntRect& r = info->box;
    if (r.right < r.left || r.bottom < r.top) return Box{};
    const double pixel = info->pixelSize, ox = info->originX, oy = info->originY;
    // The sprite's box counts its last pixel as inside, hence the + 1: left 2 and right 5 cover
    // four pixels, from 2 to 6. Taking the origin off before scaling makes a mirrored box flip
    // about the origin.
    return scaledBox(atX, atY, xscale, yscale, (r.left - ox) * pixel, (r.top - oy) * pixel,
                     (r.right + 1 - ox) * pixel, (r.bottom + 1 - oy) * pixel);
}

// The fast box comes first. What is left is a turned run-time box, or a sprite that is turned or
// not box-shaped; only the sprite's shape depends on the frame.
Shape Instance::shapeAt(double atX, double atY) const {
    if (const auto box = plainBoxAt(atX, atY)) return Shape::box(*box);
    const Placement at{.x = atX, .y = atY, .xscale = xscale, .yscale = yscale, .angle = angle};
    if (hasBox_) return Shape::localBox({boxLeft_, boxTop_, boxRight_, boxBottom_}, at);
    const SpriteInfo* info = shapeSprite();
    return info ? Shape::sprite(*info, frame, at) : Shape();
}

Instance::Bounds Instance::boundsAt(double atX, double atY) const {
    const Shape s = shapeAt(atX, atY);
    if (s.empty()) return {};
    const Box b = s.bounds();
    return {b.left, b.top, b.right, b.bottom};
}

// ---- Paths ------------------------------------------------------------------------------------

void Instance::pathStart(PathId id, double speedValue, PathEnd end, bool absolute) {
    const PathInfo* info = world_->assets().find(id);
    // An unknown path is logged and a walk already under way goes on unchanged.
    if (!info) {
        world_->log("no path named " + std::string(id.name));
        return;
    }
    pathStart(Path(*info), speedValue, end, absolute);
}

void Instance::pathStart(const Path& walked, double speedValue, PathEnd end, bool absolute) {
    // The copy is what walk_ refers to from here on, so the temporary made by the overload above
    // may go.
    path_ = std::make_shared<const Path>(walked);
    walk_ = PathWalk::begin(*path_, speedValue, end, !absolute, x, y);
    if (speedValue < 0) {
        // Walking backward starts from the end, and a relative walk lays the end under it.
        walk_.position = 1;
        // Position must already be 1, so that where() gives the path's end. If that is (400, 50)
        // and the instance stands at (300, 50), offsetX drops by 100 and the end lands under the
        // instance.
        if (!absolute) {
            const PathSample endPoint = walk_.where(*path_);
            walk_.offsetX += x - endPoint.x;
            walk_.offsetY += y - endPoint.y;
        }
    }
    // A path of length 0 is at its end at once; the path pass tells the instance so.
    if (path_->length() == 0) walk_.position = speedValue < 0 ? 0 : 1;
}

// The path and position are kept, so path() and pathPosition() still answer after the stop.
void Instance::pathStop() { walk_.walking = false; }

// ---- Steering -----------------------------------------------------------------------------------

bool Instance::stepToward(double goalX, double goalY, double speedValue,
                          const SteerSettings& settings, Type around) {
    const Blocked blocked = BlockedBy::of(*world_, *this, around);
    // Game code may have changed the direction since the last call, so it is copied in before
    // steering and back out after.
    steer_.direction = direction_;
    const SteerStep s =
        speedValue < 0 ? steerAway(steer_, x, y, goalX, goalY, -speedValue, settings, blocked)
                       : steerToward(steer_, x, y, goalX, goalY, speedValue, settings, blocked);
    // Writes the position directly; the lasting speed_ is neither used nor changed.
    x = s.x;
    y = s.y;
    direction_ = steer_.direction;
    return s.arrived;
}

bool Instance::pathToward(double goalX, double goalY, double speedValue, Type around, double cell) {
    const Box room{0, 0, double(world_->roomWidth()), double(world_->roomHeight())};
    const auto way =
        findPath(x, y, goalX, goalY, cell, room, BlockedBy::of(*world_, *this, around));
    // Returns before pathStart(), so a walk under way survives a failed search.
    if (!way) return false;
    // The walk must be absolute because the search ran in room coordinates. It is a single search:
    // the way is not updated if the obstacles move later.
    pathStart(*way, speedValue, PathEnd::stop, true);
    return true;
}

// ---- Life -------------------------------------------------------------------------------------

void Instance::destroy() {
    // removing_ stops destroyed() from starting the removal again by calling destroy(). gone_ is
    // set only afterwards, so alive() holds while the event runs. The timeline is cleared last,
    // which also drops one started inside the event.
    if (gone_ || removing_) return;
    removing_ = true;
    destroyed();
    gone_ = true;
    timeline_ = nullptr;
}

void Instance::deactivate() {
    if (world_ && !gone_) world_->deactivate(*this);
}

void Instance::activate() {
    if (world_ && !gone_) world_->activate(*this);
}

void Instance::startTimeline(const TimelineBase& timeline, int position) {
    // The owner may be the instance's type or one of its parents. On a mismatch the timeline
    // already running is kept.
    if (!type_->isA(timeline.owner())) {
        world_->log("timeline " + timeline.name() + " is not for " + type_->name);
        return;
    }
    timeline_ = &timeline;
    timelinePosition_ = position;
}

// ---- Shortcuts ----------------------------------------------------------------------------

InputState& Instance::input() const { return world_->input(); }
SoundClock& Instance::sound() const { return world_->sound(); }
std::uint64_t Instance::play(SoundId s, bool loop) { return world_->sound().play(s, loop); }
void Instance::stop(SoundId s) { world_->sound().stop(s); }
bool Instance::playing(SoundId s) const { return world_->sound().playing(s); }
void Instance::setGain(SoundId s, double gain, double milliseconds) {
    world_->sound().setGain(s, gain, milliseconds);
}
int Instance::randomInt(int lo, int hi) const { return world_->random().range(lo, hi); }

// ---- Drawing ------------------------------------------------------------------------------

namespace {
// Returns the queued command itself so that the caller can go on setting its fields. Use the
// reference before the next draw call, since growing the vector can move its elements.
template <class C> C& push(World& world, C command) {
    static thread_local DrawCommand scratch;
    std::vector<DrawCommand>* target = world.drawTarget();
    if (!target) {
        // Drawing outside the draw passes reaches no picture.
        scratch = command;
        // The caller still gets something to write to; the next such call on this thread
        // overwrites it.
        return std::get<C>(scratch);
    }
    target->emplace_back(command);
    return std::get<C>(target->back());
}

int wrapFrame(const SpriteInfo* info, double frame) {
    // Infinity and NaN have no integer value to convert to, so they are caught before the cast.
    if (!info || info->frames <= 0 || !std::isfinite(frame)) return 0;
    const auto n = static_cast<long long>(info->frames);
    // Floor, not truncation, keeps negative frames in step: with 4 frames, -0.5 floors to -1 and
    // wraps to 3, while 5.7 becomes 5 and wraps to 1.
    long long f = static_cast<long long>(std::floor(frame)) % n;
    if (f < 0) f += n;
    return static_cast<int>(f);
}
} // namespace

void Instance::drawSelf() {
    // Does not look at visible, only at the sprite and the opacity.
    if (!sprite.valid() || alpha <= 0) return;
    DrawSprite& d = drawSprite(sprite, frame, x, y);
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.colour = colour;
    d.alpha = alpha;
}

DrawSprite& Instance::drawSprite(SpriteId s, double f, double atX, double atY) {
    // Takes nothing from the instance's own scale, angle or tint; drawSelf() adds those through
    // the reference. A sprite without catalog entry is still queued, at frame 0.
    return push(
        *world_,
        DrawSprite{.sprite = s, .frame = wrapFrame(world_->sprite(s), f), .x = atX, .y = atY});
}

DrawRect& Instance::drawRect(double x1, double y1, double x2, double y2, Colour c, bool outline) {
    return push(*world_,
                DrawRect{.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = c, .outline = outline});
}

DrawLine& Instance::drawLine(double x1, double y1, double x2, double y2, double width, Colour c) {
    return push(*world_,
                DrawLine{.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .width = width, .colour = c});
}

DrawText& Instance::drawText(FontId font, std::string_view utf8, double atX, double atY) {
    // The text is copied because the queued command can outlive the characters the view points to.
    return push(*world_, DrawText{.font = font, .utf8 = std::string(utf8), .x = atX, .y = atY});
}

DrawCanvas& Instance::drawCanvas(double canvasAlpha, Blend blend) {
    return push(*world_, DrawCanvas{.alpha = canvasAlpha, .blend = blend});
}

} // namespace engine
