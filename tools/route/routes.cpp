// The table of routes. Each is a short list of goals from power-on; one test plays them all.
#include "tools/route/goals.hpp"
#include "tools/route/moves.hpp"
#include "tools/route/chapter2_church_goals.hpp"
#include "tools/route/chapter2_clearing_goals.hpp"
#include "tools/route/chapter2_endings_goals.hpp"
#include "tools/route/chapter2_goals.hpp"
#include "tools/route/chapter2_sanctum_goals.hpp"
#include "tools/route/chapter2_tunnels_goals.hpp"
#include "tools/route/prologue_goals.hpp"
#include "tools/route/chapter2_witch_goals.hpp"
#include "tools/route/chapter3_goals.hpp"
#include "tools/route/clinic_goals.hpp"
#include "tools/route/dark_goals.hpp"
#include "tools/route/apartments_goals.hpp"
#include "tools/route/daycare_goals.hpp"
#include "tools/route/homeward_goals.hpp"
#include "tools/route/lisa_goals.hpp"
#include "tools/route/seals_goals.hpp"
#include "tools/route/elevator_goals.hpp"
#include "tools/route/otherworld_goals.hpp"
#include "tools/route/secret_goals.hpp"
#include "tools/route/trip_goals.hpp"
#include "tools/route/walk_goals.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "chapter1/notes.hpp"
#include "chapter1/state.hpp"
#include "shell/line_file.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>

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
std::string languagesWritten(const Judge& judge) {
    const auto text = shell::readUserFile(judge.world(), "ZQ_LOC.csv");
    if (!text) return "the language file was not written";
    std::vector<double> values;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) values.push_back(std::atof(line.c_str()));
    const double chosen = judge.run.japanese ? shell::japanese : shell::english;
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

/// The save of a chapter 2 begun and carried to the foot of the trail: John by his house,
/// with the fields' sounds, as the trail's card leaves him.
std::string savedAtTheTrail() {
    return chapter2SaveAt("rm_CH2_johnStart", 696, 606, 5, "rm_CH2_aptHallway");
}

/// From the foot of the trail to the cemetery's gates and in, with a wrong turn into the corn on
/// the way and another by the gates.
std::vector<Goal> upTheTrail() {
    return {
        crossInto("walk up out of the yard", rm_CH2_johnStart, {{696, 300}}, Side::up,
                  rm_CH2_trail01),
        crossInto("leave the trail into the corn", rm_CH2_trail01, {{640, 700}, {100, 700}},
                  Side::left, rm_CH2_lost_a),
        crossInto("come out of the corn onto the trail", rm_CH2_lost_a, {{1150, 700}}, Side::right,
                  rm_CH2_trail01),
        crossInto("follow the trail east", rm_CH2_trail01, {{600, 650}, {800, 560}, {1200, 515}},
                  Side::right, rm_CH2_trail02),
        crossInto("follow the trail up the rise", rm_CH2_trail02,
                  {{560, 570}, {700, 470}, {729, 270}, {742, 100}}, Side::up, rm_CH2_cemGates),
        crossInto("stray from the gates into the corn", rm_CH2_cemGates, {{600, 760}, {100, 700}},
                  Side::left, rm_CH2_lost_a),
        crossInto("go on down through the corn", rm_CH2_lost_a, {{1000, 900}}, Side::down,
                  rm_CH2_lost_a),
        crossInto("come out by the gates", rm_CH2_lost_a, {{1150, 400}}, Side::right,
                  rm_CH2_cemGates),
        crossInto("go in at the gates", rm_CH2_cemGates, {{500, 400}, {648, 400}, {648, 100}},
                  Side::up, rm_CH2_cemB3),
        crossInto("walk up the avenue", rm_CH2_cemB3, {{648, 500}, {648, 100}}, Side::up,
                  rm_CH2_cemB2),
    };
}

