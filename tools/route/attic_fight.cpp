// The girl in the attic, fought from what the screen shows and the speakers sound: the lit cross
// held on each of her forms, and out of the way of what kills him there. Under the sheet she
// stands still while two shadows come in stops and starts, which he follows from picture to
// picture; her own form rings him with three look-alikes, and he tries them until her hurt cry
// answers; her true form races the star, whose runs he counts, and is burnt while she stands open
// at its end, with the shots and the dash stepped out of.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter1/attic/fight.hpp"
#include "chapter1/attic/sheet.hpp"
#include "chapter1/attic/true_girl.hpp"

#include "engine/path.hpp"
#include "chapter1/john.hpp"

#include "assets/chapter1.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace route {

using namespace chapter1;
using engine::Instance;
using engine::Type;

namespace {

const Type walls = chapter1Walls();

/// Steps away from a point, along whichever free way takes him furthest from it.
void stepAway(Run& run, const Body& j, double fromX, double fromY) {
    const double dirs[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    double bestScore = -std::numeric_limits<double>::infinity();
    double bx = 0, by = 0;
    for (const auto& d : dirs) {
        const double len = std::hypot(d[0], d[1]);
        const double nx = j.x + 30 * d[0] / len, ny = j.y + 30 * d[1] / len;
        if (run.map.blocked(j.box, nx, ny, walls)) continue;
        const double score = std::hypot(nx - fromX, ny - fromY);
        if (score > bestScore) {
            bestScore = score;
            bx = d[0];
            by = d[1];
        }
    }
    holdToward(run, bx * 10, by * 10);
}

/// His light is a beam ahead of him: the dark lies close behind his back.
bool lightIsABeam(const Run& run, const Body& j) {
    if (!run.sight.dark()) return false;
    constexpr double behind = 80;
    const double bx = j.facing == Facing::left ? 1 : j.facing == Facing::right ? -1 : 0;
    const double by = j.facing == Facing::up ? 1 : j.facing == Facing::down ? -1 : 0;
    return !run.sight.lit(j.x + bx * behind, j.y + by * behind);
}

/// Waits at a spot with his light turned one way: walked there, he takes one step that way to
/// turn (the light points the way he last walked) and stands, that step away from the spot.
/// With a light all round him the way he faces shows him nothing more.
void waitFacing(Run& run, const Body& j, std::pair<double, double> at, double near, Facing face) {
    if (!lightIsABeam(run, j)) {
        walkTo(run, j, walls, at.first, at.second, near);
        return;
    }
    const double off = std::hypot(at.first - j.x, at.second - j.y);
    if (j.facing == face && off < near + j.pace + 5) return;
    if (off < near) {
        run.hands.hold(controlOf(face));
        return;
    }
    walkTo(run, j, walls, at.first, at.second, near);
}

/// The newest voice of a sound that he hears; 0 for none.
std::uint64_t newestVoice(const Run& run, engine::SoundId sound) {
    std::uint64_t newest = 0;
    for (const auto& v : run.sight.sounds)
        if (v.sound == sound && !v.paused && v.gain > 0) newest = std::max(newest, v.id);
    return newest;
}

// ---- Under the sheet -------------------------------------------------------------------------

/// A shadow as the player foresees it: it stands, then darts straight at where he is.
struct ForeseenShadow {
    double x, y;
    bool moving;
    int beat;
    void step(double jx, double jy) {
        ++beat;
        if (!moving && beat > CH1_shadow::standSteps) {
            moving = true;
            beat = 1;
        }
        if (!moving) return;
        const double d = std::hypot(jx - x, jy - y);
        const double by = std::min(d, CH1_shadow::pace);
        if (d > 0) {
            x += (jx - x) / d * by;
            y += (jy - y) / d * by;
        }
        if (beat >= CH1_shadow::moveSteps) {
            moving = false;
            beat = 0;
        }
    }
};

/// What he knows of the shadows' reach: his own feet and a shadow's body, as boxes around
/// their positions. A touch is the two boxes meeting.
struct Reach {
    Instance::Bounds john, shadow;
    /// How far apart the boxes are with him at (jx, jy) and a shadow at (sx, sy): 0 on a touch.
    double gap(double jx, double jy, double sx, double sy) const {
        const double dx = std::max(
            {0.0, (sx + shadow.left) - (jx + john.right), (jx + john.left) - (sx + shadow.right)});
        const double dy = std::max(
            {0.0, (sy + shadow.top) - (jy + john.bottom), (jy + john.top) - (sy + shadow.bottom)});
        return std::hypot(dx, dy);
    }
};

/// Follows the shadows from picture to picture. Each is foreseen a step on by the rhythm he has
/// learnt of them (they stand, then dart at him), and put right by what the picture shows: where
/// one is seen, there it is; one seen to move when it should stand has begun its dart, and one
/// seen still when it should dart has stopped.
/// The shadows of the sheet stage as the fight's rhythm brings them, heard: each comes out of
/// its corner of the attic and stands there before its first dart.
void hearShadows(Run& run) {
    auto& h = run.watch.sheetHeard;
    auto& tracks = run.watch.shadows;
    const int step = run.sight.step;
    // The cries that bring the second: the first burn of the stage starts the tune, and the
    // second shadow comes 250 burns on.
    constexpr int hurtsToSecond =
        CH1_BOSSgirlHANDLER::musicMark - CH1_BOSSgirlHANDLER::secondShadowMark;
    const double right = run.map.width();
    if (const auto tune = newestVoice(run, tunes_CH1_boss01); tune > h.tune) {
        if (h.tune == 0) tracks.push_back({right, 0, false, 1, step, right, 0});
        h.tune = tune;
    }
    if (h.tune == 0) return;
    if (const auto hurt = newestVoice(run, sfx_CH1_girlDamage); hurt > h.hurt) {
        h.hurt = hurt;
        ++h.hurts;
    }
    if (!h.second && h.hurts >= hurtsToSecond) {
        h.second = true;
        tracks.push_back({0, 0, false, 0, step, 0, 0});
    }
}

void watchShadows(Run& run, const Body& j) {
    // A dart hides it two steps in four: one not seen for longer is lost, and found again.
    constexpr int lostAfter = 6;
    auto& tracks = run.watch.shadows;
    const int step = run.sight.step;
    const bool dark = run.sight.dark();
    for (auto& t : tracks) {
        if (t.seenAt == step) continue;
        ForeseenShadow f{t.x, t.y, t.moving, t.beat};
        f.step(j.x, j.y);
        t.x = f.x;
        t.y = f.y;
        t.moving = f.moving;
        t.beat = f.beat;
    }
    auto seen = run.sight.all(spr_CH1_shadow);
    std::vector<bool> taken(seen.size(), false);
    for (auto& t : tracks) {
        std::size_t best = seen.size();
        // In the dark one he has only reckoned for a while may have drifted from his reckoning.
        constexpr double reckonedDrift = 150;
        double bestGap =
            dark && step - t.seenAt > lostAfter ? reckonedDrift : CH1_shadow::pace * 3 + 12;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const double gap = std::hypot(seen[i].x - t.x, seen[i].y - t.y);
            if (!taken[i] && gap < bestGap) {
                bestGap = gap;
                best = i;
            }
        }
        if (best == seen.size()) {
            // A standing shadow is always shown; one gone from where it stood in the light has
            // begun to dart, hidden for its first steps.
            if (!t.moving && t.seenAt == step - 1 && run.sight.lit(t.x, t.y)) {
                t.moving = true;
                t.beat = 1;
            }
            continue;
        }
        taken[best] = true;
        const bool moved = std::hypot(seen[best].x - t.lastX, seen[best].y - t.lastY) > 0.5;
        const bool lately = step - t.seenAt <= 2;
        if (lately && moved && !t.moving) {
            t.moving = true;
            t.beat = 1;
        } else if (lately && !moved && t.moving && step - t.seenAt == 1) {
            t.moving = false;
            t.beat = 0;
        }
        t.x = t.lastX = seen[best].x;
        t.y = t.lastY = seen[best].y;
        t.seenAt = step;
    }
    // In the dark he knows how many have come: one seen where none of them was reckoned is the
    // one he has lost track of longest.
    const auto& h = run.watch.sheetHeard;
    const std::size_t come = (h.tune != 0 ? 1 : 0) + (h.second ? 1 : 0);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (taken[i]) continue;
        const Watch::Shadow found{seen[i].x, seen[i].y, false, 0, step, seen[i].x, seen[i].y};
        auto lost =
            std::min_element(tracks.begin(), tracks.end(),
                             [](const auto& a, const auto& b) { return a.seenAt < b.seenAt; });
        if (dark && tracks.size() >= come && lost != tracks.end() && lost->seenAt != step)
            *lost = found;
        else
            tracks.push_back(found);
    }
    // In the dark he keeps each where its rhythm must have brought it.
    if (!dark)
        std::erase_if(tracks, [&](const Watch::Shadow& t) { return step - t.seenAt > lostAfter; });
}

