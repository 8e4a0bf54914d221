// Chapter 1's notes and cursed props as they are played: taking a note and reading it, what
// holds a note back, the reader's limits in both languages, the pictures, the pause menu's
// book of notes, and the props that drop their notes when the cross has worn them down.
#include "chapter1/house/girl.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/cleansable.hpp"
#include "chapter1/notes_viewer.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/grid.hpp"

#include "shell/progress.hpp"
#include "shell/text.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace chapter1;
using engine::Key;
using engine::Ref;
using engine::Type;
using fixture::Chapter1Test;
using fixture::Frame;
using fixture::holding;
using shell::Note;

// Shared ground for the note tests: a cleared road, ways to make a note either under John or away
// from him, and a tap that counts as one press.
struct Notes : Chapter1Test {
    /// An empty stretch of road with John standing on it.
    CH1_john& bareRoad() {
        auto& j = enterWithJohn(rm_CH1_roadEAST, 600, 600);
        // With the walls and the doorways gone, nothing can push John or carry him to another room
        // while a test steps the world. The pause menu goes too, so a test that needs it has to
        // put it back, as openFromPause() does.
        world->destroy<CH1_COLL>();
        world->destroy<CH1_scrnwarp>();
        world->destroy<CH1_pauseHANDLER>();
        return j;
    }
    /// A note made under John's feet, and the step that takes it.
    template <class T> Ref<T> noteUnderJohn() {
        // John must be running when this is called, because john() is null while a note has the
        // world frozen. The result is a Ref so that a test can see when closing the note destroys
        // it.
        Ref<T> note(world->create<T>(john()->x, john()->y));
        step();
        return note;
    }
    /// A note of the type, when it stays.
    Ref<kit::loreNote> make(Type type, double x, double y) {
        // A note may remove itself as it is made, for instance when it was already taken in this
        // play. The result is then empty, so callers check it before use.
        auto* made = world->create(type, x, y);
        return Ref<kit::loreNote>(made ? made->as<kit::loreNote>() : nullptr);
    }
    // The second step has no key down. Without it, the next tap of the same key would look like
    // one long hold and not a new press.
    void tap(Key k) {
        step(Frame().press(k));
        step();
    }
    int fileFlag(Note n) {
        const auto lines = user.lines("ZQnotes.csv");
        // Each note's flag stands on the line that matches its number in the enum. A file that is
        // too short, or a line that is not a number, throws and fails the test.
        return std::stoi(lines.at(static_cast<std::size_t>(n)));
    }
};

TEST_F(Notes, TakingANoteCountsItTwiceAndStopsTheWorldUntilItIsClosed) {
    bareRoad();
    const auto note = noteUnderJohn<CH1_lore_shed>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->reading, 1);
    // The two counts last for different times. This one belongs to the current play and is saved
    // with it, while the one below is kept across plays and written to the notes file.
    EXPECT_EQ(ch1().CH1_LORE_SHED, 1);
    EXPECT_EQ(g().notes[Note::UNLOCK_CH1_LORE_SHED], 1);
    EXPECT_EQ(fileFlag(Note::UNLOCK_CH1_LORE_SHED), 1) << "the notes file is written at once";
    EXPECT_TRUE(world->sound().playing(sfx_CH1_itempickup));
    EXPECT_EQ(john(), nullptr) << "John stands frozen with the world";
    EXPECT_TRUE(world->exists<CH1_plainBlack>());

    tap(Key::escape);
    EXPECT_FALSE(world->exists<CH1_pauseHANDLER>() && world->first<CH1_pauseHANDLER>()->pausestate);
    tap(Key::space); // a 34-line note: the first confirm shows its end
    // The window shows 20 lines, so the furthest scroll of this 34-line note is 14.
    EXPECT_EQ(note->scroll, note->lines - 20);
    ASSERT_TRUE(note);
    tap(Key::space);
    EXPECT_FALSE(note);
    EXPECT_FALSE(world->exists<CH1_plainBlack>());
    ASSERT_NE(john(), nullptr) << "the world runs again";

    // Made again in this play, it goes at once; a viewer may still make it.
    EXPECT_FALSE(Ref<CH1_lore_shed>(world->create<CH1_lore_shed>(100, 100)));
    // The note refuses to be made while its flag is set, except when the viewer is there to show
    // it. The order matters: the line above tries it before any viewer exists.
    world->create<CH1_notesHANDLER>();
    EXPECT_TRUE(world->exists<CH1_lore_shed>());
}