/// From the avenue by the tomb through the cemetery: the witch's page read, the corn strayed
/// into twice, the corner plot's maze solved, and back down into the west plot.
std::vector<Goal> theCemetery() {
    return {
        readPageAt("read the witch's page by the tomb", rm_CH2_cemB2,
                   {{648, 820}, {440, 770}, {420, 705}}),
        crossInto("take the walk round the tomb to the north plot", rm_CH2_cemB2,
                  {{200, 740}, {135, 400}, {110, 150}}, Side::up, rm_CH2_cemB1),
        crossInto("stray west into the corn", rm_CH2_cemB1, {{110, 880}, {40, 880}}, Side::left,
                  rm_CH2_lost_a),
        crossInto("go on up through the corn", rm_CH2_lost_a, {{1100, 300}}, Side::up,
                  rm_CH2_lost_a),
        crossInto("come out by the north plot's railing", rm_CH2_lost_a, {{1150, 1000}},
                  Side::right, rm_CH2_cemB1),
        crossInto("go back through the railing's gap", rm_CH2_cemB1, {{110, 960}}, Side::down,
                  rm_CH2_cemB2),
        crossInto("walk to the west plot", rm_CH2_cemB2, {{110, 200}, {135, 405}, {202, 756}},
                  Side::left, rm_CH2_cemA2),
        crossInto("walk up into the corner plot", rm_CH2_cemA2,
                  {{1150, 640}, {675, 607}, {648, 200}}, Side::up, rm_CH2_cemA1),
        solveMaze(),
        crossInto("leave the corner plot by its south lane", rm_CH2_cemA1, {{405, 1000}},
                  Side::down, rm_CH2_cemA2),
    };
}

/// From the trail's save up to the cemetery and through it: the witch's page, the corn twice,
/// the maze, and down out of it into the west plot.
std::vector<Goal> throughTheCemetery() {
    auto goals = with(firstStart(), {continueChapter2At(rm_CH2_johnStart)});
    for (auto& g : upTheTrail()) goals.push_back(std::move(g));
    for (auto& g : theCemetery()) goals.push_back(std::move(g));
    return goals;
}

/// What John does on the way that the night's ending is weighed by: the hound of the star
/// beaten, the confession's demon beaten, the man on the overpass killed.
struct ChapterDeeds {
    bool stalker = false, confess = false, murder = false;
};

/// Where the game has saved on the way: a death after it continues from there, and the plan
/// is picked up from the goals after it, never from those before.
Goal savedHere(std::string where) {
    return {.name = "the game saves " + std::move(where),
            .limit = 1,
            .arrived = [](Run&) { return true; },
            .act = [](Run&) {}};
}

/// At the head of the sanctum's entrance hall: round whatever stands in the way to below the
/// goat door, and on up into it.
void upToTheGoatDoor(Run& run) {
    if (!run.inRoom(rm_CH2_sanct_entrance.name)) return;
    const Body j = chapter2John(run);
    if (!j || !j.canMove) return;
    constexpr double doorX = 648, belowDoorY = 200;
    auto& m = run.memory;
    if (m.pushing == 0 &&
        !walkTo(run, j, engine::Type::of<chapter2::CH2_COLL>(), doorX, belowDoorY, 30))
        return;
    // Up through the doorway, feeling along its jambs when they stop him.
    ++m.pushing;
    run.hands.hold(Control::up);
    constexpr int feelEvery = 12, feelFor = 4;
    const int beat = m.pushing % (2 * feelEvery);
    if (beat % feelEvery < feelFor)
        run.hands.hold(beat < feelEvery ? Control::left : Control::right);
}

