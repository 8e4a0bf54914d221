// The third dream of chapter 3, from the save the game writes as John comes to in its cleared
// room: up through the cellar, where Cindy's face comes at him, to the kitchen and the hall,
// into the bedroom to burn Bob out of the glass, out of the front door and down the path to look
// back at the window (or the look back cut short), back in and up through the house to the
// attic, the talk there heard out, the cross lifted, the waking and the October 30 card.

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "kit/warp.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"

namespace route {

namespace {

using engine::RoomId;
using engine::Type;

const Type walls = chapter3Walls();

/// John as the dream draws him, in his poses of 1986.
const kit::Facings& poses1986() {
    static const kit::Facings f{spr_CH1_johnDOWN, spr_CH1_johnUP, spr_CH1_johnRIGHT,
                                spr_CH1_johnLEFT, spr_CH1_johnCROSS};
    return f;
}
Body dreamer(Run& run) { return body(run, poses1986(), walls); }
bool dreamerFree(Run& run, RoomId room) {
    const Body j = dreamer(run);
    return run.inRoom(room.name) && j.seen && j.canMove;
}

/// The save a game writes as John comes to in the dream's cleared room: both days behind him,
/// both seals broken, the third day begun.
std::string dreamSave() {
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(rm_FB3_ritualroom.name);
    save.playerX = 640;
    save.playerY = 640;
    save.DAY = 3;
    save.HASCROSS = 1;
    save.FB2_A = save.FB2_B = save.FB2_C = 1;
    save.JEFFREYKILLED = save.MOMMY = 1;
    save.ALU = save.LISAAFTERMATH = save.TIFFANYDEFEATED = 1;
    save.CH3_AUDIOGROUP = 12;
    return chapter3::saveText(save);
}

void keepToTheRoom(Run& run) { keepToThe1986Room(run); }

/// A picture over the whole screen that holds him: Cindy's face, the look back, the window.
bool aSceneShows(const Run& run) {
    for (const auto picture :
         {spr_CINE_1986_creepyMrsVuvudu, spr_CINE_FB3_JohnLookBack, spr_CINE_FB3_AmyInWindowLit1,
          spr_CINE_FB3_AmyInWindowLit2, spr_CINE_FB3_AmyInWindowNoLit})
        if (run.sight.shows(picture)) return true;
    return false;
}

Goal comeTo() {
    return continueChapter3Until(
        "continue chapter 3 where John comes to in the dream's cleared room",
        [](Run& run) {
            return run.inRoom(rm_FB3_ritualroom.name) && run.sight.shows(spr_johnDOWN);
        },
        2000);
}

/// His first step: the figure takes the poses of 1986 and goes with him.
Goal firstStep() {
    return {.name = "take a step, as the young priest",
            .limit = 60,
            .arrived = [](Run& run) { return dreamer(run).seen; },
            .act = [](Run& run) { run.hands.hold(Control::up); }};
}

/// Through a way the room's picture shows, into the next room; a scene that takes the screen
/// on the way is watched out.
Goal through(std::string name, RoomId from, Way1986 way, RoomId to, int limit = 700) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return run.inRoom(to.name) && dreamer(run).seen; },
            .act =
                [from, way](Run& run) {
                    keepToTheRoom(run);
                    if (!run.inRoom(from.name) || aSceneShows(run)) return;
                    const Body j = dreamer(run);
                    const auto drawn = way1986(from, way);
                    if (j && drawn) walkThrough(run, j, walls, *drawn);
                }};
}

/// Cindy stands grey in the cellar: he walks toward her until her face fills the screen, and
/// stands again once it has gone.
Goal meetCindy() {
    return {.name = "walk toward Cindy in the cellar and see her face",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && !aSceneShows(run) &&
                           dreamerFree(run, rm_FB3_B1_underliving);
                },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    if (run.sight.shows(spr_CINE_1986_creepyMrsVuvudu)) {
                        run.memory.linger = 1;
                        return;
                    }
                    const Body j = dreamer(run);
                    const auto her = run.sight.first(spr_ghostCindy);
                    if (j && her && run.memory.linger == 0)
                        walkTo(run, j, walls, her->x - 120, her->y + 60, 10);
                }};
}

