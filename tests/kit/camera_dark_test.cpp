// The camera's darkness of any mode: a shot lights the room for three steps and by half for
// three more, one press fires once and the next waits for the button to come up and the camera
// to recharge; what waits in the dark comes only once the sheet has lasted; standing still
// calls the whispers and one step sends them off; the player's copy over the sheet looks like
// him, fades with the sheet and stands for his body when he is gone; the mode's rule brings the
// lights back and takes sheet and copy away.

#include "fixture_mode.hpp"

#include "kit/camera_dark.hpp"

using namespace fixture;

namespace {

struct FIX_copy : engine::Object<FIX_copy, kit::DarknessCopy> {
    bool hide = false;
    engine::Type body() const override { return engine::Type::of<FIX_body>(); }
    engine::SpriteId bodyPicture() const override { return spr_CH1_deadjohn; }
    bool hidden() const override { return hide; }
};

/// Counted where it outlives the sheet that the lights take away.
int lightsBacks = 0;

struct FIX_camera : engine::Object<FIX_camera, kit::CameraDarkness> {
    bool inHand = true, lightsCome = false;
    int shots = 0, effectsRun = 0, whispers = 0;
    double layer() const override { return -9798; }
    engine::SpriteId sheet() const override { return spr_CH1_key; }
    engine::Type copy() const override { return engine::Type::of<FIX_copy>(); }
    bool loaded() const override { return inHand; }
    engine::SoundId shutter() const override { return sfx_CH1_itempickup; }
    bool lightsReturn() const override { return lightsCome; }
    void lightsBack() override { ++lightsBacks; }
    void shot() override { ++shots; }
    void effects() override { ++effectsRun; }
    void stillTooLong() override { ++whispers; }
    void movedAgain() override { whispers = 0; }
};
VORSA_OBJECT(FIX_copy);
VORSA_OBJECT(FIX_camera);

TEST_F(FixtureMode, AShotLightsThreeStepsFullyAndThreeByHalfThenTheDarkIsBack) {
    player(300, 400);
    auto& cam = world->create<FIX_camera>(0, 0);
    EXPECT_EQ(cam.alpha, 1) << "dark from the start";
    std::vector<double> seen;
    for (int n = 0; n < 60; ++n) {
        step(holding({Key::space}));
        seen.push_back(cam.alpha);
    }
    const std::vector<double> curve{0, 0, 0, 0.5, 0.5, 0.5, 1, 1};
    EXPECT_EQ(std::vector<double>(seen.begin(), seen.begin() + 8), curve);
    EXPECT_EQ(cam.shots, 1) << "the button held fires once";
    EXPECT_EQ(cam.effectsRun, 0) << "nothing waits in a dark that has only begun";
    // Let go and pressed again at once, it fires as soon as the camera has recharged.
    step();
    step(holding({Key::space}));
    EXPECT_EQ(cam.shots, 2);
    for (int n = 0; n < 24; ++n) {
        step();
        step(holding({Key::space}));
    }
    EXPECT_EQ(cam.shots, 2) << "tapped faster than it recharges, for 48 steps";
    step();
    step(holding({Key::space}));
    EXPECT_EQ(cam.shots, 3) << "on the 50th";
}

TEST_F(FixtureMode, ACameraOutOfHandFiresNothingAndALastingDarkCallsWhatWaits) {
    player(300, 400);
    auto& cam = world->create<FIX_camera>(0, 0);
    cam.inHand = false;
    steps(3, holding({Key::space}));
    EXPECT_EQ(cam.shots, 0);
    EXPECT_EQ(cam.alpha, 1);
    cam.inHand = true;
    step();
    cam.i = kit::CameraDarkness::effectsAfter;
    step(holding({Key::space}));
    EXPECT_EQ(cam.shots, 1);
    EXPECT_EQ(cam.effectsRun, 1) << "past its 900th step the dark answers a shot";
    EXPECT_EQ(cam.i, kit::CameraDarkness::effectsAfter + 1);
    cam.i = kit::CameraDarkness::lifeHeld;
    step();
    EXPECT_EQ(cam.i, kit::CameraDarkness::lifeHeld) << "held there";
}

TEST_F(FixtureMode, StandingStillCallsTheWhispersAndOneStepSendsThemOff) {
    player(300, 400);
    auto& cam = world->create<FIX_camera>(0, 0);
    cam.inHand = false;
    steps(kit::CameraDarkness::whispersAfter - 1);
    EXPECT_EQ(cam.whispers, 0);
    step();
    EXPECT_EQ(cam.whispers, 1) << "on the 900th still step";
    steps(100);
    EXPECT_EQ(cam.whispers, 1) << "called once";
    step(holding({Key::right}));
    EXPECT_EQ(cam.whispers, 0);
    EXPECT_EQ(cam.t, 0) << "the count starts again";
}

TEST_F(FixtureMode, TheCopyShowsThePlayerOverTheSheetAndHisBodyWhenHeIsGone) {
    auto& p = player(300, 400);
    p.frame = 2;
    p.xscale = -1;
    auto& cam = world->create<FIX_camera>(0, 0);
    auto* copy = world->first<FIX_copy>();
    ASSERT_NE(copy, nullptr) << "the sheet brings its copy";
    EXPECT_EQ(copy->depth, cam.depth - kit::DarknessCopy::overSheet);
    step(holding({Key::right}));
    EXPECT_EQ(copy->x, p.x);
    EXPECT_EQ(copy->sprite, p.sprite);
    EXPECT_EQ(copy->xscale, p.xscale);
    EXPECT_EQ(copy->alpha, 1);
    step(holding({Key::space}));
    EXPECT_EQ(copy->alpha, 0) << "in the shot's light he is seen as himself, not twice";
    copy->hide = true;
    steps(10);
    EXPECT_EQ(copy->alpha, 0) << "a scene hides him";
    copy->hide = false;
    // He falls: the copy stands for the body where it lies.
    world->create<FIX_body>(500, 600);
    p.destroy();
    step();
    EXPECT_EQ(copy->sprite, spr_CH1_deadjohn);
    EXPECT_EQ(copy->x, 500);
    EXPECT_EQ(copy->y, 600);
}

TEST_F(FixtureMode, TheLightsComingBackTakeTheSheetAndItsCopyOnce) {
    player(300, 400);
    auto& cam = world->create<FIX_camera>(0, 0);
    step();
    lightsBacks = 0;
    cam.lightsCome = true;
    step();
    EXPECT_EQ(lightsBacks, 1);
    EXPECT_FALSE(world->exists<FIX_camera>());
    EXPECT_FALSE(world->exists<FIX_copy>());
    steps(5);
    EXPECT_EQ(lightsBacks, 1);
}

} // namespace
