// Chapter 2's opening, played as a person plays it: Father Garcia through the Dunaways' flat,
// the boy in the cellar talked to and then worn down with the cross, after him up the stairs
// and out to the hallway, and John at the edge of the fields when it is over.

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tutorial/props.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tutorial.hpp"
#include "assets/hub/rooms.hpp"

#include <cmath>

namespace route {

namespace {

using engine::Type;

Type walls() { return Type::of<chapter2::CH2_COLL>(); }

/// Father Garcia's figure, the one the player steers in the opening (John walks unseen beneath
/// it): his walking sprites and his pose with the cross, framed as John's are.
const kit::Facings& garciaFacings() {
    static const kit::Facings f{spr_CH2_garciaDOWN, spr_CH2_garciaUP, spr_CH2_garciaRIGHT,
                                spr_CH2_garciaLEFT, spr_CH2_garciaCROSS};
    return f;
}

Body garcia(Run& run) { return chapter2Garcia(run); }
/// He is free to walk: his figure answered the last presses to walk.
bool free(const Body& b) { return b && b.canMove; }

/// The cross is lit: its reach shows round him on the picture.
bool crossLit(const Run& run) {
    for (engine::SpriteId s : {spr_CH2_actualHolyDOWN, spr_CH2_actualHolyUP,
                               spr_CH2_actualHolyRIGHT, spr_CH2_actualHolyLEFT})
        if (run.sight.shows(s)) return true;
    return false;
}

// Rows of the hub's screens on the way into chapter 2.
constexpr int mainStartRow = 0, beginChapter2Row = 2, pageNewGameRow = 2, newGameStartRow = 3;

/// Walks to a spot and then on past it, out over the room's edge that way.
void walkOut(Run& run, const Body& g, double x, double y, Control over) {
    auto& pushing = run.memory.pushing;
    if (pushing == 0 && !walkTo(run, g, walls(), x, y, 12)) return;
    ++pushing;
    run.hands.hold(over);
}

/// A goal of the chapter's rooms, played with the figure that `who` reads off the picture: he
/// does its act only while he is free to walk.
Goal play(Body (*who)(Run&), std::string name, int limit, std::function<bool(Run&)> arrived,
          std::function<void(Run&, const Body&)> act) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act = [act, who](Run& run) {
                const auto b = who(run);
                if (free(b)) act(run, b);
            }};
}

bool in(const Run& run, engine::RoomId room) { return run.inRoom(room.name); }

// Where the flat's ways out are: the bedroom's door, the cellar stairs and the front door.
constexpr double bedroomDoorX = 1230, bedroomDoorY = 710;
constexpr double stairsX = 1085, flatStairsY = 1000, cellarStairsTopY = 120;
constexpr double frontDoorX = 648, frontDoorY = 300;
/// The chapter's own saving icon, drawn in its corner.
constexpr engine::SpriteId savingIcon{"spr_CH2_saving"};
/// Where Garcia stands at the foot of the boy's bed, the cross facing up at him.
constexpr double bedsideX = 500, bedsideY = 610;
/// Past the pillar, toward the stairs, where the dark ends.
constexpr double pastPillarX = 1010, pastPillarY = 700;

/// At the boy's bedside through the talk: he is held while it lasts, and tries his feet now and
/// then, as a player does, until they answer again.
Goal hearTheBoyOut() {
    return {.name = "sit with the boy and hear him out",
            .limit = 1500,
            .arrived =
                [](Run& run) {
                    // Held once, he has since stepped off the spot where it held him.
                    const auto& m = run.memory;
                    const auto g = garcia(run);
                    return m.pushing == 1 && free(g) &&
                           std::hypot(g.x - m.goalX, g.y - m.goalY) > 2;
                },
            .act =
                [](Run& run) {
                    const auto g = garcia(run);
                    if (!g) return;
                    auto& m = run.memory;
                    if (!g.canMove && m.pushing == 0) {
                        m.pushing = 1;
                        m.goalX = g.x;
                        m.goalY = g.y;
                    }
                    if (!g.canMove) return;
                    if (m.pushing == 0 && !walkTo(run, g, walls(), bedsideX, bedsideY, 6)) return;
                    // A small step aside and back, to feel whether he may walk.
                    constexpr int tryFor = 4;
                    run.hands.hold((run.step / tryFor) % 2 ? Control::left : Control::right);
                }};
}

} // namespace

