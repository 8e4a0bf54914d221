// Goals of the final act: the gun in the hall, the one shot at whatever is to choose the ending,
// the road by the car, the ending's scene and the end screen.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/goals.hpp"

#include "chapter1/endings/end_screen.hpp"
#include "chapter1/finale/gun.hpp"
#include "chapter1/finale/road.hpp"
#include "chapter1/finale/targets.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/grid.hpp"

#include "hub/chapter_pages.hpp"
#include "hub/menu_screen.hpp"
#include "hub/notes_viewer.hpp"

#include "engine/steering.hpp"

#include "shell/progress.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1.hpp"
#include "assets/hub.hpp"
#include "assets/shell.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace route {

using namespace chapter1;
using engine::Instance;
using engine::RoomId;
using engine::Type;

std::vector<Map::Zone> chapter1GunLying(Run& run) {
    if (chapter1GunInHand(run)) return {};
    return drawn(run, spr_CH1_gun);
}

namespace {

const Type walls = chapter1Walls();

/// Where the final act's targets stand, as one who has walked it knows: the girl just below the
/// house, the clown and then the fox on the way down the middle, the deer in the glade east of
/// the clown, Mike on the road by the car.
struct Target {
    int row, col;
    engine::SpriteId looks; ///< how it shows while it stands there to be shot
};
Target targetOf(int ending) {
    switch (ending) {
    case 1:
        return {1, 2, spr_CH1_girlNME};
    case 2:
        return {3, 2, spr_CH1_clown};
    case 3:
        return {4, 2, spr_CH1_fox};
    case 4:
        return {3, 3, spr_CH1_deer};
    default:
        return {6, 2, spr_CH1_abe};
    }
}
constexpr int roadRow = 6, roadCol = 2;

/// How near he may come to each target without spoiling the shot: the deer bolts inside 200
/// px, the girl pushes him off, the clown runs once he is in the ring round him.
constexpr double deerShy = 320, nearest = 200, farthest = 700;
/// The clown bolts once he comes within this much of him, across or up and down.
constexpr double clownRing = 150;

/// What he keeps clear of in the final act besides the ways out, where he last saw it in this
/// room: the girl (she throws him back), and the ring round the clown while the clown is his
/// target.
void keepClear(Run& run, int ending) {
    auto& girl = run.watch.girl;
    if (const auto seen = run.sight.first(spr_CH1_girlNME))
        girl = {true, seen->x, seen->y, run.sight.step};
    if (girl.seen) {
        const auto b = bodyOf(run, spr_CH1_girlNME);
        run.keepOff.push_back(
            {girl.x + b.left, girl.y + b.top, girl.x + b.right, girl.y + b.bottom});
    }
    const auto& clown = run.memory.lastSeen;
    if (ending == 2 && clown.what == spr_CH1_clown.name && clown.room == run.map.roomName() &&
        !clown.boxes.empty()) {
        const double x = clown.boxes.front().left, y = clown.boxes.front().top;
        run.keepOff.push_back({x - clownRing, y - clownRing, x + clownRing, y + clownRing});
    }
}

bool blocked(Run& run, const Body& j, double x, double y) {
    return run.map.blocked(j.box, x, y, walls) || keptClear(run, j.box, x, y);
}

engine::Box roomBox(const Run& run) { return {0, 0, run.map.width(), run.map.height()}; }

/// Chooses where to stand for the shot: on one of the four lines through the middle of the
/// target, far enough off not to spoil it, with a way there; the nearest such place to him.
bool chooseSpot(Run& run, const Body& j, const Sight::Sprite& target, int ending) {
    auto& shot = run.memory.shot;
    const auto b = bodyOf(run, target.sprite);
    const double cx = target.x + (b.left + b.right) / 2, cy = target.y + (b.top + b.bottom) / 2;
    const double least = ending == 4 ? deerShy : nearest;
    struct Spot {
        double x, y;
        Facing facing;
        double dist;
    };
    std::vector<Spot> spots;
    const auto room = roomBox(run);
    for (double d = least; d <= farthest; d += 40) {
        const Spot each[] = {{cx - d, cy, Facing::right, 0},
                             {cx + d, cy, Facing::left, 0},
                             {cx, cy - d, Facing::down, 0},
                             {cx, cy + d, Facing::up, 0}};
        for (Spot s : each) {
            constexpr double inset = 48;
            if (s.x < room.left + inset || s.x > room.right - inset || s.y < room.top + inset ||
                s.y > room.bottom - inset)
                continue;
            if (blocked(run, j, s.x, s.y)) continue;
            s.dist = std::hypot(s.x - j.x, s.y - j.y);
            spots.push_back(s);
        }
    }
    std::sort(spots.begin(), spots.end(),
              [](const Spot& a, const Spot& c) { return a.dist < c.dist; });
    const auto stop = [&](double x, double y) { return blocked(run, j, x, y); };
    for (const Spot& s : spots) {
        if (!engine::findPath(j.x, j.y, s.x, s.y, 24, room, stop)) continue;
        shot = {.chosen = true,
                .room = std::string(run.map.roomName()),
                .x = s.x,
                .y = s.y,
                .facing = static_cast<int>(s.facing)};
        return true;
    }
    return false;
}

/// Turns to a facing (a step of walking that way) and, facing it, pulls the trigger.
void turnAndFire(Run& run, const Body& j, Facing want) {
    if (facingOf(j, johnFacings()) != want) {
        run.hands.hold(controlOf(want));
        return;
    }
    run.hands.hold(Control::confirm);
}

/// Near enough to the spot chosen: on the line of the shot, give or take a little, and not
/// far along it from the spot. Turning to face the target is a step along that line.
bool inPlace(const Body& j, const Memory::Shot& shot) {
    const auto f = static_cast<Facing>(shot.facing);
    const bool across = f == Facing::left || f == Facing::right;
    const double off = across ? std::abs(j.y - shot.y) : std::abs(j.x - shot.x);
    const double along = across ? std::abs(j.x - shot.x) : std::abs(j.y - shot.y);
    constexpr double lined = 12, slack = 30;
    return off <= lined && along <= slack;
}

/// A target still there to be shot, as the screen shows it: standing, not fled (the clown
/// runs at him in another picture), not bolting or felled (the deer's running and lying frames).
std::optional<Sight::Sprite> standingTarget(Run& run, int ending) {
    const auto t = run.sight.first(targetOf(ending).looks);
    if (!t) return std::nullopt;
    run.memory.lastSeen = {
        std::string(t->sprite.name), std::string(run.map.roomName()), {{t->x, t->y, t->x, t->y}}};
    if (ending == 4 && t->frame != CH1_deer::watching && t->frame != CH1_deer::resting)
        return std::nullopt;
    return t;
}

/// A target the dark hides: where he saw it stand in this room, while the light does not show
/// that place empty (then it has fled, and `target` stays none). True when he knows; while he
/// has not found it yet, he looks the room over for it.
bool keptInTheDark(Run& run, const Body& j, engine::SpriteId looks,
                   std::optional<Sight::Sprite>& target) {
    auto& seen = run.memory.lastSeen;
    const std::string_view room = run.map.roomName();
    if (seen.what != looks.name || seen.room != room || seen.boxes.empty()) {
        searchTheDark(run, j, walls);
        return false;
    }
    const auto& at = seen.boxes.front();
    if (!run.sight.lit(at.left, at.top))
        target = Sight::Sprite{.sprite = looks, .x = at.left, .y = at.top};
    return true;
}

/// With Mike loose on the road: face him and fire once he runs in along the line of the shot.
void meetMike(Run& run, const Body& j, const Sight::Sprite& mike) {
    const double dx = mike.x - j.x, dy = mike.y - j.y;
    const Facing want = facingToward(j.x, j.y, mike.x, mike.y);
    if (facingOf(j, johnFacings()) != want) {
        run.hands.hold(controlOf(want));
        return;
    }
    const bool across = want == Facing::left || want == Facing::right;
    const double off = across ? std::abs(dy) : std::abs(dx);
    const double ahead = across ? std::abs(dx) : std::abs(dy);
    constexpr double lined = 24, muzzleRoom = CH1_gun::muzzle + 20;
    if (off < lined && ahead > muzzleRoom) run.hands.hold(Control::confirm);
}

/// The road by the car: he comes along it from the east, level with the car and a little past
/// its tail, and walks west beside it, so that he faces west, where Mike will come from. Where
/// the dark hides the car, it stands where the chapter began by it.
void stepOntoRoad(Run& run, const Body& j) {
    const auto car = run.sight.first(spr_CH1_car);
    const double carX = car ? car->x : CH1_car::stopX, carY = car ? car->y : CH1_car::stopY;
    const auto b = bodyOf(run, spr_CH1_car);
    constexpr double turnsPast = 76, startsFrom = 40, level = 10;
    const double pastTail = carX + b.right + turnsPast;
    const double fromX = pastTail + startsFrom, fromY = carY + (b.top + b.bottom) / 2 + level;
    if (j.x < pastTail || std::abs(j.y - fromY) > 12) {
        if (!walkTo(run, j, walls, fromX, fromY, 6)) return;
    }
    run.hands.hold(Control::left);
}

bool inEnding(Run& run) {
    const RoomId r = run.map.room();
    return r == rm_CH1_ending01 || r == rm_CH1_ending02 || r == rm_CH1_ending03 ||
           r == rm_CH1_ending04 || r == rm_CH1_ending05 || r == rm_CH1_demonDeer ||
           r == rm_CH1_gameOver;
}

/// Back to the hall for a gun, after a shot that went wide. A new one lies there each time he
/// comes into the hall, so one who stands there without it steps out and back in; in the dark,
/// once he has looked the hall round for it in vain.
void fetchGun(Run& run, const Body& j) {
    auto& outAndBack = run.memory.searchAt;
    const bool inHall = run.map.room() == rm_CH1_1F_entrance;
    constexpr int lookedRound = 5;
    const bool none =
        run.sight.dark() ? run.memory.look.spot >= lookedRound : chapter1GunLying(run).empty();
    if (inHall && none) {
        outAndBack = 1;
        run.memory.look = {};
    }
    if (outAndBack == 1 && !inHall) outAndBack = 0;
    if (outAndBack == 1) {
        chapter1ToRoom(run, j, rm_CH1_kitchen);
        return;
    }
    if (chapter1ToRoom(run, j, rm_CH1_1F_entrance)) walkInto(run, j, walls, spr_CH1_gun);
}

} // namespace

