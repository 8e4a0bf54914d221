// The flats of the Harrow Building: the ways through the Mercers' long flat and up out of the
// hidden room, the trap under Otto Greer's table that the sacrifice uncovers, the Mercers' set
// that shows Tiffany once to John with Lisa's key, the eye that the cross wears only with the
// lights back, and the sign only the Japanese text shows.

#include "chapter3_fixture.hpp"

#include "chapter3/apartments/flats.hpp"
#include "chapter3/apartments/seals.hpp"

#include "chapter3/core/notes.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/sprites.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

using Flats = Chapter3Test;

/// Walks John through the zone of `Side` in the room by a crossing of code, at (x, y).
bool crossAt(engine::World& w, chapter3::john& j, Side side, double x, double y) {
    // The given place overwrites wherever he stood. The return value tells whether the crossing
    // led anywhere; the callers step once before they read the new room.
    j.x = x;
    j.y = y;
    return crossChapter(w, side, j);
}

TEST_F(Flats, ThroughTheMercersFlatFrom3BTo3A) {
    auto& j = enterWithJohn(rm_INT3B, 648, 864);
    // Each leg starts in the room the one before it reached, so their order matters. A crossing
    // keeps the coordinate along the wall and sets the other: left at y 600 arrives at 1120, 600,
    // and up at x 650 arrives at 650, 864. The last leg, out into rm_3A, arrives at y 394 where
    // the other way down gives 216.
    const struct {
        Side side;
        RoomId to;
        double x, y; ///< where he stands to cross
        double arrivesX, arrivesY;
    } legs[] = {
        {Side::up, rm_INT3Bb, 650, 150, 650, 864},   {Side::left, rm_INT3Bc, 10, 600, 1120, 600},
        {Side::left, rm_INT3Bd, 10, 620, 1120, 620}, {Side::down, rm_INT3Be, 640, 1050, 640, 216},
        {Side::down, rm_3A, 640, 1050, 640, 394},
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(std::string(leg.to.name));
        EXPECT_TRUE(crossAt(*world, j, leg.side, leg.x, leg.y));
        step();
        EXPECT_EQ(world->room(), leg.to);
        EXPECT_EQ(j.x, leg.arrivesX);
        EXPECT_EQ(j.y, leg.arrivesY);
    }
}

TEST_F(Flats, OutOf3BWithTheKeyTheSetShowsHerNoMore) {
    for (const int key : {0, 1}) {
        // The state is made new in each pass, so INT3BTV cannot carry over; it must end as 0
        // without the key and 1 with it.
        ch3() = CH3State{};
        ch3().HASKEY = key;
        auto& j = enterWithJohn(rm_INT3B, 648, 864);
        crossAt(*world, j, Side::down, 640, 1050);
        step();
        EXPECT_EQ(ch3().INT3BTV, key);
    }
}

TEST_F(Flats, TheHiddenRoomsStairsComeUpIn2AAnd2BAndTheWallBetweenLeadsNowhere) {
    // The third entry names the room he is already in and the spot he crosses from, which is how
    // the table says that x 640 leads nowhere: the crossing returns false and he stays at 640, 60.
    const struct {
        double x;
        RoomId to;
        double arrivesX, arrivesY;
    } stairs[] = {{200, rm_INT2A, 838, 808}, {1080, rm_INT2B, 198, 525}, {640, rm_INT2Aa, 640, 60}};
    for (const auto& s : stairs) {
        SCOPED_TRACE(s.x);
        auto& j = enterWithJohn(rm_INT2Aa, 640, 400);
        EXPECT_EQ(crossAt(*world, j, Side::up, s.x, 60), s.to != rm_INT2Aa);
        EXPECT_TRUE(world->exists<shell::blackScrn>());
        step();
        EXPECT_EQ(world->room(), s.to);
        EXPECT_EQ(j.x, s.arrivesX);
        EXPECT_EQ(j.y, s.arrivesY);
    }
}

TEST_F(Flats, OutOf2BAndUpTheHiddenRoomsStairsTheHauntingStaysBehind) {
    auto& j = enterWithJohn(rm_INT2B, 648, 864);
    world->sound().play(tunes_haunterLoop, true);
    world->sound().play(sfx_carSwerve, true);
    crossAt(*world, j, Side::down, 640, 1050);
    // Checked before the step that brings the new room, so it is the crossing itself that must
    // stop both sounds.
    EXPECT_FALSE(world->sound().playing(tunes_haunterLoop));
    EXPECT_FALSE(world->sound().playing(sfx_carSwerve));
    step();
    enterWithJohn(rm_INT2Aa, 200, 264);
    world->sound().play(tunes_haunterLoop, true);
    // John is asked for again because he has been entered anew since j was taken. The tune was
    // started again too, as the first crossing had silenced it.
    crossAt(*world, *john(), Side::up, 200, 60);
    EXPECT_FALSE(world->sound().playing(tunes_haunterLoop));
}

TEST_F(Flats, TheSacrificeMovesTheTableOffTheTrapThatLeadsDown) {
    for (const int sacrifice : {0, 1}) {
        SCOPED_TRACE(sacrifice);
        ch3() = CH3State{};
        ch3().SACRIFICE = sacrifice;
        auto& j = enterWithJohn(rm_INT2A, 838, 808);
        auto* table = world->first<obj_2Atable>();
        auto* trap = world->first<INT2AsecretStair>();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(trap, nullptr);
        // The comparison works both ways: with the sacrifice the table must stand at exactly 952,
        // 665, and without it anywhere but there.
        EXPECT_EQ(table->x == 952 && table->y == 665, sacrifice == 1);
        // Depth has to follow the table when it is moved, so at y 665 it must be -665.
        EXPECT_EQ(table->depth, -table->y);
        // He is put on the same spot of the trap in both passes, so only SACRIFICE can decide
        // whether he goes down or is still in rm_INT2A two steps later.
        j.x = trap->x + 30;
        j.y = trap->y + 40;
        step();
        step();
        EXPECT_EQ(world->room(), sacrifice == 1 ? rm_INT2Aa : rm_INT2A);
        if (sacrifice == 1) {
            EXPECT_EQ(j.x, 209);
            EXPECT_EQ(j.y, 264);
        }
    }
}

