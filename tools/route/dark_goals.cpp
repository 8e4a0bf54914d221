#include "tools/route/dark_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/elevator_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/seals_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/apartments/apartments.hpp"
#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/flats.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

/// The second day as it stands after the cross has gone down the dumbwaiter and the lift has
/// taken him down to the fourth floor: the key used on 5A, the seal's first half cleansed, the
/// maintenance door open; the save is the one the fourth floor's hall would make.
chapter3::CH3Save afterTheForcedRide(engine::RoomId room, double x, double y) {
    chapter3::CH3Save save;
    save.room = std::string(room.name);
    save.playerX = x;
    save.playerY = y;
    save.CH3_TURBO = 1;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 1;
    save.HASCROSS = 0;
    save.PARKOUTSIDEAPTS = save.ENTERAPTS = 1;
    save.KEYSAVE = save.LISAAPTSAVE = save.MAINTSAVE = 1;
    save.LISAAPTDOOR = save.MAINTDOOR = 1;
    save.SEALACTIVATED = 1;
    save.SACRIFICE = save.FOURTHFLOOR = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_4F.name);
    return save;
}

/// What the maintenance room writes as John first comes in at its door with its key: the key
/// used on 5A, Lisa's flat saved, the seal awake, the cross still his.
chapter3::CH3Save atTheMaintenanceDoor() {
    auto save = afterTheForcedRide(rm_maint, 790, 864);
    save.HASCROSS = 1;
    save.SACRIFICE = save.FOURTHFLOOR = 0;
    save.LASTROOM = save.DESTINATION = std::string(rm_10A.name);
    return save;
}

Goal continueInTheBuilding(engine::RoomId room) {
    return continueChapter3Until("continue the second day", [room](Run& run) {
        return run.inRoom(room.name) && chapter3John(run).canMove;
    });
}

/// Walks him on by `walk` in the room he is in, until he stands in `to`.
Goal walkOn(std::string name, engine::RoomId to, std::function<void(Run&, const Body&)> walk,
            int limit = 600) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return run.inRoom(to.name) && chapter3John(run).seen; },
            .act =
                [walk = std::move(walk)](Run& run) {
                    if (const Body j = chapter3John(run)) walk(run, j);
                }};
}

Goal walkOffTo(std::string name, kit::Side side, engine::RoomId to) {
    return walkOn(std::move(name), to,
                  [side](Run& run, const Body& j) { walkOff(run, j, walls, side); });
}

/// Off a stairwell by one of its two landings: the upper floor's above the split, the lower
/// floor's below it, as the stairs painted on its picture show him.
Goal offTheLanding(std::string name, kit::Side side, bool lower, engine::RoomId to) {
    return walkOn(std::move(name), to, [side, lower](Run& run, const Body& j) {
        auto ways = run.map.edge(side, j.box, walls);
        std::erase_if(ways, [lower](const Map::Zone& z) {
            return (z.cy() > chapter3::landingSplit) != lower;
        });
        walkInto(run, j, walls, ways);
    });
}

/// Down the building in the dark from the fourth floor's B corridor, one floor at a time by the
/// two stairwells, to the laundry.
std::vector<Goal> downTheStairsInTheDark() {
    std::vector<Goal> g;
    g.push_back(walkOffTo("along 4B to the right stairwell", kit::Side::right, rm_stairsR));
    g.push_back(offTheLanding("down its stairs to the third floor", kit::Side::left, true, rm_3B));
    g.push_back(walkOffTo("along 3B to the third floor's hall", kit::Side::left, rm_3F));
    g.push_back(walkOffTo("across the hall to 3A", kit::Side::left, rm_3A));
    g.push_back(walkOffTo("along 3A to the left stairwell", kit::Side::left, rm_stairsL));
    g.push_back(
        offTheLanding("down its stairs to the second floor", kit::Side::right, true, rm_2A));
    g.push_back(walkOffTo("along 2A to the second floor's hall", kit::Side::right, rm_2F));
    g.push_back(walkOffTo("across the hall to 2B", kit::Side::right, rm_2B));
    g.push_back(walkOffTo("along 2B to the right stairwell", kit::Side::right, rm_stairsR));
    g.push_back(offTheLanding("down its stairs to the first floor", kit::Side::left, true, rm_1B));
    g.push_back(walkOffTo("along 1B to the lobby", kit::Side::left, rm_1F));
    g.push_back(walkOffTo("across the lobby to 1A", kit::Side::left, rm_1A));
    g.push_back(walkOffTo("along 1A to the basement stairs", kit::Side::left, rm_stairsToB1));
    g.push_back(walkOffTo("down the stairs", kit::Side::down, rm_moreStairsToB1));
    g.push_back(walkOffTo("down the last of them into the laundry", kit::Side::down, rm_B1a));
    return g;
}

