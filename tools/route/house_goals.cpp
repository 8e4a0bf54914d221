// The routes of John's house in chapter 3, from the save that a game writes as the October 28
// card comes up after the first flashback: the card, his bedroom with the cross, the notes that
// lie in the house, a quit to the title and a continue, the car and its question, the drive.

#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/house/car.hpp"
#include "chapter3/house/house.hpp"

#include "hub/chapter_pages.hpp"
#include "kit/pause.hpp"
#include "kit/warp.hpp"

#include "shell/line_file.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"
#include "assets/kit.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/sprites.hpp"

#include <cmath>

namespace route {

namespace {

using chapter3::johnFacings;
using engine::Type;
using Side = kit::Side;

// Handed to the walking helpers throughout this file as what John must go round.
const Type walls = chapter3Walls();

/// The save a game writes as the first morning's card comes up: the first flashback behind
/// him, John held out of sight where the flashback left him, its sounds loaded.
std::string cardSave() {
    // Builds on afterTheFirstFlashback, which sets no room, place, day or sound group; those are
    // filled in below.
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(rm_October28.name);
    save.playerX = 648;
    save.playerY = 540;
    save.DAY = 1;
    // backInHisRoom asks that the group with this same number be loaded after the continue, so the
    // two have to change together.
    save.CH3_AUDIOGROUP = 2;
    return chapter3::saveText(save);
}

Goal continueToTheCard(std::string name) {
    return continueChapter3Until(
        std::move(name),
        [](Run& run) { return run.inRoom(rm_October28.name) && run.sight.shows(MM_Oct28); }, 2000);
}

/// The card gives way to his bedroom, and there he raises the cross he woke with.
Goal raiseTheCrossInHisRoom() {
    // The act presses nothing while the card is up. Once John is seen in the bedroom it holds
    // confirm anew at each step, until the picture of him with the cross shows that the game took
    // it.
    return {.name = "wait out the card and raise the cross in the bedroom",
            .limit = 400,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_CH3_johnRoom.name) && run.sight.shows(spr_johnCROSS);
                },
            .act =
                [](Run& run) {
                    if (run.inRoom(rm_CH3_johnRoom.name) && chapter3John(run).seen)
                        run.hands.hold(Control::confirm);
                }};
}

/// Lets the cross down again, so that he can walk.
Goal lowerTheCross() {
    // The empty act is what does the work: with confirm no longer asked for, the cross comes down.
    // The goal belongs after raiseTheCrossInHisRoom and before any walking.
    return {.name = "lower the cross",
            .limit = 60,
            .arrived =
                [](Run& run) { return chapter3John(run).seen && !run.sight.shows(spr_johnCROSS); },
            .act = [](Run&) {}};
}

/// In the pause menu's book, reads every page there is to its end, turning on until the pages
/// come round again, and closes the book and the menu.
Goal readThePauseBook(std::size_t pages) {
    // searchAt counts the pages read to their end and wayRoom keeps the text of the last one
    // counted. The act opens the menu, goes to its notes row, scrolls and turns pages, and backs
    // out once the count is reached. `pages` has to match the notes he has taken by then, since a
    // smaller book could not give that many different pages in a row.
    return {.name = "read the house's notes in the pause menu's book",
            .limit = 2500,
            .arrived =
                [pages](Run& run) {
                    // The count alone is not enough: John must be seen, with no cursor and no page
                    // left on the screen, so that the next goal starts in play and not in a menu.
                    return run.memory.searchAt >= static_cast<int>(pages) &&
                           chapter3John(run).seen && !run.sight.cursorRow(spr_crosscursor) &&
                           !run.pageOpen;
                },
            .act =
                [pages](Run& run) {
                    auto& m = run.memory;
                    const double w = run.map.width(), h = run.map.height();
                    const auto page = run.sight.pageText(w, h);
                    run.pageOpen = page.has_value();
                    // Pause both opens and closes the menu, so the taps are spaced six steps
                    // apart; a tap at each step could open again what the last one closed.
                    if (m.searchAt >= static_cast<int>(pages)) {
                        // Out of the book and out of the menu.
                        if (run.goalStep % 6 == 0)
                            run.hands.tap(page ? Control::back : Control::pause);
                        return;
                    }
                    if (page) {
                        if (!run.sight.drawn) return;
                        if (!run.sight.showsPageEnd(w, h)) {
                            run.hands.tap(Control::down);
                            return;
                        }
                        // After the tap to the right the old page may stay on the screen a little
                        // longer. Comparing it with the last counted text keeps it from counting
                        // twice: page A makes searchAt 1, A seen again changes nothing, and B read
                        // to its end makes it 2.
                        if (*page != m.wayRoom) {
                            // readInTheHub later knows the pages by these very words.
                            run.pagesRead.insert(*page);
                            m.wayRoom = *page;
                            ++m.searchAt;
                        }
                        run.hands.tap(Control::right);
                        return;
                    }
                    // The pause menu's row is lowered by one before it is compared with notesRow,
                    // whereas the hub's rows are used as they come. No cursor and no page means
                    // that the menu is not open yet, so pause is tapped.
                    const auto row = run.sight.cursorRow(spr_crosscursor);
                    if (row)
                        chooseRow(run, *row - 1, kit::PauseMenu::notesRow);
                    else if (run.goalStep % 6 == 0)
                        run.hands.tap(Control::pause);
                }};
}

