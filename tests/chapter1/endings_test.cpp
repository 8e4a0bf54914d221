// The endings on Larch Road and the end of the chapter: each scene plays out and leaves for the
// end screen, the screen records what was seen and when, the epilogue scrolls within its text,
// and the chapter hands back to the hub or on to the next chapter.

#include "chapter1/endings/end_screen.hpp"
#include "chapter1/endings/scenes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"
#include "chapter1/woods/grid.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/progress.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter1/voices.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace chapter1;
using engine::Key;
using fixture::Chapter1Test;
using fixture::Frame;

// Shared moves for the end screen: arrive at it, get past its title, scroll its note. Handover
// builds on them to leave the screen as a player would.
struct Endings : Chapter1Test {
    /// The end screen of an ending, as the scenes leave John: put away.
    CH1_gameOver& arrive(int ending) {
        // The ending is set before the room is entered, because the screen records it on arrival,
        // before any step has run.
        ch1().CH1_ENDING = ending;
        world->enter(rm_CH1_gameOver);
        auto* screen = world->first<CH1_gameOver>();
        EXPECT_TRUE(screen) << "the room places it";
        return *screen;
    }
    /// Waits out the fade from black and confirms the title.
    void confirmTitle() {
        // A confirm during the fade is ignored, so the press comes only in the 47th step.
        steps(46);
        step(Frame().press(Key::space));
    }
    // Eighty presses are more than the longest note's 70 lines, and the scroll stops at its end,
    // so the same call serves every ending.
    void scrollToTheEnd() {
        for (int i = 0; i < 80; ++i) step(Frame().press(Key::down));
    }
};

// Each scene gets its own limit of steps, and the loop stops as soon as the end screen is reached.
// The voice is checked on entry, before the first step.
TEST_F(Endings, EachSceneFindsItsWayToTheEndScreen) {
    const struct {
        engine::RoomId room;
        int within;
        bool voiced;
    } cases[] = {
        {rm_CH1_ending01, 160, false}, {rm_CH1_ending02, 340, true}, {rm_CH1_ending03, 340, false},
        {rm_CH1_ending04, 520, true},  {rm_CH1_ending05, 960, true},
    };
    for (const auto& c : cases) {
        SetUp();
        world->enter(c.room);
        EXPECT_EQ(world->sound().playing(vo_CH1_14), c.voiced) << c.room.name;
        bool wreck = false;
        int n = 0;
        for (; world->room() != rm_CH1_gameOver && n < c.within; ++n) {
            step();
            // The wreck's room is only passed through on the way, so a visit has to be remembered
            // as it happens; by the end of the loop the room is already another.
            wreck = wreck || world->room() == rm_CH1_demonDeer;
        }
        EXPECT_EQ(world->room(), rm_CH1_gameOver) << c.room.name << " after " << n;
        EXPECT_EQ(wreck, c.room == rm_CH1_ending04) << c.room.name;
        step();
        EXPECT_FALSE(world->exists<CH1_endingSkipper>()) << c.room.name;
    }
}