/// The hatch's question on the screen, in either language.
bool askedForTheCross(const Run& run) {
    for (const auto& t : run.sight.texts)
        if (t.utf8.find("Give up the cross?") != std::string::npos ||
            t.utf8.find("十字架を手放しますか") != std::string::npos)
            return true;
    return false;
}

/// In the maintenance room: up to the hatch's lit button until it asks for the cross, Yes, and
/// the dumbwaiter takes it down; then down to the top floor's hall and into the lift, whose
/// every ride now goes to the fourth floor.
std::vector<Goal> theSacrifice() {
    std::vector<Goal> g;
    g.push_back({.name = "up to the hatch's lit button until it asks for the cross",
                 .limit = 500,
                 .arrived = askedForTheCross,
                 .act = [](Run& run) {
                     const Body j = chapter3John(run);
                     const auto button = run.sight.first(spr_hatchButton);
                     if (!j || !button) return;
                     // The gear's cage stands below the button: he comes up the gap between
                     // it and the hatch, to the foot of the wall at its left.
                     constexpr double leftOfIt = 46, below = 56, near = 6;
                     if (walkTo(run, j, walls, button->x - leftOfIt, button->y + below, near))
                         run.hands.hold(Control::up);
                 }});
    // The cross stands before Yes when it asks.
    g.push_back({.name = "say Yes, and give it up",
                 .limit = 200,
                 .arrived = [](Run& run) { return run.sight.shows(spr_CINE_dumbwaiter); },
                 .act =
                     [](Run& run) {
                         if (askedForTheCross(run) && run.goalStep % 3 == 2)
                             run.hands.tap(Control::confirm);
                     }});
    g.push_back({.name = "watch the dumbwaiter take the cross down",
                 .limit = 600,
                 .arrived =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         return run.inRoom(rm_maint.name) && j.seen && j.canMove &&
                                !run.sight.shows(spr_CINE_dumbwaiter);
                     },
                 .act = [](Run&) {}});
    walkTheBuilding(g, {{By::side, kit::Side::down, rm_10A}, {By::side, kit::Side::right, rm_10F}});
    // The first floor's button, and the cabin takes him to the fourth all the same.
    for (auto& goal : byTheLift(1, rm_4F)) g.push_back(std::move(goal));
    return g;
}

/// The camera lies on the carpet before 4B's door; he walks into it and waits out his words
/// over it, and the lights go.
Goal takeUpTheCamera() {
    return {.name = "take up the camera, and the lights go",
            .limit = 400,
            .arrived =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    return run.sight.dark() && j.seen && j.canMove;
                },
            .act =
                [](Run& run) {
                    if (const Body j = chapter3John(run); j && j.canMove && !run.sight.dark())
                        walkInto(run, j, walls, spr_camera);
                }};
}

/// The camera's button is the cross's: he fires it once to see where he is, and the flash
/// shows him the corridor for a moment.
Goal fireTheCamera() {
    return {.name = "fire the camera into the dark",
            .limit = 100,
            .arrived = [](Run& run) { return run.goalStep > 0 && !run.sight.dark(); },
            .act =
                [](Run& run) {
                    if (run.goalStep == 0) run.hands.tap(Control::confirm);
                }};
}