Goal takeGun() {
    return chapter1Play(
        "take the gun in the hall", 6000,
        [](Run& run) { return run.done.ending != 0 || chapter1GunInHand(run); },
        [](Run& run, const Body& j) {
            run.finalAct = true;
            fetchGun(run, j);
        });
}

Goal shootFor(int ending) {
    static const char* const what[] = {"",        "the girl", "the clown",
                                       "the fox", "the deer", "Mike on the road"};
    return chapter1Play(
        std::string("shoot ") + what[ending], 12000,
        [ending](Run& run) { return run.done.ending == ending || inEnding(run); },
        [ending](Run& run, const Body& j) {
            run.finalAct = true;
            keepClear(run, ending);
            auto& shot = run.memory.shot;
            // In the dark he may not see what his shot felled, but he hears it strike.
            if (run.done.ending == 0 && shot.chosen && run.sight.hears(sfx_CH1_killed))
                run.done.ending = ending;
            if (run.done.ending != 0 || run.sight.shows(spr_CH1_bullet)) return;
            if (!chapter1GunInHand(run)) {
                fetchGun(run, j);
                return;
            }
            const auto t = targetOf(ending);
            if (ending == 5) {
                if (!chapter1ToCell(run, j, roadRow, roadCol)) return;
                if (const auto mike = run.sight.first(spr_CH1_abe))
                    meetMike(run, j, *mike);
                else
                    stepOntoRoad(run, j);
                return;
            }
            // A target that fled is found again by stepping out and coming back.
            if (shot.away) {
                const auto here = run.woods.at;
                if (here && (here->row != t.row || here->col != t.col)) {
                    shot = {};
                    return;
                }
                chapter1ToCell(run, j, t.row, t.col == 0 ? 1 : t.col - 1);
                return;
            }
            if (!chapter1ToCell(run, j, t.row, t.col) || !run.sight.drawn) return;
            auto target = standingTarget(run, ending);
            if (!target && run.sight.dark() && !run.sight.shows(t.looks) &&
                !keptInTheDark(run, j, t.looks, target))
                return;
            if (!target) {
                shot = {};
                shot.away = true;
                return;
            }
            if (!shot.chosen || shot.room != run.map.roomName()) {
                if (!chooseSpot(run, j, *target, ending)) {
                    shot = {};
                    shot.away = true;
                    return;
                }
            }
            if (!inPlace(j, shot) && !walkTo(run, j, walls, shot.x, shot.y, 6)) return;
            turnAndFire(run, j, static_cast<Facing>(shot.facing));
        });
}

