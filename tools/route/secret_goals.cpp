#include "tools/route/secret_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/homeward_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/seals.hpp"
#include "assets/chapter3/secret.hpp"
#include "assets/chapter3/town.hpp"

#include <array>
#include <cmath>

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

/// Walks to a place drawn in the room (a doorway, the foot of a stair) and on the way it leads,
/// until he is in `to`.
Goal through(std::string name, engine::RoomId from, double x, double y, Control way,
             engine::RoomId to, int limit = 600) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [from, x, y, way](Run& run) {
                    if (!run.inRoom(from.name)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto& m = run.memory;
                    if (m.linger == 0 && walkTo(run, j, walls, x, y, 20)) m.linger = 1;
                    if (m.linger == 1) run.hands.hold(way);
                }};
}

bool asked(const Run& run, std::string_view english, std::string_view japanese) {
    for (const auto& t : run.sight.texts)
        if (t.utf8.find(english) != std::string::npos || t.utf8.find(japanese) != std::string::npos)
            return true;
    return false;
}

/// The gurney John lies on, as the picture shows it either way round.
std::optional<Sight::Sprite> ride(const Run& run) {
    if (auto g = run.sight.first(spr_JohnGurney_h)) return g;
    return run.sight.first(spr_JohnGurney_v);
}

/// Pushes the gurney one way, a fresh push whenever the last one has run out (it stood in
/// the same place for two pictures); true once it has stood still after a push for `settled`
/// pictures in a row.
bool push(Run& run, Control way, int settled = 6) {
    const auto g = ride(run);
    if (!g) return false;
    auto& m = run.memory;
    const bool still = std::abs(g->x - m.lastX) < 0.5 && std::abs(g->y - m.lastY) < 0.5;
    m.lastX = g->x;
    m.lastY = g->y;
    m.stuck = still ? m.stuck + 1 : 0;
    if (m.stuck == 2) run.hands.tap(way);
    return m.stuck >= settled;
}

// ---- The way in --------------------------------------------------------------------------------

std::vector<Goal> downToTheBasement() {
    return {
        through("in through the front doors at the top of the porch", rm_clinicEXT01, 648, 600,
                Control::down, rm_clinic01),
        walkJohnOffTo("walk down into the ward", kit::Side::down, rm_clinic02, 600),
        walkJohnOffTo("walk down into the back corridor", kit::Side::down, rm_clinic03, 600),
        // The stair down to the basement stands behind the broken door on the right.
        through("up the basement stairs behind the broken door, down into the basement",
                rm_clinic03, 1007, 345, Control::up, rm_clinicB1a),
    };
}

/// The gurney lies between the walls of the chained stair, as the picture shows it.
bool inLineWithTheStair(const Run& run) {
    const auto r = ride(run);
    constexpr double stairLeft = 250, stairRight = 277;
    return r && r->x > stairLeft && r->x < stairRight;
}

/// The empty gurney asks him to get back on; on it he rolls to the basement's left wall, lies
/// there until the curtain over the chained stair opens, and rolls up into it.
std::vector<Goal> throughTheCurtain() {
    std::vector<Goal> g;
    g.push_back({.name = "walk up to the empty gurney and say Yes to \"Get back on?\"",
                 .limit = 600,
                 .arrived = [](Run& run) { return ride(run).has_value(); },
                 .act =
                     [](Run& run) {
                         if (asked(run, "Get back on?", "乗りますか")) {
                             if (run.goalStep % 3 == 0) run.hands.tap(Control::confirm);
                             return;
                         }
                         const Body j = chapter3John(run);
                         const auto empty = run.sight.first(spr_gurneySP);
                         constexpr double besideIt = 80;
                         if (j && empty) walkTo(run, j, walls, empty->x, empty->y + besideIt);
                     }});
    // Against the left wall the gurney lies in the corner by the chained stair.
    g.push_back({.name = "roll the gurney left until the wall stops it",
                 .limit = 400,
                 .arrived =
                     [](Run& run) {
                         const auto r = ride(run);
                         constexpr double byTheWall = 200;
                         return r && r->x < byTheWall && run.memory.stuck >= 6;
                     },
                 .act = [](Run& run) { push(run, Control::left); }});
    g.push_back({.name = "lie still in the corner until the curtain opens",
                 .limit = 200,
                 .arrived = [](Run& run) { return !run.sight.shows(spr_clinicSecretDoor); },
                 .act = [](Run&) {}});
    // Two pushes right bring the gurney in line with the stair between its walls.
    g.push_back(
        {.name = "roll the gurney right, in line with the chained stair",
         .limit = 200,
         .arrived = [](Run& run) { return inLineWithTheStair(run) && run.memory.stuck >= 6; },
         .act =
             [](Run& run) {
                 if (inLineWithTheStair(run))
                     ++run.memory.stuck;
                 else
                     push(run, Control::right, 100);
             }});
    g.push_back({.name = "roll the gurney up into the chained stair",
                 .limit = 300,
                 .arrived = [](Run& run) { return run.inRoom(rm_CINE_demonDance.name); },
                 .act = [](Run& run) { push(run, Control::up, 100); }});
    return g;
}

