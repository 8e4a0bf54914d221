// The last night in the 1986 house, the fourth flashback of chapter 3, from the save the game
// writes at the top of its attic stairs: down through the dark house, hearing Allred call from
// below louder and louder, to the room of the rite, where Allred and Amy are seen and she rushes
// John; the waking with the cross upside down, the October 31 card and the night in his own
// bedroom. And the other way the night ends: making for the front door in the hall, the lights
// go out behind him and she is there in the dark.

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/state.hpp"
#include "chapter3/flashbacks/fb4.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

namespace route {

namespace {

const engine::Type walls = chapter3Walls();

/// The save a game writes at the top of the attic stairs on October 31, the underworld's end
/// behind John and the last night's sounds loaded.
std::string atticSave() {
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(rm_FB4_ATTIC_entrance.name);
    save.playerX = chapter3::atticArrivalX;
    save.playerY = chapter3::atticArrivalY;
    save.DAY = 4;
    save.CH3_AUDIOGROUP = 13;
    save.HASCROSS = 1;
    save.FB2_A = save.FB2_B = save.FB2_C = 1;
    return chapter3::saveText(save);
}

void keepToTheRoom(Run& run) { keepToThe1986Room(run); }

Goal continueToTheAttic() {
    return continueChapter3Until(
        "continue chapter 3 at the top of the attic stairs on the last night",
        [](Run& run) { return run.inRoom(rm_FB4_ATTIC_entrance.name) && dreamJohn(run).seen; },
        2000);
}

/// Allred calling from below, in either voice language.
bool allredCalls(Run& run) {
    for (const auto cry :
         {sfx_FB4_AllredBeAlright, sfx_FB4_AllredComeQuickly, sfx_FB4_AllredFatherWard,
          sfx_JP_CH3_FB4_Allred_itsGoingToBeAlright, sfx_JP_CH3_FB4_Allred_pleaseComeQuickly,
          sfx_JP_CH3_FB4_Allred_FatherWard})
        if (run.sight.hears(cry)) return true;
    return false;
}

/// Through a doorway or down the stairs of a room into the next; where `calling`, he hears
/// Allred there.
Goal through(std::string name, engine::RoomId from, Way1986 way, engine::RoomId to,
             bool calling = false) {
    return into1986Room(std::move(name), from, way, to,
                        calling ? std::function<bool(Run&)>(&allredCalls) : nullptr, 700);
}

/// From the attic down the house and the cellar stairs, to the room of the rite.
std::vector<Goal> downToTheHall() {
    return {
        continueToTheAttic(),
        through("down the attic stairs to the landing", rm_FB4_ATTIC_entrance, Way1986::stairs,
                rm_FB4_2F_entrance),
        through("down the landing's stairs to the hall", rm_FB4_2F_entrance, Way1986::stairs,
                rm_FB4_1Fentrance),
    };
}

/// In the room of the rite he walks down toward Allred on the stones until the scene begins.
Goal walkToAllred() {
    return {.name = "walk into the room of the rite toward Allred on the floor",
            .limit = 400,
            .arrived = [](Run& run) { return run.sight.shows(spr_CINE_FB4_AllredIdle); },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    const Body j = dreamJohn(run);
                    if (j) walkTo(run, j, walls, 648, 700, 20);
                }};
}

/// Watches Allred and Amy on the floor through to her rush at him.
Goal watchAllredAndAmy() {
    return {.name = "see Allred and Amy on the floor, hear them, and Amy rush him",
            .limit = 900,
            .arrived = [](Run& run) { return run.sight.shows(spr_FB4_attackingAmy); },
            .act = [](Run&) {}};
}

/// The waking out of 1986, its cross upside down, and the last card.
Goal wakeToOctober31() {
    return {.name = "wake in 2007 under the upside-down cross and see the October 31 card",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    if (run.sight.shows(spr_CINE_CH3E3_invertedWakeUpCross)) run.memory.linger = 1;
                    return run.memory.linger == 1 && run.inRoom(rm_October31.name) &&
                           run.sight.shows(MM_Oct31);
                },
            .act = [](Run&) {}};
}

Goal intoTheNight() {
    return {.name = "wait out the card into his bedroom on the last night",
            .limit = 400,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_CH3E3_JohnRoom); },
            .act = [](Run&) {}};
}

/// Making for the front door, the lights go out; the dark is watched to its end.
Goal outAtTheFrontDoor() {
    return {.name = "make for the front door and see the lights go out and Amy in the dark",
            .limit = 900,
            .arrived = [](Run& run) { return run.sight.shows(spr_CINE_FB4_AmyLightsOut); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_FB4_1Fentrance.name)) return;
                    run.keepOff.clear();
                    const Body j = dreamJohn(run);
                    const auto door = way1986(rm_FB4_1Fentrance, Way1986::porch);
                    if (j && door) walkThrough(run, j, walls, *door);
                }};
}

/// The last night done with the gate open: October 31 begun at its card, the cross gone from
/// him, the trip never taken.
std::string wokeIntoTheLastNight(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.DAY != 4) return "the day is not October 31";
    if (s.HASCROSS != 0) return "John still holds the cross on the last night";
    if (s.THETRIP != 0) return "the trip was kept with the gate open";
    if (s.CH3_AUDIOGROUP != 17) return "the night's sounds are not the ones kept";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 7 || lines[4] != rm_October31.name) return "the card did not save";
    if (lines[5] != "785" || lines[6] != "429")
        return "the card's save does not keep him by his bed";
    return {};
}

} // namespace

std::vector<Route> lastNightRoutes(const std::vector<Goal>& fromPowerOn) {
    const std::vector<std::pair<std::string, std::string>> atTheAttic{
        {std::string(chapter3::saveFile), atticSave()}};
    std::vector<Route> all;

    auto goals = fromPowerOn;
    for (auto& g : downToTheHall()) goals.push_back(std::move(g));
    for (auto& g : {
             through("up into the kitchen", rm_FB4_1Fentrance, Way1986::up, rm_FB4_kitchen),
             through("down the cellar stairs, where Allred is heard calling", rm_FB4_kitchen,
                     Way1986::stairs, rm_FB4_B1_entrance, true),
             through("up under the kitchen", rm_FB4_B1_entrance, Way1986::up,
                     rm_FB4_B1_underkitchen, true),
             through("west under the living room", rm_FB4_B1_underkitchen, Way1986::left,
                     rm_FB4_B1_underliving, true),
             through("down to the room of the rite", rm_FB4_B1_underliving, Way1986::down,
                     rm_FB4_ritualroom, true),
             walkToAllred(),
             watchAllredAndAmy(),
             wakeToOctober31(),
             intoTheNight(),
         })
        goals.push_back(g);
    all.push_back({.name = "ch3-day3-home",
                   .goals = std::move(goals),
                   .finalCheck = wokeIntoTheLastNight,
                   .startsWith = atTheAttic});

    auto dark = fromPowerOn;
    for (auto& g : downToTheHall()) dark.push_back(std::move(g));
    for (auto& g : {outAtTheFrontDoor(), wakeToOctober31(), intoTheNight()}) dark.push_back(g);
    all.push_back({.name = "ch3-day3-home-dark",
                   .goals = std::move(dark),
                   .finalCheck = wokeIntoTheLastNight,
                   .startsWith = atTheAttic});
    return all;
}

} // namespace route