Goal takeRoad(int ending) {
    return chapter1Play(
        ending == 5 ? std::string("let the truck finish Mike")
                    : "take the road into ending " + std::to_string(ending),
        3000, [ending](Run& run) { return run.map.room() == endingRoom(ending); },
        [ending](Run& run, const Body& j) {
            keepClear(run, ending);
            if (ending == 5) return; // the shot Mike limps for the ditch; the truck comes
            if (chapter1ToCell(run, j, roadRow, roadCol)) stepOntoRoad(run, j);
        });
}

Goal watchEnding(int ending) {
    return {.name = "watch ending " + std::to_string(ending),
            .limit = 3000,
            .arrived = [](Run& run) { return run.map.room() == rm_CH1_gameOver; },
            .act =
                [](Run& run) {
                    // Some players let the scene play; others, a while into it, hold skip until
                    // it gives way (nothing on the screen says it may be skipped: he tries).
                    auto& m = run.memory;
                    if (m.searchScore < 0) m.searchScore = static_cast<int>(run.whim() % 3);
                    constexpr int skipAfter = 150, skipFor = 40;
                    if (m.searchScore == 0 && run.goalStep > skipAfter &&
                        run.goalStep <= skipAfter + skipFor)
                        run.hands.hold(Control::skip);
                }};
}