/// The dance watched, or cut short by the skip control; then the fall to the cellar.
std::vector<Goal> theDanceAndTheFall(bool skip) {
    std::vector<Goal> g;
    if (skip) {
        g.push_back({.name = "hold the skip control through the dance",
                     .limit = 200,
                     .arrived = [](Run& run) { return run.inRoom(rm_clinicSecretStairs.name); },
                     .act =
                         [](Run& run) {
                             constexpr int letGo = 5;
                             if (run.goalStep > letGo) run.hands.hold(Control::skip);
                         }});
    } else {
        g.push_back({.name = "watch the dance, and hear John scream as their hands reach him",
                     .limit = 600,
                     .arrived =
                         [](Run& run) {
                             if (run.sight.hears(sfx_johnInAgony)) run.memory.linger = 1;
                             return run.inRoom(rm_clinicSecretStairs.name) &&
                                    run.memory.linger == 1;
                         },
                     .act = [](Run&) {}});
    }
    g.push_back({.name = "the gurney falls down the stair and crashes in the cellar",
                 .limit = 300,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinicSecret01); },
                 .act = [](Run&) {}});
    return g;
}

bool babiesCry(const Run& run) {
    constexpr std::array cries{sfx_babyCry_a, sfx_babyCry_b, sfx_babyCry_c, sfx_babyCry_d,
                               sfx_babyCry_e, sfx_babyCry_f, sfx_babyCry_g, sfx_babyCry_h,
                               sfx_babyCry_i, sfx_babyCry_j, sfx_babyCry_k, sfx_babyCry_l};
    for (const auto c : cries)
        if (run.sight.hears(c)) return true;
    return false;
}

/// The narrow ways on at the top of the cellar and of the nursery.
constexpr double wayOnX = 681, wayOnY = 250;

std::vector<Goal> downToHer() {
    return {
        {.name = "hear the babies crying", .limit = 200, .arrived = &babiesCry, .act = [](Run&) {}},
        through("up the narrow way at the top of the cellar", rm_clinicSecret01, wayOnX, wayOnY,
                Control::up, rm_clinicSecret02),
        through("up through the warm doorway at the top of the nursery", rm_clinicSecret02, wayOnX,
                wayOnY, Control::up, rm_clinicBoss),
        {.name = "walk up to her nest",
         .limit = 400,
         .arrived = [](Run& run) { return run.inRoom(rm_CINE_mommy.name); },
         .act =
             [](Run& run) {
                 const Body j = chapter3John(run);
                 const auto her = run.sight.first(spr_mommy);
                 constexpr double belowHer = 150;
                 if (j && her) walkTo(run, j, walls, her->x, her->y + belowHer);
             }},
    };
}

// ---- The fight -------------------------------------------------------------------------------

constexpr std::array herLooks{spr_mommy,  spr_mommyDamaged, spr_mommy1,
                              spr_mommy2, spr_mommyShield,  spr_mommyShieldDamaged};
