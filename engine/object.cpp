#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {

namespace detail {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

const TypeInfo* findRegistered(std::string_view name) {
    const auto& types = registry();
    const auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

void addRegistered(const TypeInfo& info) {
    auto [it, added] = registry().emplace(info.name, &info);
    if (!added && it->second != &info) {
        // Two types under one name would let a room place the wrong one; stop at once.
        std::fprintf(stderr, "two object types are registered as \"%s\"\n", info.name.c_str());
        std::abort();
    }
}

} // namespace detail

// ---- Motion ---------------------------------------------------------------------------------

namespace {
constexpr double pi = 3.14159265358979323846;

// Exact at the multiples of 90, so a walk straight up never drifts sideways.
double cosDeg(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    if (r == 0) return 1;
    if (r == 90 || r == -270) return 0;
    if (r == 180 || r == -180) return -1;
    if (r == 270 || r == -90) return 0;
    return std::cos(degrees * pi / 180);
}
double sinDeg(double degrees) { return cosDeg(degrees - 90); }
} // namespace

double Instance::hspeed() const { return speed_ * cosDeg(direction_); }
double Instance::vspeed() const { return -speed_ * sinDeg(direction_); }

namespace {
void fromComponents(double h, double v, double& speed, double& direction) {
    if (h == 0 && v == 0) {
        speed = 0;
        return;
    }
    speed = std::hypot(h, v);
    double d = std::atan2(-v, h) * 180 / pi;
    if (d < 0) d += 360;
    direction = d;
}
} // namespace

void Instance::setHspeed(double h) { fromComponents(h, vspeed(), speed_, direction_); }
void Instance::setVspeed(double v) { fromComponents(hspeed(), v, speed_, direction_); }

void Instance::moveToward(double tx, double ty, double speedValue) {
    if (tx != x || ty != y) {
        double d = std::atan2(-(ty - y), tx - x) * 180 / pi;
        if (d < 0) d += 360;
        direction_ = d;
    }
    speed_ = speedValue;
}

// ---- Shape ----------------------------------------------------------------------------------

void Instance::setBox(double left, double top, double right, double bottom) {
    hasBox_ = true;
    boxLeft_ = left;
    boxTop_ = top;
    boxRight_ = right;
    boxBottom_ = bottom;
}

Instance::Bounds Instance::boundsAt(double atX, double atY) const {
    double l, t, r, b;
    if (hasBox_) {
        l = boxLeft_ * xscale;
        r = boxRight_ * xscale;
        t = boxTop_ * yscale;
        b = boxBottom_ * yscale;
    } else {
        const SpriteInfo* info = world_ ? world_->sprite(mask.valid() ? mask : sprite) : nullptr;
        if (!info) return {};
        const double pixel = static_cast<double>(info->pixelSize);
        const double ox = static_cast<double>(info->originX);
        const double oy = static_cast<double>(info->originY);
        const double px = pixel * xscale, py = pixel * yscale;
        l = (info->box.left - ox) * px;
        r = (info->box.right + 1 - ox) * px;
        t = (info->box.top - oy) * py;
        b = (info->box.bottom + 1 - oy) * py;
    }
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return {atX + l, atY + t, atX + r, atY + b};
}

// ---- Life -------------------------------------------------------------------------------------

void Instance::destroy() {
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
template <class C> C& push(World& world, C command) {
    static thread_local DrawCommand scratch;
    std::vector<DrawCommand>* target = world.drawTarget();
    if (!target) {
        // Drawing outside the draw passes reaches no picture.
        scratch = command;
        return std::get<C>(scratch);
    }
    target->emplace_back(command);
    return std::get<C>(target->back());
}

int wrapFrame(const SpriteInfo* info, double frame) {
    if (!info || info->frames <= 0 || !std::isfinite(frame)) return 0;
    const auto n = static_cast<long long>(info->frames);
    long long f = static_cast<long long>(std::floor(frame)) % n;
    if (f < 0) f += n;
    return static_cast<int>(f);
}
} // namespace

void Instance::drawSelf() {
    if (!sprite.valid() || alpha <= 0) return;
    DrawSprite& d = drawSprite(sprite, frame, x, y);
    d.xscale = xscale;
    d.yscale = yscale;
    d.angle = angle;
    d.colour = colour;
    d.alpha = alpha;
}

DrawSprite& Instance::drawSprite(SpriteId s, double f, double atX, double atY) {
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
    return push(*world_, DrawText{.font = font, .utf8 = std::string(utf8), .x = atX, .y = atY});
}

DrawCanvas& Instance::drawCanvas(double canvasAlpha, Blend blend) {
    return push(*world_, DrawCanvas{.alpha = canvasAlpha, .blend = blend});
}

} // namespace engine
