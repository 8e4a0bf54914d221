// Two creatures written the way game code is written, to keep the object API honest: Mike, the
// woods chaser, with his spawner, and Father Garcia walking after John in the sanctum. They are
// sketches of the API, not the game's own objects, and leave out what the API has nothing to
// say about (pictures, the catch screen, the save).

#include "engine/assets.hpp"
#include "world_fixture.hpp"

using namespace fixture;

namespace {

constexpr RoomId rm_CH1_woods{"rm_CH1_woods"};
constexpr RoomId rm_CH1_cabinINSIDE{"rm_CH1_cabinINSIDE"};
constexpr RoomId rm_CH2_sanct_coop{"rm_CH2_sanct_coop"};
constexpr SoundId tunes_CH1_moonlight{"tunes_CH1_moonlight"};
constexpr SoundId sfx_CH1_mikeaggro08{"sfx_CH1_mikeaggro08"};
constexpr SoundId sfx_CH1_mikeflee01{"sfx_CH1_mikeflee01"};
constexpr SoundId sfx_CH1_mikeflee02{"sfx_CH1_mikeflee02"};

/// What chapter 1 remembers from room to room.
struct CH1State {
    double mikeSpeed = 18;   ///< px a step; the player walks at 10
    int mikeScore = 0;       ///< repels outside the cabin
    bool CH1_HOLYON = false; ///< the cross is raised
    bool endDemo = false;    ///< the final act
};

struct CH1_john : Object<CH1_john> {
    static constexpr bool persistentByDefault = true;
    bool debugInvincible = false;
    void created() override { sprite = spr_block; }
};

/// The cross's light; its angle is the way John faces (180 up, 360 down, 90 right, 270 left).
struct CH1_holy : Object<CH1_holy> {
    void created() override { sprite = spr_block; }
};

struct CH1_scrnwarp : Object<CH1_scrnwarp> {
    void created() override { sprite = spr_block; }
};
struct CH1_scrnwarpUP : Object<CH1_scrnwarpUP, CH1_scrnwarp> {};
struct CH1_scrnwarpDOWN : Object<CH1_scrnwarpDOWN, CH1_scrnwarp> {};
struct CH1_scrnwarpLEFT : Object<CH1_scrnwarpLEFT, CH1_scrnwarp> {};
struct CH1_scrnwarpRIGHT : Object<CH1_scrnwarpRIGHT, CH1_scrnwarp> {};

/// Mike. He runs straight at John through everything; the raised cross sends him off to the
/// border John faces, and every such repel makes the next Mike faster.
struct CH1_abe : Object<CH1_abe> {
    using touches = Types<CH1_john, CH1_scrnwarp>;

    static constexpr int repelsUntilHeGivesUp = 10;
    static constexpr double speedInCabin = 12;

    Type target = Type::of<CH1_john>();
    bool repel = false; ///< repelled outside the cabin; the pause menu reads it
    SoundId cry, flee;

    CH1State& ch1() const { return world().state<CH1State>(); }
    bool inCabin() const { return world().room() == rm_CH1_cabinINSIDE; }

    void created() override {
        if (!inCabin() && ch1().mikeScore >= repelsUntilHeGivesUp) return destroy();
        sprite = spr_walk;
        frameSpeed = 0.25; // a frame every 4 steps
        cry = choose({sfx_CH1_mikeaggro08, sfx_second});
        flee = choose({sfx_CH1_mikeflee01, sfx_CH1_mikeflee02});
        setGain(cry, 1);
        setGain(flee, 1);
        play(cry);
    }

    void step() override {
        depth = -y;
        if (auto* cross = touching<CH1_holy>(); cross && ch1().CH1_HOLYON) driveOff(*cross);
        const double speed = inCabin() ? speedInCabin : ch1().mikeSpeed;
        if (Instance* goal = world().first(target)) moveToward(goal->x, goal->y, speed);
        setGain(tunes_CH1_moonlight, playing(flee) || playing(cry) ? 0 : 1);
    }

