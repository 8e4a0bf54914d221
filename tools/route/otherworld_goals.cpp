#include "tools/route/otherworld_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/elevator_goals.hpp"
#include "tools/route/seals_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace route {

namespace {

using Box = engine::Instance::Bounds;
using kit::Side;

const engine::Type walls = engine::Type::of<chapter3::COLL>();

/// Up the girl's room to where she stands, as drawn, until her talk begins.
Goal upToHer() {
    return {.name = "walk up to the girl in her room",
            .limit = 600,
            .arrived = [](Run& run) { return run.inRoom(rm_CINE_Tiffany.name); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto her = run.sight.first(spr_TiffanyIdle_a);
                    if (!j || !her) return;
                    constexpr double belowHer = 60, near = 8;
                    walkTo(run, j, walls, her->x, her->y + belowHer, near);
                }};
}

/// Her talk and her reveal watched to their end, until he stands free in her room.
Goal hearHerOut() {
    return {.name = "hear the girl's talk to its end",
            .limit = 1800,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_OWTiffany); },
            .act = [](Run&) {}};
}

/// Her talk cut short as soon as it begins: the skip held until he stands in her room.
Goal skipHerTalk() {
    return {.name = "skip the girl's talk",
            .limit = 600,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_OWTiffany); },
            .act = [](Run& run) { run.hands.hold(Control::skip); }};
}

std::vector<Goal> toHer() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 in the building's lobby", rm_1F));
    for (auto& goal : theSevenRides(rm_OWF)) g.push_back(std::move(goal));
    walkTheBuilding(g, {{By::side, Side::right, rm_OWBopen},
                        {By::door, Side::up, rm_OWTiffanyHallway},
                        {By::door, Side::up, rm_OWTiffany}});
    g.push_back(upToHer());
    return g;
}

// ---- Her fight -------------------------------------------------------------------------------
//
// She comes straight at him through the walls, slower than he walks, and the lit cross costs her
// a point a step. He stands and burns her while she is on her way in, and backs off once she
// is near, to where he can turn on her again. At each fifth of her strength she flies off
// bouncing from wall to wall, spirits pouring off her: then the light does nothing, and he
// watches her line and keeps off it until she settles into coming for him again.

/// Her body as the game meets it, from her feet: the demon she shows when hurt or raging
/// reaches wider and higher than the girl, and he keeps clear of the larger.
constexpr Box herBody{-27, -108, 27, 0};
/// The last attack's body, from where it lies.
constexpr Box crawlerBody{-34, -61, 34, 0};

/// Room between two bodies, or how far they overlap when negative.
double gap(const Box& a, double ax, double ay, const Box& b, double bx, double by) {
    const double dx = std::max(bx + b.left - (ax + a.right), ax + a.left - (bx + b.right));
    const double dy = std::max(by + b.top - (ay + a.bottom), ay + a.top - (by + b.bottom));
    return std::max(dx, dy);
}

/// How she moves as he has seen her: where she stood on the last two pictures.
struct HerMotion {
    double x = 0, y = 0, vx = 0, vy = 0;
    bool seen = false, raging = false, throes = false;
};

/// She flies at this pace in a rage; chasing she comes at seven at most; a jump aside carries
/// her much farther in one step than either.
constexpr double rageFrom = 20, rageTo = 45, fastestChase = 7;

HerMotion watchHer(Run& run) {
    auto& f = run.watch.demon;
    HerMotion her;
    std::optional<Sight::Sprite> seen = run.sight.first(spr_TiffanyIdle_a);
    if (!seen) seen = run.sight.first(spr_TiffDemonDamaged);
    if (!seen) {
        f.seen = false;
        return her;
    }
    her.seen = true;
    her.x = seen->x;
    her.y = seen->y;
    her.throes = seen->colour != engine::white;
    if (f.seen && f.at == run.step - 1) {
        her.vx = her.x - f.x;
        her.vy = her.y - f.y;
    }
    const double pace = std::hypot(her.vx, her.vy);
    // A jump aside or her coming back from out of the room: no pace to go by.
    if (pace > rageTo) her.vx = her.vy = 0;
    her.raging = !her.throes && pace > rageFrom && pace <= rageTo;
    f = {.seen = true, .x = her.x, .y = her.y, .at = run.step};
    return her;
}

/// Where she will be over the next steps, and he if he keeps walking one way: in a rage she
/// keeps her line and turns back off the walls as the game turns her; else she comes for him
/// at the pace she comes.
struct Plan {
    double dx = 0, dy = 0; ///< the way he walks, or none
    double room = -1e9;    ///< the least room between them on the way
    double endX = 0, endY = 0;
};