std::vector<Goal> theLightsOut() {
    std::vector<Goal> g{continueInTheBuilding(rm_maint)};
    for (auto& goal : theSacrifice()) g.push_back(std::move(goal));
    g.push_back(walkOffTo("into the fourth floor's B corridor", kit::Side::right, rm_4B));
    g.push_back(takeUpTheCamera());
    g.push_back(fireTheCamera());
    for (auto& goal : downTheStairsInTheDark()) g.push_back(std::move(goal));
    g.push_back(walkOffTo("through the laundry to the storage room", kit::Side::right, rm_B1b));
    // His cross shines through the dark where it fell; he walks into it, and walking on with
    // it the lights come back.
    g.push_back({.name = "take up the cross, and the lights come back",
                 .limit = 400,
                 .arrived =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         return !run.sight.dark() && j.seen && j.canMove &&
                                !run.sight.shows(spr_cruz);
                     },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (j && j.canMove && run.sight.shows(spr_cruz))
                             walkInto(run, j, walls, spr_cruz);
                     }});
    return g;
}

std::string litAndSaved(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.LIGHTSON != 1 || s.LIGHTSOUT != 0) return "the lights are not back";
    if (s.HASCROSS != 1 || s.HASCAM != 0)
        return "John does not carry his cross in place of the camera";
    if (judge.world().exists<chapter3::cameraFlash>())
        return "the camera's darkness is still there";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_B1b.name) return "the lights coming back did not save";
    return {};
}

/// From the building's entry, before anything of the day is done: along to the basement stairs
/// and down into the laundry with neither camera nor lights, where he stands in the dark until
/// it has him, and continues at the entry's save in the lobby.
std::vector<Goal> theLaundrysDark() {
    std::vector<Goal> g;
    g.push_back(continueInTheBuilding(rm_1F));
    walkTheBuilding(g, {{By::side, kit::Side::left, rm_1A},
                        {By::side, kit::Side::left, rm_stairsToB1},
                        {By::side, kit::Side::down, rm_moreStairsToB1},
                        {By::side, kit::Side::down, rm_B1a}});
    g.push_back({.name = "stand in the laundry's dark until it comes",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act = [](Run&) {}});
    g.push_back(continueFromTheDeathRoom("continue at the save", [](Run& run) {
        return run.inRoom(rm_1F.name) && chapter3John(run).canMove;
    }));
    return g;
}

/// From the lobby the day's way to the maintenance room and its hatch, the cross given up and
/// the lift's forced ride to the fourth floor and the camera; with it down the stairwells in the
/// dark to Otto Greer's flat on the second floor, and in at its door.
std::vector<Goal> upForTheCameraAndDownTo2A() {
    std::vector<Goal> g = toTheMaintenanceKey();
    for (auto& goal : toTheMaintenanceDoor()) g.push_back(std::move(goal));
    for (auto& goal : theSacrifice()) g.push_back(std::move(goal));
    g.push_back(walkOffTo("into the fourth floor's B corridor", kit::Side::right, rm_4B));
    g.push_back(takeUpTheCamera());
    g.push_back(fireTheCamera());
    walkTheBuilding(g, {{By::side, kit::Side::right, rm_stairsR},
                        {By::lowerLanding, kit::Side::left, rm_3B},
                        {By::side, kit::Side::left, rm_3F},
                        {By::side, kit::Side::left, rm_3A},
                        {By::side, kit::Side::left, rm_stairsL},
                        {By::lowerLanding, kit::Side::right, rm_2A},
                        {By::door, kit::Side::up, rm_INT2A}});
    return g;
}

