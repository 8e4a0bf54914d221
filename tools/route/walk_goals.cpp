#include "tools/route/walk_goals.hpp"

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/house/house.hpp"
#include "chapter3/walk/prompt.hpp"
#include "chapter3/walk/walk.hpp"

#include "shell/line_file.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/town.hpp"
#include "assets/chapter3/walk.hpp"
#include "assets/hub/rooms.hpp"

namespace route {

namespace {

using engine::Type;

const Type walls = chapter3Walls();

Body walker(Run& run) { return body(run, chapter3::walkFacings(), walls); }

/// The settings of a player who has switched the demons off, and the unlocks that let him.
std::string demonsOff() {
    shell::Settings s;
    s.ZQ_CONFIG_DEMONS = 0;
    return shell::writeLines(s, shell::settingsFields());
}
std::string demonsOptional() {
    shell::Unlocks u;
    u.UNLOCK_DEMONSOPTIONAL = 1;
    u.UNLOCK_OPTIONS_TOTAL = 1;
    return shell::writeLines(u, shell::unlockFields());
}

/// Words on the screen, in each of the languages the player may read them in.
struct Words {
    std::string_view english, japanese;
};
constexpr Words cardWords{"could never be", "存在しえない"};
constexpr Words leaveAsked{"Leave?", "出発しますか?"};

bool showsText(Run& run, Words words) {
    const auto wanted = run.japanese ? words.japanese : words.english;
    for (const auto& t : run.sight.texts)
        if (t.utf8.find(wanted) != std::string::npos) return true;
    return false;
}

/// Walks him on by `walk` in the room he is in, until he is in `to`.
Goal walkOn(std::string name, engine::RoomId to, std::function<void(Run&, const Body&)> walk,
            int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return run.inRoom(to.name) && walker(run).seen; },
            .act =
                [walk = std::move(walk)](Run& run) {
                    if (const Body w = walker(run)) walk(run, w);
                }};
}

/// Walks him through a way on that the picture shows, until he is in `to`.
Goal walkThrough(std::string name, DrawnWay way, engine::RoomId to, int limit = 400) {
    return walkOn(
        std::move(name), to,
        [way](Run& run, const Body& w) { route::walkThrough(run, w, walls, way); }, limit);
}

/// Walks him off the picture over a side of the room, until he is in `to`.
Goal walkOffTo(std::string name, kit::Side side, engine::RoomId to, int limit = 400) {
    return walkOn(
        std::move(name), to, [side](Run& run, const Body& w) { walkOff(run, w, walls, side); },
        limit);
}

/// Steps up to what the picture shows at (x, y), the window, the light or the coffee he has a
/// thought about, and sees it written in its box, and hears it when it is said.
Goal thinkThere(std::string name, double x, double y, engine::SoundId said = {},
                engine::SoundId saidJapanese = {}) {
    return {.name = std::move(name),
            .limit = 400,
            .arrived =
                [said, saidJapanese](Run& run) {
                    // He stands there a moment to read it.
                    constexpr int reading = 20;
                    const auto heard = run.japanese ? saidJapanese : said;
                    const bool there = run.sight.shows(spr_ND_textboxBigger) &&
                                       (!heard.valid() || run.sight.hears(heard));
                    run.memory.linger = there ? run.memory.linger + 1 : 0;
                    return run.memory.linger >= reading;
                },
            .act =
                [x, y](Run& run) {
                    if (const Body w = walker(run)) walkTo(run, w, walls, x, y, 10);
                }};
}

