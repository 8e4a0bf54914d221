// Goals of the prologue played by what the picture shows: John found by his sprite, the ways
// between its rooms walked over their sides and through its doors, the corn demon found by the
// corn it tramples and met with the light, the church's chalice, commandment and stair done as
// its pages tell, the demon under the church fought in the flashlight's beam, the scarecrow
// cleansed with the lit cross, the run from the burning car to the effigy, the hell rooms
// walked as the wretch, and the end screen read to its score.
#include "tools/route/prologue_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/final_demon.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/props.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/thralls.hpp"
#include "chapter2/prologue/warps.hpp"
#include "chapter2/state.hpp"

#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunnels.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sprites.hpp"
#include "assets/shell/sprites.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace route {

namespace {

using namespace chapter2::prologue;
using Point = std::pair<double, double>;

Body prologueJohn(Run& run) {
    return body(run, johnRules().facings, engine::Type::of<CH2P_COLL>());
}

/// Walks to a spot below a thing and holds the lit cross up at it until the rising cross of
/// its cleansing shows.
Goal cleanseAbove(std::string name, engine::RoomId room, double x, double y) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2_loreSpook); },
            .act =
                [room, x, y](Run& run) {
                    if (!run.inRoom(room.name)) return;
                    const Body who = prologueJohn(run);
                    if (!who) return;
                    if (std::hypot(who.x - x, who.y - y) > 12 &&
                        !run.sight.shows(spr_CH2P_johnCROSS)) {
                        walkTo(run, who, engine::Type::of<CH2P_COLL>(), x, y, 10);
                        return;
                    }
                    const bool lit = run.sight.shows(spr_CH2_actualHolyDOWN);
                    crossToward(run, who, johnRules().facings, Facing::up, lit);
                },
            .inPlay = true};
}

/// Walks into the car's flames: the fire shows on him.
Goal catchFire() {
    return {.name = "walk into the burning car's flames",
            .limit = 300,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_johnFlames); },
            .act =
                [](Run& run) {
                    const Body who = prologueJohn(run);
                    const auto flames = run.sight.first(spr_CH2P_carFlames);
                    if (!who || !flames || !run.inRoom(rm_CH2P_demoSTART.name)) return;
                    // From the road below, round the wreck if he comes down by the corn.
                    constexpr double belowTheFire = 30;
                    walkTo(run, who, engine::Type::of<CH2P_COLL>(), flames->x,
                           flames->y + belowTheFire, 4);
                },
            .inPlay = true};
}

/// Burning, straight up through the corn to the scarecrow: the effigy takes the fire.
Goal runToTheEffigy() {
    return {.name = "run burning through the corn to the scarecrow",
            .limit = 200,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_effigyFlames); },
            .act =
                [](Run& run) {
                    const Body who = prologueJohn(run);
                    const auto scarecrow = run.sight.first(spr_CH2P_scarecrow);
                    if (run.inRoom(rm_CH2P_scarecrow.name) && who && scarecrow) {
                        constexpr double inLine = 20;
                        holdToward(run, scarecrow->x - who.x, scarecrow->y - who.y, inLine);
                        return;
                    }
                    // Straight up: a step aside costs a third of a step up, and there is no
                    // time to lose, not even while the room changes.
                    run.hands.hold(Control::up);
                }};
}

/// Waits in the fire while the children close in, until hell.
Goal burnWithTheEffigy() {
    return {.name = "burn with the effigy until hell opens",
            .limit = 400,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2P_hell01.name); },
            .act = [](Run&) {}};
}

/// In the last hell room, as the wretch, up to the witch (or, while she cannot be made out, up
/// the middle, where the way leads) until the cinematic shows.
Goal meetTheWitch() {
    return {.name = "walk up to the witch",
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_CH2P_cineDemoEnding02); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_demoFinal.name)) return;
                    const auto at = johnSeen(run);
                    if (!at) return;
                    const auto witch = run.sight.first(spr_CH2_witch);
                    constexpr double middle = 648, farEnd = 330;
                    const double tx = witch ? witch->x : middle, ty = witch ? witch->y : farEnd;
                    holdToward(run, tx - at->first, ty - at->second, 2);
                }};
}

/// The unlocks of a player who has seen a chapter-2 ending: the prologue is open, and known.
std::string prologueUnlocked() {
    shell::Unlocks u;
    u.UNLOCK_CH2P = 1;
    u.UNLOCK_MODES_TOTAL = 1;
    return shell::writeLines(u, shell::unlockFields());
}

/// From the main menu, a new chapter 2 with the prologue switched on: the road by the car.
std::vector<Goal> newPrologue() {
    constexpr int mainStartRow = 0, beginChapter2Row = 2, pageNewGameRow = 2;
    constexpr int prologueRow = 1, startRow = 3;
    return {
        menus("open chapter 2's new game",
              {{rm_ZQ_mainMenu, mainStartRow},
               {rm_ZQ_begin, beginChapter2Row},
               {rm_ZQ_CH2, pageNewGameRow}},
              [](Run& run) { return run.inRoom(rm_ZQ_CH2NG.name); }),
        {.name = "switch the prologue on",
         .limit = 300,
         .arrived = [](Run& run) { return run.sight.shows(spr_ZQ_gameParamConfirm); },
         .act =
             [](Run& run) {
                 if (const auto cursor = run.sight.cursorRow(spr_ZQ_crossCursor))
                     chooseRow(run, *cursor, prologueRow);
             }},
        menus(
            "start it", {{rm_ZQ_CH2NG, startRow}},
            [](Run& run) { return run.inRoom(rm_CH2P_demoSTART.name) && prologueJohn(run).seen; },
            1500),
    };
}

// ---- What he keeps in his head through the prologue -------------------------------------------

/// The ways out of a room he has learned: over a side, through the church's west door, or down
/// the stair that the commandment opens.
enum class Way : std::uint8_t { up, down, left, right, door, stair };

/// What he has watched in the room he stands in; forgotten when he leaves it.
struct Visit {
    std::string room;
    int since = 0; ///< the step he came in
    /// The corn demon of this visit: unseen in the corn, caught in the light (it blinks where it
    /// stands), gone to a distance, come for him in sight, and fled up out of the field.
    enum class Corn : std::uint8_t { hunting, caught, away, fled } corn = Corn::hunting;
    bool demonSeen = false;
    double demonX = 0, demonY = 0;
    int demonAt = -1000;
    /// It came back from above him: he first walks off its line until it comes straight down.
    bool fromAbove = false, squared = false;
    std::vector<Point> trampled;   ///< the stalks down on the last picture
    std::optional<Point> cornDown; ///< where the corn last went down
    /// The thing of the room he is making clean has given way (its spirit rose, or its demon
    /// came out of it).
    bool cleansed = false;
    bool there = false; ///< he has come to the spot he was walking to
    int searchAt = 0;   ///< the spot of his search he is walking to
    /// What comes at him here: seen, where and when last, and whether it has gone (fled, or its
    /// time run out).
    bool foeSeen = false, foeGone = false;
    double foeX = 0, foeY = 0;
    int foeAt = -1000;
    /// He walks off from a foe that comes on, until there is room to turn the light on it again.
    bool backingOff = false;
    int wanderAt = 0;     ///< the step he last turned to look about him in the dark
    int waitingFrom = 0;  ///< the step he began to wait at the line for what comes
    bool burning = false; ///< the demon under the church burns red: it is beaten
};

