// Goals of chapter 1: the woods with Mike, the cabin and its key, the house, the ritual room and
// the nightmare, the girl's haunting and the attic door.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/woods_map.hpp"

#include "chapter1/attic/fight.hpp"
#include "chapter1/house/links.hpp"
#include "chapter1/house/props.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/john.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/deer.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/props.hpp"

#include "assets/chapter1.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

namespace route {

using namespace chapter1;
using engine::RoomId;
using engine::Type;

namespace {

const Type walls = chapter1Walls();

Body john(Run& run) { return body(run, johnFacings(), walls); }
bool free(const Body& j) { return j && j.canMove; }

// ---- Fights --------------------------------------------------------------------------------

/// Mike in sight and not running off: face him and hold the cross up until he turns and runs.
bool fightMike(Run& run, const Body& j) {
    // In the final act Mike on the road is a target for the gun.
    if (run.finalAct) return false;
    const auto mike = run.sight.first(spr_CH1_abe);
    auto& seen = run.watch.mike;
    if (!mike) return false;
    const bool before = seen.seen && run.sight.step - seen.at <= 2;
    const double was = before ? std::hypot(seen.x - j.x, seen.y - j.y) : 1e9;
    const Watch::Figure stood = seen;
    seen = {true, mike->x, mike->y, run.sight.step};
    if (!j) return true;
    const double is = std::hypot(mike->x - j.x, mike->y - j.y);
    if (is > was + 1) { // he runs, from where he stood
        if (run.sight.step - run.watch.mikeTurned.at > 1) run.watch.mikeTurned = stood;
        run.watch.mikeTurned.at = run.sight.step;
        return false;
    }
    if (!free(j)) return true;
    crossToward(run, j, johnFacings(), facingAt(j, johnFacings(), mike->x, mike->y),
                chapter1CrossLit(run));
    return true;
}

/// The page Mike leaves where he is driven off the tenth time: no other comes after it, so it is
/// taken there and then, whatever the goal.
bool takeMikesPage(Run& run, const Body& j) {
    if (!free(j)) return false;
    auto& page = run.watch.mikesPage;
    const auto& mike = run.watch.mikeTurned;
    // It falls where he stood as he turned to run.
    constexpr double whereHeStood = 40;
    constexpr int justNow = 600;
    const auto lying = run.sight.all(spr_CH1_lore);
    if (!page && mike.seen && run.sight.step - mike.at <= justNow)
        for (const auto& n : lying)
            if (std::hypot(n.x - mike.x, n.y - mike.y) < whereHeStood) page = {n.x, n.y};
    if (!page) return false;
    const auto there = std::find_if(lying.begin(), lying.end(), [&](const Sight::Sprite& n) {
        return std::hypot(n.x - page->first, n.y - page->second) < whereHeStood;
    });
    if (there != lying.end()) {
        page = {there->x, there->y};
    } else if (run.sight.drawn && run.sight.lit(page->first, page->second)) {
        page.reset(); // taken
        return false;
    }
    const auto box = run.map.spriteBox(spr_CH1_lore);
    walkInto(run, j, walls,
             std::vector<Map::Zone>{{{page->first + box.left, page->second + box.top,
                                      page->first + box.right, page->second + box.bottom}}});
    return true;
}

} // namespace

/// The girl of the house, and the girl in the attic: defined with their fights.
bool fightGirl(Run& run, const Body& j);
bool fightAttic(Run& run, const Body& j);

namespace {

bool inHouse(RoomId room);

/// What he does whatever the goal says: continue after a death, and stand up to what hunts
/// him. True when that took the step.
bool reflexes(Run& run) {
    if (run.map.room() == rm_CH1_mortem) {
        run.hands.tap(Control::confirm);
        return true;
    }
    // The nightmare brings the haunting back to its start.
    if (run.map.room() == rm_CH1_NIGHTMARE_house) run.repels = 0;
    if (readOpenNote(run)) return true;
    const auto j = john(run);
    if (!j) return true;
    // The girl haunts the house; her likeness in the woods of the final act is a target.
    const bool haunted = inHouse(run.map.room());
    return fightMike(run, j) || (haunted && fightGirl(run, j)) || fightAttic(run, j) ||
           takeMikesPage(run, j);
}

// ---- The woods -----------------------------------------------------------------------------

/// Walks on through the woods toward a place of his map; true once he is in it. Lost, he
/// goes up: every column of the woods comes to a landmark or the house that way.
bool toCell(Run& run, const Body& j, int row, int col) {
    if (!woods::ofTheWoods(run.map.room())) return false;
    const auto at = run.woods.at;
    if (!at) {
        walkOff(run, j, walls, Border::up);
        return false;
    }
    if (*at == woods::Cell{row, col}) return true;
    if (const auto border = woods::firstCrossing(*at, {row, col})) {
        walkOff(run, j, walls, *border);
    }
    return false;
}

/// Where the cabin and the house stand on his map.
constexpr woods::Cell cabinCell{2, 4}, houseCell{0, 2};

// ---- The house -----------------------------------------------------------------------------

bool inHouse(RoomId room) {
    for (const auto& l : houseLinks())
        if (l.room == room) return true;
    return false;
}

/// One way out of a house room: a doorway on a side, or a flight of stairs.
struct HouseWay {
    RoomId to;
    std::optional<Side> side; ///< none: the stairs
};

/// The house's flights of stairs, as their pictures show them in each room, and where each
/// leads as he learns by going up or down it: the second floor has two.
struct Flight {
    RoomId from, to;
    DrawnWay way;
};
constexpr Flight flights[] = {
    {rm_CH1_1F_entrance, rm_CH1_2F_entrance, {905, 190, Side::up}},
    {rm_CH1_2F_entrance, rm_CH1_ATTIC_entrance, {255, 190, Side::up}},
    {rm_CH1_2F_entrance, rm_CH1_1F_entrance, {900, 840, Side::down}},
    {rm_CH1_kitchen, rm_CH1_B1_entrance, {322, 840, Side::down}},
    {rm_CH1_B1_entrance, rm_CH1_kitchen, {320, 190, Side::up}},
    {rm_CH1_ATTIC_entrance, rm_CH1_2F_entrance, {674, 840, Side::down}},
};

std::vector<HouseWay> waysFrom(RoomId room) {
    std::vector<HouseWay> ways;
    for (const auto& l : houseLinks()) {
        if (l.room != room) continue;
        const std::pair<RoomId, Side> sides[] = {{l.up.to, Side::up},
                                                 {l.down.to, Side::down},
                                                 {l.left.to, Side::left},
                                                 {l.right.to, Side::right}};
        for (const auto& [to, side] : sides)
            if (to.valid()) ways.push_back({to, side});
    }
    for (const auto& f : flights)
        if (f.from == room) ways.push_back({f.to, std::nullopt});
    return ways;
}

struct ByName {
    bool operator()(RoomId a, RoomId b) const { return a.name < b.name; }
};

/// The first way to take on the shortest walk through the house to a room.
std::optional<HouseWay> nextWay(const Run& run, RoomId from, RoomId to) {
    const bool doorShown = run.sight.shows(spr_CH1_atticdoor);
    std::map<RoomId, HouseWay, ByName> firstStep;
    std::deque<RoomId> open{from};
    std::set<RoomId, ByName> seen{from};
    while (!open.empty()) {
        const RoomId r = open.front();
        open.pop_front();
        if (r == to) return r == from ? std::nullopt : std::optional(firstStep.at(r));
        for (const auto& w : waysFrom(r)) {
            // The attic stair stands behind the attic door while he sees the door there.
            if (!w.side && w.to == rm_CH1_ATTIC_entrance && doorShown) continue;
            if (seen.contains(w.to)) continue;
            seen.insert(w.to);
            firstStep.emplace(w.to, r == from ? w : firstStep.at(r));
            open.push_back(w.to);
        }
    }
    return std::nullopt;
}

/// The doorway of a side of a house room, drawn as a gap in the middle of its wall.
DrawnWay doorwayOn(Side side) {
    switch (side) {
    case Side::up:
        return {623, 190, Side::up};
    case Side::down:
        return {625, 840, Side::down};
    case Side::left:
        return {250, 524, Side::left};
    case Side::right:
        break;
    }
    return {1048, 524, Side::right};
}

/// Where he goes through a doorway, while that is well within the gap the picture shows: in
/// the top or bottom wall, straight on from where he stands; in a side wall, at the height he
/// set off at, so that the way round what stands along the wall does not change his mind.
DrawnWay doorwayFrom(Run& run, const Body& j, Side side) {
    DrawnWay way = doorwayOn(side);
    constexpr double alongWidth = 80, alongHeight = 50;
    if (side == Side::up || side == Side::down) {
        way.x = std::clamp(j.x, way.x - alongWidth, way.x + alongWidth);
        return way;
    }
    auto& lane = run.memory.lane;
    if (lane.room != run.map.roomName() || lane.side != static_cast<int>(side))
        lane = {std::string(run.map.roomName()), static_cast<int>(side),
                std::clamp(j.y, way.y - alongHeight, way.y + alongHeight)};
    way.y = lane.at;
    return way;
}

/// A house room's flight of stairs as its picture shows it, known by where it leads: the second
/// floor's top left flight goes up to the attic, its bottom right one down to the hall.
std::optional<DrawnWay> stairsDrawn(RoomId room, RoomId to) {
    for (const auto& f : flights)
        if (f.from == room && f.to == to) return f.way;
    return std::nullopt;
}

/// The doors out of the house and the cabin, where their pictures show them.
std::optional<DrawnWay> doorOut(RoomId room) {
    if (room == rm_CH1_1F_entrance) return DrawnWay{512, 840, Side::down};
    constexpr double cabinDoor = 30; ///< the cabin's door is narrow, a gap of the wall
    if (room == rm_CH1_cabinEXT) return DrawnWay{676, 560, Side::up, cabinDoor};
    if (room == rm_CH1_cabinINSIDE) return DrawnWay{547, 880, Side::down};
    return std::nullopt;
}

/// He keeps clear of the doorways, stairs and doors out of the room he is in while he does not
/// mean to take them.
void keepToTheRoom(Run& run) {
    run.keepOff.clear();
    const RoomId here = run.map.room();
    for (const auto& w : waysFrom(here)) {
        const auto drawn = w.side ? std::optional(doorwayOn(*w.side)) : stairsDrawn(here, w.to);
        if (drawn) run.keepOff.push_back(pastTheWay(*drawn));
    }
    if (const auto door = doorOut(here)) run.keepOff.push_back(pastTheWay(*door));
}

/// Walks out of the house or the cabin by its door.
void outOfTheDoor(Run& run, const Body& j) {
    if (const auto door = doorOut(run.map.room())) walkThrough(run, j, walls, *door);
}

/// Walks through the house toward a room; true once he is in it.
bool toHouseRoom(Run& run, const Body& j, RoomId room) {
    const RoomId here = run.map.room();
    if (here == room) return true;
    const auto way = nextWay(run, here, room);
    if (!way) return false;
    if (way->side) {
        walkThrough(run, j, walls, doorwayFrom(run, j, *way->side));
    } else if (const auto flight = stairsDrawn(here, way->to)) {
        walkThrough(run, j, walls, *flight);
    }
    return false;
}

/// Goes to a room of the chapter from wherever he is: through the woods, the cabin door and
/// the front door as needed.
bool toRoom(Run& run, const Body& j, RoomId room) {
    const RoomId here = run.map.room();
    if (here == room) return true;
    if (!free(j)) return false;
    if (inHouse(here)) {
        if (inHouse(room)) return toHouseRoom(run, j, room);
        if (here == rm_CH1_1F_entrance)
            outOfTheDoor(run, j);
        else
            toHouseRoom(run, j, rm_CH1_1F_entrance);
        return false;
    }
    if (here == rm_CH1_cabinINSIDE) {
        outOfTheDoor(run, j);
        return false;
    }
    if (room == rm_CH1_cabinINSIDE || room == rm_CH1_cabinEXT) {
        if (here == rm_CH1_cabinEXT)
            outOfTheDoor(run, j);
        else
            toCell(run, j, cabinCell.row, cabinCell.col);
        return false;
    }
    if (inHouse(room) || room == rm_CH1_houseEXT) {
        // After the attic the house's cell shows the clearing of the final act, door and all.
        if (here == rm_CH1_houseEXT || here == rm_CH1_woods_house)
            walkInto(run, j, walls, spr_CH1_door);
        else
            toCell(run, j, houseCell.row, houseCell.col);
    } else if (const auto cell = woods::landmark(room)) {
        toCell(run, j, cell->row, cell->col);
    }
    return false;
}

/// The house's door in the woods, which the picture shows.
std::vector<engine::SpriteId> waysOut() { return {spr_CH1_door}; }

/// A goal of play: reflexes first, then the goal's own walk.
Goal inPlay(std::string name, int limit, std::function<bool(Run&)> arrived,
            std::function<void(Run&, const Body&)> act) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act =
                [act = std::move(act)](Run& run) {
                    if (reflexes(run)) return;
                    const auto j = john(run);
                    chapter1KeepToTheRoom(run);
                    if (free(j)) act(run, j);
                },
            .inPlay = true};
}

} // namespace

