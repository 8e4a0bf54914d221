#include "tools/route/clinic_goals.hpp"

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/homeward_goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/walk_goals.hpp"

#include "chapter3/clinic/battle.hpp"
#include "chapter3/clinic/cops.hpp"
#include "chapter3/clinic/gurney.hpp"
#include "chapter3/clinic/jeffrey.hpp"
#include "chapter3/core/items.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

#include <algorithm>
#include <cmath>

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

/// Walks John up to the planks nailed over the stair door of the back corridor, where he
/// sees them, and on against them.
void johnToTheBoards(Run& run) {
    const Body j = chapter3John(run);
    const auto boards = run.sight.first(spr_clinic03_boards);
    if (!j || !boards) return;
    // The planks are drawn 155 px wide and 68 tall from their top left corner; he stands a step
    // below their middle.
    constexpr double middle = 78, below = 110;
    walkThrough(run, j, walls, {boards->x + middle, boards->y + below, kit::Side::up});
}

/// The gurney as the picture shows it, whichever way it lies.
std::optional<Sight::Sprite> gurney(const Run& run) {
    if (auto g = run.sight.first(spr_JohnGurney_h)) return g;
    return run.sight.first(spr_JohnGurney_v);
}

/// Jeffrey as the picture shows him, searching, rearing or running.
std::optional<Sight::Sprite> jeffreySeen(const Run& run) {
    for (const auto s : {spr_jeffreySearch, spr_jeffreySpotted, spr_jeffrey})
        if (auto j = run.sight.first(s)) return j;
    return std::nullopt;
}

/// Shoves the gurney toward a point, one push at a time along the farther axis (or the one
/// given); true once it lies within half a push of it.
bool rollTo(Run& run, double x, double y, bool acrossFirst = true) {
    const auto g = gurney(run);
    if (!g) return false;
    constexpr double halfAPush = 28;
    const double dx = x - g->x, dy = y - g->y;
    const bool xDone = std::abs(dx) < halfAPush, yDone = std::abs(dy) < halfAPush;
    if (xDone && yDone) return true;
    const bool across = acrossFirst ? !xDone : yDone;
    if (across)
        run.hands.tap(dx > 0 ? Control::right : Control::left);
    else
        run.hands.tap(dy > 0 ? Control::down : Control::up);
    return false;
}

/// A way of the gurney through the points in turn, kept in `memory.way`.
bool rollAlong(Run& run, std::initializer_list<std::pair<double, double>> points) {
    auto& m = run.memory;
    if (m.searchAt >= static_cast<int>(points.size())) return true;
    const auto [x, y] = *(points.begin() + m.searchAt);
    if (rollTo(run, x, y)) ++m.searchAt;
    return false;
}

/// A thing he watches has stood where it is, (x, y), for `pictures` pictures in a row (counted
/// in `memory.linger`).
bool stoodStill(Run& run, double x, double y, int pictures) {
    auto& m = run.memory;
    const bool still = std::abs(x - m.lastX) < 1 && std::abs(y - m.lastY) < 1;
    m.lastX = x;
    m.lastY = y;
    m.linger = still ? m.linger + 1 : 0;
    return m.linger >= pictures;
}

/// On the gurney where he woke: round the end of the shelves into the bay behind them before
/// Jeffrey has finished crying out, lying there while the round goes past, and down out of the
/// room once Jeffrey stands at its far end.
std::vector<Goal> hideFromTheFirstSearch() {
    std::vector<Goal> g;
    // Strapped down: he rolls round the end of the shelves into the bay behind them before
    // Jeffrey has finished crying out, and lies there while the round goes past.
    g.push_back({.name = "roll into the bay behind the shelves",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.memory.searchAt >= 4; },
                 .act =
                     [](Run& run) {
                         rollAlong(run, {{500, 392}, {500, 620}, {390, 620}, {335, 620}});
                     }});
    g.push_back({.name = "lie hidden until Jeffrey stops at the far end of the room",
                 .limit = 1200,
                 .arrived =
                     [](Run& run) {
                         const auto j = jeffreySeen(run);
                         constexpr double farEnd = 950;
                         constexpr int stillFor = 60;
                         if (!j || j->x < farEnd) {
                             run.memory.linger = 0;
                             return false;
                         }
                         return stoodStill(run, j->x, j->y, stillFor);
                     },
                 .act = [](Run& run) { run.memory.searchAt = 0; }});
    g.push_back({.name = "roll down out of the room",
                 .limit = 500,
                 .arrived = [](Run& run) { return run.inRoom(rm_clinicB1a.name); },
                 .act =
                     [](Run& run) {
                         if (rollAlong(run, {{500, 620}})) run.hands.tap(Control::down);
                     }});
    return g;
}

