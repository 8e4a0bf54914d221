// What the clinic hides below its basement: the empty gurney asks once for each approach and
// never after the sacrifice, the chained stair leads into the dance only on the gurney, the
// stair's gurney falls faster each step and crashes into a saved cellar, the talk saves only
// once its sixth line of hers has ended, and Mommy's fight counts its hits, its shield and its
// end as she is worn down.

#include "chapter3_fixture.hpp"

#include "chapter3/clinic/gurney.hpp"
#include "chapter3/core/death.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/secret/mommy.hpp"
#include "chapter3/secret/secret.hpp"

#include "shell/line_file.hpp"
#include "shell/overlays.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/secret.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

// The state is that of the first day after the riot, with the cross in hand. It is set before any
// room is entered, since rooms look at the chapter's flags as they start. Tests that need another
// stage change single flags on top of it.
struct Secret : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().DAY = 1;
        ch3().RESCUED = ch3().JEFFREYKILLED = ch3().COPRIOT = 1;
        ch3().HASCROSS = 1;
    }
    /// The basement after the riot, the watch along, John at (x, y).
    chapter3::john& inTheBasement(double x, double y) {
        world->create<secretWatch>(0, 0);
        auto& j = enterWithJohn(rm_clinicB1a, x, y);
        // The room may have placed its own gurney; a second is made only when there is none, so
        // the tests always have one to walk up to.
        if (!world->exists<gurneySP>()) world->create<gurneySP>(784, 728);
        return j;
    }
    // The room's name is the fifth line of the save. A missing file or a shorter one gives an
    // empty string, so "" in the tests means that nothing was saved.
    std::string savedRoom() {
        const auto text = shell::readUserFile(*world, saveFile);
        if (!text) return {};
        const auto lines = shell::splitLines(*text);
        return lines.size() > 4 ? std::string(lines[4]) : std::string{};
    }
};

TEST_F(Secret, TheEmptyGurneyAsksOnceForEachApproachAndNeverAfterTheSacrifice) {
    auto& j = inTheBasement(784, 900);
    step();
    EXPECT_FALSE(world->exists<gurneySPprompt>()) << "too far off to ask";
    // From 172 px below the gurney to 32 px, which is near enough for the question.
    j.y = 760;
    step();
    ASSERT_TRUE(world->exists<gurneySPprompt>());
    // No, standing where he is: it does not ask again.
    step(Frame().press(Key::right));
    step(Frame().press(Key::space));
    EXPECT_FALSE(world->exists<gurneySPprompt>());
    steps(10);
    EXPECT_FALSE(world->exists<gurneySPprompt>()) << "it asks once an approach";
    // Going out of reach is what readies the question again; standing near it, however long, does
    // not.
    j.y = 900;
    step();
    j.y = 760;
    step();
    EXPECT_TRUE(world->exists<gurneySPprompt>()) << "stepped away and back, it asks again";
    // Cleared by hand, so that a prompt found at the end could only come from the approach made
    // after the sacrifice.
    world->destroy<gurneySPprompt>();

    ch3().SACRIFICE = 1;
    j.y = 900;
    step();
    j.y = 760;
    steps(3);
    EXPECT_FALSE(world->exists<gurneySPprompt>()) << "after the sacrifice it asks nothing";
}