Body chapter1John(Run& run) { return john(run); }
bool chapter1Free(const Body& j) { return free(j); }
engine::Type chapter1Walls() { return Type::of<CH1_COLL>(); }
bool chapter1CrossLit(Run& run) { return run.sight.shows(spr_CH1_holy); }
bool chapter1GunInHand(Run& run) {
    // It is held up at his hand over where he stands, a step behind him while he walks; the one
    // lying in the hall is on the floor.
    constexpr double handAbove = 60;
    const Body j = john(run);
    if (!j) return false;
    for (const auto& g : run.sight.all(spr_CH1_gun)) {
        const double dx = std::abs(g.x - j.x), up = j.y - g.y;
        if (dx <= j.pace + 1 && up > 0 && up < handAbove + j.pace) return true;
    }
    return false;
}
bool chapter1ToRoom(Run& run, const Body& j, RoomId room) { return toRoom(run, j, room); }
bool chapter1ToCell(Run& run, const Body& j, int row, int col) {
    const RoomId here = run.map.room();
    if (inHouse(here)) {
        if (here == rm_CH1_1F_entrance)
            outOfTheDoor(run, j);
        else
            toHouseRoom(run, j, rm_CH1_1F_entrance);
        return false;
    }
    if (here == rm_CH1_cabinINSIDE) {
        outOfTheDoor(run, j);
        return false;
    }
    return toCell(run, j, row, col);
}
void chapter1KeepToTheRoom(Run& run) {
    run.avoid = waysOut();
    run.keepOffEdges = true;
    keepToTheRoom(run);
}
bool chapter1AtticFightOn(Run& run) {
    return run.map.room() == rm_CH1_ATTIC_boss &&
           (run.sight.shows(spr_CH1_bossBarrier) || (run.watch.barrierSeen && !run.done.atticWon));
}
void chapter1StartAtticFight(Run& run, const Body& j) {
    // On up from the head of the stairs, a few steps onto the attic's floor; after a death he
    // tries it another way, up to one side or the other.
    constexpr double onTheFloor = 720;
    // In the dark he turns his light about for the barrier behind him, and where it does not
    // show, looks the attic over for it.
    if (j.y > onTheFloor) {
        run.hands.hold(Control::up);
        const int tries = run.deaths % 3;
        if (tries == 1) run.hands.hold(Control::left);
        if (tries == 2) run.hands.hold(Control::right);
    } else if (run.sight.dark() && run.memory.look.turn < 4)
        turnTheLight(run, j);
    else if (run.sight.dark())
        searchTheDark(run, j, walls);
}
Goal chapter1Play(std::string name, int limit, std::function<bool(Run&)> arrived,
                  std::function<void(Run&, const Body&)> act) {
    return inPlay(std::move(name), limit, std::move(arrived), std::move(act));
}