/// In the room of gurneys: out of the passage to the left of the parked ones, lying there until
/// Jeffrey has gone back up the passage, right past the stairs until the gurney stops, and the
/// cop coming down for him.
std::vector<Goal> hideFromTheSecondSearch() {
    std::vector<Goal> g;
    g.push_back({.name = "roll out of the passage to the left of the parked gurneys",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.memory.searchAt >= 3; },
                 .act =
                     [](Run& run) {
                         rollAlong(run, {{500, 340}, {445, 340}, {445, 720}});
                     }});
    // Jeffrey walks the room and goes back up the passage; once he is up in it, out of the room,
    // the way right is clear.
    g.push_back({.name = "lie still until Jeffrey has gone up the passage",
                 .limit = 1500,
                 .arrived =
                     [](Run& run) {
                         const auto j = jeffreySeen(run);
                         if (j && j->y > 700) run.memory.linger = 1;
                         constexpr double upThePassage = 300;
                         return run.memory.linger == 1 && (!j || j->y < upThePassage);
                     },
                 .act = [](Run& run) { run.memory.searchAt = 0; }});
    g.push_back({.name = "roll right, past the stairs, until the gurney will go no further",
                 .limit = 400,
                 .arrived =
                     [](Run& run) {
                         const auto gy = gurney(run);
                         constexpr double pastTheStairs = 900;
                         if (!gy || gy->x < pastTheStairs) return false;
                         constexpr int stoppedFor = 30;
                         return stoodStill(run, gy->x, gy->y, stoppedFor);
                     },
                 .act = [](Run& run) { run.hands.tap(Control::right); }});
    g.push_back(
        {.name = "the cop comes down the stairs and cuts him loose",
         .limit = 600,
         .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinicB1a) && !gurney(run); },
         .act = [](Run&) {}});
    return g;
}

/// Jeffrey in the fight, as the picture shows him, burnt or not.
std::optional<Sight::Sprite> battleJeffreySeen(const Run& run) {
    if (auto j = run.sight.first(spr_clinicHorror)) return j;
    return run.sight.first(spr_jeffreyDamaged);
}

/// The corners of the open floor round the reception desk: running from one to another with
/// the desk between them he is never cornered.
constexpr std::pair<double, double> roundTheDesk[] = {
    {760, 345}, {1013, 345}, {1013, 680}, {760, 680}};