std::optional<Sight::Sprite> her(const Run& run) {
    for (const auto s : herLooks)
        if (auto m = run.sight.first(s)) return m;
    return std::nullopt;
}
bool shielded(const Run& run) {
    return run.sight.shows(spr_mommy1) || run.sight.shows(spr_mommy2) ||
           run.sight.shows(spr_mommyShield) || run.sight.shows(spr_mommyShieldDamaged);
}

/// The nearest of the sprites seen, to (x, y).
std::optional<Sight::Sprite> nearest(const Run& run, std::initializer_list<engine::SpriteId> looks,
                                     double x, double y) {
    std::optional<Sight::Sprite> best;
    double bestD = 1e18;
    for (const auto s : looks)
        for (const auto& seen : run.sight.all(s)) {
            const double d = std::hypot(seen.x - x, seen.y - y);
            if (d < bestD) {
                bestD = d;
                best = seen;
            }
        }
    return best;
}

/// Turns to a thing and holds the lit cross on it from where he stands.
void burnFromHere(Run& run, const Body& j, double tx, double ty) {
    const auto& facings = chapter3::johnFacings();
    crossToward(run, j, facings, facingAt(j, facings, tx, ty), true);
}

/// A spot he burns from: once he has come within `near` of it he keeps burning there while he
/// stays within `stays`, since turning on the spot may step him off it by a step or two.
struct Spot {
    int id;
    double x, y, near = 15, stays = 30;
};
/// Walks to a spot and, once there, holds the lit cross up facing one way.
void burnAt(Run& run, const Body& j, Spot spot, Facing facing) {
    auto& at = run.memory.burn;
    const double d = std::hypot(j.x - spot.x, j.y - spot.y);
    if (at.aim != spot.id || d > spot.stays) at.there = false;
    at.aim = spot.id;
    if (!at.there && (d < spot.near || walkTo(run, j, walls, spot.x, spot.y, spot.near)))
        at.there = true;
    if (at.there) crossToward(run, j, chapter3::johnFacings(), facing, true);
}

constexpr std::initializer_list<engine::SpriteId> specialLooks{
    spr_SPbaby, spr_SPbabyVertical, spr_SPbabyVerticalUP, spr_transformBoi};
constexpr std::initializer_list<engine::SpriteId> smallLooks{spr_baby, spr_babyVertical,
                                                             spr_babyVerticalUP};

/// Where she sits, and the middle of her room, as he has learnt them.
constexpr double herX = 648, herY = 470, midX = 648, midY = 540;

/// A small baby that crosses this stretch about her clings to her as it goes: its middle
/// within it, its body over hers.
struct Stretch {
    double left, top, right, bottom;
    bool holds(double x, double y) const { return x > left && x < right && y > top && y < bottom; }
};
constexpr Stretch onHer{545, 250, 745, 540};

/// The four corners the special babies run for, each across the room from where he stood
/// as it came out of her: where they stop to grow, and the spot he burns them there from.
struct Corner {
    double stopX, stopY;
    Spot burn;
    Facing facing;
};
constexpr std::array<Corner, 4> growingCorners{{
    {990, 805, {0, 990, 640}, Facing::down}, // lower right, run to while he is left and above
    {976, 365, {1, 976, 515}, Facing::up},   // upper right, while he is left and below
    {292, 826, {2, 292, 660}, Facing::down}, // lower left, while he is right and above
    {434, 378, {3, 434, 525}, Facing::up},   // upper left, while he is right and below
}};

/// The corner a special baby runs for: by the way it has left her, or, just out, across the
/// room from him.
const Corner& cornerOf(const Sight::Sprite& sp, const Body& j) {
    constexpr double justOut = 12;
    const double dx = sp.x - herX, dy = sp.y - herY;
    const bool out = std::abs(dx) > justOut || std::abs(dy) > justOut;
    const bool right = out ? dx > 0 : j.x < midX;
    const bool down = out ? dy > 0 : j.y < midY;
    return growingCorners[right ? (down ? 0 : 1) : (down ? 2 : 3)];
}

