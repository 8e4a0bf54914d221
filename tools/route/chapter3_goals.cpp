#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/flashbacks/house.hpp"
#include "chapter3/flashbacks/visit.hpp"

#include "hub/chapter_pages.hpp"

#include "kit/pause.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/sprites.hpp"

namespace route {

engine::Type chapter3Walls() { return engine::Type::of<chapter3::COLL>(); }

Body chapter3John(Run& run) { return body(run, chapter3::johnFacings(), chapter3Walls()); }

Body dreamJohn(Run& run) {
    static const kit::Facings then{spr_CH1_johnDOWN, spr_CH1_johnUP, spr_CH1_johnRIGHT,
                                   spr_CH1_johnLEFT, spr_CH1_johnCROSS};
    for (const auto pose : {then.down, then.up, then.right, then.left, then.cross})
        if (run.sight.shows(pose)) return body(run, then, chapter3Walls());
    return chapter3John(run);
}

bool chapter3JohnFree(Run& run, engine::RoomId room) {
    const Body j = chapter3John(run);
    return run.inRoom(room.name) && j.seen && j.canMove;
}

Goal walkJohnOffTo(std::string name, kit::Side side, engine::RoomId to, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [side](Run& run) {
                    if (const Body j = chapter3John(run)) walkOff(run, j, chapter3Walls(), side);
                }};
}

Goal continueChapter3Until(std::string name, std::function<bool(Run&)> arrived, int limit) {
    return menus(std::move(name),
                 {{rm_ZQ_mainMenu, titleStartRow},
                  {rm_ZQ_begin, titleChapter3Row},
                  {rm_ZQ_CH3, hub::chapterPage::continueRow}},
                 std::move(arrived), limit);
}

Goal continueChapter3At(std::string name, engine::RoomId room) {
    return continueChapter3Until(std::move(name),
                                 [room](Run& run) { return chapter3JohnFree(run, room); });
}

chapter3::CH3Save savedAtAMorningCard(engine::RoomId card, int day, int group) {
    chapter3::CH3Save save = afterTheFirstFlashback();
    save.room = std::string(card.name);
    save.playerX = 648;
    save.playerY = 540;
    save.DAY = day;
    save.CH3_AUDIOGROUP = group;
    save.HASCROSS = 1;
    save.ENTERCLINIC = save.JEFFREY = save.GURNEY = save.RESCUED = 1;
    return save;
}

Goal walkOffInto(std::string name, kit::Side side, engine::RoomId to, int limit) {
    Goal g = walkJohnOffTo(std::move(name), side, to, limit);
    g.inPlay = true;
    return g;
}

void answerNoToLeave(Run& run) {
    const auto cursor = run.sight.first(spr_garciaCrossCursor);
    if (cursor && cursor->x < run.map.width() / 2)
        run.hands.tap(Control::right);
    else if (cursor && run.goalStep % 3 == 0)
        run.hands.tap(Control::confirm);
}

WalkUpToTheCar toTheDriversDoor() {
    return [](Run& run, const Body& j, const Sight::Sprite& car) {
        // Beside the door, a little below where the car's picture stands.
        constexpr double alongTheDoor = 40, atTheDoor = 45;
        walkTo(run, j, chapter3Walls(), car.x + alongTheDoor, car.y + atTheDoor);
    };
}

Goal leaveByCar(engine::RoomId room, engine::SpriteId car, WalkUpToTheCar walkUp,
                engine::RoomId drive, int limit) {
    return {.name = "walk up to the car and say Yes to \"Leave?\"",
            .limit = limit,
            .arrived = [drive](Run& run) { return run.inRoom(drive.name); },
            .act =
                [room, car, walkUp = std::move(walkUp)](Run& run) {
                    if (!run.inRoom(room.name) || answerYesToLeave(run)) return;
                    const Body j = chapter3John(run);
                    const auto drawn = run.sight.first(car);
                    if (j && drawn) walkUp(run, j, *drawn);
                }};
}