/// How near the straight way from John to a place runs by a point.
double wayPasses(const Body& j, std::pair<double, double> to, double px, double py) {
    const double dx = to.first - j.x, dy = to.second - j.y;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 < 1 ? 0 : std::clamp(((px - j.x) * dx + (py - j.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(j.x + t * dx - px, j.y + t * dy - py);
}

/// Keeps John away from Jeffrey, as the picture shows him: as Jeffrey comes near, or the way he
/// is going runs by him, he makes for the corner of the desk farthest from Jeffrey whose way
/// keeps clear of him.
void keepAwayFrom(Run& run, const Sight::Sprite& him) {
    const Body j = chapter3John(run);
    if (!j) return;
    auto& m = run.memory;
    constexpr int corners = static_cast<int>(std::size(roundTheDesk));
    if (m.searchAt < 0 || m.searchAt >= corners) m.searchAt = 0;
    constexpr double clearOf = 150, comingNear = 320;
    const bool near = std::hypot(him.x - j.x, him.y - j.y) < comingNear;
    const bool fouled = wayPasses(j, roundTheDesk[m.searchAt], him.x, him.y) < clearOf;
    if (near || fouled) {
        int best = -1, clearest = 0;
        double bestFar = -1;
        for (int i = 0; i < corners; ++i) {
            const double passes = wayPasses(j, roundTheDesk[i], him.x, him.y);
            if (passes > wayPasses(j, roundTheDesk[clearest], him.x, him.y)) clearest = i;
            if (passes < clearOf) continue;
            const double far =
                std::hypot(roundTheDesk[i].first - him.x, roundTheDesk[i].second - him.y);
            if (far > bestFar) {
                bestFar = far;
                best = i;
            }
        }
        m.searchAt = best >= 0 ? best : clearest;
    }
    walkTo(run, j, walls, roundTheDesk[m.searchAt].first, roundTheDesk[m.searchAt].second, 20);
}

/// The fight: keeping away from Jeffrey while the cop shoots, until Jeffrey lies dead (only the
/// fifth round that strikes him leaves him lying there); the boards come off the front doors,
/// and out in the street the cop walks at the crowd until it scatters and he has gone.
std::vector<Goal> theFight() {
    std::vector<Goal> g;
    g.push_back({.name = "keep away from Jeffrey while the cop shoots him dead",
                 .limit = 6000,
                 .arrived = [](Run& run) { return run.sight.shows(spr_deadJeffrey); },
                 .act =
                     [](Run& run) {
                         if (const auto him = battleJeffreySeen(run)) {
                             keepAwayFrom(run, *him);
                             return;
                         }
                         // While he is gone, John waits where no window he comes in at is
                         // near.
                         constexpr double awayFromTheWindowsX = 648, awayFromTheWindowsY = 880;
                         if (const Body j = chapter3John(run);
                             j && !run.sight.shows(spr_deadJeffrey))
                             walkTo(run, j, walls, awayFromTheWindowsX, awayFromTheWindowsY, 20);
                     }});
    g.push_back({.name = "John pries the boards off the front doors and comes out in the street",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.inRoom(rm_clinicEXT01.name); },
                 .act = [](Run&) {}});
    g.push_back({.name = "the cop walks at the crowd until it scatters and he has gone",
                 .limit = 600,
                 .arrived =
                     [](Run& run) {
                         const bool crowd =
                             run.sight.shows(spr_thrallRiot) || run.sight.shows(spr_thrall);
                         return chapter3JohnFree(run, rm_clinicEXT01) && !crowd &&
                                !run.sight.shows(spr_copWalkSide) && !run.sight.shows(spr_copShoot);
                     },
                 .act = [](Run&) {}});
    return g;
}

/// Up toward the front doors with the cop until Jeffrey comes in through the glass.
Goal jeffreyBreaksIn() {
    return {.name = "walk up to the front doors until Jeffrey comes in through a window",
            .limit = 400,
            .arrived = [](Run& run) { return battleJeffreySeen(run).has_value(); },
            .act =
                [](Run& run) {
                    constexpr double byTheDoors = 430;
                    if (const Body j = chapter3John(run)) walkTo(run, j, walls, 648, byTheDoors);
                }};
}

/// From the room of parked gurneys after the rescue, up through the clinic to the waiting room
/// with the cop behind him, until the cop asks for the crowbar.
std::vector<Goal> upToTheWaitingRoom() {
    std::vector<Goal> g;
    // Up the stairs beside the way he rolled in, with the cop behind him.
    g.push_back({.name = "walk up the basement stairs to the back corridor",
                 .limit = 600,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinic03); },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j) return;
                         // The flight up stands at the right of the room between its
                         // rails: up it from its foot.
                         constexpr DrawnWay stairs{1012, 690, kit::Side::up};
                         walkThrough(run, j, walls, stairs);
                     }});
    g.push_back({.name = "walk up to the ward",
                 .limit = 600,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinic02); },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j) return;
                         walkOff(run, j, walls, kit::Side::up);
                     }});
    g.push_back(walkJohnOffTo("walk up to the waiting room", kit::Side::up, rm_clinic01));
    g.push_back({.name = "walk on toward the front doors and hear the cop ask for the crowbar",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.sight.hears(vo_CH3_42, vo_JP_CH3_42); },
                 .act =
                     [](Run& run) {
                         constexpr double towardTheDoors = 560;
                         if (const Body j = chapter3John(run))
                             walkTo(run, j, walls, 648, towardTheDoors);
                     }});
    return g;
}