/// What he has learned and done on his way through the prologue.
struct Mind {
    Visit visit;
    /// The words of the commandment: the way out of the crossing that each of its pages gave.
    std::optional<Way> word[3];
    bool cornDone = false;    ///< past the scarecrow to the church grounds
    bool inTheChurch = false; ///< he has come in at its door
    bool chaliceRead = false;
    bool demonBeaten = false;                  ///< he saw the demon under the church burn away
    std::string lastPage;                      ///< the words of the last page he read
    std::set<std::string, std::less<>> readIn; ///< the rooms he has read a page in
    int lastStep = 0;
    int topScoreSeenAt = -1; ///< the step the full score's picture came up on the end screen
};

std::map<const Run*, Mind>& minds() {
    static std::map<const Run*, Mind> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// His mind, with what he watched in the room he stood in forgotten once he is in another.
Mind& mind(Run& run) {
    auto& m = minds()[&run];
    // A play begun anew at the same place keeps nothing of the last.
    if (run.step < m.lastStep) m = {};
    m.lastStep = run.step;
    if (m.visit.room != run.map.roomName()) {
        m.visit = {};
        m.visit.room = std::string(run.map.roomName());
        m.visit.since = run.step;
    }
    return m;
}

bool lit(const Run& run) { return run.sight.shows(spr_CH2_actualHolyDOWN); }

/// Dead, he waits for the picture to settle and confirms on to his last save.
bool continueIfDead(Run& run) {
    if (!run.inRoom(rm_CH2P_mortem.name)) return false;
    constexpr int every = 40;
    if (run.goalStep % every == every - 1) run.hands.tap(Control::confirm);
    return true;
}

// ---- The corn demon -----------------------------------------------------------------------------

/// The corn demon where the picture shows it, unless it is unseen (it shows only in the light,
/// and blinks while the light holds it).
std::optional<Sight::Sprite> cornDemonShown(const Run& run) {
    for (engine::SpriteId look : {spr_CH2P_cornDemon_a, spr_CH2P_cornDemon_b})
        if (const auto d = run.sight.first(look); d && d->alpha > 0) return d;
    return std::nullopt;
}

/// Where the corn went down since the last picture: where the demon walks.
void watchTheCorn(Run& run, Visit& v) {
    std::vector<Point> down;
    for (const auto& c : run.sight.all(spr_CH2P_randoCorn))
        if (c.frame == CH2P_randoCorn::trampled) down.emplace_back(c.x, c.y);
    for (const auto& d : down)
        if (std::find(v.trampled.begin(), v.trampled.end(), d) == v.trampled.end()) v.cornDown = d;
    v.trampled = std::move(down);
}

/// One step of the fight in the demon's corn. Unseen, it comes through the corn straight at
/// him: he stands out in the open field and raises the light as the corn goes down, whatever
/// way he faces, since the light's ring goes all round him. Caught in the light, it blinks, then
/// stands off on a diagonal, 300 px each way, and comes for him in sight, faster than he walks.
/// The light reaches far ahead but little to the sides, and the demon is tall: one coming up
/// from below he meets side on, where its whole height walks into the light; one coming down
/// from above he first draws straight over him, stepping down and across toward its side until
/// it comes down his line, then faces up into it. Nine lit steps drive it off, up and away.
void fightInTheCorn(Run& run, const Body& j, Visit& v) {
    using Corn = Visit::Corn;
    watchTheCorn(run, v);
    const auto demon = cornDemonShown(run);
    if (demon) {
        // Driven off, it goes straight up, faster than it ever walks.
        constexpr double fleesAtLeast = 25, fleesAtMost = 40;
        const double rose = v.demonY - demon->y;
        if (v.demonSeen && v.demonAt == run.step - 1 && std::abs(demon->x - v.demonX) < 1 &&
            rose >= fleesAtLeast && rose <= fleesAtMost)
            v.corn = Corn::fled;
        v.demonSeen = true;
        v.demonX = demon->x;
        v.demonY = demon->y;
        v.demonAt = run.step;
    }
    const kit::Facings& f = johnRules().facings;
    switch (v.corn) {
    case Corn::hunting: {
        if (demon) {
            v.corn = Corn::caught;
            return;
        }
        // Out into the open field, where it can be met from any side and stood off from.
        constexpr double openX = 648, openY = 620;
        const bool coming = v.cornDown.has_value();
        if (!coming && std::hypot(j.x - openX, j.y - openY) > 12) {
            holdToward(run, openX - j.x, openY - j.y, 5);
            return;
        }
        if (!coming) return;
        crossToward(run, j, f, j.facing, lit(run));
        return;
    }
    case Corn::caught: {
        // It stands off far on a diagonal: both ways farther than the light ever caught it.
        constexpr double off = 250;
        if (demon && std::abs(demon->x - j.x) > off && std::abs(demon->y - j.y) > off) {
            v.corn = Corn::away;
            v.fromAbove = demon->y < j.y;
        }
        return;
    }
    case Corn::away: {
        const double dx = v.demonX - j.x;
        if (!v.fromAbove) {
            crossToward(run, j, f, dx > 0 ? Facing::right : Facing::left, lit(run));
            return;
        }
        constexpr double onHisLine = 60;
        if (!v.squared && std::abs(dx) < onHisLine) v.squared = true;
        if (!v.squared) {
            run.hands.hold(Control::down);
            run.hands.hold(dx > 0 ? Control::right : Control::left);
            return;
        }
        crossToward(run, j, f, Facing::up, lit(run));
        return;
    }
    case Corn::fled:
        // Out of the field by its foot: the corn beyond leads round to the scarecrow.
        run.hands.hold(Control::down);
        return;
    }
}

/// Up past the scarecrow into the demon's corn, again and again, until the scarecrow's face
/// shows it driven off three times and the way up past it leads to the church grounds. Taken
/// by it, he continues from the scarecrow's save and goes on; round by the corn beyond the
/// field, he comes up to the scarecrow again.
Goal driveOffTheCornDemon() {
    return {.name = "drive the corn demon off three times",
            .limit = 12000,
            .arrived =
                [](Run& run) {
                    auto& m = mind(run);
                    if (run.inRoom(rm_CH2P_E_churchGrounds.name)) m.cornDone = true;
                    return m.cornDone;
                },
            .act =
                [](Run& run) {
                    if (continueIfDead(run)) return;
                    if (readOpenNote(run)) return;
                    auto& v = mind(run).visit;
                    const Body j = prologueJohn(run);
                    if (!j || !j.canMove) return;
                    if (run.inRoom(rm_CH2P_demonCornField.name)) {
                        fightInTheCorn(run, j, v);
                        return;
                    }
                    if (run.inRoom(rm_CH2P_scarecrow.name)) {
                        // Round the scarecrow on its right, and on up.
                        walkOver(run, {{900, 900}, {900, 300}}, Side::up);
                        return;
                    }
                    if (run.inRoom(rm_CH2P_cornField01.name) ||
                        run.inRoom(rm_CH2P_cornDetour01.name) ||
                        run.inRoom(rm_CH2P_cornDetour02.name))
                        run.hands.hold(Control::up);
                },
            .inPlay = true};
}

// ---- Finding his way ----------------------------------------------------------------------------

struct Link {
    engine::RoomId from;
    Way way;
    engine::RoomId to;
};

/// The prologue's rooms as he comes to know them, once the corn demon is behind him.
const std::vector<Link>& links() {
    static const std::vector<Link> all = {
        {rm_CH2P_demoSTART, Way::up, rm_CH2P_cornField01},
        {rm_CH2P_thrallWreck, Way::up, rm_CH2P_cornField01},
        {rm_CH2P_cornField01, Way::up, rm_CH2P_scarecrow},
        {rm_CH2P_cornDetour01, Way::up, rm_CH2P_scarecrow},
        {rm_CH2P_cornDetour02, Way::up, rm_CH2P_scarecrow},
        {rm_CH2P_scarecrow, Way::up, rm_CH2P_E_churchGrounds},
        {rm_CH2P_scarecrow, Way::down, rm_CH2P_cornField01},
        {rm_CH2P_cornField01, Way::down, rm_CH2P_demoSTART},
        {rm_CH2P_E_churchGrounds, Way::up, rm_CH2P_W_churchGrounds},
        {rm_CH2P_E_churchGrounds, Way::down, rm_CH2P_scarecrow},
        {rm_CH2P_W_churchGrounds, Way::up, rm_CH2P_oldChurchEXT},
        {rm_CH2P_W_churchGrounds, Way::down, rm_CH2P_E_churchGrounds},
        {rm_CH2P_oldChurchEXT, Way::door, rm_CH2P_churchEntrance},
        {rm_CH2P_oldChurchEXT, Way::down, rm_CH2P_W_churchGrounds},
        {rm_CH2P_churchEntrance, Way::left, rm_CH2P_loreDemonRoom},
        {rm_CH2P_churchEntrance, Way::up, rm_CH2P_crossRoom},
        {rm_CH2P_churchEntrance, Way::door, rm_CH2P_oldChurchEXT},
        {rm_CH2P_loreDemonRoom, Way::right, rm_CH2P_churchEntrance},
        {rm_CH2P_crossRoom, Way::up, rm_CH2P_killRoom},
        {rm_CH2P_crossRoom, Way::down, rm_CH2P_churchEntrance},
        {rm_CH2P_killRoom, Way::down, rm_CH2P_crossRoom},
        {rm_CH2P_killRoom, Way::stair, rm_CH2P_basement},
        {rm_CH2P_killRoom, Way::up, rm_CH2P_notRoom},
        {rm_CH2P_thouRoom, Way::left, rm_CH2P_killRoom},
        {rm_CH2P_shaltRoom, Way::right, rm_CH2P_killRoom},
        {rm_CH2P_notRoom, Way::down, rm_CH2P_killRoom},
        {rm_CH2P_basement, Way::up, rm_CH2P_killRoom},
        {rm_CH2P_basement, Way::down, rm_CH2P_finalDemon},
        {rm_CH2P_finalDemon, Way::up, rm_CH2P_basement},
    };
    return all;
}

/// The first way out on the shortest walk from `from` to `to`; none when he is there or knows
/// no way.
std::optional<Way> firstWay(std::string_view from, engine::RoomId to) {
    if (from == to.name) return std::nullopt;
    std::map<std::string, std::optional<Way>, std::less<>> first{{std::string(from), {}}};
    std::vector<std::string> frontier{std::string(from)};
    while (!frontier.empty()) {
        std::vector<std::string> next;
        for (const auto& room : frontier)
            for (const auto& l : links()) {
                if (l.from.name != room || first.contains(l.to.name)) continue;
                const auto way = first[room] ? first[room] : std::optional<Way>(l.way);
                if (l.to.name == to.name) return way;
                first.emplace(std::string(l.to.name), way);
                next.emplace_back(l.to.name);
            }
        frontier = std::move(next);
    }
    return std::nullopt;
}

/// The church's west door as its pictures show it: outside, the arch at the top of the path,
/// gone into from the step below it; inside, the double doors at the foot of the nave, gone out
/// of from the flags before them.
std::optional<DrawnWay> doorOf(engine::RoomId room) {
    if (room == rm_CH2P_oldChurchEXT) return DrawnWay{648, 360, kit::Side::up};
    if (room == rm_CH2P_churchEntrance) return DrawnWay{648, 940, kit::Side::down};
    return std::nullopt;
}

engine::Type walls() { return engine::Type::of<CH2P_COLL>(); }

/// He keeps off the picture's edges and the door but for the way he means, and off the open
/// stair, which he sees.
void keepClear(Run& run) {
    run.avoid = {spr_CH2_hiddenStaircase};
    run.keepOffEdges = true;
    run.keepOff.clear();
    if (const auto door = doorOf(run.map.room())) run.keepOff.push_back(pastTheWay(*door));
}

/// Walks out by `way`: off the picture where the floor runs out on that side, through the door
/// where it is drawn, or down the stair where it lies open.
void leaveBy(Run& run, const Body& j, Way way) {
    if (way == Way::door) {
        if (const auto door = doorOf(run.map.room())) walkThrough(run, j, walls(), *door);
        return;
    }
    if (way == Way::stair) {
        walkInto(run, j, walls(), spr_CH2_hiddenStaircase);
        return;
    }
    // The ways over a side are in the sides' order.
    walkOff(run, j, walls(), static_cast<kit::Side>(way));
}

/// Walks on toward `to` by the rooms he knows; true once he is in it.
bool headFor(Run& run, const Body& j, engine::RoomId to) {
    const auto way = firstWay(run.map.roomName(), to);
    if (!way) return run.inRoom(to.name);
    leaveBy(run, j, *way);
    return false;
}

/// What a page he reads teaches him: a page of the commandment gives the way its word is walked.
void learnFrom(Run& run, const std::string& page) {
    auto& m = mind(run);
    m.lastPage = page;
    m.readIn.emplace(run.map.roomName());
    // The second page speaks of the last one too: the last is known by its heading.
    static constexpr std::pair<Said, int> pages[] = {{{"page the first", "その一"}, 0},
                                                     {{"page the second", "その二"}, 1},
                                                     {{"page the last", "歩き方　最後の紙"}, 2}};
    static constexpr std::pair<Said, Way> ways[] = {{{"Go right", "右へ行け"}, Way::right},
                                                    {{"Go left", "左へ行け"}, Way::left},
                                                    {{"Go up", "上へ行け"}, Way::up}};
    for (const auto& [title, n] : pages) {
        if (!says(run, page, title)) continue;
        for (const auto& [said, way] : ways)
            if (says(run, page, said)) m.word[n] = way;
    }
}

/// One step of play: dead, he continues; a page open, he reads it; held, he waits; else `act`.
void prologueStep(Run& run, const std::function<void(Run&, const Body&, Visit&)>& act) {
    keepClear(run);
    if (continueIfDead(run)) return;
    if (run.sight.showsPage(run.map.width(), run.map.height())) {
        learnFrom(run, pageOnScreen(run));
        readOpenNote(run);
        return;
    }
    auto& v = mind(run).visit;
    const Body j = prologueJohn(run);
    if (j && j.canMove) act(run, j, v);
}

Goal inPlay(std::string name, int limit, std::function<bool(Run&)> arrived,
            std::function<void(Run&, const Body&, Visit&)> act) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act = [act = std::move(act)](Run& run) { prologueStep(run, act); },
            .inPlay = true};
}