TEST_F(Notes, ClosingTheMirrorsNoteLeadsThroughTheGlass) {
    bareRoad();
    const auto note = noteUnderJohn<CH1_lore_mirror>();
    ASSERT_TRUE(note);
    // The first confirm goes to the end of this long note and the second closes it. The closing is
    // what moves John to the bedroom.
    tap(Key::space);
    tap(Key::space);
    EXPECT_FALSE(note);
    EXPECT_EQ(world->room(), rm_CH1_masterbedroom);
    ASSERT_NE(john(), nullptr);
    EXPECT_EQ(john()->x, 800);
    EXPECT_EQ(john()->y, 452);
}

TEST_F(Notes, ANoteWhereADoorwayPutsJohnStaysBehindAsHeGoes) {
    // Up through the hall's north doorway, John comes into the kitchen at its foot.
    enterWithJohn(rm_CH1_1F_entrance, 560, 110);
    // The note lies in the hall at the very point where John will land in the kitchen. If touch
    // were tested after he had been moved but before the hall was gone, he would take a note from
    // the room he had just left.
    world->create<CH1_lore_girlsRoom>(560, 850);
    step();
    EXPECT_EQ(world->room(), rm_CH1_kitchen);
    EXPECT_EQ(ch1().CH1_LORE_GIRLSROOM, 0);
    step();
    ASSERT_NE(john(), nullptr) << "the world did not stop on the way";
    EXPECT_EQ(john()->y, 850);
}

TEST_F(Notes, ATakenNoteStaysGoneWhenTheSaveIsLoaded) {
    enterWithJohn(rm_CH1_cabinINSIDE, 600, 800);
    ASSERT_TRUE(world->exists<CH1_lore_shed>()) << "Bob's page lies in the cabin";
    ch1().CH1_LORE_SHED = 1;
    CH1_writeSave(*world, false);
    // Wipes the state, so a flag set after loading can only have come from the save.
    ch1() = CH1State{};
    ASSERT_TRUE(CH1_loadSave(*world));
    // The load sets the room change going; this step lets it finish before the room is looked at.
    step();
    EXPECT_EQ(world->room(), rm_CH1_cabinINSIDE);
    EXPECT_FALSE(world->exists<CH1_lore_shed>());
}

TEST_F(Notes, ABlockedNoteWaitsForItsBlockerToGo) {
    bareRoad();
    john()->debugInvincible = 1;
    struct Case {
        Type note;
        Type blocker;
    } cases[] = {
        {Type::of<CH1_lore_tree>(), Type::of<CH1_abe>()},
        {Type::of<CH1_lore_crib>(), Type::of<CH1_girlNME>()},
        {Type::of<CH1_lore_ritualRoom>(), Type::of<CH1_cinegirl>()},
    };
    for (const auto& c : cases) {
        // The blocker stands far from both John and the note. What holds the note back is that the
        // blocker exists, not how near it is.
        auto* blocker = world->create(c.blocker, -500, -500);
        ASSERT_NE(blocker, nullptr);
        world->create(c.note, john()->x, john()->y);
        step();
        EXPECT_FALSE(noteFound(*world, c.note)) << c.note.name();
        // Also reaches a blocker that has been frozen, so none is left to hold the note back in
        // the next step.
        world->destroyWithInactive(c.blocker);
        step();
        EXPECT_TRUE(noteFound(*world, c.note)) << c.note.name();
        world->destroy(c.note);
        // Taking the note froze the world and put up the black screen. Both are undone by hand,
        // since the note was destroyed and not read. Without this, john() would be null when the
        // next case asks where he stands.
        world->activateAll();
        world->destroy<CH1_plainBlack>();
    }
}

