// John of chapter 3 and his light: the pose and the light need the cross in hand, the light
// comes on only while he is free and goes out whenever the button is up (also after a release
// the frozen world never saw), his pace follows the rules that the areas add, first first, and
// the fades in and a warp's cover hold him still, whatever is held, until they let him go.

#include "chapter3_fixture.hpp"

#include "chapter3/core/pause.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

bool slowGround = false, hurried = false;
// Two rules as areas add them: the lower rank is asked first.
const PaceFill slowRule{{.rank = 6, .pace = [](const john&) -> std::optional<double> {
                             if (slowGround) return 5;
                             return std::nullopt;
                         }}};
const PaceFill hurryRule{{.rank = 1, .pace = [](const john&) -> std::optional<double> {
                              if (hurried) return 25;
                              return std::nullopt;
                          }}};

struct John3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        slowGround = hurried = false;
        enterWithJohn(rm_1986_houseEXT, 960, 780);
        addPauseMenu(*world);
        step();
    }
};

TEST_F(John3, WithTheCrossTheButtonStrikesThePoseAndLightsHimWhileHeIsFree) {
    ch3().HASCROSS = 1;
    john()->lastdir = spr_johnLEFT;
    const double x = john()->x;
    step(Frame().press(Key::space).hold(Key::right));
    steps(2, Frame().hold(Key::space).hold(Key::right));
    EXPECT_EQ(light()->lit, 1);
    EXPECT_EQ(HOLYON(*world), 1);
    EXPECT_EQ(john()->sprite, spr_johnCROSS);
    EXPECT_EQ(john()->frame, 3) << "the pose of the facing he raised it in";
    EXPECT_EQ(john()->x, x) << "the raised cross stops him";
    step(Frame().release(Key::space));
    EXPECT_EQ(light()->lit, 0);

    // Frozen, a fresh hold lights nothing; lit before the freeze, it stays lit while held.
    john()->canmove = 0;
    steps(2, Frame().press(Key::space));
    EXPECT_EQ(light()->lit, 0);
    john()->canmove = 1;
    step(Frame().press(Key::space));
    john()->canmove = 0;
    steps(3, Frame().hold(Key::space));
    EXPECT_EQ(light()->lit, 1);
}

TEST_F(John3, WithoutTheCrossHeWalksOnWithTheButtonHeldAndNothingLights) {
    const double x = john()->x;
    steps(3, Frame().hold(Key::space).hold(Key::right));
    EXPECT_EQ(light()->lit, 0);
    EXPECT_GT(john()->x, x);
    EXPECT_NE(john()->sprite, spr_johnCROSS);
}

TEST_F(John3, AReleaseWhileThePauseHoldsTheWorldStillPutsTheLightOut) {
    ch3().HASCROSS = 1;
    step(Frame().press(Key::space));
    ASSERT_EQ(light()->lit, 1);
    step(Frame().hold(Key::space).press(Key::escape)); // paused with the button held
    ASSERT_EQ(world->first<pauseHANDLER>()->pausestate, 1);
    step(Frame().release(Key::space)); // let go while everything else is frozen
    steps(2);
    step(Frame().press(Key::escape));
    step();
    EXPECT_EQ(light()->lit, 0) << "the button is up, so the light is out";
}

TEST_F(John3, AKeyHeldThroughAFadeInOrAWarpsCoverMovesHimOnlyOnceItLetsHimGo) {
    struct Case {
        const char* overlay;
        void (*make)(engine::World&);
        int freedOnStep;
    };
    const Case cases[] = {
        {"slow fade", [](engine::World& w) { w.create<shell::fadeFromBlack>(0, 0); }, 46},
        {"quick fade", [](engine::World& w) { w.create<shell::fadeFromBlackFAST>(0, 0); }, 16},
        {"cover", [](engine::World& w) { w.create<shell::blackDelay>(0, 0); }, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        const double x = john()->x, y = john()->y;
        c.make(*world);
        EXPECT_EQ(john()->canmove, 0);
        steps(c.freedOnStep - 1, Frame().hold(Key::right));
        EXPECT_EQ(john()->x, x);
        EXPECT_EQ(john()->y, y);
        steps(2, Frame().hold(Key::right));
        EXPECT_EQ(john()->canmove, 1);
        EXPECT_GT(john()->x, x) << "free again, he walks on";
        john()->x = x;
    }
}

TEST_F(John3, ThePaceRulesAreAskedInRankAndAWrittenPaceLastsOneStep) {
    const auto pace = [&] {
        step(Frame().hold(Key::right));
        return john()->walkspeed;
    };
    EXPECT_EQ(pace(), 10);
    slowGround = true;
    EXPECT_EQ(pace(), 5);
    hurried = true;
    EXPECT_EQ(pace(), 25) << "the first rule that answers wins";
    slowGround = hurried = false;
    john()->walkspeed = 8;
    EXPECT_EQ(pace(), 10);
    john()->canmove = 0;
    john()->walkspeed = 8;
    step();
    EXPECT_EQ(john()->walkspeed, 8) << "a frozen John keeps what he was given";
}

} // namespace