/// From the hub's main menu, a new chapter 2 played through every area in turn to her end and
/// home: the tutorial, the trail, the cemetery and the church, the clearing with its clipping
/// read, hell and the ditch, the tunnels, the sanctum with Garcia, her hall and her three
/// battles, and John awake in his room. Each area's goals start where the last left him.
std::vector<Goal> theWholeNight(ChapterDeeds deeds) {
    std::vector<Goal> goals;
    const auto add = [&goals](std::vector<Goal> part) {
        for (auto& g : part) goals.push_back(std::move(g));
    };
    add(chapter2Opening());
    add({savedHere("at the foot of the trail")});
    add(upTheTrail());
    add(theCemetery());
    add(cemeteryToTheChurch(deeds.stalker));
    add(throughTheChurch(deeds.confess));
    add({savedHere("on the church's back stair")});
    add(toTheClearing());
    add({savedHere("as he comes to in hell")});
    add(throughHell());
    if (deeds.murder) {
        add(killOnTheOverpass());
        add(dodgeTheTruck());
    }
    add(intoTheCandyTunnel());
    add({savedHere("at the drain's mouth"), readTheWarnings(),
         downToTheWatcher("walk on to the watcher's pipe"), keepStillForTheWatcher(),
         climbToTheOpenPipe(), climbToTheSecondSection(), intoTheDarkWithoutTheTorch(),
         beatTheTunnelDemon(), upToTheSanctum()});
    // The sanctum's halls to the foot of hers (its first goal is the continue that its own
    // route starts with); her hall is then walked as its own route walks it.
    add({savedHere("in the sanctum's first hall")});
    auto sanctum = throughTheSanctum();
    const auto hallFoot = std::find_if(sanctum.begin(), sanctum.end(), [](const Goal& g) {
        return g.name.starts_with("go on up");
    });
    add({std::make_move_iterator(sanctum.begin() + 1), std::make_move_iterator(hallFoot)});
    // Back from the key with the tunnels behind him, he finds the goat door round the torches
    // rather than by the straight line its own route walks from a save.
    for (auto& g : goals)
        if (g.name.starts_with("open the goat door")) {
            g.act = upToTheGoatDoor;
            g.arrived = [](Run& run) {
                return run.inRoom(rm_CH2_sanct_MiriamEncounter.name) && johnSeen(run);
            };
        }
    add(throughHerHall());
    add({savedHere("at her chamber's door")});
    add(witchBattles());
    return goals;
}