std::vector<Goal> fromTheCardToTheCar(std::string continueName, engine::RoomId card) {
    using kit::Side;
    return {
        continueChapter3Until(std::move(continueName),
                              [card](Run& run) { return run.inRoom(card.name); }),
        reachRoom("wait out the card into his bedroom", rm_CH3_johnRoom, 400),
        walkThrough("out of the bedroom into the hall", rm_CH3_johnRoom, 1250, 680, Side::right,
                    rm_CH3_johnHall),
        walkThrough("on into the living room", rm_CH3_johnHall, 1250, 680, Side::right,
                    rm_CH3_johnLiving),
        walkThrough("out of the front door into the street", rm_CH3_johnLiving, 1020, 980,
                    Side::down, rm_CH3_johnHouseEXT),
        leaveByCar(rm_CH3_johnHouseEXT, spr_CH1_car, walkUpToTheCar, rm_roadIntro, 1200),
    };
}

namespace {

constexpr int pageNewGameRow = 2, newGameStartRow = 3;

/// From the main menu to chapter 3's new game, started at its first speed.
std::vector<Goal> newChapter3() {
    return {
        menus("open chapter 3's new game",
              {{rm_ZQ_mainMenu, titleStartRow},
               {rm_ZQ_begin, titleChapter3Row},
               {rm_ZQ_CH3, pageNewGameRow}},
              [](Run& run) { return run.inRoom(rm_ZQ_CH3NG.name); }),
        menus(
            "start it and see the car on the road of 1986", {{rm_ZQ_CH3NG, newGameStartRow}},
            [](Run& run) { return run.inRoom(rm_1986road.name) && run.sight.shows(spr_allredCar); },
            1500),
    };
}

/// Holds the skip control through the drive, letting go now and then: a hold begun before the
/// drive counts only once it has been let go.
Goal skipTheDrive() {
    return {.name = "hold the skip through the drive to the house",
            .limit = 400,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_1986_houseEXT.name) && chapter3John(run).seen &&
                           run.sight.shows(spr_saving);
                },
            .act =
                [](Run& run) {
                    constexpr int hold = 14, rest = 2;
                    if (run.inRoom(rm_1986road.name) && run.goalStep % (hold + rest) < hold)
                        run.hands.hold(Control::skip);
                }};
}

/// A few steps up the path toward the porch: he is free to walk.
Goal walkUpThePath() {
    return {.name = "walk up the path toward the porch",
            .limit = 200,
            .arrived =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    return j.seen && j.y < 700;
                },
            .act = [](Run& run) { run.hands.hold(Control::up); }};
}

/// Pauses and sees the menu's cursor on resume; then resumes.
Goal pauseAndResume() {
    return {.name = "pause, see the menu, and resume",
            .limit = 200,
            .arrived =
                [](Run& run) {
                    return run.memory.linger > 0 && chapter3John(run).seen &&
                           !run.sight.cursorRow(spr_crosscursor);
                },
            .act =
                [](Run& run) {
                    const auto row = run.sight.cursorRow(spr_crosscursor);
                    if (row && run.memory.linger == 0) {
                        run.memory.linger = run.goalStep;
                        return;
                    }
                    if (row) {
                        chooseRow(run, *row - 1, kit::PauseMenu::resumeRow);
                        return;
                    }
                    if (run.memory.linger == 0 && run.goalStep % 6 == 0)
                        run.hands.tap(Control::pause);
                }};
}

Goal continueChapter3() {
    return continueChapter3Until(
        "continue chapter 3 where it was saved",
        [](Run& run) { return run.inRoom(rm_1986_houseEXT.name) && chapter3John(run).seen; }, 2000);
}

/// The chapter's save names the house's front, and John stands there again.
std::string savedAtTheHouse(const Judge& judge) {
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() != static_cast<std::size_t>(chapter3::saveLines))
        return "the save does not hold its 191 lines";
    if (lines[4] != rm_1986_houseEXT.name) return "the save names " + std::string(lines[4]);
    if (!judge.world().exists<chapter3::john>()) return "John is not there after the continue";
    return {};
}

// ---- The first flashback walked, from the car to Amy in the chair --------------------------

engine::Type walls() { return chapter3Walls(); }

void keepToTheRoom(Run& run) { keepToThe1986Room(run); }

