#include "tools/route/daycare_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"

#include "shell/line_file.hpp"
#include "shell/store.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

#include <array>

namespace route {

namespace {

using engine::Type;
using kit::Side;

const Type walls = chapter3Walls();

/// The save the October 30 card writes: the first two days behind John, the third begun.
chapter3::CH3Save atTheThirdCard() {
    chapter3::CH3Save save = savedAtAMorningCard(rm_October30, 3, 12);
    save.PARKOUTSIDEAPTS = save.ENTERAPTS = 1;
    return save;
}

/// The save of the cubby room, written as John first came in at the back door.
chapter3::CH3Save inTheCubbyRoom() {
    chapter3::CH3Save save = atTheThirdCard();
    save.room = std::string(rm_DC1.name);
    save.playerX = 279;
    save.playerY = 842;
    save.DCPARK = save.DCMM = 1;
    save.LASTROOM = std::string(rm_DC_behind.name);
    return save;
}

/// The save the gates below write while they stand open: the boards turned and the stair
/// taken, John come down it through the underworld's card.
chapter3::CH3Save atTheOpenGates() {
    chapter3::CH3Save save = inTheCubbyRoom();
    save.room = std::string(rm_GL1_gates.name);
    save.playerX = 651;
    save.playerY = 889;
    save.DCEXITTOGL = 1;
    save.LASTROOM = std::string(rm_DC2.name);
    constexpr int underworldSounds = 16;
    save.CH3_AUDIOGROUP = underworldSounds;
    return save;
}

/// The lot: the car pulls in past the police car that leaves, and John gets out.
Goal outOfTheCar() {
    return {.name = "watch the car pull into the lot past the police car and get out",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return chapter3JohnFree(run, rm_DC_start) && run.sight.shows(spr_aptCar) &&
                           run.memory.linger == 1;
                },
            .act =
                [](Run& run) {
                    if (run.inRoom(rm_DC_start.name) && run.sight.shows(spr_DC_copCar))
                        run.memory.linger = 1;
                }};
}

/// The card room shows an area's card.
Goal seeTheCard(std::string name, engine::SpriteId card) {
    return {.name = std::move(name),
            .limit = 300,
            .arrived = [card](Run& run) { return run.inRoom(rm_MM.name) && run.sight.shows(card); },
            .act = [](Run&) {}};
}

/// The way in, round past the police to the back door and through the card to the cubbies.
std::vector<Goal> inAtTheBack() {
    Goal backDoor =
        walkThrough("in at the back door under its light", rm_DC_behind, 744, 260, Side::up, rm_MM);
    backDoor.arrived = [](Run& run) { return run.inRoom(rm_MM.name); };
    return {
        walkOffInto("round to the front of the building, where the police are", Side::left,
                    rm_DC_standoff),
        walkOffInto("up the path round the building's side to the back", Side::up, rm_DC_behind),
        backDoor,
        seeTheCard("see the daycare's card", spr_MM_daycare),
        reachRoom("wait out the card into the cubby room", rm_DC1, 400),
    };
}

/// The song of the four drawn on the play room's wall between the boards: read close.
Goal readTheSong() {
    return {.name = "read the drawing of the song between the boards",
            .limit = 400,
            .arrived = [](Run& run) { return run.sight.shows(spr_CL_DCdrawing09); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j) return;
                    for (const auto& d : run.sight.all(spr_DC_pinnedDrawing)) {
                        constexpr int theSong = 8;
                        if (d.frame != theSong) continue;
                        constexpr double halfSheet = 27, belowIt = 80;
                        walkTo(run, j, walls, d.x + halfSheet, d.y + belowIt, 6);
                    }
                }};
}

/// The colours the song's drawing gives the four: the moon orange, the cup purple, the bird
/// blue, the star red, as a tint of the boards shows them.
struct Wanted {
    engine::SpriteId board;
    engine::Colour colour;
};
const std::array<Wanted, 4> theSong{{
    {spr_DC_motherMoon, chapter3::rgb(255, 118, 0)},
    {spr_DC_daughterChalice, chapter3::rgb(192, 0, 192)},
    {spr_DC_spiritBird, chapter3::rgb(0, 0, 192)},
    {spr_DC_fallenStar, chapter3::rgb(192, 0, 0)},
}};