Goal readEndScreen(int ending) {
    return {.name = "read the end screen to its end",
            .limit = 3000,
            .arrived = [](Run& run) { return run.map.room() != rm_CH1_gameOver; },
            .act =
                [ending](Run& run) {
                    if (run.goalStep == 0) run.bonusTuneAt = -1;
                    run.finalAct = false; // the chapter is over
                    if (run.sight.hears(tunes_CH1_enochian) && run.bonusTuneAt < 0)
                        run.bonusTuneAt = run.goalStep;
                    // The title card first, then the epilogue as a page, read to its end.
                    const double w = run.map.width(), h = run.map.height();
                    const bool page = run.sight.showsPage(w, h);
                    const bool last = run.sight.showsPageEnd(w, h);
                    // After the fox a tune comes, long after the epilogue is read: he stays to
                    // hear it begin before he leaves.
                    constexpr int bonusWait = 1000;
                    if (last && ending == 3 && run.bonusTuneAt < 0 && run.goalStep < bonusWait)
                        return;
                    // Each line down takes a fresh press: the screen forgets a held key.
                    run.hands.tap(!page || last ? Control::confirm : Control::down);
                }};
}

} // namespace route

namespace route {

std::vector<Goal> chapter1Ending(int ending) {
    return {takeGun(),
            shootFor(ending),
            takeRoad(ending),
            watchEnding(ending),
            readEndScreen(ending),
            reachRoom("be back in the hub", rm_ZQ_mainMenu, 3000)};
}

namespace {

/// A progress file as its values, one a line; empty when it was never written.
std::vector<double> valuesOf(const Judge& judge, std::string_view file) {
    std::vector<double> values;
    const auto text = shell::readUserFile(judge.world(), file);
    if (!text) return values;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) values.push_back(std::atof(line.c_str()));
    return values;
}

std::string lineWrong(std::string_view file, std::size_t line, double holds, double wanted) {
    return fmt::format("{} line {} holds {}, not {}", file, line, holds, wanted);
}

} // namespace

