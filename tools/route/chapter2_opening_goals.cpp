// Chapter 2's opening, played as a person plays it: Father Garcia through the Dunaways' flat,
// the boy in the cellar talked to and then worn down with the cross, after him up the stairs
// and out to the hallway, and John at the edge of the fields when it is over.

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tutorial/mike.hpp"
#include "chapter2/tutorial/props.hpp"

#include "kit/player.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/tutorial.hpp"
#include "assets/hub/rooms.hpp"

namespace route {

namespace {

using engine::Type;

Body garcia(Run& run) { return body(run, Type::of<chapter2::CH2_john>()); }
Type walls() { return Type::of<chapter2::CH2_COLL>(); }
bool free(const Body& b) { return b && b.walker->canmove == 1; }

// Rows of the hub's screens on the way into chapter 2.
constexpr int mainStartRow = 0, beginChapter2Row = 2, pageNewGameRow = 2, newGameStartRow = 3;

/// Walks to a spot and then on past it, out over the room's edge that way.
void walkOut(Run& run, const Body& g, double x, double y, Control over) {
    auto& pushing = run.memory.pushing;
    if (pushing == 0 && !walkTo(run, g, walls(), x, y, 12)) return;
    ++pushing;
    run.hands.hold(over);
}

/// A goal of the opening: he does its act only while he is free to walk.
Goal play(std::string name, int limit, std::function<bool(Run&)> arrived,
          std::function<void(Run&, const Body&)> act) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act = [act](Run& run) {
                const auto g = garcia(run);
                if (free(g)) act(run, g);
            }};
}

bool in(Run& run, engine::RoomId room) { return run.world.room() == room; }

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

} // namespace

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
            "take the red nose off the carpet", 600,
            [](Run& run) { return chapter2::ch2(run.world).CH2_NOSE == 1; },
            [](Run& run, const Body& g) {
                walkInto(run, g, walls(), Type::of<chapter2::CH2_nasus>());
            }),
        play(
            "go through to the living room", 600, [](Run& run) { return in(run, rm_CH2_apt); },
            [](Run& run, const Body& g) {
                walkOut(run, g, bedroomDoorX, bedroomDoorY, Control::right);
            }),
        play(
            "go down to the cellar", 800, [](Run& run) { return in(run, rm_CH2_aptBasement); },
            [](Run& run, const Body& g) { walkOut(run, g, stairsX, flatStairsY, Control::down); }),
        play(
            "sit with the boy and hear him out", 1500,
            [](Run& run) {
                const auto* mike = run.world.first<chapter2::CH2_bedMike>();
                return free(garcia(run)) && mike &&
                       mike->phase == chapter2::CH2_bedMike::Phase::exorcism;
            },
            [](Run& run, const Body& g) { walkTo(run, g, walls(), bedsideX, bedsideY, 6); }),
        play(
            "drive the thing out of him with the cross", 1500,
            [](Run& run) {
                // The bulb goes out as he breaks loose.
                return in(run, rm_CH2_aptBasement) && !run.sight.shows(spr_CH2_bedMichael) &&
                       !run.sight.shows(spr_CH2_bedMichaelDamaged);
            },
            [](Run& run, const Body& g) {
                if (!walkTo(run, g, walls(), bedsideX, bedsideY, 10)) return;
                crossToward(run, g, chapter2::johnFacings(), Facing::up,
                            kit::lightOf(run.world) != 0);
            }),
        play(
            "go after him up the stairs", 1500, [](Run& run) { return in(run, rm_CH2_apt); },
            [](Run& run, const Body& g) {
                if (g.self->x < pastPillarX - 20) {
                    walkTo(run, g, walls(), pastPillarX, pastPillarY, 12);
                    return;
                }
                walkOut(run, g, stairsX, cellarStairsTopY, Control::up);
            }),
        play(
            "out through the broken front door", 800,
            [](Run& run) { return in(run, rm_CH2_aptHallway); },
            [](Run& run, const Body& g) { walkOut(run, g, frontDoorX, frontDoorY, Control::up); }),
        play(
            "find him at the end of the hallway", 2500,
            [](Run& run) { return in(run, rm_CH2_johnStart); },
            [](Run& run, const Body& g) { walkTo(run, g, walls(), 980, 600, 6); }),
        {.name = "see the saving icon at the edge of the fields",
         .limit = 200,
         .arrived =
             [](Run& run) { return in(run, rm_CH2_johnStart) && run.sight.shows(savingIcon); },
         .act = [](Run&) {}},
    };
}

