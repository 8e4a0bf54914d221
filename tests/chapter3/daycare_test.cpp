// The daycare of the third day: the boards that the raised cross turns through their colours,
// the stair that opens when the four agree and waits for a rising spirit, the standoff that
// begins with the cop's line in the yard and ends with John shot down, and the end of the day:
// the drive home to one of the two nights at home, which go on to 1986 on the fourth day.

#include "chapter3_fixture.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/daycare/daycare.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"

#include <set>

using namespace fixture;
using namespace chapter3;

namespace {

struct Daycare : Chapter3Test {
    /// John in the play room below a board, facing it with the cross.
    symbolBoard& below(engine::Type board) {
        auto& j = enterWithJohn(rm_DC2, 600, 700);
        ch3().HASCROSS = 1;
        auto* b = static_cast<symbolBoard*>(world->first(board));
        EXPECT_NE(b, nullptr);
        j.x = b->x + 60;
        j.y = 300;
        j.sprite = j.lastdir = spr_johnUP;
        return *b;
    }
    /// Steps with the cross button held; the board sees the light from the step after it rises.
    void held(int n) { steps(n, Frame().hold(Key::space)); }
    /// The light comes up, and the board sees it in the next step.
    void raise() { held(1); }
    /// The button let go; the board sees the light gone in the next step.
    void lower() { steps(2); }
};

TEST_F(Daycare, TwelveStepsOfLightTurnABoardOnceUntilTheLightLeavesIt) {
    auto& moon = below(engine::Type::of<DC_motherMoon>());
    ASSERT_EQ(moon.state, 3);
    raise();
    held(11);
    EXPECT_EQ(moon.state, 3) << "eleven steps only animate it";
    EXPECT_GT(moon.frameSpeed, 0);
    held(1);
    EXPECT_EQ(moon.state, 4);
    EXPECT_EQ(moon.colour, symbolBoard::tintOf(4));
    held(30);
    EXPECT_EQ(moon.state, 4) << "held on, it turns no further";
    // Lowered after six steps, it counts afresh from eleven.
    lower();
    raise();
    held(6);
    lower();
    raise();
    held(11);
    EXPECT_EQ(moon.state, 4);
    held(1);
    EXPECT_EQ(moon.state, 5);
}

TEST_F(Daycare, ABoardAtItsLastColourTurnsBackToTheFirst) {
    auto& chalice = below(engine::Type::of<DC_daughterChalice>());
    ASSERT_EQ(chalice.state, 6);
    raise();
    held(12);
    EXPECT_EQ(chalice.state, 1);
}

TEST_F(Daycare, TheStairOpensOnTheFourColoursButWaitsForARisingSpirit) {
    enterWithJohn(rm_DC2, 600, 900);
    auto* stair = world->first<DC_secretStair>();
    ASSERT_NE(stair, nullptr);
    step();
    EXPECT_EQ(stair->phase, DC_secretStair::Phase::closed) << "the boards start wrong";
    auto& spook = world->create<chapter3::loreSpook>(200, 600);
    world->each<symbolBoard>([](engine::Instance& i) {
        auto& b = static_cast<symbolBoard&>(i);
        b.state = b.openingState();
    });
    step();
    EXPECT_EQ(stair->phase, DC_secretStair::Phase::closed) << "a spirit is rising";
    spook.destroy();
    step();
    EXPECT_EQ(stair->phase, DC_secretStair::Phase::opening);
    stepsUntil([&] { return stair->phase == DC_secretStair::Phase::open; }, 40);
    ASSERT_EQ(stair->phase, DC_secretStair::Phase::open);
    // Leaving the boards' colours again closes nothing.
    world->first<DC_motherMoon>()->state = 2;
    steps(5);
    EXPECT_EQ(stair->phase, DC_secretStair::Phase::open);
    // The room is kept from now on, and comes back up the stair framed as every room is.
    const double framedAt = world->view(1).portX;
    world->enter(rm_GL1_gates);
    world->enter(rm_DC2);
    EXPECT_EQ(world->first<DC_secretStair>(), stair);
    EXPECT_TRUE(world->view(1).visible);
    EXPECT_DOUBLE_EQ(world->view(1).portX, framedAt);
}

TEST_F(Daycare, TheStairGoesThroughTheCardOnlyTheFirstTime) {
    for (const int before : {0, 1}) {
        SCOPED_TRACE(before);
        auto& j = enterWithJohn(rm_DC2, 600, 900);
        ch3().DCEXITTOGL = before;
        auto* stair = world->first<DC_secretStair>();
        stair->showOpen();
        j.x = stair->x + 80;
        j.y = stair->y + 60;
        step();
        EXPECT_EQ(roomName(), before ? "rm_GL1_gates" : "rm_MM");
        if (before == 0) {
            EXPECT_EQ(ch3().LASTROOM, "rm_DC2");
        }
        EXPECT_EQ(j.x, 651);
        EXPECT_EQ(j.y, 889);
    }
}

TEST_F(Daycare, TheFrontDoorLeadsIntoTheCopsLineAndTheirFire) {
    auto& j = enterWithJohn(rm_DC4, 648, 1000);
    ch3().DC_OPENFIRE = 0;
    ASSERT_TRUE(crossChapter(*world, Side::down, j));
    step();
    ASSERT_EQ(world->room(), rm_DC_standoff);
    EXPECT_EQ(j.x, 651);
    EXPECT_EQ(j.y, 600);
    EXPECT_EQ(j.canmove, 0);
    EXPECT_EQ(j.sprite, spr_johnCROSS);
    ASSERT_TRUE(world->exists<cop_hesGottaGun>()) << "the line came with him into the yard";
    stepsUntil([&] { return ch3().DC_OPENFIRE == 1; }, 200);
    EXPECT_EQ(ch3().DC_OPENFIRE, 1);
    stepsUntil([&] { return world->exists<CINE_deathByCop>(); }, 60);
    ASSERT_TRUE(world->exists<CINE_deathByCop>()) << "a bullet found him";
    stepsUntil([&] { return !world->exists<CINE_deathByCop>(); }, 60);
    EXPECT_FALSE(world->exists<chapter3::john>()) << "he was killed at its end";
}

TEST_F(Daycare, TheLotAfterTheArrivalHasTheCarParkedAndNoPoliceCar) {
    ch3().DCPARK = 1;
    auto& j = enterWithJohn(rm_DC_start, 600, 900);
    const auto* car = world->first<DaycareJohnCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->x, DaycareJohnCar::parkedX);
    EXPECT_EQ(car->frame, 1);
    EXPECT_FALSE(world->exists<DCstartCopCar>());
    auto* door = world->first<DCCarTrig>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->canApproach, 0) << "John must step away from it first";
    EXPECT_EQ(j.canmove, 1);
}