/// Walks through a way the picture of the room he is in shows.
void through1986(Run& run, const Body& j, Way1986 way) {
    if (const auto drawn = way1986(run.map.room(), way)) walkThrough(run, j, walls(), *drawn);
}

/// Father Allred as the picture shows him, in any of his facings.
std::optional<Sight::Sprite> allredSeen(const Run& run) {
    for (const auto s : {spr_AllredDOWN, spr_AllredUP, spr_AllredSIDE_a})
        if (auto seen = run.sight.first(s)) return seen;
    return std::nullopt;
}

/// Watches the drive and the talk in the car through to the house's front, where the game is
/// saved with its icon.
Goal rideWithAllred() {
    return {.name = "ride out with Allred, hear him in the car, and arrive at the house",
            .limit = 2500,
            .arrived =
                [](Run& run) {
                    return run.inRoom(rm_1986_houseEXT.name) && run.timesIn(rm_FB1_car.name) > 0 &&
                           chapter3John(run).seen && run.savingSeenAt > 0;
                },
            .act = [](Run&) {}};
}

/// Walks up the path behind Allred to the front door, which opens on the hall. Cutting the
/// door short, he holds the skip while it opens: the hall comes before the door's own end.
Goal inAtTheDoor(bool cut = false) {
    return {.name = cut ? "walk up to the porch and cut the door short to the hall"
                        : "walk up to the porch and in at the door",
            .limit = 900,
            .arrived =
                [cut](Run& run) {
                    return run.inRoom(rm_1986_1F_entrance.name) && chapter3John(run).seen &&
                           run.timesIn(rm_FB1_openDoor.name) > 0 &&
                           (!cut || run.memory.searchAt < chapter3::CINE_FB1_openDoor::hallAt);
                },
            .act =
                [cut](Run& run) {
                    keepToTheRoom(run);
                    if (cut && run.inRoom(rm_FB1_openDoor.name)) {
                        ++run.memory.searchAt;
                        run.hands.hold(Control::skip);
                        return;
                    }
                    if (!run.inRoom(rm_1986_houseEXT.name)) return;
                    const Body j = chapter3John(run);
                    if (j) through1986(run, j, Way1986::porch);
                }};
}

/// Waits while Allred talks to the family in a room, and once he has gone on out of it, walks
/// out after him by `way` into `next`.
Goal afterAllred(std::string name, engine::RoomId here, engine::RoomId next, Way1986 way,
                 int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = [next](Run& run) { return run.inRoom(next.name) && chapter3John(run).seen; },
            .act =
                [here, way](Run& run) {
                    keepToTheRoom(run);
                    if (!run.inRoom(here.name)) return;
                    // While he stands in the room the talk is not over.
                    if (allredSeen(run)) {
                        run.memory.linger = run.goalStep;
                        return;
                    }
                    const Body j = chapter3John(run);
                    if (j && run.goalStep > run.memory.linger + 10) through1986(run, j, way);
                }};
}

/// In the cellar's foot he walks on ahead, so that Allred follows, and goes up the far doorway.
Goal upFromTheCellar() {
    return {
        .name = "walk ahead of Allred in the cellar and up through its doorway",
        .limit = 900,
        .arrived =
            [](Run& run) { return run.inRoom(rm_1986_ATTIC_boss.name) && chapter3John(run).seen; },
        .act =
            [](Run& run) {
                keepToTheRoom(run);
                if (!run.inRoom(rm_1986_B1_entrance.name)) return;
                const Body j = chapter3John(run);
                if (!j) return;
                // First to the middle of the cellar, where Allred comes after him.
                if (run.memory.linger == 0) {
                    if (walkTo(run, j, walls(), 640, 500, 30)) run.memory.linger = 1;
                    return;
                }
                if (run.memory.linger < 40) {
                    ++run.memory.linger;
                    return;
                }
                through1986(run, j, Way1986::up);
            }};
}