std::string bonusTuneHeard(const Run& run, int ending) {
    // The fox's end screen starts its tune on its 901st step; no other ending has one.
    constexpr int bonusStep = 901;
    if (ending == 3 && run.bonusTuneAt != bonusStep)
        return fmt::format("the fox's tune began at end-screen step {}, not {}", run.bonusTuneAt,
                           bonusStep);
    if (ending != 3 && run.bonusTuneAt >= 0)
        return fmt::format("a tune of the fox's end came after ending {}", ending);
    return {};
}

std::string endingEarned(const Judge& judge, int ending) {
    const Run& run = judge.run;
    // The endings file: this ending seen, no other, no marathon.
    const auto sp = valuesOf(judge, shell::endingsFile);
    if (sp.size() != 18) return fmt::format("{} has {} lines", shell::endingsFile, sp.size());
    for (int e = 1; e <= 5; ++e) {
        const double want = e == ending ? 1 : 0;
        if (sp[static_cast<std::size_t>(e)] != want)
            return lineWrong(shell::endingsFile, static_cast<std::size_t>(e) + 1,
                             sp[static_cast<std::size_t>(e)], want);
    }
    if (sp[0] != 0) return lineWrong(shell::endingsFile, 1, sp[0], 0);
    // The unlocks file: the attic's border and the chapter's modes, both announced; no
    // flashlight filter (a normal game) and no speed factors (one ending of five).
    const auto un = valuesOf(judge, shell::unlocksFile);
    if (un.size() != 24) return fmt::format("{} has {} lines", shell::unlocksFile, un.size());
    const std::pair<std::size_t, double> lines[] = {{1, 1},  {13, 0}, {14, 1}, {15, 0},
                                                    {21, 1}, {22, 0}, {23, 1}, {24, 0}};
    for (const auto& [line, want] : lines)
        if (un[line - 1] != want) return lineWrong(shell::unlocksFile, line, un[line - 1], want);
    // The storefront: this ending's statistic, the count of endings, the achievements of the
    // way there, and every death counted.
    auto& store = judge.store();
    const auto stat = [&](const std::string& id) -> std::int64_t {
        const auto it = store.stats.find(id);
        return it == store.stats.end() ? 0 : it->second;
    };
    for (int e = 1; e <= 5; ++e) {
        const auto id = fmt::format("STAT_CH1_ending{}", e);
        if (stat(id) != (e == ending ? 1 : 0))
            return fmt::format("the storefront holds {} for {}", stat(id), id);
    }
    if (stat("STAT_CH1_endings") != 1)
        return fmt::format("the storefront counts {} endings", stat("STAT_CH1_endings"));
    if (stat("STAT_GLOB_playerMortis") != run.deaths)
        return fmt::format("the storefront counts {} deaths, not {}",
                           stat("STAT_GLOB_playerMortis"), run.deaths);
    for (const char* id :
         {"CHEEV_CH1_house", "CHEEV_CH1_Amy1", "CHEEV_CH1_Amy2", "CHEEV_CH1_anyEnd"})
        if (!store.achievements.contains(std::string_view(id)))
            return fmt::format("the achievement {} was not granted", id);
    for (const char* id : {"CHEEV_CH1_allEndings", "CHEEV_CH1_flashlight", "CHEEV_CH1_lantern"})
        if (store.achievements.contains(std::string_view(id)))
            return fmt::format("the achievement {} was granted", id);
    if ((run.deaths > 0) != store.achievements.contains(std::string_view("CHEEV_GLOB_mortis")))
        return fmt::format("the death achievement does not match {} deaths", run.deaths);
    if (auto wrong = bonusTuneHeard(run, ending); !wrong.empty()) return wrong;
    // The announcement came once, on the way back, and the hub was reached after it.
    if (run.timesIn("rm_ZQ_newUnlocks2") != 1)
        return fmt::format("the unlock announcement came {} times",
                           run.timesIn("rm_ZQ_newUnlocks2"));
    return {};
}

} // namespace route