    void driveOff(const CH1_holy& cross) {
        if (!inCabin() && !repel) {
            ch1().mikeSpeed += 2;
            ch1().mikeScore += 1;
            repel = true;
        }
        if (!playing(flee)) {
            stop(cry);
            play(flee);
        }
        if (inCabin()) return;
        // He runs for the border that John faces.
        if (cross.angle == 360) target = Type::of<CH1_scrnwarpDOWN>();
        if (cross.angle == 180) target = Type::of<CH1_scrnwarpUP>();
        if (cross.angle == 90) target = Type::of<CH1_scrnwarpRIGHT>();
        if (cross.angle == 270) target = Type::of<CH1_scrnwarpLEFT>();
        ch1().CH1_HOLYON = false;
    }

    void touch(CH1_john& john) {
        if (john.debugInvincible) return;
        world().sound().stopAll();
        note("caught");
    }

    void touch(CH1_scrnwarp&) {
        if (target == Type::of<CH1_john>()) return;
        if (playing(flee)) setGain(flee, 0, 2000);
        destroy();
    }
};

/// Waits a moment after John comes in, then lets Mike in from a random border, never nearer
/// than 200 px to John.
struct CH1_abeHANDLER : Object<CH1_abeHANDLER> {
    static constexpr double nearestSpawn = 200;
    int spawnchance = 1;
    int countdown = 0;

    bool inCabin() const { return world().room() == rm_CH1_cabinINSIDE; }

    void created() override {
        const auto& ch1 = world().state<CH1State>();
        if (!inCabin() && (ch1.mikeScore >= CH1_abe::repelsUntilHeGivesUp || ch1.endDemo))
            return destroy();
        if (inCabin()) {
            countdown = 25;
            return;
        }
        spawnchance = randomInt(1, 2);
        if (spawnchance == 2) countdown = randomInt(1, 150);
    }

    void setting(const RoomSetting& s) override {
        if (s.key == "spawnchance") spawnchance = static_cast<int>(s.number);
    }

    void step() override {
        if (spawnchance != 2 && !inCabin()) return;
        if (countdown > 0) {
            --countdown;
            return;
        }
        if (inCabin()) {
            create<CH1_abe>(552, 780);
            return destroy();
        }
        const int along = randomInt(36, 1260), down = randomInt(36, 1044);
        const auto [px, py] =
            choose<std::pair<int, int>>({{36, down}, {1260, down}, {along, 36}, {along, 1044}});
        const CH1_john* john = first<CH1_john>();
        if (john && std::hypot(john->x - px, john->y - py) <= nearestSpawn) return; // next step
        create<CH1_abe>(px, py);
        destroy();
    }
};

VORSA_OBJECT(CH1_john);
VORSA_OBJECT(CH1_holy);
VORSA_OBJECT(CH1_scrnwarp);
VORSA_OBJECT(CH1_scrnwarpUP);
VORSA_OBJECT(CH1_scrnwarpDOWN);
VORSA_OBJECT(CH1_scrnwarpLEFT);
VORSA_OBJECT(CH1_scrnwarpRIGHT);
VORSA_OBJECT(CH1_abe);
VORSA_OBJECT(CH1_abeHANDLER);

// ---- Garcia ---------------------------------------------------------------------------------

struct CH2_john : Object<CH2_john> {
    static constexpr bool persistentByDefault = true;
    int canmove = 1;
    void created() override { sprite = spr_block; }
};

/// The sanctum's furniture, pews and altar: what walkers in chapter 2 steer round.
struct CH2_COLL : Object<CH2_COLL> {};

/// The witch; in her third battle Garcia closes on her with his cross raised.
struct CH2_witch : Object<CH2_witch> {
    int battle = 0;
    void created() override { sprite = spr_block; }
};

struct CH2_garciaLine : Object<CH2_garciaLine> {
    int line = 0;
};

/// Father Garcia, walking after John through the sanctum. He keeps his distance: he stops
/// within 100 px, sets off again past 150, and between the two goes on as he was.
struct CH2_coopGarcia : Object<CH2_coopGarcia> {
    static constexpr bool persistentByDefault = true;
    static constexpr double stopWithin = 100, walkBeyond = 150, walkSpeed = 8;
    static constexpr double monologueAboveY = 736;
    static constexpr double holdsHisCrossWithin = 400;
    static constexpr int settleSteps = 30;
    static const Timeline<CH2_coopGarcia> tl_CH2_garciaMono02;