/// Beside her lower left, the light thrown right: it reaches her, and every special baby that
/// comes out of her while he stands there runs through it for the far lower corner.
constexpr Spot besideHer{4, 595, 500, 10, 22};
/// Well below her, where the small babies crawl to him from every vent without passing over
/// her and mending her shield, and from where the special ones run for an upper corner.
constexpr Spot belowHer{5, 660, 785};
/// Under her, for a small baby that stays on her.
constexpr Spot underHer{6, 652, 610};

/// Standing beside her with the light thrown right, a special baby that runs through it burns
/// there without his going after it. The light reaches from 61 px behind him to 196 ahead, 67
/// above him and 74 below; the baby's body reaches 34 px behind its feet, 41 ahead and 40
/// above.
bool inTheLightBesideHer(const Sight::Sprite& sp) {
    return sp.x + 41 > besideHer.x - 61 && sp.x - 34 < besideHer.x + 196 &&
           sp.y + 7 > besideHer.y - 67 && sp.y - 40 < besideHer.y + 74;
}

/// A special baby to go after, the one that will grow first: any already growing, else the
/// nearest its corner; but the one he is already after while it is still there.
std::optional<Sight::Sprite> nextSpecial(const Run& run, const Body& j) {
    std::optional<Sight::Sprite> best;
    double soonest = 1e18;
    for (const auto look : specialLooks)
        for (const auto& sp : run.sight.all(look)) {
            const Corner& c = cornerOf(sp, j);
            double left =
                look == spr_transformBoi ? 0 : std::hypot(c.stopX - sp.x, c.stopY - sp.y) + 1;
            if (c.burn.id == run.memory.burn.aim) left = -1;
            if (left < soonest) {
                soonest = left;
                best = sp;
            }
        }
    return best;
}

/// One step of her fight: with `letThemGrow` he leaves the special babies be and walks into the
/// first big one, as a player who gives up.
void fightStep(Run& run, bool letThemGrow) {
    if (!run.inRoom(rm_clinicBoss.name)) return;
    const Body j = chapter3John(run);
    if (!j) return;
    if (const auto big = nearest(run, {spr_bigBoi}, j.x, j.y)) {
        if (letThemGrow) {
            walkTo(run, j, walls, big->x, big->y, 5);
            return;
        }
        // Too near to burn in time, he backs off well away from it, toward the
        // middle of the room rather than into a corner, and turns on it there.
        constexpr double tooNear = 130, farEnough = 240, awayX = 648, awayY = 620;
        auto& m = run.memory;
        const double d = std::hypot(big->x - j.x, big->y - j.y);
        if (d < tooNear) m.dodge = 1;
        if (d > farEnough) m.dodge = 0;
        if (m.dodge == 1) {
            const double ax = (j.x - big->x) / d, ay = (j.y - big->y) / d;
            const double mx = awayX - j.x, my = awayY - j.y;
            const double md = std::max(1.0, std::hypot(mx, my));
            holdToward(run, ax + 0.6 * mx / md, ay + 0.6 * my / md, 0.2);
        } else {
            burnFromHere(run, j, big->x, big->y);
        }
        return;
    }
    run.memory.dodge = 0;
    const bool shield = shielded(run);
    if (letThemGrow) {
        if (shield)
            burnAt(run, j, belowHer, Facing::up);
        else
            burnAt(run, j, besideHer, Facing::right);
        return;
    }
    // Unshielded, he stands beside her burning her, and the special babies that come out of
    // her while he stands there run through his light; he goes there while one of them is in
    // its reach.
    if (!shield)
        for (const auto look : specialLooks)
            for (const auto& sp : run.sight.all(look))
                if (inTheLightBesideHer(sp)) {
                    burnAt(run, j, besideHer, Facing::right);
                    return;
                }
    if (const auto special = nextSpecial(run, j)) {
        const Corner& c = cornerOf(*special, j);
        burnAt(run, j, c.burn, c.facing);
        return;
    }
    if (!shield) {
        burnAt(run, j, besideHer, Facing::right);
        return;
    }
    // Shielded: a small baby that stays on her keeps the shield whole, so he burns it off her
    // from under her; otherwise he waits well below, burning those that come to him.
    for (const auto look : smallLooks)
        for (const auto& b : run.sight.all(look))
            if (onHer.holds(b.x, b.y)) {
                burnAt(run, j, underHer, Facing::up);
                return;
            }
    burnAt(run, j, belowHer, Facing::up);
}