Body chapter2Garcia(Run& run) {
    // Until the first press Garcia stands at rest where the room put him, in a figure of no
    // facing. That figure is his own, not the one in the glass: he reads himself on from there.
    const auto rest = run.sight.first(spr_CH2_garcia);
    if (!rest || !run.sight.drawn) return body(run, garciaFacings(), walls());
    auto& self = run.self;
    self.at = run.step;
    self.seen = true;
    self.x = rest->x;
    self.y = rest->y;
    self.sprite = spr_CH2_garcia;
    Body b;
    b.seen = true;
    b.x = rest->x;
    b.y = rest->y;
    b.box = run.map.spriteBox(spr_CH2_garcia);
    b.pace = self.pace;
    b.canMove = true;
    return b;
}
Body chapter2John(Run& run) { return body(run, chapter2::johnFacings(), walls()); }

std::vector<Goal> chapter2Opening() {
    return {
        menus(
            "start a new chapter 2",
            {{rm_ZQ_mainMenu, mainStartRow},
             {rm_ZQ_begin, beginChapter2Row},
             {rm_ZQ_CH2, pageNewGameRow},
             {rm_ZQ_CH2NG, newGameStartRow}},
            [](Run& run) { return in(run, rm_CH2_tutStart) && free(garcia(run)); }, 2500),
        play(
            &garcia, "take the red nose off the carpet", 600,
            [](Run& run) {
                // It is gone from the carpet with the chime of a thing taken.
                return in(run, rm_CH2_tutStart) && run.sight.drawn &&
                       !run.sight.shows(spr_CH2_nasus) && run.sight.hears(sfx_CH2_itempickup);
            },
            [](Run& run, const Body& g) { walkInto(run, g, walls(), spr_CH2_nasus); }),
        play(
            &garcia, "go through to the living room", 600,
            [](Run& run) { return in(run, rm_CH2_apt); },
            [](Run& run, const Body& g) {
                walkOut(run, g, bedroomDoorX, bedroomDoorY, Control::right);
            }),
        play(
            &garcia, "go down to the cellar", 800,
            [](Run& run) { return in(run, rm_CH2_aptBasement); },
            [](Run& run, const Body& g) { walkOut(run, g, stairsX, flatStairsY, Control::down); }),
        hearTheBoyOut(),
        play(
            &garcia, "drive the thing out of him with the cross", 1500,
            [](Run& run) {
                // He screams as the thing gives, and the bulb goes out as he breaks loose: his
                // bed is empty on the picture. `pushing` keeps that the scream was heard.
                auto& heard = run.memory.pushing;
                if (run.sight.hears(sfx_CH2_mike_AAAA)) heard = 1;
                return heard == 1 && in(run, rm_CH2_aptBasement) && run.sight.drawn &&
                       !run.sight.shows(spr_CH2_bedMichael) &&
                       !run.sight.shows(spr_CH2_bedMichaelDamaged);
            },
            [](Run& run, const Body& g) {
                if (!walkTo(run, g, walls(), bedsideX, bedsideY, 10)) return;
                crossToward(run, g, garciaFacings(), Facing::up, crossLit(run));
            }),
        play(
            &garcia, "go after him up the stairs", 1500,
            [](Run& run) { return in(run, rm_CH2_apt); },
            [](Run& run, const Body& g) {
                if (g.x < pastPillarX - 20) {
                    walkTo(run, g, walls(), pastPillarX, pastPillarY, 12);
                    return;
                }
                walkOut(run, g, stairsX, cellarStairsTopY, Control::up);
            }),
        play(
            &garcia, "out through the broken front door", 800,
            [](Run& run) { return in(run, rm_CH2_aptHallway); },
            [](Run& run, const Body& g) { walkOut(run, g, frontDoorX, frontDoorY, Control::up); }),
        play(
            &garcia, "find him at the end of the hallway", 2500,
            [](Run& run) { return in(run, rm_CH2_johnStart); },
            [](Run& run, const Body& g) { walkTo(run, g, walls(), 980, 600, 6); }),
        {.name = "see the saving icon at the edge of the fields",
         .limit = 200,
         .arrived =
             [](Run& run) { return in(run, rm_CH2_johnStart) && run.sight.shows(savingIcon); },
         .act = [](Run&) {}},
    };
}

std::string chapter2SavedAtTheFields(const Judge& judge) {
    const auto text = shell::readUserFile(judge.world(), chapter2::saveFile);
    if (!text) return "sav_CH2.csv was not written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() != static_cast<std::size_t>(chapter2::saveLines))
        return "sav_CH2.csv has " + std::to_string(lines.size()) + " lines";
    if (lines[2] != "rm_CH2_johnStart") return "sav_CH2.csv was made in " + std::string(lines[2]);
    if (lines[3] != "696" || lines[4] != "606")
        return "sav_CH2.csv puts John at " + std::string(lines[3]) + ", " + std::string(lines[4]);
    return {};
}

} // namespace route