    /// After John he may turn right round in one step, and looks well ahead: he slips round
    /// the pews without ever walking into one.
    static constexpr SteerSettings followingJohn{
        .maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};
    /// Closing on the witch he turns in wide, stiff steps and never on the spot.
    static constexpr SteerSettings closingOnTheWitch{
        .maxTurn = 45, .turnStep = 20, .lookAhead = 2, .turnOnSpot = false};

    double moveSpeed = walkSpeed;
    bool mono2 = false;
    int settle = settleSteps;
    Ref<CH2_garciaLine> shown;

    void created() override {
        sprite = spr_walk;
        frameSpeed = 0;
    }

    void step() override {
        depth = -y;
        if (CH2_witch* witch = first<CH2_witch>(); witch && witch->battle == 3)
            return closeOn(*witch);
        CH2_john* john = first<CH2_john>();
        if (!john) return;
        stepToward(john->x, john->y, moveSpeed, followingJohn, Type::of<CH2_COLL>());
        const double gap = World::boxDistance(*this, *john);
        if (gap < stopWithin) {
            moveSpeed = 0;
        } else if (gap > walkBeyond) {
            moveSpeed = walkSpeed;
            if (world().room() == rm_CH2_sanct_coop && !mono2 && y < monologueAboveY) {
                john->canmove = 0;
                startTimeline(tl_CH2_garciaMono02);
                mono2 = true;
            }
        }
        if (moveSpeed > 0) {
            frameSpeed = 0.25;
            settle = settleSteps;
        } else {
            frameSpeed = 0;
            if (settle > 0) --settle;
        }
    }

    /// Battle 3: he walks at the witch until he is near enough to hold his cross up to her.
    void closeOn(const CH2_witch& witch) {
        frameSpeed = 0;
        if (World::boxDistance(*this, witch.x, witch.y) < holdsHisCrossWithin) return;
        frameSpeed = 0.25;
        stepToward(witch.x, witch.y, walkSpeed, closingOnTheWitch, Type::of<CH2_COLL>());
    }