TEST_F(Flats, TheSetShowsTiffanyOnceToJohnWithTheKey) {
    ch3().HASKEY = 1;
    auto& j = enterWithJohn(rm_INT3B, 1000, 864);
    auto* tv = world->first<tvStatic>();
    ASSERT_NE(tv, nullptr);
    step();
    EXPECT_EQ(tv->sprite, spr_tvStatic);
    EXPECT_TRUE(world->sound().playing(sfx_TVstatic));
    // Coming from x 1000 to 600, 700 brings her picture; going back to x 1000 ends it and sets
    // INT3BTV.
    j.x = 600;
    j.y = 700;
    step();
    EXPECT_EQ(tv->sprite, spr_imageOfTiffany);
    EXPECT_FALSE(world->sound().playing(sfx_TVstatic)) << "every sound stops as she shows";
    j.x = 1000;
    step();
    EXPECT_EQ(tv->sprite, spr_tvStatic);
    EXPECT_EQ(ch3().INT3BTV, 1);
    // His y is still 700, so this is the very spot that showed her before, and the static must now
    // hold there.
    j.x = 600;
    step();
    EXPECT_EQ(tv->sprite, spr_tvStatic) << "never again";
    EXPECT_GT(world->sound().gain(bgm_apartments_b), 0) << "stem b comes up with the key";
}

TEST_F(Flats, TheEyeIsWornOnlyWithTheLightsBackAndDropsItsNote) {
    for (const int lightsOn : {0, 1}) {
        SCOPED_TRACE(lightsOn);
        ch3() = CH3State{};
        ch3().LIGHTSON = lightsOn;
        ch3().HASCROSS = 1;
        auto& j = enterWithJohn(rm_INT2B, 648, 700);
        auto* eye = world->first<INT2Beye>();
        ASSERT_NE(eye, nullptr);
        const auto box = eye->bounds();
        // Centred under the eye, 60 pixels below its lower edge and facing up at it: a box from
        // 100 to 140 puts him at x 120.
        j.x = (box.left + box.right) / 2;
        j.y = box.bottom + 60;
        j.sprite = j.lastdir = spr_johnUP;
        int lit = 0;
        // The key is held one step at a time and the count stops on the step that cleanses the
        // eye, so lit is the number of steps it took, 23 with the lights on. With them off all 40
        // pass and cleansed must still be 0.
        for (; lit < 40 && eye->cleansed == 0; ++lit) step(Frame().hold(Key::space));
        EXPECT_EQ(eye->cleansed, lightsOn);
        EXPECT_EQ(world->exists<lore_eye>(), lightsOn == 1);
        if (lightsOn == 1) {
            EXPECT_EQ(lit, 23);
        }
        // John is removed so that the next pass does not go on with the one who has just used the
        // cross.
        world->destroy<chapter3::john>();
    }
}

TEST_F(Flats, ALookWithWordsShowsThemInTheTextLanguage) {
    auto& j = enterWithJohn(rm_INT2A, 660, 290);
    j.sprite = j.lastdir = spr_johnUP;
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, language);
        // A look already up was made under the former language. Destroying it lets the next step,
        // with John still facing the same way, make one that picks its frame anew: 0 for English,
        // 1 for Japanese.
        world->destroy<CL_priestCop>();
        step();
        const auto* look = world->first<CL_priestCop>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->frame, language == shell::japanese ? 1 : 0);
    }
}

TEST_F(Flats, TheKnifeAndTheMaskAreLookedAtFromAnywhereAlongWhereTheyLie) {
    const struct {
        engine::RoomId room;
        double x, y;
        engine::Type look;
    } cases[] = {
        {rm_INT2A, 960, 375, engine::Type::of<CL_knife>()},
        {rm_B1c, 248, 330, engine::Type::of<CL_mask>()},
    };
    for (const auto& c : cases) {
        // One step facing up from each place must be enough to bring up the look named in the
        // table.
        auto& j = enterWithJohn(c.room, c.x, c.y);
        j.sprite = j.lastdir = spr_johnUP;
        step();
        EXPECT_TRUE(world->exists(c.look)) << c.room.name;
    }
}

TEST_F(Flats, TheSignShowsOnlyInJapaneseAndOnlyAfterTheRiot) {
    enterWithJohn(rm_INT8A, 648, 700);
    // Outside Japanese the sign is already dead when create returns, so nothing is left in the
    // room to show later.
    EXPECT_FALSE(world->create<JP_joinUs>(600, 400).alive());
    shell::LOC_initLanguage(*world, shell::japanese, shell::japanese);
    auto& sign = world->create<JP_joinUs>(600, 400);
    ASSERT_TRUE(sign.alive());
    // In Japanese it lives but is unseen. The same sign, not a new one, must turn visible on the
    // step after COPRIOT is set.
    EXPECT_EQ(sign.alpha, 0);
    ch3().COPRIOT = 1;
    step();
    EXPECT_EQ(sign.alpha, 1);
}

} // namespace