TEST_F(Endings, TheNightRoadsLightsFlickerAndOnlyTheFoxAndTheDeerHaveHeadlamps) {
    const struct {
        engine::RoomId room;
        engine::SpriteId light; ///< the scene's own flickering light, or none
        bool lamps;
    } cases[] = {
        {rm_CH1_ending01, spr_CH1_cruiserGlow, false},
        {rm_CH1_ending02, {}, false},
        {rm_CH1_ending03, spr_CH1_torchGlow, true},
        {rm_CH1_ending04, {}, true},
        {rm_CH1_ending05, {}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        world->enter(c.room);
        std::vector<int> frames;
        int beams = 0;
        for (int i = 0; i < 16; ++i) {
            step();
            for (const auto& cmd : world->drawList().world) {
                const auto* d = std::get_if<engine::DrawSprite>(&cmd);
                if (!d) continue;
                if (d->sprite == spr_CH1_headBeam) {
                    ++beams;
                    EXPECT_EQ(d->blend, engine::Blend::additive) << c.room.name;
                }
                if (c.light.valid() && d->sprite == c.light) {
                    frames.push_back(d->frame);
                    EXPECT_EQ(d->blend, engine::Blend::additive) << c.room.name;
                }
            }
        }
        // Over 16 steps one beam a step makes 16, so a beam drawn twice or missed in any step
        // fails as surely as one in a scene without lamps.
        EXPECT_EQ(beams, c.lamps ? 16 : 0) << c.room.name;
        if (!c.light.valid()) continue;
        ASSERT_EQ(frames.size(), 16u) << c.room.name << ": drawn once a step";
        // A flicker here means that no two neighbouring steps show the same frame; a frame may
        // come back later. Scenes whose light is left empty have skipped this part.
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_NE(frames[i], frames[i - 1]) << c.room.name << " step " << i;
    }
}

TEST_F(Endings, WhatRunsThroughTheHeadlampsIsLitByThemAndTheDawnTreesCatchTheSun) {
    // Lights are added over what lies under them, so a figure in the beam must be drawn first.
    const struct {
        engine::RoomId room;
        int steps;
        engine::SpriteId figure;
    } lit[] = {
        {rm_CH1_ending03, CH1_ending03::arrivalAt + 2, spr_CH1_cultistBoss},
        {rm_CH1_ending04, CH1_ending04::deerAt + 2, spr_CH1_deer},
    };
    for (const auto& c : lit) {
        SetUp();
        world->enter(c.room);
        steps(c.steps);
        // Both places start at -1 for not found. The figure must be at 0 or later, so a missing
        // beam, still at -1, fails the comparison below as well.
        std::ptrdiff_t figureAt = -1, beamAt = -1;
        const auto& list = world->drawList().world;
        // The list is drawn from front to back, so a higher index lies over a lower one. The
        // search runs to the end and keeps the last place of each sprite.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto* d = std::get_if<engine::DrawSprite>(&list[i]);
            if (d && d->sprite == c.figure) figureAt = static_cast<std::ptrdiff_t>(i);
            if (d && d->sprite == spr_CH1_headBeam) beamAt = static_cast<std::ptrdiff_t>(i);
        }
        ASSERT_GE(figureAt, 0) << c.room.name;
        EXPECT_GT(beamAt, figureAt) << c.room.name << ": the beam lies over the figure";
    }

    const engine::SpriteId dawn[] = {spr_CH1_tree00Dawn, spr_CH1_tree01Dawn, spr_CH1_tree02Dawn,
                                     spr_CH1_tree03Dawn};
    for (const auto room : {rm_CH1_ending04, rm_CH1_ending05}) {
        SetUp();
        world->enter(room);
        int trees = 0, atDawn = 0;
        for (int i = 0; i < 120; ++i) step();
        world->each<CH1_tree>([&](CH1_tree& t) {
            ++trees;
            if (std::find(std::begin(dawn), std::end(dawn), t.sprite) != std::end(dawn)) ++atDawn;
        });
        // Without this, a room with no trees would pass, since zero dawn trees would equal the
        // zero expected.
        ASSERT_GT(trees, 0) << room.name;
        EXPECT_EQ(atDawn, room == rm_CH1_ending05 ? trees : 0) << room.name;
    }
}