/// The walk from the main menu: its card, the slippers, the house's thoughts, the street's
/// neighbours, the game in the back yard, and the way out.
std::vector<Goal> theWalk() {
    std::vector<Goal> g;
    g.push_back(menus("choose Start with the demons off", {{rm_ZQ_mainMenu, 0}},
                      [](Run& run) { return run.inRoom(rm_NDW_intro.name); }));
    g.push_back({.name = "read the card to its end and go on",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.inRoom(rm_NDW_johnRoom.name); },
                 .act =
                     [](Run& run) {
                         if (showsText(run, cardWords)) run.hands.tap(Control::confirm);
                     }});
    g.push_back({.name = "watch him find his slippers",
                 .limit = 200,
                 .arrived =
                     [](Run& run) {
                         return run.memory.linger > 0 && walker(run).seen &&
                                !run.sight.shows(spr_NDW_CINE_slippersIntro);
                     },
                 .act =
                     [](Run& run) {
                         if (run.sight.shows(spr_NDW_CINE_slippersIntro)) run.memory.linger = 1;
                     }});
    g.push_back(thinkThere("think by the bedroom window", 608, 240));
    g.push_back(walkOffTo("walk to the hall", kit::Side::right, rm_NDW_johnHall));
    g.push_back(
        thinkThere("think under the hall light, aloud", 640, 420, vo_CH3_275, vo_JP_CH3_275));
    g.push_back(walkOffTo("walk to the living room", kit::Side::right, rm_NDW_johnLiving));
    g.push_back(walkOffTo("walk out of the front door", kit::Side::down, rm_NDW_johnHouseEXT));
    // The pickup comes down the street as he steps off the kerb: it brakes and waits for him.
    g.push_back({.name = "step into the street and see the pickup stop for him",
                 .limit = 300,
                 .arrived =
                     [](Run& run) {
                         const auto t = run.sight.first(spr_NDW_truckRIGHT);
                         if (!t) return false;
                         const bool still = std::abs(t->x - run.memory.lastX) < 0.5;
                         run.memory.lastX = t->x;
                         run.memory.stuck = still ? run.memory.stuck + 1 : 0;
                         return run.memory.stuck >= 5;
                     },
                 .act =
                     [](Run& run) {
                         if (const Body w = walker(run)) walkTo(run, w, walls, 760, 820);
                     }});
    g.push_back({.name = "step back onto the sidewalk and let it go by",
                 .limit = 300,
                 .arrived = [](Run& run) { return !run.sight.shows(spr_NDW_truckRIGHT); },
                 .act =
                     [](Run& run) {
                         if (const Body w = walker(run)) walkTo(run, w, walls, 760, 640);
                     }});
    g.push_back({.name = "wait on the sidewalk for Garcia and his dog to say hello",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.sight.hears(sfx_NDW_Garcia); },
                 .act =
                     [](Run& run) {
                         const auto garcia = run.sight.first(spr_NDW_GarciaWalkingDog);
                         const Body w = walker(run);
                         if (garcia && w && garcia->x > 0)
                             walkTo(run, w, walls, garcia->x + 60, 660);
                     }});
    g.push_back(walkOffTo("walk east along the street", kit::Side::right, rm_NDW_E_houseEXT));
    g.push_back({.name = "watch the neighbour mow his lawn",
                 .limit = 200,
                 .arrived =
                     [](Run& run) {
                         const auto m = run.sight.first(spr_NDW_guyMowing);
                         if (!m) return false;
                         if (run.memory.goalX < 0) run.memory.goalX = m->x;
                         return std::abs(m->x - run.memory.goalX) > 100;
                     },
                 .act = [](Run&) {}});
    g.push_back(walkOffTo("walk back west", kit::Side::left, rm_NDW_johnHouseEXT));
    g.push_back(walkOffTo("walk on west", kit::Side::left, rm_NDW_W_houseEXT));
    g.push_back({.name = "watch the children throw the ball",
                 .limit = 300,
                 .arrived = [](Run& run) { return run.sight.shows(spr_NDW_ball); },
                 .act = [](Run&) {}});
    g.push_back(walkOffTo("walk home", kit::Side::right, rm_NDW_johnHouseEXT));
    // His front door, at the top of the path up from the pavement.
    constexpr DrawnWay frontDoor{702, 430, kit::Side::up};
    g.push_back(walkThrough("go in at the front door", frontDoor, rm_NDW_johnLiving));
    g.push_back(walkOffTo("walk up into the kitchen", kit::Side::up, rm_NDW_johnKitchen));
    g.push_back(thinkThere("think by the coffee, aloud", 380, 320, vo_CH3_276, vo_JP_CH3_276));
    g.push_back(walkOffTo("go out of the back door", kit::Side::up, rm_NDW_JohnBackyard));
    g.push_back({.name = "step up to the table and play a rally",
                 .limit = 300,
                 .arrived = [](Run& run) { return run.sight.shows(spr_NDW_CINE_pingPong_b); },
                 .act =
                     [](Run& run) {
                         if (run.sight.shows(spr_NDW_CINE_pingPong_a)) {
                             // Escape while the game is on does nothing.
                             run.hands.tap(Control::pause);
                             return;
                         }
                         // The table stands in the middle of the yard: he steps up to its
                         // near side.
                         constexpr DrawnWay table{680, 600, kit::Side::up};
                         if (const Body w = walker(run)) walkThrough(run, w, walls, table);
                     }});
    g.push_back({.name = "see the game end and ask to leave",
                 .limit = 300,
                 .arrived = [](Run& run) { return showsText(run, leaveAsked); },
                 .act =
                     [](Run& run) {
                         if (!run.sight.shows(spr_NDW_CINE_pingPong_b) && walker(run).seen)
                             run.hands.tap(Control::pause);
                     }});
    g.push_back(
        {.name = "say No, walk a step, and ask again",
         .limit = 300,
         .arrived = [](Run& run) { return run.memory.linger == 2 && showsText(run, leaveAsked); },
         .act =
             [](Run& run) {
                 auto& m = run.memory;
                 if (m.linger == 0) {
                     // To No, then confirm.
                     if (run.goalStep < 3)
                         run.hands.tap(Control::right);
                     else if (showsText(run, leaveAsked))
                         run.hands.tap(Control::confirm);
                     else
                         m.linger = 1;
                     return;
                 }
                 if (m.linger == 1) {
                     const Body w = walker(run);
                     if (w && w.canMove) {
                         m.linger = 2;
                         return;
                     }
                     run.hands.hold(Control::down);
                     return;
                 }
                 run.hands.tap(Control::pause);
             }});
    g.push_back({.name = "say Yes, and the game starts again",
                 .limit = 600,
                 .arrived =
                     [](Run& run) {
                         return run.inRoom(rm_ZQ_mainMenu.name) &&
                                run.timesIn(rm_ZQ_mainMenu.name) >= 2;
                     },
                 .act =
                     [](Run& run) {
                         if (!showsText(run, leaveAsked)) return;
                         // He reads the question, goes back to Yes and takes it.
                         constexpr int reading = 20;
                         if (run.goalStep < reading) return;
                         if (run.goalStep < reading + 3)
                             run.hands.tap(Control::left);
                         else
                             run.hands.tap(Control::confirm);
                     }});
    return g;
}

