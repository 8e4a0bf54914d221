// Rooms: entry order, deferred changes, persistence of instances and rooms, and the restart.

#include "engine/assets.hpp"
#include "world_fixture.hpp"

using namespace fixture;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// Writes its events to the shared journal, so a test can compare their order as a list of lines.
// The creation line gives x instead of the tag because the tag is still empty then: settings
// arrive after created().
struct RmPlaced : Object<RmPlaced> {
    std::string tag;
    void created() override {
        note("created " + std::to_string(static_cast<int>(x)) +
             " sees=" + std::to_string(count<RmPlaced>()));
    }
    // Called for a placed setting right after that instance's own created(), before the next
    // instance is created.
    void setting(const RoomSetting& s) override {
        if (s.key == "tag") tag = s.text;
        note("setting " + tag);
    }
    void roomStart() override { note("roomStart " + tag); }
    void roomEnd() override { note("roomEnd " + tag); }
    void destroyed() override { note("destroyed " + tag); }
    void gameEnd() override { note("gameEnd " + tag); }
};

/// The player: carried from room to room.
struct RmJohn : Object<RmJohn> {
    static constexpr bool persistentByDefault = true;
    // Counts room starts over the instance's whole life, which tells a carried player from one
    // made anew, whose count would begin at zero again.
    int visits = 0;
    void roomStart() override { ++visits; }
    void destroyed() override { note("john destroyed"); }
    void gameEnd() override { note("gameEnd john"); }
    void padConnected(int slot) override { note("pad " + std::to_string(slot)); }
};

struct RmWall : Object<RmWall> {};

VORSA_OBJECT(RmPlaced);
VORSA_OBJECT(RmJohn);
VORSA_OBJECT(RmWall);

/// The second room's start code frames it in a border; the third's shows it whole but narrower.
constexpr View secondFrame{.visible = true,
                           .width = 640,
                           .height = 360,
                           .portX = 240,
                           .portWidth = 1440,
                           .portHeight = 1080};
constexpr View thirdFrame{.visible = true, .width = 320, .height = 180};

// No test refers to this object: defining it at namespace scope is what ties the function to
// rm_second. It runs when the room is built, after the placed instances are created and before
// their roomStart().
const RoomStart secondStart{rm_second, [](World& w) {
                                note("start code sees " + std::to_string(w.count<RmPlaced>()));
                                w.view(0).visible = false;
                                w.view(1) = secondFrame;
                            }};
const RoomStart thirdStart{rm_third, [](World& w) { w.view(1) = thirdFrame; }};

struct Rooms : WorldTest {
    void SetUp() override {
        // The journal is shared between tests, so lines left by an earlier one would break the
        // exact comparisons.
        journal().clear();
        PackContents pack = samplePack();
        RoomInfo& second = roomIn(pack, "rm_second");
        // The player is placed in this room as well as carried between rooms, so coming back could
        // make a second one. The unknown type comes last and must not stop the room from being
        // entered.
        second.instances = {{"RmPlaced", 10, 0, 1, 1, 0, white, {{"tag", "a", 0}}},
                            {"RmPlaced", 20, 0, 1, 1, 0, white, {{"tag", "b", 0}}},
                            {"RmJohn", 30, 0, 1, 1, 0, white, {}},
                            {"NoSuchType", 0, 0, 1, 1, 0, white, {}}};
        // A solid is given by its edges, left, top, right and bottom, so the wall's bounds must
        // come out as 100 and 260 where the test looks.
        second.solids = {{"RmWall", 100, 200, 150, 260}};
        build(pack);
    }
};

TEST_F(Rooms, EntryMakesAllThenCreatesInPlacementOrderThenStartCodeThenRoomStart) {
    world->enter(rm_second);
    // Both creation lines see 2, as both instances exist before the first created() runs. The
    // player is created too, but writes nothing to the journal here.
    EXPECT_THAT(journal(),
                ElementsAre("created 10 sees=2", "setting a", "created 20 sees=2", "setting b",
                            "start code sees 2", "roomStart a", "roomStart b"));
    EXPECT_EQ(log.lines, std::vector<std::string>{"room rm_second: no object type NoSuchType"});
    const RmWall* wall = world->first<RmWall>();
    ASSERT_TRUE(wall);
    const auto b = wall->bounds();
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.bottom, 260);
}

