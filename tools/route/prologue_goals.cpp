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
#include "chapter2/state.hpp"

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

/// In the last hell room, as the wretch, up to the witch (or, while she cannot be made out, up
/// the middle, where the way leads) until the cinematic shows.
Goal meetTheWitch() {
    return {.name = "walk up to the witch",
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_cineDemoEnding02); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_demoFinal.name)) return;
                    const auto at = johnSeen(run);
                    if (!at) return;
                    const auto witch = run.sight.first(spr_CH2_witch);
                    constexpr double middle = 648, farEnd = 330;
                    const double tx = witch ? witch->x : middle, ty = witch ? witch->y : farEnd;
                    holdToward(run, tx - at->first, ty - at->second, 2);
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

/// In the demon's corn he stands and watches until the corn shows it coming: stalks going down
/// between one picture and the next.
Goal seeTheCornMove() {
    return {.name = "see the corn go down where the demon comes",
            .limit = 300,
            .arrived =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_demonCornField.name)) return false;
                    int down = 0;
                    for (const auto& c : run.sight.all(spr_CH2P_randoCorn))
                        if (c.frame == CH2P_randoCorn::trampled) ++down;
                    return down > 0;
                },
            .act = [](Run&) {}};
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

    // The first ending's opening: a new prologue from the hub, the road, the wreck, the corn, the
    // scarecrow's save and the corn where the demon hunts.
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
    goals.push_back(crossInto("walk up past the scarecrow", rm_CH2P_scarecrow,
                              {{640, 900}, {640, 60}}, Side::up, rm_CH2P_demonCornField));
    goals.push_back(seeTheCornMove());
    all.push_back({.name = "ch2p-ending1",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = ch2p(judge.world());
                       // The two first ways on (the thrall of the corn is not here yet).
                       if (s.CH2P_CARONFIRE != 1 || s.CH2P_THRALLWRECK != 1)
                           return "the road's first ways on were not marked";
                       if (s.CH2P_CURRENTSCORE != 20) return "the score is not the road's 20";
                       if (s.CH2P_SAVESCARECROW != 1) return "the scarecrow's save was not made";
                       if (chapter2::ch2(judge.world()).CH2_TURBO != 1)
                           return "chapter 2 was not handed the speed";
                       return {};
                   },
                   .startsWith = {{"ZQunlocks.csv", prologueUnlocked()}}});
    return all;
}

} // namespace route
