#include "tools/route/homeward_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/walk_goals.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter2/voices.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

#include <cmath>

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

/// Where he stands to be at the car: at its back end, on the kerb's side of the lane.
constexpr double besideTheBoot = 130, kerbSide = -10;

/// Out of the car he steps back from it along the kerb, so that it will ask when he comes back.
Goal stepAwayFromTheCar() {
    return {.name = "get out of the car and step back from it along the kerb",
            .limit = 300,
            .arrived = [](Run& run) { return run.memory.linger == 1; },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto car = run.sight.first(spr_johnsCarParked);
                    if (!j || !car) return;
                    constexpr double stepBack = 100;
                    if (walkTo(run, j, walls, car->x + besideTheBoot + stepBack, car->y + kerbSide))
                        run.memory.linger = 1;
                }};
}

/// A vehicle on the road in the picture.
bool trafficSeen(const Run& run) {
    return run.sight.shows(spr_KolvestTruckReverse) || run.sight.shows(spr_KolvestTruck) ||
           run.sight.shows(spr_bronco);
}

} // namespace

/// Walks up to the car and says Yes. Below the road he first waits at the kerb for a vehicle
/// to go by, and crosses behind it: the next is a while coming.
Goal leaveInTheCar() {
    const auto acrossTheRoad = [](Run& run, const Body& j, const Sight::Sprite& car) {
        auto& m = run.memory;
        constexpr double belowTheRoad = 470;
        if (trafficSeen(run)) m.linger = 1;
        if (j.y > belowTheRoad && (trafficSeen(run) || m.linger == 0)) return;
        walkTo(run, j, walls, car.x + besideTheBoot, car.y + kerbSide);
    };
    return leaveByCar(rm_clinicEXT01, spr_johnsCarParked, acrossTheRoad, rm_roadOutro, 1200);
}

namespace {

/// The road home by night, the car's lamps lit ahead of it, into the lot.
Goal driveHome() {
    return {
        .name = "watch the drive home by night, the lamps lit",
        .limit = 400,
        .arrived =
            [](Run& run) { return run.inRoom(rm_clinicB1aOutro.name) && run.memory.linger == 1; },
        .act =
            [](Run& run) {
                if (run.inRoom(rm_roadOutro.name) && run.sight.shows(spr_CH1_carNight) &&
                    run.sight.shows(spr_CH1_headBeam))
                    run.memory.linger = 1;
            }};
}

/// The car pulls into the lot and its lamps go out; the dark, and the night of the rite.
Goal dreamInTheLot() {
    return {.name = "watch the car stop in the lot, its lamps go out, and dream of the rite",
            .limit = 400,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_1986_ritualroom2.name) &&
                           run.sight.shows(spr_CINE_FB2Amy) && run.memory.linger == 2;
                },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_clinicB1aOutro.name)) return;
                    const bool lamps = run.sight.shows(spr_CH1_headBeam);
                    auto& m = run.memory;
                    if (run.sight.shows(spr_clinicStartCar) && lamps) m.linger = 1;
                    if (m.linger == 1 && !lamps) m.linger = 2;
                }};
}

// ---- What the clinic shows a player who looks about him ------------------------------------

/// Across the road behind a vehicle, down to the crow on the paving, close enough to look.
Goal lookAtTheCrow(std::string name, std::function<bool(Run&)> arrived) {
    return {
        .name = std::move(name), .limit = 1200, .arrived = std::move(arrived), .act = [](Run& run) {
            const Body j = chapter3John(run);
            const auto bird = run.sight.first(spr_deadBird);
            if (!j || !bird) return;
            auto& m = run.memory;
            constexpr double aboveTheRoad = 300;
            if (trafficSeen(run)) m.linger = 1;
            if (j.y < aboveTheRoad && (trafficSeen(run) || m.linger == 0)) return;
            constexpr double onThePaving = 40;
            walkTo(run, j, walls, bird->x, bird->y + onThePaving);
        }};
}

/// Away along the paving until the crow, seen from there, twitches.
Goal walkOffUntilTheCrowTwitches() {
    return {.name = "walk off along the paving until the crow twitches",
            .limit = 400,
            .arrived = [](Run& run) { return run.memory.linger == 1; },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto bird = run.sight.first(spr_deadBird);
                    if (!j || !bird) return;
                    if (bird->frame != 0) run.memory.linger = 1;
                    // West along the paving: the cop on guard stands in the way east.
                    constexpr double farOff = 340;
                    walkTo(run, j, walls, bird->x - farOff, bird->y + 40);
                }};
}