/// The attic, where every sound has stopped: he walks up to her.
Goal upToAmyInTheAttic() {
    return {.name = "in the silent attic, walk up to Amy",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    return run.memory.linger == 1 && run.inRoom(rm_1986_B1_underkitchen.name) &&
                           chapter3John(run).seen && allredSeen(run).has_value();
                },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    if (!run.inRoom(rm_1986_ATTIC_boss.name)) return;
                    // Nothing is to be heard up here, the drive's music and the storm included.
                    if (run.memory.linger == 0)
                        run.memory.linger =
                            run.sight.hears(bgm_FB1) || run.sight.hears(bgm_thunderousLoop) ? 2 : 1;
                    const Body j = chapter3John(run);
                    const auto amy = run.sight.first(spr_FB1_amyInAttic);
                    if (j && amy) walkTo(run, j, walls(), amy->x, amy->y + 40, 12);
                }};
}

/// Through the cellar with Allred behind him, to the room Bob cleared, and up to Allred there.
Goal toTheChairRoom() {
    return {.name = "on through the cellar with Allred to the last room, and up to him there",
            .limit = 1500,
            .arrived = [](Run& run) { return run.inRoom(rm_FB1_amyInChair.name); },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    const Body j = chapter3John(run);
                    if (!j) return;
                    if (run.inRoom(rm_1986_B1_underkitchen.name))
                        through1986(run, j, Way1986::left);
                    if (run.inRoom(rm_1986_B1_underliving.name)) through1986(run, j, Way1986::down);
                    if (run.inRoom(rm_1986_ritualroom.name)) {
                        const auto allred = allredSeen(run);
                        if (allred) walkTo(run, j, walls(), allred->x, allred->y + 90, 20);
                    }
                }};
}

/// From the hall, after Allred through the kitchen, the cellar and the attic, to the room of
/// the chair.
std::vector<Goal> throughTheVisit() {
    return {afterAllred("hear Allred greet the family, and follow him to the kitchen",
                        rm_1986_1F_entrance, rm_1986_kitchen, Way1986::up, 900),
            afterAllred("hear Bob and Allred in the kitchen, and follow him down the stairs",
                        rm_1986_kitchen, rm_1986_B1_entrance, Way1986::stairs, 900),
            upFromTheCellar(), upToAmyInTheAttic(), toTheChairRoom()};
}

/// Amy in the chair, watched through to the last glimpse of her.
Goal amyInTheChair() {
    return {.name = "watch Amy in the chair to the last glimpse of her",
            .limit = 1200,
            .arrived =
                [](Run& run) {
                    return run.memory.linger > 0 && !run.sight.shows(spr_FB1_amySneakPeek);
                },
            .act =
                [](Run& run) {
                    keepToTheRoom(run);
                    if (run.sight.shows(spr_FB1_amySneakPeek)) run.memory.linger = run.goalStep;
                }};
}

/// What the first flashback leaves behind: its talks had and the attic seen, and John woken in
/// 2007 on the first of the four days.
std::string walkedFlashback1(const Judge& judge) {
    const auto& s = chapter3::ch3(judge.world());
    if (s.FB1_1FENTRANCE != 1) return "Allred's talk in the hall was not heard out";
    if (s.FB1_1FKITCHEN != 1) return "Allred's talk in the kitchen was not heard out";
    if (s.FB1_WARPTOATTIC != 1) return "the attic was never seen";
    if (s.DAY != 1) return "John did not wake on October 28";
    return {};
}

// ---- The first morning again, every scene that may be cut short cut short ------------------

/// Lets the drive play out to the car, where Allred talks.
Goal driveToTheCar() {
    return {.name = "watch the drive out to the talk in the car",
            .limit = 1500,
            .arrived = [](Run& run) { return run.inRoom(rm_FB1_car.name); },
            .act = [](Run&) {}};
}

/// Holds the skip control from the step it arrives in: a scene made before the hold began cuts
/// itself short after ten held steps.
Goal holdToCut(std::string name, std::function<bool(Run&)> arrived, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act = [](Run& run) { run.hands.hold(Control::skip); }};
}

/// Holds the skip from the first sight of Amy in the chair: the chair is cut to the last
/// glimpse of her, and the hold runs on into the waking, which was made under it and so goes
/// on for as long as the control is not let go.
Goal cutTheChairAndHoldOn() {
    constexpr int heldOver = 20;
    return {.name = "cut Amy in the chair short, and hold on into the waking, which goes on",
            .limit = 200,
            .arrived = [](Run& run) { return run.memory.searchAt >= heldOver; },
            .act =
                [](Run& run) {
                    run.hands.hold(Control::skip);
                    if (run.sight.shows(spr_FB1_johnWakeUp)) ++run.memory.searchAt;
                }};
}