/// From the title, the hub's book of chapter 3's notes: on through its pages to each whose
/// words he read in the house.
Goal readInTheHub(std::size_t pages) {
    // Goes by way of the main menu, the chapter list and the chapter-3 page into the book, one
    // choice per room, then back out to the chapter page. It needs pagesRead filled beforehand by
    // takeAndRead or readThePauseBook; with nothing in it no page would match and the goal would
    // run to its limit.
    return {.name = "read the house's notes again on the hub's chapter-3 page",
            .limit = 4000,
            .arrived =
                [pages](Run& run) {
                    return run.memory.searchAt >= static_cast<int>(pages) &&
                           run.inRoom(rm_ZQ_CH3.name);
                },
            .act =
                [pages](Run& run) {
                    auto& m = run.memory;
                    const double w = run.map.width(), h = run.map.height();
                    if (run.inRoom(rm_ZQ_CH3Notes.name)) {
                        const auto page = run.sight.pageText(w, h);
                        if (!run.sight.drawn) return;
                        // All pages are counted, so he leaves the book. This stands before the
                        // matching below so that no further page is scrolled or counted.
                        if (m.searchAt >= static_cast<int>(pages)) {
                            if (run.goalStep % 6 == 0) run.hands.tap(Control::back);
                            return;
                        }
                        // A page whose words he did not read in the house is turned over without
                        // scrolling. One that he did read is scrolled to its end first, and counts
                        // once.
                        if (page && run.pagesRead.contains(*page) && *page != m.wayRoom) {
                            if (!run.sight.showsPageEnd(w, h)) {
                                run.hands.tap(Control::down);
                                return;
                            }
                            m.wayRoom = *page;
                            ++m.searchAt;
                        }
                        // Turning waits for a step divisible by four. A page counted at step 10
                        // stays up until 12, and at 11 and 12 wayRoom equals its text, so it is
                        // neither scrolled nor counted again.
                        if (run.goalStep % 4 == 0) run.hands.tap(Control::right);
                        return;
                    }
                    const auto cursor = run.sight.cursorRow(spr_ZQ_crossCursor);
                    if (!cursor) return;
                    if (run.inRoom(rm_ZQ_mainMenu.name)) chooseRow(run, *cursor, titleStartRow);
                    if (run.inRoom(rm_ZQ_begin.name)) chooseRow(run, *cursor, titleChapter3Row);
                    // The test on searchAt keeps him from opening the book again when he comes
                    // back out of it, which is where the goal ends.
                    if (run.inRoom(rm_ZQ_CH3.name) && m.searchAt < static_cast<int>(pages))
                        chooseRow(run, *cursor, hub::chapterPage::notesRow);
                }};
}