TEST_F(Daycare, TheParkedCarAsksToLeaveFromEitherSideOfTheLot) {
    ch3().DCPARK = 1;
    auto& j = enterWithJohn(rm_DC_start, 600, 900);
    const auto* car = world->first<DaycareJohnCar>();
    ASSERT_NE(car, nullptr);
    const auto body = car->bounds();
    const double feet = j.bounds().bottom - j.y;
    struct Approach {
        double at, away;
        const char* from;
    };
    for (const Approach side : {Approach{body.bottom + 30, body.bottom + 140, "before the car"},
                                Approach{body.top - 15 - feet, body.top - 160, "behind it"}}) {
        SCOPED_TRACE(side.from);
        j.x = car->x + 20;
        j.y = side.away;
        step();
        EXPECT_FALSE(world->exists<DCLeavePrompt>()) << "away from the car";
        j.y = side.at;
        step();
        ASSERT_TRUE(world->exists<DCLeavePrompt>());
        step(Frame().press(Key::right));
        step(Frame().press(Key::space));
        EXPECT_FALSE(world->exists<DCLeavePrompt>()) << "No lets him be";
        EXPECT_EQ(j.canmove, 1);
    }
}

TEST_F(Daycare, TheIdolStandsOnTheSideAwayFromJohn) {
    for (const double johnX : {300.0, 1000.0}) {
        SCOPED_TRACE(johnX);
        enterWithJohn(rm_DC5, johnX, 700);
        world->enter(rm_DC6);
        step();
        const auto* idol = world->first<DC_MalphasIdol>();
        ASSERT_NE(idol, nullptr);
        EXPECT_EQ(idol->x, johnX > 648 ? DC_MalphasIdol::leftX : DC_MalphasIdol::rightX);
    }
}

TEST_F(Daycare, ADrawingReadCloseCoversTheRoomAndGoesWhenHeStepsAway) {
    auto& j = enterWithJohn(rm_DC2, 600, 700);
    const auto* sheet = world->first<TRIG_DCdrawing09>();
    ASSERT_NE(sheet, nullptr);
    j.x = sheet->x + 27;
    j.y = sheet->y + 80;
    steps(2);
    const auto* look = world->first<CL_DCdrawing09>();
    ASSERT_NE(look, nullptr);
    const auto seen = look->bounds();
    EXPECT_DOUBLE_EQ(seen.left, 0);
    EXPECT_DOUBLE_EQ(seen.top, 0);
    EXPECT_DOUBLE_EQ(seen.right, world->roomWidth());
    EXPECT_DOUBLE_EQ(seen.bottom, world->roomHeight());
    j.y = 700;
    steps(2);
    EXPECT_FALSE(world->exists<CL_DCdrawing09>());
}

TEST_F(Daycare, ABulletWithNoCopGoesAtOnce) {
    enterWithJohn(rm_DC_start, 600, 900);
    auto& b = world->create<standoffBullet>(100, 100);
    EXPECT_FALSE(b.alive());
}

TEST_F(Daycare, TheThirdNightEndsInEitherPictureAndGoesOnToTheFourthDay) {
    std::set<std::string> seen;
    for (int k = 0; k < 16; ++k) {
        auto& j = enterWithJohn(rm_DC_start, 600, 900);
        ch3().DAY = 3;
        ch3().DCPARK = 1;
        j.canmove = 0;
        j.alpha = 0;
        world->enter(rm_roadOutro);
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, 13);
        steps(181);
        seen.insert(roomName());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"rm_CH3_day3Night1", "rm_CH3_day3Night2"}));
    ASSERT_TRUE(world->exists<GL_outroHANDLER>());
    steps(GL_outroHANDLER::endsAt + 1);
    EXPECT_EQ(ch3().DAY, 4);
    EXPECT_FALSE(roomName().starts_with("rm_CH3_day3Night")) << roomName();
}

} // namespace
