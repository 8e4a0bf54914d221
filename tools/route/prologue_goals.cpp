// Goals of the prologue played by what the picture shows: John found by his sprite, the ways
// between its rooms walked over their sides, the scarecrow cleansed with the lit cross, the run
// from the burning car to the effigy, the hell rooms walked as the wretch, and the end screen
// read to its score.
#include "tools/route/prologue_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/state.hpp"

#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sprites.hpp"
#include "assets/shell/sprites.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace route {

namespace {

using namespace chapter2::prologue;

Body prologueJohn(Run& run) {
    return body(run, johnRules().facings, engine::Type::of<CH2P_COLL>());
}

/// Walks to a spot below a thing and holds the lit cross up at it until the rising cross of
/// its cleansing shows.
Goal cleanseAbove(std::string name, engine::RoomId room, double x, double y) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2_loreSpook); },
            .act =
                [room, x, y](Run& run) {
                    if (!run.inRoom(room.name)) return;
                    const Body who = prologueJohn(run);
                    if (!who) return;
                    if (std::hypot(who.x - x, who.y - y) > 12 &&
                        !run.sight.shows(spr_CH2_johnCROSS)) {
                        walkTo(run, who, engine::Type::of<CH2P_COLL>(), x, y, 10);
                        return;
                    }
                    const bool lit = run.sight.shows(spr_CH2_actualHolyDOWN);
                    crossToward(run, who, johnRules().facings, Facing::up, lit);
                },
            .inPlay = true};
}

/// Walks into the car's flames: the fire shows on him.
Goal catchFire() {
    return {.name = "walk into the burning car's flames",
            .limit = 300,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_johnFlames); },
            .act =
                [](Run& run) {
                    const Body who = prologueJohn(run);
                    const auto flames = run.sight.first(spr_CH2P_carFlames);
                    if (!who || !flames || !run.inRoom(rm_CH2P_demoSTART.name)) return;
                    // From the road below, round the wreck if he comes down by the corn.
                    constexpr double belowTheFire = 30;
                    walkTo(run, who, engine::Type::of<CH2P_COLL>(), flames->x,
                           flames->y + belowTheFire, 4);
                },
            .inPlay = true};
}

/// Burning, straight up through the corn to the scarecrow: the effigy takes the fire.
Goal runToTheEffigy() {
    return {.name = "run burning through the corn to the scarecrow",
            .limit = 200,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_effigyFlames); },
            .act =
                [](Run& run) {
                    const Body who = prologueJohn(run);
                    const auto scarecrow = run.sight.first(spr_CH2P_scarecrow);
                    if (run.inRoom(rm_CH2P_scarecrow.name) && who && scarecrow) {
                        constexpr double inLine = 20;
                        holdToward(run, scarecrow->x - who.x, scarecrow->y - who.y, inLine);
                        return;
                    }
                    // Straight up: a step aside costs a third of a step up, and there is no
                    // time to lose, not even while the room changes.
                    run.hands.hold(Control::up);
                }};
}

/// Waits in the fire while the children close in, until hell.
Goal burnWithTheEffigy() {
    return {.name = "burn with the effigy until hell opens",
            .limit = 400,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2P_hell01.name); },
            .act = [](Run&) {}};
}

/// In the last hell room, up to the witch (or, while she cannot be made out, up the middle,
/// where the way leads) until the cinematic shows.
Goal meetTheWitch() {
    return {.name = "walk up to the witch",
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_cineDemoEnding02); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_demoFinal.name)) return;
                    const Body who = prologueJohn(run);
                    if (!who) return;
                    const auto witch = run.sight.first(spr_CH2_witch);
                    constexpr double middle = 648, farEnd = 330;
                    const double tx = witch ? witch->x : middle, ty = witch ? witch->y : farEnd;
                    holdToward(run, tx - who.x, ty - who.y, 2);
                }};
}

/// Watches the ending, then on the end screen waits for the score and confirms until chapter 2
/// has begun.
Goal readTheEndScreen() {
    return {.name = "watch the end and confirm the score",
            .limit = 1500,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2_tutStart.name); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_vorsa2Title.name)) return;
                    for (const auto& t : run.sight.texts)
                        if (t.utf8.find("/666") != std::string::npos) {
                            run.hands.tap(Control::confirm);
                            return;
                        }
                }};
}