/// Bob in the bedroom's glass behind John's own reflection: John goes up to the glass, faces it
/// and raises the cross until Bob is gone up out of it.
Goal burnBobOutOfTheGlass() {
    return {.name = "raise the cross at Bob in the bedroom's glass until he goes",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && !run.sight.shows(spr_bob_FRONT) &&
                           dreamer(run).seen;
                },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    const Body j = dreamer(run);
                    if (!j) return;
                    if (run.sight.shows(spr_bob_FRONT)) run.memory.linger = 1;
                    // The foot of the glass, where its floor ends under the wall.
                    constexpr double glassX = 800, underGlassY = 330;
                    if (std::abs(j.x - glassX) > 20 || j.y > underGlassY + 20) {
                        walkTo(run, j, walls, glassX, underGlassY, 12);
                        return;
                    }
                    if (j.facing != Facing::up && !run.hands.heldBefore(Control::confirm)) {
                        run.hands.tap(Control::up);
                        return;
                    }
                    run.hands.hold(Control::confirm);
                }};
}

/// Out on the path he walks on down from the porch until he stops and looks back; the look back
/// and the window are watched, or the look back cut short at once.
Goal lookBack(bool skip) {
    return {.name = skip ? "walk down the path and cut the look back short"
                         : "walk down the path and look back at Amy in the window",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && !aSceneShows(run) &&
                           dreamerFree(run, rm_FB3_houseEXT);
                },
            .act =
                [skip](Run& run) {
                    if (aSceneShows(run)) {
                        run.memory.linger = 1;
                        if (skip) run.hands.hold(Control::skip);
                        return;
                    }
                    const Body j = dreamer(run);
                    // Down the path below the porch, toward the trees at the bottom.
                    if (j && run.memory.linger == 0) walkTo(run, j, walls, 530, 840, 10);
                }};
}

/// In at the front door, from the path.
Goal backIn() {
    return {
        .name = "back up the path and in at the front door",
        .limit = 600,
        .arrived = [](Run& run) { return run.inRoom(rm_FB3_1Fentrance.name) && dreamer(run).seen; },
        .act =
            [](Run& run) {
                keepToTheRoom(run);
                if (!run.inRoom(rm_FB3_houseEXT.name)) return;
                const Body j = dreamer(run);
                if (const auto porch = way1986(rm_FB3_houseEXT, Way1986::porch); j && porch)
                    walkThrough(run, j, walls, *porch);
            }};
}

/// In the attic he walks toward Amy until he stands before her; then the talk runs, and he
/// watches it and the cross going up, or holds the skip through the lift and the waking.
Goal upToAmy() {
    return {.name = "walk up to Amy under the roof and stand before her",
            .limit = 400,
            .arrived = [](Run& run) { return !run.sight.texts.empty(); },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    const auto amy = run.sight.first(spr_FB1_amyInAttic);
                    // Himself again, he shows in his own poses once he stands before her.
                    Body j = dreamer(run);
                    if (!j) j = chapter3John(run);
                    if (j && amy) walkTo(run, j, walls, amy->x, amy->y + 140, 8);
                }};
}

Goal hearHerOut() {
    return {.name = "hear the talk out, to her last word",
            .limit = 1200,
            .arrived = [](Run& run) { return run.sight.shows(spr_CINE_FB3_JohnLiftCross); },
            .act = [](Run&) {}};
}

Goal liftTheCross(bool skip) {
    return {.name = skip ? "cut the lift of the cross and the waking short"
                         : "watch the cross go up and John wake in 2007",
            .limit = 500,
            .arrived =
                [](Run& run) { return run.inRoom(rm_October30.name) && run.sight.shows(MM_Oct30); },
            .act =
                [skip](Run& run) {
                    if (!skip) return;
                    // A fresh hold for each picture that asks for one.
                    auto& m = run.memory;
                    if (run.hands.heldBefore(Control::skip) && ++m.pushing > 12) {
                        m.pushing = 0;
                        return;
                    }
                    run.hands.hold(Control::skip);
                }};
}

} // namespace