TEST_F(Secret, YesLaysHimOnTheGurneyAndTheChainedStairLeadsIntoTheDanceOnlyOnIt) {
    auto& j = inTheBasement(784, 760);
    step();
    ASSERT_TRUE(world->exists<gurneySPprompt>());
    // Space with no arrow first takes the answer the prompt opens on, which is yes; the test
    // before this one had to press right for no.
    step(Frame().press(Key::space));
    EXPECT_TRUE(world->exists<johnGurney>());
    EXPECT_FALSE(world->exists<gurneySP>());
    // He is hidden rather than removed: johnGurney takes the empty gurney's place and shows him
    // lying there.
    EXPECT_EQ(j.alpha, 0);

    struct Case {
        const char* what;
        bool riding;
        int crashed;
        RoomId to;
    };
    // The stair leads on only when one of the two holds and not the other. Riding before the crash
    // goes to the dance, walking after it goes to the secret stairs, and the two other pairs leave
    // him in the basement.
    const Case cases[] = {
        {"on the gurney", true, 0, rm_CINE_demonDance},
        {"on the gurney after the crash", true, 1, rm_clinicB1a},
        {"on foot before the crash", false, 0, rm_clinicB1a},
        {"on foot after the crash", false, 1, rm_clinicSecretStairs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A gurney left from the last case would make an "on foot" case ride.
        world->destroy<johnGurney>();
        ch3().GURNEYCRASH = c.crashed;
        ch3().CLINICSECRET = 1;
        // He enters 38 px short of the stair and is put on it only after the gurney is there, so
        // the step that follows sees both together.
        auto& him = enterWithJohn(rm_clinicB1a, 266, 600);
        if (c.riding) world->create<johnGurney>(266, 562);
        him.x = 266;
        him.y = 562;
        step();
        EXPECT_EQ(world->room(), c.to);
    }
}

TEST_F(Secret, TheCurtainOpensForAGurneyLyingStillInTheCornerAndTheWritingIsEnglishOnly) {
    inTheBasement(784, 900);
    ASSERT_TRUE(world->exists<clinicSecretDoor>());
    EXPECT_TRUE(world->exists<joinUs>());
    // The gurney pushed into the corner once, then left lying there.
    world->destroy<gurneySP>();
    world->create<johnGurney>(400, 800);
    constexpr int stillFor = 75;
    // 74 still steps change nothing and the 75th sets the flag. The curtain looks at the flag in
    // its own step, so it goes one step later.
    steps(stillFor - 1);
    EXPECT_EQ(ch3().CLINICSECRET, 0);
    EXPECT_TRUE(world->exists<clinicSecretDoor>());
    step();
    EXPECT_EQ(ch3().CLINICSECRET, 1);
    step();
    EXPECT_FALSE(world->exists<clinicSecretDoor>())
        << "it goes in the first step it finds the flag";

    world->destroy<johnGurney>();
    // The language has to change before the room is entered again, because the writing decides as
    // it is made whether it stays.
    shell::LOC_initLanguage(*world, shell::japanese, shell::english);
    world->enter(rm_clinicB1a);
    EXPECT_FALSE(world->exists<joinUs>());
    EXPECT_FALSE(world->exists<clinicSecretDoor>()) << "once open it stays open";
}

TEST_F(Secret, TheDanceIsSkippedOnlyByAFreshHoldAndEndsAsItsLastFrameDoes) {
    struct Ending {
        // How long the dance took and where it left John, so that the watched and the skipped one
        // can be compared.
        int steps = 0;
        double x = 0, y = 0;
    };
    const auto dance = [&](bool skip) {
        // Held since before the gurney rolled in, the control does not cut the dance short.
        if (skip) step(Frame().hold(Key::enter));
        auto& j = enterWithJohn(rm_CINE_demonDance, 300, 300);
        // Read while the dance's room is still the current one; by the time it is checked the
        // world is in the stairs.
        const double middle = world->roomWidth() / 2.0;
        int k = 0;
        if (skip) {
            // Forty steps of the old hold must leave the dance and its music running. Only after
            // the release does a new hold count.
            for (; k < 40; ++k) step(Frame().hold(Key::enter));
            EXPECT_TRUE(world->exists<CINE_demonDance>());
            EXPECT_TRUE(world->sound().playing(bgm_CHIII_creepyClinic));
            step(Frame().release(Key::enter));
            ++k;
            // Stops as soon as the room changes. If the dance still runs on the twelfth step of
            // the fresh hold, the check inside fails.
            for (int held = 0; held < 12 && world->room() == rm_CINE_demonDance; ++held, ++k) {
                EXPECT_LT(held, 11) << "a fresh hold of ten steps ends it";
                step(held == 0 ? Frame().press(Key::enter) : Frame().hold(Key::enter));
            }
        } else {
            // The bound makes a dance that never ends fail at the room check below instead of
            // hanging the test.
            for (; k < 800 && world->room() == rm_CINE_demonDance; ++k) step();
        }
        EXPECT_EQ(world->room(), rm_clinicSecretStairs);
        EXPECT_EQ(j.canmove, 0);
        EXPECT_EQ(j.alpha, 0);
        EXPECT_TRUE(world->exists<shell::blackScrn>());
        EXPECT_FALSE(world->sound().playing(bgm_CHIII_creepyClinic));
        EXPECT_DOUBLE_EQ(j.x, middle);
        return Ending{k, j.x, j.y};
    };
    const Ending watched = dance(false), skipped = dance(true);
    EXPECT_GE(watched.steps, 423) << "the dance runs whole";
    // 40 steps of the old hold, 1 for the release and at most 12 of the new one make 53.
    EXPECT_LT(skipped.steps, 60);
    // Skipping must leave John on the same spot as watching, since the stair's fall goes on from
    // there.
    EXPECT_EQ(skipped.x, watched.x);
    EXPECT_EQ(skipped.y, watched.y);
    EXPECT_EQ(watched.y, 170);
}

TEST_F(Secret, TheStairsGurneyFallsFasterEachStepAndCrashesIntoASavedCellar) {
    auto& j = enterWithJohn(rm_clinicSecretStairs, 648, 170);
    // John comes here from the dance already held, so the test holds him the same way.
    ZQ_freezeJohn(*world, true);
    auto* fall = world->first<secretStairGurney>();
    ASSERT_NE(fall, nullptr);
    double lastY = fall->y;
    for (int k = 0; k < 3; ++k) {
        step();
        // The first step moves it by its starting speed, the second by 1 more and the third by 2
        // more.
        EXPECT_EQ(fall->y - lastY, secretStairGurney::origvspeed + k);
        lastY = fall->y;
    }
    for (int k = 0; k < 80 && world->room() == rm_clinicSecretStairs; ++k) step();
    ASSERT_EQ(world->room(), rm_clinicSecret01);
    EXPECT_EQ(j.x, 285);
    EXPECT_EQ(j.y, 860);
    EXPECT_EQ(j.canmove, 1);
    EXPECT_EQ(j.alpha, 1);
    // This flag is what keeps the gurney from being there when the stair is entered again below.
    EXPECT_EQ(ch3().GURNEYCRASH, 1);
    EXPECT_EQ(savedRoom(), rm_clinicSecret01.name);
    EXPECT_TRUE(world->exists<babyCryHANDLER>());
    // A second time down the stair the gurney is gone.
    world->enter(rm_clinicSecretStairs);
    EXPECT_FALSE(world->exists<secretStairGurney>());
}

TEST_F(Secret, TheCriesAreFaintAtTheFootLouderDeeperAndGoneInHerRoom) {
    ch3().GURNEYCRASH = 1;
    enterWithJohn(rm_clinicSecret01, 648, 600);
    step();
    // The same pointer serves for both cellar rooms, as the handler goes along from one to the
    // next. It must not be read after her room, where the handler is removed.
    auto* cries = world->first<babyCryHANDLER>();
    ASSERT_NE(cries, nullptr);
    EXPECT_DOUBLE_EQ(world->sound().gain(cries->cry), 0.1);
    world->enter(rm_clinicSecret02);
    step();
    EXPECT_DOUBLE_EQ(world->sound().gain(cries->cry), 0.25);
    world->enter(rm_clinicBoss);
    step();
    EXPECT_FALSE(world->exists<babyCryHANDLER>());
}

TEST_F(Secret, TheTalkSavesOnlyOnceHerWordsAboutGoingHaveEnded) {
    // Her words end at step 480 + 38 = 518. Skipping from 490 is over by 502, still before that;
    // skipping from 530 comes after it.
    for (const int skipAt : {490, 530}) {
        SCOPED_TRACE(skipAt);
        // Both the flag and the files are cleared, or the second pass could find what the first
        // one left.
        ch3().CLINICSECRETBOSS = 0;
        user.files.clear();
        enterWithJohn(rm_CINE_mommy, 648, 540);
        ASSERT_TRUE(world->exists<CINE_mommy>());
        steps(skipAt);
        for (int k = 0; k < 12; ++k) step(Frame().hold(Key::enter));
        EXPECT_FALSE(world->exists<CINE_mommy>());
        EXPECT_FALSE(world->exists<CH3_MOMMYDIALOGUE>());
        EXPECT_TRUE(world->exists<CINE_mommysBaby>());
        if (skipAt < 480 + 38) {
            EXPECT_EQ(ch3().CLINICSECRETBOSS, 0) << "skipped while she still speaks: nothing saved";
            EXPECT_EQ(savedRoom(), "");
        } else {
            EXPECT_EQ(ch3().CLINICSECRETBOSS, 1);
            EXPECT_EQ(savedRoom(), rm_CINE_mommy.name);
        }
        for (int k = 0; k < 200 && world->room() == rm_CINE_mommy; ++k) step();
        EXPECT_EQ(world->room(), rm_clinicBoss);
        // Even when the talk was skipped too early to be saved, reaching her room sets the flag.
        EXPECT_EQ(ch3().CLINICSECRETBOSS, 1);
        EXPECT_TRUE(world->sound().playing(bgm_CHIII_clinicSecretBoss));
    }
    // Heard before, the talk goes straight to her baby.
    world->enter(rm_CINE_mommy);
    EXPECT_FALSE(world->exists<CINE_mommy>());
    EXPECT_TRUE(world->exists<CINE_mommysBaby>());
}

// The fight needs the crash and the talk behind it. With both flags set, entering her room starts
// the fight; without the second, going near her leads to the talk instead.
struct Fight : Secret {
    Mommy& inHerRoom() {
        ch3().GURNEYCRASH = ch3().CLINICSECRETBOSS = 1;
        enterWithJohn(rm_clinicBoss, 648, 640);
        Mommy* m = world->first<Mommy>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
};

TEST_F(Fight, FirstMeetingSendsJohnToHerTalkAndAfterItTheWayBackIsShut) {
    ch3().GURNEYCRASH = 1;
    auto& j = enterWithJohn(rm_clinicBoss, 648, 864);
    step();
    EXPECT_EQ(world->room(), rm_clinicBoss) << "still far from her";
    EXPECT_FALSE(world->exists<barrierDOWN>());
    // From 864 to 600 brings him near enough to be sent off; entering the room was not enough.
    j.y = 600;
    step();
    EXPECT_EQ(world->room(), rm_CINE_mommy);
    EXPECT_EQ(j.canmove, 0);
    Mommy& m = inHerRoom();
    EXPECT_TRUE(world->exists<barrierDOWN>());
    step();
    EXPECT_EQ(m.phase, Mommy::Phase::firstHalf);
}

TEST_F(Fight, HerHitsHerShieldAndHerEndGoByTheCount) {
    Mommy& m = inHerRoom();
    step();
    ASSERT_EQ(m.phase, Mommy::Phase::firstHalf);
    auto& j = *john();
    // Hits that change nothing while she waits for her shield, then the 201st starts it.
    m.hp = Mommy::halfHP + 1;
    j.x = m.x;
    // 60 px below her and facing up, with both sprite and lastdir turned, so the light held on
    // with space falls on her.
    j.y = m.y + 60;
    j.sprite = j.lastdir = spr_johnUP;
    world->destroy<lilBoi>();
    // Long enough that no new babies come while the hits are counted.
    m.spawnTimer = 1000;
    step(Frame().hold(Key::space));
    EXPECT_EQ(m.hp, Mommy::halfHP) << "hit 200 brings her to 200";
    // At exactly half she is still in the first half; it takes one more hit, below half, to make
    // her call for her shield.
    EXPECT_EQ(m.phase, Mommy::Phase::firstHalf);
    step(Frame().hold(Key::space));
    EXPECT_EQ(m.phase, Mommy::Phase::feeding);
    EXPECT_EQ(m.hp, Mommy::halfHP - 1);
    step();
    EXPECT_EQ(world->count<lilBoi>(), 4) << "a full wave comes to feed her";
    // Feeding babies cannot be hurt; each one that reaches her adds a point.
    world->each<lilBoi>([&](lilBoi& b) { b.hp = 0; });
    // Filled by hand instead of waiting for enough babies to reach her.
    m.shieldHP = Mommy::fullShield;
    step();
    EXPECT_EQ(m.phase, Mommy::Phase::shielded);
    // Only the deaths of special and big babies break it.
    world->destroy<lilBoi>();
    // With a single point left, the death of one big baby is enough to break the shield.
    m.shieldHP = 1;
    auto& big = world->create<bigBoi>(m.x, m.y + 60);
    big.hp = 0;
    j.x = big.x;
    j.y = big.y + 200;
    step(Frame().hold(Key::space));
    // A big baby's touch kills, and this one may reach him before the light has finished it.
    j.debugInvincible = true;
    for (int k = 0; k < 30 && world->exists<bigBoi>(); ++k) step(Frame().hold(Key::space));
    EXPECT_FALSE(world->exists<bigBoi>());
    step();
    EXPECT_EQ(m.phase, Mommy::Phase::secondHalf);
    // Her last hit: the special and big babies go, she blinks and the babies come to her.
    world->destroy<lilBoi>();
    world->create<specialBoi>(300, 800);
    // At 0 she is not yet dying; the next hit that lands is what ends the second half.
    m.hp = 0;
    m.spawnTimer = 1000;
    j.x = m.x;
    j.y = m.y + 60;
    j.sprite = j.lastdir = spr_johnUP;
    for (int k = 0; k < 5 && m.phase == Mommy::Phase::secondHalf; ++k)
        step(Frame().hold(Key::space));
    EXPECT_EQ(m.phase, Mommy::Phase::dying);
    EXPECT_FALSE(world->exists<specialBoi>());
    // She blinks first, and only then are the four babies called, the same number as in a feeding
    // wave.
    steps(45);
    EXPECT_EQ(world->count<lilBoi>(), 4);
    m.shieldHP = Mommy::fullShield;
    step();
    EXPECT_EQ(m.phase, Mommy::Phase::shieldShown);
    // After these steps she is gone, so m must not be read any more.
    steps(75);
    EXPECT_FALSE(world->exists<Mommy>());
    EXPECT_EQ(ch3().MOMMY, 1);
    EXPECT_FALSE(world->exists<barrierDOWN>());
    EXPECT_EQ(savedRoom(), rm_clinicBoss.name);
    world->enter(rm_clinicBoss);
    EXPECT_FALSE(world->exists<Mommy>()) << "once beaten she is gone for good";
}

TEST_F(Fight, ABigBabysTouchKillsAndASmallOneOnlySlowsHim) {
    Mommy& m = inHerRoom();
    m.spawnTimer = 1000;
    step();
    auto& j = *john();
    auto& little = world->create<lilBoi>(j.x, j.y);
    // Kept from moving by itself, so it stays on John and the slower pace comes from its touch.
    little.aggroSpeed = 0;
    step();
    EXPECT_EQ(j.paceNow(), 5);
    EXPECT_TRUE(world->exists<chapter3::john>());
    world->destroy<lilBoi>();
    world->create<bigBoi>(j.x, j.y);
    step();
    EXPECT_FALSE(world->exists<chapter3::john>());
    EXPECT_TRUE(world->exists<johnkill>());
}

TEST_F(Fight, ASpecialBabyRunsToTheCornerAcrossFromJohnAndGrowsThere) {
    struct Case {
        double jx, jy, tx, ty;
    };
    // The corner lies across from John both ways, and y grows downward: at (300, 300), upper left,
    // the baby heads for (1007, 822), lower right.
    for (const Case c : {Case{300, 300, 1007, 822}, Case{300, 800, 1027, 349},
                         Case{1000, 300, 276, 843}, Case{1000, 800, 390, 359}}) {
        SCOPED_TRACE(c.jx + c.jy);
        world->destroy<specialBoi>();
        // Only the first case has to enter a room; the later ones move the same John.
        auto& j = *(john() ? john() : &enterWithJohn(rm_clinicB1a, c.jx, c.jy));
        j.x = c.jx;
        j.y = c.jy;
        auto& s = world->create<specialBoi>(648, 500);
        // The target is chosen as the baby is made, so John has to be in his place before that.
        EXPECT_EQ(s.targetX, c.tx);
        EXPECT_EQ(s.targetY, c.ty);
    }
    // Made on its own target, it has nothing left to run and starts to change in the first step.
    auto& s = world->create<specialBoi>(1007, 822);
    s.targetX = 1007;
    s.targetY = 822;
    step();
    EXPECT_EQ(s.phase, specialBoi::Phase::transforming);
    steps(60);
    if (world->exists<specialBoi>()) step();
    EXPECT_TRUE(world->exists<bigBoi>());
}

} // namespace