TEST_F(Notes, TheReaderScrollsWithinTheLinesOfEachLanguage) {
    const struct {
        Type note;
        int language, lines;
    } cases[] = {
        {Type::of<CH1_lore_bones>(), shell::english, 32},
        {Type::of<CH1_lore_bones>(), shell::japanese, 29},
        {Type::of<CH1_lore_mike>(), shell::english, 24},
        {Type::of<CH1_lore_mike>(), shell::japanese, 20},
        {Type::of<CH1_lore_crib>(), shell::english, 51},
        {Type::of<CH1_lore_crib>(), shell::japanese, 47},
        {Type::of<CH1_lore_doll>(), shell::english, 20},
    };
    for (const auto& c : cases) {
        SetUp();
        // The language is set before the note is made, because the note has its text and line
        // count from the start.
        shell::LOC_initLanguage(*world, c.language, 0);
        bareRoad();
        const auto note = make(c.note, john()->x, john()->y);
        step();
        ASSERT_TRUE(note);
        ASSERT_EQ(note->lines, c.lines) << c.note.name();
        tap(Key::up);
        EXPECT_EQ(note->scroll, 0) << "up at the top changes nothing";
        // Five more presses than there are lines, so the scroll is sure to run into its limit.
        for (int i = 0; i < c.lines + 5; ++i) tap(Key::down);
        EXPECT_EQ(note->scroll, c.lines - 20) << "down stops at the end";
        // A held key moves the text one line per press.
        step(holding({Key::up}));
        steps(3, holding({Key::up}));
        // Four held steps move the text up by one line only. A 32-line note goes from 12 to 11; a
        // 20-line note has nowhere to go and stays at 0, which is why the lower bound is needed.
        EXPECT_EQ(note->scroll, std::max(0, c.lines - 21)) << c.note.name();
        tap(Key::enter);
        ASSERT_TRUE(note) << "Enter does not close a note";
        tap(Key::space);
        // A note of 20 lines is already at its end, so a single confirm closes it. A longer one
        // needs two.
        if (c.lines > 20) {
            ASSERT_TRUE(note) << "the first confirm jumps to the end";
            EXPECT_TRUE(note->atEnd());
            tap(Key::space);
        }
        EXPECT_FALSE(note) << c.note.name();
    }
}

TEST_F(Notes, EveryTextHasTheLinesItsReaderScrollsThrough) {
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, 0);
        for (const Type type : notes().pages()) {
            const NoteInfo& info = *noteInfo(type);
            // Notes with no text line of their own are the picture notes, which the next test
            // covers.
            if (info.textLine < 0) continue;
            // Made away from John, so it is not taken and the world does not freeze between pages.
            const auto note = make(type, -100, -100);
            ASSERT_TRUE(note);
            auto text = std::string_view(note->loreText);
            if (language == shell::japanese)
                while (text.ends_with('#')) text.remove_suffix(1);
            // The # sign separates rows, so the count of rows is one more than the count of signs.
            // As an example of the room below, a Japanese page of 47 lines holds 46 * 45 / 62 = 33
            // rows, so 31 to 33 rows pass.
            const auto lines = std::count(text.begin(), text.end(), '#') + 1;
            // A Japanese row stands 62 px high and the reader scrolls 45 px a line, so a page
            // holds fewer of them above the closing prompt, which takes the window's last line;
            // its writing fills that height, with no empty rows after it.
            const auto fit =
                language == shell::japanese ? (note->lines - 1) * 45 / 62 : note->lines;
            // The first note ends with the keys to press, which take what room is left.
            if (type == Type::of<CH1_lore_lost>())
                EXPECT_LE(lines, fit) << language;
            else if (language == shell::japanese)
                EXPECT_TRUE(lines <= fit && lines >= fit - 2)
                    << type.name() << " has " << lines << " rows; its page holds " << fit;
            else
                EXPECT_EQ(lines, note->lines) << type.name() << " in language " << language;
            // Removed before the next page, so no note is left over in the language just tested
            // when the second one is set.
            world->destroy(type);
        }
    }
}

