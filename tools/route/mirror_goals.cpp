// Goals of the mirror in the master bedroom: three shots up into the glass, each with the gun
// taken anew in the hall, the hand that takes him down into the pit, and the demon there, worn
// down with the cross from as far off as the light reaches and run from when it comes too near.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/goals.hpp"

#include "chapter1/finale/gun.hpp"
#include "chapter1/house/links.hpp"
#include "chapter1/john.hpp"
#include "chapter1/mirror/hellzone.hpp"
#include "chapter1/mirror/mirror.hpp"
#include "chapter1/notes.hpp"

#include "assets/chapter1.hpp"

#include <cmath>

namespace route {

using namespace chapter1;
using engine::Type;

namespace {

const Type walls = chapter1Walls();

/// Where he stands to shoot up into the glass: under its middle, on the first free floor.
std::optional<std::pair<double, double>> belowGlass(Run& run, const Body& j) {
    const auto glass = run.sight.first(spr_CH1_brokenMirror);
    if (!glass) return std::nullopt;
    const auto b = bodyOf(run, spr_CH1_brokenMirror);
    const double x = glass->x + (b.left + b.right) / 2;
    for (double y = glass->y + b.bottom + 60; y < run.map.height() - 60; y += 12)
        if (!run.map.blocked(j.box, x, y, walls)) return std::pair{x, y + 24};
    return std::nullopt;
}

/// The demon of the pit: burnt while it comes at him, run from when it comes too near. He sees
/// it on the screen and judges its pace from picture to picture; it blinks while it rises and
/// while it falls, and stands out whole while it hunts.
void fightDemon(Run& run, const Body& j, const Sight::Sprite& demon) {
    auto& m = run.memory;
    auto& seen = run.watch.demon;
    const double hx = j.x, hy = j.y;
    const int step = run.sight.step;
    const bool lately = seen.seen && step - seen.at == 1;
    const double moved = lately ? std::hypot(demon.x - seen.x, demon.y - seen.y) : 0;
    const double was = lately ? std::hypot(seen.x - hx, seen.y - hy) : 1e9;
    seen = {true, demon.x, demon.y, step};
    if (lately && moved > 0.5 && moved < 20) m.demonPace = std::max(m.demonPace, moved);
    const bool hunting = lately && moved > 0.5 && std::hypot(demon.x - hx, demon.y - hy) < was;
    // Its body stands tall over its feet: how near it is, is the gap between the two bodies.
    const auto mineBox = bodyOf(j), itsBox = bodyOf(run, spr_CH1_mirrorDemon);
    const auto gapAt = [&](double jx, double jy, double ex, double ey) {
        const double gx = std::max({0.0, (ex + itsBox.left) - (jx + mineBox.right),
                                    (jx + mineBox.left) - (ex + itsBox.right)});
        const double gy = std::max({0.0, (ey + itsBox.top) - (jy + mineBox.bottom),
                                    (jy + mineBox.top) - (ey + itsBox.bottom)});
        return std::hypot(gx, gy);
    };
    const double dist = gapAt(hx, hy, demon.x, demon.y);
    const double tooNear = 20 + 3 * m.demonPace, roomEnough = 130;
    if (hunting && dist < tooNear) m.fleeing = true;
    if (!hunting || dist > roomEnough) m.fleeing = false;
    double cx = 0, cy = 0;
    int open = 0;
    for (double y = 60; y < run.map.height() - 60; y += 60)
        for (double x = 60; x < run.map.width() - 60; x += 60)
            if (!run.map.blocked(j.box, x, y, walls)) {
                cx += x;
                cy += y;
                ++open;
            }
    if (open == 0) return;
    cx /= open;
    cy /= open;
    if (!m.fleeing) {
        // While it is far off he keeps to the middle of the pit, with floor on every side.
        if (dist > 250 && std::hypot(cx - hx, cy - hy) > 60) {
            holdToward(run, cx - hx, cy - hy);
            return;
        }
        crossToward(run, j, johnFacings(), facingAt(j, johnFacings(), demon.x, demon.y),
                    chapter1CrossLit(run));
        return;
    }
    // Away from it, looking a few steps ahead: of the eight ways, the one that keeps it
    // farthest off as it follows, and keeps him out of the pit's edge where it would corner him.
    constexpr double dirs[][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                  {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    constexpr int ahead = 20;
    constexpr double freeRing = 260;
    const double pace = j.pace;
    double best = -1e18;
    const double* way = dirs[0];
    for (const auto& d : dirs) {
        const double len = std::hypot(d[0], d[1]);
        double x = hx, y = hy, ex = demon.x, ey = demon.y, nearest = 1e9;
        for (int k = 0; k < ahead; ++k) {
            const double nx = x + pace * d[0] / len, ny = y + pace * d[1] / len;
            if (!run.map.blocked(j.box, nx, y, walls)) x = nx;
            if (!run.map.blocked(j.box, x, ny, walls)) y = ny;
            const double gap = std::hypot(x - ex, y - ey);
            if (gap > 0) {
                const double by = std::min(gap, m.demonPace);
                ex += (x - ex) / gap * by;
                ey += (y - ey) / gap * by;
            }
            nearest = std::min(nearest, gapAt(x, y, ex, ey));
        }
        const double score = nearest - 0.5 * std::max(0.0, std::hypot(x - cx, y - cy) - freeRing);
        if (score > best) {
            best = score;
            way = d;
        }
    }
    holdToward(run, way[0] * 10, way[1] * 10);
}

} // namespace

Goal shatterMirror() {
    return chapter1Play(
        "shatter the mirror with three shots", 12000,
        [](Run& run) { return run.done.mirrorShattered; },
        [](Run& run, const Body& j) {
            if (!chapter1GunInHand(run)) {
                // A gun lies in the hall each time he comes in without one.
                if (run.map.room() == rm_CH1_1F_entrance && chapter1GunLying(run).empty()) {
                    chapter1ToRoom(run, j, rm_CH1_kitchen);
                    return;
                }
                if (chapter1ToRoom(run, j, rm_CH1_1F_entrance))
                    walkInto(run, j, walls, spr_CH1_gun);
                return;
            }
            if (!chapter1ToRoom(run, j, rm_CH1_masterbedroom)) return;
            const auto spot = belowGlass(run, j);
            if (!spot) return;
            if (!walkTo(run, j, walls, spot->first, spot->second, 10)) return;
            // Up, to aim; then the trigger.
            crossToward(run, j, johnFacings(), Facing::up, false);
        });
}

Goal intoThePit() {
    return chapter1Play(
        "stand at the shattered glass until the hand takes him", 3000,
        [](Run& run) { return run.map.room() == rm_CH1_hellzone || run.done.demonBeaten; },
        [](Run& run, const Body& j) {
            if (!chapter1ToRoom(run, j, rm_CH1_masterbedroom)) return;
            if (const auto spot = belowGlass(run, j))
                walkTo(run, j, walls, spot->first, spot->second, 10);
        });
}

Goal beatMirrorDemon() {
    return chapter1Play(
        "beat the demon in the pit", 6000, [](Run& run) { return run.done.demonBeaten; },
        [](Run& run, const Body& j) {
            for (auto sprite : {spr_CH1_mirrorDemon, spr_CH1_mirrorDemonDamaged})
                if (const auto demon = run.sight.first(sprite)) {
                    fightDemon(run, j, *demon);
                    return;
                }
        });
}

Goal takeMirrorNote() {
    return chapter1Play(
        "take the demon's page", 2000,
        [](Run& run) {
            return run.done.took(Type::of<CH1_lore_mirror>()) && run.map.room() != rm_CH1_hellzone;
        },
        [](Run& run, const Body& j) { walkInto(run, j, walls, spr_CH1_lore); });
}

} // namespace route
