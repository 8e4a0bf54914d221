// A note of any mode as the kit runs it from its row and its mode's binding: taken by that
// mode's player, held back by what the mode says, read over the mode's backdrop, and closed by
// the note's own exit rule; a note taken before stays gone except under a viewer.

#include "shell/shell_fixture.hpp"

#include "kit/lore_note.hpp"
#include "kit/note_book.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/text.hpp"

using namespace fixture;

namespace {

struct fixturePlayer : Object<fixturePlayer> {
    void created() override { setBox(-10, -10, 10, 10); }
    void draw() override {}
};
// Its box is the same as fixturePlayer's, so when a note passes it over, the type is the only
// reason left.
struct otherPlayer : Object<otherPlayer> {
    void created() override { setBox(-10, -10, 10, 10); }
    void draw() override {}
};
struct fixtureViewer : Object<fixtureViewer> {
    void draw() override {}
};
struct fixtureBackdrop : Object<fixtureBackdrop, shell::overlay> {
    const shell::OverlayRow& row() const override { return shell::backdrop; }
};
/// What holds the notes back in the fixture mode.
struct fixtureGuard : Object<fixtureGuard> {
    void draw() override {}
};

/// The fixture mode's state: what was taken in this play.
struct FixtureState {
    int letterFound = 0, doorNoteFound = 0;
};

struct fixtureNote : Object<fixtureNote, kit::loreNote> {
    // Virtual because created() and step() ask for the row through it: fixtureDoorNote replaces
    // the row and the exit rule and inherits everything else.
    virtual const kit::NoteRow& row() const;
    void created() override;
    void step() override;
    void draw() override { drawNote(); }
};
/// A note with an exit rule of its own: closing it leads on to another room.
struct fixtureDoorNote : Object<fixtureDoorNote, fixtureNote> {
    const kit::NoteRow& row() const override;
    void afterClosing() override { world().goTo(rm_ZQ_languageOptions); }
};
VORSA_OBJECT(fixturePlayer);
VORSA_OBJECT(otherPlayer);
VORSA_OBJECT(fixtureViewer);
VORSA_OBJECT(fixtureBackdrop);
VORSA_OBJECT(fixtureGuard);
VORSA_OBJECT(fixtureNote);
VORSA_OBJECT(fixtureDoorNote);

const kit::NoteRow letter{.type = Type::of<fixtureNote>(),
                          .everFound = shell::Note::UNLOCK_CH1_LORE_SHED,
                          .textLine = 7,
                          .linesEN = 34,
                          .linesJP = 32};
// Differs from the letter's row in every field, so a note that read the wrong row would show it.
const kit::NoteRow doorNote{.type = Type::of<fixtureDoorNote>(),
                            .everFound = shell::Note::UNLOCK_CH1_LORE_MIRROR,
                            .textLine = 20,
                            .linesEN = 52,
                            .linesJP = 43};

const kit::NoteBinding& binding() {
    static const kit::NoteBinding b{
        .player = Type::of<fixturePlayer>(),
        .textChapter = 0,
        .viewer = Type::of<fixtureViewer>(),
        .backdrop = Type::of<fixtureBackdrop>(),
        .notesRoom = rm_TEST,
        .pickup = sfx_menusel,
        .readingDepth = -9750,
        .found = [](World& w, Type note) -> int& {
            // Must be a reference to the world's own state: the caller gets an int& into it to
            // read and to set, and a local copy would leave that reference dangling. Any type but
            // the door note falls to the letter's flag.
            auto& s = w.state<FixtureState>();
            return note == Type::of<fixtureDoorNote>() ? s.doorNoteFound : s.letterFound;
        },
        .heldBack = [](const World& w, Type) { return w.exists<fixtureGuard>(); },
    };
    return b;
}

const kit::NoteRow& fixtureNote::row() const { return letter; }
const kit::NoteRow& fixtureDoorNote::row() const { return doorNote; }
void fixtureNote::created() {
    // The box is given only when setUp() agrees; a note already taken is gone before created()
    // ends.
    if (setUp(row(), binding())) setBox(-8, -8, 8, 8);
}
void fixtureNote::step() { stepNote(row(), binding()); }

/// A mode whose notes are a book: the letter has its row, the stray note none.
const kit::StateNoteRow<FixtureState>* bookRow(Type note);
// The kit finds the row and the binding through the two function arguments, so only the box is
// left to give here. bookRow is declared ahead because its body needs the book, the book names
// bookedNote, and bookedNote derives from this type.
struct bookNote : kit::BookNote<bookNote, kit::StateNoteRow<FixtureState>, &bookRow, &binding> {
    void lie() override { setBox(-8, -8, 8, 8); }
};
struct bookedNote : Object<bookedNote, bookNote> {};
struct strayNote : Object<strayNote, bookNote> {};
VORSA_OBJECT(bookNote);
VORSA_OBJECT(bookedNote);
VORSA_OBJECT(strayNote);
const kit::NoteBook<kit::StateNoteRow<FixtureState>>& book() {
    // Only bookedNote is listed. Its row holds a pointer to the letterFound member, so the flag is
    // found in whichever state object is at hand.
    static const kit::NoteBook<kit::StateNoteRow<FixtureState>> b{
        {kit::noteRow(Type::of<bookedNote>(), &FixtureState::letterFound,
                      shell::Note::UNLOCK_CH1_LORE_SHED, 7, 34, 32)},
        shell::Note::UNLOCK_CH1_LORE_SHED};
    return b;
}
// Null for a type without a row; callers must check for it and not fall back to the first page.
const kit::StateNoteRow<FixtureState>* bookRow(Type note) { return book().row(note); }
// The name given here is the one the log line for a stray note ends with.
const shell::Covers bookCovers{"the fixture's book", Type::of<bookNote>(),
                               [](Type t) { return bookRow(t) != nullptr; }};

struct Notes : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        stepsUntil(rm_ZQ_initLoad, 5);
        world->enter(rm_ZQ_config);
        // Both flags start at 0 in each test. The room entered above is not the binding's
        // notesRoom, so a note found here gets no exception on account of the room.
        world->state<FixtureState>() = FixtureState{};
    }
};