    /// Shows the next line of his monologue in place of the last.
    void say(int line) {
        if (shown) shown->destroy();
        auto& l = create<CH2_garciaLine>(x, y);
        l.line = line;
        shown = l;
    }
    /// The monologue's last moment: the line goes and John may walk again.
    void finish() {
        if (shown) shown->destroy();
        if (auto* john = first<CH2_john>()) john->canmove = 1;
    }
};

const Timeline<CH2_coopGarcia> CH2_coopGarcia::tl_CH2_garciaMono02{
    "tl_CH2_garciaMono02",
    {{0, [](CH2_coopGarcia& g) { g.say(1); }},
     {45, [](CH2_coopGarcia& g) { g.say(2); }},
     {90, [](CH2_coopGarcia& g) { g.say(3); }},
     {150, [](CH2_coopGarcia& g) { g.finish(); }}}};

VORSA_OBJECT(CH2_john);
VORSA_OBJECT(CH2_COLL);
VORSA_OBJECT(CH2_witch);
VORSA_OBJECT(CH2_garciaLine);
VORSA_OBJECT(CH2_coopGarcia);

// ---- They run -------------------------------------------------------------------------------

struct Sketches : WorldTest {
    void SetUp() override {
        journal().clear();
        PackContents pack = samplePack();
        for (const char* name : {"rm_CH1_woods", "rm_CH1_cabinINSIDE", "rm_CH2_sanct_coop"}) {
            RoomInfo r;
            r.name = name;
            r.order = static_cast<int>(pack.rooms.size());
            pack.rooms.push_back(r);
        }
        for (const char* name : {"tunes_CH1_moonlight", "sfx_CH1_mikeaggro08", "sfx_CH1_mikeflee01",
                                 "sfx_CH1_mikeflee02"})
            pack.sounds.push_back({{name, SoundKind::effect, 1.0, "CH1", 0, 1}, ""});
        roomIn(pack, "rm_CH1_woods").instances = {
            {"CH1_abeHANDLER", 0, 0, 1, 1, 0, white, {{"spawnchance", "2", 2}}},
            {"CH1_john", 648, 540, 1, 1, 0, white, {}},
            {"CH1_scrnwarpUP", 648, 0, 1, 1, 0, white, {}}};
        // A pew across the nave between John and Garcia.
        roomIn(pack, "rm_CH2_sanct_coop").solids = {{"CH2_COLL", 500, 450, 720, 500}};
        build(pack);
    }
};

TEST_F(Sketches, MikeComesRunsAtJohnAndFleesTheRaisedCross) {
    world->enter(rm_CH1_woods);
    auto* john = world->first<CH1_john>();
    steps(160);
    CH1_abe* mike = world->first<CH1_abe>();
    ASSERT_TRUE(mike) << "the spawner lets him in within 151 steps";
    EXPECT_FALSE(world->exists<CH1_abeHANDLER>());
    EXPECT_EQ(journal().front(), "caught") << "he ran straight at John";

    // John raises the cross, facing up, and Mike runs into its light, which turns with it:
    // half a turn about its corner lays the block up and to the left of John.
    auto& cross = world->create<CH1_holy>(john->x, john->y);
    cross.angle = 180;
    world->state<CH1State>().CH1_HOLYON = true;
    mike->x = john->x - 8;
    mike->y = john->y - 8;
    step();
    EXPECT_TRUE(mike->repel);
    EXPECT_EQ(world->state<CH1State>().mikeSpeed, 20);
    EXPECT_FALSE(world->state<CH1State>().CH1_HOLYON);
    EXPECT_EQ(mike->target, Type::of<CH1_scrnwarpUP>());
    cross.destroy();

    Ref<CH1_abe> gone = *mike;
    steps(60);
    EXPECT_EQ(gone.get(), nullptr) << "he vanished at the top border";
}

TEST_F(Sketches, GarciaFollowsRoundAPewKeepsHisDistanceAndSpeaksOnce) {
    world->enter(rm_CH2_sanct_coop);
    auto& john = world->create<CH2_john>(600, 300);
    auto& garcia = world->create<CH2_coopGarcia>(600, 700);
    step();
    EXPECT_EQ(garcia.moveSpeed, 8);
    EXPECT_EQ(john.canmove, 0) << "the second monologue holds John";
    EXPECT_TRUE(garcia.timelineRunning());
    EXPECT_EQ(world->count<CH2_garciaLine>(), 1);
    for (int n = 0; n < 200; ++n) {
        step();
        ASSERT_FALSE(garcia.placeMeeting<CH2_COLL>(garcia.x, garcia.y)) << "into the pew";
    }
    EXPECT_EQ(john.canmove, 1);
    EXPECT_EQ(world->count<CH2_garciaLine>(), 0);
    EXPECT_LT(garcia.y, 450) << "he came round the pew";
    EXPECT_LT(World::boxDistance(garcia, john), 100 + 8);
    EXPECT_EQ(garcia.moveSpeed, 0);

    // Carried into the next room with John, he never speaks again.
    world->enter(rm_CH1_woods);
    EXPECT_EQ(world->first<CH2_coopGarcia>(), &garcia);
}

TEST_F(Sketches, GarciaClosesOnTheWitchRoundAPewAndRaisesHisCross) {
    world->enter(rm_CH2_sanct_coop);
    auto& witch = world->create<CH2_witch>(615, 0);
    witch.battle = 3;
    auto& garcia = world->create<CH2_coopGarcia>(600, 900);
    for (int n = 0; n < 150; ++n) {
        step();
        ASSERT_FALSE(garcia.placeMeeting<CH2_COLL>(garcia.x, garcia.y)) << "into the pew";
    }
    EXPECT_LT(World::boxDistance(garcia, witch.x, witch.y), 400);
    EXPECT_EQ(garcia.frameSpeed, 0) << "he stands with his cross up";
    const double x = garcia.x, y = garcia.y;
    step();
    EXPECT_EQ(garcia.x, x);
    EXPECT_EQ(garcia.y, y);
}

} // namespace