/// Walks up to the car's door and answers its question: No first, then, once he has stepped
/// away and come back, Yes.
Goal leaveInTheCar() {
    // Arriving on the road is not enough: searchAt must be 4, so a drive that began without the
    // No, the step away and the Yes does not pass.
    return {.name = "walk up to the car, say No to \"Leave?\", step away, come back and say Yes",
            .limit = 1500,
            .arrived =
                [](Run& run) { return run.inRoom(rm_roadIntro.name) && run.memory.searchAt == 4; },
            .act =
                [](Run& run) {
                    if (!run.inRoom(rm_CH3_johnHouseEXT.name)) return;
                    auto& m = run.memory;
                    // searchAt: 0 going to the car, 1 saying No, 2 stepping away, 3 back to
                    // the car, 4 saying Yes.
                    if (askedToLeave(run)) {
                        // While the question stays up after the first No, searchAt remains 1 and
                        // the No is given again. The step away starts once the question has gone.
                        if (m.searchAt <= 1) {
                            m.searchAt = 1;
                            answerNoToLeave(run);
                        } else {
                            // State 4 comes through here too, so the tap is repeated at every
                            // third step for as long as the question is up.
                            m.searchAt = 4;
                            if (run.goalStep % 3 == 0) run.hands.tap(Control::confirm);
                        }
                        return;
                    }
                    const Body j = chapter3John(run);
                    if (!j) return;
                    // The question has gone after the No. The spot to step back to is fixed once,
                    // 70 above where he stands: from y 500 he makes for 430. Worked out afresh at
                    // each step it would move along with him and never be reached.
                    if (m.searchAt == 1) {
                        m.searchAt = 2;
                        m.goalX = j.x;
                        m.goalY = j.y - 70;
                    }
                    if (m.searchAt == 2) {
                        if (walkTo(run, j, walls, m.goalX, m.goalY, 10)) m.searchAt = 3;
                        return;
                    }
                    // Both the first approach and the return end up here, as state 2 has returned
                    // above.
                    if (const auto car = run.sight.first(spr_CH1_car)) walkUpToTheCar(run, j, *car);
                },
            .inPlay = true};
}

/// The road: the car going along with the trees by it, then the clinic's street.
Goal driveToTheClinic() {
    // linger remembers that the car was seen on the road, because by the time the clinic's street
    // comes up that picture is gone. A drive that showed no car would not pass.
    return {.name = "watch the drive out to the clinic's street",
            .limit = 600,
            .arrived =
                [](Run& run) { return run.inRoom(rm_clinicStart.name) && run.memory.linger == 1; },
            .act =
                [](Run& run) {
                    if (run.inRoom(rm_roadIntro.name) && run.sight.shows(spr_CH1_car))
                        run.memory.linger = 1;
                }};
}

/// The save names the card, and John stands in his bedroom with the cross.
std::string backInHisRoom(const Judge& judge) {
    auto& w = judge.world();
    const auto text = shell::readUserFile(w, chapter3::saveFile);
    if (!text) return "no chapter-3 save is there";
    const auto lines = shell::splitLines(*text);
    if (lines.size() != static_cast<std::size_t>(chapter3::saveLines))
        return "the save does not hold its 191 lines";
    // The file is read after the last continue and must still name the card's room, which is where
    // cardSave put it.
    if (lines[4] != rm_October28.name) return "the save names " + std::string(lines[4]);
    if (!w.sound().groupLoaded(chapter3::audioGroupNamed(2)))
        return "the save's group of sounds was not loaded";
    if (w.room() != rm_CH3_johnRoom) return "the continue did not end in his bedroom";
    if (chapter3::ch3(w).HASCROSS != 1) return "he does not have the cross";
    // The route continues twice, before and after the quit to the title, so the card's room must
    // have been entered at least twice.
    if (judge.run.timesIn(rm_October28.name) < 2) return "the card did not come up each time";
    return {};
}

/// Out of the car, John walks the clinic's street.
Goal johnInTheClinicStreet() {
    return {.name = "see John walk in the clinic's street",
            .limit = 600,
            .arrived =
                [](Run& run) { return run.inRoom(rm_clinicEXT01.name) && chapter3John(run).seen; },
            .act =
                [](Run& run) {
                    // Down is held from the moment the street comes up, whether or not John is
                    // there yet, so he walks as soon as he can be moved.
                    if (run.inRoom(rm_clinicEXT01.name)) run.hands.hold(Control::down);
                }};
}

/// The drive was seen, the saving icon with it, and the day's sounds are the clinic's.
std::string savedOnTheRoad(const Judge& judge) {
    auto& w = judge.world();
    if (judge.run.timesIn(rm_roadIntro.name) != 1) return "the drive was not taken once";
    // cardSave has group 2 for the morning at home; the clinic's day has 3.
    if (chapter3::ch3(w).CH3_AUDIOGROUP != 3) return "the clinic's sounds are not the day's";
    if (!w.exists<chapter3::john>()) return "John is not there";
    return {};
}