Plan tryWay(Run& run, const Body& j, const HerMotion& her, double dx, double dy, int steps) {
    Plan p{.dx = dx, .dy = dy, .room = 1e9};
    double jx = j.x, jy = j.y, hx = her.x, hy = her.y, vx = her.vx, vy = her.vy;
    const double chase = std::max(fastestChase, std::hypot(vx, vy));
    const double len = std::hypot(dx, dy);
    for (int k = 0; k < steps; ++k) {
        if (len > 0) {
            const double sx = dx / len * j.pace, sy = dy / len * j.pace;
            if (!run.map.blocked(j.box, jx + sx, jy, walls)) jx += sx;
            if (!run.map.blocked(j.box, jx, jy + sy, walls)) jy += sy;
        }
        if (her.raging) {
            if (run.map.blocked(herBody, hx, hy + vy, walls)) vy = -vy;
            if (run.map.blocked(herBody, hx + vx, hy, walls)) vx = -vx;
            hx += vx;
            hy += vy;
        } else if (!her.throes) {
            const double d = std::hypot(jx - hx, jy - hy);
            if (d > chase) {
                hx += (jx - hx) / d * chase;
                hy += (jy - hy) / d * chase;
            }
        }
        p.room = std::min(p.room, gap(j.box, jx, jy, herBody, hx, hy));
    }
    p.endX = jx;
    p.endY = jy;
    return p;
}