TEST_F(Notes, PictureNotesShowTheirPictureInTheTextLanguage) {
    const struct {
        Type note;
        engine::SpriteId picture;
        bool byLanguage;
    } cases[] = {
        {Type::of<CH1_lore_well>(), spr_CH1_birthdayInvite, true},
        {Type::of<CH1_lore_ruins>(), spr_CH1_KJflyer, true},
        {Type::of<CH1_lore_portrait>(), spr_CH1_lore_portrait, false},
        {Type::of<CH1_lore_drawing>(), spr_CH1_lore_drawing, true},
    };
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, 0);
        for (const auto& c : cases) {
            const auto note = make(c.note, -100, -100);
            ASSERT_TRUE(note);
            EXPECT_TRUE(note->picture == c.picture) << c.note.name();
            // The language number doubles as the frame of the picture. The portrait has no writing
            // to translate in this table, so it keeps frame 0 in both languages.
            EXPECT_EQ(note->pictureFrame, c.byLanguage ? language : 0) << c.note.name();
            std::string empty;
            for (int i = 0; i < 17; ++i) empty += "\r\n";
            EXPECT_EQ(note->loreText, empty);
            // The reader treats a picture as a note of exactly 20 lines: there is nothing to
            // scroll, and one confirm closes it.
            EXPECT_EQ(note->lines, 20);
            world->destroy(c.note);
        }
    }
    // The first note ends with the keys of the machine it runs on.
    const auto lost = make(Type::of<CH1_lore_lost>(), -100, -100);
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->loreText.find("ESCAPE"), std::string::npos);
    // The loop above leaves the language on Japanese, so this is checked in that language. The
    // note's own text comes first and the keys are added after it.
    EXPECT_TRUE(lost->loreText.starts_with(shell::LOC_gimmeNoteText(*world, 0, 0)));
}

struct Viewer : Notes {
    /// The pause menu's notes row, confirmed.
    void openFromPause() {
        bareRoad();
        // bareRoad() took the pause menu away, so it has to be made again before Escape can open
        // it.
        addPauseMenu(*world);
        tap(Key::escape);
        tap(Key::down); // resume, then the notes row
        tap(Key::space);
    }
    CH1_notesHANDLER* viewer() { return world->first<CH1_notesHANDLER>(); }
};

// Two notes are taken in this play and a third only in an earlier one. The viewer goes by the
// flags of the current play, so the third shows as a blank page even though it is unlocked for
// good.
TEST_F(Viewer, PagesShowTheNotesTakenInThisPlayAndLeaveForThePauseMenu) {
    ch1().CH1_LORE_MIRROR = 1;
    ch1().CH1_LORE_SECRET = 1;
    g().notes[Note::UNLOCK_CH1_LORE_SHED] = 1; // found in an earlier play only
    openFromPause();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->reading, 1);
    // The viewer makes real note objects to read from, and making them must neither count as a
    // pickup nor play its sound.
    EXPECT_EQ(world->count<kit::loreNote>(), 2) << "only the notes of this play are made";
    EXPECT_FALSE(world->sound().playing(sfx_CH1_itempickup));
    // It opens on page 0, which has not been taken here, and so shows the interface's text in
    // place of a note.
    EXPECT_EQ(viewer()->loreText, shell::LOC_gimmeUIText(*world, 7));

    for (int i = 0; i < 7; ++i) tap(Key::right);
    EXPECT_EQ(viewer()->note, 7);
    EXPECT_EQ(viewer()->lines, 1) << "the shed's page is blank in this play";
    // Eleven more presses lead from page 7 to page 18, the secret note, which is the first page
    // with a text of its own in this play.
    for (int i = 0; i < 11; ++i) tap(Key::right);
    EXPECT_EQ(viewer()->note, 18);
    EXPECT_EQ(viewer()->lines, 32);
    EXPECT_EQ(viewer()->textColour, 128u) << "the secret page reads in old blood";
    tap(Key::space);
    EXPECT_NE(viewer(), nullptr) << "confirm waits for the end of a long page";
    // The end lies at 32 - 20 = 12, so twenty held steps are more than enough and also show that
    // it stops there. A note read in the world differs: there a held key moves one line per press.
    steps(20, holding({Key::down}));
    EXPECT_EQ(viewer()->scroll, 12) << "a held key scrolls a line every step";
    tap(Key::right);
    // The next page is the mirror's note. Its scroll starts at 0 and does not keep the 12 of the
    // page before.
    EXPECT_EQ(viewer()->lines, 52);
    EXPECT_EQ(viewer()->scroll, 0);

    // Leaving while the mirror's page is open is the point: in the world, closing that note sends
    // John to the bedroom, and here it must not.
    tap(Key::escape);
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_FALSE(world->exists<kit::loreNote>()) << "the viewer's notes go with it";
    EXPECT_FALSE(world->exists<CH1_plainBlack>());
    ASSERT_TRUE(world->exists<CH1_pauseHANDLER>());
    EXPECT_EQ(world->first<CH1_pauseHANDLER>()->pausestate, 1) << "back in the pause menu";
    EXPECT_EQ(john(), nullptr) << "with the world still stopped";
    EXPECT_EQ(world->room(), rm_CH1_roadEAST) << "the mirror's page moves nobody";
}