// The five endings are played in one world with no SetUp() between them, because what has been
// seen must add up. On arriving at ending 3 the flags read 1, 1, 1, 0, 0, and the total in the
// store reaches 3 only once that screen's title is confirmed.
TEST_F(Endings, TheEndingIsSeenOnArrivalAndTheStoreHearsOfItOnTheFirstConfirm) {
    store.up = store.ready = true;
    g().STEAM_API = true;
    const int flags[] = {1, 2, 3, 4, 5};
    for (int ending : flags) {
        auto& screen = arrive(ending);
        // Held weakly, since the steps below could remove the screen; the ASSERT_TRUE(ref) further
        // down would then catch it before it is read.
        engine::Ref<CH1_gameOver> ref = screen;
        const auto& sp = g().endings;
        const int seen[] = {sp.SP_CH1E1, sp.SP_CH1E2, sp.SP_CH1E3, sp.SP_CH1E4, sp.SP_CH1E5};
        for (int e : flags)
            EXPECT_EQ(seen[e - 1], e <= ending ? 1 : 0) << "ending " << ending << " sees " << e;
        // The line's index is the ending's own number, so ending 1 is at index 1 and not at the
        // top of the file.
        EXPECT_EQ(user.lines(shell::endingsFile)[static_cast<std::size_t>(ending)], "1");
        const std::string stat = "STAT_CH1_ending" + std::to_string(ending);
        EXPECT_EQ(store.stat(stat), 0) << "nothing for the store before the confirm";

        step(Frame().press(Key::space));
        EXPECT_EQ(ref->epilogue, 0) << "a confirm during the fade is ignored";
        // The ignored press took one step, so these 45 complete the 46 that confirmTitle() waits.
        steps(45);
        step(Frame().press(Key::space));
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->epilogue, 1);
        EXPECT_EQ(store.stat(stat), 1);
        // Equal to the ending's number only because the endings come in order and each is new.
        EXPECT_EQ(store.stat("STAT_CH1_endings"), ending);
        EXPECT_EQ(g().unlocks.UNLOCK_CH1MODES, 1);
        EXPECT_TRUE(store.achievements.contains("CHEEV_CH1_anyEnd"));
        EXPECT_EQ(store.achievements.contains("CHEEV_CH1_allEndings"), ending == 5);
        EXPECT_EQ(g().unlocks.UNLOCK_CH1TURBO, ending == 5 ? 1 : 0);

        // The note has just opened and is not scrolled, so this press must not leave the screen.
        step(Frame().press(Key::space));
        EXPECT_EQ(world->room(), rm_CH1_gameOver) << "a confirm before the note's end is ignored";
    }

    // The same ending again counts nothing new.
    arrive(1);
    // A sixth confirm, of an ending already seen. The grants are counted one by one, which shows a
    // repeat that a lookup in the achievements would hide.
    confirmTitle();
    EXPECT_EQ(store.stat("STAT_CH1_endings"), 5);
    EXPECT_EQ(std::count(store.grants.begin(), store.grants.end(), "CHEEV_CH1_anyEnd"), 1);
}

TEST_F(Endings, EveryRowOfTheEpilogueCanBeReadAndTheScrollStopsAtItsEnds) {
    // English rows are 45 px apart and Japanese ones 62, while a step of the scroll is 45 in
    // both: an English note has as many rows as its scroll length, a Japanese one fewer. At
    // the last scroll position the last written row stands above the line that says how to
    // go on.
    constexpr double scrollStep = 45, letters = 45, continueAt = 855;
    const struct {
        int ending, language, lines;
        double rowPitch;
    } cases[] = {
        {1, 0, 70, 45}, {2, 0, 39, 45}, {3, 0, 32, 45}, {4, 0, 46, 45}, {5, 0, 61, 45},
        {1, 1, 59, 62}, {2, 1, 38, 62}, {3, 1, 32, 62}, {4, 1, 34, 62}, {5, 1, 46, 62},
    };
    for (const auto& c : cases) {
        SetUp();
        // The language is set before the screen is made, so that the note and its number of lines
        // are already in that language when they are read.
        shell::LOC_initLanguage(*world, c.language, 0);
        g().languages.ZQ_TEXTLANGUAGE = c.language;
        engine::Ref<CH1_gameOver> screen = arrive(c.ending);
        EXPECT_EQ(screen->lines, c.lines);
        const auto& text = screen->epilogues[static_cast<std::size_t>(c.ending - 1)];
        // Starts with one empty row, since '#' stands between rows: a text with n of them has n +
        // 1 rows.
        std::vector<std::string> rows(1);
        for (char ch : text) {
            if (ch == '#')
                rows.emplace_back();
            else
                rows.back() += ch;
        }
        if (c.language == shell::english) {
            EXPECT_EQ(static_cast<int>(rows.size()), c.lines) << "ending " << c.ending;
        }
        // Empty rows at the end show nothing, so the last one with letters is what has to be
        // readable. The search stops at row 0 even if that is empty.
        int last = static_cast<int>(rows.size()) - 1;
        while (last > 0 && rows[static_cast<std::size_t>(last)].empty()) --last;
        // The bottom edge of the last row at full scroll: its place in the note, less the distance
        // scrolled, plus the height of the letters. For an English note of 70 lines whose last row
        // is 69, this is 3105 - 3150 + 45 * window + 45, which is just 45 * window, and the length
        // of the note drops out.
        EXPECT_LE(last * c.rowPitch - scrollStep * (c.lines - CH1_gameOver::window) + letters,
                  continueAt)
            << "the last row of ending " << c.ending << " in language " << c.language;

        confirmTitle();
        scrollToTheEnd();
        ASSERT_TRUE(screen);
        // Reached with more presses than there are positions, so this shows the scroll held at its
        // end; the presses up that follow do the same for 0.
        EXPECT_EQ(screen->scroll, c.lines - CH1_gameOver::window);
        for (int i = 0; i < 80; ++i) step(Frame().press(Key::up));
        EXPECT_EQ(screen->scroll, 0);
    }
}