/// The reach of the raised cross facing `f` from (x, y): its one picture, pointing down, turned.
engine::Instance::Bounds reach(const Run& run, Facing f, double x, double y) {
    const auto b = run.map.spriteBox(spr_CH2_actualHolyDOWN);
    engine::Instance::Bounds r = b;
    switch (f) {
    case Facing::down:
        break;
    case Facing::up:
        r = {-b.right, -b.bottom, -b.left, -b.top};
        break;
    case Facing::right:
        r = {b.top, -b.right, b.bottom, -b.left};
        break;
    case Facing::left:
        r = {-b.bottom, b.left, -b.top, b.right};
        break;
    }
    return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

engine::Instance::Bounds boxAt(const engine::Instance::Bounds& b, double x, double y) {
    return {b.left + x, b.top + y, b.right + x, b.bottom + y};
}

bool meets(const engine::Instance::Bounds& a, const engine::Instance::Bounds& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

/// The gap between two boxes, 0 when they meet.
double gapBetween(const engine::Instance::Bounds& a, const engine::Instance::Bounds& b) {
    const double dx = std::max({b.left - a.right, 0.0, a.left - b.right});
    const double dy = std::max({b.top - a.bottom, 0.0, a.top - b.bottom});
    return std::hypot(dx, dy);
}

/// Walks under a thing and holds the lit cross up at it, from the first spot below it where the
/// light reaches it; each time the game puts the light out he raises it again.
void cleanseFromBelow(Run& run, const Body& j, engine::SpriteId thing, double by = 60) {
    const auto z = drawn(run, thing);
    if (z.empty()) return;
    const auto& box = z.front().box;
    constexpr double onItsMiddle = 30;
    const bool reaches = meets(reach(run, Facing::up, j.x, j.y), box) &&
                         std::abs(j.x - z.front().cx()) < onItsMiddle && j.y > box.bottom;
    if (!reaches && !run.sight.shows(spr_CH2P_johnCROSS)) {
        walkTo(run, j, walls(), z.front().cx(), box.bottom + by, 10);
        return;
    }
    crossToward(run, j, johnRules().facings, Facing::up, lit(run));
}

/// The page lying in the room, as a thing he sees.
std::vector<Map::Zone> pagesLying(const Run& run) { return drawn(run, spr_CH2_lore); }

/// Whatever of `looks` the picture shows, fully enough to be made out.
std::optional<Sight::Sprite> shown(const Run& run, std::initializer_list<engine::SpriteId> looks) {
    for (engine::SpriteId look : looks)
        if (const auto d = run.sight.first(look); d && d->alpha > 0) return d;
    return std::nullopt;
}

/// Keeps where a foe was last seen.
void track(Run& run, Visit& v, const std::optional<Sight::Sprite>& foe) {
    if (!foe) return;
    v.foeSeen = true;
    v.foeX = foe->x;
    v.foeY = foe->y;
    v.foeAt = run.step;
}

/// A thrall that runs at him: he turns the light on it as it comes. The light's ring goes all
/// round him, so it meets the light before it meets him.
void meetTheThrall(Run& run, const Body& j, const Sight::Sprite& thrall) {
    const Facing want = facingAt(j, johnRules().facings, thrall.x, thrall.y);
    crossToward(run, j, johnRules().facings, want, lit(run));
}

std::optional<Sight::Sprite> thrallShown(const Run& run) { return shown(run, {spr_CH2_thrall}); }

/// A foe driven off by the light blinks as it runs: seen on one picture, gone on the next.
bool blinking(const Run& run, const Visit& v) { return v.foeSeen && run.step - v.foeAt >= 2; }

/// The church's side room: the chalice cleansed from below, its demon answered on each side it
/// takes (left, above, below, then right, where the light is held on it until it goes), and the
/// page it leaves read.
Goal answerTheChalice() {
    return inPlay(
        "cleanse the chalice and answer its demon", 3000,
        [](Run& run) { return mind(run).chaliceRead; },
        [](Run& run, const Body& j, Visit& v) {
            if (!run.inRoom(rm_CH2P_loreDemonRoom.name)) {
                headFor(run, j, rm_CH2P_loreDemonRoom);
                return;
            }
            auto& m = mind(run);
            if (says(run, m.lastPage, {"for counting", "数えるための杯"})) m.chaliceRead = true;
            const auto demon = shown(run, {spr_CH2P_loreDemon});
            if (demon) {
                v.cleansed = true;
                track(run, v, demon);
            }
            if (!v.cleansed) {
                cleanseFromBelow(run, j, spr_CH2P_bloodChalice);
                return;
            }
            if (const auto pages = pagesLying(run); !pages.empty()) {
                walkInto(run, j, walls(), pages);
                return;
            }
            if (!demon) return;
            // It holds 150 px off him on one side; he faces that side and presses afresh.
            const double dx = demon->x - j.x, dy = demon->y - j.y;
            constexpr double off = 150, slack = 6;
            const bool onASide = (std::abs(std::abs(dx) - off) < slack && std::abs(dy) < slack) ||
                                 (std::abs(std::abs(dy) - off) < slack && std::abs(dx) < slack);
            if (!onASide) return;
            crossToward(run, j, johnRules().facings, facingToward(j.x, j.y, demon->x, demon->y),
                        lit(run));
        });
}

/// The word he walks next: the one after those the stair in the crossing's floor shows done.
int wordsDone(const Run& run) {
    const auto stair = run.sight.first(spr_CH2_hiddenStaircase);
    return stair ? std::clamp(stair->frame, 0, 3) : 0;
}

/// In a word's room: the thing made clean from below, what comes for him after met with the
/// light, and back to the crossing the way he came.
void walkAWord(Run& run, const Body& j, Visit& v, engine::SpriteId thing, Way back,
               std::optional<Point> lure) {
    if (run.sight.shows(spr_CH2_loreSpook)) v.cleansed = true;
    if (!v.cleansed) {
        cleanseFromBelow(run, j, thing);
        return;
    }
    // Driven off, it runs blinking, seen on one picture and not the next, and never comes on
    // again; or it runs out of the room.
    if (blinking(run, v)) v.foeGone = true;
    const auto thrall = thrallShown(run);
    track(run, v, thrall);
    if (thrall && !v.foeGone) {
        meetTheThrall(run, j, *thrall);
        return;
    }
    // Over the line that brings it on, and there he waits for it a while.
    if (lure && !v.foeSeen) {
        constexpr int waitsAtMost = 60;
        if (!walkTo(run, j, walls(), lure->first, lure->second, 10)) return;
        if (v.waitingFrom == 0) v.waitingFrom = run.step;
        if (run.step - v.waitingFrom < waitsAtMost) return;
    }
    if (v.foeSeen && !v.foeGone) return;
    leaveBy(run, j, back);
}

/// From the church's door to its crossing, the commandment walked by its pages (each read where
/// it lies in the crossing, each word walked the way its page gives, in one stay), and down the
/// stair that opens in the floor, to the basement.
Goal walkTheCommandment() {
    return inPlay(
        "walk the commandment by its pages and go down the stair", 9000,
        [](Run& run) { return run.inRoom(rm_CH2P_basement.name) && prologueJohn(run).canMove; },
        [](Run& run, const Body& j, Visit& v) {
            auto& m = mind(run);
            if (run.inRoom(rm_CH2P_thouRoom.name)) {
                walkAWord(run, j, v, spr_CH2_ourLady, Way::left, Point{560, 700});
                return;
            }
            if (run.inRoom(rm_CH2P_shaltRoom.name)) {
                walkAWord(run, j, v, spr_CH2_relic, Way::right, Point{820, 700});
                return;
            }
            if (run.inRoom(rm_CH2P_notRoom.name)) {
                // The families rise while they sing: straight back down once it is clean.
                walkAWord(run, j, v, spr_CH2_secondDeathCutout, Way::down, std::nullopt);
                return;
            }
            if (!run.inRoom(rm_CH2P_killRoom.name)) {
                headFor(run, j, rm_CH2P_killRoom);
                return;
            }
            // The crossing: its page first, then the word it gives, then the open stair.
            constexpr int settles = 8;
            if (run.step - v.since < settles) return;
            if (const auto pages = pagesLying(run); !pages.empty()) {
                walkInto(run, j, walls(), pages);
                return;
            }
            const int done = wordsDone(run);
            if (done >= 3) {
                leaveBy(run, j, Way::stair);
                return;
            }
            if (const auto way = m.word[done]) leaveBy(run, j, *way);
        });
}

/// The basement is dark but for the flashlight on its floor: he takes it.
Goal takeTheFlashlight() {
    return inPlay(
        "take the flashlight", 1500,
        [](Run& run) {
            return run.sight.shows(spr_CH2P_flashlightOverlay) ||
                   run.inRoom(rm_CH2P_finalDemon.name);
        },
        [](Run& run, const Body& j, Visit&) {
            if (!run.inRoom(rm_CH2P_basement.name)) {
                headFor(run, j, rm_CH2P_basement);
                return;
            }
            walkInto(run, j, walls(), spr_CH2P_flashlight);
        });
}

std::optional<Sight::Sprite> finalDemonShown(const Run& run) {
    return shown(run, {spr_CH2P_basementDemon, spr_CH2P_basementDemonDamaged});
}

/// The demon under the church. Standing, it is lit from just out of its reach; coming on, it is
/// lit until it is near, then he walks off (he is the faster) until there is room to turn and
/// light it again. Flickering and hidden it cannot be hurt, and he waits where he is. Two
/// hundred lit steps, and it burns red and is gone.
Goal beatTheFinalDemon() {
    return inPlay(
        "beat the demon under the church", 6000, [](Run& run) { return mind(run).demonBeaten; },
        [](Run& run, const Body& j, Visit& v) {
            if (!run.inRoom(rm_CH2P_finalDemon.name)) {
                headFor(run, j, rm_CH2P_finalDemon);
                return;
            }
            const auto demon = finalDemonShown(run);
            if (demon && demon->colour != engine::white) v.burning = true;
            if (v.burning && !demon && run.step - v.foeAt > 10) {
                mind(run).demonBeaten = true;
                return;
            }
            // Gone from the floor (hidden in the dark corner), or out of the flashlight's
            // beam: he turns the beam about him, a quarter at a time, until it shows again.
            constexpr double hiddenWithin = 120;
            if (!demon || (demon->x < hiddenWithin && demon->y < hiddenWithin)) {
                constexpr int looksFor = 10;
                if (run.step - v.foeAt > looksFor && run.step - v.wanderAt > looksFor) {
                    v.wanderAt = run.step;
                    static constexpr Control round[] = {Control::left, Control::up, Control::right,
                                                        Control::down};
                    run.hands.hold(round[(run.step / looksFor) % 4]);
                }
                return;
            }
            track(run, v, demon);
            if (v.burning) return;
            const auto its = boxAt(run.map.spriteBox(demon->sprite), demon->x, demon->y);
            const auto mine = boxAt(j.box, j.x, j.y);
            const double gap = gapBetween(mine, its);
            constexpr double tooNear = 30, roomToTurn = 110;
            // Come on at him, or come back out of hiding beside him: he walks off first.
            if (gap < tooNear) v.backingOff = true;
            if (v.backingOff && gap > roomToTurn) v.backingOff = false;
            if (v.backingOff) {
                // Away from it, and along the wall when the wall stops him.
                constexpr double left = 200, right = 1080, top = 320, bottom = 840;
                double ax = j.x - demon->x, ay = j.y - (its.top + its.bottom) / 2;
                if ((ax < 0 && j.x < left) || (ax > 0 && j.x > right)) ax = 0;
                if ((ay < 0 && j.y < top) || (ay > 0 && j.y > bottom)) ay = 0;
                if (ax == 0 && ay == 0) ay = j.y < (top + bottom) / 2 ? 1 : -1;
                holdToward(run, ax, ay, 0);
                return;
            }
            const Facing want =
                facingAt(j, johnRules().facings, demon->x, (its.top + its.bottom) / 2);
            if (meets(reach(run, want, j.x, j.y), its) && gap > tooNear / 2) {
                crossToward(run, j, johnRules().facings, want, lit(run));
                return;
            }
            // Up to it, until the light's reach meets it.
            holdToward(run, demon->x - j.x, (its.top + its.bottom) / 2 - j.y, 5);
        });
}

/// Up out of the demon's room (the witch shows herself, and he is in the basement again), up
/// to the crossing, where the child runs off up, and up after it to the altar, where the
/// witch is waiting.
Goal followTheChild() {
    return inPlay(
        "follow the child up to the witch", 3000,
        [](Run& run) { return run.inRoom(rm_CH2P_demoEnding01.name); },
        [](Run& run, const Body& j, Visit& v) {
            if (run.inRoom(rm_CH2P_notRoom.name)) {
                if (const auto pair = shown(run, {spr_CH2P_scarePair}))
                    walkTo(run, j, walls(), pair->x, pair->y, 40);
                return;
            }
            if (run.inRoom(rm_CH2P_killRoom.name)) {
                // He lets the child run, and follows where it ran.
                if (const auto child = shown(run, {spr_CH2P_runningChild})) {
                    track(run, v, child);
                    return;
                }
                constexpr int childRunsFor = 30;
                if (run.step - v.since < childRunsFor) return;
                headFor(run, j, rm_CH2P_notRoom);
                return;
            }
            headFor(run, j, rm_CH2P_killRoom);
        });
}

/// A save made in the scarecrow's room: on the first arrival, the corn demon not yet met, or
/// after both demons were beaten, the church walked and the way out through the corn open.
std::string savedAtTheScarecrow(bool demonsBeaten) {
    CH2PSave save;
    save.room = std::string(rm_CH2P_scarecrow.name);
    save.playerX = 640;
    save.playerY = 1000;
    save.CH2_TURBO = 1;
    save.CH2P_DEMOSTART = save.CH2P_CARONFIRE = save.CH2P_SAVESCARECROW = 1;
    save.CH2P_CURRENTSCORE = 10;
    if (!demonsBeaten) return saveText(save);
    save.CH2P_THRALLWRECK = save.CH2P_CORNTHRALL = save.CH2P_THRALLRUN = 1;
    save.CH2P_ENTERCHURCH = save.CH2P_LOREDEMON = 1;
    save.CH2P_THOU = save.CH2P_SHALT = save.CH2P_NOT = save.CH2P_SECRETSTAIR = 1;
    save.CH2P_ENTERBASEMENT = save.CH2P_HASLIGHT = save.CH2P_FINALDEMON = 1;
    save.CH2P_SAVEBASEMENT = save.CH2P_SAVEENDGAME = 1;
    save.CH2P_CORNDEMONSCORE = 4;
    save.CH2P_THRALLATTACK = 2;
    save.CH2P_LORE_CHURCHENTRANCE = save.CH2P_LORE_CHALICE = 1;
    // The first exits, the thrall's run, the corn demon, the chalice's, the church, the two
    // ambushes, the commandment, the stair, the flashlight, the final demon and two notes.
    save.CH2P_CURRENTSCORE += 10 + 10 + 50 + 50 + 100 + 50 + 60 + 100 + 10 + 50 + 40;
    return saveText(save);
}

/// Stands where he is, or walks where the goal says, until the death room shows.
Goal dieBy(std::string name, std::function<void(Run&)> act) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2P_mortem.name); },
            .act = std::move(act)};
}