/// The walk wrote no chapter-3 save, and left the settings as the player had them.
std::string nothingSaved(const Judge& judge) {
    if (shell::readUserFile(judge.world(), chapter3::saveFile))
        return "the walk wrote a chapter-3 save";
    if (shell::readUserFile(judge.world(), "sav_MM.csv")) return "the walk wrote a marathon save";
    return {};
}

// ---- The clinic's street ---------------------------------------------------------------------

/// Walks the chapter's John off the picture over a side of the room.
std::function<void(Run&)> johnOff(kit::Side side) {
    return [side](Run& run) {
        if (const Body j = chapter3John(run)) walkOff(run, j, walls, side);
    };
}

bool johnInTheStreet(Run& run) { return chapter3JohnFree(run, rm_clinicEXT01); }

std::vector<Goal> theStreet() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 at the clinic", rm_clinicEXT01));
    // He steps off the kerb into the near lane and waits there, looking the wrong way.
    g.push_back({.name = "stand in the road until the traffic comes",
                 .limit = 600,
                 .arrived = [](Run& run) { return run.inRoom(rm_mortem.name); },
                 .act =
                     [](Run& run) {
                         if (const Body j = chapter3John(run)) walkTo(run, j, walls, 870, 392);
                     }});
    g.push_back(continueFromTheDeathRoom(
        "continue from the death room, back at the clinic",
        [](Run& run) { return johnInTheStreet(run) && run.timesIn(rm_clinicStart.name) >= 2; },
        1200));
    // Along the sidewalk to the west, where the street goes on and on, and back.
    g.push_back({.name = "walk west along the sidewalk",
                 .limit = 400,
                 .arrived = [](Run& run) { return run.inRoom(rm_clinicEXT02.name); },
                 .act =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j) return;
                         if (j.y < 200)
                             walkTo(run, j, walls, j.x, 220);
                         else
                             walkOff(run, j, walls, kit::Side::left);
                     }});
    g.push_back(
        {.name = "walk on west past the last shop",
         .limit = 400,
         .arrived =
             [](Run& run) { return run.inRoom(rm_clinicEXTlost.name) && chapter3John(run).seen; },
         .act = johnOff(kit::Side::left)});
    // The same stretch again: he went out on the left and came in on the right of it.
    g.push_back({.name = "walk on west, and come into the same stretch again",
                 .limit = 400,
                 .arrived =
                     [](Run& run) {
                         const Body j = chapter3John(run);
                         if (!j || !run.inRoom(rm_clinicEXTlost.name)) return false;
                         constexpr double nearTheEdge = 200;
                         if (j.x < nearTheEdge) run.memory.linger = 1;
                         return run.memory.linger == 1 && j.x > run.map.width() - nearTheEdge;
                     },
                 .act = johnOff(kit::Side::left)});
    g.push_back(
        {.name = "turn back east, and come out where the shops are",
         .limit = 400,
         .arrived =
             [](Run& run) { return run.inRoom(rm_clinicEXT02.name) && chapter3John(run).seen; },
         .act = johnOff(kit::Side::right)});
    return g;
}

