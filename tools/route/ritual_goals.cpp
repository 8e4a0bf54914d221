// The night of the rite, the second flashback of chapter 3, from the save the game writes as
// John comes into the cleared room: the four readings from the book, Bob and Cindy down the
// stairs, up with them through the cellar to the kitchen, the talk there, back down alone to
// Allred on the floor and his cross, the waking, the October 29 card and John's bedroom.

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/flashbacks/house.hpp"
#include "chapter3/flashbacks/kitchen.hpp"

#include "kit/warp.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

namespace route {

namespace {

using chapter3::johnFacings;
using engine::Type;

const Type walls = chapter3Walls();

/// The save a game writes as John comes into the cleared room on the night of the rite: the
/// first day behind him, the sounds of the way home loaded.
std::string riteSave() {
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(rm_1986_ritualroom2.name);
    save.playerX = 734;
    save.playerY = 420;
    save.DAY = 2;
    save.CH3_AUDIOGROUP = 11;
    save.HASCROSS = 1;
    return chapter3::saveText(save);
}

void keepToTheRoom(Run& run) { keepToThe1986Room(run); }

/// A line of the night stands on the screen.
bool someoneSpeaks(const Run& run) { return !run.sight.texts.empty(); }

Goal continueToTheRite() {
    return continueChapter3Until(
        "continue chapter 3 in the cleared room: Amy's laugh",
        [](Run& run) {
            return run.inRoom(rm_1986_ritualroom2.name) && run.sight.shows(spr_CINE_FB2Amy);
        },
        2000);
}

/// Waits out Amy's laugh and Allred's two lines, until the book lies on its crate.
Goal waitForTheBook() {
    return {.name = "watch Amy laugh, hear Allred, and see the book on its crate",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return chapter3John(run).seen && (run.sight.shows(spr_ritualeRomanum) ||
                                                      run.sight.shows(spr_ritualeRomanumFlashing));
                },
            .act = [](Run& run) { keepToTheRoom(run); }};
}

/// Walks to the book where it lies now and reads from it; the reading and the casting are
/// watched through until he stands free again.
Goal readFromTheBook(int reading) {
    return {.name = "walk to the book and read the rite from it, time " + std::to_string(reading),
            .limit = 900,
            .arrived = [](Run& run) { return run.memory.linger == 2 && chapter3John(run).seen; },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    auto& m = run.memory;
                    if (run.sight.shows(spr_CINE_FB2John_a) ||
                        run.sight.shows(spr_CINE_FB2John_b)) {
                        m.linger = 1;
                        return;
                    }
                    if (m.linger == 1) {
                        m.linger = 2;
                        return;
                    }
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto book = run.sight.first(spr_ritualeRomanum);
                    if (!book) book = run.sight.first(spr_ritualeRomanumFlashing);
                    if (book) walkTo(run, j, walls, book->x, book->y + 20, 6);
                }};
}

/// The fourth reading brings Bob and Cindy down; Amy asks for her mother and Allred sends John
/// up with them. Once nobody speaks any more the way out at the top is open.
Goal hearThemOut() {
    return {
        .name = "see Bob and Cindy come down and hear Amy and Allred out",
        .limit = 900,
        .arrived =
            [](Run& run) { return run.memory.linger > 0 && run.goalStep > run.memory.linger + 20; },
        .act =
            [](Run& run) {
                keepToTheRoom(run);
                auto& m = run.memory;
                const bool family =
                    run.sight.shows(spr_bob_FRONT) || run.sight.shows(spr_cindy_FRONT);
                if (family) m.searchAt = 1;
                if (m.searchAt == 1 && someoneSpeaks(run)) m.searchScore = 1;
                if (m.searchScore == 1 && !someoneSpeaks(run) && m.linger == 0)
                    m.linger = run.goalStep;
                if (someoneSpeaks(run)) m.linger = 0;
            }};
}

Goal through(std::string name, engine::RoomId from, Way1986 way, engine::RoomId to) {
    return into1986Room(std::move(name), from, way, to);
}