/// The notes file of a player who has found every note of every chapter.
std::string everyNoteFound() {
    shell::NotesSeen seen;
    seen.flags.fill(1);
    return shell::writeLines(seen, shell::noteFields());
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
    const auto keptKey = [](const Judge& judge) -> std::string {
        if (chapter1::ch1(judge.world()).CH1_HASKEY != 1) return "the key was lost on the way";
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
        all.push_back(
            {.name = "ch1-ending" + std::to_string(ending),
             .goals = std::move(goals),
             .finalCheck = [ending](const Judge& judge) { return endingEarned(judge, ending); }});
    }
    auto unlocks = atticWon;
    for (auto& g : chapter1Ending(1)) unlocks.push_back(std::move(g));
    for (auto& g : {chooseUnlockedMode(1), quitToTitle(), rereadNote()}) unlocks.push_back(g);
    all.push_back({.name = "hub-unlocks",
                   .goals = std::move(unlocks),
                   .finalCheck = [](const Judge& judge) { return unlocksAnnounced(judge, 1); }});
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
                   .finalCheck = [](const Judge& judge) {
                       for (int stage = 0; stage < 3; ++stage)
                           if (judge.run.attic.caughtIn[stage] == 0)
                               return "he was never caught in stage " + std::to_string(stage) +
                                      " of the attic";
                       if (auto wrong = languagesWritten(judge); !wrong.empty()) return wrong;
                       if (auto wrong = bonusTuneHeard(judge.run, 2); !wrong.empty()) return wrong;
                       return lightEarned(judge, 2, 1, false);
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
    all.push_back({.name = "ch1-flashlight",
                   .goals = std::move(flashlight),
                   .finalCheck = [](const Judge& judge) {
                       if (auto wrong = bonusTuneHeard(judge.run, 3); !wrong.empty()) return wrong;
                       return lightEarned(judge, 1, 4, true);
                   }});
    {
        auto opening = firstStart();
        for (auto& g : chapter2Opening()) opening.push_back(std::move(g));
        all.push_back({.name = "ch2-tutorial",
                       .goals = std::move(opening),
                       .finalCheck = chapter2SavedAtTheFields});
    }
    {
        auto goals = throughTheCemetery();
        all.push_back({.name = "ch2-cemetery",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_LORE_B2 != 1) return "the witch's page was not read";
                           if (s.CH2_MAZEMASTER != 1) return "the maze was not solved";
                           if (judge.run.timesIn("rm_CH2_lost_a") < 3)
                               return "he did not lose his way in the corn each time";
                           if (s.CH2_MAZEPATH != 0) return "the maze's count did not start over";
                           return {};
                       },
                       .startsWith = {{std::string(chapter2::saveFile), savedAtTheTrail()}}});
    }
    {
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_johnStart)});
        for (auto& g : upTheTrail()) goals.push_back(std::move(g));
        goals.push_back(quitToTitleBy(spr_CH2_crosscursor));
        goals.push_back(continueChapter2At(rm_CH2_johnStart));
        all.push_back({.name = "ch2-continue",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_AUDIOGROUP != 5)
                               return "the save's sounds are not the fields'";
                           const auto& world = judge.world();
                           if (!world.sound().groupLoaded("CH2_cemetery"))
                               return "the fields' sounds are not loaded";
                           const auto* john = world.first<chapter2::CH2_john>();
                           if (!john || john->x != 696 || john->y != 606)
                               return "John is not where the save was made";
                           return {};
                       },
                       .startsWith = {{std::string(chapter2::saveFile), savedAtTheTrail()}}});
    }
    {
        // The watcher, met twice: walked past and died for, then stood still for.
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_tunn_entrance)});
        for (auto& g : {downToTheWatcher("walk down to the watcher's pipe"), moveBeforeTheWatcher(),
                        downToTheWatcher("walk down to the watcher's pipe again"),
                        keepStillForTheWatcher(), climbToTheOpenPipe(), backToTheOpenPipe()})
            goals.push_back(g);
        all.push_back({.name = "ch2-peekaboo",
                       .goals = std::move(goals),
                       .finalCheck = watcherPassedOnce,
                       .startsWith = {{std::string(chapter2::saveFile), chapter2TunnelSave()}}});
    }
    {
        // The tunnels from the drain's mouth to the sanctum: the warnings read, the watcher stood
        // still for, the knife met once in the dark, the torch and the tunnel demon.
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_tunn_entrance)});
        for (auto& g : {readTheWarnings(), downToTheWatcher("walk on to the watcher's pipe"),
                        keepStillForTheWatcher(), climbToTheOpenPipe(), climbToTheSecondSection(),
                        intoTheDarkWithoutTheTorch(), beatTheTunnelDemon(), upToTheSanctum()})
            goals.push_back(g);
        all.push_back({.name = "ch2-tunnels",
                       .goals = std::move(goals),
                       .finalCheck = tunnelsCrossed,
                       .startsWith = {{std::string(chapter2::saveFile), chapter2TunnelSave()}}});
    }
    {
        auto goals = firstStart();
        for (auto& g : throughTheSanctum()) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-sanctum",
                       .goals = std::move(goals),
                       .finalCheck = &sanctumCrossed,
                       .startsWith = {{std::string(chapter2::saveFile), savedAtTheSanctum()}}});
    }
    {
        // From the church's back stair through the clearing, hell and the ditch to the tunnels,
        // the clipping read and no one killed.
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_churchExit)});
        for (auto part : {toTheClearing(), throughHell(), intoTheCandyTunnel()})
            for (auto& g : part) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-clearing",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_LORE_BODIES != 1) return "the clipping was not read";
                           if (s.CH2_CANDYTUNNEL != 1) return "the tunnels' save was not made";
                           if (s.CH2_MURDER != 0) return "someone was killed on the way";
                           return {};
                       },
                       .startsWith = {{std::string(chapter2::saveFile), savedAtTheBackStair()}}});
    }
    {
        // From hell in the wretch's shape to the road: the man killed, the truck met once in
        // its lane and then let go by from the other, and up under the overpass to the tunnels.
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_hell01)});
        for (auto part : {throughHell(), killOnTheOverpass(), underTheTruck(), throughHell(),
                          killOnTheOverpass(), dodgeTheTruck(), intoTheCandyTunnel()})
            for (auto& g : part) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-wretch",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           const auto& s = chapter2::ch2(judge.world());
                           if (s.CH2_MURDER != 1) return "the deed was not done";
                           if (s.CH2_TRUCK != 1) return "the truck never drove";
                           if (s.CH2_WRETCHMORTIS != 0)
                               return "the truck's death outlived the continue";
                           if (judge.run.timesIn("rm_CH2_mortem") != 1)
                               return "he did not die exactly once under the truck";
                           if (s.CH2_CANDYTUNNEL != 1) return "the tunnels' save was not made";
                           return {};
                       },
                       .startsWith = {{std::string(chapter2::saveFile), savedInHell()}}});
    }
    for (const bool garcia : {true, false}) {
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_sanct_final)});
        for (auto& g : witchBattles()) goals.push_back(std::move(g));
        all.push_back(
            {.name = garcia ? "ch2-witch" : "ch2-witch-alone",
             .goals = std::move(goals),
             .finalCheck = [garcia](const Judge& judge) -> std::string {
                 const auto& s = chapter2::ch2(judge.world());
                 if (s.CH2_LASTROOM != "rm_CH2_witchDefeated")
                     return "the card did not come from her end";
                 if (!garcia && s.CH2_GARCIAISALIVE != 0) return "Garcia lives again";
                 if (garcia && s.CH2_GARCIAISALIVE != 1) return "Garcia did not live through her";
                 return {};
             },
             .startsWith = {{std::string(chapter2::saveFile), savedBeforeTheWitch(garcia)}}});
    }
    {
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_sanct_MiriamEncounter)});
        for (auto& g : throughHerHall()) goals.push_back(std::move(g));
        all.push_back({.name = "ch2-witch-hall",
                       .goals = std::move(goals),
                       .finalCheck = [](const Judge& judge) -> std::string {
                           if (chapter2::ch2(judge.world()).CH2_MIRIAMENCOUNTER != 1)
                               return "she did not show herself";
                           if (judge.run.timesIn("rm_CH2_sanct_coop") < 1)
                               return "he skipped the coop";
                           return {};
                       },
                       .startsWith = {{std::string(chapter2::saveFile), savedInHerHall()}}});
    }
    {
        auto goals = with(firstStart(), {continueChapter2At(rm_CH2_sanct_final)});
        for (auto& g : deathByTheWitch()) goals.push_back(std::move(g));
        all.push_back(
            {.name = "ch2-witch-death",
             .goals = std::move(goals),
             .finalCheck = [](const Judge& judge) -> std::string {
                 if (judge.run.timesIn("rm_CH2_mortem") < 1) return "he did not die";
                 return {};
             },
             .startsWith = {{std::string(chapter2::saveFile), savedBeforeTheWitch(true)}}});
    }
    // Chapter 2's notes viewer with every note found, each page read to its end, in both
    // languages: the prologue's pages after the chapter's.
    for (const bool japanese : {false, true})
        all.push_back({.name = japanese ? "ch2-notes-jp" : "ch2-notes",
                       .goals = with(firstStart(), {readEveryChapter2Page()}),
                       .japanese = japanese,
                       .finalCheck = [](const Judge& judge) -> std::string {
                           // 27 of the chapter and 8 of the prologue; the clipping's and the
                           // letter's pages in the hub show the same line, read where the two lie.
                           constexpr std::size_t distinctPages = 34;
                           if (judge.run.pagesRead.size() != distinctPages)
                               return fmt::format("{} pages read, not {}",
                                                  judge.run.pagesRead.size(), distinctPages);
                           return {};
                       },
                       .startsWith = {{std::string(shell::notesFile), everyNoteFound()}}});
    for (auto& r : prologueRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : chapter3Routes(firstStart())) all.push_back(std::move(r));
    for (auto& r : streetRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : clinicRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : homewardRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : apartmentsRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : daycareRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : darkRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : sealsRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : lisaRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : elevatorRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : otherWorldRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : secretRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : tripRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : walkRoutes(firstStart())) all.push_back(std::move(r));
    for (auto& r : churchRoutes(firstStart(), throughTheCemetery(), savedAtTheTrail()))
        all.push_back(std::move(r));
    for (auto& r : homeRoutes(firstStart())) all.push_back(std::move(r));
    // The whole chapter from power-on to each of its three endings.
    const auto wholeRoad = [](ChapterDeeds deeds, int ending) {
        auto goals = firstStart();
        for (auto& g : theWholeNight(deeds)) goals.push_back(std::move(g));
        for (auto& g : homeToTheEnd(ending)) goals.push_back(std::move(g));
        return goals;
    };
    all.push_back({.name = "ch2-ending1",
                   .goals = wholeRoad({}, 1),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = chapter2::ch2(judge.world());
                       if (s.CH2_LORE_BODIES != 1) return "the clipping was not read";
                       if (s.CH2_GARCIAISALIVE != 1) return "Garcia did not live through her";
                       if (s.CH2_STALKER + s.CH2_CONFESSIONDEMON + s.CH2_MURDER != 0)
                           return "a deed was done";
                       return endingRecorded(judge, 1);
                   }});
    all.push_back({.name = "ch2-ending2",
                   .goals = wholeRoad({.murder = true}, 2),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = chapter2::ch2(judge.world());
                       if (s.CH2_LORE_BODIES != 1) return "the clipping was not read";
                       if (s.CH2_MURDER != 1) return "the man on the overpass lives";
                       if (s.CH2_STALKER + s.CH2_CONFESSIONDEMON != 0)
                           return "more than one deed was done";
                       return endingRecorded(judge, 2);
                   }});
    all.push_back({.name = "ch2-ending3",
                   .goals = wholeRoad({.stalker = true, .confess = true, .murder = true}, 3),
                   .finalCheck = [](const Judge& judge) -> std::string {
                       const auto& s = chapter2::ch2(judge.world());
                       if (s.CH2_STALKER != 1) return "the hound was not beaten";
                       if (s.CH2_CONFESSIONDEMON != 1) return "the box's demon was not beaten";
                       if (s.CH2_MURDER != 1) return "the man on the overpass lives";
                       return endingRecorded(judge, 3, 2);
                   },
                   .startsWith = {{std::string(shell::endingsFile), firstTwoEndingsSeen()}},
                   .storefrontHolds = {
                       {"STAT_CH2_ending1", 1}, {"STAT_CH2_ending2", 1}, {"STAT_CH2_endings", 2}}});
    // Played in Japanese: the calm walk; chapter 2 and its prologue, every area whose pages
    // carry a clue or lead on, and every whole road of the chapter to one of its endings, each as
    // its English twin plays it but with the pages read in Japanese; and every road of chapter 3,
    // whose talks run on the Japanese voices' own steps and whose goals wait on the line the
    // Japanese game speaks.
    std::vector<std::string> twins{"ndw-walk",          "ch2-tutorial", "ch2-cemetery",
                                   "ch2-cemetery-star", "ch2-church",   "ch2-church-confessing",
                                   "ch2-confession",    "ch2-clearing", "ch2-tunnels",
                                   "ch2-sanctum",       "ch2p-ending1", "ch2p-knife",
                                   "ch2p-666"};
    for (const Route& r : all)
        if (r.name.starts_with("ch2-ending") || r.name.starts_with("ch3-")) twins.push_back(r.name);
    for (const std::string& twin : twins) {
        const auto english =
            std::find_if(all.begin(), all.end(), [&](const Route& r) { return r.name == twin; });
        if (english == all.end())
            throw std::logic_error("no route " + twin + " to play in Japanese");
        auto japanese = *english;
        japanese.name += "-jp";
        japanese.japanese = true;
        japanese.finalCheck = [check = japanese.finalCheck](const Judge& judge) {
            if (auto wrong = languagesWritten(judge); !wrong.empty()) return wrong;
            return check ? check(judge) : std::string();
        };
        all.push_back(std::move(japanese));
    }
    return all;
}

} // namespace

std::span<const Route> routes() {
    static const std::vector<Route> all = table();
    return all;
}

} // namespace route
