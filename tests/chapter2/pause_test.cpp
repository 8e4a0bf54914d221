// Chapter 2's pause menu and its notes viewer: the strip of what John carries, the pad's back
// button, the speed while paused, and a book of the notes taken in this play.

#include "chapter2/notes.hpp"
#include "chapter2/notes_viewer.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"

#include "chapter2_fixture.hpp"

#include "shell/controller.hpp"
#include "shell/settings_screen.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

#include <map>

using namespace fixture;
using chapter2::CH2_notesHANDLER;
using chapter2::CH2_pauseHANDLER;

namespace {

// These tests open the pause menu over a running play, move its cursor by key or pad, and judge it
// by its fields and by the sprites and texts in the last picture drawn. Opening the menu stops the
// world, so john() finds nobody until play resumes, and the chapter's speed is set aside. From the
// notes row the viewer opens on top, builds its pages from this play's flags, and returns to the
// same row when it closes.
struct Pause : Chapter2Test {
    void playing() {
        enterWithJohn(rm_CH2_cemA1, 600, 600);
        world->create<shell::debugBoi>(0, 0);
        chapter2::addPauseMenu(*world);
        step();
    }
    /// A press, and the steps the menu's cursor rests after a move.
    void tap(Key k) {
        step(Frame{}.press(k));
        steps(3);
    }
    // The result is dereferenced unchecked, so call it only while the menu exists; opening the
    // options removes it.
    CH2_pauseHANDLER& menu() { return *world->first<CH2_pauseHANDLER>(); }
    /// Where each sprite of the strip was drawn in the last picture.
    std::multimap<std::string_view, std::pair<double, double>> drawnSprites() const {
        // A multimap, because one sprite can be drawn more than once: the cross cursor serves as
        // the pointer and as the carried cross.
        std::multimap<std::string_view, std::pair<double, double>> out;
        for (const auto& c : world->drawList().world)
            if (const auto* s = std::get_if<DrawSprite>(&c))
                out.emplace(s->sprite.name, std::pair{s->x, s->y});
        return out;
    }
};

TEST_F(Pause, TheStripShowsWhatHeCarriesWhereItBelongs) {
    const struct {
        int key, light, nose;
        std::vector<std::string_view> shown;
    } cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {spr_CH2_key.name}},
        {0, 1, 1, {spr_CH2_flashlight.name, spr_CH2_nasus.name}},
        {1, 1, 0, {spr_CH2_key.name, spr_CH2_flashlight.name}},
    };
    // Each round sets its three flags after freshPlay() and before the menu opens, so the strip is
    // drawn from that round's values.
    for (const auto& k : cases) {
        freshPlay();
        ch2().CH2_HASKEY = k.key;
        ch2().CH2_HASLIGHT = k.light;
        ch2().CH2_NOSE = k.nose;
        playing();
        tap(Key::escape);
        ASSERT_EQ(menu().pausestate, 1);
        const auto sprites = drawnSprites();
        EXPECT_EQ(sprites.count(spr_CH2_crosscursor.name), 2u) << "the pointer and the cross";
        // All three items are looked up every time, so one drawn without being carried fails as
        // well as one that is missing.
        for (const auto item : {spr_CH2_key.name, spr_CH2_flashlight.name, spr_CH2_nasus.name}) {
            const bool wanted = std::find(k.shown.begin(), k.shown.end(), item) != k.shown.end();
            EXPECT_EQ(sprites.count(item), wanted ? 1u : 0u) << item;
        }
        EXPECT_EQ(draws(shell::LOC_gimmeUIText(*world, 20)), true) << "the cross is always his";
        EXPECT_EQ(draws(shell::LOC_gimmeUIText(*world, 21)), k.key == 1);
        EXPECT_EQ(draws(shell::LOC_gimmeUIText(*world, 31)), k.light == 1);
        EXPECT_EQ(draws(shell::LOC_gimmeUIText(*world, 32)), k.nose == 1);
    }
    // The picture is still that of the last case, which carries both key and flashlight;
    // reordering the cases could leave find() without a match to dereference.
    const auto sprites = drawnSprites();
    EXPECT_EQ(sprites.find(spr_CH2_key.name)->second, (std::pair{559.0, 837.0}));
    // The flashlight's place is 60 below the key's.
    EXPECT_EQ(sprites.find(spr_CH2_flashlight.name)->second, (std::pair{559.0, 897.0}));
}