/// Up to the thing at the alley's mouth until it bolts, shrieking, and is gone.
Goal startleTheAlleyThrall() {
    return {
        .name = "walk at the figure by the alley until it bolts",
        .limit = 400,
        .arrived =
            [](Run& run) { return run.memory.linger == 1 && !run.sight.shows(spr_alleyThrall); },
        .act =
            [](Run& run) {
                const Body j = chapter3John(run);
                const auto thrall = run.sight.first(spr_alleyThrall);
                if (run.sight.hears(vo_CH2_89, vo_JP_CH2_89)) run.memory.linger = 1;
                if (j && thrall && run.memory.linger == 0)
                    walkTo(run, j, walls, thrall->x, thrall->y + 40);
            }};
}

/// Below the poster on the clinic's front, close enough to read it.
Goal readThePoster() {
    return {.name = "stand below the festival poster and read it",
            .limit = 300,
            .arrived = [](Run& run) { return run.sight.shows(spr_CL_BeelzeFest); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto poster = run.sight.first(spr_posterBeelzefest);
                    constexpr double below = 30;
                    if (j && poster) walkTo(run, j, walls, poster->x, poster->y + below);
                }};
}

/// In at the glass door at the foot of the porch, through the clinic's card.
Goal inAtTheDoor() {
    return {.name = "go in at the clinic's glass door",
            .limit = 600,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinic01); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_clinicEXT01.name)) return;
                    constexpr double doorX = 648, doorY = 1020;
                    if (const Body j = chapter3John(run)) walkTo(run, j, walls, doorX, doorY, 4);
                }};
}

/// Where the bag's note may fall: the one of the two farther from John.
constexpr std::pair<double, double> bagNoteA{723, 689}, bagNoteB{640, 835};

/// Before the drip stand with the cross up until the bag is drained; its note drops and its
/// spirit rises. He stands at the bag's left, facing it, and counts the steps of light.
Goal cleanseTheFluidBag() {
    return {.name = "hold the cross on the fluid bag until it is drained",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    const auto note = run.sight.first(spr_CH3_lore);
                    if (!note || !run.sight.shows(spr_loreSpook)) return false;
                    const Body j = chapter3John(run);
                    const auto far = [&](std::pair<double, double> p) {
                        return std::hypot(p.first - j.x, p.second - j.y);
                    };
                    const auto farther = far(bagNoteB) >= far(bagNoteA) ? bagNoteB : bagNoteA;
                    constexpr double lit = 23;
                    return std::hypot(note->x - farther.first, note->y - farther.second) < 1 &&
                           run.memory.burn.litSteps == lit;
                },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto bag = run.sight.first(spr_fluidBag);
                    auto& m = run.memory.burn;
                    // Every picture with the cross up counts, to the one its spirit rises in.
                    const bool lit = run.sight.shows(spr_johnCROSS);
                    if (lit && m.walking == 0) ++m.litSteps;
                    if (run.sight.shows(spr_loreSpook)) m.walking = 1;
                    if (!j || !bag || m.walking == 1) return;
                    constexpr double leftOfIt = 110;
                    if (!m.there && !walkTo(run, j, walls, bag->x - leftOfIt, bag->y, 6)) return;
                    m.there = true;
                    crossToward(run, j, chapter3::johnFacings(), Facing::right, lit);
                }};
}

/// The day ended once, on the road home and in the lot, with the crowbar left behind.
std::string wentHomeOnce(const Judge& judge) {
    if (judge.run.timesIn(rm_roadOutro.name) != 1) return "the drive home was not taken once";
    if (judge.run.timesIn(rm_clinicB1aOutro.name) != 1) return "the lot was not come to once";
    const auto& s = chapter3::ch3(judge.world());
    if (s.HASCROWBAR != 0) return "the crowbar is still carried";
    if (s.DAY != 2) return "the day is not October 29";
    return {};
}

} // namespace

