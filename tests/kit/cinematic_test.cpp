// The kit's cinematic: it plays its picture through once, tells its owner of every frame it
// reaches, and ends the same way whether it runs out, hits its step limit or is skipped.

#include "engine/world_fixture.hpp"

#include "kit/cinematic.hpp"

#include <algorithm>

using namespace fixture;

namespace {

inline constexpr SpriteId spr_scene{"spr_scene"}; // 8 frames, the door opens on frame 3

// Frames and ending go into one journal, so a test can check their order, that none repeats, and
// whether the scene ran out or was skipped.
struct testScene : engine::Object<testScene, kit::cineObject> {
    void created() override { begin(spr_scene, 7, -7000); }
    void reached(int f) override { note("frame:" + std::to_string(f)); }
    void finish() override { note(skipped ? "end:skipped" : "end:ran"); }
};
VORSA_OBJECT(testScene);

/// A scene with no picture of its own, like a nightmare or an ending's drive: only the skip
/// control, the one every cinematic has, cuts it short.
struct testDrive : engine::Object<testDrive, kit::skippable> {
    // Armed at creation, when the control may still be down from before. Such a press must not
    // count until it has been let go.
    void created() override { armSkip(); }
    void step() override {
        if (!skipHeld()) return;
        note("drive:skipped");
        destroy();
    }
    void draw() override {}
};
VORSA_OBJECT(testDrive);

struct Cinematic : WorldTest {
    void SetUp() override {
        // The tests compare the journal's whole contents and size, so entries from an earlier test
        // would break them.
        journal().clear();
        PackContents pack = samplePack();
        // Both new sprites are copies of the sample's first one, taken before anything is
        // appended, so the growth of the vector cannot invalidate them.
        SpriteData scene = pack.sprites[0];
        scene.info.name = "spr_scene";
        scene.info.frames = 8;
        scene.info.cues = {{"door", 3}};
        SpriteData indicator = pack.sprites[0];
        indicator.info.name = "spr_skipCine";
        pack.sprites.push_back(scene);
        pack.sprites.push_back(indicator);
        pack.sounds.push_back({{"sfx_skipFX", SoundKind::effect, 0.3, "hub", 1, 1}, ""});
        build(std::move(pack));
        world->enter(rm_first);
    }
    void steps(int n, const InputFrame& frame = {}) {
        for (int i = 0; i < n; ++i) step(frame);
    }
    // A release is a frame of its own, with the key no longer down and its released flag set.
    // Passing false alone gives a frame with no input at all.
    static InputFrame enter(bool held, bool released = false) {
        InputFrame f;
        if (held) f.keysDown.set(static_cast<std::size_t>(Key::enter));
        if (released) f.keysReleased.set(static_cast<std::size_t>(Key::enter));
        return f;
    }
};

TEST_F(Cinematic, RunsThroughEveryFrameOnceAndEndsOnTheLastOne) {
    // The Ref turns false once the scene is destroyed, so it can still be asked after the last
    // step, where a plain reference would dangle.
    Ref<testScene> scene = world->create<testScene>(0, 0);
    EXPECT_EQ(scene->cue("door"), 3);
    // A cue the picture does not have answers -1, which cannot be mistaken for a frame.
    EXPECT_EQ(scene->cue("window"), -1);
    steps(7);
    ASSERT_TRUE(scene);
    EXPECT_EQ(journal().size(), 7u) << "frames 0 to 6";
    step();
    EXPECT_FALSE(scene) << "gone in the step that shows the last frame";
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"frame:0", "frame:1", "frame:2", "frame:3", "frame:4",
                                        "frame:5", "frame:6", "frame:7", "end:ran"}));
}

TEST_F(Cinematic, AFastPictureStillReachesTheFramesItPassesAndALimitCutsItShort) {
    auto& made = world->create<testScene>(0, 0);
    // Two frames a step: the first step reaches frame 0, the second 1 and 2, the third 3 and 4.
    // There the limit of three steps ends it, with frames 5 to 7 never reached.
    made.frameSpeed = 2;
    made.endsInStep = 3;
    Ref<testScene> scene = made;
    steps(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"frame:0", "frame:1", "frame:2"}));
    step();
    EXPECT_FALSE(scene);
    EXPECT_EQ(journal().back(), "end:ran") << "the limit ends it as running out does";
    EXPECT_EQ(journal().size(), 6u) << "frames 0 to 4, then the end";
}

TEST_F(Cinematic, AHeldOverSkipCountsOnlyOnceLetGoAndTenHeldStepsEndIt) {
    // Enter goes down a step before the scene exists, so the scene is created with the control
    // already held.
    step(enter(true));
    Ref<testScene> scene = world->create<testScene>(0, 0);
    // At a tenth of a frame a step, frame 7 is about 70 steps away, while the test takes 33. Only
    // the skip can end the scene here.
    scene->frameSpeed = 0.1; // long enough to hold through
    // Twelve steps are more than the ten that skip, so a scene that counted the old press would be
    // gone by now.
    steps(12, enter(true));
    ASSERT_TRUE(scene) << "the control was already down when it began";
    step(enter(false, true));
    // If the count carried over the release, these nine steps and one of the next nine would
    // already make ten.
    steps(9, enter(true));
    step(enter(false, true));
    ASSERT_TRUE(scene) << "nine steps and a release start the count again";
    steps(9, enter(true));
    ASSERT_TRUE(scene);
    step(enter(true));
    EXPECT_FALSE(scene);
    EXPECT_EQ(journal().back(), "end:skipped");
    // The skip must run the ending once, not again as the scene is destroyed.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "end:skipped"), 1);
}

TEST_F(Cinematic, ASceneWithoutAPictureIsCutShortByTheSameControl) {
    step(enter(true));
    Ref<testDrive> drive = world->create<testDrive>(0, 0);
    steps(12, enter(true));
    ASSERT_TRUE(drive) << "the control was already down when it began";
    // This release makes the control count, and the next ten held steps cut the drive short: nine
    // leave it standing and the tenth ends it, as with a scene that has a picture.
    step(enter(false, true));
    steps(9, enter(true));
    ASSERT_TRUE(drive);
    step(enter(true));
    EXPECT_FALSE(drive);
    EXPECT_EQ(journal().back(), "drive:skipped");
}

} // namespace
