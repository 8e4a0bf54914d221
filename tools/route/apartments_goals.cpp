#include "tools/route/apartments_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/seals_goals.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/house/car.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/kit.hpp"

namespace route {

namespace {

using engine::Type;
using kit::Side;

const Type walls = chapter3Walls();

/// The save the October 29 card writes: the night of the rite behind John, the second day begun.
std::string savedAtTheSecondCard() {
    const chapter3::CH3Save save = savedAtAMorningCard(rm_October29, 2, 11);
    return chapter3::saveText(save);
}

/// In at the front door: the card room holds him hidden and still, so being in it is arriving.
Goal inAtTheFrontDoor() {
    // The front door stands in the middle of the building's front, above the step.
    Goal g = walkThrough("walk in at the front door", rm_APText, 648, 420, Side::up, rm_MM);
    g.arrived = [](Run& run) { return run.inRoom(rm_MM.name); };
    return g;
}

/// Up a stairwell from its lower landing: across to the foot of the flight, up it along the
/// far wall, back across the upper landing and out by its opening, into `to`. The flight runs
/// on the side of the room away from the corridors: its left in the left stairwell, its right
/// in the right one.
Goal upTheStairwell(std::string name, engine::RoomId stairs, bool flightOnTheLeft,
                    engine::RoomId to) {
    return {.name = std::move(name),
            .limit = 900,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [stairs, flightOnTheLeft](Run& run) {
                    if (!run.inRoom(stairs.name)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    const double w = run.map.width();
                    const auto side = [&](double x) { return flightOnTheLeft ? x : w - x; };
                    // The foot of the flight, its head, and the upper landing by its way out.
                    const std::pair<double, double> points[] = {
                        {side(400), 800}, {side(400), 430}, {side(1150), 480}};
                    auto& m = run.memory;
                    if (m.searchAt < 3) {
                        const auto [x, y] = points[m.searchAt];
                        if (walkTo(run, j, walls, x, y, 14)) ++m.searchAt;
                        return;
                    }
                    run.hands.hold(flightOnTheLeft ? Control::right : Control::left);
                },
            .inPlay = true};
}

/// Out of the car in front of the building once it has pulled in and settled.
Goal outOfTheCar() {
    return {.name = "watch the car pull in at the kerb and get out",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return chapter3JohnFree(run, rm_APText) && run.sight.shows(spr_aptCar);
                },
            .act = [](Run&) {}};
}

/// Steps away from the car and back to its door, and says No to its question.
Goal askTheCarAndStay() {
    return {.name = "step away from the car, come back to its door and say No to \"Leave?\"",
            .limit = 600,
            .arrived = [](Run& run) { return run.memory.searchAt == 3 && !askedToLeave(run); },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    if (askedToLeave(run)) {
                        m.searchAt = 2;
                        answerNoToLeave(run);
                        return;
                    }
                    if (m.searchAt == 2) {
                        m.searchAt = 3;
                        return;
                    }
                    const Body j = chapter3John(run);
                    const auto car = run.sight.first(spr_aptCar);
                    if (!j || !car) return;
                    // Down the road a little, then back up to the driver's door.
                    constexpr double away = 170, atTheDoor = 45;
                    if (m.searchAt == 0 && walkTo(run, j, walls, car->x + 40, car->y + away))
                        m.searchAt = 1;
                    if (m.searchAt == 1) walkTo(run, j, walls, car->x + 40, car->y + atTheDoor);
                }};
}

/// The building's card in the card room, in either language.
Goal seeTheCard() {
    return {
        .name = "see the Harrow Building's card",
        .limit = 300,
        .arrived =
            [](Run& run) { return run.inRoom(rm_MM.name) && run.sight.shows(spr_MM_apartments); },
        .act = [](Run&) {}};
}

std::vector<Goal> theBuilding() {
    auto g = fromTheCardToTheCar("continue chapter 3 at the October 29 card", rm_October29);
    for (auto& more : std::vector<Goal>{
             reachRoom("watch the drive to the building", rm_APText, 600),
             outOfTheCar(),
             askTheCarAndStay(),
             inAtTheFrontDoor(),
             seeTheCard(),
             reachRoom("wait out the card into the lobby", rm_1F, 400),
             walkOffInto("along the lobby into the first floor's B corridor", Side::right, rm_1B),
             walkOffInto("on to the right stairwell", Side::right, rm_stairsR),
             upTheStairwell("up the right stairwell to the second floor", rm_stairsR, false, rm_2B),
             walkOffInto("back along the second floor to its hall", Side::left, rm_2F),
             walkOffInto("on into its A corridor", Side::left, rm_2A),
             walkOffInto("on to the left stairwell", Side::left, rm_stairsL),
             upTheStairwell("up the left stairwell to the third floor", rm_stairsL, true, rm_3A),
             walkOffInto("along the third floor to its hall", Side::right, rm_3F),
             walkOffInto("on into its B corridor, where 3B's door is", Side::right, rm_3B),
         })
        g.push_back(std::move(more));
    return g;
}

/// The street saved with the car arriving, the entry saved on the way to the lobby, the key's
/// save in 3B, Lisa's door opened and her flat saved, the seal woken, and the maintenance room
/// saved behind its opened door, with the building's music playing.
std::string inTheMaintenanceRoom(const Judge& judge) {
    auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (s.DAY != 2) return "the day is not October 29";
    if (s.PARKOUTSIDEAPTS != 1) return "the car did not park";
    if (s.ENTERAPTS != 1) return "the building was not entered by its card";
    if (s.KEYSAVE != 1) return "3B did not save with the key";
    if (s.LISAAPTDOOR != 1 || s.LISAAPTSAVE != 1) return "Lisa's flat was not opened and saved";
    if (s.SEALACTIVATED != 1) return "the seal did not wake";
    if (s.MAINTDOOR != 1 || s.MAINTKEY != 0) return "the maintenance door was not opened";
    if (s.MAINTSAVE != 1) return "the maintenance room did not save";
    const auto text = shell::readUserFile(w, chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_maint.name)
        return "the last save is not the maintenance room's";
    if (!w.sound().playing(bgm_apartments_a)) return "the building's first stem is not heard";
    return {};
}

} // namespace

std::vector<Route> apartmentsRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : theBuilding()) goals.push_back(std::move(g));
    for (auto& g : theKeysFrom3B()) goals.push_back(std::move(g));
    for (auto& g : toTheMaintenanceDoor()) goals.push_back(std::move(g));
    return {{.name = "ch3-apartments",
             .goals = std::move(goals),
             .finalCheck = inTheMaintenanceRoom,
             .startsWith = {{std::string(chapter3::saveFile), savedAtTheSecondCard()}}}};
}

} // namespace route