/// The save of the street after the riot: the battle won, the boards off the doors, the riot
/// over, John at the top of the clinic's steps with the crowbar.
chapter3::CH3Save afterTheRiot() {
    chapter3::CH3Save save;
    save.room = std::string(rm_clinicEXT01.name);
    save.playerX = 648;
    save.playerY = 571;
    save.CH3_TURBO = 1;
    save.DAY = 1;
    save.CH3_AUDIOGROUP = 3;
    save.HASCROSS = 1;
    save.HASCROWBAR = 1;
    save.ENTERCLINIC = save.JEFFREY = save.GURNEY = save.HIDENSEEK2 = save.RESCUED = 1;
    save.JEFFREYBATTLE = save.JEFFREYKILLED = save.REMOVEBOARDS = save.COPRIOT = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_clinicEXT01.name);
    return save;
}

std::string savedAfterTheRiot() { return chapter3::saveText(afterTheRiot()); }

std::vector<Goal> homeFromTheClinic() {
    std::vector<Goal> g{leaveInTheCar(), driveHome(), dreamInTheLot()};
    for (auto& goal : theRiteNight()) g.push_back(std::move(goal));
    return g;
}

std::string cameHomeFromTheClinic(const Judge& judge) {
    if (!judge.store().achieved("CHEEV_CH3_clinic"))
        return "the clinic's day was not counted as done";
    if (auto wrong = wentHomeOnce(judge); !wrong.empty()) return wrong;
    return livedTheNight(judge);
}

std::vector<Route> homewardRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;

    auto early = fromPowerOn;
    for (auto& g : {continueChapter3At("continue chapter 3 at the clinic", rm_clinicEXT01),
                    stepAwayFromTheCar(), leaveInTheCar(), driveHome(), dreamInTheLot(),
                    Goal{.name = "Amy's laugh, and John stands in the cleared room",
                    .limit = 300,
                    .arrived = [](Run& run) { return chapter3JohnFree(run, rm_1986_ritualroom2); },
                    .act = [](Run&) {}}})
        early.push_back(g);
    all.push_back({.name = "ch3-leave-early",
                   .goals = std::move(early),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.store().achieved("CHEEV_CH3_clinic"))
                           return "the clinic's day counts as done";
                       return wentHomeOnce(judge);
                   },
                   .startsWith = {{std::string(chapter3::saveFile), savedAtTheClinic()}}});

    auto home = fromPowerOn;
    home.push_back(
        continueChapter3At("continue chapter 3 in the street after the riot", rm_clinicEXT01));
    for (auto& g : homeFromTheClinic()) home.push_back(std::move(g));
    all.push_back({.name = "ch3-clinic-home",
                   .goals = std::move(home),
                   .finalCheck = cameHomeFromTheClinic,
                   .startsWith = {{std::string(chapter3::saveFile), savedAfterTheRiot()}}});
    auto extras = fromPowerOn;
    for (auto& g :
         {continueChapter3At("continue chapter 3 at the clinic", rm_clinicEXT01),
          lookAtTheCrow("cross the road behind a vehicle and look at the dead crow",
                        [](Run& run) { return run.sight.shows(spr_CL_deadBird); }),
          walkOffUntilTheCrowTwitches(),
          lookAtTheCrow("come back and look at the crow again: something at the alley",
                        [](Run& run) { return run.sight.shows(spr_alleyThrall); }),
          startleTheAlleyThrall(), readThePoster(), inAtTheDoor(),
          Goal{.name = "walk down into the ward",
          .limit = 500,
          .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinic02); },
          .act =
                   [](Run& run) {
                       if (const Body j = chapter3John(run))
                           walkOff(run, j, walls, kit::Side::down);
                   }},
          cleanseTheFluidBag(), takeAndRead("take the bag's note and read it", rm_clinic02)})
        extras.push_back(g);
    all.push_back({.name = "ch3-clinic-extras",
                   .goals = std::move(extras),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = chapter3::ch3(judge.world());
                       if (s.BIRD != 1) return "the alley's scare was not spent";
                       if (s.LORE_CLINIC02 != 1) return "the bag's note was not read";
                       if (shell::globals(judge.world()).notes[shell::Note::UNLOCK_LORE_CLINIC02] !=
                           1)
                           return "the notes file does not keep the bag's note";
                       return {};
                   },
                   .startsWith = {{std::string(chapter3::saveFile), savedAtTheClinic()}}});
    return all;
}

} // namespace route