std::vector<ForeseenShadow> foresee(Run& run) {
    std::vector<ForeseenShadow> all;
    for (const auto& t : run.watch.shadows) all.push_back({t.x, t.y, t.moving, t.beat});
    return all;
}

struct Side {
    double x, y;
    Facing face;
};

/// How long he could burn her from a side: walked there straight, then standing, the steps he
/// has before a shadow comes within `margin` of him.
int burnTime(Run& run, const Body& j, const Reach& reach, const Side& side, double margin) {
    auto shadows = foresee(run);
    double x = j.x, y = j.y;
    constexpr int horizon = 90;
    int burning = 0;
    for (int k = 0; k < horizon; ++k) {
        const double dx = side.x - x, dy = side.y - y, d = std::hypot(dx, dy);
        const bool there = d < 1;
        if (!there) {
            const double by = std::min(d, j.pace);
            x += dx / d * by;
            y += dy / d * by;
        }
        for (auto& sh : shadows) {
            sh.step(x, y);
            if (reach.gap(x, y, sh.x, sh.y) < margin) return there ? burning : -1;
        }
        if (there) ++burning;
    }
    return burning;
}

/// He walks one way (or stands) for a few steps, wall by wall as the game would move him, while
/// the shadows do as he foresees; `nearest` keeps the closest they came.
void walkFor(Run& run, const Body& j, const Reach& reach, double& x, double& y, const double* d,
             int steps, std::vector<ForeseenShadow>& shadows, double& nearest) {
    const double len = std::max(1.0, std::hypot(d[0], d[1]));
    const double pace = j.pace;
    for (int k = 0; k < steps; ++k) {
        const double nx = x + pace * d[0] / len, ny = y + pace * d[1] / len;
        if (!run.map.blocked(j.box, nx, y, walls)) x = nx;
        if (!run.map.blocked(j.box, x, ny, walls)) y = ny;
        for (auto& sh : shadows) {
            sh.step(x, y);
            nearest = std::min(nearest, reach.gap(x, y, sh.x, sh.y));
        }
    }
}