TEST_F(Endings, OnlyTheFoxsScreenPlaysItsBonusTuneOnceFromItsNineHundredAndFirstStep) {
    for (int ending = 1; ending <= 5; ++ending) {
        SCOPED_TRACE("ending " + std::to_string(ending));
        SetUp();
        arrive(ending);
        steps(900);
        ASSERT_EQ(world->room(), rm_CH1_gameOver);
        EXPECT_FALSE(world->sound().playing(tunes_CH1_enochian));
        step();
        EXPECT_EQ(world->sound().playing(tunes_CH1_enochian), ending == 3);
        // The tune is stopped by hand so that the hundred steps after it can tell a second start
        // from the first one still sounding.
        world->sound().stop(tunes_CH1_enochian);
        steps(100);
        EXPECT_FALSE(world->sound().playing(tunes_CH1_enochian)) << "once";
    }
}

// The crashes happen where the player sees them: the car meets the birch before the dark comes
// and rests there a while as the road stops; the deer's strike plays once and never starts over.
TEST_F(Endings, TheCrashesAreSeenBeforeTheDarkAndStayPut) {
    world->enter(rm_CH1_ending02);
    auto* car = world->first<CH1_ending2_car>();
    ASSERT_TRUE(car);
    int n = 0;
    // The room is tested first, so the car is not read once its scene has been left. The frame can
    // lie between whole numbers, hence the cast before comparing.
    while (world->room() == rm_CH1_ending02 &&
           static_cast<int>(car->frame) != CH1_ending2_car::strike && n++ < 400)
        step();
    ASSERT_EQ(static_cast<int>(car->frame), CH1_ending2_car::strike) << "after " << n;
    EXPECT_FALSE(world->exists<CH1_fadeToBlack>()) << "the strike comes before the fade";
    EXPECT_EQ(world->layer("road")->hspeed, 0);
    EXPECT_TRUE(world->sound().playing(sfx_CH1_carCrash)) << "the smash is heard as it is seen";
    EXPECT_FALSE(world->sound().playing(sfx_CH1_carSwerve));
    bool drawnAtTheBirch = true;
    // Counts the wreck's drawings at the strike point only: ++drawn comes last in the && chain, so
    // it is reached only while every drawing so far, this one included, is in place.
    int drawn = 0;
    while (world->room() == rm_CH1_ending02) {
        for (const auto& item : world->drawList().world)
            if (const auto* d = std::get_if<engine::DrawSprite>(&item);
                d && d->sprite == spr_CH1_endingCrash)
                drawnAtTheBirch =
                    drawnAtTheBirch && d->x == car->strikeX && d->y == car->strikeY && ++drawn > 0;
        step();
    }
    EXPECT_TRUE(drawnAtTheBirch) << "the wreck stays where it struck";
    EXPECT_GE(drawn, CH1_ending2_car::wreckHeld) << "and is seen there before the dark";

    SetUp();
    world->enter(rm_CH1_ending04);
    while (world->room() == rm_CH1_ending04 && !world->exists<CH1_deerStrike>()) step();
    // Below any real frame, so the first reading passes. Equal frames pass as well, which lets the
    // picture rest on its last one, while a start from the beginning would show as a fall.
    double last = -1;
    bool forward = true;
    while (world->room() == rm_CH1_ending04) {
        // Looked up again in each step, so the reading simply stops if the strike goes before the
        // room does.
        if (const auto* strike = world->first<CH1_deerStrike>()) {
            forward = forward && strike->frame >= last;
            last = strike->frame;
        }
        step();
    }
    EXPECT_TRUE(forward) << "the strike's picture holds its last frame";
    // Shows that the strike was watched well into its run; a strike never read would leave -1
    // here.
    EXPECT_GT(last, 40);
    // He comes to in the wreck straight out of the strike's dark: the fade starts grey.
    ASSERT_EQ(world->room(), rm_CH1_demonDeer);
    const auto* fade = world->first<CH1_fadeFromBlack>();
    ASSERT_TRUE(fade);
    EXPECT_LT(fade->alpha, 1);
}