Goal takeKey() {
    return inPlay(
        "take the key", 6000, [](Run& run) { return run.done.key; },
        [](Run& run, const Body& j) {
            if (toRoom(run, j, rm_CH1_cabinINSIDE)) walkInto(run, j, walls, spr_CH1_key);
        });
}

Goal yieldToMike() {
    return {.name = "let Mike catch him once",
            .limit = 20000,
            .arrived =
                [](Run& run) {
                    return run.deaths >= 1 && run.map.room() != rm_CH1_mortem && free(john(run));
                },
            .act =
                [](Run& run) {
                    if (run.map.room() == rm_CH1_mortem) {
                        run.hands.tap(Control::confirm);
                        return;
                    }
                    if (readOpenNote(run)) return;
                    const auto j = john(run);
                    if (!free(j) || run.sight.shows(spr_CH1_abe)) return;
                    chapter1KeepToTheRoom(run);
                    // Wander the woods between the cabin and the road until he comes.
                    auto& m = run.memory;
                    const auto at = run.woods.at;
                    if (at == cabinCell) m.searchAt = 1;
                    if (at && at->row == woods::roadRow) m.searchAt = 0;
                    if (m.searchAt == 0)
                        toCell(run, j, cabinCell.row, cabinCell.col);
                    else
                        toCell(run, j, woods::roadRow, 2);
                },
            .inPlay = true};
}