/// The way to hold now toward a place: of the eight ways and standing, followed by any second
/// way, the plan that keeps the shadows furthest off (anything nearer than a safe gap counts
/// against it above all) and ends nearest the place.
std::pair<double, double> safestWay(Run& run, const Body& j, const Reach& reach,
                                    const std::vector<ForeseenShadow>& shadows, double toX,
                                    double toY) {
    constexpr double dirs[][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                                  {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    constexpr int legSteps = 6;
    constexpr double safeGap = 24, enough = 60;
    double bestScore = -1e18;
    std::pair<double, double> way{0, 0};
    for (const auto& first : dirs) {
        double x1 = j.x, y1 = j.y, near1 = 1e9;
        auto after1 = shadows;
        walkFor(run, j, reach, x1, y1, first, legSteps, after1, near1);
        double score = -1e18;
        for (const auto& second : dirs) {
            double x = x1, y = y1, nearest = near1;
            auto after = after1;
            walkFor(run, j, reach, x, y, second, legSteps, after, nearest);
            const double safety = nearest < safeGap ? -10000 + 100 * nearest : 0;
            score = std::max(score, safety + 4 * std::min(nearest, enough) -
                                        std::hypot(toX - x, toY - y) -
                                        0.5 * std::hypot(toX - x1, toY - y1));
        }
        if (score > bestScore) {
            bestScore = score;
            way = {first[0], first[1]};
        }
    }
    return way;
}

/// Under the sheet she only stands, so he burns her standing still from one of her sides, for
/// the cross is held standing. The shadows dart at him in turns, slower than he walks: he burns
/// while none can come near in the next few steps, steps off from a dart, and when they have
/// settled by her he draws them away down the attic and comes back round them.
void fightSheet(Run& run, const Body& j, const Sight::Sprite& sheet) {
    // Held from a dart's reach: he turns and walks before its next steps could close this gap.
    constexpr double keepOff = 34, burnMargin = 40;
    // Near enough to a side to burn her from it: the walls' steps keep him a little off some.
    constexpr double atSide = 25;
    constexpr double clearOfDarts = CH1_shadow::pace * CH1_shadow::moveSteps + 60;
    constexpr int lookSteps = 6, worthIt = 12, longBurn = 30;
    std::vector<Side> sides;
    for (const Side& p : {Side{sheet.x, sheet.y + 140, Facing::up},
                          Side{sheet.x - 135, sheet.y + 10, Facing::right},
                          Side{sheet.x + 135, sheet.y + 10, Facing::left}})
        if (!run.map.blocked(j.box, p.x, p.y, walls)) sides.push_back(p);
    if (sides.empty()) return;
    const double hx = j.x, hy = j.y;
    if (run.watch.shadows.empty()) {
        for (const auto& p : sides)
            if (std::hypot(p.x - hx, p.y - hy) < atSide) {
                crossToward(run, j, johnFacings(), p.face, chapter1CrossLit(run));
                return;
            }
        walkTo(run, j, walls, sides.front().x, sides.front().y, 10);
        return;
    }
    const Reach reach{bodyOf(j), bodyOf(run, spr_CH1_shadow)};
    const auto shadows = foresee(run);

    // Burning: he keeps at it while standing stays clear of them for the next few steps.
    constexpr double stand[2] = {0, 0};
    double x = hx, y = hy, nearest = 1e9;
    auto ahead = shadows;
    walkFor(run, j, reach, x, y, stand, lookSteps, ahead, nearest);
    for (const auto& p : sides)
        if (std::hypot(p.x - hx, p.y - hy) < atSide && nearest > keepOff) {
            crossToward(run, j, johnFacings(), p.face, chapter1CrossLit(run));
            return;
        }

    // Where to go: the side he could burn from longest. When none gives him long enough, he
    // draws the shadows off her: down to the corner of the attic by the stairs on his side, along
    // the bottom to the other corner, and up to her side there, while they cut across behind.
    const Side* best = nullptr;
    int bestTime = -2;
    for (const auto& p : sides)
        if (const int t = burnTime(run, j, reach, p, burnMargin); t > bestTime) {
            bestTime = t;
            best = &p;
        }
    const std::pair<double, double> corners[] = {{270, 810}, {1030, 810}};
    auto& plan = run.memory.sheet;
    const auto near = [&](std::pair<double, double> at, double within) {
        return std::hypot(at.first - hx, at.second - hy) < within;
    };
    if (bestTime >= longBurn || (plan.move == SheetMove::burn && bestTime >= worthIt)) {
        plan.move = SheetMove::burn;
    } else if (plan.move == SheetMove::burn) {
        plan.move = SheetMove::lure;
        plan.corner = hx < sheet.x ? 0 : 1;
    } else if (plan.move == SheetMove::lure && near(corners[plan.corner], 90)) {
        plan.move = SheetMove::across;
        plan.corner = 1 - plan.corner;
    } else if (plan.move == SheetMove::across && near(corners[plan.corner], 110)) {
        plan.move = SheetMove::back;
    }
    double toX = best->x, toY = best->y;
    if (plan.move == SheetMove::lure || plan.move == SheetMove::across) {
        std::tie(toX, toY) = corners[plan.corner];
    } else if (plan.move == SheetMove::back) {
        // Her side toward the corner he comes from.
        const Side* mine = &sides.front();
        for (const auto& p : sides)
            if (std::hypot(p.x - corners[plan.corner].first, p.y - corners[plan.corner].second) <
                std::hypot(mine->x - corners[plan.corner].first,
                           mine->y - corners[plan.corner].second))
                mine = &p;
        toX = mine->x;
        toY = mine->y;
        if (near({toX, toY}, atSide)) plan.move = SheetMove::burn;
    }

    // With every shadow further off than a whole dart, he simply walks.
    double gap = 1e9;
    for (const auto& sh : shadows) gap = std::min(gap, reach.gap(hx, hy, sh.x, sh.y));
    if (gap > clearOfDarts) {
        walkTo(run, j, walls, toX, toY, 10);
        return;
    }
    const auto [dx, dy] = safestWay(run, j, reach, shadows, toX, toY);
    if (dx == 0 && dy == 0) return;
    if (std::hypot(toX - hx, toY - hy) < 30 && std::abs(dx) + std::abs(dy) > 0)
        holdToward(run, toX - hx, toY - hy, 3);
    else
        holdToward(run, dx * 10, dy * 10);
}

// ---- Her own form ----------------------------------------------------------------------------

/// She runs at 30 px a step when she rushes; a figure seen to have come this far since it was
/// last seen, or her whoosh, is a rush.
constexpr double rushSeen = 20;

/// How far he could walk from where he stands one way, up to `most` px.
double roomToWalk(const Run& run, const Body& j, double dx, double dy, double most) {
    const double len = std::max(1e-9, std::hypot(dx, dy));
    double free = 0;
    while (free < most && !run.map.blocked(j.box, j.x + dx / len * (free + 10),
                                           j.y + dy / len * (free + 10), walls))
        free += 10;
    return free;
}

/// Her rush heard coming out of the dark. She runs from the far side of her post in the ring
/// straight through where he stands, up or down the screen or across it: he steps off both
/// lines at once, toward the corner with the more floor.
void dodgeUnseenRush(Run& run, const Body& j) {
    auto& m = run.memory;
    constexpr double enough = 120;
    double best = -1;
    for (const int sx : {1, -1})
        for (const int sy : {1, -1})
            if (const double free = roomToWalk(run, j, sx, sy, enough); free > best) {
                best = free;
                m.dodge = sx;
                m.dodgeAlso = sy;
            }
}

void fightBossGirl(Run& run, const Body& j) {
    auto& w = run.watch;
    const int step = run.sight.step;
    const auto figures = run.sight.all(spr_CH1_bossGirl);
    const auto& facings = johnFacings();
    const bool lit = chapter1CrossLit(run);
    watchMarks(run);
    if (run.sight.hears(sfx_CH1_girlDamage)) w.hurtAt = step;
    const bool lately = w.girl.seen && step - w.girl.at <= 3;
    // In the dark her rush sets off beyond his light, heard before it is seen.
    const bool whoosh = run.sight.hears(sfx_CH1_whoosh);
    const bool rushing =
        (figures.size() == 1 &&
         ((lately && std::hypot(figures[0].x - w.girl.x, figures[0].y - w.girl.y) >= rushSeen) ||
          whoosh)) ||
        (run.sight.dark() && figures.empty() && whoosh);
    if (figures.size() == 1) w.girl = {true, figures[0].x, figures[0].y, step};
    if (rushing || (run.memory.dodge != 0 && lately && step - w.girl.at <= 1 &&
                    std::hypot(w.girl.x - j.x, w.girl.y - j.y) > 40)) {
        // She runs a straight line through where he stood: off it, to the side with the more
        // floor, chosen once for the whole rush so that a wall does not turn him back into it.
        const double gx = w.girl.x, gy = w.girl.y;
        if (run.memory.dodge == 0 && run.sight.dark() && figures.empty()) {
            dodgeUnseenRush(run, j);
        } else if (run.memory.dodge == 0) {
            run.memory.dodgeAlso = 0;
            run.memory.dodgeVertical = std::abs(gy - j.y) > std::abs(gx - j.x);
            const bool vertical = run.memory.dodgeVertical;
            const auto room = [&](double side) {
                double free = 0;
                while (free < 120) {
                    const double nx = vertical ? j.x + side * (free + 10) : j.x;
                    const double ny = vertical ? j.y : j.y + side * (free + 10);
                    if (run.map.blocked(j.box, nx, ny, walls)) break;
                    free += 10;
                }
                return free;
            };
            const double off = vertical ? j.x - gx : j.y - gy;
            const double ahead = off >= 0 ? 1 : -1;
            // Already off her line to one side, he keeps going that way if there is room.
            run.memory.dodge = room(ahead) >= 60 || room(ahead) >= room(-ahead) ? ahead : -ahead;
        }
        if (run.memory.dodgeAlso != 0)
            holdToward(run, run.memory.dodge * 10, run.memory.dodgeAlso * 10);
        else if (run.memory.dodgeVertical)
            holdToward(run, run.memory.dodge * 10, 0);
        else
            holdToward(run, 0, run.memory.dodge * 10);
        return;
    }
    run.memory.dodge = 0;
    run.memory.dodgeAlso = 0;
    if (answerRing(run, j, figures, facings, lit, true)) return;
    // Seen standing, stunned at her post or come back after a rush: keep the cross on her.
    if (lately) {
        crossToward(run, j, facings, facingAt(j, facings, w.girl.x, w.girl.y), lit);
        return;
    }
    // Unseen, she stalks him from a corner, leaving marks: meet her where she must be. Her
    // touch then only rings him.
    constexpr int markGap = 16;
    if (step - w.markAt <= markGap) {
        constexpr double stalkPace = 8;
        const auto [gx, gy] = stalkerNear(run, j, stalkPace);
        crossToward(run, j, facings, facingAt(j, facings, gx, gy), lit);
    }
}

// ---- Her true form ---------------------------------------------------------------------------

/// Where he waits out her strokes: a corner of the attic by the stairs, beyond the reach of a shot
/// thrown from the point she stops at and off every stroke. The lower left point of the star is
/// too near the left corner, so he waits out her stops at the upper right and lower left points
/// in the right one.
constexpr std::pair<double, double> leftShelter{250, 850}, rightShelter{1046, 850};
/// Where he waits for her at the star's end, out of the way of the dash she sends at him there,
/// and where he burns her once it has gone by: below her, off the strokes that meet there.
constexpr std::pair<double, double> starEndWait{340, 610};
constexpr Side starEndSide{CH1_trueGirl::startX, CH1_trueGirl::startY + 135, Facing::up};
/// How far along the whole star she must be before he leaves the corner to meet her at its end.
constexpr double setOffAt = 0.35;

/// Follows her true form from picture to picture: she blinks while she runs a path and stands
/// fully shown at its end, so a sighting two steps after the last one that finds her moved is a
/// run, and two pictures in a row that find her in one place are a stop. He counts her runs
/// since she came: five strokes, then the whole star. Her pace he measures on the way.
void watchRunner(Run& run) {
    auto& r = run.watch.runner;
    const int step = run.sight.step;
    if (run.sight.shows(spr_CH1_shadow2) && !r.running) r.dashSeen = true;
    const auto girl = run.sight.first(spr_CH1_trueGirl);
    if (!girl) return;
    if (r.seen) {
        const int gap = step - r.at;
        const double moved = std::hypot(girl->x - r.x, girl->y - r.y);
        if (moved > 2 && gap <= 2) {
            // Her lunge at him is no run.
            const bool lunging = run.sight.hears(sfx_CH1_aaaa);
            if (!r.running && !lunging) {
                ++r.runs;
                r.runFrom = step - gap;
                r.travelled = 0;
                r.dashSeen = false;
            } else if (gap == 2 && !lunging) {
                run.attic.trueGirlPaces.push_back(moved / gap);
            }
            r.running = !lunging;
            r.travelled += moved;
        } else if (moved <= 2 && gap == 1) {
            r.running = false;
        }
    }
    r.seen = true;
    r.x = girl->x;
    r.y = girl->y;
    r.at = step;
}

/// The line of the star on the floor that the stroke `n` (0 to 4) runs along.
double strokeLine(const Run& run, int n) {
    const auto* star = run.map.path(path_CH1_star);
    const auto at = static_cast<std::size_t>(n);
    if (!star || at + 1 >= star->points.size()) return 0;
    return std::hypot(star->points[at + 1].x - star->points[at].x,
                      star->points[at + 1].y - star->points[at].y);
}

/// Follows her true form by ear: a whoosh after she has stood a while sets off a run (those
/// within one come closer together than her shortest stand), and her first cast after it tells
/// that the run has ended at a point of the star, which times the stroke.
void hearRunner(Run& run) {
    auto& r = run.watch.runner;
    auto& h = r.heard;
    const int step = run.sight.step;
    constexpr int quietBetweenRuns = 25;
    if (run.sight.shows(spr_CH1_shadow2)) r.dashSeen = true;
    constexpr int strokes = 5;
    const auto whoosh = newestVoice(run, sfx_CH1_whoosh);
    if (whoosh > h.whoosh) {
        // A run sets off after she has stood: she cast at a stroke's end, or the whooshes fell
        // silent a while. Within a run the next whoosh follows the last one's end closely, at
        // whatever speed the game runs (a faster game holds each sound for more of its steps).
        if (h.castAt > h.whooshAt || step - h.heardAt > quietBetweenRuns) {
            ++h.runs;
            h.runFrom = step;
            if (run.sight.dark()) r.dashSeen = false;
        }
        h.whoosh = whoosh;
        h.whooshAt = step;
    }
    if (whoosh != 0) h.heardAt = step;
    if (const auto cast = newestVoice(run, sfx_CH1_castSymbols); cast > h.cast) {
        const int stroke = h.runs > 0 ? (h.runs - 1) % (strokes + 1) : strokes;
        if (h.castAt < h.runFrom && stroke < strokes) {
            h.strokeSteps += step - h.runFrom;
            h.strokeLength += strokeLine(run, stroke);
        }
        h.cast = cast;
        h.castAt = step;
    }
}

/// The length of the star marked on the attic floor, which her whole run follows.
double starLength(const Run& run) {
    const auto* star = run.map.path(path_CH1_star);
    if (!star) return 1;
    double length = 0;
    for (std::size_t i = 1; i < star->points.size(); ++i)
        length += std::hypot(star->points[i].x - star->points[i - 1].x,
                             star->points[i].y - star->points[i - 1].y);
    return std::max(1.0, length);
}

/// Her pace on the star, px a step: as he has measured it on the picture, or else as her
/// strokes took their time by ear.
double trueGirlPace(const Run& run) {
    const auto& paces = run.attic.trueGirlPaces;
    if (!paces.empty()) {
        auto sorted = paces;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
    const auto& h = run.watch.runner.heard;
    return h.strokeSteps > 0 ? h.strokeLength / h.strokeSteps : 0;
}

void fightTrueGirl(Run& run, const Body& j) {
    const double hx = j.x, hy = j.y;
    const auto& r = run.watch.runner;
    // In the dark he knows her runs by ear, and how far one has come by its time.
    const bool byEar = run.sight.dark();
    const int step = run.sight.step;
    const int runs = byEar ? r.heard.runs : r.runs;
    const double starSteps = starLength(run) / std::max(1.0, trueGirlPace(run));
    const bool running = byEar ? step - r.heard.runFrom < starSteps : r.running;
    const double travelled = byEar ? (step - r.heard.runFrom) * trueGirlPace(run) : r.travelled;
    // The dash strikes through where he stood when it left her: off its line, sideways.
    auto& dash = run.memory.dash;
    // Out of his beam (a step aside turns it off the dash) it comes on down its line at its
    // pace from where he last saw it, until it is well past him.
    constexpr int dashLostAfter = 40;
    auto d = run.sight.first(spr_CH1_shadow2);
    if (d) {
        dash.lastX = d->x;
        dash.lastY = d->y;
        dash.at = step;
    } else if (dash.seen && step - dash.at <= dashLostAfter) {
        const double lx = dash.toX - dash.fromX, ly = dash.toY - dash.fromY;
        const double len = std::max(1.0, std::hypot(lx, ly));
        const double on = CH1_shadow2::pace * (step - dash.at);
        const double ax = dash.lastX + lx / len * on, ay = dash.lastY + ly / len * on;
        // Where the light shows that place empty, it is gone.
        if (!run.sight.lit(ax, ay)) d = Sight::Sprite{.sprite = spr_CH1_shadow2, .x = ax, .y = ay};
    }
    if (d) {
        if (!dash.seen) dash = {true, d->x, d->y, hx, hy, 0, d->x, d->y, step};
        const double lx = dash.toX - dash.fromX, ly = dash.toY - dash.fromY;
        const double len = std::max(1.0, std::hypot(lx, ly));
        const double ux = lx / len, uy = ly / len;
        const double along = (d->x - dash.fromX) * ux + (d->y - dash.fromY) * uy;
        const double mine = (hx - dash.fromX) * ux + (hy - dash.fromY) * uy;
        const double side = (hx - dash.fromX) * -uy + (hy - dash.fromY) * ux;
        if (dash.way == 0) {
            // The side of its line with the more floor, chosen once.
            const auto room = [&](double way) {
                double free = 0;
                while (free < 120 && !run.map.blocked(j.box, hx - uy * way * (free + 10),
                                                      hy + ux * way * (free + 10), walls))
                    free += 10;
                return free;
            };
            const double ahead = side >= 0 ? 1 : -1;
            dash.way = room(ahead) >= 80 || room(ahead) >= room(-ahead) ? ahead : -ahead;
        }
        if (along < mine + 80 && std::abs(side) < 110) {
            holdToward(run, -uy * dash.way * 10, ux * dash.way * 10);
            return;
        }
    } else {
        dash.seen = false;
    }
    // A shot coming his way: out of its path first. Shots blink, so the last picture that
    // showed them stands for the one that did not.
    auto& shots = run.watch.shots;
    const auto seenShots = run.sight.all(spr_CH1_trueGirlShot);
    if (!seenShots.empty() || (!shots.empty() && step - shots.front().at > 1)) {
        shots.clear();
        for (const auto& s : seenShots) shots.push_back({s.x, s.y, step});
    }
    for (const auto& s : shots)
        if (std::hypot(s.x - hx, s.y - hy) < 130) {
            stepAway(run, j, s.x, s.y);
            return;
        }
    // Her scream as she lunges at him.
    if (run.sight.hears(sfx_CH1_aaaa)) {
        stepAway(run, j, r.x, r.y);
        return;
    }
    constexpr int strokes = 5;
    const int run6 = runs > 0 ? (runs - 1) % (strokes + 1) : -1;
    // Open to the cross for the whole star and its wait: he meets her where it ends, once the
    // dash she sends from there has gone by, and leaves before her first stroke starts there.
    if (run6 == strokes) {
        // Unseen in the dark, the dash has gone by a while after she stopped.
        constexpr int dashSteps = 35;
        const bool dashGone = (r.dashSeen && !run.sight.shows(spr_CH1_shadow2)) ||
                              (byEar && step - r.heard.runFrom > starSteps + dashSteps);
        if (running && travelled < setOffAt * starLength(run)) {
            waitFacing(run, j, leftShelter, 20, Facing::up);
        } else if (running || !dashGone) {
            // Facing where she ends, so that the dash she sends comes at him in his light.
            waitFacing(run, j, starEndWait, 10, Facing::up);
        } else if (std::hypot(starEndSide.x - hx, starEndSide.y - hy) < 14) {
            crossToward(run, j, johnFacings(), starEndSide.face, chapter1CrossLit(run));
        } else {
            walkTo(run, j, walls, starEndSide.x, starEndSide.y, 10);
        }
        return;
    }
    const bool right = run6 >= 0 && run6 <= 1;
    // Facing up the attic, where her strokes run and her shots come from.
    waitFacing(run, j, right ? rightShelter : leftShelter, 20, Facing::up);
}

} // namespace

namespace {

/// Takes in the attic fight from the picture; true while it is on, as the barrier that closes
/// the way down shows.
bool watchAttic(Run& run, const Body& j) {
    if (!chapter1AtticFightOn(run)) return false;
    auto& w = run.watch;
    // Her form on the picture; where the dark hides it, the stage's own tune.
    if (run.sight.shows(spr_CH1_trueGirl))
        w.stage = 2;
    else if (run.sight.shows(spr_CH1_bossGirl))
        w.stage = 1;
    else if (run.sight.shows(spr_CH1_sheetGirl))
        w.stage = 0;
    else if (run.sight.hears(tunes_CH1_boss03))
        w.stage = 2;
    else if (run.sight.hears(tunes_CH1_boss02))
        w.stage = 1;
    else if (run.sight.hears(tunes_CH1_boss01))
        w.stage = 0;
    if (w.stage < 0) return true;
    run.attic.stage = w.stage;
    if (w.stage == 0 && j) {
        if (run.sight.dark()) hearShadows(run);
        watchShadows(run, j);
    }
    run.attic.mostShadows =
        std::max(run.attic.mostShadows, static_cast<int>(run.sight.all(spr_CH1_shadow).size()));
    if (w.stage == 2) {
        watchRunner(run);
        hearRunner(run);
    }
    return true;
}

/// Fights the stage the picture shows.
void actAttic(Run& run, const Body& j) {
    if (!j || !j.canMove) return;
    const int stage = run.watch.stage;
    // In the dark, before he has seen which of her forms he fights, he looks about for her.
    if (stage < 0 && run.sight.dark()) {
        searchTheDark(run, j, walls);
        return;
    }
    // Her tune gone with her in the dark, and her form nowhere: she may be beaten. He goes to
    // see whether the barrier still shuts the way down.
    if (stage == 2 && run.sight.dark() && !run.sight.hears(tunes_CH1_boss03) &&
        !run.sight.shows(spr_CH1_trueGirl) && run.watch.barrierSeen) {
        constexpr double above = 100;
        walkTo(run, j, walls, run.watch.barrierAt.first, run.watch.barrierAt.second - above, 30);
        return;
    }
    if (stage == 2) {
        fightTrueGirl(run, j);
    } else if (stage == 1) {
        fightBossGirl(run, j);
    } else if (stage == 0) {
        // Under the sheet she stands still: in the dark he fights her where he last saw her.
        auto& kept = run.watch.sheet;
        if (const auto sheet = run.sight.first(spr_CH1_sheetGirl)) kept = sheet;
        if (kept)
            fightSheet(run, j, *kept);
        else if (run.sight.dark())
            searchTheDark(run, j, walls);
    }
}

} // namespace

bool fightAttic(Run& run, const Body& j) {
    if (!watchAttic(run, j)) return false;
    actAttic(run, j);
    return true;
}

Goal yieldInAttic(int stage) {
    static const char* const what[] = {"a shadow under the sheet", "her rush", "her shot"};
    return {.name = "let " + std::string(what[stage]) + " catch him once",
            .limit = 20000,
            .arrived =
                [stage](Run& run) {
                    return run.attic.caughtIn[stage] > 0 && run.map.room() != rm_CH1_mortem &&
                           chapter1Free(chapter1John(run));
                },
            .act =
                [stage](Run& run) {
                    if (run.map.room() == rm_CH1_mortem) {
                        // Counted once, on the first step of the death room.
                        if (run.memory.searchAt == 0 && run.attic.stage >= 0)
                            ++run.attic.caughtIn[run.attic.stage];
                        run.memory.searchAt = 1;
                        run.hands.tap(Control::confirm);
                        return;
                    }
                    run.memory.searchAt = 0;
                    if (readOpenNote(run)) return;
                    const Body j = chapter1John(run);
                    if (!chapter1Free(j)) return;
                    chapter1KeepToTheRoom(run);
                    if (!chapter1AtticFightOn(run)) {
                        // Back after the reload: up into the attic and over the way in again.
                        if (chapter1ToRoom(run, j, rm_CH1_ATTIC_boss))
                            chapter1StartAtticFight(run, j);
                        return;
                    }
                    watchAttic(run, j);
                    if (run.watch.stage != stage) {
                        actAttic(run, j);
                        return;
                    }
                    // What kills him here, met: into a shadow once one comes, into a shot,
                    // and for her rush he stands where she rings him.
                    if (stage == 0) {
                        if (const auto sh = run.sight.first(spr_CH1_shadow))
                            holdToward(run, sh->x - j.x, sh->y - j.y);
                        else
                            actAttic(run, j);
                    } else if (stage == 2) {
                        if (const auto shot = run.sight.first(spr_CH1_trueGirlShot))
                            holdToward(run, shot->x - j.x, shot->y - j.y);
                    }
                }};
}

} // namespace route