TEST_F(Endings, TheCongregationClosesInOnTheCarOnceItHasStopped) {
    world->enter(rm_CH1_ending03);
    const auto* scene = world->first<CH1_ending03>();
    const auto* car = world->first<CH1_endingCar>();
    ASSERT_TRUE(scene && car);
    while (!scene->stopped && world->room() == rm_CH1_ending03) step();
    ASSERT_TRUE(scene->stopped);
    // Distance is measured across plus down, from the car's middle. A cultist 100 across and 50
    // down is 150 off, and one step of 10 towards the car makes it 140.
    const auto offCar = [&](const CH1_cultist& c) {
        return std::abs(car->x + CH1_cultist::carMiddleX - c.x) + std::abs(car->y - c.y);
    };
    // The distances before are kept with pointers to the same cultists, so each is compared with
    // itself. The list must not be empty, or the loop below would check nothing.
    std::vector<std::pair<const CH1_cultist*, double>> before;
    world->each<CH1_cultist>([&](CH1_cultist& c) { before.emplace_back(&c, offCar(c)); });
    ASSERT_FALSE(before.empty());
    steps(30);
    // A cultist who has already come as near as he may need not get any nearer: it is enough that
    // he is within the standing-off distance on both axes, with CH1_cultist::closing allowed on
    // top of each.
    for (const auto& [c, was] : before) {
        const bool standsOff =
            std::abs(car->x + CH1_cultist::carMiddleX - c->x) <=
                CH1_cultist::keepsOffX + CH1_cultist::closing &&
            std::abs(car->y - c->y) <= CH1_cultist::keepsOffY + CH1_cultist::closing;
        EXPECT_TRUE(offCar(*c) < was || standsOff) << "at " << c->x << ", " << c->y;
    }
}