/// Down the trap under 2A's table into the hidden room, into its middle until the dark there
/// takes him from sight, the camera fired until its pictures have come closer three times and
/// the fourth shot lets him go; then away from what it brought, across to the right stair and
/// up into 2B, and out of 2B's door to its corridor before the thing that walks its round
/// there comes near.
std::vector<Goal> theHiddenRoomAnd2B() {
    std::vector<Goal> g;
    g.push_back(
        {.name = "down the open trap in 2A's floor",
         .limit = 400,
         .arrived = [](Run& run) { return run.inRoom(rm_INT2Aa.name) && chapter3John(run).seen; },
         .act =
             [](Run& run) {
                 const Body j = chapter3John(run);
                 if (!j || !run.inRoom(rm_INT2A.name)) return;
                 // He has not been in here before: a shot shows him where it lies.
                 constexpr int triesEvery = 6;
                 if (run.goalStep % triesEvery == 0) run.hands.tap(Control::confirm);
                 walkInto(run, j, walls, spr_INT2AsecretStair);
             }});
    g.push_back({.name = "into the hidden room's middle until the dark takes him from sight",
                 .limit = 300,
                 .arrived = [](Run& run) { return !chapter3John(run).seen; },
                 .act =
                     [](Run& run) {
                         constexpr double middleX = 650, middleY = 330;
                         if (const Body j = chapter3John(run))
                             walkTo(run, j, walls, middleX, middleY, 10);
                     }});
    // Each shot is tried until it flashes; the flashes are counted.
    g.push_back({.name = "fire the camera until the fourth shot lets him go",
                 .limit = 600,
                 .arrived =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         return run.memory.stuck >= 4 && j.seen && j.canMove;
                     },
                 .act =
                     [](Run& run) {
                         auto& m = run.memory;
                         const bool flash = !run.sight.dark();
                         if (flash && m.linger == 0) ++m.stuck;
                         m.linger = flash ? 1 : 0;
                         constexpr int triesEvery = 6;
                         if (!flash && run.goalStep % triesEvery == 0)
                             run.hands.tap(Control::confirm);
                     }});
    g.push_back({.name = "run from it to the right stair and up into 2B",
                 .limit = 300,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_INT2B); },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j || !run.inRoom(rm_INT2Aa.name)) return;
                         constexpr double stairX = 1110, stairY = 90;
                         if (walkTo(run, j, walls, stairX, stairY, 12)) run.hands.hold(Control::up);
                     }});
    g.push_back(walkOffTo("out of 2B's door before its thing comes near", kit::Side::down, rm_2B));
    return g;
}

std::string diedOnceAndOutranThem(const Judge& judge) {
    const auto n = judge.store().stat("STAT_GLOB_playerMortis");
    if (n != 1) return "STAT_GLOB_playerMortis holds " + std::to_string(n) + ", not 1";
    const auto& s = chapter3::ch3(judge.world());
    if (s.INT2AaPEEKABOO != 3) return "the hidden room's thing never came after him";
    if (s.INT2BPEEKABOO != 1) return "2B's thing never came";
    if (s.HASCAM != 1 || s.LIGHTSOUT != 1) return "the lights are not out with the camera his";
    return {};
}

} // namespace

std::vector<Route> darkRoutes(const std::vector<Goal>& fromPowerOn) {
    auto lightsOut = fromPowerOn;
    for (auto& g : theLightsOut()) lightsOut.push_back(std::move(g));
    auto scares = fromPowerOn;
    for (auto& g : theLaundrysDark()) scares.push_back(std::move(g));
    for (auto& g : upForTheCameraAndDownTo2A()) scares.push_back(std::move(g));
    for (auto& g : theHiddenRoomAnd2B()) scares.push_back(std::move(g));
    return {{.name = "ch3-lights-out",
             .goals = std::move(lightsOut),
             .finalCheck = litAndSaved,
             .startsWith = {{std::string(chapter3::saveFile),
                             chapter3::saveText(atTheMaintenanceDoor())}}},
            {.name = "ch3-dark-scares",
             .goals = std::move(scares),
             .finalCheck = diedOnceAndOutranThem,
             .startsWith = {{std::string(chapter3::saveFile), savedAtTheEntry()}}}};
}

} // namespace route