/// Lets the control go for a step and holds it again: now the waking is cut to the day's card.
Goal letGoAndCutTheWaking() {
    return {.name = "let go once and hold: the waking is cut to the day's card",
            .limit = 25,
            .arrived =
                [](Run& run) { return run.inRoom(rm_October28.name) && run.sight.shows(MM_Oct28); },
            .act =
                [](Run& run) {
                    if (run.goalStep > 0) run.hands.hold(Control::skip);
                }};
}

/// Every scene of the morning was cut and the day still began: the card saved, John woken.
std::string cutThroughTheMorning(const Judge& judge) {
    if (std::string why = walkedFlashback1(judge); !why.empty()) return why;
    if (judge.run.timesIn(rm_FB1_car.name) != 1) return "the car's talk was not come to once";
    const auto text = shell::readUserFile(judge.world(), chapter3::saveFile);
    if (!text) return "no chapter-3 save was written";
    const auto lines = shell::splitLines(*text);
    if (lines.size() < 5 || lines[4] != rm_October28.name) return "the card did not save";
    return {};
}

} // namespace

std::vector<Route> chapter3Routes(const std::vector<Goal>& fromPowerOn) {
    std::vector<Route> all;
    auto goals = fromPowerOn;
    for (auto& g : newChapter3()) goals.push_back(std::move(g));
    for (auto& g :
         {skipTheDrive(), walkUpThePath(), pauseAndResume(), quitToTitle(), continueChapter3()})
        goals.push_back(g);
    all.push_back({.name = "ch3-frame", .goals = std::move(goals), .finalCheck = savedAtTheHouse});
    for (auto& r : houseRoutes(fromPowerOn)) all.push_back(std::move(r));
    for (auto& r : ritualNightRoutes(fromPowerOn)) all.push_back(std::move(r));
    for (auto& r : dreamRoutes(fromPowerOn)) all.push_back(std::move(r));
    // The chapter's first morning from power-on: the road, the talk in the car, the house's
    // front, the visit with Allred, the attic, the chair.
    auto morning = fromPowerOn;
    for (auto& g : newChapter3()) morning.push_back(std::move(g));
    morning.push_back(rideWithAllred());
    morning.push_back(inAtTheDoor());
    for (auto& g : throughTheVisit()) morning.push_back(std::move(g));
    morning.push_back(amyInTheChair());
    for (auto& g : morningFromTheWaking()) morning.push_back(std::move(g));
    all.push_back(
        {.name = "ch3-morning", .goals = std::move(morning), .finalCheck = [](const Judge& judge) {
             auto wrong = walkedFlashback1(judge);
             return wrong.empty() ? droveToTheClinic(judge) : wrong;
         }});
    // The same morning with every scene that may be cut short cut short by a hold of the skip
    // control, and a hold begun before a scene counting there only once it is let go.
    auto skips = fromPowerOn;
    for (auto& g : newChapter3()) skips.push_back(std::move(g));
    for (auto& g :
         {driveToTheCar(),
          holdToCut(
              "hold the skip in the car: the talk is cut short to the house's front",
              [](Run& run) { return run.inRoom(rm_1986_houseEXT.name) && chapter3John(run).seen; },
              40),
          inAtTheDoor(true)})
        skips.push_back(g);
    for (auto& g : throughTheVisit()) skips.push_back(std::move(g));
    for (auto& g : {cutTheChairAndHoldOn(), letGoAndCutTheWaking(),
                    reachRoom("wait out the card into his bedroom", rm_CH3_johnRoom, 400)})
        skips.push_back(g);
    all.push_back(
        {.name = "ch3-skips", .goals = std::move(skips), .finalCheck = cutThroughTheMorning});
    return all;
}