/// Each board in turn, from below with the cross: held up on it until its colour changes, let
/// down a moment and up again, until it shows the song's colour; then on to the next.
Goal turnTheBoards() {
    return {.name = "turn the four boards to the song's colours with the cross",
            .limit = 2500,
            .arrived =
                [](Run& run) {
                    const auto stair = run.sight.first(spr_DC_secretStair);
                    return stair && stair->frame == 3;
                },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto& m = run.memory;
                    const auto& facings = chapter3::johnFacings();
                    // The cross comes down whenever the button is not held.
                    if (m.searchAt >= static_cast<int>(theSong.size())) return;
                    const bool lit = run.sight.shows(spr_johnCROSS);
                    const Wanted& want = theSong[static_cast<std::size_t>(m.searchAt)];
                    const auto board = run.sight.first(want.board);
                    if (!board) return;
                    if (board->colour == want.colour) {
                        ++m.searchAt;
                        m.linger = 0;
                        return;
                    }
                    // Below its middle, close under the wall.
                    constexpr double boardMiddle = 60, underTheWall = 300;
                    if (m.linger == 0) {
                        if (!walkTo(run, j, walls, board->x + boardMiddle, underTheWall, 6)) return;
                        m.linger = 1;
                        m.searchScore = static_cast<int>(board->colour);
                    }
                    if (m.linger == 1) {
                        crossToward(run, j, facings, Facing::up, lit);
                        if (static_cast<int>(board->colour) != m.searchScore) m.linger = 2;
                        return;
                    }
                    // A moment with the cross down before it goes up again.
                    constexpr int downFor = 4;
                    if (++m.linger > 1 + downFor) {
                        m.linger = 1;
                        m.searchScore = static_cast<int>(board->colour);
                    }
                },
            .inPlay = true};
}

Goal upFromTheGates() {
    return walkThrough("back up the stair into the play room", rm_GL1_gates, 648, 1000, Side::down,
                       rm_DC2);
}

/// Down the stair under the rug, through the underworld's card, into the gates.
std::vector<Goal> downTheStair() {
    return {
        Goal{.name = "walk down the open stair",
             .limit = 300,
             .arrived = [](Run& run) { return run.inRoom(rm_MM.name); },
             .act =
                 [](Run& run) {
                     const Body j = chapter3John(run);
                     const auto stair = run.sight.first(spr_DC_secretStair);
                     if (!j || !stair) return;
                     constexpr double halfStair = 81, down = 44;
                     walkTo(run, j, walls, stair->x + halfStair, stair->y + down, 4);
                 },
             .inPlay = true},
        seeTheCard("see the underworld's card", spr_MM_underworld),
        Goal{.name = "come to the gates below",
             .limit = 400,
             .arrived = [](Run& run) { return chapter3JohnFree(run, rm_GL1_gates); },
             .act = [](Run&) {}},
        upFromTheGates(),
    };
}

/// Up out of the gates and out of the daycare the way he came in: through the play room and
/// the cubby room, out of the back door and round the building's side past the police, to the
/// lot.
std::vector<Goal> backOutToTheLot() {
    return {
        upFromTheGates(),
        walkThrough("up into the cubby room", rm_DC2, 918, 180, Side::up, rm_DC1),
        walkThrough("out of the back door", rm_DC1, 276, 1000, Side::down, rm_DC_behind),
        walkOffInto("down round the building's side into the yard", Side::down, rm_DC_standoff),
        walkOffInto("right into the lot", Side::right, rm_DC_start),
    };
}

/// The two pictures of the night at home, either of which ends the day: John on the edge of his
/// bed, or at the kitchen table under the lamp.
bool theNightAtHome(Run& run) {
    return (run.inRoom(rm_CH3_day3Night1.name) && run.sight.shows(spr_CH3_day3NightBed)) ||
           (run.inRoom(rm_CH3_day3Night2.name) && run.sight.shows(spr_CH3_day3NightTable));
}

/// The road home by night, the lamps lit, and the night at home it comes to.
std::vector<Goal> homeForTheNight() {
    return {
        Goal{.name = "watch the drive home by night, the lamps lit",
             .limit = 400,
             .arrived = [](Run& run) { return run.memory.linger == 1 && theNightAtHome(run); },
             .act =
                 [](Run& run) {
                     if (run.inRoom(rm_roadOutro.name) && run.sight.shows(spr_CH1_carNight) &&
                         run.sight.shows(spr_CH1_headBeam))
                         run.memory.linger = 1;
                 }},
        Goal{.name = "see the night at home to its fade",
             .limit = 400,
             .arrived = [](Run& run) { return !theNightAtHome(run); },
             .act = [](Run&) {}},
    };
}

/// The daycare left by car after the gates, and the night at home: once each.
std::string droveHomeForTheNight(const Judge& judge) {
    const auto& run = judge.run;
    if (run.timesIn(rm_roadOutro.name) != 1) return "the drive home was not taken once";
    if (run.timesIn(rm_CH3_day3Night1.name) + run.timesIn(rm_CH3_day3Night2.name) != 1)
        return "the night at home was not shown once";
    if (chapter3::ch3(judge.world()).GL1gateClosed != 0) return "the first gate was shut";
    return {};
}

std::string theLastSaveIs(engine::World& w, engine::RoomId room) {
    const auto text = shell::readUserFile(w, chapter3::saveFile);
    if (!text) return "no chapter-3 save";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != room.name)
        return "the last save is not " + std::string(room.name) + "'s";
    return {};
}

