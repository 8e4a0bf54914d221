// The last night in the 1986 house, the fourth flashback of chapter 3, from John's coming into
// its attic at the top of the stairs: down through the dark house, hearing Allred call from below
// louder and louder, to the room of the rite, where Allred and Amy are seen and she rushes John.
// And the other way the night ends: making for the front door in the hall, the lights go out
// behind him and she is there in the dark. With the first gate open he wakes under the cross
// turned upside down to the October 31 card and the night in his own bedroom; with it shut he
// lies on the stone of the second gates until he gets up.

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/shell/sprites.hpp"

#include <string>
#include <string_view>

namespace route {

namespace {

const engine::Type walls = chapter3Walls();

void keepToTheRoom(Run& run) { keepToThe1986Room(run); }

/// Into the attic at the top of its stairs, where the figure of 1986 walks for him, and the
/// saving icon come up there.
Goal comeToTheAttic() {
    return {.name = "come to the top of the attic stairs on the last night and see it saved",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && run.inRoom(rm_FB4_ATTIC_entrance.name) &&
                           dreamJohn(run).seen;
                },
            .act =
                [](Run& run) {
                    if (run.inRoom(rm_FB4_ATTIC_entrance.name) && run.sight.shows(spr_saving))
                        run.memory.linger = 1;
                }};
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

/// From the attic down the house to the hall.
std::vector<Goal> downToTheHall() {
    return {
        comeToTheAttic(),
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

} // namespace

Goal upFromTheStone() {
    return {.name = "lie on the stone of the second gates, get up and see it saved",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 2 && chapter3JohnFree(run, rm_GL10_gates2);
                },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_GL10_gates2.name)) return;
                    auto& m = run.memory;
                    if (m.linger == 0 && run.sight.shows(spr_JohnSlumped)) m.linger = 1;
                    if (m.linger == 1 && !run.sight.shows(spr_JohnSlumped) &&
                        run.sight.shows(spr_saving))
                        m.linger = 2;
                }};
}

std::string lastSaved(const Judge& judge, engine::RoomId room, std::string_view x,
                      std::string_view y) {
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 7 || lines[4] != room.name)
        return "the last save is not " + std::string(room.name) + "'s";
    if (lines[5] != x || lines[6] != y)
        return "the save does not keep him where " + std::string(room.name) + " leaves him";
    return {};
}

std::vector<Goal> theLastNight(NightEnd end) {
    auto goals = downToTheHall();
    if (end == NightEnd::dark) {
        goals.push_back(outAtTheFrontDoor());
        return goals;
    }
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
         })
        goals.push_back(g);
    return goals;
}

std::vector<Goal> wakeIntoOctober31() { return {wakeToOctober31(), intoTheNight()}; }

std::string wokeIntoTheLastNight(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.DAY != 4) return "the day is not October 31";
    if (s.HASCROSS != 0) return "John still holds the cross on the last night";
    if (s.THETRIP != 0) return "the trip was kept with the gate open";
    if (s.CH3_AUDIOGROUP != 17) return "the night's sounds are not the ones kept";
    return lastSaved(judge, rm_October31, "785", "429");
}

std::string cameToInTheSecondGates(const Judge& judge) {
    const auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (w.room() != rm_GL10_gates2) return "he is not in the second gates";
    if (s.THETRIP != 1 || s.GL1gateClosed != 1) return "the trip's story was lost";
    if (s.DAY != 3) return "the shut gate's night changed the day";
    if (s.CH3_AUDIOGROUP != 16) return "the underworld's sounds are not the day's";
    return lastSaved(judge, rm_GL10_gates2, "395", "317");
}

} // namespace route