/// In the death room, confirms until he stands in the room of the save again.
Goal continueFromDeath(engine::RoomId saved) {
    return {
        .name = "continue from the death room",
        .limit = 300,
        .arrived = [saved](Run& run) { return run.inRoom(saved.name) && prologueJohn(run).seen; },
        .act =
            [](Run& run) {
                if (run.inRoom(rm_CH2P_mortem.name)) run.hands.tap(Control::confirm);
            }};
}

/// From the scarecrow, cleansed, down the corn to the burning car and into its fire.
std::vector<Goal> toTheFire() {
    return {
        cleanseAbove("cleanse the scarecrow with the lit cross", rm_CH2P_scarecrow, 638, 566),
        crossInto("walk back down through the corn", rm_CH2P_scarecrow, {{640, 1000}}, Side::down,
                  rm_CH2P_cornField01),
        crossInto("walk down to the road", rm_CH2P_cornField01, {{640, 1000}}, Side::down,
                  rm_CH2P_demoSTART),
        catchFire(),
    };
}

/// From the scarecrow, cleansed, to the fire, the effigy, the hell rooms and the witch, and the
/// end screen read by `endScreen`.
std::vector<Goal> secondEnding(Goal endScreen) {
    auto goals = toTheFire();
    for (auto& g : std::vector<Goal>{
             runToTheEffigy(),
             burnWithTheEffigy(),
             crossInto("walk down out of the first hell", rm_CH2P_hell01, {{480, 1000}}, Side::down,
                       rm_CH2P_hell02),
             crossInto("walk right through the second", rm_CH2P_hell02, {{1200, 540}}, Side::right,
                       rm_CH2P_hell03),
             crossInto("walk up out of the third", rm_CH2P_hell03, {{640, 100}}, Side::up,
                       rm_CH2P_demoFinal),
             meetTheWitch(),
             std::move(endScreen),
         })
        goals.push_back(std::move(g));
    return goals;
}