std::vector<Goal> theClinic() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 at the clinic", rm_clinicEXT01));
    // Across the road just after a vehicle has gone by: the next is a while coming.
    g.push_back({.name = "cross the road behind a vehicle and go in at the clinic's door",
                 .limit = 1200,
                 .arrived = [](Run& run) { return chapter3JohnFree(run, rm_clinic01); },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j) return;
                         const bool traffic = run.sight.shows(spr_KolvestTruckReverse) ||
                                              run.sight.shows(spr_KolvestTruck) ||
                                              run.sight.shows(spr_bronco);
                         auto& m = run.memory;
                         if (traffic) m.linger = 1;
                         constexpr double farKerb = 480;
                         if (j.y < farKerb && (traffic || m.linger == 0)) return;
                         // The glass door at the foot of the porch; its top is boarded.
                         constexpr DrawnWay glassDoor{650, 940, kit::Side::down};
                         walkThrough(run, j, walls, glassDoor);
                     }});
    g.push_back(walkJohnOffTo("walk down into the ward", kit::Side::down, rm_clinic02));
    g.push_back(walkJohnOffTo("walk down into the back corridor", kit::Side::down, rm_clinic03));
    g.push_back({.name = "try the boarded door, and hear that it wants something to pry with",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.sight.hears(vo_CH3_26, vo_JP_CH3_26); },
                 .act = johnToTheBoards});
    g.push_back(walkJohnOffTo("walk into the examination room", kit::Side::left, rm_clinic04, 600));
    g.push_back({.name = "take the crowbar by the split crate",
                 .limit = 600,
                 .arrived =
                     [](Run& run) {
                         return !run.sight.shows(spr_crowbar) &&
                                run.sight.hears(vo_CH3_27, vo_JP_CH3_27);
                     },
                 .act = johnInto(spr_crowbar)});
    g.push_back(walkJohnOffTo("walk back into the corridor", kit::Side::right, rm_clinic03, 600));
    g.push_back({.name = "pry at the boards, and Jeffrey comes through them",
                 .limit = 400,
                 .arrived = [](Run& run) { return jeffreySeen(run).has_value(); },
                 .act = johnToTheBoards});
    // He is too quick to outrun in the corridor: John stands and is taken.
    g.push_back({.name = "caught and dragged off",
                 .limit = 500,
                 .arrived = [](Run& run) { return run.inRoom(rm_CINE_captured.name); },
                 .act = [](Run&) {}});
    g.push_back(
        {.name = "watch the capture",
         .limit = 300,
         .arrived =
             [](Run& run) { return run.inRoom(rm_clinicB1b.name) && gurney(run).has_value(); },
         .act = [](Run&) {}});
    for (auto& goal : hideFromTheFirstSearch()) g.push_back(std::move(goal));
    for (auto& goal : hideFromTheSecondSearch()) g.push_back(std::move(goal));
    for (auto& goal : upToTheWaitingRoom()) g.push_back(std::move(goal));
    g.push_back(jeffreyBreaksIn());
    for (auto& goal : theFight()) g.push_back(std::move(goal));
    return g;
}

/// The day's flags of the whole clinic played through, Jeffrey dead and the riot over.
std::string theClinicPlayedThrough(const Judge& judge) {
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.JEFFREY != 1 || s.GURNEY != 1 || s.RESCUED != 1 || s.JEFFREYBATTLE != 1 ||
        s.JEFFREYKILLED != 1 || s.REMOVEBOARDS != 1 || s.COPRIOT != 1)
        return "the day's flags are wrong";
    return {};
}

/// Jeffrey dead and the riot over, John free in the street, which was saved on his way out.
std::string outAfterTheRiot(const Judge& judge) {
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_clinicEXT01.name) return "the save is not the street's";
    const auto& s = judge.world().state<chapter3::CH3State>();
    if (s.JEFFREY != 1 || s.GURNEY != 1 || s.RESCUED != 1 || s.JEFFREYBATTLE != 1 ||
        s.JEFFREYKILLED != 1 || s.REMOVEBOARDS != 1 || s.COPRIOT != 1)
        return "the day's flags are wrong";
    if (judge.world().exists<chapter3::CH3_cop>() ||
        judge.world().exists<chapter3::CH3_battleCop>())
        return "a cop is still at John's heels";
    return {};
}

