// Chapter 3's pause menu: what John carries shows below the rows, each in its place (the two
// keys hide each other, later things over earlier ones in a place they share), quitting to the
// title puts the chapter's sounds away, and the notes row opens the book of this play, whose first
// page is Karen's letter and which leaves nothing of its own behind.

#include "chapter3_fixture.hpp"

#include "chapter3/core/notes.hpp"
#include "chapter3/core/pause.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/shell/sprites.hpp"

#include <algorithm>
#include <tuple>

using namespace fixture;
using namespace chapter3;

namespace {

// Every test here starts with John outside the house and the pause menu already made, one step
// having run so both are in place. Tests put their flags into the chapter's state first and call
// pause() after, so the menu opens on the state they want to see.
struct Pause3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        enterWithJohn(rm_1986_houseEXT, 960, 780);
        addPauseMenu(*world);
        step();
    }
    pauseHANDLER& menu() { return *world->first<pauseHANDLER>(); }
    // The plain step gives the menu a step of its own without the key pressed, so whatever is
    // checked or pressed next finds it open.
    void pause() {
        step(Frame().press(Key::escape));
        step();
    }
    // The expected words come from the game's own text by line number, so the tests do not depend
    // on the wording.
    std::string ui(int line) { return shell::LOC_gimmeUIText(*world, line); }
};

TEST_F(Pause3, TheStripShowsWhatHeCarriesAndTheTwoKeysHideEachOther) {
    const struct {
        const char* what;
        void (*give)(CH3State&);
        // Both lists hold text line numbers. An empty list checks nothing: the camera case asks
        // only that 24 and 28 are drawn.
        std::vector<int> shown, hidden;
    } cases[] = {
        {"nothing", [](CH3State&) {}, {}, {20, 22, 23}},
        {"the cross and the key", [](CH3State& s) { s.HASCROSS = s.HASKEY = 1; }, {20, 22}, {23}},
        {"both keys", [](CH3State& s) { s.HASKEY = s.MAINTKEY = 1; }, {}, {22, 23}},
        {"the camera and the crowbar",
         [](CH3State& s) { s.HASCAM = s.HASCROWBAR = 1; },
         {24, 28},
         {}},
        {"the keys of Moloch and the lantern",
         [](CH3State& s) {
             s.HASMOLOCHKEY1 = s.HASMOLOCHKEY2 = s.HASMOLOCHKEY3 = s.HASLANTERN = 1;
         },
         {25, 26, 27, 29},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case, or the flags of the one before would still count.
        ch3() = CH3State{};
        c.give(ch3());
        pause();
        for (int line : c.shown) EXPECT_TRUE(draws(ui(line))) << line;
        for (int line : c.hidden) EXPECT_FALSE(draws(ui(line))) << line;
        // Escape again shuts the menu; left open, the next pause() would shut it instead of
        // opening it.
        step(Frame().press(Key::escape));
        step();
    }
}

TEST_F(Pause3, EachThingLiesInItsPlaceAtItsScaleTheCrowbarOverTheCamera) {
    ch3() = CH3State{};
    ch3().HASCROSS = ch3().HASCAM = ch3().HASCROWBAR = ch3().HASLANTERN = 1;
    pause();
    const SpriteId carried[] = {spr_crosscursor, spr_camera, spr_crowbar, spr_lantern};
    std::vector<std::tuple<SpriteId, double, double, double>> drawn;
    // The list is walked in drawing order and that order is kept, since it decides what covers
    // what. Sprites above y 752 are left out.
    for (const auto& c : world->drawList().world)
        if (const auto* d = std::get_if<DrawSprite>(&c);
            d && d->y >= 752 && std::ranges::find(carried, d->sprite) != std::end(carried))
            drawn.emplace_back(d->sprite, d->x, d->y, d->xscale);
    // The vectors are compared in order: camera before crowbar, 3 px apart at the same height,
    // means the crowbar lies on top.
    const std::vector<std::tuple<SpriteId, double, double, double>> expected{
        {spr_crosscursor, 544, 752, 1},
        {spr_camera, 556, 837, 6.75},
        {spr_crowbar, 559, 837, 6.75},
        {spr_lantern, 552, 919, 6.75},
    };
    EXPECT_EQ(drawn, expected);
}

TEST_F(Pause3, QuittingToTheTitlePutsTheChaptersSoundsAway) {
    ch3().CH3_AUDIOGROUP = 2;
    world->sound().loadGroup("CH3_flashback1");
    steps(engine::SoundClock::groupLoadSteps + 1);
    // Without this the last check would pass even if the group had never been loaded.
    ASSERT_TRUE(world->sound().groupLoaded("CH3_flashback1"));
    pause();
    // Three rows down from where the cursor starts; the notes row is only one down.
    for (int i = 0; i < 3; ++i) {
        step(Frame().press(Key::down));
        steps(3); // the cursor's cooldown
    }
    step(Frame().press(Key::space));
    step(Frame().press(Key::space));
    step();
    EXPECT_FALSE(world->sound().groupLoaded("CH3_flashback1"));
}

TEST_F(Pause3, TheBookOpensOnKarensLetterAndLeavesNoCopyBehind) {
    g().notes[shell::Note::UNLOCK_LORE_KAREN] = 1;
    ch3().LORE_REMINDER = 1;
    pause();
    step(Frame().press(Key::down));
    steps(3);
    step(Frame().press(Key::space));
    step();
    auto* book = world->first<notesHANDLER>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->loreText, shell::LOC_gimmeNoteText(*world, shell::textChapter2, 25));
    EXPECT_TRUE(world->exists<shell::plainBlack>());
    step(Frame().press(Key::escape));
    step();
    EXPECT_FALSE(world->exists<notesHANDLER>());
    EXPECT_FALSE(world->exists<CH3_loreNote>()) << "no borrowed note is left";
    EXPECT_FALSE(world->exists<shell::plainBlack>());
    // One escape shuts only the book, so the menu under it must still be paused and on the row
    // that opened it.
    EXPECT_EQ(menu().pausestate, 1) << "back in the paused menu";
    EXPECT_EQ(menu().menuPos, kit::PauseMenu::notesRow);
}

} // namespace