std::string secondEndingEarned(const Judge& judge) {
    auto& world = judge.world();
    const auto& g = shell::globals(world);
    if (g.endings.SP_CH2P != 1) return "the prologue's ending was not recorded";
    if (g.unlocks.UNLOCK_CBG4 != 1) return "the border of the end screen was not unlocked";
    if (shell::userFileExists(world, saveFile)) return "the prologue's save is still there";
    if (world.exists<CH2P_john>() || world.exists<CH2P_holy>())
        return "the prologue's John stayed on into chapter 2";
    return {};
}

/// Up the church grounds to the old church and in at its west door: the title card, and the
/// church's first room.
Goal goInAtTheChurchDoor() {
    return inPlay(
        "go in at the church's west door", 2000,
        [](Run& run) {
            auto& m = mind(run);
            if (run.inRoom(rm_CH2P_churchEntrance.name) && prologueJohn(run).canMove)
                m.inTheChurch = true;
            return m.inTheChurch;
        },
        [](Run& run, const Body& j, Visit&) { headFor(run, j, rm_CH2P_churchEntrance); });
}

/// The thrall of the first cornfield, armed by a second visit to the wreck, runs off up through
/// the corn as he comes in: he stands and watches it go.
Goal watchTheThrallRun() {
    return inPlay(
        "watch the thrall run off up through the corn", 600,
        [](Run& run) {
            const auto& v = mind(run).visit;
            constexpr int goneFor = 8;
            return run.inRoom(rm_CH2P_cornField01.name) && v.foeSeen &&
                   run.step - v.foeAt > goneFor;
        },
        [](Run& run, const Body&, Visit& v) { track(run, v, thrallShown(run)); });
}

