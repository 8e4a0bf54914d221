// The tomb: its mirror's two scenes, and the star traced in blood over the six rocks.

#include "chapter2/cemetery_fixture.hpp"

#include "chapter2/cemetery/cinematics.hpp"
#include "chapter2/cemetery/props.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/cleansable.hpp"
#include "chapter2/demons/stalker.hpp"

using namespace fixture;

namespace {

// The pointer stays usable when a test enters another room, because cemWalker is persistent.
struct TombScenes : CemeteryTest {
    cemWalker* p = nullptr;
    void SetUp() override {
        CemeteryTest::SetUp();
        p = &enterWith(rm_CH2_tomb, 648, 900, true);
    }
};

TEST_F(TombScenes, TheFirstSceneLetsASpiritGoFromEachThrallThatSitsThere) {
    ASSERT_EQ(world->count<chapter2::CH2_seatedThrall>(), 3);
    // The flag is set and the room entered again, since the thralls are settled on entry: three
    // become two, and the scene must then free two spirits, not three.
    ch2().CH2_MAZEDEMON = 1; // its thrall went with it
    world->enter(rm_CH2_tomb);
    ASSERT_EQ(world->count<chapter2::CH2_seatedThrall>(), 2);
    auto& mirror = world->create<chapter2::CH2_tombMirror>(648, 700);
    mirror.touch(*p);
    // Ended directly, without playing it through. The player stays held because the thralls'
    // spirits are still in the room.
    world->first<chapter2::CH2_cine_mirrorJohn01>()->end();
    EXPECT_EQ(world->count<chapter2::CH2_loreSpook>(), 2);
    EXPECT_EQ(p->canmove, 0) << "the spirits free him as they go";
}

TEST_F(TombScenes, WithNoThrallLeftTheFirstSceneFreesThePlayerAndRaisesTheScore) {
    // Empties the room of thralls, which puts the duty of freeing the player on the scene itself.
    world->destroy<chapter2::CH2_seatedThrall>();
    struct Case {
        int score;
        int after;
    };
    // The two scores show a floor and not an addition: 0 becomes 1, while 3 stays 3 and does not
    // become 4.
    for (const Case c : {Case{0, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.score);
        // The first pass leaves its mark on this flag; without the reset the second case would not
        // begin from an unseen mirror.
        ch2().CH2_MIRROR = 0;
        ch2().CH2_CEMSCORE = c.score;
        auto& mirror = world->create<chapter2::CH2_tombMirror>(648, 700);
        mirror.touch(*p);
        Ref<chapter2::CH2_cine_mirrorJohn01> scene =
            world->first<chapter2::CH2_cine_mirrorJohn01>();
        ASSERT_TRUE(scene);
        EXPECT_EQ(p->canmove, 0);
        mirror.touch(*p);
        EXPECT_EQ(world->count<chapter2::CH2_cine_mirrorJohn01>(), 1) << "once only";
        scene->end();
        EXPECT_EQ(p->canmove, 1) << "no spirit is left to free him";
        EXPECT_EQ(ch2().CH2_CEMSCORE, c.after) << "raised to at least 1, never lowered";
        // The next case builds its own mirror, as this one has already been used.
        mirror.destroy();
    }
}

TEST_F(TombScenes, TheSecondSceneSkippedStillWoundsHimAndLeavesTheKey) {
    // Both values go in before the backdrop and the mirror are made: the backdrop takes its frame
    // from the score, 4 here and 5 by the end, and the touch finds the first scene already seen.
    ch2().CH2_MIRROR = 1;
    ch2().CH2_CEMSCORE = 4;
    auto& backdrop = world->create<chapter2::CH2_BEAUT_TOMB>(0, 0);
    EXPECT_EQ(backdrop.frame, 4);
    auto& mirror = world->create<chapter2::CH2_tombMirror>(648, 700);
    mirror.touch(*p);
    // The touch itself raises the score, before the scene has played, so a skip cannot lose it.
    EXPECT_EQ(ch2().CH2_CEMSCORE, 5);
    Ref<chapter2::CH2_cine_mirrorJohn02> scene = world->first<chapter2::CH2_cine_mirrorJohn02>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->cue("knife"), 23);
    Frame enter;
    enter.hold(Key::enter);
    // One step more than the ten held steps that skip a scene.
    steps(11, enter);
    EXPECT_FALSE(scene);
    auto* key = world->first<chapter2::CH2_key>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->x, 648);
    // The key lies 56 px above the mirror's own y: 700 - 56 = 644.
    EXPECT_EQ(key->y, 644);
    EXPECT_TRUE(world->exists<chapter2::CH2_bloodEmitter>());
    EXPECT_EQ(backdrop.frame, 5);
    EXPECT_EQ(p->canmove, 1);
    mirror.touch(*p);
    EXPECT_FALSE(world->exists<chapter2::CH2_cine_mirrorJohn02>()) << "at 5 the glass is still";
}