/// Her fight as a player fights it. Unshielded, he stands beside her lower left with the light
/// thrown right, which burns her and every special baby that comes out of her while he stands
/// there, since each runs for the far lower corner through it. Shielded, he waits well below
/// her, so that the small babies crawling after him do not cross her and mend the shield, and
/// burns off her any that stays on her. A special baby that gets away runs for one of the four
/// corners where they grow: he sees which by the way it goes, and burns it there before it can
/// grow. A big baby that grew all the same he burns from where he stands, backing off when it is
/// too near; caught, he continues from the death room.
Goal fightHer() {
    return {.name = "wear her down with the cross, burning every special baby before it grows",
            .limit = 12000,
            .arrived =
                [](Run& run) {
                    if (!run.inRoom(rm_clinicBoss.name)) return false;
                    if (her(run))
                        run.memory.linger = 0;
                    else if (run.memory.searchScore > 0)
                        ++run.memory.linger;
                    if (run.sight.hears(sfx_creepy1)) run.memory.searchScore = 1;
                    constexpr int goneFor = 20;
                    return run.memory.linger > goneFor;
                },
            .act =
                [](Run& run) {
                    // Caught by a big baby all the same, he reads the death room and continues,
                    // back to her baby and the fight.
                    auto& m = run.memory;
                    if (run.inRoom(rm_mortem.name)) {
                        m.searchScore = -1;
                        constexpr int readsTheScreen = 20;
                        if (++m.searchAt > readsTheScreen) run.hands.tap(Control::confirm);
                        return;
                    }
                    m.searchAt = 0;
                    fightStep(run, false);
                }};
}

// ---- Out, and home ------------------------------------------------------------------------------

/// Back up the way he came, out into the street, home in the car, the first seal broken on
/// the way, and the night of the rite.
std::vector<Goal> outAndHome() {
    std::vector<Goal> g{
        walkJohnOffTo("down out of her room", kit::Side::down, rm_clinicSecret02, 600),
        walkJohnOffTo("down into the cellar", kit::Side::down, rm_clinicSecret01, 600),
        through("up the stair at the cellar's lower left", rm_clinicSecret01, 60, 840,
                Control::left, rm_clinicSecretStairs),
        walkJohnOffTo("up the secret stair to the basement", kit::Side::up, rm_clinicB1a, 600),
        through("up the basement stairs to the back corridor", rm_clinicB1a, 1007, 345, Control::up,
                rm_clinic03),
        walkJohnOffTo("up to the ward", kit::Side::up, rm_clinic02, 600),
        walkJohnOffTo("up to the waiting room", kit::Side::up, rm_clinic01, 600),
        through("out through the front doors at the top of the waiting room", rm_clinic01, 648, 290,
                Control::up, rm_clinicEXT01),
        leaveInTheCar(),
        {.name = "the drive home comes to Gary's seals",
         .limit = 400,
         .arrived = [](Run& run) { return run.inRoom(rm_GarySeals1.name); },
         .act = [](Run&) {}},
        {.name = "the first seal blinks and breaks, and the night of the rite begins",
         .limit = 400,
         .arrived = [](Run& run) { return run.inRoom(rm_1986_ritualroom2.name); },
         .act = [](Run&) {}},
    };
    for (auto& goal : theRiteNight()) g.push_back(std::move(goal));
    return g;
}

// ---- The saves and the checks ------------------------------------------------------------------