/// A cursed thing in `room` cleansed from below, and the page it drops read.
Goal cleanseAndRead(std::string name, engine::RoomId room, engine::SpriteId thing) {
    return inPlay(
        std::move(name), 2000,
        [room](Run& run) {
            return mind(run).readIn.contains(room.name) &&
                   !run.sight.showsPage(run.map.width(), run.map.height());
        },
        [room, thing](Run& run, const Body& j, Visit& v) {
            if (!run.inRoom(room.name)) {
                headFor(run, j, room);
                return;
            }
            if (run.sight.shows(spr_CH2_loreSpook)) v.cleansed = true;
            if (const auto pages = pagesLying(run); !pages.empty()) {
                walkInto(run, j, walls(), pages);
                return;
            }
            if (!v.cleansed) cleanseFromBelow(run, j, thing);
        });
}

/// The page lying in `room` walked into and read.
Goal readThePageIn(std::string name, engine::RoomId room) {
    return inPlay(
        std::move(name), 2000,
        [room](Run& run) {
            return mind(run).readIn.contains(room.name) &&
                   !run.sight.showsPage(run.map.width(), run.map.height());
        },
        [room](Run& run, const Body& j, Visit& v) {
            if (!run.inRoom(room.name)) {
                headFor(run, j, room);
                return;
            }
            if (const auto pages = pagesLying(run); !pages.empty()) {
                walkInto(run, j, walls(), pages);
                return;
            }
            // Not in sight: in the dark he sweeps the floor with the beam, round the room.
            static constexpr Point round[] = {{300, 520}, {300, 840}, {990, 840}, {990, 520}};
            const auto& [x, y] = round[static_cast<std::size_t>(v.searchAt) % std::size(round)];
            if (walkTo(run, j, walls(), x, y, 12)) ++v.searchAt;
        });
}

