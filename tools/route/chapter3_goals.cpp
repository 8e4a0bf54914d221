#include "tools/route/chapter3_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "kit/pause.hpp"

#include "shell/line_file.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/sprites.hpp"

namespace route {

namespace {

using chapter3::johnFacings;

Body john(Run& run) { return body(run, johnFacings(), engine::Type::of<chapter3::COLL>()); }

constexpr int mainStartRow = 0, beginChapter3Row = 3;
constexpr int pageContinueRow = 1, pageNewGameRow = 2, newGameStartRow = 3;

/// From the main menu to chapter 3's new game, started at its first speed.
std::vector<Goal> newChapter3() {
    return {
        menus("open chapter 3's new game",
              {{rm_ZQ_mainMenu, mainStartRow},
               {rm_ZQ_begin, beginChapter3Row},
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
                    return run.inRoom(rm_1986_houseEXT.name) && john(run).seen &&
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
                    const Body j = john(run);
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
                    return run.memory.linger > 0 && john(run).seen &&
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
    return menus(
        "continue chapter 3 where it was saved",
        {{rm_ZQ_mainMenu, mainStartRow},
         {rm_ZQ_begin, beginChapter3Row},
         {rm_ZQ_CH3, pageContinueRow}},
        [](Run& run) { return run.inRoom(rm_1986_houseEXT.name) && john(run).seen; }, 2000);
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
    return all;
}

} // namespace route
