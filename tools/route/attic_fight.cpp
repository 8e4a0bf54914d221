// The girl in the attic: the lit cross held on each of her forms, and out of the way of what
// kills him there. Under the sheet she stands still while two shadows come in stops and starts;
// her own form rings him, and only the real one of the four is faced; her true form races the
// star, and is burnt while a shot of hers is out or while she stands open, with the shots and
// the dash stepped out of.
#include "tools/route/moves.hpp"

#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/fight.hpp"
#include "chapter1/attic/sheet.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace route {

using namespace chapter1;
using engine::Instance;
using engine::Type;

namespace {

const Type walls = Type::of<CH1_COLL>();

bool lit(Run& run) { return ch1(run.world).CH1_HOLYON == 1; }

/// Steps away from a point, along whichever free way takes him furthest from it.
void stepAway(Run& run, const Body& j, double fromX, double fromY) {
    const double dirs[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    double bestScore = -std::numeric_limits<double>::infinity();
    double bx = 0, by = 0;
    for (const auto& d : dirs) {
        const double len = std::hypot(d[0], d[1]);
        const double nx = j.self->x + 30 * d[0] / len, ny = j.self->y + 30 * d[1] / len;
        if (run.world.placeMeeting(*j.self, nx, ny, walls)) continue;
        const double score = std::hypot(nx - fromX, ny - fromY);
        if (score > bestScore) {
            bestScore = score;
            bx = d[0];
            by = d[1];
        }
    }
    holdToward(run, bx * 10, by * 10);
}

// ---- Under the sheet -------------------------------------------------------------------------

/// How near a shadow can come to a point in what is left of its dart, or in its next one.
double shadowReach(const CH1_shadow& s, double x, double y) {
    const int left = s.moving ? CH1_shadow::moveSteps - s.beat : CH1_shadow::moveSteps;
    return std::hypot(s.x - x, s.y - y) - CH1_shadow::pace * left;
}

double worstReach(Run& run, double x, double y) {
    double worst = std::numeric_limits<double>::infinity();
    for (Instance* i : run.world.all(Type::of<CH1_shadow>()))
        worst = std::min(worst, shadowReach(*static_cast<CH1_shadow*>(i), x, y));
    return worst;
}

/// One step toward a point that keeps out of the shadows' reach: of the eight ways and
/// standing still, the one that comes nearest the point while no shadow's next dart could
/// reach where it leads, or else the one that keeps them furthest off.
void stepClearOfShadows(Run& run, const Body& j, double tx, double ty) {
    const double hx = j.self->x, hy = j.self->y;
    const double dirs[][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                              {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    constexpr double pace = 10, clear = 70;
    double bestScore = -std::numeric_limits<double>::infinity();
    const double* best = dirs[0];
    for (const auto& d : dirs) {
        const double len = std::max(1.0, std::hypot(d[0], d[1]));
        const double nx = hx + pace * d[0] / len, ny = hy + pace * d[1] / len;
        if ((d[0] != 0 || d[1] != 0) &&
            (run.world.placeMeeting(*j.self, nx, ny, walls) ||
             run.world.placeMeeting(*j.self, hx + 2.5 * pace * d[0] / len,
                                    hy + 2.5 * pace * d[1] / len, walls)))
            continue;
        // A corner is where a shadow ends a chase: open floor round a spot counts for it.
        int open = 0;
        for (const auto& e : dirs)
            if (!run.world.placeMeeting(*j.self, nx + 60 * e[0], ny + 60 * e[1], walls)) ++open;
        const double reach = worstReach(run, nx, ny);
        double score = -std::hypot(tx - nx, ty - ny);
        if (reach < clear) score = -10000 + 20 * reach + 60 * open;
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    holdToward(run, best[0] * 10, best[1] * 10);
}

/// Burns her standing still from one of her sides, for the cross is held standing. While a
/// shadow could reach that side in its next dart, he keeps clear of them about the attic's
/// wide end until a side is free again.
void fightSheet(Run& run, const Body& j, const CH1_sheetGirl& sheet) {
    struct Spot {
        double x, y;
        Facing face;
    };
    constexpr double safe = 70;
    const Spot sides[] = {{sheet.x, sheet.y + 140, Facing::up},
                          {sheet.x - 135, sheet.y + 10, Facing::right},
                          {sheet.x + 135, sheet.y + 10, Facing::left}};
    const double hx = j.self->x, hy = j.self->y;
    const Spot* best = nullptr;
    double bestReach = -std::numeric_limits<double>::infinity();
    for (const auto& p : sides) {
        const double r = worstReach(run, p.x, p.y);
        if (std::hypot(p.x - hx, p.y - hy) < 14 && r > safe) {
            best = &p;
            break;
        }
        if (r > safe + 10 && r > bestReach) {
            bestReach = r;
            best = &p;
        }
    }
    if (best) run.memory.zone.reset();
    if (best && std::hypot(best->x - hx, best->y - hy) < 14) {
        crossToward(run, j, johnFacings(), best->face, lit(run));
        return;
    }
    if (best) {
        stepClearOfShadows(run, j, best->x, best->y);
        return;
    }
    // No side is safe: lead them along the wide end, corner to corner, till one is.
    const std::pair<double, double> corners[] = {{380, 820}, {930, 820}};
    auto& m = run.memory;
    if (!m.zone) {
        m.zone = worstReach(run, corners[0].first, corners[0].second) >
                         worstReach(run, corners[1].first, corners[1].second)
                     ? corners[0]
                     : corners[1];
    }
    if (std::hypot(m.zone->first - hx, m.zone->second - hy) < 40)
        m.zone = m.zone->first == corners[0].first ? corners[1] : corners[0];
    stepClearOfShadows(run, j, m.zone->first, m.zone->second);
}

// ---- Her own form ----------------------------------------------------------------------------

void fightBossGirl(Run& run, const Body& j, const CH1_bossGirl& girl) {
    using Phase = CH1_bossGirl::Phase;
    switch (girl.phase) {
    case Phase::reappear:
    case Phase::stalk:
        // She comes at him unseen from the corner she blinked in at: meet her with the cross.
        crossToward(run, j, johnFacings(), facingAt(j, johnFacings(), girl.x, girl.y), lit(run));
        return;
    case Phase::surround:
    case Phase::stunned:
        crossToward(run, j, johnFacings(), postFacing(girl.pos), lit(run));
        return;
    case Phase::rush: {
        // She runs a straight line through where he stood: step off it to the side.
        const bool vertical = girl.pos == 1 || girl.pos == 3;
        const double off = vertical ? j.self->x - girl.x : j.self->y - girl.y;
        const double side = off >= 0 ? 1 : -1;
        if (vertical) {
            const double nx = j.self->x + side * 30;
            const bool free = !run.world.placeMeeting(*j.self, nx, j.self->y, walls);
            holdToward(run, (free ? side : -side) * 10, 0);
        } else {
            const double ny = j.self->y + side * 30;
            const bool free = !run.world.placeMeeting(*j.self, j.self->x, ny, walls);
            holdToward(run, 0, (free ? side : -side) * 10);
        }
        return;
    }
    }
}

// ---- Her true form ---------------------------------------------------------------------------

void fightTrueGirl(Run& run, const Body& j, const CH1_trueGirl& girl) {
    using Phase = CH1_trueGirl::Phase;
    // A shot or the dash coming his way: out of its path first.
    for (Instance* i : run.world.all(Type::of<CH1_trueGirlShot>()))
        if (std::hypot(i->x - j.self->x, i->y - j.self->y) < 110) {
            stepAway(run, j, i->x, i->y);
            return;
        }
    for (Instance* i : run.world.all(Type::of<CH1_shadow2>()))
        if (std::hypot(i->x - j.self->x, i->y - j.self->y) < 140) {
            stepAway(run, j, i->x, i->y);
            return;
        }
    if (girl.phase == Phase::lunge) {
        stepAway(run, j, girl.x, girl.y);
        return;
    }
    const bool open = girl.vulnerable == 1 ||
                      (girl.phase != Phase::entry && run.world.exists<CH1_trueGirlShot>());
    const double d = std::hypot(girl.x - j.self->x, girl.y - j.self->y);
    if (open && d < 260) {
        crossToward(run, j, johnFacings(), facingToward(j.self->x, j.self->y, girl.x, girl.y),
                    lit(run));
        return;
    }
    // Keep near the middle of her star, where every stroke passes within the light.
    walkTo(run, j, walls, 650, 520, 30);
}

} // namespace

bool fightAttic(Run& run, const Body& j) {
    auto* fight = run.world.first<CH1_BOSSgirlHANDLER>();
    if (!fight || fight->stage == CH1_BOSSgirlHANDLER::Stage::beaten) return false;
    if (!j || j.walker->canmove != 1) return true;
    if (auto* girl = run.world.first<CH1_trueGirl>()) {
        fightTrueGirl(run, j, *girl);
        return true;
    }
    if (auto* girl = run.world.first<CH1_bossGirl>()) {
        fightBossGirl(run, j, *girl);
        return true;
    }
    if (auto* sheet = run.world.first<CH1_sheetGirl>()) {
        // His ways across the attic go round the shadows.
        if (std::find(run.avoid.begin(), run.avoid.end(), Type::of<CH1_shadow>()) ==
            run.avoid.end())
            run.avoid.push_back(Type::of<CH1_shadow>());
        fightSheet(run, j, *sheet);
        return true;
    }
    return true;
}

} // namespace route
