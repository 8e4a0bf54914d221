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

/// The cross, turned to `want`, would light the thing from where he stands.
bool crossReaches(Run& run, const Body& j, Facing want, const Instance& thing) {
    auto* cross = run.world.first<CH1_holy>();
    if (!cross || facingOf(j, johnFacings()) != want) return false;
    return overlaps(cross->shapeAt(j.self->x, j.self->y), thing.shape());
}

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

/// How near a shadow can come to a point in its next dart, or the rest of this one.
double shadowMargin(const CH1_shadow& s, double x, double y) {
    const int left = s.moving ? CH1_shadow::moveSteps - s.beat : CH1_shadow::moveSteps;
    return std::hypot(s.x - x, s.y - y) - CH1_shadow::pace * left;
}

double worstMargin(Run& run, double x, double y) {
    double worst = std::numeric_limits<double>::infinity();
    for (Instance* i : run.world.all(Type::of<CH1_shadow>()))
        worst = std::min(worst, shadowMargin(*static_cast<CH1_shadow*>(i), x, y));
    return worst;
}

void fightSheet(Run& run, const Body& j, const CH1_sheetGirl& sheet) {
    // A shadow darting at him close by: out of its way first.
    for (Instance* i : run.world.all(Type::of<CH1_shadow>())) {
        const auto* s = static_cast<CH1_shadow*>(i);
        if (s->moving && std::hypot(s->x - j.self->x, s->y - j.self->y) < 80) {
            stepAway(run, j, s->x, s->y);
            return;
        }
    }
    // The places to burn her from, on the four sides; he keeps to his own while the shadows
    // stay clear of it, and moves to the safest when they do not.
    struct Spot {
        double x, y;
    };
    std::vector<Spot> spots;
    for (double r : {80.0, 130.0})
        for (const auto& d : {Spot{0, 1}, Spot{0, -1}, Spot{1, 0}, Spot{-1, 0}}) {
            const Spot p{sheet.x + d.x * r, sheet.y + d.y * r};
            if (!run.world.placeMeeting(*j.self, p.x, p.y, walls)) spots.push_back(p);
        }
    if (spots.empty()) return;
    auto& m = run.memory;
    const auto current = [&]() -> std::optional<Spot> {
        if (m.goalX < 0) return std::nullopt;
        return Spot{m.goalX, m.goalY};
    }();
    constexpr double safe = 60;
    Spot aim = spots.front();
    if (current && worstMargin(run, current->x, current->y) > safe) {
        aim = *current;
    } else {
        double best = -std::numeric_limits<double>::infinity();
        for (const auto& p : spots) {
            const double score =
                worstMargin(run, p.x, p.y) - 0.3 * std::hypot(p.x - j.self->x, p.y - j.self->y);
            if (score > best) {
                best = score;
                aim = p;
            }
        }
    }
    const Facing want = facingToward(aim.x, aim.y, sheet.x, sheet.y);
    if (std::hypot(aim.x - j.self->x, aim.y - j.self->y) <= 12 ||
        (crossReaches(run, j, want, sheet) && worstMargin(run, j.self->x, j.self->y) > safe)) {
        m.goalX = aim.x;
        m.goalY = aim.y;
        crossToward(run, j, johnFacings(), want, lit(run));
        return;
    }
    walkTo(run, j, walls, aim.x, aim.y, 10);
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
        fightSheet(run, j, *sheet);
        return true;
    }
    return true;
}

} // namespace route