Goal cabinChase() {
    return inPlay(
        "drive Mike out of the cabin", 600,
        [](Run& run) {
            // Mike comes in at the door once the key is taken: he has seen him come, and go.
            // Woken here again with the key after a death, he waits a while for him in vain.
            constexpr int waitsForMike = 400;
            return run.done.key &&
                   (run.map.room() != rm_CH1_cabinINSIDE ||
                    (run.watch.mike.seen && run.sight.drawn && !run.sight.shows(spr_CH1_abe)) ||
                    run.goalStep > waitsForMike);
        },
        [](Run& run, const Body& j) {
            // He comes in at the door: face it with the cross ready.
            constexpr double doorX = 552, doorY = 780;
            crossToward(run, j, johnFacings(), facingToward(j.x, j.y, doorX, doorY),
                        chapter1CrossLit(run));
        });
}

Goal enterHouse() {
    return inPlay(
        "enter the house", 6000, [](Run& run) { return run.done.house; },
        [](Run& run, const Body& j) { toRoom(run, j, rm_CH1_1F_entrance); });
}

Goal meetGirlInRitualRoom() {
    return inPlay(
        "meet her in the ritual room", 3000,
        [](Run& run) { return run.map.room() == rm_CH1_NIGHTMARE_house || run.done.nightmare; },
        [](Run& run, const Body& j) {
            if (!toRoom(run, j, rm_CH1_ritualroom)) return;
            // Once she comes down through the walls he stands and lets her come.
            // He walks out into the middle of the room, between its pillars.
            constexpr double middleX = 648, middleY = 520;
            if (!run.sight.shows(spr_CH1_cinegirl)) walkTo(run, j, walls, middleX, middleY, 12);
        });
}