TEST_F(Notes, TheModesPlayerTakesItAndReadsItOverTheModesBackdrop) {
    auto& note = world->create<fixtureNote>(600, 600);
    auto& other = world->create<otherPlayer>(600, 600);
    step();
    EXPECT_EQ(note.reading, 0) << "another mode's player walks over it";
    world->destroy(Type::of<otherPlayer>());
    (void)other;

    // The guard is made before the player, so there is no step in which he stands on the note
    // unguarded.
    world->create<fixtureGuard>();
    world->create<fixturePlayer>(600, 600);
    steps(3);
    EXPECT_EQ(note.reading, 0) << "held back while the guard is in the room";
    world->destroy<fixtureGuard>();

    // Nothing has moved since the guard went: the same overlap that was refused for three steps is
    // now accepted in one.
    step();
    EXPECT_EQ(note.reading, 1);
    EXPECT_EQ(world->state<FixtureState>().letterFound, 1);
    EXPECT_EQ(g().notes[shell::Note::UNLOCK_CH1_LORE_SHED], 1);
    EXPECT_TRUE(world->exists<fixtureBackdrop>());
    // He is asleep, not destroyed: exists() does not count him while the note is open, and finds
    // him again after it closes although nobody made a new one.
    EXPECT_FALSE(world->exists<fixturePlayer>()) << "the world stops while it is read";
    EXPECT_EQ(note.depth, -9750);
    EXPECT_EQ(note.lines, 34);
    EXPECT_EQ(note.loreText, shell::LOC_gimmeNoteText(*world, 0, 7));

    step(Frame().press(Key::space)); // to the end of the text
    step(Frame().press(Key::space)); // and closed
    EXPECT_FALSE(world->exists<fixtureNote>());
    EXPECT_FALSE(world->exists<fixtureBackdrop>());
    EXPECT_TRUE(world->exists<fixturePlayer>()) << "the world runs again";
}

TEST_F(Notes, ANoteWithAnExitRuleLeadsOnWhenItCloses) {
    world->create<fixturePlayer>(300, 300);
    world->create<fixtureDoorNote>(300, 300);
    step();
    step(Frame().press(Key::space));
    step(Frame().press(Key::space));
    // The second press closes the note and asks for the other room; the room is read one step
    // later, when the change has been made.
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_languageOptions");
    EXPECT_EQ(world->state<FixtureState>().doorNoteFound, 1);
}

TEST_F(Notes, ATakenNoteStaysGoneExceptUnderAViewerOrInTheHubsRoom) {
    // Set before the note is made, because the flag is looked at during creation: the note is gone
    // with no step run.
    world->state<FixtureState>().letterFound = 1;
    world->create<fixtureNote>(600, 600);
    EXPECT_FALSE(world->exists<fixtureNote>());
    // The viewer has to be in the room before the note is made, for the same reason. The flag is
    // still 1, so the viewer alone makes the difference.
    world->create<fixtureViewer>();
    world->create<fixtureNote>(-100, -100);
    EXPECT_TRUE(world->exists<fixtureNote>()) << "borrowed by the viewer";
}

TEST_F(Notes, ANoteWithoutItsRowInTheBookSaysSoAndIsGoneNotTakenAsTheFirstPage) {
    EXPECT_EQ(book().row(Type::of<strayNote>()), nullptr);
    // No reference is kept, since the note does not survive its own creation.
    world->create<strayNote>(600, 600);
    EXPECT_FALSE(world->exists<strayNote>());
    EXPECT_TRUE(log.has("strayNote has no row in the fixture's book"));

    auto& booked = world->create<bookedNote>(300, 300);
    EXPECT_TRUE(booked.alive());
    // 34 is the row's English count; the Japanese one would be 32.
    EXPECT_EQ(booked.lines, 34) << "the note with its row takes its page";
    // Compares addresses: the note must use the book's own row, not an equal copy.
    EXPECT_EQ(&booked.info(), book().row(Type::of<bookedNote>()));
}

} // namespace