/// Back by the church and its grounds to the scarecrow.
Goal backToTheScarecrow() {
    return inPlay(
        "walk back out of the church to the scarecrow", 3000,
        [](Run& run) { return mind(run).visit.there && run.inRoom(rm_CH2P_scarecrow.name); },
        [](Run& run, const Body& j, Visit& v) {
            // Down round the scarecrow to the path below it, to come up to it from there.
            if (headFor(run, j, rm_CH2P_scarecrow) && walkTo(run, j, walls(), 640, 780, 12))
                v.there = true;
        });
}

/// Watches the ending, then on the end screen waits for the score and confirms until chapter 2
/// has begun; a full score's picture he looks at a while before he confirms on.
Goal readTheEndScreen() {
    return {.name = "watch the end and confirm the score",
            .limit = 2000,
            .arrived = [](Run& run) { return run.inRoom(rm_CH2_tutStart.name); },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH2P_vorsa2Title.name)) return;
                    auto& m = mind(run);
                    if (run.sight.shows(spr_CH2P_CL_topScore)) {
                        if (m.topScoreSeenAt < 0) m.topScoreSeenAt = run.step;
                        constexpr int looksFor = 60;
                        if (run.step - m.topScoreSeenAt > looksFor) run.hands.tap(Control::confirm);
                        return;
                    }
                    for (const auto& t : run.sight.texts)
                        if (t.utf8.find("/666") != std::string::npos) {
                            run.hands.tap(Control::confirm);
                            return;
                        }
                }};
}

/// A new prologue from the hub, the road east to the wreck and up through the corn to the
/// scarecrow. With `thrallRun` he goes back to the car and to the wreck again first, which
/// sends the wreck's thrall into the corn, and watches it run.
std::vector<Goal> upTheRoad(bool thrallRun) {
    auto goals = newPrologue();
    goals.push_back(crossInto("walk east along the road", rm_CH2P_demoSTART, {{900, 650}},
                              Side::right, rm_CH2P_thrallWreck));
    if (thrallRun) {
        goals.push_back(crossInto("walk back west to the car", rm_CH2P_thrallWreck, {{400, 650}},
                                  Side::left, rm_CH2P_demoSTART));
        goals.push_back(crossInto("and east again to the wreck", rm_CH2P_demoSTART, {{1200, 650}},
                                  Side::right, rm_CH2P_thrallWreck));
    }
    goals.push_back(crossInto("walk up from the wreck into the corn", rm_CH2P_thrallWreck,
                              {{640, 500}}, Side::up, rm_CH2P_cornField01));
    if (thrallRun) goals.push_back(watchTheThrallRun());
    goals.push_back(crossInto("walk up the corn to the scarecrow", rm_CH2P_cornField01,
                              {{640, 500}}, Side::up, rm_CH2P_scarecrow));
    // He walks the road once: after a death he is never sent back along it.
    for (auto& g : goals) g.inPlay = false;
    return goals;
}

/// In the thou room with the light down: he cleanses Our Lady, crosses the line, and does not
/// raise the cross to what comes for him. The knife, and the death room.
Goal yieldToTheKnife() {
    // Once dead he does not look for this death again: it is no goal of play.
    Goal g = inPlay(
        "let the thrall of the thou room have him", 2000,
        [](Run& run) { return run.inRoom(rm_CH2P_mortem.name); },
        [](Run& run, const Body& j, Visit& v) {
            if (run.inRoom(rm_CH2P_killRoom.name)) {
                if (const auto pages = pagesLying(run); !pages.empty()) {
                    walkInto(run, j, walls(), pages);
                    return;
                }
                if (const auto way = mind(run).word[0]) leaveBy(run, j, *way);
                return;
            }
            if (!run.inRoom(rm_CH2P_thouRoom.name)) return;
            if (run.sight.shows(spr_CH2_loreSpook)) v.cleansed = true;
            if (!v.cleansed) {
                cleanseFromBelow(run, j, spr_CH2_ourLady);
                return;
            }
            walkTo(run, j, walls(), 560, 700, 10);
        });
    g.inPlay = false;
    return g;
}

/// A save made on coming into the church's crossing: the corn demon driven off, the church
/// entered, the chalice's demon answered and its page read.
std::string savedAtTheCrossing() {
    CH2PSave save;
    save.room = std::string(rm_CH2P_killRoom.name);
    save.playerX = 648;
    save.playerY = 864;
    save.CH2_TURBO = 1;
    save.CH2P_DEMOSTART = save.CH2P_CARONFIRE = save.CH2P_THRALLWRECK = 1;
    save.CH2P_SAVESCARECROW = save.CH2P_ENTERCHURCH = save.CH2P_LOREDEMON = 1;
    save.CH2P_LORE_CHALICE = 1;
    save.CH2P_CORNDEMONSCORE = 3;
    // The road's two first ways on, the corn demon, the door, the chalice's demon and its page.
    save.CH2P_CURRENTSCORE = 10 + 10 + 50 + 100 + 50 + 20;
    return saveText(save);
}

