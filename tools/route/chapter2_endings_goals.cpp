// Chapter 2's close played as a person plays it: John wakes in his room, walks his house, turns
// back from the doors he will not open, and either reads the letter under the front door or
// finds the kitchen's back door standing open; the ending plays (or is cut short), the end
// screen names it, and the hub has him again.
#include "tools/route/chapter2_endings_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/house/house.hpp"
#include "chapter2/john.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/state.hpp"

#include "shell/line_file.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/house.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace route {

namespace {

using engine::Type;
using Point = std::pair<double, double>;

Type walls() { return Type::of<chapter2::CH2_COLL>(); }
bool in(const Run& run, engine::RoomId room) { return run.inRoom(room.name); }

/// What he saw of the close, for the judge: the letter's words, the end screen's words and
/// their colour, and whether anything of the ending still sounded over the end screen.
struct Close {
    std::vector<Sight::Text> endScreen;
    bool heardOverEnd = false;
    bool refused = false; ///< John turned back at a door and said so
    bool backDoorSeen = false;
};
std::map<const Run*, Close>& closes() {
    static std::map<const Run*, Close> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// John free to walk: his figure answered the last presses.
Body freeJohn(Run& run) {
    const Body j = chapter2John(run);
    return j && j.canMove ? j : Body{};
}

/// Walks round the furniture to a spot by a side of the room, then on over that side; arrives
/// in the room beyond it.
Goal throughTheHouse(std::string name, engine::RoomId from, Point spot, Control side,
                     engine::RoomId to) {
    return {.name = std::move(name),
            .limit = 900,
            .arrived = [to](Run& run) { return in(run, to) && chapter2John(run); },
            .act =
                [from, spot, side](Run& run) {
                    if (!in(run, from)) return;
                    const Body j = freeJohn(run);
                    if (!j) return;
                    auto& pushing = run.memory.pushing;
                    if (pushing == 0 && !walkTo(run, j, walls(), spot.first, spot.second, 12))
                        return;
                    ++pushing;
                    run.hands.hold(side);
                },
            .inPlay = true};
}

/// Walks up to a door in `room` that John will not open, hears him say so while he stands
/// held, and walks on once his feet answer again.
Goal turnBackAt(std::string name, engine::RoomId room, Point door, Control into) {
    return {.name = std::move(name),
            .limit = 900,
            .arrived =
                [](Run& run) {
                    // He was held by his own words, they are gone, and he walks again.
                    return run.memory.pushing == 2 && run.sight.texts.empty() && freeJohn(run);
                },
            .act =
                [room, door, into](Run& run) {
                    if (!in(run, room)) return;
                    auto& m = run.memory;
                    const Body j = chapter2John(run);
                    if (!j) return;
                    // His words may stop him short of the door, as soon as he is on its sill.
                    if (m.pushing < 2 && !run.sight.texts.empty()) {
                        m.pushing = 2;
                        closes()[&run].refused = true;
                    }
                    if (m.pushing == 0) {
                        if (!j.canMove) return;
                        if (!walkTo(run, j, walls(), door.first, door.second, 10)) return;
                        m.pushing = 1;
                    }
                    if (m.pushing == 1) {
                        run.hands.hold(into);
                        return;
                    }
                    // Held while he speaks; then he tries a step back from the door.
                    if (run.sight.texts.empty())
                        run.hands.hold(into == Control::up ? Control::down : Control::up);
                }};
}

/// In the hall, the letter on the mat: walk into it and read it to its end; closing it takes
/// him to the road out of the valley.
Goal readTheLetter(int ending) {
    return {
        .name = "read the letter under the front door to its end",
        .limit = 2500,
        .arrived =
            [ending](Run& run) { return in(run, ending == 1 ? rm_CH2_ending01 : rm_CH2_ending02); },
        .act =
            [](Run& run) {
                if (readOpenNote(run)) return;
                if (!in(run, rm_CH2_johnHall)) return;
                if (const Body j = freeJohn(run)) walkInto(run, j, walls(), spr_CH2_lore);
            }};
}

/// The kitchen: the back door stands open on the dark yard, and he goes out through it.
Goal outOfTheBackDoor() {
    return {.name = "go out of the open back door into the yard",
            .limit = 900,
            .arrived = [](Run& run) { return in(run, rm_CH2_ending03); },
            .act =
                [](Run& run) {
                    if (!in(run, rm_CH2_johnKitchen)) return;
                    if (run.sight.shows(spr_CH2_johnBackDoor)) closes()[&run].backDoorSeen = true;
                    const Body j = freeJohn(run);
                    if (!j) return;
                    constexpr double doorX = 648, doorY = 300;
                    auto& pushing = run.memory.pushing;
                    if (pushing == 0 && !walkTo(run, j, walls(), doorX, doorY, 12)) return;
                    ++pushing;
                    run.hands.hold(Control::up);
                }};
}

/// The ending plays out to the end screen; in the second he holds the skip control a while
/// after the drive has begun, until it gives way.
Goal theEnding(int ending) {
    return {.name = fmt::format("see ending {} through to the end of the chapter", ending),
            .limit = 3000,
            .arrived = [](Run& run) { return in(run, rm_CH2_gameOver) && run.sight.drawn; },
            .act =
                [ending](Run& run) {
                    constexpr int skipAfter = 200;
                    if (ending == 2 && run.goalStep > skipAfter) run.hands.hold(Control::skip);
                }};
}

/// The end screen: he reads the ending's name, listens for what is still sounding, and
/// confirms.
Goal leaveTheEndScreen() {
    return {.name = "read the end screen and go on",
            .limit = 600,
            .arrived = [](Run& run) { return !in(run, rm_CH2_gameOver); },
            .act =
                [](Run& run) {
                    if (!run.sight.drawn) return;
                    auto& close = closes()[&run];
                    if (!run.sight.sounds.empty()) close.heardOverEnd = true;
                    if (run.sight.texts.empty()) return;
                    close.endScreen = run.sight.texts;
                    // A moment to take in the name of the ending, then on.
                    constexpr int readFor = 60;
                    if (run.goalStep > readFor) run.hands.tap(Control::confirm);
                }};
}

/// The words of a text as a reader takes them in, without its line breaks and spacing.
std::string wordsOf(std::string_view text) {
    std::string words;
    for (const char c : text)
        if (c != '#' && c != '\n' && c != '\r' && c != ' ') words += c;
    return words;
}

std::vector<double> valuesOf(const Judge& judge, std::string_view file) {
    std::vector<double> values;
    const auto text = shell::readUserFile(judge.world(), file);
    if (!text) return values;
    for (const auto line : shell::splitLines(*text))
        values.push_back(shell::readNumber(line).value_or(-1));
    return values;
}

} // namespace

std::string savedAtHome(int ending) {
    // Where the home card wakes him, with the house's sounds.
    constexpr double wakeX = 789, wakeY = 419;
    constexpr int houseSounds = 9;
    using Save = chapter2::CH2Save;
    void (*deeds)(Save&) = nullptr;
    if (ending == 2) deeds = [](Save& s) { s.CH2_GARCIAISALIVE = 0; };
    if (ending == 3)
        deeds = [](Save& s) { s.CH2_STALKER = s.CH2_CONFESSIONDEMON = s.CH2_MURDER = 1; };
    return chapter2SaveAt("rm_CH2_johnRoom", wakeX, wakeY, houseSounds, "rm_CH2_witchDefeated",
                          deeds);
}

std::vector<Goal> homeToTheEnd(int ending) {
    std::vector<Goal> goals{throughTheHouse("wake and go out into the hall", rm_CH2_johnRoom,
                                            {1180, 680}, Control::right, rm_CH2_johnHall)};
    if (ending == 1)
        goals.push_back(
            turnBackAt("try the back room's door", rm_CH2_johnHall, {1080, 330}, Control::up));
    if (ending != 3) {
        goals.push_back(readTheLetter(ending));
    } else {
        goals.push_back(throughTheHouse("on into the living room", rm_CH2_johnHall, {1180, 680},
                                        Control::right, rm_CH2_johnLiving));
        goals.push_back(
            turnBackAt("try the cellar door", rm_CH2_johnLiving, {1020, 930}, Control::down));
        goals.push_back(throughTheHouse("up into the kitchen", rm_CH2_johnLiving, {648, 330},
                                        Control::up, rm_CH2_johnKitchen));
        goals.push_back(outOfTheBackDoor());
    }
    goals.push_back(theEnding(ending));
    goals.push_back(leaveTheEndScreen());
    goals.push_back(reachRoom("be back in the hub", rm_ZQ_mainMenu, 3000));
    return goals;
}

std::string firstTwoEndingsSeen() {
    shell::Endings seen;
    seen.SP_CH2E1 = seen.SP_CH2E2 = 1;
    return shell::writeLines(seen, shell::endingFields());
}

std::string endingRecorded(const Judge& judge, int ending, int seenBefore) {
    auto& world = judge.world();
    const Run& run = judge.run;
    const auto& close = closes()[&run];
    // The letter: read in the first two endings, in the words of that ending; never in the
    // third, where the back door stood open instead.
    if (ending != 3) {
        constexpr int firstLetterLine = 26;
        const auto want = wordsOf(shell::LOC_gimmeNoteText(world, 1, firstLetterLine + ending - 1));
        const bool read = std::any_of(run.pagesRead.begin(), run.pagesRead.end(),
                                      [&](const std::string& p) { return wordsOf(p) == want; });
        if (!read) return fmt::format("the letter of ending {} was not read on the screen", ending);
    } else if (close.backDoorSeen) {
        return "the kitchen's back door stood shut in the third ending";
    }
    if (ending != 2 && !close.refused) return "John never turned back from a door of the house";
    // The end screen: the ending's name in its colour, and nothing of the ending left sounding.
    static constexpr engine::Colour titleColours[] = {65535, 8421504, 128};
    constexpr int firstTitle = 207;
    const int title = firstTitle + 2 * (ending - 1);
    const auto titleWords = wordsOf(shell::LOC_gimmeUIText(world, title));
    const auto shown =
        std::find_if(close.endScreen.begin(), close.endScreen.end(),
                     [&](const Sight::Text& t) { return wordsOf(t.utf8) == titleWords; });
    if (shown == close.endScreen.end())
        return fmt::format("the end screen did not name ending {}", ending);
    if (shown->colour != titleColours[ending - 1])
        return fmt::format("the end screen named ending {} in colour {}", ending, shown->colour);
    if (ending == 2 && close.heardOverEnd)
        return "something of the drive cut short still sounded over the end screen";
    // The files: this ending recorded, the prologue opened; with all three, the speed factors.
    const auto sp = valuesOf(judge, shell::endingsFile);
    constexpr std::size_t firstChapter2Line = 6;
    if (sp.size() != shell::endingFields().size())
        return fmt::format("{} has {} lines", shell::endingsFile, sp.size());
    if (sp[firstChapter2Line + static_cast<std::size_t>(ending) - 1] != 1)
        return fmt::format("{} does not record ending {}", shell::endingsFile, ending);
    const auto& unlocks = shell::globals(world).unlocks;
    if (unlocks.UNLOCK_CH2P != 1) return "the prologue was not opened";
    const int endingsSeen = seenBefore + 1;
    if ((unlocks.UNLOCK_CH2TURBO == 1) != (endingsSeen == 3))
        return fmt::format("the speed factors stand at {} after {} endings",
                           unlocks.UNLOCK_CH2TURBO, endingsSeen);
    const auto un = valuesOf(judge, shell::unlocksFile);
    if (un.empty()) return "the unlocks file was not written";
    // The storefront.
    auto& store = judge.store();
    if (!store.achieved("CHEEV_CH2_anyEnding")) return "CHEEV_CH2_anyEnding was not granted";
    if (store.stat(fmt::format("STAT_CH2_ending{}", ending)) != 1)
        return fmt::format("STAT_CH2_ending{} was not recorded", ending);
    if (store.stat("STAT_CH2_endings") != endingsSeen)
        return fmt::format("the storefront counts {} endings, not {}",
                           store.stat("STAT_CH2_endings"), endingsSeen);
    if (store.achieved("CHEEV_CH2_allEndings") != (endingsSeen == 3))
        return "CHEEV_CH2_allEndings does not follow the endings seen";
    return {};
}

std::vector<Route> homeRoutes(const std::vector<Goal>& toMenu) {
    std::vector<Route> all;
    for (int ending = 1; ending <= 3; ++ending) {
        auto goals = toMenu;
        goals.push_back(continueChapter2At(rm_CH2_johnRoom));
        for (auto& g : homeToTheEnd(ending)) goals.push_back(std::move(g));
        all.push_back(
            {.name = fmt::format("ch2-home-{}", ending),
             .goals = std::move(goals),
             .finalCheck = [ending](const Judge& judge) { return endingRecorded(judge, ending); },
             .startsWith = {{std::string(chapter2::saveFile), savedAtHome(ending)}}});
    }
    return all;
}

} // namespace route