/// In the kitchen he walks in among them and stands while they talk; when the last word has
/// been said he knows what he has to do.
Goal talkInTheKitchen() {
    // The talk has pauses in it: only a long silence ends it.
    constexpr int silence = 60;
    return {.name = "walk into the kitchen with Bob and Cindy and hear the talk out",
            .limit = 900,
            .arrived =
                [](Run& run) {
                    return run.memory.linger > 0 && run.goalStep > run.memory.linger + silence;
                },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    auto& m = run.memory;
                    if (someoneSpeaks(run)) {
                        m.searchAt = 1;
                        m.linger = 0;
                        return;
                    }
                    if (m.searchAt == 1) {
                        if (m.linger == 0) m.linger = run.goalStep;
                        return;
                    }
                    const Body j = chapter3John(run);
                    if (j) walkTo(run, j, walls, 640, 600, 20);
                }};
}

/// Allred on the floor, Amy gone: he walks to the cross where it lies and takes it up.
Goal takeUpTheCross() {
    return {.name = "find Allred on the floor and take up his cross",
            .limit = 600,
            .arrived = [](Run& run) { return run.sight.shows(spr_johnCROSSsp); },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    const Body j = chapter3John(run);
                    const auto cross = run.sight.first(spr_CH3_FB2_cross);
                    if (j && cross) walkTo(run, j, walls, cross->x, cross->y, 4);
                }};
}

/// The raised cross, his words to her, the waking and the card of October 29.
Goal wakeToOctober29() {
    return {.name = "hold up the cross, wake in 2007 and see the October 29 card",
            .limit = 700,
            .arrived =
                [](Run& run) { return run.inRoom(rm_October29.name) && run.sight.shows(MM_Oct29); },
            .act = [](Run&) {}};
}

} // namespace

std::vector<Goal> theRiteNight() {
    using chapter3::obj_1986_HOUSE_DOWN_scrntrig;
    using chapter3::obj_1986_HOUSE_L_scrntrig;
    using chapter3::obj_1986_HOUSE_R_scrntrig;
    using chapter3::obj_1986_HOUSE_stairtrig;
    using chapter3::obj_1986_HOUSE_UP_scrntrig;
    std::vector<Goal> goals;
    goals.push_back(waitForTheBook());
    for (int reading = 1; reading <= 4; ++reading) goals.push_back(readFromTheBook(reading));
    for (auto& g : {
             hearThemOut(),
             through("up out of the room with Bob and Cindy behind him", rm_1986_ritualroom2,
                     Way1986::up, rm_1986_B1_underliving2),
             through("east under the house", rm_1986_B1_underliving2, Way1986::right,
                     rm_1986_B1_underkitchen2),
             through("down to the foot of the stairs", rm_1986_B1_underkitchen2, Way1986::down,
                     rm_1986_B1_entrance2),
             through("up the stairs to the kitchen", rm_1986_B1_entrance2, Way1986::stairs,
                     rm_1986_kitchen2),
             talkInTheKitchen(),
             through("back down the stairs alone", rm_1986_kitchen2, Way1986::stairs,
                     rm_1986_B1_entrance2),
             through("up under the kitchen", rm_1986_B1_entrance2, Way1986::up,
                     rm_1986_B1_underkitchen2),
             through("west under the living room", rm_1986_B1_underkitchen2, Way1986::left,
                     rm_1986_B1_underliving2),
             through("down to the cleared room", rm_1986_B1_underliving2, Way1986::down,
                     rm_1986_ritualroom2),
             takeUpTheCross(),
             wakeToOctober29(),
             reachRoom("wait out the card into his bedroom", rm_CH3_johnRoom, 400),
         })
        goals.push_back(g);
    return goals;
}

/// What the night leaves behind: the rite over, the kitchen talked in, the cross his, the
/// second day begun and saved at its card.
std::string livedTheNight(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.FB2_A != 1) return "the rite did not end";
    if (s.FB2_B != 1) return "the kitchen was never reached";
    if (s.FB2_C != 1) return "the talk in the kitchen was not heard out";
    if (s.HASCROSS != 1) return "John does not hold the cross";
    if (s.DAY != 2) return "the day is not October 29";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_October29.name) return "the card did not save";
    return {};
}

std::vector<Route> ritualNightRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    goals.push_back(continueToTheRite());
    for (auto& g : theRiteNight()) goals.push_back(std::move(g));
    return {{.name = "ch3-rite",
             .goals = std::move(goals),
             .finalCheck = livedTheNight,
             .startsWith = {{std::string(chapter3::saveFile), riteSave()}}}};
}

} // namespace route