// ---- Back in the hub ---------------------------------------------------------------------------

namespace route {

namespace {

constexpr int mainStartRow = 0, beginChapter1Row = 1, pageNewGameRow = 2;
constexpr int newGameStartRow = 4;

/// From the main menu to chapter 1's page, and there to a row; false while no menu shows.
bool toChapter1Page(Run& run, int pageRow) {
    const auto row = run.sight.cursorRow(spr_ZQ_crossCursor);
    if (!row) return false;
    const int cursor = *row;
    const RoomId here = run.map.room();
    if (here == rm_ZQ_mainMenu) chooseRow(run, cursor, mainStartRow);
    if (here == rm_ZQ_begin) chooseRow(run, cursor, beginChapter1Row);
    if (here == rm_ZQ_CH1) chooseRow(run, cursor, pageRow);
    return true;
}

/// The game mode the new-game screen shows checked (0 for none) and the speed factor it writes
/// beside its row (1 for none).
std::pair<int, int> optionsShown(const Run& run) {
    int mode = 0, turbo = 1;
    if (const auto check = run.sight.first(spr_ZQ_gameParamConfirm)) {
        const auto row = run.sight.rowAt(check->y);
        if (row == hub::ZQ_CH1NGHANDLER::mode1Row) mode = 1;
        if (row == hub::ZQ_CH1NGHANDLER::mode2Row) mode = 2;
    }
    for (const auto& t : run.sight.texts)
        if (t.utf8.size() == 2 && t.utf8[0] == 'x' &&
            std::isdigit(static_cast<unsigned char>(t.utf8[1])))
            turbo = t.utf8[1] - '0';
    return {mode, turbo};
}

} // namespace

Goal chooseUnlockedMode(int mode, int turbo) {
    std::string name =
        mode == 1 ? "start chapter 1 with the flashlight" : "start chapter 1 with the lantern";
    if (turbo != 1) name += " at " + std::to_string(turbo) + " times the speed";
    return {.name = std::move(name),
            .limit = 1500,
            .arrived =
                [mode, turbo](Run& run) {
                    const Body j = chapter1John(run);
                    // The mode is in force: the chapter's own light is the only one he has.
                    const bool light = run.sight.shows(mode == 1 ? spr_CH1_flashlightOverlay
                                                                 : spr_CH1_lanternOverlay);
                    return run.map.room() == rm_CH1_START && chapter1Free(j) && j.seen &&
                           run.startedMode == mode && run.startedTurbo == turbo && light;
                },
            .act =
                [mode, turbo](Run& run) {
                    if (!toChapter1Page(run, pageNewGameRow) || run.map.room() != rm_ZQ_CH1NG)
                        return;
                    const int cursor = *run.sight.cursorRow(spr_ZQ_crossCursor);
                    // The mode's row turns it on (and off again), the speed row steps through
                    // the factors: each pressed until it shows what he wants, then on to start.
                    const auto [shownMode, shownTurbo] = optionsShown(run);
                    const int row =
                        mode == 1 ? hub::ZQ_CH1NGHANDLER::mode1Row : hub::ZQ_CH1NGHANDLER::mode2Row;
                    const int target = shownMode != mode     ? row
                                       : shownTurbo != turbo ? hub::ZQ_CH1NGHANDLER::turboRow
                                                             : newGameStartRow;
                    if (target == newGameStartRow && cursor == target) {
                        run.startedMode = shownMode;
                        run.startedTurbo = shownTurbo;
                    }
                    chooseRow(run, cursor, target);
                }};
}

namespace {

/// A hub notes viewer read and closed again: `read` is handed each picture of a page and says
/// when he has closed it for good; until a page shows, `toViewer` walks the menus to it.
Goal inHubViewer(std::string name, int limit, RoomId chapterPage,
                 std::function<bool(Run&, const std::string&)> read,
                 std::function<void(Run&)> toViewer) {
    constexpr int closed = 2;
    return {.name = std::move(name),
            .limit = limit,
            .arrived =
                [chapterPage](Run& run) {
                    const double w = run.map.width(), h = run.map.height();
                    return run.memory.searchAt == closed && run.map.room() == chapterPage &&
                           !run.sight.showsPage(w, h);
                },
            .act =
                [read = std::move(read), toViewer = std::move(toViewer)](Run& run) {
                    auto& m = run.memory;
                    const double w = run.map.width(), h = run.map.height();
                    if (const auto page = run.sight.pageText(w, h)) {
                        if (read(run, *page)) m.searchAt = closed;
                        return;
                    }
                    if (m.searchAt != closed) toViewer(run);
                }};
}

} // namespace

Goal rereadNote() {
    return inHubViewer(
        "read a note again in the hub", 2000, rm_ZQ_CH1,
        [](Run& run, const std::string& page) {
            const double w = run.map.width(), h = run.map.height();
            // On through the pages to one whose words he read in the chapter; the pages of
            // notes he never found are empty.
            if (!run.pagesRead.contains(page)) {
                run.hands.tap(Control::right);
            } else if (run.sight.showsPageEnd(w, h)) {
                run.hands.tap(Control::confirm);
                return true;
            } else {
                run.hands.tap(Control::down);
            }
            return false;
        },
        [](Run& run) { toChapter1Page(run, hub::chapterPage::notesRow); });
}

Goal readEveryChapter2Page() {
    return inHubViewer(
        "read every page of chapter 2's notes in the hub", 20000, rm_ZQ_CH2,
        [](Run& run, const std::string& page) {
            auto& m = run.memory;
            const double w = run.map.width(), h = run.map.height();
            // A turn shows on the next picture drawn, not on the steps between.
            if (!run.sight.drawn) return false;
            if (!run.sight.showsPageEnd(w, h)) {
                run.hands.hold(Control::down);
                return false;
            }
            // Turning past the last page brings it back to its top: the same words at their end
            // after a turn mean there is no page after. A press turns the page only after a step
            // with the key up.
            constexpr int turnShows = 4;
            if (page != m.wayRoom) {
                m.wayRoom = page;
                m.wayAge = run.sight.step;
                run.hands.tap(Control::right);
            } else if (run.sight.step - m.wayAge >= turnShows) {
                run.hands.tap(Control::confirm);
                return true;
            } else if (run.sight.step - m.wayAge == turnShows / 2) {
                run.hands.tap(Control::right);
            }
            return false;
        },
        [](Run& run) {
            constexpr int mainStartRow = 0, beginChapter2Row = 2;
            const auto cursor = run.sight.cursorRow(spr_ZQ_crossCursor);
            if (!cursor) return;
            const RoomId here = run.map.room();
            if (here == rm_ZQ_mainMenu) chooseRow(run, *cursor, mainStartRow);
            if (here == rm_ZQ_begin) chooseRow(run, *cursor, beginChapter2Row);
            if (here == rm_ZQ_CH2) chooseRow(run, *cursor, hub::chapterPage::notesRow);
        });
}

std::string unlocksAnnounced(const Judge& judge, int ending) {
    const Run& run = judge.run;
    if (auto wrong = endingEarned(judge, ending); !wrong.empty()) return wrong;
    if (run.timesIn("rm_ZQ_newUnlocks") != 0)
        return "the boot road showed the unlock announcement again";
    const auto notes = valuesOf(judge, shell::notesFile);
    if (notes.size() != 99) return fmt::format("{} has {} lines", shell::notesFile, notes.size());
    return {};
}

} // namespace route