/// A cursed prop under John's raised cross.
struct Props : Notes {
    template <class T> Ref<T> propUnderCross() {
        bareRoad();
        john()->debugInvincible = 1;
        // The cross is raised before the prop exists. This step gives the cross its place and does
        // not count against the prop, so the steps in holdCross() are the whole count.
        step(Frame().press(Key::space));
        const auto* cross = world->first<CH1_holy>();
        return Ref<T>(world->create<T>(cross->x, cross->y));
    }
    void holdCross(int steps) {
        for (int i = 0; i < steps; ++i) step(holding({Key::space}));
    }
};

// The count starts at 22 and loses one with each lit step. It stands at 0 after 22 steps, and the
// step after that cleanses the prop and drops what it holds.
TEST_F(Props, TheTwentyThirdStepOfTheLitCrossDropsTheNoteAndTheSpookOnce) {
    const auto well = propUnderCross<CH1_well>();
    ASSERT_TRUE(well);
    holdCross(22);
    EXPECT_EQ(well->hp, 0);
    EXPECT_FALSE(world->exists<CH1_lore_well>());
    EXPECT_NE(well->frameSpeed, 0) << "the curse shows burning while it counts";
    holdCross(1);
    EXPECT_EQ(well->cleansed, 1);
    ASSERT_TRUE(world->exists<CH1_lore_well>());
    EXPECT_TRUE(world->exists<CH1_loreSpook>());
    const auto* note = world->first<CH1_lore_well>();
    // John stands at (600, 600): (744, 450) is the farther of the two.
    EXPECT_EQ(note->x, 744);
    EXPECT_EQ(note->y, 450);
    // Thirty more steps under the cross are longer than a whole new count, so a prop that started
    // over would drop a second note here.
    holdCross(30);
    EXPECT_EQ(world->count<CH1_lore_well>(), 1) << "one note, once";
    EXPECT_FALSE(world->exists<CH1_loreSpook>()) << "the spook is gone in its 23rd step";
}

TEST_F(Props, ALoweredCrossStartsTheCountAgainAndBlockersHoldItBack) {
    const auto grave = propUnderCross<CH1_grave03>();
    holdCross(10);
    // Ten steps from 22 leave 12. Letting go then puts back the full 22, so a count cannot be
    // gathered in pieces.
    EXPECT_EQ(grave->hp, 12);
    step(Frame().release(Key::space));
    EXPECT_EQ(grave->hp, 22);
    EXPECT_EQ(grave->frameSpeed, 0);

    step(Frame().press(Key::space));
    holdCross(4);
    world->create<CH1_abeWoods>(-500, -500);
    // The value is read here and not written as a number, so the check does not depend on whether
    // the step that raised the cross again counted.
    const int held = grave->hp;
    holdCross(5);
    EXPECT_EQ(grave->hp, held) << "with Mike about, the count stands";
    // Destroying the base type takes the woods Mike made above with it. The count then goes on
    // from where it stood, unlike after a lowered cross, which starts it again.
    world->destroy<CH1_abe>();
    holdCross(1);
    EXPECT_EQ(grave->hp, held - 1);

    // Once its note has been taken, the prop never counts again.
    ch1().CH1_LORE_GRAVE = 1;
    // More than the 23 steps a full count takes, so the prop would have dropped its note if it
    // were still counting.
    holdCross(30);
    EXPECT_FALSE(world->exists<CH1_lore_grave>());
    EXPECT_EQ(grave->cleansed, 0);
}

TEST_F(Props, TheDollCountsOnlyInHerRoom) {
    // The road is not her room, so the full 22 are still there after 30 lit steps.
    const auto doll = propUnderCross<CH1_doll>();
    holdCross(30);
    EXPECT_EQ(doll->hp, 22);
    EXPECT_FALSE(world->exists<CH1_lore_doll>());
}

TEST_F(Props, TheNoteLandsOnThePointFartherFromJohnAndATieGoesToB) {
    bareRoad();
    auto& prop = world->create<CH1_ducky>(-500, -500);
    // The same point twice is as far one way as the other.
    prop.loreSpawnAX = prop.loreSpawnBX = 900;
    prop.loreSpawnAY = prop.loreSpawnBY = 600;
    EXPECT_EQ(CH1_loreSpawnCheck(prop), "B");
    // John stands at (600, 600), so point A is now 301 px away against 300 for point B. A wins
    // only when it is strictly farther.
    prop.loreSpawnAX = 901;
    EXPECT_EQ(CH1_loreSpawnCheck(prop), "A");
}