std::string wentDownAndCameBack(const Judge& judge) {
    auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (s.DAY != 3) return "the day is not October 30";
    if (s.DCPARK != 1) return "the car did not park in the lot";
    if (s.DCMM != 1) return "the cubby room was not reached through the card";
    if (s.DCEXITTOGL != 1) return "the stair was not taken through the underworld's card";
    if (!judge.store().achieved("CHEEV_CH3_dc")) return "the stair's achievement was not granted";
    if (w.room() != rm_DC2) return "he is not back in the play room";
    if (!w.sound().playing(bgm_DC)) return "the daycare's tune is not heard";
    return theLastSaveIs(w, rm_GL1_gates);
}

/// From the cubby room down through the play room and the art room to the front hall, and out
/// of its front door.
std::vector<Goal> outOfTheFrontDoor() {
    Goal out = walkThrough("out of the front door into the yard", rm_DC4, 648, 1000, Side::down,
                           rm_DC_standoff);
    out.arrived = [](Run& run) { return run.inRoom(rm_DC_standoff.name); };
    return {
        walkThrough("down into the play room", rm_DC1, 1010, 1000, Side::down, rm_DC2),
        walkThrough("down into the art room", rm_DC2, 648, 1000, Side::down, rm_DC3),
        walkOffInto("left into the front hall", Side::left, rm_DC4),
        out,
        Goal{.name = "hear the cop shout, and the shots",
             .limit = 300,
             .arrived =
                 [](Run& run) { return run.memory.linger == 1 && run.sight.shows(spr_copBullet); },
             .act =
                 [](Run& run) {
                     if (run.sight.hears(vo_CH3_107, vo_JP_CH3_107)) run.memory.linger = 1;
                 }},
        Goal{.name = "be shot down in the yard",
             .limit = 200,
             .arrived = [](Run& run) { return run.sight.shows(spr_CINE_deathByCop); },
             .act = [](Run&) {}},
        continueFromTheDeathRoom("from the death room back to the cubby room",
                                 [](Run& run) { return chapter3JohnFree(run, rm_DC1); }),
    };
}

} // namespace

std::vector<Route> daycareRoutes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;
    auto goals = fromPowerOn;
    for (auto& g : fromTheCardToTheCar("continue chapter 3 at the October 30 card", rm_October30))
        goals.push_back(std::move(g));
    goals.push_back(reachRoom("watch the drive to the daycare", rm_DC_start, 600));
    goals.push_back(outOfTheCar());
    for (auto& g : inAtTheBack()) goals.push_back(std::move(g));
    goals.push_back(walkThrough("down into the play room", rm_DC1, 1010, 1000, Side::down, rm_DC2));
    goals.push_back(readTheSong());
    goals.push_back(turnTheBoards());
    for (auto& g : downTheStair()) goals.push_back(std::move(g));
    all.push_back(
        {.name = "ch3-daycare",
         .goals = std::move(goals),
         .finalCheck = wentDownAndCameBack,
         .startsWith = {{std::string(chapter3::saveFile), chapter3::saveText(atTheThirdCard())}}});

    // The day's end from the gates' save, and each of the two ends of the last night.
    for (const auto& [name, end] :
         {std::pair{"ch3-day3-home", NightEnd::allred}, {"ch3-day3-home-dark", NightEnd::dark}}) {
        auto home = fromPowerOn;
        home.push_back(continueChapter3At("continue chapter 3 at the gates", rm_GL1_gates));
        for (auto& g : backOutToTheLot()) home.push_back(std::move(g));
        home.push_back(leaveByCar(rm_DC_start, spr_aptCar, toTheDriversDoor(), rm_roadOutro, 900));
        for (auto& g : homeForTheNight()) home.push_back(std::move(g));
        for (auto& g : theLastNight(end)) home.push_back(std::move(g));
        for (auto& g : wakeIntoOctober31()) home.push_back(std::move(g));
        all.push_back({.name = name,
                       .goals = std::move(home),
                       .finalCheck =
                           [](const Judge& judge) {
                               if (auto fault = droveHomeForTheNight(judge); !fault.empty())
                                   return fault;
                               return wokeIntoTheLastNight(judge);
                           },
                       .startsWith = {{std::string(chapter3::saveFile),
                                       chapter3::saveText(atTheOpenGates())}}});
    }

    auto standoff = fromPowerOn;
    standoff.push_back(continueChapter3At("continue chapter 3 in the cubby room", rm_DC1));
    for (auto& g : outOfTheFrontDoor()) standoff.push_back(std::move(g));
    all.push_back(
        {.name = "ch3-standoff",
         .goals = std::move(standoff),
         .finalCheck = [](const Judge& judge) -> std::string {
             auto& w = judge.world();
             if (chapter3::ch3(w).DC_OPENFIRE != 0) return "the police still shoot";
             if (judge.run.deaths != 1) return "he did not die once";
             return theLastSaveIs(w, rm_DC1);
         },
         .startsWith = {{std::string(chapter3::saveFile), chapter3::saveText(inTheCubbyRoom())}}});
    return all;
}

} // namespace route