std::vector<Goal> theThirdDream(bool skip) {
    std::vector<Goal> goals;
    for (auto& g : {
             firstStep(),
             through("up out of the cleared room", rm_FB3_ritualroom, Way1986::up,
                     rm_FB3_B1_underliving),
             meetCindy(),
             through("east under the house", rm_FB3_B1_underliving, Way1986::right,
                     rm_FB3_B1_underkitchen),
             through("down to the foot of the stairs", rm_FB3_B1_underkitchen, Way1986::down,
                     rm_FB3_B1_entrance),
             through("up the stairs to the kitchen", rm_FB3_B1_entrance, Way1986::stairs,
                     rm_FB3_kitchen),
             through("through the kitchen, calling, to the hall", rm_FB3_kitchen, Way1986::down,
                     rm_FB3_1Fentrance),
             through("into the bedroom", rm_FB3_1Fentrance, Way1986::left, rm_FB3_masterbedroom),
             burnBobOutOfTheGlass(),
             through("up into the living room", rm_FB3_masterbedroom, Way1986::up, rm_FB3_living),
             through("on into the kitchen", rm_FB3_living, Way1986::right, rm_FB3_kitchen),
             through("back to the hall", rm_FB3_kitchen, Way1986::down, rm_FB3_1Fentrance),
             through("out of the front door", rm_FB3_1Fentrance, Way1986::porch, rm_FB3_houseEXT),
             lookBack(skip),
             backIn(),
             through("up the hall's stairs", rm_FB3_1Fentrance, Way1986::stairs,
                     rm_FB3_2F_entrance),
             through("into the boys' room", rm_FB3_2F_entrance, Way1986::down, rm_FB3_2F_boysroom),
             through("into Amy's room", rm_FB3_2F_boysroom, Way1986::left, rm_FB3_2F_girlsroom),
             through("into the bathroom", rm_FB3_2F_girlsroom, Way1986::up, rm_FB3_2F_bathroom),
             through("back out to the landing", rm_FB3_2F_bathroom, Way1986::right,
                     rm_FB3_2F_entrance),
             through("up the attic stairs", rm_FB3_2F_entrance, Way1986::attic,
                     rm_FB3_ATTIC_entrance),
             through("up into the attic", rm_FB3_ATTIC_entrance, Way1986::up, rm_FB3_ATTIC_boss),
             upToAmy(),
             hearHerOut(),
             liftTheCross(skip),
             reachRoom("wait out the card into his bedroom", rm_CH3_johnRoom, 400),
         })
        goals.push_back(g);
    return goals;
}

std::string dreamtTheHouse(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.CINDYINBASEMENT != 1) return "Cindy never showed herself";
    if (s.JOHNLINE1 + s.JOHNLINE2 + s.JOHNLINE3 + s.JOHNLINE4 != 4)
        return "John did not make every call in the house";
    if (s.FB3_OUTSIDECINE != 1) return "he never looked back from the path";
    if (s.DAY != 3 || s.HASCROSS != 1) return "the third day did not begin with the cross";
    if (judge.world().room() != rm_CH3_johnRoom) return "he is not in his bedroom";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_October30.name) return "the card did not save";
    return {};
}

std::vector<Route> dreamRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> routes;
    for (const bool skip : {false, true}) {
        auto goals = fromPowerOn;
        goals.push_back(comeTo());
        for (auto& g : theThirdDream(skip)) goals.push_back(std::move(g));
        routes.push_back({.name = skip ? "ch3-fb3-skipped" : "ch3-fb3",
                          .goals = std::move(goals),
                          .finalCheck = dreamtTheHouse,
                          .startsWith = {{std::string(chapter3::saveFile), dreamSave()}}});
    }
    return routes;
}

} // namespace route