TEST_F(Props, EveryDropPointAndPlacedNoteLiesOnFreeGround) {
    const engine::RoomId rooms[] = {
        rm_CH1_landmark01,  rm_CH1_landmark02,   rm_CH1_landmark03,     rm_CH1_landmark05,
        rm_CH1_landmark06,  rm_CH1_landmark07,   rm_CH1_living,         rm_CH1_kitchen,
        rm_CH1_2F_bathroom, rm_CH1_2F_girlsroom, rm_CH1_START,          rm_CH1_cabinINSIDE,
        rm_CH1_1F_entrance, rm_CH1_ritualroom,   rm_CH1_ATTIC_entrance,
    };
    // The totals are checked at the end. Without them, a room that came up empty would pass, since
    // the loops would have had nothing to test.
    int props = 0, notes = 0;
    for (const auto room : rooms) {
        world->enter(room);
        const std::string name(world->roomName());
        world->each<CH1_cleansable>([&](CH1_cleansable& p) {
            ++props;
            for (const auto& [px, py] :
                 {std::pair{p.loreSpawnAX, p.loreSpawnAY}, std::pair{p.loreSpawnBX, p.loreSpawnBY}})
                EXPECT_EQ(world->collisionPoint(px, py, Type::of<CH1_COLL>()), nullptr)
                    << p.type().name() << " in " << name << " at " << px << "," << py;
        });
        // A placed note is tested with its whole box, where a drop point above is tested as a
        // single point.
        world->each<CH1_loreNote>([&](CH1_loreNote& n) {
            ++notes;
            const auto b = n.bounds();
            EXPECT_EQ(world->collisionBox(b.left, b.top, b.right, b.bottom, Type::of<CH1_COLL>()),
                      nullptr)
                << n.type().name() << " in " << name;
        });
    }
    EXPECT_EQ(props, 11);
    EXPECT_EQ(notes, 6);
}

TEST_F(Notes, MikesTenthRepelAndTheLandingLeaveTheirNotes) {
    bareRoad();
    john()->debugInvincible = 1;
    // One short of ten, so the repel below is the one that drops the note.
    ch1().CH1_MIKESCORE = 9;
    john()->lastdir = spr_CH1_johnUP;
    // John faces up and Mike stands 5 px above him, in front of the raised cross. That is also
    // close enough for John to touch the note on the step after it falls.
    auto& mike = world->create<CH1_abeWoods>(john()->x, john()->y - 5);
    // His place is kept before the cross strikes, because the repel may move him and the note
    // belongs where he stood.
    const double mikeX = mike.x, mikeY = mike.y;
    step(Frame().press(Key::space));
    step();
    EXPECT_EQ(ch1().CH1_LORE_MIKE, 1) << "dropped at his feet, and taken at once";
    ASSERT_TRUE(world->exists<CH1_lore_mike>());
    EXPECT_NEAR(world->first<CH1_lore_mike>()->x, mikeX, 1);
    EXPECT_NEAR(world->first<CH1_lore_mike>()->y, mikeY, 1);

    SetUp();
    ch1().CH1_BOSSWIN = 1;
    // Pages 1 to 17 are the story notes. The first page is left out, as are the secret and the
    // mirror's pages at 18 and 19, so the landing's note does not wait for those.
    for (const Type type : notes().pages().subspan(1, 17)) ch1().*(noteInfo(type)->found) = 1;
    ch1().CH1_LORE_ATTIC = 0;
    enterWithJohn(rm_CH1_2F_entrance, 600, 900);
    EXPECT_FALSE(world->exists<CH1_lore_secret>()) << "one story note is still missing";
    ch1().CH1_LORE_ATTIC = 1;
    // The landing is entered again because its note is decided as the room is made; setting the
    // last flag while standing there would not bring it.
    enterWithJohn(rm_CH1_2F_entrance, 600, 900);
    ASSERT_TRUE(world->exists<CH1_lore_secret>());
    EXPECT_EQ(world->first<CH1_lore_secret>()->x, 648);
}

} // namespace