TEST_F(TombScenes, BloodOverTheRocksInTheirOrderClosesTheStarAndAWrongRockStartsItOver) {
    auto& handler = world->create<chapter2::CH2_pentaRockHANDLER>();
    Ref<chapter2::CH2_PENTAROX> rocks[] = {world->create<chapter2::CH2_pentaRock01>(300, 300),
                                           world->create<chapter2::CH2_pentaRock02>(400, 300),
                                           world->create<chapter2::CH2_pentaRock03>(500, 300),
                                           world->create<chapter2::CH2_pentaRock04>(600, 300),
                                           world->create<chapter2::CH2_pentaRock05>(700, 300)};
    auto& blood = world->create<chapter2::CH2_bloodEmitter>();
    // Stands in for walking off one rock and onto the next. Clearing hitDetect lets the first
    // touch count; that touch sets it again, so the second is ignored. Without that guard the
    // repeat would be taken for a rock out of order.
    const auto visit = [&](chapter2::CH2_PENTAROX& rock) {
        blood.hitDetect = 0; // he has stepped off every rock since
        rock.touch(blood);
        rock.touch(blood); // standing on it counts once
    };
    // The first visit as it comes in play: he walks up so that his blood falls on the rock.
    p->x = 300, p->y = 300 - chapter2::CH2_bloodEmitter::belowFeet;
    // A real step, so the contact between blood and rock is found by the world and not made by
    // hand.
    steps(1);
    EXPECT_EQ(handler.rock[0], 1);
    EXPECT_EQ(handler.activeState, chapter2::CH2_pentaRockHANDLER::State::tracing);
    EXPECT_EQ(blood.hitDetect, 1);
    p->x = 1000; // off every rock
    steps(1);
    EXPECT_EQ(blood.hitDetect, 0);
    // Starts at 1 because the first rock was already taken by the step above.
    for (int i = 1; i < 5; ++i) visit(*rocks[i].get());
    EXPECT_EQ(handler.rock, (std::array{1, 1, 1, 1, 1, 0}));
    EXPECT_FALSE(world->exists<chapter2::CH2_pentaRock01>()) << "the last rock takes its place";
    // The star now waits for the sixth rock, so going back to the third is out of order: all six
    // marks fall to 0, the handler goes idle and the first rock returns in place of the sixth.
    visit(*rocks[2].get());
    EXPECT_EQ(handler.rock, (std::array{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(handler.activeState, chapter2::CH2_pentaRockHANDLER::State::idle);
    ASSERT_TRUE(world->exists<chapter2::CH2_pentaRock01>());
    EXPECT_FALSE(world->exists<chapter2::CH2_pentaRock06>());
    // The old Ref points at the rock that was taken away; the one put back is a new object at the
    // same place and must be looked up again.
    rocks[0] = world->first<chapter2::CH2_pentaRock01>();
    EXPECT_EQ(rocks[0]->x, 300);

    // The whole round is made by hand this time, from the first rock on, to show that a star
    // started over can still be closed.
    for (int i = 0; i < 5; ++i) visit(*rocks[i].get());
    auto* last = world->first<chapter2::CH2_pentaRock06>();
    ASSERT_NE(last, nullptr);
    visit(*last);
    // The closing touch is followed by a step before the results are read: the completed state,
    // the stalker and the end of the bleeding.
    steps(1);
    EXPECT_EQ(handler.activeState, chapter2::CH2_pentaRockHANDLER::State::completed);
    EXPECT_EQ(ch2().CH2_JOHNSTARTPENTAGRAM, 1);
    EXPECT_TRUE(world->exists<chapter2::CH2_stalkerDemon>());
    EXPECT_TRUE(world->exists<chapter2::CH2_johnStartPentagram>());
    EXPECT_FALSE(world->exists<chapter2::CH2_bloodEmitter>()) << "the bleeding ends with the star";
}

TEST_F(TombScenes, TheWayDownRemovesTheStalkerAndShowsTheCardOnlyTheFirstTime) {
    world->enter(rm_CH2_cemB2);
    world->create<chapter2::CH2_stalkerDemon>();
    auto& way = world->create<chapter2::CH2_tombWarp>(600, 600);
    way.touch(*p);
    EXPECT_FALSE(world->exists<chapter2::CH2_stalkerDemon>());
    EXPECT_EQ(ch2().CH2_LASTROOM, "rm_CH2_cemB2");
    // The touch removes the stalker and notes the room at once, but the change of room is seen
    // after a step. The first descent goes by way of rm_CH2_MM and sets CH2_ENTERTOMB; with that
    // set, the second leads straight to the tomb.
    steps(1);
    EXPECT_EQ(world->room(), rm_CH2_MM);
    EXPECT_EQ(ch2().CH2_ENTERTOMB, 1);
    world->enter(rm_CH2_cemB2);
    world->create<chapter2::CH2_tombWarp>(600, 600).touch(*p);
    steps(1);
    EXPECT_EQ(world->room(), rm_CH2_tomb);
    // He is set down 216 px above the foot of the room, wherever he touched the way down.
    EXPECT_EQ(p->y, world->roomHeight() - 216);
}

} // namespace
