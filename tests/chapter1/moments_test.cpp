// The picture jitters while Mike hunts or his face fills the screen, while the girl strikes in the
// house and in the attic, and only then.
#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/cinematics.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/house/girl.hpp"
#include "chapter1/house/nightmare.hpp"
#include "chapter1/house/ritual.hpp"
#include "chapter1/woods/chaser.hpp"

#include "chapter1/chapter1_fixture.hpp"

#include "shell/filters.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

#include <gtest/gtest.h>

namespace {

using namespace chapter1;
using fixture::Chapter1Test;

using Moments = Chapter1Test;

// Each case builds one situation and asks for the verdict straight away, with no step in between,
// so the answer rests on what is in the world and what is sounding at that moment.
TEST_F(Moments, MikeAndHisScreensAreScaryWithJohnAboutOrFrozenAway) {
    // The frozen rows take John out of the running world, as a stopped game does. The last of them
    // shows that his absence alone is not scary, and the music row shows that the tune is enough
    // with no screen up.
    const struct {
        const char* what;
        void (*make)(engine::World&);
        bool frozen, scary;
    } cases[] = {
        {"a quiet road", [](engine::World&) {}, false, false},
        {"Mike hunting", [](engine::World& w) { w.create<CH1_abeWoods>(100, 100); }, false, true},
        {"the catch", [](engine::World& w) { w.create<CH1_mikeKillScreen>(); }, false, true},
        {"the refused pause", [](engine::World& w) { w.create<CH1_mikeScrn>(); }, true, true},
        {"its music alone", [](engine::World& w) { w.sound().play(tunes_mikescreen); }, true, true},
        {"a frozen quiet road", [](engine::World&) {}, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        // SetUp runs for each case, so neither a creature nor a tune left over from the row before
        // can decide this one.
        enterWithJohn(rm_CH1_roadEAST, 600, 600).debugInvincible = 1;
        c.make(*world);
        if (c.frozen) world->deactivate<CH1_john>();
        EXPECT_EQ(shell::scaryMoment(*world), c.scary) << c.what;
    }
}

// The apparition counts by the room it stands in, so the same object is tried in the ritual room
// and in the kitchen, with opposite results.
TEST_F(Moments, TheGirlIsScaryOnHimAndRushingHimAndHerApparitionsAlways) {
    const struct {
        const char* what;
        engine::RoomId room;
        void (*make)(engine::World&);
        bool scary;
    } cases[] = {
        {"the apparition in the ritual room", rm_CH1_ritualroom,
         [](engine::World& w) { w.create<CH1_cinegirl>(100, 100); }, true},
        {"an apparition elsewhere", rm_CH1_kitchen,
         [](engine::World& w) { w.create<CH1_cinegirl>(100, 100); }, false},
        {"the nightmare's face", rm_CH1_NIGHTMARE_house,
         [](engine::World& w) { w.create<CH1_NIGHTMARE_girl>(); }, true},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(c.room, 600, 900).debugInvincible = 1;
        c.make(*world);
        EXPECT_EQ(shell::scaryMoment(*world), c.scary) << c.what;
    }
    // The haunting girl only while she grips him or rushes him.
    using Phase = CH1_girlNME::Phase;
    // Eight phases are tried and only two are scary. Note that grabFlee is not one of them, though
    // it shares its name with the grip.
    for (Phase phase : {Phase::hidden, Phase::stalk, Phase::stun, Phase::surround, Phase::flee,
                        Phase::grab, Phase::grabFlee, Phase::lunge}) {
        SetUp();
        enterWithJohn(rm_CH1_2F_boysroom, 600, 900).debugInvincible = 1;
        // The phase is written straight into her, so the test does not have to play her into it,
        // and no step runs that could move her on to another.
        world->create<CH1_girlHouse>(100, 100).phase = phase;
        EXPECT_EQ(shell::scaryMoment(*world), phase == Phase::grab || phase == Phase::lunge)
            << int(phase);
    }
}

// The three cinematics and the shadow count by being there at all. Her true form counts by its
// phase, so it appears twice in the table, once on her star and once in her lunge.
TEST_F(Moments, TheAtticIsScaryInItsCinematicsItsDashAndTheRushesOfBothHerForms) {
    const struct {
        const char* what;
        void (*make)(engine::World&);
        bool scary;
    } cases[] = {
        {"the attic before the fight", [](engine::World&) {}, false},
        {"the sheet coming off", [](engine::World& w) { w.create<CH1_standIn>(); }, true},
        {"the hand out of her", [](engine::World& w) { w.create<CH1_bossCine_02>(); }, true},
        {"her true form falling apart", [](engine::World& w) { w.create<CH1_bossCine_03>(); },
         true},
        {"the shadow's dash", [](engine::World& w) { w.create<CH1_shadow2Attic>(300, 300); }, true},
        {"her true form on her star",
         [](engine::World& w) {
             // The same creature at the same spot as in the next row, so the phase alone makes the
             // difference between the two.
             w.create<CH1_trueGirl>(650, 404).phase = CH1_trueGirl::Phase::fullStar;
         },
         false},
        {"her true form's lunge",
         [](engine::World& w) {
             w.create<CH1_trueGirl>(650, 404).phase = CH1_trueGirl::Phase::lunge;
         },
         true},
    };
    for (const auto& c : cases) {
        SetUp();
        enterWithJohn(rm_CH1_ATTIC_boss, 648, 820).debugInvincible = 1;
        c.make(*world);
        EXPECT_EQ(shell::scaryMoment(*world), c.scary) << c.what;
    }
    // The second form only while she rushes across where he stood.
    using Phase = CH1_bossGirl::Phase;
    // Stalking and surrounding him are not enough; of these five phases the rush alone shakes the
    // picture. The phase number is printed on failure, because the phases have no names to show.
    for (Phase phase :
         {Phase::reappear, Phase::stalk, Phase::surround, Phase::stunned, Phase::rush}) {
        SetUp();
        enterWithJohn(rm_CH1_ATTIC_boss, 648, 820).debugInvincible = 1;
        world->create<CH1_bossGirl>(420, 420).phase = phase;
        EXPECT_EQ(shell::scaryMoment(*world), phase == Phase::rush) << int(phase);
    }
}

} // namespace