/// The way to walk that keeps enough room between them and, of those that do, brings him
/// nearest the middle of the room, away from the walls and corners where she would pin him.
Plan bestWay(Run& run, const Body& j, const HerMotion& her, int steps) {
    const double midX = run.map.width() / 2, midY = run.map.height() / 2 + 60;
    Plan best;
    double bestScore = -1e18;
    constexpr double diagonal = 0.7071;
    const std::array<std::pair<double, double>, 9> ways{{{0, 0},
                                                         {1, 0},
                                                         {-1, 0},
                                                         {0, 1},
                                                         {0, -1},
                                                         {diagonal, diagonal},
                                                         {diagonal, -diagonal},
                                                         {-diagonal, diagonal},
                                                         {-diagonal, -diagonal}}};
    for (const auto& [dx, dy] : ways) {
        const Plan p = tryWay(run, j, her, dx, dy, steps);
        constexpr double enough = 50, middleWeight = 0.05;
        const double score =
            std::min(p.room, enough) - middleWeight * std::hypot(p.endX - midX, p.endY - midY);
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

/// One step of her fight as a player fights it.
void fightStep(Run& run) {
    const Body j = chapter3John(run);
    if (!j) return;
    const HerMotion her = watchHer(run);
    if (!her.seen) return;
    const auto& facings = chapter3::johnFacings();
    // Worn out, she shakes in the middle of the room and can do him no harm.
    if (her.throes) return;
    const auto flee = [&](int steps) {
        const Plan p = bestWay(run, j, her, steps);
        holdToward(run, p.dx, p.dy, 0.2);
    };
    // In a rage the light does nothing: he keeps off her line.
    constexpr int rageLook = 14, fleeLook = 14, burnLook = 3;
    if (her.raging) {
        constexpr double clear = 40;
        if (tryWay(run, j, her, 0, 0, rageLook).room < clear) flee(rageLook);
        return;
    }
    // Coming for him from well off, she gives him time to walk back to the middle of the room.
    const double midX = run.map.width() / 2, midY = run.map.height() / 2 + 60;
    constexpr double wellOff = 230, nearTheMiddle = 120;
    if (gap(j.box, j.x, j.y, herBody, her.x, her.y) > wellOff &&
        std::hypot(j.x - midX, j.y - midY) > nearTheMiddle &&
        tryWay(run, j, her, midX - j.x, midY - j.y, fleeLook).room > wellOff / 2) {
        walkTo(run, j, walls, midX, midY, 10);
        return;
    }
    // On her way in he holds her in the light, standing, until she is all but on him; then he
    // backs off, round her toward the middle, to turn on her again.
    constexpr double lastMoment = 12;
    if (tryWay(run, j, her, 0, 0, burnLook).room > lastMoment) {
        crossToward(run, j, facings, facingAt(j, facings, her.x, her.y - 40), true);
        return;
    }
    flee(fleeLook);
}

/// Caught, he reads the death room a moment and confirms, back to the last save; true while
/// he is there.
bool backFromTheDeathRoom(Run& run) {
    auto& m = run.memory;
    if (!run.inRoom(rm_mortem.name)) {
        m.searchAt = 0;
        return false;
    }
    constexpr int readsTheScreen = 20;
    if (++m.searchAt > readsTheScreen) run.hands.tap(Control::confirm);
    return true;
}

/// Her fight to its end: her body lies where she stood, the room still. Caught, he continues
/// from the death room, and her reveal, seen once, he skips.
Goal fightHer() {
    return {.name = "wear the girl down with the cross and keep off her rages",
            .limit = 20000,
            .arrived =
                [](Run& run) {
                    return chapter3JohnFree(run, rm_OWTiffany) &&
                           run.sight.shows(spr_TiffDefeated) &&
                           !run.sight.shows(spr_TiffanyIdle_a) &&
                           !run.sight.shows(spr_TiffDemonDamaged);
                },
            .act =
                [](Run& run) {
                    if (backFromTheDeathRoom(run)) return;
                    if (run.inRoom(rm_CINE_Tiffany.name)) {
                        run.hands.hold(Control::skip);
                        return;
                    }
                    if (run.inRoom(rm_OWTiffany.name)) fightStep(run);
                }};
}

// ---- Her last attack, and what the hall keeps ------------------------------------------------

/// The way down the hall, where the crawling thing lies before it: he comes down straight at
/// it, and as it wakes he holds the cross up at it, facing down as he walks.
constexpr double hallX = 648;

Goal beatHerLastAttack() {
    return {.name = "down the hall at the crawling thing, and the cross up as it comes",
            .limit = 1500,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_OWTiffanyHallway.name) && run.memory.linger == 1 &&
                           !run.sight.shows(spr_TiffFinal) &&
                           chapter3JohnFree(run, rm_OWTiffanyHallway);
                },
            .act =
                [](Run& run) {
                    if (backFromTheDeathRoom(run)) return;
                    auto& m = run.memory;
                    if (!run.inRoom(rm_OWTiffanyHallway.name)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    const auto it = run.sight.first(spr_TiffFinal);
                    if (!it) {
                        if (m.linger == 1 || run.sight.shows(spr_demonBloodSplat)) m.linger = 1;
                        return;
                    }
                    // Seen to stir: it has come for him.
                    auto& f = run.watch.demon;
                    if (f.seen && (std::abs(it->x - f.x) > 1 || std::abs(it->y - f.y) > 1))
                        m.linger = 2;
                    f = {.seen = true, .x = it->x, .y = it->y, .at = run.step};
                    if (m.linger == 2 || it->alpha < 1) {
                        crossToward(run, j, chapter3::johnFacings(),
                                    facingAt(j, chapter3::johnFacings(), it->x, it->y), true);
                        return;
                    }
                    // Down the middle of the hall toward it, the light ready.
                    constexpr double above = 330;
                    constexpr double inLine = 12;
                    if (std::abs(j.x - hallX) > inLine) {
                        walkTo(run, j, walls, hallX, std::min(j.y, it->y - above), 6);
                        return;
                    }
                    run.hands.hold(Control::down);
                    if (j.y > it->y - above) run.hands.hold(Control::confirm);
                }};
}

// ---- The false cabin -------------------------------------------------------------------------

/// Into the soft place in the false cabin's floor, and the fall watched to where he stands
/// again: in the false cabin twice, the third time in the real car.
Goal fallThrough(int fall, engine::RoomId landsIn) {
    return {.name =
                "walk into the soft place in the false cabin's floor, fall " + std::to_string(fall),
            .limit = 900,
            .arrived =
                [landsIn](Run& run) {
                    return run.memory.linger == 1 && chapter3JohnFree(run, landsIn) &&
                           !run.sight.shows(spr_CINE_JohnHole);
                },
            .act =
                [](Run& run) {
                    if (run.sight.shows(spr_CINE_JohnHole)) run.memory.linger = 1;
                    if (run.memory.linger == 1 || !run.inRoom(rm_OWfakeElevator.name)) return;
                    const Body j = chapter3John(run);
                    const auto hole = run.sight.first(spr_holeInFakeElevator);
                    if (j && hole) walkTo(run, j, walls, hole->x, hole->y, 6);
                }};
}

// ---- Timmy -----------------------------------------------------------------------------------

/// Under the carved man on the boy's bed, turned up to it, the cross held up until the boy has
/// flickered out and his note lies on the floor.
Goal freeTimmy() {
    return {.name = "burn the carved man on Timmy's bed until the boy is gone",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_INT7A.name) && run.memory.linger == 1 &&
                           !run.sight.shows(spr_timmy) && run.sight.shows(spr_CH3_lore);
                },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_INT7A.name)) return;
                    const Body j = chapter3John(run);
                    const auto idol = run.sight.first(spr_7A_idol);
                    if (!j || !idol) return;
                    if (run.sight.shows(spr_timmy)) run.memory.linger = 1;
                    constexpr double below = 140;
                    auto& m = run.memory;
                    if (m.pushing == 0 && !walkTo(run, j, walls, idol->x, idol->y + below, 10))
                        return;
                    m.pushing = 1;
                    crossToward(run, j, chapter3::johnFacings(), Facing::up, true);
                }};
}

