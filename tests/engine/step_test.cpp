// The order of a step, and the rules of making, removing, touching and deactivating instances.

#include "world_fixture.hpp"

using namespace fixture;
using ::testing::ElementsAre;

namespace {

struct StTarget : Object<StTarget> {
    void created() override {
        sprite = spr_block;
        note("target:created");
    }
    void destroyed() override {
        // The count is taken while the event runs, which shows whether the leaving instance still
        // counts itself.
        note("target:destroyed count=" + std::to_string(count<StTarget>()));
    }
};

/// Notes every event it hears, so a test can read the order of a step.
struct StTracer : Object<StTracer> {
    using touches = Types<StTarget>;
    static const Timeline<StTracer> moments;

    void created() override {
        sprite = spr_walk;
        frame = 3; // the last frame: the step's animation wraps
        // An alarm set to 1 rings in the very next step, so a single step shows the alarm pass
        // too.
        alarms[0] = 1;
        startTimeline(moments, 1);
    }
    void beginStep() override { note("beginStep"); }
    // The position is noted here and again in touch, which places the motion between the two: 0 in
    // step, 5 by the time of the touch.
    void step() override { note("step x=" + std::to_string(static_cast<int>(x))); }
    void alarm(int n) override { note("alarm" + std::to_string(n)); }
    void touch(StTarget&) { note("touch x=" + std::to_string(static_cast<int>(x))); }
    void endStep() override { note("endStep"); }
    void draw() override { note("draw room=" + std::string(world().roomName())); }
    void drawScreen() override { note("drawScreen"); }
    void animationEnd() override { note("animationEnd"); }
    void roomEnd() override { note("roomEnd"); }
};
const Timeline<StTracer> StTracer::moments{"tl_tracer", {{1, [](StTracer&) { note("moment1"); }}}};

VORSA_OBJECT(StTarget);
VORSA_OBJECT(StTracer);

using Step = WorldTest;

TEST_F(Step, RunsItsPassesInOrder) {
    world->enter(rm_first);
    auto& t = world->create<StTracer>(0, 0);
    world->create<StTarget>(14, 0); // reached by the motion of this step
    t.setHspeed(5);
    // Drops "target:created", so the journal holds the events of the step alone.
    journal().clear();
    step();
    EXPECT_THAT(journal(),
                ElementsAre("beginStep", "step x=0", "alarm0", "moment1", "touch x=5", "endStep",
                            "draw room=rm_first", "drawScreen", "animationEnd"));
}

TEST_F(Step, ARoomChangeWaitsForTheEndOfTheStep) {
    world->enter(rm_first);
    struct Leaver : Object<Leaver> {
        void step() override {
            world().goTo(rm_second);
            world().goTo(rm_third); // the last request wins
            note("step in " + std::string(world().roomName()));
        }
        void draw() override { note("draw in " + std::string(world().roomName())); }
    };
    world->create<Leaver>();
    // Both requests are made in this one step, yet step and draw still see rm_first. The move
    // comes after the drawing and goes straight to rm_third.
    step();
    EXPECT_THAT(journal(), ElementsAre("step in rm_first", "draw in rm_first"));
    EXPECT_EQ(world->roomName(), "rm_third");
    EXPECT_FALSE(world->pictureReady()) << "the old room's last picture is not shown";
    step();
    EXPECT_TRUE(world->pictureReady());
}

// ---- Oldest first; what joins during a pass sits it out ----------------------------------------

struct StChild : Object<StChild> {
    void step() override { note("child:step"); }
    void endStep() override { note("child:endStep"); }
};
struct StParent : Object<StParent> {
    std::string name;
    void step() override {
        note(name + ":step");
        if (name != "old") return;
        create<StChild>();
        // This puts every StParent to sleep, the caller included, so the caller wakes itself next
        // and goes on to hear its endStep. The young one sleeps until activateAll.
        world().deactivate<StParent>();
        activate();
        world().activateAll(); // the young one wakes in the pass: it waits for the next one
    }
    void endStep() override { note(name + ":endStep"); }
};

TEST_F(Step, InstancesMadeOrWokenInAPassSitItOut) {
    world->enter(rm_first);
    auto& oldest = world->create<StParent>();
    oldest.name = "old";
    auto& young = world->create<StParent>();
    young.name = "young";
    step();
    // The young one and the child miss the step pass they joined in but hear the later endStep
    // pass. Waking does not cost the young one its place: it still comes before the child, which
    // was made last.
    EXPECT_THAT(journal(),
                ElementsAre("old:step", "old:endStep", "young:endStep", "child:endStep"));
}

// ---- Making -------------------------------------------------------------------------------------

struct StMade : Object<StMade> {
    int countInCreation = 0;
    bool quitAtOnce = false;
    void created() override {
        countInCreation = count<StMade>();
        depth = 7; // its own depth beats its creator's
    }
};
struct StSelfRemover : Object<StSelfRemover> {
    void created() override {
        note("exists=" + std::to_string(exists<StSelfRemover>()));
        // The destroyed event runs inside this call, and then control comes back here. The object
        // can still be read, which the next note shows by its x.
        destroy();
        note("after destroy, x=" + std::to_string(static_cast<int>(x)));
    }
    void destroyed() override { note("destroyed"); }
};

TEST_F(Step, AnInstanceCountsItselfInItsCreationAndMayLeaveThere) {
    world->enter(rm_first);
    // The creator asks for depth -100, but created runs after that is set and its 7 wins.
    auto& made = world->create<StMade>(1, 2, -100);
    EXPECT_EQ(made.countInCreation, 1);
    EXPECT_EQ(made.depth, 7);
    made.depth = -3; // the creator may then change any field
    EXPECT_EQ(made.depth, -3);

    // The reference that comes back is to an instance already removed. It may be read until the
    // end of the step and not after.
    auto& gone = world->create<StSelfRemover>(4, 0);
    EXPECT_FALSE(gone.alive());
    EXPECT_FALSE(world->exists<StSelfRemover>());
    EXPECT_THAT(journal(), ElementsAre("exists=1", "destroyed", "after destroy, x=4"));
    step(); // its memory goes at the end of the step
}

// ---- Removal ------------------------------------------------------------------------------------

TEST_F(Step, RemovalIsImmediateOnceOnlyAndCountsUntilItReturns) {
    world->enter(rm_first);
    auto& t = world->create<StTarget>();
    journal().clear();
    t.destroy();
    // A second removal does nothing; if it ran the event again, the journal would hold two notes.
    t.destroy();
    EXPECT_THAT(journal(), ElementsAre("target:destroyed count=1"));
    EXPECT_EQ(world->count<StTarget>(), 0);
    step();
}

// ---- Touches ------------------------------------------------------------------------------------

struct StBullet;
struct StDemon : Object<StDemon> {
    using touches = Types<StBullet>;
    std::string name;
    void created() override { sprite = spr_block; }
    void touch(StBullet&);
};
struct StBullet : Object<StBullet> {
    using touches = Types<StDemon>;
    void created() override { sprite = spr_block; }
    // Both sides are removed in here, yet the demon's own handler still runs afterwards for this
    // pair and can read its name. The other pairs of a removed instance are dropped.
    void touch(StDemon& d) {
        note("bullet hits " + d.name);
        d.destroy();
        destroy();
    }
};
void StDemon::touch(StBullet&) { note(name + " is hit"); }
VORSA_OBJECT(StDemon);
VORSA_OBJECT(StBullet);

TEST_F(Step, BothSidesOfATouchRunEvenIfTheFirstRemovesEither) {
    world->enter(rm_first);
    // The bullet is made first and so is the older of each pair, which is why its handler runs
    // before the demon's.
    world->create<StBullet>(0, 0);
    world->create<StDemon>(5, 5).name = "first demon";
    world->create<StDemon>(2, 2).name = "second demon";
    step();
    // The bullet is gone after the first pair, so the second demon is never touched.
    EXPECT_THAT(journal(), ElementsAre("bullet hits first demon", "first demon is hit"));
    EXPECT_EQ(world->count<StDemon>(), 1);
}

TEST_F(Step, TouchesFireEveryStepOfOverlapAndHiddenInstancesCollide) {
    world->enter(rm_first);
    auto& d = world->create<StDemon>(0, 0);
    d.name = "d";
    d.visible = false;
    world->create<StBullet>(100, 100);
    steps(2);
    EXPECT_TRUE(journal().empty()) << "no overlap, no touch";
    // Setting the fields is enough to move the instance: the next touch pass goes by where it then
    // stands.
    d.x = 100;
    d.y = 100;
    step();
    // The older of the two hears of it first.
    EXPECT_THAT(journal(), ElementsAre("d is hit", "bullet hits d"));
}

// Pairs are met by the older one's place and then by the other's, whoever holds the handler and
// however many bystanders that touch nothing stand between them; a type that a handler gives
// someone counts for the rest of the same pass.
struct StBystander : Object<StBystander> {
    void created() override { sprite = spr_block; }
};
struct StLamb : Object<StLamb> {
    std::string name;
    void created() override { sprite = spr_block; }
};
struct StWolf : Object<StWolf> {
    using touches = Types<StLamb>;
    std::string name;
    void created() override { sprite = spr_block; }
    void touch(StLamb& l) { note(name + " finds " + l.name); }
};
// Declares nothing of its own: the list of touches and the handler come from StWolf, so a cub
// finds lambs as a wolf does.
struct StCub : Object<StCub, StWolf> {};
/// A lamb that turns into a wolf when the first wolf finds it.
struct StChangeling : Object<StChangeling, StLamb> {
    using touches = Types<StWolf>;
    void touch(StWolf&) {
        auto& w = world().changeType<StWolf>(*this);
        // The name on the right is read from the old object after the type has changed, so that
        // object has to last beyond the call to changeType.
        w.name = "turned " + name;
    }
};
VORSA_OBJECT(StBystander);
VORSA_OBJECT(StLamb);
VORSA_OBJECT(StWolf);
VORSA_OBJECT(StCub);
VORSA_OBJECT(StChangeling);

TEST_F(Step, TouchingPairsAreMetInPlaceOrderWhateverStandsBetween) {
    world->enter(rm_first);
    const auto lamb = [&](const char* name) { world->create<StLamb>(0, 0).name = name; };
    const auto wolf = [&](const char* name) { world->create<StWolf>(0, 0).name = name; };
    for (int i = 0; i < 50; ++i) world->create<StBystander>(0, 0);
    lamb("lamb 1");
    wolf("wolf 1");
    for (int i = 0; i < 50; ++i) world->create<StBystander>(0, 0);
    world->create<StCub>(0, 0).name = "cub";
    lamb("lamb 2");
    step();
    // By age the four are lamb 1, wolf 1, cub, lamb 2. Lamb 1 is the older in its pairs with wolf
    // 1 and the cub, so those come first; then wolf 1 meets lamb 2, and last the cub does. The
    // lambs hold no handler but still set the order.
    EXPECT_THAT(journal(), ElementsAre("wolf 1 finds lamb 1", "cub finds lamb 1",
                                       "wolf 1 finds lamb 2", "cub finds lamb 2"));
}

TEST_F(Step, ATypeGivenInATouchCountsForTheRestOfThePass) {
    world->enter(rm_first);
    world->create<StWolf>(0, 0).name = "wolf";
    world->create<StLamb>(0, 0).name = "lamb";
    // It is a lamb when the wolf reaches it, and the wolf, being older, speaks first. So the note
    // has its plain name, and the "turned" name appears in the next pair.
    world->create<StChangeling>(0, 0).name = "changeling";
    step();
    // The wolf finds the changeling, which becomes a wolf; when the lamb's turn comes, the new
    // wolf finds it too.
    EXPECT_THAT(journal(), ElementsAre("wolf finds lamb", "wolf finds changeling",
                                       "turned changeling finds lamb"));
}

// ---- Types, parents and type change -------------------------------------------------------------

struct StWall : Object<StWall> {
    void created() override { sprite = spr_block; }
};
struct StDoor : Object<StDoor, StWall> {
    void destroyed() override { note("door:destroyed"); }
};
struct StOpenDoor : Object<StOpenDoor> {
    void created() override { note("open:created"); }
};
struct StWalker : Object<StWalker> {
    using touches = Types<StWall>;
    void created() override { sprite = spr_block; }
    // The parameter is a StWall, but type() gives what the instance really is, so a door is noted
    // as StDoor.
    void touch(StWall& w) { note(std::string("walker meets ") + std::string(w.type().name())); }
};
VORSA_OBJECT(StWall);
VORSA_OBJECT(StDoor);
VORSA_OBJECT(StOpenDoor);
VORSA_OBJECT(StWalker);

TEST_F(Step, QueriesAndTouchesMatchChildren) {
    world->enter(rm_first);
    world->create<StWall>(50, 0);
    auto& door = world->create<StDoor>(0, 0);
    world->create<StWalker>(3, 3);
    EXPECT_EQ(world->count<StWall>(), 2);
    EXPECT_EQ(world->first<StWall>()->type().name(), "StWall");
    EXPECT_EQ(world->nearest<StWall>(0, 0), &door);
    EXPECT_EQ(Type::of<StDoor>().parent(), Type::of<StWall>());
    EXPECT_EQ(typeNamed("StDoor"), &StDoor::typeInfo());
    step();
    EXPECT_THAT(journal(), ElementsAre("walker meets StDoor"));
    // Removal by type reaches children as well, so the door goes along with the plain wall.
    world->destroy<StWall>();
    EXPECT_FALSE(world->exists<StDoor>());
}

TEST_F(Step, ATypeChangesInPlaceKeepingPositionScaleAndPlace) {
    world->enter(rm_first);
    auto& door = world->create<StDoor>(30, 40);
    door.xscale = -2;
    const auto id = door.id();
    // With this wall there are two instances that count as StWall. The count of 1 after the change
    // shows that the door has left its old type and its parent.
    world->create<StWall>();
    auto& open = world->changeType<StOpenDoor>(door);
    EXPECT_TRUE(journal().empty()) << "no events unless asked";
    EXPECT_EQ(open.x, 30);
    EXPECT_EQ(open.xscale, -2);
    EXPECT_EQ(open.id(), id);
    EXPECT_EQ(world->first<StOpenDoor>(), &open);
    EXPECT_EQ(world->count<StWall>(), 1);

    auto& again = world->create<StDoor>();
    // Asked for events, the change runs destroyed of the old type first and then created of the
    // new one.
    world->changeType<StOpenDoor>(again, true);
    EXPECT_THAT(journal(), ElementsAre("door:destroyed", "open:created"));
    step();
}

TEST(Motion, SpeedWithDirectionAndTheTwoComponentsAreOneVelocity) {
    struct Body : Object<Body> {};
    Body b;
    b.setMotion(5, 90);
    EXPECT_EQ(b.hspeed(), 0) << "exact at right angles: no sideways drift";
    EXPECT_EQ(b.vspeed(), -5) << "90 is up, and y grows downward";
    // The upward 5 from before stays, so the velocity is 12 left and 5 up. Its speed is 13 and its
    // direction 180 - 22.62 = 157.38.
    b.setHspeed(-12);
    EXPECT_EQ(b.speed(), 13);
    b.setSpeed(0);
    // Setting a component to 0 at speed 0 must not work the direction out afresh, since two zero
    // components point nowhere.
    b.setVspeed(0);
    EXPECT_NEAR(b.direction(), 157.38, 0.01) << "the direction survives speed 0";
    b.setMotion(-4, 360);
    EXPECT_EQ(b.direction(), 360) << "stored angles are not normalised";
    EXPECT_EQ(b.hspeed(), -4) << "a negative speed moves against the direction";
    b.x = 10;
    // The goal is 40 px straight below, which is direction 270, and downward motion is a positive
    // vspeed.
    b.moveToward(10, 50, 3);
    EXPECT_EQ(b.direction(), 270);
    EXPECT_EQ(b.vspeed(), 3);
}

// ---- Deactivation -------------------------------------------------------------------------------

struct StSleeper : Object<StSleeper> {
    int steps = 0;
    void created() override {
        sprite = spr_walk;
        alarms[1] = 2;
        setHspeed(1);
    }
    void step() override { ++steps; }
    void alarm(int) override { note("rang"); }
    void destroyed() override { note("sleeper:destroyed"); }
};

TEST_F(Step, AnInactiveInstanceStandsStillAndIsAbsentToQueries) {
    world->enter(rm_first);
    auto& s = world->create<StSleeper>();
    auto& keep = world->create<StTarget>();
    world->deactivateAllBut(keep);
    journal().clear();
    EXPECT_FALSE(world->exists<StSleeper>());
    EXPECT_EQ(world->find(s.id()), nullptr);
    // A Ref to a sleeping instance gives null though the instance lives on, while the plain
    // reference s can still read its fields.
    EXPECT_EQ(Ref<StSleeper>(s).get(), nullptr);
    steps(5);
    EXPECT_EQ(s.steps, 0);
    EXPECT_EQ(s.x, 0) << "motion stands still";
    EXPECT_EQ(s.frame, 0) << "animation stands still";
    EXPECT_EQ(s.alarms[1], 2) << "alarms stand still";

    world->destroy<StSleeper>();
    EXPECT_TRUE(s.alive()) << "removal by type does not reach inactive instances";
    world->activate<StSleeper>();
    // The alarm kept its 2 through the five steps asleep, so it rings on the second step after
    // waking.
    steps(2);
    EXPECT_THAT(journal(), ElementsAre("rang"));
    s.deactivate();
    // Unlike destroy by type, this reaches the sleeping instance, and its destroyed event runs as
    // for one that is awake.
    world->destroyWithInactive<StSleeper>();
    EXPECT_FALSE(s.alive());
    EXPECT_THAT(journal(), ElementsAre("rang", "sleeper:destroyed"));
    step();
}

} // namespace