Goal liveThroughNightmare() {
    return inPlay(
        "live through the nightmare", 600,
        [](Run& run) {
            const auto j = john(run);
            return run.done.nightmare && free(j) && run.map.room() != rm_CH1_NIGHTMARE_house;
        },
        [](Run&, const Body&) {});
}

namespace {

/// The rooms she may haunt, in the order a person would search them: each room once, then
/// the next, until she is met; a repel starts the search again.
const RoomId searchOrder[] = {
    rm_CH1_2F_girlsroom, rm_CH1_2F_bathroom,    rm_CH1_2F_entrance,     rm_CH1_1F_entrance,
    rm_CH1_kitchen,      rm_CH1_living,         rm_CH1_masterbedroom,   rm_CH1_1F_entrance,
    rm_CH1_kitchen,      rm_CH1_B1_entrance,    rm_CH1_B1_underkitchen, rm_CH1_B1_underliving,
    rm_CH1_ritualroom,   rm_CH1_B1_underliving, rm_CH1_B1_underkitchen, rm_CH1_B1_entrance,
    rm_CH1_kitchen,      rm_CH1_1F_entrance,    rm_CH1_2F_entrance,     rm_CH1_2F_bathroom,
};

} // namespace

Goal repelGirl(int times) {
    return inPlay(
        "repel the girl " + std::to_string(times) + " times", 30000,
        [times](Run& run) { return run.repels >= times; },
        [](Run& run, const Body& j) {
            auto& m = run.memory;
            if (m.searchScore != run.repels) {
                m.searchScore = run.repels;
                m.searchAt = 0;
            }
            constexpr int rooms = static_cast<int>(std::size(searchOrder));
            const RoomId next = searchOrder[m.searchAt % rooms];
            // She waits unseen a while before she comes: he waits in each room to see if she is
            // there, where he came in.
            constexpr int lingerSteps = 200;
            if (run.map.room() == next) {
                if (++m.linger >= lingerSteps) {
                    ++m.searchAt;
                    m.linger = 0;
                }
                return;
            }
            toRoom(run, j, next);
        });
}

Goal standAtOpenAtticDoor() {
    return inPlay(
        "stand at the open attic door", 3000,
        [](Run& run) {
            const auto j = john(run);
            constexpr double doorX = 202, doorY = 318, near = 90;
            // Once the fight has begun, the door is long behind him.
            if (run.done.atticBegun) return true;
            return run.map.room() == rm_CH1_2F_entrance && j && run.sight.drawn &&
                   !run.sight.shows(spr_CH1_atticdoor) && run.repels >= 6 &&
                   std::hypot(j.x - doorX, j.y - doorY) < near;
        },
        [](Run& run, const Body& j) {
            if (!toRoom(run, j, rm_CH1_2F_entrance)) return;
            // Up to the mouth of the nook, on the open floor before the doorway's frame.
            constexpr double mouthX = 236, mouthY = 372;
            walkTo(run, j, walls, mouthX, mouthY, 10);
        });
}

Goal startAtticFight() {
    return inPlay(
        "start the fight in the attic", 3000, [](Run& run) { return run.done.atticBegun; },
        [](Run& run, const Body& j) {
            if (toRoom(run, j, rm_CH1_ATTIC_boss)) chapter1StartAtticFight(run, j);
        });
}

Goal beatAtticGirl() {
    return inPlay(
        "beat the girl in the attic", 20000, [](Run& run) { return run.done.atticWon; },
        [](Run& run, const Body& j) {
            // A retry may bring him back below the way in: walk up over it again.
            if (toRoom(run, j, rm_CH1_ATTIC_boss) && run.sight.drawn && !chapter1AtticFightOn(run))
                chapter1StartAtticFight(run, j);
        });
}

} // namespace route