TEST_F(Rooms, LeavingRunsRoomEndButNoRemovalAndCarriesThePersistent) {
    world->enter(rm_second);
    auto* john = world->first<RmJohn>();
    journal().clear();
    world->enter(rm_third);
    // No "destroyed" line appears: the placed instances go with the room without that event. The
    // player is the same object as before, so a pointer to it outlives the change.
    EXPECT_THAT(journal(), ElementsAre("roomEnd a", "roomEnd b"));
    EXPECT_FALSE(world->exists<RmPlaced>());
    EXPECT_EQ(world->first<RmJohn>(), john);

    // Back in the room: its placed player is skipped, since one was carried in.
    world->enter(rm_second);
    EXPECT_EQ(world->count<RmJohn>(), 1);
    // One room start each for rm_second, rm_third and rm_second again.
    EXPECT_EQ(john->visits, 3);
}

TEST_F(Rooms, InactivePersistentInstancesAreCarriedStillInactive) {
    world->enter(rm_second);
    auto* john = world->first<RmJohn>();
    world->deactivateAll();
    world->enter(rm_third);
    EXPECT_TRUE(john->alive());
    EXPECT_FALSE(john->active());
    // Everything is woken before counting, so an inactive instance left over from rm_second would
    // show up in the counts.
    world->activateAll();
    EXPECT_EQ(world->count<RmJohn>(), 1);
    EXPECT_EQ(world->count<RmPlaced>(), 0) << "the other inactive ones went with the room";
}

TEST_F(Rooms, AKeptRoomWaitsWithItsInstancesAndRunsNoCreationOnReturn) {
    world->enter(rm_second);
    // A rebuilt instance would carry the placed tag "a" again, so this value proves that the old
    // one came back.
    world->first<RmPlaced>()->tag = "moved";
    // This marks the room the world is in now, so it has to come before leaving.
    world->setRoomPersistent();
    world->enter(rm_third);
    EXPECT_FALSE(world->exists<RmPlaced>()) << "they wait in their own room";
    journal().clear();
    world->enter(rm_second);
    // No creation, setting or start code lines: a return to a kept room runs roomStart() alone of
    // these.
    EXPECT_THAT(journal(), ElementsAre("roomStart moved", "roomStart b"));
    EXPECT_EQ(world->count<RmJohn>(), 1);
    EXPECT_EQ(world->first<RmPlaced>()->tag, "moved");
}

TEST_F(Rooms, AKeptRoomComesBackFramedAsItLeftAndAnotherIsFramedByItsStartCode) {
    world->enter(rm_second);
    world->view(1).x = 64; // scrolled along while John was there
    // Copies, not references, because the third room changes the world's views before they are
    // compared.
    const View left0 = world->view(0), left1 = world->view(1);
    world->setRoomPersistent();
    world->enter(rm_third);
    EXPECT_EQ(world->view(1), thirdFrame);
    // The second room's start code had hidden view 0 and the third's touches view 1 alone, so the
    // views must be set up anew on entry for view 0 to show here.
    EXPECT_TRUE(world->view(0).visible) << "the third room's own views";
    world->enter(rm_second);
    EXPECT_EQ(world->view(0), left0);
    EXPECT_EQ(world->view(1), left1);

    // Not kept any more: its start code frames it afresh, as on a first visit.
    world->setRoomPersistent(false);
    world->enter(rm_third);
    journal().clear();
    world->enter(rm_second);
    EXPECT_THAT(journal(), Contains("start code sees 2"));
    EXPECT_EQ(world->view(1), secondFrame);
    EXPECT_FALSE(world->view(0).visible);
}

TEST_F(Rooms, GoingToTheCurrentRoomRebuildsIt) {
    world->enter(rm_second);
    auto* before = world->first<RmPlaced>();
    before->tag = "changed";
    journal().clear();
    // Unlike enter(), goTo() leaves the change to the next step(), so the journal and the
    // instances are looked at after that.
    world->goTo(rm_second);
    step();
    // Looked up anew, since the rebuild drops the instance that the earlier pointer refers to.
    EXPECT_EQ(world->first<RmPlaced>()->tag, "a");
    EXPECT_EQ(journal().front(), "roomEnd changed");
}