/// The save after the talk: her baby next, then the fight.
std::string savedAfterTheTalk() {
    auto save = afterTheRiot();
    save.room = std::string(rm_CINE_mommy.name);
    save.playerX = 648;
    save.playerY = 640;
    save.CLINICSECRET = save.GURNEYCRASH = save.CLINICSECRETBOSS = 1;
    return chapter3::saveText(save);
}

/// A big baby let come: the death room and its continue, back to her baby and the fight.
std::vector<Goal> killedByABigBaby() {
    std::vector<Goal> g;
    g.push_back({.name = "her baby, and into her room for the fight",
                 .limit = 400,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinicBoss); },
                 .act = [](Run&) {}});
    g.push_back({.name = "wear her down, let the special babies grow and walk into a big one",
                 .limit = 4000,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act = [](Run& run) { fightStep(run, true); }});
    g.push_back(continueFromTheDeathRoom("continue from the death room",
                                         [](Run& run) { return run.inRoom(rm_CINE_mommy.name); }));
    return g;
}

} // namespace

std::vector<Route> secretRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;

    auto goals = fromPowerOn;
    goals.push_back(
        continueChapter3At("continue chapter 3 in the street after the riot", rm_clinicEXT01));
    for (auto& g : downToTheBasement()) goals.push_back(std::move(g));
    for (auto& g : throughTheCurtain()) goals.push_back(std::move(g));
    for (auto& g : theDanceAndTheFall(false)) goals.push_back(std::move(g));
    for (auto& g : downToHer()) goals.push_back(std::move(g));
    goals.push_back({.name = "her talk, her face turning, and her baby",
                     .limit = 1200,
                     .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinicBoss); },
                     .act = [](Run&) {}});
    goals.push_back(fightHer());
    // Her room holds the note only once she is gone: out, and back in for it.
    goals.push_back(walkJohnOffTo("down out of her room, once she is gone", kit::Side::down,
                                  rm_clinicSecret02, 600));
    goals.push_back(through("back up through the warm doorway", rm_clinicSecret02, wayOnX, wayOnY,
                            Control::up, rm_clinicBoss));
    goals.push_back(
        takeAndRead("read the note folded into the right-hand vent's grate", rm_clinicBoss));
    goals.push_back({.name = "hear the sad tune come on as the note is put down",
                     .limit = 60,
                     .arrived = [](Run& run) { return run.sight.hears(bgm_CHIII_sad); },
                     .act = [](Run&) {}});
    for (auto& g : outAndHome()) goals.push_back(std::move(g));
    all.push_back({.name = "ch3-mommy",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = chapter3::ch3(judge.world());
                       if (s.MOMMY != 1) return "Mommy is not beaten";
                       if (s.LORE_CLINICSECRET != 1) return "the note in her vent was not taken";
                       if (s.GURNEYCRASH != 1 || s.CLINICSECRETBOSS != 1)
                           return "the way down or the talk did not count";
                       if (judge.run.timesIn(rm_GarySeals1.name) != 1)
                           return "the first seal was not seen to break once";
                       if (s.DAY != 2) return "the second day has not begun";
                       return livedTheNight(judge);
                   },
                   .startsWith = {{std::string(chapter3::saveFile), savedAfterTheRiot()}}});

    auto death = fromPowerOn;
    death.push_back(continueChapter3Until("continue chapter 3 after her talk",
                                          [](Run& run) { return run.inRoom(rm_CINE_mommy.name); }));
    for (auto& g : killedByABigBaby()) death.push_back(std::move(g));
    death.push_back({.name = "straight to her baby again, and the fight",
                     .limit = 400,
                     .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinicBoss); },
                     .act = [](Run&) {}});
    all.push_back({.name = "ch3-mommy-death",
                   .goals = std::move(death),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto n = judge.store().stat("STAT_GLOB_playerMortis");
                       if (n != 1) return "STAT_GLOB_playerMortis holds " + std::to_string(n);
                       if (judge.world().room() != rm_clinicBoss) return "not back in her room";
                       return {};
                   },
                   .startsWith = {{std::string(chapter3::saveFile), savedAfterTheTalk()}}});
    return all;
}

} // namespace route
