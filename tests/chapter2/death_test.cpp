// Chapter 2's death road: one body however many kill him, the input left alone, the death room
// by its picture and its counters, and a confirm that reloads or, for a save that will not
// serve, leaves the player on the chapter's page with the file kept.

#include "chapter2/death.hpp"
#include "chapter2/pause.hpp"

#include "kit/death.hpp"
#include "shell/text.hpp"

#include "chapter2_fixture.hpp"

#include "shell/state.hpp"

#include "engine/background_layer.hpp"

#include "assets/chapter2/pictures.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/hub/rooms.hpp"

using namespace fixture;
using chapter2::CH2_johnkill;

namespace {

// The save holds CH2_HASKEY at 1 and the live state is put back to 0 before the kill. A 1 found
// after the reload can therefore only have come from the file.
struct Death : Chapter2Test {
    /// John dies in the cemetery's A1 after saving there.
    void dieAfterSaving() {
        enterWithJohn(rm_CH2_cemA1, 500.4, 600.6);
        ch2().CH2_HASKEY = 1;
        chapter2::CH2_writeSave(*world, false);
        ch2().CH2_HASKEY = 0;
        chapter2::addPauseMenu(*world);
        chapter2::CH2_killJohn(*world);
    }
};

TEST_F(Death, TwoKillsInOneStepLayOneBodyAndTheInputIsLeftAlone) {
    enterWithJohn(rm_CH2_cemA1, 500.4, 600.6);
    chapter2::addPauseMenu(*world);
    // Right is held so that there is some input a kill could wipe; the last check finds it still
    // held. John may move in this step, which is why his position is read later.
    step(holding({Key::right}));
    john()->debugInvincible = 1;
    chapter2::CH2_killJohn(*world);
    EXPECT_TRUE(john()) << "spared, nothing at all happens";
    EXPECT_FALSE(world->sound().playing(sfx_CH2_killed));
    john()->debugInvincible = 0;

    // The position is copied now because the first kill removes John, and the body's place is
    // checked against it afterwards.
    const double x = john()->x, y = john()->y;
    chapter2::CH2_killJohn(*world);
    // This second call finds no John left, and must add neither a body nor another blow.
    chapter2::CH2_killJohn(*world);
    EXPECT_EQ(world->count<CH2_johnkill>(), 1);
    EXPECT_EQ(world->audio().voices.size(), 1u) << "one death blow";
    EXPECT_FALSE(world->exists<chapter2::CH2_john>());
    EXPECT_FALSE(world->exists<chapter2::CH2_holy>());
    EXPECT_FALSE(world->exists<chapter2::CH2_pauseHANDLER>());
    const auto* body = world->first<CH2_johnkill>();
    EXPECT_EQ(body->x, std::round(x));
    // The body is laid at whole coordinates, 14 above him: with y still at 600.6 that is 601 - 14
    // = 587.
    EXPECT_EQ(body->y, std::round(y) - 14);
    EXPECT_TRUE(world->input().held(Key::right)) << "the kill clears no input";
}

TEST_F(Death, TheDeathRoomCountsShowsWhoDiedAndReloads) {
    const struct {
        int wretch;
        SpriteId picture;
        SoundId music;
    } cases[] = {{0, spr_CH2_mortem, tunes_mortem},
                 {1, spr_CH2_wretchMortem, tunes_CH2_wretchMortem}};
    for (const auto& k : cases) {
        freshPlay();
        store.up = store.ready = true;
        // One short of the mark, so this single death takes the count to 100 and earns both the
        // first-death and the hundred-deaths achievements.
        store.stats = {{"STAT_GLOB_playerMortis", 99}};
        g().STEAM_API = 1;
        ch2().CH2_WRETCHMORTIS = k.wretch;
        g().endings.SP_MARATHON = 1;
        // The streak starts at 1 so that its loss can be seen: a death in a marathon adds one to
        // SP_MARATHONKOS and sets SP_GCB back to 0.
        g().endings.SP_GCB = 1;
        dieAfterSaving();
        EXPECT_EQ(stepsUntil(rm_CH2_mortem, 60), 45);
        ASSERT_NE(world->layer("picture"), nullptr);
        EXPECT_EQ(world->layer("picture")->sprite, k.picture);
        EXPECT_TRUE(world->sound().playing(k.music));
        EXPECT_EQ(g().endings.SP_MARATHONKOS, 1);
        EXPECT_EQ(g().endings.SP_GCB, 0);
        EXPECT_EQ(store.stats["STAT_GLOB_playerMortis"], 100);
        EXPECT_TRUE(store.achievements.contains("CHEEV_GLOB_mortis"));
        EXPECT_TRUE(store.achievements.contains("CHEEV_GLOB_hundredDeaths"));

        step();
        EXPECT_TRUE(draws(shell::LOC_gimmeUIText(*world, kit::lineRiseAgain)))
            << "the room says how to go on";
        step(Frame{}.press(Key::enter));
        step();
        EXPECT_EQ(world->room(), rm_CH2_cemA1);
        EXPECT_EQ(ch2().CH2_HASKEY, 1) << "the save came back";
        ASSERT_NE(john(), nullptr);
        // After a reload the aura is unlit, unlike the fresh one of a new game, which counts as
        // lit.
        EXPECT_EQ(aura()->lit, 0);
    }
}

TEST_F(Death, ASaveThatWillNotServeLeavesHimOnTheChaptersPage) {
    dieAfterSaving();
    stepsUntil(rm_CH2_mortem, 60);
    auto& file = user.files.at(std::string(chapter2::saveFile));
    file.replace(0, 1, "7"); // no game mode the chapter knows
    // file refers to the stored text itself, so a copy is needed to show later that the failed
    // load neither rewrote nor removed it.
    const std::string damaged = file;
    step(Frame{}.press(Key::space));
    step();
    EXPECT_EQ(world->room(), rm_ZQ_CH2);
    EXPECT_EQ(user.files.at(std::string(chapter2::saveFile)), damaged);
}

TEST_F(Death, ADropOfBloodSoaksAwayOnItsNineHundredAndFirstStep) {
    enterWithJohn(rm_CH2_cemA1, 500, 600);
    world->create<chapter2::CH2_bloodDrop>(300, 300);
    steps(900);
    EXPECT_TRUE(world->exists<chapter2::CH2_bloodDrop>());
    step();
    EXPECT_FALSE(world->exists<chapter2::CH2_bloodDrop>());
}

} // namespace
