#include "tools/route/otherworld_goals.hpp"

#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/elevator_goals.hpp"

#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter3/apartments/elevator.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/otherworld.hpp"

#include <string>

namespace route {

namespace {

const engine::Type walls = engine::Type::of<chapter3::COLL>();

/// Up the girl's room to where she stands, as drawn, until her talk begins.
Goal upToHer() {
    return {.name = "walk up to the girl in her room",
            .limit = 600,
            .arrived = [](Run& run) { return run.inRoom(rm_CINE_Tiffany.name); },
            .act =
                [](Run& run) {
                    const Body j = chapter3John(run);
                    const auto her = run.sight.first(spr_TiffanyIdle_a);
                    if (!j || !her) return;
                    constexpr double belowHer = 60, near = 8;
                    walkTo(run, j, walls, her->x, her->y + belowHer, near);
                }};
}

/// Her talk and her reveal watched to their end, until he stands free in her room.
Goal hearHerOut() {
    return {.name = "hear the girl's talk to its end",
            .limit = 1800,
            .arrived = [](Run& run) { return chapter3JohnFree(run, rm_OWTiffany); },
            .act = [](Run&) {}};
}

std::vector<Goal> toHerTalk() {
    std::vector<Goal> g;
    g.push_back(continueChapter3At("continue chapter 3 in the building's lobby", rm_1F));
    for (auto& goal : theSevenRides(rm_OWF)) g.push_back(std::move(goal));
    walkTheBuilding(g, {{By::side, kit::Side::right, rm_OWBopen},
                        {By::door, kit::Side::up, rm_OWTiffanyHallway},
                        {By::door, kit::Side::up, rm_OWTiffany}});
    g.push_back(upToHer());
    g.push_back(hearHerOut());
    return g;
}

std::string inHerFight(const Judge& judge) {
    const auto& w = judge.world();
    const auto& s = chapter3::ch3(w);
    if (w.room() != rm_OWTiffany) return "not in the girl's room";
    if (s.TIFFANYACTIVE != 1) return "her talk is not counted as heard";
    for (int step : chapter3::gameSteps(w))
        if (step != 0) return "a step of the elevator game is still taken";
    if (!w.sound().playing(bgm_TiffBattle)) return "her fight's music does not play";
    return {};
}

} // namespace

std::vector<Route> otherWorldRoutes(const std::vector<Goal>& fromPowerOn) {
    auto goals = fromPowerOn;
    for (auto& g : toHerTalk()) goals.push_back(std::move(g));
    return {{.name = "ch3-tiffany",
             .goals = std::move(goals),
             .finalCheck = inHerFight,
             .startsWith = {{std::string(chapter3::saveFile), savedInTheLobby()}}}};
}

} // namespace route