/// What the full score earns: the best score kept, the border it unlocks, every page found.
std::string fullScoreEarned(const Judge& judge) {
    if (auto wrong = secondEndingEarned(judge); !wrong.empty()) return wrong;
    auto& world = judge.world();
    const auto& g = shell::globals(world);
    if (g.unlocks.UNLOCK_CBG5 != 1) return "the full score's border was not unlocked";
    const auto& s = ch2p(world);
    if (s.CH2P_CURRENTSCORE != 666) return "the score is not 666";
    const int pages = s.CH2P_LORE_ROTT + s.CH2P_LORE_TOMB + s.CH2P_LORE_CHURCHENTRANCE +
                      s.CH2P_LORE_CHALICE + s.CH2P_LORE_KILLROOM01 + s.CH2P_LORE_KILLROOM02 +
                      s.CH2P_LORE_KILLROOM03 + s.CH2P_LORE_BASEMENT;
    if (pages != 8) return "not every page of the prologue was found";
    if (judge.store().stat("STAT_CH2P_score") != 666) return "the best score was not kept";
    const auto m = minds().find(&judge.run);
    if (m == minds().end() || m->second.topScoreSeenAt < 0)
        return "the full score's picture was not shown";
    return {};
}

/// What the first ending earns, and chapter 2 begun from it.
std::string firstEndingEarned(const Judge& judge) {
    if (auto wrong = secondEndingEarned(judge); !wrong.empty()) return wrong;
    auto& world = judge.world();
    const auto& s = ch2p(world);
    if (s.CH2P_ENDING02 != 0) return "the second ending was played";
    if (s.CH2P_FINALDEMON != 1 || s.CH2P_SECRETSTAIR != 1 || s.CH2P_LOREDEMON != 1)
        return "the church was not done";
    if (chapter2::ch2(world).CH2_TURBO != 1) return "chapter 2 was not handed the speed";
    if (!shell::userFileExists(world, "sav_CH2.csv")) return "chapter 2 did not save";
    return {};
}

} // namespace

std::vector<Route> prologueRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;
    auto goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    for (auto& g : secondEnding(readTheEndScreen())) goals.push_back(std::move(g));
    all.push_back({.name = "ch2p-ending2",
                   .goals = std::move(goals),
                   .finalCheck = secondEndingEarned,
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(true)}}});

    // Too slow: he lingers on the road in the fire and dies of it; he comes back to the
    // scarecrow's save, uncleansed, and does it all again at a run.
    goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    for (auto& g : toTheFire()) goals.push_back(std::move(g));
    goals.push_back(dieBy("linger on the road while the fire burns",
                          [](Run& run) { run.hands.hold(Control::left); }));
    goals.push_back(continueFromDeath(rm_CH2P_scarecrow));
    for (auto& g : toTheFire()) goals.push_back(std::move(g));
    goals.push_back(runToTheEffigy());
    goals.push_back(burnWithTheEffigy());
    all.push_back({.name = "ch2p-too-slow",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.run.timesIn(rm_CH2P_mortem.name) != 1)
                           return "he did not burn to death once";
                       if (!judge.run.inRoom(rm_CH2P_hell01.name)) return "he did not come to hell";
                       return {};
                   },
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(true)}}});

    // Unseen: he stands in the demon's corn until it has him, and comes back to the scarecrow.
    goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_scarecrow));
    goals.push_back(crossInto("walk up into the corn where the demon hunts", rm_CH2P_scarecrow,
                              {{640, 300}, {640, 60}}, Side::up, rm_CH2P_demonCornField));
    goals.push_back(dieBy("stand in the corn, the light down", [](Run&) {}));
    goals.push_back(continueFromDeath(rm_CH2P_scarecrow));
    all.push_back({.name = "ch2p-corn-unseen",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.run.timesIn(rm_CH2P_mortem.name) != 1)
                           return "the demon did not kill him once";
                       const auto& s = ch2p(judge.world());
                       if (s.CH2P_CORNDEMONSCORE != 0) return "the demon's count changed";
                       return {};
                   },
                   .startsWith = {{std::string(saveFile), savedAtTheScarecrow(false)}}});

    // The first ending: a new prologue from the hub, the road, the wreck, the corn, the corn
    // demon driven off three times, the church, the chalice's demon, the commandment walked by
    // its pages, the stair, the flashlight, the demon under the church, the child and the witch,
    // the end screen, and chapter 2 begun.
    goals = fromPowerOn;
    for (auto& g : upTheRoad(false)) goals.push_back(std::move(g));
    for (auto& g : std::vector<Goal>{
             driveOffTheCornDemon(),
             goInAtTheChurchDoor(),
             answerTheChalice(),
             walkTheCommandment(),
             takeTheFlashlight(),
             beatTheFinalDemon(),
             followTheChild(),
             readTheEndScreen(),
         })
        goals.push_back(std::move(g));
    all.push_back({.name = "ch2p-ending1",
                   .goals = std::move(goals),
                   .finalCheck = firstEndingEarned,
                   .startsWith = {{"ZQunlocks.csv", prologueUnlocked()}}});

    // The thrall's knife: in the thou room he lets it come with the light down, continues from
    // the crossing's save, and walks the commandment and down the stair.
    goals = fromPowerOn;
    goals.push_back(continueChapter2At(rm_CH2P_killRoom));
    goals.push_back(yieldToTheKnife());
    goals.push_back(walkTheCommandment());
    all.push_back({.name = "ch2p-knife",
                   .goals = std::move(goals),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       if (judge.run.timesIn(rm_CH2P_mortem.name) != 1)
                           return "the knife did not kill him once";
                       const auto& s = ch2p(judge.world());
                       if (s.CH2P_SECRETSTAIR != 1 || s.CH2P_THRALLATTACK != 2)
                           return "the commandment was not walked after the continue";
                       return {};
                   },
                   .startsWith = {{std::string(saveFile), savedAtTheCrossing()}}});

    // Every point: the road walked twice past the wreck for the thrall's run, the corn demon,
    // the pages of the church grounds, the church and every page and foe in it, the stair, the
    // flashlight, the demon under the church and the red page, the scarecrow cleansed, and the
    // second ending, to the full score's picture.
    goals = fromPowerOn;
    for (auto& g : upTheRoad(true)) goals.push_back(std::move(g));
    for (auto& g : std::vector<Goal>{
             driveOffTheCornDemon(),
             cleanseAndRead("cleanse the body in the grounds and read its page",
                            rm_CH2P_E_churchGrounds, spr_CH2P_rott),
             cleanseAndRead("cleanse the tomb and read its page", rm_CH2P_W_churchGrounds,
                            spr_CH2P_tomb),
             goInAtTheChurchDoor(),
             readThePageIn("read the page inside the door", rm_CH2P_churchEntrance),
             answerTheChalice(),
             walkTheCommandment(),
             takeTheFlashlight(),
             beatTheFinalDemon(),
             readThePageIn("read the red page in the basement", rm_CH2P_basement),
             backToTheScarecrow(),
         })
        goals.push_back(std::move(g));
    for (auto& g : secondEnding(readTheEndScreen())) goals.push_back(std::move(g));
    all.push_back({.name = "ch2p-666",
                   .goals = std::move(goals),
                   .finalCheck = fullScoreEarned,
                   .startsWith = {{"ZQunlocks.csv", prologueUnlocked()}}});
    return all;
}

} // namespace route