namespace {

// The ways through John's house: his room's door to the hall, the hall's to the living room,
// the doorway up to the kitchen, the kitchen's back door; and where Garcia's letter lies.
constexpr double houseDoorX = 1230, houseDoorY = 680;
constexpr double upDoorX = 648, upDoorY = 300;
constexpr double letterX = 648, letterY = 960;
constexpr int pageContinueRow = 1;

/// The end screen is up: he reads its titles and confirms, and the hub has him again.
Goal leaveEndScreen() {
    return {.name = "read the end of the chapter and go on",
            .limit = 1500,
            .arrived =
                [](Run& run) {
                    return in(run, rm_ZQ_newUnlocks2) || in(run, rm_ZQ_mainMenu) ||
                           in(run, rm_ZQ_Kolvest);
                },
            .act =
                [](Run& run) {
                    if (in(run, rm_CH2_gameOver) && !run.sight.texts.empty())
                        run.hands.tap(Control::confirm);
                }};
}

} // namespace

std::vector<Goal> chapter2Ending(int ending) {
    std::vector<Goal> goals{
        menus(
            "continue chapter 2 in John's house",
            {{rm_ZQ_mainMenu, mainStartRow},
             {rm_ZQ_begin, beginChapter2Row},
             {rm_ZQ_CH2, pageContinueRow}},
            [](Run& run) { return in(run, rm_CH2_johnRoom) && free(garcia(run)); }, 2500),
        play(
            "out into the hall", 600, [](Run& run) { return in(run, rm_CH2_johnHall); },
            [](Run& run, const Body& j) {
                walkOut(run, j, houseDoorX, houseDoorY, Control::right);
            }),
    };
    if (ending != 3) {
        goals.push_back(play(
            "pick up the letter under the front door", 600,
            [](Run& run) {
                return run.sight.showsPage(run.world.roomWidth(), run.world.roomHeight());
            },
            [](Run& run, const Body& j) {
                walkOut(run, j, letterX, letterY - 40, Control::down);
            }));
        goals.push_back({.name = "read Garcia's letter to its end",
                         .limit = 1500,
                         .arrived =
                             [ending](Run& run) {
                                 return in(run, ending == 1 ? rm_CH2_ending01 : rm_CH2_ending02);
                             },
                         .act = [](Run& run) { readOpenNote(run); }});
    } else {
        goals.push_back(play(
            "on into the living room", 600, [](Run& run) { return in(run, rm_CH2_johnLiving); },
            [](Run& run, const Body& j) {
                walkOut(run, j, houseDoorX, houseDoorY, Control::right);
            }));
        goals.push_back(play(
            "up into the kitchen", 600, [](Run& run) { return in(run, rm_CH2_johnKitchen); },
            [](Run& run, const Body& j) { walkOut(run, j, upDoorX, upDoorY, Control::up); }));
        goals.push_back(play(
            "out of the open back door", 600, [](Run& run) { return in(run, rm_CH2_ending03); },
            [](Run& run, const Body& j) { walkOut(run, j, upDoorX, upDoorY, Control::up); }));
    }
    goals.push_back(reachRoom("watch the ending to the end of the chapter", rm_CH2_gameOver, 2000));
    goals.push_back(leaveEndScreen());
    return goals;
}

std::string chapter2SavedAtTheFields(Run& run) {
    const auto text = shell::readUserFile(run.world, chapter2::saveFile);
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