struct RmBouncer : Object<RmBouncer> {
    void step() override { note("bouncer step"); }
    void draw() override { note("bouncer draw"); }
};
VORSA_OBJECT(RmBouncer);
// Kept in the world by type, which lets a test switch on the jump inside the start code before the
// room is entered. It is off by default, so the start code then stays in its room.
struct RmFlags {
    bool bounce = false;
};
const RoomStart fourthStart{rm_fourth, [](World& w) {
                                w.create<RmBouncer>();
                                if (w.state<RmFlags>().bounce) w.goTo(rm_third);
                            }};

TEST_F(Rooms, AStartCodeThatLeavesAtOnceIsDrawnOnceAndLeftWithoutAStep) {
    world->state<RmFlags>().bounce = true;
    world->enter(rm_second);
    step();
    world->goTo(rm_fourth);
    // This one step makes both changes: into rm_fourth, whose start code at once asks for
    // rm_third, and on to that room. The bouncer is drawn once in between and gets no step event.
    step();
    EXPECT_EQ(world->roomName(), "rm_third");
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "bouncer draw"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "bouncer step"), 0);
    EXPECT_FALSE(world->pictureReady());
}

struct RmListener : Object<RmListener> {
    void padConnected(int slot) override { note("connected " + std::to_string(slot)); }
    void padDisconnected(int slot) override { note("disconnected " + std::to_string(slot)); }
};
VORSA_OBJECT(RmListener);

TEST_F(Rooms, RestartRemovesEverythingWithoutRemovalEventsAndStartsAgain) {
    InputFrame withPad;
    withPad.pads[2].connected = true;
    world->enter(rm_second);
    step(withPad);
    world->sound().loadGroup("CH1");
    // Loading a group takes this many steps, so the check after the restart needs them to have
    // run. The pad is passed to each step so that it stays connected throughout.
    for (int i = 0; i < SoundClock::groupLoadSteps; ++i) step(withPad);
    const auto paused = world->sound().play(tunes_loop, true);
    world->sound().pause(paused);
    // A kept room, an inactive instance and a paused sound are each set up so the restart has to
    // deal with all three.
    world->setRoomPersistent();
    world->first<RmPlaced>()->deactivate();
    journal().clear();

    world->restart();
    step(withPad);
    EXPECT_EQ(world->roomName(), "rm_first");
    // The journal holds neither roomEnd nor destroyed lines, so a restart is not just another room
    // change. Being persistent does not spare the player either.
    EXPECT_THAT(journal(), ElementsAre("gameEnd a", "gameEnd b", "gameEnd john"))
        << "game end reaches the inactive one; no removal events";
    EXPECT_FALSE(world->exists<RmJohn>());
    EXPECT_FALSE(world->sound().playing(paused));
    // The sound that was playing is gone, but the loaded group stays loaded over the restart.
    EXPECT_TRUE(world->sound().groupLoaded("CH1"));

    // The connected pad is announced again to the first listener.
    world->create<RmListener>();
    step(withPad);
    EXPECT_EQ(journal().back(), "connected 2");

    // The kept room was forgotten: it is built afresh.
    journal().clear();
    world->enter(rm_second);
    // Had the room still been kept, the first line would be a roomStart and not a creation.
    EXPECT_EQ(journal().front(), "created 10 sees=2");
}

TEST_F(Rooms, PadEventsWaitForAnActiveListener) {
    world->enter(rm_first);
    InputFrame plug;
    // The pad comes and goes within one frame, so its level never shows as connected; the two
    // events themselves have to be kept.
    plug.padEvents = {{PadEvent::Kind::connected, 0}, {PadEvent::Kind::disconnected, 0}};
    step(plug);
    auto& listener = world->create<RmListener>();
    // An inactive listener must not use up the waiting events. Once it is active, one step
    // delivers both, in the order they came.
    listener.deactivate();
    step();
    EXPECT_TRUE(journal().empty());
    listener.activate();
    step();
    EXPECT_THAT(journal(), ElementsAre("connected 0", "disconnected 0"));
}

} // namespace
