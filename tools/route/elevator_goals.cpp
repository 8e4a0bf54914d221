#include "tools/route/elevator_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/kit/sprites.hpp"

#include <string>

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

/// The floor the cabin stands at, as its little panel on the wall shows it; 0 for none.
int cabinShows(const Run& run) {
    const auto panel = run.sight.first(spr_miniButtons);
    return panel ? panel->frame : 0;
}

/// The floor panel's cursor, as drawn.
std::optional<Sight::Sprite> cursor(const Run& run) {
    return run.sight.first(spr_garciaCrossCursor);
}

/// Up through the doorway in the room's top wall, as its walls show it: the stretch of floor
/// that reaches highest up the room, walked to and on up.
void upThroughTheDoorway(Run& run, const Body& j) {
    // Kept where the walks leave it alone: the spot is found once a room.
    auto& door = run.memory.shot;
    if (door.room != run.map.roomName()) {
        door.room = std::string(run.map.roomName());
        constexpr double probe = 8;
        const double w = run.map.width(), h = run.map.height();
        double bestY = h, from = -1, to = -1;
        for (double x = probe; x < w - probe; x += probe) {
            double top = h;
            for (double y = probe; y < h; y += probe)
                if (!run.map.blocked(j.box, x, y, walls)) {
                    top = y;
                    break;
                }
            if (top < bestY) {
                bestY = top;
                from = to = x;
            } else if (top == bestY && to == x - probe) {
                to = x;
            }
        }
        door.x = (from + to) / 2;
        door.y = bestY;
    }
    constexpr double near = 6, below = 40;
    if (std::abs(j.x - door.x) > near || j.y > door.y + below) {
        walkTo(run, j, walls, door.x, door.y + below / 2, near);
        return;
    }
    run.hands.hold(Control::up);
}

/// Up the hall to the elevator's doors at its top, and in.
Goal intoTheCabin(std::string name) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_INTelevator); },
            .act =
                [](Run& run) {
                    if (const Body j = chapter3John(run)) upThroughTheDoorway(run, j);
                }};
}

} // namespace

/// Out of the cabin's doors onto the floor it stands at. The woman of the fifth floor, when she
/// came, walks in at the doors: he keeps clear of her until she stands still in the cabin's
/// middle, then goes out behind her back.
Goal outOfTheCabin(std::string name, engine::RoomId hall) {
    return {.name = std::move(name),
            .limit = 900,
            .arrived = [hall](Run& run) { return chapter3JohnFree(run, hall); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j) return;
                    // Where he last saw her, and how long she has stood there.
                    auto& seen = run.memory.look;
                    if (const auto her = run.sight.first(spr_elevatorWoman)) {
                        const bool still =
                            std::abs(her->x - seen.x) < 1 && std::abs(her->y - seen.y) < 1;
                        seen.x = her->x;
                        seen.y = her->y;
                        seen.held = still ? seen.held + 1 : 0;
                        constexpr int standsFor = 10;
                        if (seen.held < standsFor) return;
                        // The light's reach about him must not brush her: up toward the wall
                        // first, well above her but short of the panel, and across to the
                        // doors from there.
                        constexpr double nearTheWall = 330, leftOfThePanel = 720, near = 6;
                        auto& leg = run.memory.searchAt;
                        if (leg == 0 && walkTo(run, j, walls, j.x, nearTheWall, near)) ++leg;
                        if (leg == 1 && walkTo(run, j, walls, leftOfThePanel, nearTheWall, near))
                            ++leg;
                        if (leg < 2) return;
                    }
                    upThroughTheDoorway(run, j);
                }};
}