// John speaks from the drive's first moment, his words shown over the fade from black; where
// the night ends badly he falls silent before the lines that speak of Mike.
TEST_F(Endings, TheEpilogueIsSaidFromTheStartAndStopsShortOfMikeWhereTheNightEndsBadly) {
    const struct {
        engine::RoomId room;
        bool speaksOfMike;
    } cases[] = {{rm_CH1_ending02, false}, {rm_CH1_ending04, false}, {rm_CH1_ending05, true}};
    // Ending 5 has to stay last in the table: the second half of the test goes on in the world
    // that this loop leaves behind.
    for (const auto& c : cases) {
        SetUp();
        world->enter(c.room);
        step();
        // The expected text goes through the same line breaking as the drawn one, or the two would
        // not compare equal.
        const auto first =
            shell::lineBreaks(shell::LOC_gimmeDialogueText(*world, shell::textChapter1, 14));
        bool shown = false;
        for (const auto& item : world->drawList().world)
            if (const auto* t = std::get_if<engine::DrawText>(&item); t && t->utf8 == first)
                shown = true;
        EXPECT_TRUE(shown) << c.room.name << ": the first line shows in the first step";
        EXPECT_TRUE(world->exists<CH1_fadeFromBlack>()) << c.room.name << ": under the fade";
        const auto* words = world->first<CH1_epilogueMonologue>();
        ASSERT_TRUE(words) << c.room.name;
        while (CH1_epilogueMonologue::lineAt(words->dur) < 17) step();
        step();
        EXPECT_EQ(world->sound().playing(vo_CH1_14), c.speaksOfMike) << c.room.name;
    }

    // At the end of the drive home each closing line follows the one before after a breath,
    // and the car sets off a breath after the last, whatever their lengths.
    const auto* car = world->first<CH1_endingCar>();
    ASSERT_TRUE(car);
    // The quiet is counted from the first step without the line; the next line starts on the
    // breath's last step, and the car, placed first, sets off in the step after it.
    const struct {
        engine::SoundId line, next;
        int quiet;
    } closing[] = {{vo_CH1_23, vo_CH1_24, CH1_epilogueMonologue::breath - 1},
                   {vo_CH1_24, {}, CH1_epilogueMonologue::breath}};
    // The two waits share one budget of 1000 steps: first until the line starts, then until it
    // ends. The first pass stops when vo_CH1_24 begins, so the second finds it already playing and
    // goes straight on to its end. Were the breath 10 steps, the two passes would count 9 and 10.
    for (const auto& c : closing) {
        int n = 0;
        while (!world->sound().playing(c.line) && n++ < 1000) step();
        while (world->sound().playing(c.line) && n++ < 1000) step();
        int quiet = 0;
        for (; quiet < 60 && (c.next.valid() ? !world->sound().playing(c.next) : car->speed() == 0);
             ++quiet)
            step();
        EXPECT_EQ(quiet, c.quiet) << c.line.name;
    }
}

TEST_F(Endings, HoldingSkipThroughTheSwerveLeavesThePadStill) {
    // The player's slot and the pad in every frame below are both 0, so the shaking has a pad to
    // go to.
    g().GPSLOT = 0;
    world->enter(rm_CH1_ending02);
    steps(CH1_ending2_car::swervingFrom + 1, Frame().pad(0));
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_EQ(display.rumbles.back().second, CH1_ending2_car::shake) << "the car is swerving";
    // Counts the steps for which skip is held until the scene gives way. The limit lies two above
    // the ten expected, so a slower skip ends the loop and shows in the checks.
    int held = 0;
    for (; world->room() == rm_CH1_ending02 && held < 12; ++held)
        step(Frame().pad(0).hold(Key::enter));
    EXPECT_EQ(world->room(), rm_CH1_gameOver);
    EXPECT_EQ(held, 10);
    // The last order sent to the pad is the one that stays in force, so it must be 0 even though
    // the scene was left in the middle of the shaking.
    EXPECT_EQ(display.rumbles.back().second, 0);
    EXPECT_FALSE(world->sound().playing(sfx_CH1_carSwerve));
}