/// The unlocks of a player who has seen a chapter-2 ending: the prologue is open, and known.
std::string prologueUnlocked() {
    shell::Unlocks u;
    u.UNLOCK_CH2P = 1;
    u.UNLOCK_MODES_TOTAL = 1;
    return shell::writeLines(u, shell::unlockFields());
}

/// From the main menu, a new chapter 2 with the prologue switched on: the road by the car.
std::vector<Goal> newPrologue() {
    constexpr int mainStartRow = 0, beginChapter2Row = 2, pageNewGameRow = 2;
    constexpr int prologueRow = 1, startRow = 3;
    return {
        menus("open chapter 2's new game",
              {{rm_ZQ_mainMenu, mainStartRow},
               {rm_ZQ_begin, beginChapter2Row},
               {rm_ZQ_CH2, pageNewGameRow}},
              [](Run& run) { return run.inRoom(rm_ZQ_CH2NG.name); }),
        {.name = "switch the prologue on",
         .limit = 300,
         .arrived = [](Run& run) { return run.sight.shows(spr_ZQ_gameParamConfirm); },
         .act =
             [](Run& run) {
                 if (const auto cursor = run.sight.cursorRow(spr_ZQ_crossCursor))
                     chooseRow(run, *cursor, prologueRow);
             }},
        menus(
            "start it", {{rm_ZQ_CH2NG, startRow}},
            [](Run& run) { return run.inRoom(rm_CH2P_demoSTART.name) && prologueJohn(run).seen; },
            1500),
    };
}

/// Where the corn demon was last made out: the newest trampled stalk while it hunts unseen,
/// the demon itself once it shows. Kept in `memory.goalX`, `goalY`; none before any sign.
std::optional<std::pair<double, double>> cornDemonSeen(Run& run) {
    for (engine::SpriteId look : {spr_CH2P_cornDemon_a, spr_CH2P_cornDemon_b})
        if (const auto d = run.sight.first(look); d && d->alpha > 0) return std::pair{d->x, d->y};
    auto& m = run.memory;
    // Stalks that go down between one picture and the next show where it walks.
    std::vector<std::pair<double, double>> down;
    for (const auto& c : run.sight.all(spr_CH2P_randoCorn))
        if (c.frame == CH2P_randoCorn::trampled) down.emplace_back(c.x, c.y);
    if (down.size() > m.way.size()) {
        for (const auto& d : down)
            if (std::find(m.way.begin(), m.way.end(), d) == m.way.end()) {
                m.goalX = d.first;
                m.goalY = d.second;
            }
        m.way = down;
    }
    if (m.goalX < 0) return std::nullopt;
    return std::pair{m.goalX, m.goalY};
}

/// Up past the scarecrow into the demon's corn, again and again: in the corn, wait for it to
/// show itself coming, face it with the lit cross until it flees, then walk out by the way down
/// and round by the corn's other rooms; taken by it, continue from the save and go on. Once it
/// has been driven off three times the way up past the scarecrow leads to the church grounds.
Goal driveOffTheCornDemon() {
    return {.name = "drive the corn demon off until the way past the scarecrow opens",
            .limit = 9000,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2P_E_churchGrounds.name); },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    if (run.inRoom(rm_CH2P_mortem.name)) {
                        m = {};
                        run.hands.tap(Control::confirm);
                        return;
                    }
                    if (!run.inRoom(rm_CH2P_demonCornField.name)) {
                        m = {};
                        run.hands.hold(Control::up);
                        return;
                    }
                    const Body who = prologueJohn(run);
                    if (!who) return;
                    if (m.pushing > 0) {
                        run.hands.hold(Control::down);
                        return;
                    }
                    const auto demon = cornDemonSeen(run);
                    // Out into the open middle of the field, where it can be met from any side.
                    constexpr double middleX = 640, middleY = 560;
                    if (!demon && std::hypot(who.x - middleX, who.y - middleY) > 20) {
                        holdToward(run, middleX - who.x, middleY - who.y);
                        return;
                    }
                    if (!demon) return;
                    const bool showing = run.sight.shows(spr_CH2P_cornDemon_a) ||
                                         run.sight.shows(spr_CH2P_cornDemon_b);
                    const double away = std::hypot(demon->first - who.x, demon->second - who.y);
                    constexpr double meetIt = 320;
                    if (away > meetIt) return;
                    // The light reaches well ahead but little to the sides: he faces it square,
                    // and turns (a step's walk) only when it has come round well to a side.
                    const double dx = demon->first - who.x, dy = demon->second - who.y;
                    Facing want = who.facing;
                    constexpr double turnPast = 30;
                    const bool alongX = who.facing == Facing::left || who.facing == Facing::right;
                    const double ahead = who.facing == Facing::right  ? dx
                                         : who.facing == Facing::left ? -dx
                                         : who.facing == Facing::down ? dy
                                                                      : -dy;
                    const double aside = alongX ? std::abs(dy) : std::abs(dx);
                    if (ahead <= 0 || aside > ahead + turnPast)
                        want = facingToward(who.x, who.y, demon->first, demon->second);
                    const bool lit = run.sight.shows(spr_CH2_actualHolyDOWN);
                    crossToward(run, who, johnRules().facings, want, lit);
                    // Driven off it runs straight up, faster than it ever hunts (a leap away
                    // from the light is no flight: it comes back): it is gone.
                    constexpr double fleeing = 20, leap = 100;
                    const double rose = m.lastY - demon->second;
                    if (showing && m.lastY > 0 && rose > fleeing && rose < leap &&
                        std::abs(demon->first - m.lastX) < 1)
                        m.pushing = 1;
                    m.lastY = showing ? demon->second : 0;
                    m.lastX = demon->first;
                }};
}

