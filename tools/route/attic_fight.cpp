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
    double reach(double px, double py) const {
        const int left = moving ? CH1_shadow::moveSteps - beat : CH1_shadow::moveSteps;
        return std::hypot(x - px, y - py) - CH1_shadow::pace * left;
    }
};

struct Side {
    double x, y;
    Facing face;
};

/// Plans his next steps against the shadows: a short look ahead over ways of holding one of
/// the eight directions for a few steps, keeping the plans that stay clear of every shadow,
/// and taking the first move of the one that ends nearest a side of hers they cannot reach.
void outwitShadows(Run& run, const Body& j, const std::vector<Side>& sides, double herX,
                   double herY) {
    constexpr int hold = 3, depth = 9, beam = 40;
    constexpr double pace = 10;
    const double dirs[][2] = {{0, 0}, {1, 0},  {-1, 0}, {0, 1},  {0, -1},
                              {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    struct Plan {
        double x, y;
        std::vector<ForeseenShadow> shadows;
        int first = 0;
        double closest = 1e9;
        double score = 0;
        bool burning = false; ///< it reaches a side he can burn her from in safety
    };
    Plan start{j.self->x, j.self->y, {}, 0, 1e9, 0, false};
    for (Instance* i : run.world.all(Type::of<CH1_shadow>())) {
        const auto* sh = static_cast<CH1_shadow*>(i);
        start.shadows.push_back({sh->x, sh->y, sh->moving, sh->beat});
    }
    const auto caught = [&](const Plan& p) {
        for (const auto& sh : p.shadows)
            if (std::abs(sh.x - p.x) < 60 && p.y - sh.y > -60 && p.y - sh.y < 110) return true;
        return false;
    };
    const auto value = [&](const Plan& p) {
        double best = -1e9;
        for (const auto& side : sides) {
            double reach = 1e9;
            for (const auto& sh : p.shadows) reach = std::min(reach, sh.reach(side.x, side.y));
            best = std::max(best,
                            std::min(reach, 150.0) - 0.5 * std::hypot(side.x - p.x, side.y - p.y));
        }
        // Drawn off from her, they leave her sides free the longer.
        double off = 1e9;
        for (const auto& sh : p.shadows) off = std::min(off, std::hypot(sh.x - herX, sh.y - herY));
        return best + std::min(p.closest, 150.0) + std::min(off, 400.0) + (p.burning ? 600 : 0);
    };
    std::vector<Plan> plans{start};
    for (int level = 0; level < depth; ++level) {
        std::vector<Plan> next;
        for (const auto& p : plans)
            for (int d = 0; d < 9; ++d) {
                Plan q = p;
                if (level == 0) q.first = d;
                const double len = std::max(1.0, std::hypot(dirs[d][0], dirs[d][1]));
                bool dead = false;
                for (int k = 0; k < hold && !dead; ++k) {
                    const double nx = q.x + pace * dirs[d][0] / len,
                                 ny = q.y + pace * dirs[d][1] / len;
                    if (!run.world.placeMeeting(*j.self, nx, ny, walls)) {
                        q.x = nx;
                        q.y = ny;
                    }
                    for (auto& sh : q.shadows) {
                        sh.step(q.x, q.y);
                        q.closest = std::min(q.closest, std::hypot(sh.x - q.x, sh.y - q.y));
                    }
                    dead = caught(q);
                }
                if (dead) continue;
                for (const auto& side : sides) {
                    double reach = 1e9;
                    for (const auto& sh : q.shadows)
                        reach = std::min(reach, sh.reach(side.x, side.y));
                    if (std::hypot(side.x - q.x, side.y - q.y) < 20 && reach > 70) q.burning = true;
                }
                q.score = value(q);
                next.push_back(std::move(q));
            }
        if (next.empty()) break;
        std::sort(next.begin(), next.end(),
                  [](const Plan& a, const Plan& b) { return a.score > b.score; });
        if (next.size() > beam) next.resize(beam);
        plans = std::move(next);
    }
    const auto& d = dirs[plans.front().first];
    holdToward(run, d[0] * 10, d[1] * 10);
}

/// Burns her standing still from one of her sides, for the cross is held standing. While a
/// shadow could reach that side in its next dart, he plans his way round them until a side is
/// free again.
void fightSheet(Run& run, const Body& j, const CH1_sheetGirl& sheet) {
    constexpr double safe = 70;
    std::vector<Side> sides;
    for (const Side& p : {Side{sheet.x, sheet.y + 140, Facing::up},
                          Side{sheet.x - 135, sheet.y + 10, Facing::right},
                          Side{sheet.x + 135, sheet.y + 10, Facing::left}})
        if (!run.world.placeMeeting(*j.self, p.x, p.y, walls)) sides.push_back(p);
    if (sides.empty()) return;
    const double hx = j.self->x, hy = j.self->y;
    // Once burning, he stands his ground a little longer than he would step in for.
    for (const auto& p : sides)
        if (std::hypot(p.x - hx, p.y - hy) < 14 && worstReach(run, p.x, p.y) > safe - 40) {
            crossToward(run, j, johnFacings(), p.face, lit(run));
            return;
        }
    if (!run.world.exists<CH1_shadow>()) {
        walkTo(run, j, walls, sides.front().x, sides.front().y, 10);
        return;
    }
    // Step onto a side the last few pixels, when it is safe.
    for (const auto& p : sides)
        if (std::hypot(p.x - hx, p.y - hy) < 30 && worstReach(run, p.x, p.y) > safe) {
            holdToward(run, p.x - hx, p.y - hy, 3);
            return;
        }
    outwitShadows(run, j, sides, sheet.x, sheet.y);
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