TEST_F(Pause, TheBackButtonResumesFromAnyRowAndTheSpeedComesBack) {
    // The step rate is 15 times this value: 30 in play, and the plain 15 while paused.
    ch2().CH2_TURBO = 2;
    playing();
    // Plugging the pad in is what binds its back button, and the assertion confirms the binding
    // before the test relies on it.
    step(Frame{}.plugIn(0));
    ASSERT_EQ(g().GP_back, static_cast<int>(PadButton::face2));
    EXPECT_EQ(world->stepRate(), 30);
    tap(Key::escape);
    EXPECT_EQ(world->stepRate(), 15) << "paused, the chapter's speed is set aside";
    // The cursor starts on resume, so three moves down pass notes and options and stop on the
    // title row, far from the row that confirm would resume from.
    for (int i = 0; i < 3; ++i) tap(Key::down);
    ASSERT_EQ(menu().menuPos, kit::PauseMenu::quitTitleRow);
    step(Frame{}.padPress(0, PadButton::face2));
    EXPECT_EQ(menu().pausestate, 0);
    EXPECT_TRUE(john()->active()) << "the world runs again";
    // The world is active again at once, but the rate is read only after one more step.
    step();
    EXPECT_EQ(world->stepRate(), 30);

    // Escape also resumes from any row; confirm only from resume.
    tap(Key::escape);
    tap(Key::down);
    // Two moves down from resume land on the options row, the one after notes.
    tap(Key::down);
    step(Frame{}.press(Key::space));
    EXPECT_TRUE(world->exists<shell::configsHANDLER>()) << "confirm on the options row";
    EXPECT_FALSE(world->exists<CH2_pauseHANDLER>()) << "the menu steps aside for them";
}

// Adds the way into the notes viewer to the menu helpers, so each test arrives through the pause
// menu with the world already stopped.
struct Viewer : Pause {
    void openFromPause() {
        playing();
        tap(Key::escape);
        tap(Key::down); // resume, then the notes row
        tap(Key::space);
    }
    // A pointer, since the tests also check that the viewer has gone.
    CH2_notesHANDLER* viewer() { return world->first<CH2_notesHANDLER>(); }
    // Pages count from 1 and note from 0, so page 4 is reached when note is 3. It only turns
    // forward, and the last page stays put, so a number above 27 would loop for ever.
    void toPage(int page) {
        while (viewer()->note + 1 < page) tap(Key::right);
    }
};

TEST_F(Viewer, PagesShowThisPlaysNotesTheReminderLastAndTheClippingAsALine) {
    ch2().CH2_LORE_B2 = 1;
    ch2().CH2_LORE_BODIES = 1;
    ch2().CH2_LORE_REMINDER = 1;
    // The g().notes record outlives a play, but the book goes by the ch2() flags: page 1 must
    // still read as not found, and three notes are made, not four.
    g().notes[shell::Note::UNLOCK_CH2_LORE_TUTORIAL] = 1; // found in an earlier play only
    openFromPause();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(world->count<kit::loreNote>(), 3) << "only the notes of this play are made";
    // Making the notes for the book must not sound like picking them up.
    EXPECT_FALSE(world->sound().playing(sfx_CH2_itempickup));
    EXPECT_EQ(viewer()->loreText, shell::LOC_gimmeUIText(*world, 7)) << "page 1 is not found";
    EXPECT_EQ(viewer()->textColour, 0x808080u);

    toPage(4);
    EXPECT_EQ(viewer()->lines, 25);
    EXPECT_EQ(viewer()->textColour, 128u) << "the second guardian's page reads in dark red";
    // The flag for this page is set, yet it shows a single line of its own text, different from
    // the one for a page not found, which the next page shows.
    toPage(18);
    EXPECT_EQ(viewer()->lines, 1);
    EXPECT_EQ(viewer()->loreText, shell::LOC_gimmeUIText(*world, 8))
        << "the clipping is read only where it lies";
    tap(Key::right);
    EXPECT_EQ(viewer()->loreText, shell::LOC_gimmeUIText(*world, 7));
    toPage(27);
    EXPECT_EQ(viewer()->lines, 20);
    EXPECT_NE(viewer()->loreText.find("ESCAPE"), std::string::npos)
        << "the reminder, last, ends with the pause key";
    // One more turn from note 26 changes nothing, so the book does not wrap round to page 1.
    tap(Key::right);
    EXPECT_EQ(viewer()->note, 26) << "the last page stays";

    // One confirm is enough because this page is 20 lines long, and closing also removes the notes
    // made for the book and the black behind them.
    tap(Key::space);
    EXPECT_EQ(viewer(), nullptr) << "a 20-line page closes on confirm";
    EXPECT_FALSE(world->exists<kit::loreNote>());
    EXPECT_FALSE(world->exists<chapter2::CH2_plainBlack>());
    EXPECT_EQ(menu().pausestate, 1) << "back in the pause menu";
    EXPECT_EQ(menu().menuPos, kit::PauseMenu::notesRow);
    EXPECT_EQ(john(), nullptr) << "with the world still stopped";
}

TEST_F(Viewer, TheBookAndTheHubReadTheNotesInOneOrder) {
    const auto pages = chapter2::notes().pages();
    const auto byFlag = chapter2::notes().byFlag();
    const auto order = chapter2::notes().pageOrder();
    // The sizes are asserted first, since the loop indexes all three lists by page.
    ASSERT_EQ(pages.size(), 27u);
    ASSERT_EQ(byFlag.size(), 27u);
    // order maps a page to its flag's index. The reminder is page 27 but the second flag, so
    // order[26] has to lead to byFlag[1].
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(byFlag[static_cast<std::size_t>(order[i])], pages[i]) << i;
    EXPECT_EQ(pages.back(), engine::Type::of<chapter2::CH2_lore_reminder>());
    EXPECT_EQ(byFlag[1], engine::Type::of<chapter2::CH2_lore_reminder>())
        << "the reminder's flag is the second";
}

} // namespace