namespace {

/// To the little panel right of the doors, facing it, until the floor panel opens.
Goal toThePanel() {
    return {.name = "stand at the cabin's button panel facing it",
            .limit = 400,
            .arrived = [](Run& run) { return run.inRoom(rm_elevatorScrn.name) && cursor(run); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto panel = run.sight.first(spr_miniButtons);
                    if (!j || !panel) return;
                    constexpr double belowIt = 80, near = 6;
                    if (std::abs(j.x - panel->x) > near || j.y > panel->y + belowIt + near) {
                        walkTo(run, j, walls, panel->x, panel->y + belowIt, near);
                        return;
                    }
                    run.hands.hold(Control::up);
                }};
}

/// On the floor panel, once its fade has cleared: the cursor walked back to the first floor's
/// button and on to floor n's, one press at a time; each press is let go before the next.
/// The cursor runs the two rows as one line, the fifth floor's button before the sixth's.
bool cursorTo(Run& run, int floor) {
    auto& m = run.memory;
    constexpr int fadeSteps = 20, backToFirst = 9;
    if (!cursor(run)) return false;
    if (++m.linger < fadeSteps) return false;
    if (run.step % 2 == 1) return false;
    if (m.searchAt < backToFirst) {
        run.hands.tap(Control::left);
        ++m.searchAt;
        return false;
    }
    if (m.searchAt < backToFirst + floor - 1) {
        run.hands.tap(Control::right);
        ++m.searchAt;
        return false;
    }
    return true;
}

/// A ride to a floor: chosen on the panel, and back in the cabin with its little panel showing
/// the floor it came to.
Goal rideTo(int floor, int comesTo) {
    return {.name = "ride to floor " + std::to_string(floor),
            .limit = 900,
            .arrived =
                [comesTo](Run& run) {
                    return chapter3JohnFree(run, rm_INTelevator) && cabinShows(run) == comesTo;
                },
            .act =
                [floor](Run& run) {
                    if (!run.inRoom(rm_elevatorScrn.name) || run.memory.pushing) return;
                    if (cursorTo(run, floor)) {
                        run.hands.tap(Control::confirm);
                        run.memory.pushing = 1;
                    }
                }};
}

/// The seventh floor's button pressed again and again, each press after the chime of the one
/// before has died, until the friend shows in the gaps of the black. By the fifteenth press it
/// has come, whether or not the black let him see it.
Goal theFriendsFlash() {
    constexpr int surelyBy = 15;
    return {.name = "press the seventh floor's button until the friend flickers up",
            .limit = 3000,
            .arrived =
                [](Run& run) {
                    if (run.sight.shows(spr_elevatorFriend)) run.memory.stuck = surelyBy;
                    return run.memory.stuck >= surelyBy && !run.sight.hears(sfx_elevator7F);
                },
            .act =
                [](Run& run) {
                    if (!cursorTo(run, 7) || run.sight.hears(sfx_elevator7F)) return;
                    run.hands.tap(Control::confirm);
                    // The presses made, in the counter no walk of this goal uses.
                    ++run.memory.stuck;
                }};
}

/// Back from the panel to the cabin once the chime has died.
Goal backFromThePanel() {
    return {.name = "back from the panel",
            .limit = 600,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_INTelevator); },
            .act =
                [](Run& run) {
                    if (run.sight.hears(sfx_elevator7F) || run.step % 2 == 1) return;
                    run.hands.tap(Control::back);
                }};
}

} // namespace

std::string savedInTheLobby() {
    chapter3::CH3Save save;
    save.room = std::string(rm_1F.name);
    save.playerX = 648;
    save.playerY = 420;
    save.CH3_TURBO = 1;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 1;
    save.HASCROSS = 1;
    save.ENTERAPTS = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_1F.name);
    return chapter3::saveText(save);
}

namespace {

std::vector<Goal> theElevator() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 in the building's lobby", rm_1F));
    g.push_back(intoTheCabin("up the lobby into the elevator"));
    // Two rides between floors that are no steps of the game: up three, down one.
    for (const int floor : {3, 8}) {
        g.push_back(toThePanel());
        g.push_back(rideTo(floor, floor));
    }
    g.push_back(toThePanel());
    g.push_back(theFriendsFlash());
    g.push_back(backFromThePanel());
    // Back to the first floor, and six steps of the game from there.
    for (const int floor : {1, 4, 2, 6, 2, 10, 5}) {
        g.push_back(toThePanel());
        g.push_back(rideTo(floor, floor));
    }
    // Out of the cabin and in again: the game starts over, so the first floor's button now
    // rides to the first floor and not to the top.
    g.push_back(outOfTheCabin("out onto the fifth floor", rm_5F));
    g.push_back(intoTheCabin("back into the elevator"));
    g.push_back(toThePanel());
    g.push_back(rideTo(1, 1));
    return g;
}

std::string startedOver(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.LASTROOM != rm_1F.name) return "the last ride did not end on the first floor";
    for (int step : chapter3::gameSteps(judge.world()))
        if (step != 0) return "a step of the elevator game is still taken";
    if (s.ELEVATORFRIEND != 1) return "the friend never showed itself at the panel";
    return {};
}

} // namespace

std::vector<Goal> byTheLift(int floor, engine::RoomId comesTo) {
    std::vector<Goal> g;
    g.push_back(intoTheCabin("up the hall into the elevator"));
    g.push_back(toThePanel());
    g.push_back(rideTo(floor, chapter3::floorOf(comesTo.name)));
    g.push_back(outOfTheCabin("out of the cabin", comesTo));
    return g;
}

std::vector<Goal> theSevenRides(engine::RoomId comesTo) {
    std::vector<Goal> g;
    g.push_back(intoTheCabin("up the lobby into the elevator"));
    for (const auto& ride : chapter3::gameRides) {
        g.push_back(toThePanel());
        g.push_back(rideTo(ride.button, ride.to));
    }
    g.push_back(outOfTheCabin("out of the cabin after the seventh ride", comesTo));
    return g;
}

std::vector<Route> elevatorRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : theElevator()) goals.push_back(std::move(g));
    return {{.name = "ch3-elevator",
             .goals = std::move(goals),
             .finalCheck = startedOver,
             .startsWith = {{std::string(chapter3::saveFile), savedInTheLobby()}}}};
}

} // namespace route