/// The save the game makes as John first wakes on the gurney, Jeffrey loose above.
std::string savedOnTheGurney() {
    chapter3::CH3Save save;
    save.room = std::string(rm_clinicB1b.name);
    save.playerX = 280;
    save.playerY = 392;
    save.CH3_TURBO = 1;
    save.DAY = 1;
    save.CH3_AUDIOGROUP = 3;
    save.HASCROSS = 1;
    save.HASCROWBAR = 1;
    save.ENTERCLINIC = 1;
    save.JEFFREY = 1;
    save.GURNEY = 1;
    save.LASTROOM = save.DESTINATION = std::string(rm_clinicEXT01.name);
    return chapter3::saveText(save);
}

bool onTheGurneyAgain(Run& run) { return run.inRoom(rm_clinicB1b.name) && gurney(run); }

/// Killed: the death room, and its confirm back to the save, until `back` holds there.
Goal continueFromDeath(std::string name, bool (*back)(Run&) = &onTheGurneyAgain) {
    return continueFromTheDeathRoom(std::move(name), back);
}

/// Back in the waiting room before the fight, the cop standing by.
bool inTheWaitingRoomWithTheCop(Run& run) {
    return chapter3JohnFree(run, rm_clinic01) && run.sight.shows(spr_copNeutral);
}

std::vector<Goal> theGurneysDeaths() {
    std::vector<Goal> g;
    g.push_back(continueChapter3Until("continue chapter 3 on the gurney", onTheGurneyAgain));
    // Out in the middle of the room, in plain sight, he waits for the round to come by.
    g.push_back({.name = "roll out into the middle of the room and be seen",
                 .limit = 1500,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act = [](Run& run) { rollTo(run, 650, 400); }});
    g.push_back(continueFromDeath("continue, strapped to the gurney where he woke"));
    for (auto& goal : hideFromTheFirstSearch()) g.push_back(std::move(goal));
    // Back up the passage before anyone has come for him: Jeffrey is waiting at its top.
    g.push_back({.name = "roll back up the passage and meet Jeffrey there",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act = [](Run& run) { run.hands.tap(Control::up); }});
    g.push_back(continueFromDeath("continue on the gurney once more"));
    for (auto& goal : hideFromTheFirstSearch()) g.push_back(std::move(goal));
    for (auto& goal : hideFromTheSecondSearch()) g.push_back(std::move(goal));
    for (auto& goal : upToTheWaitingRoom()) g.push_back(std::move(goal));
    g.push_back(jeffreyBreaksIn());
    // He stands his ground in the fight and Jeffrey reaches him.
    g.push_back({.name = "stand in Jeffrey's way and be touched",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act = [](Run&) {}});
    g.push_back(
        continueFromDeath("continue, back in the waiting room with the cop before the fight",
                          &inTheWaitingRoomWithTheCop));
    g.push_back(jeffreyBreaksIn());
    for (auto& goal : theFight()) g.push_back(std::move(goal));
    return g;
}

/// Two deaths on the gurney and one in the fight, each back at its save, and the day played on
/// to the end of the riot.
std::string diedThriceAndPlayedOn(const Judge& judge) {
    const auto n = judge.store().stat("STAT_GLOB_playerMortis");
    if (n != 3) return "STAT_GLOB_playerMortis holds " + std::to_string(n) + ", not 3";
    return outAfterTheRiot(judge);
}

} // namespace

std::vector<Route> clinicRoutes(const std::vector<Goal>& fromPowerOn) {
    // The whole day: from the street to the riot, and home by the car to the next morning.
    auto goals = fromPowerOn;
    for (auto& g : theClinic()) goals.push_back(std::move(g));
    for (auto& g : homeFromTheClinic()) goals.push_back(std::move(g));
    auto deaths = fromPowerOn;
    for (auto& g : theGurneysDeaths()) deaths.push_back(std::move(g));
    return {{.name = "ch3-clinic",
             .goals = std::move(goals),
             .finalCheck = [](const Judge& judge) -> std::string {
                 if (auto wrong = theClinicPlayedThrough(judge); !wrong.empty()) return wrong;
                 return cameHomeFromTheClinic(judge);
             },
             .startsWith = {{std::string(chapter3::saveFile), savedAtTheClinic()}}},
            {.name = "ch3-clinic-deaths",
             .goals = std::move(deaths),
             .finalCheck = diedThriceAndPlayedOn,
             .startsWith = {{std::string(chapter3::saveFile), savedOnTheGurney()}}}};
}

} // namespace route
