// The table of routes. Each is a short list of goals from power-on; one test plays them all.
#include "tools/route/goals.hpp"

#include "chapter1/notes/notes.hpp"
#include "chapter1/state.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

#include <cstdlib>
#include <sstream>

namespace route {

namespace {

/// From power-on on a first start to the main menu: the logos, the language screen, the title.
std::vector<Goal> firstStart() {
    return {reachRoom("see the language screen", rm_ZQ_languageOptions, 1500), chooseLanguages(),
            reachRoom("see the title intro", rm_CH1_intro, 100),
            reachRoom("watch the title to the main menu", rm_ZQ_mainMenu, 3000)};
}

std::vector<Goal> with(std::vector<Goal> goals, std::initializer_list<Goal> more) {
    goals.insert(goals.end(), more.begin(), more.end());
    return goals;
}

/// The language file holds what was chosen: set once, then the text and the voice language.
std::string languagesWritten(Run& run) {
    const auto text = shell::readUserFile(keptProgress(run), "ZQ_LOC.csv");
    if (!text) return "the language file was not written";
    std::vector<double> values;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) values.push_back(std::atof(line.c_str()));
    const double chosen = run.japanese ? shell::japanese : shell::english;
    if (values != std::vector<double>{1, chosen, chosen})
        return "the language file holds \"" + *text + "\"";
    return {};
}

/// Chapter 1 with every note, the fox, the nose and the mirror's demon.
std::vector<Goal> everything() {
    using namespace chapter1;
    using engine::Type;
    auto goals =
        with(firstStart(), {startChapter1(),
                            takeNote(Type::of<CH1_lore_lost>(), rm_CH1_START),
                            takeNote(Type::of<CH1_lore_shed>(), rm_CH1_cabinINSIDE),
                            takeKey(),
                            cabinChase(),
                            woodsPropNotes(),
                            meetFox(),
                            takeNose(),
                            mikeNote(),
                            enterHouse(),
                            takeNote(Type::of<CH1_lore_houseEntrance>(), rm_CH1_1F_entrance),
                            meetGirlInRitualRoom(),
                            liveThroughNightmare(),
                            takeNote(Type::of<CH1_lore_ritualRoom>(), rm_CH1_ritualroom),
                            repelGirl(6),
                            housePropNotes(),
                            takeNote(Type::of<CH1_lore_girlsRoom>(), rm_CH1_2F_girlsroom),
                            standAtOpenAtticDoor(),
                            takeNote(Type::of<CH1_lore_attic>(), rm_CH1_ATTIC_entrance),
                            startAtticFight(),
                            beatAtticGirl(),
                            secretNote(),
                            shatterMirror(),
                            intoThePit(),
                            beatMirrorDemon(),
                            takeMirrorNote()});
    for (auto& g : chapter1Ending(1)) goals.push_back(std::move(g));
    return goals;
}

std::vector<Route> table() {
    std::vector<Route> all;
    all.push_back(
        {.name = "hub-first-start", .goals = firstStart(), .finalCheck = languagesWritten});
    all.push_back({.name = "hub-training",
                   .goals = with(firstStart(), {trainingTreats(), trainingDemon()}),
                   .finalCheck = {}});
    const auto continueGoals = with(firstStart(), {startChapter1(), takeKey(), cabinChase(),
                                                   quitToTitle(), continueChapter1()});
    const auto keptKey = [](Run& run) -> std::string {
        if (chapter1::ch1(keptProgress(run)).CH1_HASKEY != 1) return "the key was lost on the way";
        return {};
    };
    all.push_back({.name = "hub-continue", .goals = continueGoals, .finalCheck = keptKey});
    all.push_back({.name = "hub-continue-pad",
                   .goals = continueGoals,
                   .padOnly = true,
                   .finalCheck = keptKey});
    all.push_back(
        {.name = "ch1-attic-door",
         .goals = with(firstStart(), {startChapter1(), takeKey(), cabinChase(), enterHouse(),
                                      meetGirlInRitualRoom(), liveThroughNightmare(), repelGirl(6),
                                      standAtOpenAtticDoor()}),
         .finalCheck = {}});
    const auto atticWon =
        with(firstStart(), {startChapter1(), takeKey(), cabinChase(), enterHouse(),
                            meetGirlInRitualRoom(), liveThroughNightmare(), repelGirl(6),
                            standAtOpenAtticDoor(), startAtticFight(), beatAtticGirl()});
    for (int ending = 1; ending <= 5; ++ending) {
        auto goals = atticWon;
        for (auto& g : chapter1Ending(ending)) goals.push_back(std::move(g));
        all.push_back({.name = "ch1-ending" + std::to_string(ending),
                       .goals = std::move(goals),
                       .finalCheck = [ending](Run& run) { return endingEarned(run, ending); }});
    }
    auto unlocks = atticWon;
    for (auto& g : chapter1Ending(1)) unlocks.push_back(std::move(g));
    for (auto& g : {chooseUnlockedMode(1), quitToTitle(), rereadNote()}) unlocks.push_back(g);
    all.push_back({.name = "hub-unlocks", .goals = std::move(unlocks), .finalCheck = [](Run& run) {
                       return unlocksAnnounced(run, 1);
                   }});
    all.push_back(
        {.name = "ch1-everything", .goals = everything(), .finalCheck = everythingEarned});
    // The chapter again in a game mode its endings unlocked: the lantern after one ending, in
    // Japanese, dying once in each stage of the attic; the flashlight at four times the speed
    // once all five endings are seen.
    const std::vector<Goal> toAttic = {takeKey(),
                                       cabinChase(),
                                       enterHouse(),
                                       meetGirlInRitualRoom(),
                                       liveThroughNightmare(),
                                       repelGirl(6),
                                       standAtOpenAtticDoor(),
                                       startAtticFight()};
    auto lantern = atticWon;
    for (auto& g : chapter1Ending(1)) lantern.push_back(std::move(g));
    lantern.push_back(chooseUnlockedMode(2));
    lantern.insert(lantern.end(), toAttic.begin(), toAttic.end());
    for (int stage = 0; stage < 3; ++stage) lantern.push_back(yieldInAttic(stage));
    lantern.push_back(beatAtticGirl());
    for (auto& g : chapter1Ending(2)) lantern.push_back(std::move(g));
    all.push_back({.name = "ch1-lantern",
                   .goals = std::move(lantern),
                   .japanese = true,
                   .finalCheck = [](Run& run) {
                       for (int stage = 0; stage < 3; ++stage)
                           if (run.attic.caughtIn[stage] == 0)
                               return "he was never caught in stage " + std::to_string(stage) +
                                      " of the attic";
                       if (auto wrong = languagesWritten(run); !wrong.empty()) return wrong;
                       if (auto wrong = bonusTuneHeard(run, 2); !wrong.empty()) return wrong;
                       return lightEarned(run, 2, 1, false);
                   }});
    auto flashlight = atticWon;
    for (int ending = 1; ending <= 5; ++ending) {
        if (ending > 1) {
            flashlight.push_back(startChapter1());
            flashlight.insert(flashlight.end(), toAttic.begin(), toAttic.end());
            flashlight.push_back(beatAtticGirl());
        }
        for (auto& g : chapter1Ending(ending)) flashlight.push_back(std::move(g));
    }
    flashlight.push_back(chooseUnlockedMode(1, 4));
    flashlight.insert(flashlight.end(), toAttic.begin(), toAttic.end());
    flashlight.push_back(beatAtticGirl());
    for (auto& g : chapter1Ending(3)) flashlight.push_back(std::move(g));
    all.push_back(
        {.name = "ch1-flashlight", .goals = std::move(flashlight), .finalCheck = [](Run& run) {
             if (auto wrong = bonusTuneHeard(run, 3); !wrong.empty()) return wrong;
             return lightEarned(run, 1, 4, true);
         }});
    return all;
}

} // namespace

std::span<const Route> routes() {
    static const std::vector<Route> all = table();
    return all;
}

} // namespace route