// ---- The saves and the checks ----------------------------------------------------------------

/// A save in the building's lobby once Lisa is freed of Alu and has talked on her sofa: the
/// seals broken, the lights back; what is left of the day is the far side of the lift.
std::string savedInTheLobbyWithLisaFreed() {
    auto save = withTheSealAwake();
    save.room = std::string(rm_1F.name);
    save.playerX = 648;
    save.playerY = 420;
    save.SEAL_a = 2;
    save.SEAL_b = 3;
    save.FIRSTPOSSESSION = save.FINAL1FSAVE = 1;
    save.LIGHTSOUT = 0;
    save.LIGHTSONSAVE = 1;
    save.ALU = save.LISAAFTERMATH = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_1F.name);
    return chapter3::saveText(save);
}

std::string inHerFight(const Judge& judge) {
    const auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (w.room() != rm_OWTiffany) return "not in the girl's room";
    if (s.TIFFANYACTIVE != 1) return "her talk is not counted as heard";
    for (int step : chapter3::gameSteps(w))
        if (step != 0) return "a step of the elevator game is still taken";
    if (!w.sound().playing(bgm_TiffBattle)) return "her fight's music does not play";
    return {};
}

std::string throughTheOtherWorld(const Judge& judge) {
    auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (w.room() != rm_INT7A) return "not in 7A";
    if (s.TIFFANYACTIVE != 1 || s.TIFFANYDEFEATED != 1) return "the girl is not beaten";
    if (s.TIFFANYFINAL != 1) return "her last attack is not beaten";
    if (s.LORE_APTSECRET != 1) return "the building's secret is not read";
    if (s.TIMMY != 1 || s.LORE_7A != 1) return "Timmy is not freed, or his note not read";
    const auto text = shell::readUserFile(w, chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    std::vector<std::string> problems;
    const auto saved = chapter3::parseSave(w, *text, problems);
    if (!saved || saved->room != rm_7F.name) return "the seventh floor's hall did not save";
    if (saved->TIFFANYDEFEATED != 1 || saved->TIFFANYFINAL != 1)
        return "the seventh floor's save does not keep her beaten";
    return {};
}

} // namespace

std::vector<Route> otherWorldRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> routes;
    {
        auto goals = fromPowerOn;
        for (auto& g : toHer()) goals.push_back(std::move(g));
        goals.push_back(skipHerTalk());
        routes.push_back({.name = "ch3-tiffany",
                          .goals = std::move(goals),
                          .finalCheck = inHerFight,
                          .startsWith = {{std::string(chapter3::saveFile), savedInTheLobby()}}});
    }
    auto goals = fromPowerOn;
    for (auto& g : toHer()) goals.push_back(std::move(g));
    goals.push_back(hearHerOut());
    goals.push_back(fightHer());
    walkTheBuilding(goals, {{By::side, Side::down, rm_OWTiffanyHallway}});
    goals.push_back(beatHerLastAttack());
    goals.push_back(takeAndRead("take the building's secret from the hall's runner and read it",
                                rm_OWTiffanyHallway));
    walkTheBuilding(goals, {{By::side, Side::down, rm_OWBopen},
                            {By::side, Side::left, rm_OWF},
                            {By::door, Side::up, rm_OWfakeElevator}});
    goals.push_back(fallThrough(1, rm_OWfakeElevator));
    goals.push_back(fallThrough(2, rm_OWfakeElevator));
    goals.push_back(fallThrough(3, rm_INTelevator));
    goals.push_back(outOfTheCabin("out of the car onto the seventh floor", rm_7F));
    walkTheBuilding(goals, {{By::side, Side::left, rm_7A}, {By::door, Side::up, rm_INT7A}});
    goals.push_back(freeTimmy());
    goals.push_back(takeAndRead("take Timmy's letter from the floor and read it", rm_INT7A));
    routes.push_back(
        {.name = "ch3-otherworld",
         .goals = std::move(goals),
         .finalCheck = throughTheOtherWorld,
         .startsWith = {{std::string(chapter3::saveFile), savedInTheLobbyWithLisaFreed()}}});
    return routes;
}

} // namespace route