struct Handover : Endings {
    /// John as the final act leaves him, with his cross and the grid of the final act.
    void travellers() {
        // Persistent, so that he is carried from room to room and only the handover itself can get
        // rid of him.
        world->create<CH1_john>(600, 600).persistent = true;
        world->create<CH1_holy>(600, 600);
        world->create<CH1_ENDDEMO_woodsnavHANDLER>();
        world->deactivate<CH1_john>();
        world->deactivate<CH1_holy>();
    }
    bool anyTraveller() {
        // Those put away by travellers() are woken first, so that they cannot be missed. This
        // changes the world, so it belongs at the end of a test.
        world->activateAll();
        return world->exists<CH1_john>() || world->exists<CH1_holy>() ||
               world->exists<CH1_ENDDEMO_woodsnavHANDLER>();
    }
    // The last press leaves the screen only because the note has been scrolled to its end; before
    // that it would be ignored.
    void readToTheEnd() {
        confirmTitle();
        scrollToTheEnd();
        step(Frame().press(Key::space));
    }
};

TEST_F(Handover, AMarathonGoesStraightOnIntoChapterTwoWithNothingOfChapterOne) {
    // Static, so that the lambdas below can write to them without capturing. A static is
    // initialized only once in a process, so the count is set back by hand for a repeated run.
    static int started = 0, gameMode = -1, turbo = -1;
    started = 0;
    static const auto modes = [] {
        shell::Mode second;
        second.name = "chapter 2";
        second.prefix = "CH2";
        second.initGlobals = [](engine::World&) { ++started; };
        second.entryRoom = rm_CH1_START;
        second.chooseOptions = [](engine::World&, const shell::NewGameOptions& o) {
            gameMode = o.gameMode;
            turbo = o.turbo;
        };
        return std::array{chapter1::chapter1Mode(), second};
    }();
    // Replaces the list from SetUp(), which holds chapter 1 alone, so that there is a next chapter
    // to go on to.
    shell::setModes(modes);
    user.files["sav_CH2P.csv"] = "1\n";
    g().endings.SP_MARATHON = 1;
    arrive(5);
    EXPECT_EQ(g().endings.SP_GCB, 1) << "the good ending of a marathon without a death";
    travellers();
    readToTheEnd();
    step();
    EXPECT_EQ(world->room(), rm_CH1_START);
    EXPECT_EQ(started, 1);
    // Both values began at -1, so a handover that never called chooseOptions would fail here.
    EXPECT_EQ(gameMode, 0);
    EXPECT_EQ(turbo, 1);
    EXPECT_FALSE(user.exists("sav_CH2P.csv")) << "chapter 2 starts without its prologue";
    EXPECT_FALSE(anyTraveller());
}

// The list of modes stays as SetUp() left it, with chapter 1 alone, so the marathon has nowhere to
// go on to. Both save files must then outlast the return to the hub.
TEST_F(Handover, WithoutChapterTwoAMarathonGoesBackToTheHubAndKeepsEverySave) {
    user.files["sav_CH2P.csv"] = "1\n";
    user.files["sav_MM.csv"] = "1\n";
    g().endings.SP_MARATHON = 1;
    g().unlocks.UNLOCK_CH1MODES = 1;
    g().unlocks.UNLOCK_MODES_TOTAL = 1; // nothing new to announce
    arrive(2);
    travellers();
    readToTheEnd();
    EXPECT_EQ(roomName(), "rm_ZQ_initLoad") << "the whole game boots again";
    EXPECT_TRUE(user.exists("sav_CH2P.csv"));
    EXPECT_TRUE(user.exists("sav_MM.csv"));
}

TEST_F(Handover, WithNoEndingChosenTheScreenRecordsNothingAndGoesBack) {
    arrive(0);
    // One step is enough, with no title to confirm and no note to read.
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_initLoad") << "the whole game boots again";
    // The file may be absent altogether; if it is there, every line must still say that nothing
    // was seen.
    if (user.exists(shell::endingsFile)) {
        for (const auto& line : user.lines(shell::endingsFile)) EXPECT_EQ(line, "0");
    }
    const auto& sp = g().endings;
    EXPECT_EQ(sp.SP_CH1E1 + sp.SP_CH1E2 + sp.SP_CH1E3 + sp.SP_CH1E4 + sp.SP_CH1E5, 0);
    EXPECT_EQ(g().unlocks.UNLOCK_CH1MODES, 0);
}

} // namespace