// Looks at the shared notes, not at the chapter's own save, and then at whether the hub's book was
// entered at all.
std::string notesKept(const Judge& judge) {
    const auto& notes = shell::globals(judge.world()).notes;
    if (notes[shell::Note::UNLOCK_LORE_GARCIALETTER1] != 1 ||
        notes[shell::Note::UNLOCK_LORE_REMINDER] != 1)
        return "the notes file does not keep both notes";
    if (judge.run.timesIn(rm_ZQ_CH3Notes.name) < 1) return "the hub's book was never opened";
    return {};
}

} // namespace

// Works in two parts: walk to (x, y), in line with the way out, then push toward `side` until John
// is seen in `to`. The rooms of neighbouring goals must join up, since nothing is pressed outside
// `from`.
Goal walkThrough(std::string name, engine::RoomId from, double x, double y, Side side,
                 engine::RoomId to) {
    return {.name = std::move(name),
            .limit = 600,
            .arrived = [to](Run& run) { return run.inRoom(to.name) && chapter3John(run).seen; },
            .act =
                [from, x, y, side](Run& run) {
                    if (!run.inRoom(from.name)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto& m = run.memory;
                    // linger is set for good once he is within 12 of the spot. Without it, pushing
                    // on toward the way out would carry him off the spot and walkTo would pull him
                    // back.
                    if (m.linger == 0 && walkTo(run, j, walls, x, y, 12)) m.linger = 1;
                    if (m.linger == 0) return;
                    run.hands.hold(sideControl(side));
                    // While he pushes one way, he is steered back into line on the other axis.
                    // With a spot at y 680 and John at 672, going right, the correction is 8
                    // downward.
                    if (side == Side::up || side == Side::down)
                        holdToward(run, x - j.x, 0);
                    else
                        holdToward(run, 0, y - j.y);
                },
            .inPlay = true};
}

// The goal has two halves told apart by linger: walking into the note until its page opens, then
// reading until the page is closed and John is seen again.
Goal takeAndRead(std::string name, engine::RoomId room) {
    return {.name = std::move(name),
            .limit = 1500,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && !run.pageOpen && chapter3John(run).seen;
                },
            .act =
                [room](Run& run) {
                    const double w = run.map.width(), h = run.map.height();
                    // Refreshed before anything else, since the arrival test relies on this flag
                    // to know that the page has been closed.
                    run.pageOpen = run.sight.showsPage(w, h);
                    if (run.pageOpen) {
                        if (const auto page = run.sight.pageText(w, h)) run.pagesRead.insert(*page);
                        run.memory.linger = 1;
                        readOpenNote(run);
                        return;
                    }
                    // Once a page has been open he walks no further, so he does not go into
                    // another note while the goal is ending.
                    if (run.memory.linger == 1 || !run.inRoom(room.name)) return;
                    if (const Body j = chapter3John(run)) walkInto(run, j, walls, spr_CH3_lore);
                },
            .inPlay = true};
}

void walkUpToTheCar(Run& run, const Body& j, const Sight::Sprite& car) {
    // He comes to its side from the pavement, at its middle.
    const auto box = run.map.spriteBox(car.sprite);
    // The box is taken relative to the car's own position. A car at (600, 800) with a box from
    // -100 to 200 across and its top at -80 gives x 650 and y 680, from where he pushes down into
    // it.
    constexpr double onThePavement = 40;
    walkThrough(
        run, j, walls,
        {car.x + (box.left + box.right) / 2, car.y + box.top - onThePavement, kit::Side::down});
}

// Finds the question by its words on the screen, in English or Japanese, wherever they stand
// within a drawn text.
bool askedToLeave(const Run& run) {
    for (const auto& t : run.sight.texts)
        if (t.utf8.find("Leave?") != std::string::npos ||
            t.utf8.find("出発しますか") != std::string::npos)
            return true;
    return false;
}

// Returns true for as long as the question is up, even on steps without a tap, so a caller can
// tell that John should not be walked. It keeps its own time in searchAt, so a goal that calls it
// cannot use that field for anything else.
bool answerYesToLeave(Run& run) {
    if (!askedToLeave(run)) return false;
    // He reads the question before he answers; the cross stands before Yes as it comes.
    auto& m = run.memory;
    // One is added so that 0 can go on meaning that the question has not been seen. First seen at
    // step 100 it stores 101; at step 120 the wait comes to 20, and as 120 divides by three,
    // confirm is tapped there.
    if (m.searchAt == 0) m.searchAt = run.goalStep + 1;
    constexpr int readsIt = 20;
    if (run.goalStep + 1 - m.searchAt >= readsIt && run.goalStep % 3 == 0)
        run.hands.tap(Control::confirm);
    return true;
}