Goal continueFromTheDeathRoom(std::string name, std::function<bool(Run&)> back, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived =
                [back = std::move(back)](Run& run) {
                    return run.deaths > 0 && !run.inRoom(rm_mortem.name) && back(run);
                },
            .act =
                [](Run& run) {
                    constexpr int readsTheScreen = 20;
                    if (run.inRoom(rm_mortem.name) && run.goalStep > readsTheScreen)
                        run.hands.tap(Control::confirm);
                }};
}

std::optional<DrawnWay> way1986(engine::RoomId room, Way1986 way) {
    using kit::Side;
    // Every room of the plan has its doorways at the middle of its walls, drawn as gaps.
    switch (way) {
    case Way1986::up:
        return DrawnWay{623, 190, Side::up};
    case Way1986::down:
        return DrawnWay{625, 840, Side::down};
    case Way1986::left:
        return DrawnWay{250, 524, Side::left};
    case Way1986::right:
        return DrawnWay{1048, 524, Side::right};
    case Way1986::stairs:
        break;
    case Way1986::attic:
        // The landing's flight up to the attic, in the top of its nook.
        if (room == rm_FB3_2F_entrance) return DrawnWay{257, 190, Side::up, 40};
        return std::nullopt;
    case Way1986::porch:
        if (room == rm_1986_houseEXT || room == rm_FB3_houseEXT)
            return DrawnWay{530, 500, Side::up};
        // The dream's hall opens its front door, the gap in the bottom wall left of the middle.
        if (room == rm_FB3_1Fentrance) return DrawnWay{513, 860, Side::down, 80};
        // The front door from inside on the last night, at the foot of the hall past its mat.
        if (room == rm_FB4_1Fentrance) return DrawnWay{585, 880, Side::down};
        return std::nullopt;
    }
    // The kitchen's stairs go down in its bottom right corner, and come up into the cellar's
    // top right one.
    for (const auto kitchen :
         {rm_1986_kitchen, rm_1986_kitchen2, rm_1986_kitchenBase, rm_FB3_kitchen, rm_FB4_kitchen})
        if (room == kitchen) return DrawnWay{1005, 840, Side::down};
    for (const auto cellar : {rm_1986_B1_entrance, rm_1986_B1_entrance2, rm_1986_B1_entranceBase,
                              rm_FB3_B1_entrance, rm_FB4_B1_entrance})
        if (room == cellar) return DrawnWay{998, 190, Side::up};
    // The hall's stairs go up in its top right corner and come down on the landing's bottom
    // right; the attic's come down in the middle of its foot.
    if (room == rm_FB3_1Fentrance || room == rm_FB4_1Fentrance)
        return DrawnWay{900, 190, Side::up, 80};
    if (room == rm_FB3_2F_entrance) return DrawnWay{900, 840, Side::down, 80};
    if (room == rm_FB4_2F_entrance) return DrawnWay{900, 850, Side::down, 80};
    if (room == rm_FB3_ATTIC_entrance) return DrawnWay{675, 840, Side::down, 80};
    if (room == rm_FB4_ATTIC_entrance) return DrawnWay{675, 850, Side::down, 80};
    return std::nullopt;
}

void keepToThe1986Room(Run& run) {
    run.keepOff.clear();
    for (const auto way : {Way1986::up, Way1986::down, Way1986::left, Way1986::right,
                           Way1986::stairs, Way1986::attic, Way1986::porch})
        if (const auto drawn = way1986(run.map.room(), way))
            run.keepOff.push_back(pastTheWay(*drawn));
}

Goal into1986Room(std::string name, engine::RoomId from, Way1986 way, engine::RoomId to,
                  std::function<bool(Run&)> also, int limit) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived =
                [to, also](Run& run) {
                    return run.inRoom(to.name) && dreamJohn(run).seen && (!also || also(run));
                },
            .act =
                [from, way](Run& run) {
                    keepToThe1986Room(run);
                    if (!run.inRoom(from.name)) return;
                    const Body j = dreamJohn(run);
                    const auto drawn = way1986(from, way);
                    if (j && drawn) walkThrough(run, j, chapter3Walls(), *drawn);
                }};
}

// ---- The Harrow Building on foot -----------------------------------------------------------