/// A save made in the scarecrow's room: on the first arrival, the corn demon not yet met, or
/// after both demons were beaten, the church walked and the way out through the corn open.
std::string savedAtTheScarecrow(bool demonsBeaten) {
    CH2PSave save;
    save.room = std::string(rm_CH2P_scarecrow.name);
    save.playerX = 640;
    save.playerY = 1000;
    save.CH2_TURBO = 1;
    save.CH2P_DEMOSTART = save.CH2P_CARONFIRE = save.CH2P_SAVESCARECROW = 1;
    save.CH2P_CURRENTSCORE = 10;
    if (!demonsBeaten) return saveText(save);
    save.CH2P_THRALLWRECK = save.CH2P_CORNTHRALL = save.CH2P_THRALLRUN = 1;
    save.CH2P_ENTERCHURCH = save.CH2P_LOREDEMON = 1;
    save.CH2P_THOU = save.CH2P_SHALT = save.CH2P_NOT = save.CH2P_SECRETSTAIR = 1;
    save.CH2P_ENTERBASEMENT = save.CH2P_HASLIGHT = save.CH2P_FINALDEMON = 1;
    save.CH2P_SAVEBASEMENT = save.CH2P_SAVEENDGAME = 1;
    save.CH2P_CORNDEMONSCORE = 4;
    save.CH2P_THRALLATTACK = 2;
    save.CH2P_LORE_CHURCHENTRANCE = save.CH2P_LORE_CHALICE = 1;
    // The first exits, the thrall's run, the corn demon, the chalice's, the church, the two
    // ambushes, the commandment, the stair, the flashlight, the final demon and two notes.
    save.CH2P_CURRENTSCORE += 10 + 10 + 50 + 50 + 100 + 50 + 60 + 100 + 10 + 50 + 40;
    return saveText(save);
}

/// Stands where he is, or walks where the goal says, until the death room shows.
Goal dieBy(std::string name, std::function<void(Run&)> act) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2P_mortem.name); },
            .act = std::move(act)};
}

/// In the death room, confirms until he stands in the room of the save again.
Goal continueFromDeath(engine::RoomId saved) {
    return {
        .name = "continue from the death room",
        .limit = 300,
        .arrived = [saved](Run& run) { return run.inRoom(saved.name) && prologueJohn(run).seen; },
        .act =
            [](Run& run) {
                if (run.inRoom(rm_CH2P_mortem.name)) run.hands.tap(Control::confirm);
            }};
}

/// From the scarecrow, cleansed, down the corn to the burning car and into its fire.
std::vector<Goal> toTheFire() {
    return {
        cleanseAbove("cleanse the scarecrow with the lit cross", rm_CH2P_scarecrow, 638, 566),
        crossInto("walk back down through the corn", rm_CH2P_scarecrow, {{640, 1000}}, Side::down,
                  rm_CH2P_cornField01),
        crossInto("walk down to the road", rm_CH2P_cornField01, {{640, 1000}}, Side::down,
                  rm_CH2P_demoSTART),
        catchFire(),
    };
}

