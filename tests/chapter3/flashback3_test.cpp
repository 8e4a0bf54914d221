// The third flashback: the figure of 1986 that stands in for John in the dream house, held where
// he came in until his first input and then going with him in the younger poses, and John shown
// again when it goes.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/fb3john.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Flashback3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().DAY = 3;
        ch3().HASCROSS = 1;
    }
    CH3_FBcrossJohn& figureAt(double x, double y) {
        enterWithJohn(rm_1986_living, x, y);
        dreamFigure(*world);
        auto* figure = world->first<CH3_FBcrossJohn>();
        EXPECT_NE(figure, nullptr);
        return *figure;
    }
};

TEST_F(Flashback3, TheFigureHoldsWhereJohnCameInUntilHisFirstInput) {
    auto& figure = figureAt(640, 640);
    EXPECT_EQ(john()->alpha, 0) << "John walks hidden under it";
    dreamFigure(*world);
    EXPECT_EQ(world->count<CH3_FBcrossJohn>(), 1) << "one figure however often it is asked for";

    // Something else moves John: no input of his, so the figure stays as he came.
    john()->x = 700;
    steps(3);
    EXPECT_EQ(figure.beginInput, 0);
    EXPECT_EQ(figure.x, 640);
    EXPECT_EQ(figure.sprite, spr_johnDOWN);

    step(Frame().hold(Key::right));
    EXPECT_EQ(figure.beginInput, 1);
    EXPECT_EQ(figure.x, john()->x);
    EXPECT_EQ(figure.y, john()->y);
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
    EXPECT_EQ(figure.frame, john()->frame);
    EXPECT_EQ(figure.depth, -figure.y);

    // Once switched it stays switched, standing or walking.
    step();
    EXPECT_EQ(figure.beginInput, 1);
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
}

TEST_F(Flashback3, TheCrossAloneSwitchesItAndEachPoseHasItsYoungerOne) {
    auto& figure = figureAt(640, 640);
    step(Frame().hold(Key::up));
    step(Frame().hold(Key::space));
    EXPECT_EQ(figure.beginInput, 1);
    EXPECT_EQ(figure.sprite, spr_CH1_johnCROSS);
    EXPECT_EQ(figure.frame, john()->frame) << "the pose of the way he faces";

    struct Case {
        engine::SpriteId now, then;
    };
    const Case cases[] = {{spr_johnDOWN, spr_CH1_johnDOWN},
                          {spr_johnUP, spr_CH1_johnUP},
                          {spr_johnLEFT, spr_CH1_johnLEFT},
                          {spr_johnRIGHT, spr_CH1_johnRIGHT}};
    for (const Case& c : cases) {
        john()->canmove = 0; // his own step leaves the sprite as set
        john()->sprite = c.now;
        step();
        EXPECT_EQ(figure.sprite, c.then);
    }
    // A picture that is none of his poses leaves the figure as it was.
    john()->sprite = spr_bob_FRONT;
    step();
    EXPECT_EQ(figure.sprite, spr_CH1_johnRIGHT);
}

TEST_F(Flashback3, JohnShowsAgainWhenItGoesAndIsFreedHiddenWhileItStands) {
    auto& figure = figureAt(640, 640);
    john()->canmove = 0;
    freeJohnInTheDream(*world);
    EXPECT_EQ(john()->canmove, 1);
    EXPECT_EQ(john()->alpha, 0) << "never a second John beside the figure";
    figure.destroy();
    EXPECT_EQ(john()->alpha, 1);
    john()->canmove = 0;
    freeJohnInTheDream(*world);
    EXPECT_EQ(john()->alpha, 1);
}

} // namespace