// The goals form one chain, each starting where the last one ends. The cross has to be lowered
// before the first walk, and the walks lead from bedroom to hall to living room to street, where
// the car stands.
std::vector<Goal> morningFromTheWaking() {
    return {
        {.name = "wake in 2007",
         .limit = 400,
         .arrived = [](Run& run) { return run.sight.shows(spr_FB1_johnWakeUp); },
         .act = [](Run&) {}},
        {.name = "see the October 28 card",
         .limit = 400,
         .arrived =
             [](Run& run) { return run.inRoom(rm_October28.name) && run.sight.shows(MM_Oct28); },
         .act = [](Run&) {}},
        raiseTheCrossInHisRoom(),
        lowerTheCross(),
        walkThrough("out of the bedroom into the hall", rm_CH3_johnRoom, 1250, 680, Side::right,
                    rm_CH3_johnHall),
        walkThrough("on into the living room", rm_CH3_johnHall, 1250, 680, Side::right,
                    rm_CH3_johnLiving),
        walkThrough("out of the front door into the street", rm_CH3_johnLiving, 1020, 980,
                    Side::down, rm_CH3_johnHouseEXT),
        leaveInTheCar(),
        driveToTheClinic(),
        johnInTheClinicStreet(),
    };
}

std::string droveToTheClinic(const Judge& judge) { return savedOnTheRoad(judge); }

// Holds what the flashback leaves behind and no more. The caller still has to set the room, John's
// place, the day and the sound group before writing it out, as cardSave does.
chapter3::CH3Save afterTheFirstFlashback() {
    chapter3::CH3Save save;
    save.CH3_TURBO = 1;
    save.FB1 = 1;
    save.FB1_1FENTRANCE = 1;
    save.FB1_1FKITCHEN = 1;
    save.FB1_B1ENTRANCE = 1;
    save.FB1_B1RITUALROOM = 1;
    save.FB1_WARPTOATTIC = 1;
    save.LASTROOM = save.DESTINATION = "rm_ZQ_CH3NG";
    return save;
}

std::vector<Route> houseRoutes(const std::vector<Goal>& fromPowerOn) {
    // Shared by both routes, so it is copied into each and not moved.
    const std::vector<std::pair<std::string, std::string>> atTheCard{
        {std::string(chapter3::saveFile), cardSave()}};
    std::vector<Route> all;

    auto goals = fromPowerOn;
    for (auto& g :
         {continueToTheCard("continue chapter 3 at the October 28 card"), raiseTheCrossInHisRoom(),
          lowerTheCross(), quitToTitle(),
          continueToTheCard("continue again: the card comes up again"), raiseTheCrossInHisRoom()})
        goals.push_back(g);
    all.push_back({.name = "ch3-continue",
                   .goals = std::move(goals),
                   .finalCheck = backInHisRoom,
                   .startsWith = atTheCard});

    // The list was moved into the first route, so it is filled afresh from fromPowerOn before
    // anything is added. The 2 given to both books below is the number of notes taken on the way,
    // the letter and the list; another takeAndRead here would change both.
    goals = fromPowerOn;
    for (auto& g :
         {continueToTheCard("continue chapter 3 at the October 28 card"), raiseTheCrossInHisRoom(),
          lowerTheCross(),
          walkThrough("out of the bedroom into the hall", rm_CH3_johnRoom, 1250, 680, Side::right,
                      rm_CH3_johnHall),
          takeAndRead("take Ernesto's letter from under the door and read it", rm_CH3_johnHall),
          walkThrough("on into the living room", rm_CH3_johnHall, 1250, 680, Side::right,
                      rm_CH3_johnLiving),
          walkThrough("up into the kitchen", rm_CH3_johnLiving, 648, 300, Side::up,
                      rm_CH3_johnKitchen),
          takeAndRead("take John's list and read it", rm_CH3_johnKitchen), readThePauseBook(2),
          quitToTitle(), readInTheHub(2)})
        goals.push_back(g);
    all.push_back({.name = "ch3-notes",
                   .goals = std::move(goals),
                   .finalCheck = notesKept,
                   .startsWith = atTheCard});

    return all;
}

} // namespace route