/// One death, counted in both of the storefront's death statistics, and the save still the
/// street's.
std::string runOverOnce(const Judge& judge) {
    for (const char* stat : {"STAT_GLOB_playerMortis", "STAT_GLOB_globalMortis"}) {
        const auto n = judge.store().stat(stat);
        if (n != 1) return std::string(stat) + " holds " + std::to_string(n) + ", not 1";
    }
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_clinicStart.name) return "the save is not the street's";
    return {};
}

} // namespace

std::string savedAtTheClinic() {
    chapter3::CH3Save save;
    save.room = std::string(rm_clinicStart.name);
    save.playerX = 870;
    save.playerY = 278;
    save.CH3_TURBO = 1;
    save.DAY = 1;
    save.CH3_AUDIOGROUP = 3;
    save.HASCROSS = 1;
    save.LASTROOM = save.DESTINATION = "rm_ZQ_CH3NG";
    return chapter3::saveText(save);
}

std::function<void(Run&)> johnInto(engine::SpriteId thing) {
    return [thing](Run& run) {
        if (const Body j = chapter3John(run)) walkInto(run, j, walls, thing);
    };
}

std::vector<Route> streetRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : theStreet()) goals.push_back(std::move(g));
    return {{.name = "ch3-street-death",
             .goals = std::move(goals),
             .finalCheck = runOverOnce,
             .startsWith = {{std::string(chapter3::saveFile), savedAtTheClinic()}}}};
}

std::vector<Route> walkRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : theWalk()) goals.push_back(std::move(g));
    return {{.name = "ndw-walk",
             .goals = std::move(goals),
             .finalCheck = nothingSaved,
             .startsWith = {{std::string(shell::settingsFile), demonsOff()},
                            {std::string(shell::unlocksFile), demonsOptional()}}}};
}

} // namespace route
