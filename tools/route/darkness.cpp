// What the covers and the darkness leave to be seen: a cover hides what lies wholly under it, the
// darkness is judged pixel by pixel from the pictures as they are drawn.
#include "tools/route/darkness.hpp"

#include "engine/text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace route {

const std::vector<std::uint8_t>& Pictures::frame(engine::SpriteId sprite, int frame) {
    const auto* info = assets_.find(sprite);
    if (info && info->streamed) {
        streamed_ = assets_.framePixels(sprite, frame);
        return streamed_;
    }
    auto [kept, fresh] = kept_.try_emplace({sprite.hash, frame});
    if (fresh && info) kept->second = assets_.framePixels(sprite, frame);
    return kept->second;
}

namespace {

struct Point {
    double x = 0, y = 0;
};

/// A box of the room, grown round the points it takes.
struct Box {
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;

    static Box everywhere() {
        return {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    }
    bool empty() const { return !(right > left && bottom > top); }
    bool holds(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    void take(Point p) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    Box meet(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    std::array<Point, 4> corners() const {
        return {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}};
    }
};

/// A picture as the renderer lays it out: the rectangle of art pixels it draws and where each of
/// them lands in the room.
struct Laid {
    const std::vector<std::uint8_t>* pixels = nullptr;
    int rowWidth = 0;                             ///< the whole picture's width, its rows' length
    int left = 0, top = 0, width = 0, height = 0; ///< the art pixels drawn
    double fromX = 0, fromY = 0;                  ///< the drawn rectangle's corner from the place
    double kx = 1, ky = 1;                        ///< room pixels to an art pixel
    double cs = 1, sn = 0;                        ///< the turn
    double x = 0, y = 0;

    static std::optional<Laid> of(const engine::DrawSprite& s, Pictures& pictures) {
        if (!(s.alpha > 0)) return std::nullopt;
        const auto* info = pictures.assets().find(s.sprite);
        if (!info || info->width <= 0 || info->height <= 0) return std::nullopt;
        const auto& pixels = pictures.frame(s.sprite, s.frame);
        if (pixels.size() != static_cast<std::size_t>(info->width) * info->height)
            return std::nullopt;
        Laid l;
        l.pixels = &pixels;
        l.rowWidth = info->width;
        l.width = info->width;
        l.height = info->height;
        l.fromX = -info->originX;
        l.fromY = -info->originY;
        if (s.part) {
            // A part is drawn with its own top left at the place.
            l.left = std::clamp(s.partLeft, 0, info->width);
            l.top = std::clamp(s.partTop, 0, info->height);
            l.width = std::clamp(s.partWidth, 0, info->width - l.left);
            l.height = std::clamp(s.partHeight, 0, info->height - l.top);
            l.fromX = l.fromY = 0;
        }
        if (l.width <= 0 || l.height <= 0) return std::nullopt;
        l.kx = static_cast<double>(info->pixelSize) * s.xscale;
        l.ky = static_cast<double>(info->pixelSize) * s.yscale;
        if (l.kx == 0 || l.ky == 0) return std::nullopt;
        const double turn = s.angle * std::numbers::pi / 180.0;
        l.cs = std::cos(turn);
        l.sn = std::sin(turn);
        l.x = s.x;
        l.y = s.y;
        return l;
    }

    /// Where a point of the picture, in art pixels, lands in the room.
    Point room(double u, double v) const {
        const double lx = (fromX + u - left) * kx, ly = (fromY + v - top) * ky;
        return {x + lx * cs + ly * sn, y - lx * sn + ly * cs};
    }
    /// The point of the picture, in art pixels, that lands on a point of the room.
    Point art(Point p) const {
        const double dx = p.x - x, dy = p.y - y;
        const double lx = cs * dx - sn * dy, ly = sn * dx + cs * dy;
        return {lx / kx - fromX + left, ly / ky - fromY + top};
    }
    /// The palette index drawn on a point of the room; none off the drawn rectangle.
    std::optional<std::uint8_t> at(Point p) const {
        const Point a = art(p);
        const double u = std::floor(a.x), v = std::floor(a.y);
        if (u < left || u >= left + width || v < top || v >= top + height) return std::nullopt;
        return (*pixels)[static_cast<std::size_t>(v) * rowWidth + static_cast<std::size_t>(u)];
    }
    /// The room's box round the art pixels from (u0, v0) to (u1, v1).
    Box round(double u0, double v0, double u1, double v1) const {
        Box b;
        for (const Point c : {room(u0, v0), room(u1, v0), room(u1, v1), room(u0, v1)}) b.take(c);
        return b;
    }
    Box bounds() const { return round(left, top, left + width, top + height); }
};

/// One picture of the darkness: where it hides, and the box round what it leaves lit.
struct Dark {
    Laid laid;
    std::array<bool, 256> opaque{}; ///< by palette index: hides what is under it
    Box light;                      ///< round its clear pixels

    bool hides(Point p) const {
        const auto index = laid.at(p);
        return index && opaque[*index];
    }
    /// The box lies wholly in its field: what of it is seen, is seen through its light.
    bool covers(const Box& b) const {
        const auto c = b.corners();
        return std::all_of(c.begin(), c.end(), [&](Point p) { return laid.at(p).has_value(); });
    }
};

std::optional<Dark> darkOf(const engine::DrawSprite& s, Pictures& pictures) {
    if (s.alpha < darknessHides || s.blend != engine::Blend::normal) return std::nullopt;
    auto laid = Laid::of(s, pictures);
    if (!laid) return std::nullopt;
    Dark d;
    d.laid = *laid;
    const auto& palette = pictures.assets().palette().rgba;
    bool any = false;
    for (std::size_t i = 0; i < palette.size() && i < d.opaque.size(); ++i) {
        d.opaque[i] = i != 0 && (palette[i] >> 24) / 255.0 * s.alpha >= darknessHides;
        any = any || d.opaque[i];
    }
    if (!any) return std::nullopt;
    // The art box round the pixels that let light through, then that box in the room.
    // A whole frame's is kept; a part's is found afresh.
    Pictures::ClearBox partOnly;
    auto& clear = s.part ? partOnly : pictures.clearBox(s.sprite, s.frame, s.alpha);
    if (!clear.made) {
        clear = {.made = true,
                 .left = laid->left + laid->width,
                 .top = laid->top + laid->height,
                 .right = -1,
                 .bottom = -1};
        for (int v = laid->top; v < laid->top + laid->height; ++v)
            for (int u = laid->left; u < laid->left + laid->width; ++u)
                if (!d.opaque[(*laid->pixels)[static_cast<std::size_t>(v) * laid->rowWidth +
                                              static_cast<std::size_t>(u)]]) {
                    clear.any = true;
                    clear.left = std::min(clear.left, u);
                    clear.top = std::min(clear.top, v);
                    clear.right = std::max(clear.right, u);
                    clear.bottom = std::max(clear.bottom, v);
                }
    }
    if (clear.any) d.light = laid->round(clear.left, clear.top, clear.right + 1, clear.bottom + 1);
    return d;
}

/// The part of a thing's box to search for light: off the screen nothing is seen, and a thing
/// wholly in the field is seen only within the box of its light.
Box searched(const Dark& dark, const Box& thing, const Box& screen) {
    const Box shown = thing.meet(screen);
    if (shown.empty()) return shown;
    return dark.covers(shown) ? shown.meet(dark.light) : shown;
}

/// Some pixel of the picture lands in the light within the box. A pixel larger than half the
/// darkness's is tried at nine points, so that a corner of it in a clear pixel counts.
bool spriteLit(const Laid& thing, const Dark& dark, const Box& within,
               const engine::Palette& palette) {
    Box span;
    for (const Point c : within.corners()) span.take(thing.art(c));
    const int u0 = std::max(thing.left, static_cast<int>(std::floor(span.left)));
    const int v0 = std::max(thing.top, static_cast<int>(std::floor(span.top)));
    const int u1 = std::min(thing.left + thing.width - 1, static_cast<int>(std::floor(span.right)));
    const int v1 =
        std::min(thing.top + thing.height - 1, static_cast<int>(std::floor(span.bottom)));
    const double fine = std::abs(dark.laid.kx) / 2;
    const int nu = std::abs(thing.kx) > fine ? 3 : 1, nv = std::abs(thing.ky) > fine ? 3 : 1;
    for (int v = v0; v <= v1; ++v)
        for (int u = u0; u <= u1; ++u) {
            const auto index = (*thing.pixels)[static_cast<std::size_t>(v) * thing.rowWidth +
                                               static_cast<std::size_t>(u)];
            if (index == 0 || index >= palette.rgba.size() || (palette.rgba[index] >> 24) == 0)
                continue;
            for (int b = 0; b < nv; ++b)
                for (int a = 0; a < nu; ++a) {
                    const Point p = thing.room(u + (a + 0.5) / nu, v + (b + 0.5) / nv);
                    if (within.holds(p) && !dark.hides(p)) return true;
                }
        }
    return false;
}

/// Some point of the text's box, on a fine grid, lies in the light within the box.
bool boxLit(const Dark& dark, const Box& within) {
    constexpr double grid = 2;
    for (double y = within.top; y <= within.bottom; y += grid)
        for (double x = within.left; x <= within.right; x += grid)
            if (!dark.hides({x, y})) return true;
    return false;
}

std::optional<Box> textBox(const engine::DrawText& t, const engine::AssetCatalog& assets) {
    const auto* font = assets.find(t.font);
    if (!font) return std::nullopt;
    const auto size = engine::measureText(*font, t.utf8, t.wrapWidth, t.lineSpacing);
    const double w = size.width * std::abs(t.xscale), h = size.height * std::abs(t.yscale);
    const double left = t.halign == engine::HAlign::centre  ? t.x - w / 2
                        : t.halign == engine::HAlign::right ? t.x - w
                                                            : t.x;
    const double top = t.valign == engine::VAlign::middle   ? t.y - h / 2
                       : t.valign == engine::VAlign::bottom ? t.y - h
                                                            : t.y;
    return Box{left, top, left + w, top + h};
}

/// The room's box round what a command draws; none for what draws nothing that can be seen
/// (a line, the canvas drawn back). A layer repeated over the view lies everywhere it repeats.
std::optional<Box> drawnBox(const engine::DrawCommand& c, Pictures& pictures) {
    if (const auto* s = std::get_if<engine::DrawSprite>(&c)) {
        if (s->tileX || s->tileY) {
            if (s->tileRight > s->tileLeft && s->tileBottom > s->tileTop)
                return Box{s->tileLeft, s->tileTop, s->tileRight, s->tileBottom};
            return Box::everywhere();
        }
        const auto laid = Laid::of(*s, pictures);
        if (!laid) return std::nullopt;
        return laid->bounds();
    }
    if (const auto* t = std::get_if<engine::DrawText>(&c)) return textBox(*t, pictures.assets());
    if (const auto* r = std::get_if<engine::DrawRect>(&c))
        return Box{std::min(r->x1, r->x2), std::min(r->y1, r->y2), std::max(r->x1, r->x2),
                   std::max(r->y1, r->y2)};
    return std::nullopt;
}

/// The box an opaque cover fills; none for a command that is no cover.
std::optional<Box> coverOf(const engine::DrawCommand& c) {
    const auto* r = std::get_if<engine::DrawRect>(&c);
    if (!r || r->outline || r->alpha < coverHides) return std::nullopt;
    const Box b{std::min(r->x1, r->x2), std::min(r->y1, r->y2), std::max(r->x1, r->x2),
                std::max(r->y1, r->y2)};
    if (b.empty()) return std::nullopt;
    return b;
}

bool inside(const Box& part, const Box& cover) {
    return part.left >= cover.left && part.right <= cover.right && part.top >= cover.top &&
           part.bottom <= cover.bottom;
}

/// The views that show the room: the region of the room each shows and where on the canvas.
/// With none shown, the room is the canvas.
std::vector<engine::View> shownViews(const engine::DrawList& list) {
    std::vector<engine::View> views;
    for (const auto& v : list.views)
        if (v.visible && v.width > 0 && v.height > 0 && v.portWidth > 0 && v.portHeight > 0)
            views.push_back(v);
    if (views.empty()) views.push_back(engine::View{.visible = true});
    return views;
}

Box regionOf(const engine::View& v) { return {v.x, v.y, v.x + v.width, v.y + v.height}; }

/// The part of the room that a box of the canvas covers through a view.
Box throughView(const Box& canvas, const engine::View& v) {
    const Box port = canvas.meet({v.portX, v.portY, v.portX + v.portWidth, v.portY + v.portHeight});
    if (port.empty()) return port;
    const double kx = v.width / v.portWidth, ky = v.height / v.portHeight;
    return {v.x + (port.left - v.portX) * kx, v.y + (port.top - v.portY) * ky,
            v.x + (port.right - v.portX) * kx, v.y + (port.bottom - v.portY) * ky};
}

/// A thing of the room lies hidden when some view shows part of it and every view that does
/// shows that part under a cover: `coverIn` gives the cover's box of the room in each view.
template <class CoverIn>
bool hiddenInViews(const Box& thing, std::span<const engine::View> views, CoverIn coverIn) {
    bool shown = false;
    for (std::size_t v = 0; v < views.size(); ++v) {
        const Box part = thing.meet(regionOf(views[v]));
        if (part.empty()) continue;
        shown = true;
        const Box cover = coverIn(v);
        if (cover.empty() || !inside(part, cover)) return false;
    }
    return shown;
}

} // namespace

Seen seenOnScreen(const engine::DrawList& list, std::span<const engine::SpriteId> darkness,
                  Pictures& pictures) {
    Seen seen{seenPastDarkness(list, darkness, pictures),
              std::vector<bool>(list.screen.size(), true)};
    const auto views = shownViews(list);
    std::vector<std::optional<Box>> worldBoxes(list.world.size());
    for (std::size_t i = 0; i < list.world.size(); ++i)
        worldBoxes[i] = drawnBox(list.world[i], pictures);
    // A cover in the room hides what was drawn under it.
    for (std::size_t c = 0; c < list.world.size(); ++c) {
        const auto cover = coverOf(list.world[c]);
        if (!cover) continue;
        for (std::size_t i = 0; i < c; ++i)
            if (seen.world[i] && worldBoxes[i] &&
                hiddenInViews(*worldBoxes[i], views, [&](std::size_t) { return *cover; }))
                seen.world[i] = false;
    }
    // A cover on the screen hides what the views showed under it, and what the screen pass drew
    // under it.
    for (std::size_t c = 0; c < list.screen.size(); ++c) {
        const auto cover = coverOf(list.screen[c]);
        if (!cover) continue;
        for (std::size_t i = 0; i < list.world.size(); ++i)
            if (seen.world[i] && worldBoxes[i] &&
                hiddenInViews(*worldBoxes[i], views,
                              [&](std::size_t v) { return throughView(*cover, views[v]); }))
                seen.world[i] = false;
        for (std::size_t i = 0; i < c; ++i)
            if (const auto box = drawnBox(list.screen[i], pictures);
                seen.screen[i] && box && inside(*box, *cover))
                seen.screen[i] = false;
    }
    return seen;
}

bool hidesPoint(const engine::DrawSprite& darkness, double x, double y, Pictures& pictures) {
    const auto dark = darkOf(darkness, pictures);
    return dark && dark->hides({x, y});
}

std::vector<bool> seenPastDarkness(const engine::DrawList& list,
                                   std::span<const engine::SpriteId> darkness, Pictures& pictures) {
    std::vector<bool> seen(list.world.size(), true);
    if (darkness.empty()) return seen;
    // Only what a view shows is on the screen; with no view the room is shown whole.
    Box screen;
    for (const auto& v : list.views)
        if (v.visible) {
            screen.take({v.x, v.y});
            screen.take({v.x + v.width, v.y + v.height});
        }
    if (screen.empty()) screen = Box::everywhere();
    const auto& palette = pictures.assets().palette();

    for (std::size_t d = 0; d < list.world.size(); ++d) {
        const auto* over = std::get_if<engine::DrawSprite>(&list.world[d]);
        if (!over || std::find(darkness.begin(), darkness.end(), over->sprite) == darkness.end())
            continue;
        const auto dark = darkOf(*over, pictures);
        if (!dark) continue;
        for (std::size_t i = 0; i < d; ++i) {
            if (!seen[i]) continue;
            if (const auto* s = std::get_if<engine::DrawSprite>(&list.world[i])) {
                if (s->tileX || s->tileY) continue;
                const auto thing = Laid::of(*s, pictures);
                if (!thing) continue;
                const Box within = searched(*dark, thing->bounds(), screen);
                seen[i] = !within.empty() && spriteLit(*thing, *dark, within, palette);
            } else if (const auto* t = std::get_if<engine::DrawText>(&list.world[i])) {
                const auto box = textBox(*t, pictures.assets());
                if (!box) continue;
                const Box within = searched(*dark, *box, screen);
                seen[i] = !within.empty() && boxLit(*dark, within);
            }
        }
    }
    return seen;
}

} // namespace route