std::vector<Goal> secondEnding() {
    auto goals = toTheFire();
    for (auto& g : std::vector<Goal>{
             runToTheEffigy(),
             burnWithTheEffigy(),
             crossInto("walk down out of the first hell", rm_CH2P_hell01, {{480, 1000}}, Side::down,
                       rm_CH2P_hell02),
             crossInto("walk right through the second", rm_CH2P_hell02, {{1200, 540}}, Side::right,
                       rm_CH2P_hell03),
             crossInto("walk up out of the third", rm_CH2P_hell03, {{640, 100}}, Side::up,
                       rm_CH2P_demoFinal),
             meetTheWitch(),
             readTheEndScreen(),
         })
        goals.push_back(std::move(g));
    return goals;
}

std::string secondEndingEarned(const Judge& judge) {
    auto& world = judge.world();
    const auto& g = shell::globals(world);
    if (g.endings.SP_CH2P != 1) return "the prologue's ending was not recorded";
    if (g.unlocks.UNLOCK_CBG4 != 1) return "the border of the end screen was not unlocked";
    if (shell::userFileExists(world, saveFile)) return "the prologue's save is still there";
    if (world.exists<CH2P_john>() || world.exists<CH2P_holy>())
        return "the prologue's John stayed on into chapter 2";
    return {};
}

} // namespace

std::vector<Route> prologueRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;
    auto goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    for (auto& g : secondEnding()) goals.push_back(std::move(g));
    all.push_back({.name = "ch2p-ending2",
                   .goals = std::move(goals),
                   .finalCheck = secondEndingEarned,
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(true)}}});

    // Too slow: he lingers on the road in the fire and dies of it; he comes back to the
    // scarecrow's save, uncleansed, and does it all again at a run.
    goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    for (auto& g : toTheFire()) goals.push_back(std::move(g));
    goals.push_back(dieBy("linger on the road while the fire burns",
                          [](Run& run) { run.hands.hold(Control::left); }));
    goals.push_back(continueFromDeath(rm_CH2P_scarecrow));
    for (auto& g : toTheFire()) goals.push_back(std::move(g));
    goals.push_back(runToTheEffigy());
    goals.push_back(burnWithTheEffigy());
    all.push_back({.name = "ch2p-too-slow",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.run.timesIn(rm_CH2P_mortem.name) != 1)
                           return "he did not burn to death once";
                       if (!judge.run.inRoom(rm_CH2P_hell01.name)) return "he did not come to hell";
                       return {};
                   },
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(true)}}});

    // Unseen: he stands in the demon's corn until it has him, and comes back to the scarecrow.
    goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    goals.push_back(crossInto("walk up into the corn where the demon hunts", rm_CH2P_scarecrow,
                              {{640, 300}, {640, 60}}, Side::up, rm_CH2P_demonCornField));
    goals.push_back(dieBy("stand in the corn, the light down", [](Run&) {}));
    goals.push_back(continueFromDeath(rm_CH2P_scarecrow));
    all.push_back({.name = "ch2p-corn-unseen",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.run.timesIn(rm_CH2P_mortem.name) != 1)
                           return "the demon did not kill him once";
                       const auto& s = ch2p(judge.world());
                       if (s.CH2P_CORNDEMONSCORE != 0) return "the demon's count changed";
                       return {};
                   },
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(false)}}});

    // The first ending, as far as the road leads without the thralls: a new prologue from the
    // hub, the road, the wreck, the corn and its demon driven off three times.
    goals = fromPowerOn;
    for (auto& g : newPrologue()) goals.push_back(std::move(g));
    for (auto& g : std::vector<Goal>{
             crossInto("walk east along the road", rm_CH2P_demoSTART, {{900, 650}}, Side::right,
                       rm_CH2P_thrallWreck),
             crossInto("walk up from the wreck into the corn", rm_CH2P_thrallWreck, {{640, 500}},
                       Side::up, rm_CH2P_cornField01),
             crossInto("walk up the corn to the scarecrow", rm_CH2P_cornField01, {{640, 500}},
                       Side::up, rm_CH2P_scarecrow),
         })
        goals.push_back(std::move(g));
    goals.push_back(driveOffTheCornDemon());
    all.push_back({.name = "ch2p-ending1",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = ch2p(judge.world());
                       if (s.CH2P_CORNDEMONSCORE != 3)
                           return "the corn demon was not driven off thrice";
                       if (s.CH2P_CURRENTSCORE < 70) return "the score missed the road's points";
                       return {};
                   },
                   .startsWith = {{"ZQunlocks.csv", prologueUnlocked()}}});
    return all;
}

} // namespace route
