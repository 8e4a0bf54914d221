// The figure in a mirror, as every mode's glass shows the player: turned about, the raised
// cross in the other hand, and nothing of an earlier pose left on it.

#include "kit/fixture_mode.hpp"

#include "kit/reflection.hpp"

using namespace fixture;

namespace {

struct FIX_reflection : engine::Object<FIX_reflection> {
    void draw() override {}
};
VORSA_OBJECT(FIX_reflection);

/// The cross's poses: down and up are drawn one way round, the sides as they are.
constexpr double poseDown = 0, poseUp = 1, poseRight = 2;

TEST_F(FixtureMode, TheGlassTurnsHimAboutAndNoEarlierPoseSticksToTheFigure) {
    auto& p = player(600, 700);
    auto& figure = world->create<FIX_reflection>(0, 0);
    const struct {
        engine::SpriteId sprite;
        double frame;
        engine::SpriteId shown;
        double shownFrame, xscale;
    } poses[] = {
        {spr_CH1_johnDOWN, 2, spr_CH1_johnUP, 2, 1},
        {spr_CH1_johnCROSS, poseUp, spr_CH1_johnCROSS, poseDown, -1},
        // After an up or down pose the side pose is drawn the right way round again.
        {spr_CH1_johnCROSS, poseRight, spr_CH1_johnCROSS, poseRight, 1},
        {spr_CH1_johnCROSS, poseDown, spr_CH1_johnCROSS, poseUp, -1},
        {spr_CH1_johnUP, 1, spr_CH1_johnDOWN, 1, 1},
        {spr_CH1_johnCROSS, poseDown, spr_CH1_johnCROSS, poseUp, -1},
        {spr_CH1_johnLEFT, 3, spr_CH1_johnLEFT, 3, 1},
    };
    for (const auto& pose : poses) {
        p.sprite = pose.sprite;
        p.frame = pose.frame;
        kit::reflect(figure, p);
        EXPECT_EQ(figure.sprite, pose.shown) << pose.sprite.name << " " << pose.frame;
        EXPECT_EQ(figure.frame, pose.shownFrame) << pose.sprite.name << " " << pose.frame;
        EXPECT_EQ(figure.xscale, pose.xscale) << pose.sprite.name << " " << pose.frame;
    }

    kit::standAcross(figure, p, 500);
    EXPECT_EQ(figure.x, 600);
    EXPECT_EQ(figure.y, 300) << "as far beyond the glass as he stands before it";
}

TEST_F(FixtureMode, AFigureOfAnotherShowsItsOwnPicturesAndKeepsOneForWhatIsNoneOfHis) {
    auto& p = player(600, 700);
    auto& figure = world->create<FIX_reflection>(0, 0);
    const auto asGirl = [](engine::SpriteId s) {
        return s == spr_CH1_johnUP ? spr_CH1_girlKILL : spr_CH1_girlNME;
    };
    p.sprite = spr_CH1_johnDOWN;
    kit::reflect(figure, p, asGirl, false);
    EXPECT_EQ(figure.sprite, spr_CH1_girlKILL);

    p.sprite = spr_CH1_deadjohn;
    kit::reflect(figure, p, asGirl, false);
    EXPECT_EQ(figure.sprite, spr_CH1_girlKILL) << "a picture that is none of his facings";
    kit::reflect(figure, p);
    EXPECT_EQ(figure.sprite, spr_CH1_deadjohn) << "shown as it is where others are shown";
}

} // namespace