namespace {

const engine::Type buildingWalls = chapter3Walls();

/// Walks John off the picture over a side, until he stands free in `to`. A leg may hold a scene
/// that he sits through on the way: the possession on the stairs down to B1 takes some 400 steps.
Goal off(kit::Side side, engine::RoomId to, int limit = 1000) {
    return {.name = "on to " + std::string(to.name),
            .limit = limit,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [side](Run& run) {
                    if (readOpenNote(run)) return;
                    if (const Body j = chapter3John(run)) walkOff(run, j, buildingWalls, side);
                }};
}

/// Off a stairwell by one of its two landings, the upper or the lower, which he tells apart by
/// where the floor runs out at the side.
Goal offTheLanding(kit::Side side, bool upper, engine::RoomId to) {
    return {.name = std::string(upper ? "up" : "down") + " the stairs to " + std::string(to.name),
            .limit = 600,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [side, upper](Run& run) {
                    if (readOpenNote(run)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    auto ways = run.map.edge(side, j.box, buildingWalls);
                    if (ways.empty()) return;
                    // The landings lie one above the other; he takes the one he wants.
                    const auto* pick = &ways.front();
                    for (const auto& w : ways)
                        if (upper ? w.cy() < pick->cy() : w.cy() > pick->cy()) pick = &w;
                    walkInto(run, j, buildingWalls, std::vector<Map::Zone>{*pick});
                }};
}

/// The doors that shut a doorway until their key turns, as drawn: the picture and its width.
struct ShutDoor {
    engine::SpriteId picture;
    double width;
};
constexpr double doorScale = 6.75;
const ShutDoor shutDoors[] = {{spr_5Adoor, 28 * doorScale}, {spr_mainDoor, 32 * doorScale}};

/// The doorways in the top wall of the building's corridors and flats, as drawn: the rooms and
/// the doorways' middles, and the floor a step below them.
constexpr std::pair<engine::RoomId, double> topDoorways[] = {{rm_2A, 648},
                                                             {rm_3B, 648},
                                                             {rm_5A, 648},
                                                             {rm_INT3B, 648},
                                                             {rm_10A, 783},
                                                             {rm_OWBopen, 648},
                                                             {rm_OWBopenReversed, 648},
                                                             {rm_OWTiffanyHallway, 648},
                                                             {rm_OWF, 648},
                                                             {rm_7A, 648}};
constexpr double belowTheDoorways = 240;

/// Up through the open doorway drawn in the top wall of the room; with none drawn there, up the
/// stair off the picture.
void upThroughTheTop(Run& run, const Body& j) {
    for (const auto& [room, x] : topDoorways)
        if (run.map.room() == room) {
            walkThrough(run, j, buildingWalls, {x, belowTheDoorways, kit::Side::up});
            return;
        }
    walkOff(run, j, buildingWalls, kit::Side::up);
}

/// In at the door at the top of a corridor, or up a basement stair. A door that is shut and
/// drawn he walks up to at its middle, where his key meets the lock.
Goal upInto(engine::RoomId to) {
    return {.name = "in at the door to " + std::string(to.name),
            .limit = 500,
            .arrived = [to](Run& run) { return chapter3JohnFree(run, to); },
            .act =
                [](Run& run) {
                    if (readOpenNote(run)) return;
                    const Body j = chapter3John(run);
                    if (!j) return;
                    for (const auto& door : shutDoors)
                        if (const auto seen = run.sight.first(door.picture)) {
                            constexpr double near = 8;
                            const double middle = seen->x + door.width / 2;
                            if (std::abs(j.x - middle) > near)
                                walkTo(run, j, buildingWalls, middle, j.y, near);
                            else
                                run.hands.hold(Control::up);
                            return;
                        }
                    upThroughTheTop(run, j);
                }};
}

} // namespace

void walkTheBuilding(std::vector<Goal>& g, std::initializer_list<Leg> legs) {
    for (const Leg& leg : legs) {
        if (leg.by == By::door)
            g.push_back(upInto(leg.to));
        else if (leg.by == By::side)
            g.push_back(off(leg.side, leg.to));
        else
            g.push_back(offTheLanding(leg.side, leg.by == By::upperLanding, leg.to));
    }
}

} // namespace route
