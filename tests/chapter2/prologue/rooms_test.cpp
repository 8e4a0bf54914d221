// What the prologue's rooms do as they are entered: every room that is played has its pause
// menu, the title cards and the ending's rooms have none; a reload with the flashlight carried
// lights the dark rooms again; the demon's corner is never the one of John's quarter.

#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"

#include "prologue_fixture.hpp"

using namespace fixture;
using namespace chapter2::prologue;

namespace {

using PrologueRooms = PrologueTest;

TEST_F(PrologueRooms, EveryRoomThatIsPlayedHasItsPauseMenuAndTheCardsHaveNone) {
    const RoomId played[] = {
        rm_CH2P_demoSTART,       rm_CH2P_thrallWreck,     rm_CH2P_L_emptyRoad,
        rm_CH2P_R_emptyRoad,     rm_CH2P_cornField01,     rm_CH2P_scarecrow,
        rm_CH2P_cornDetour01,    rm_CH2P_cornDetour02,    rm_CH2P_oldChurchEXT,
        rm_CH2P_E_churchGrounds, rm_CH2P_W_churchGrounds, rm_CH2P_churchEntrance,
        rm_CH2P_loreDemonRoom,   rm_CH2P_crossRoom,       rm_CH2P_killRoom,
        rm_CH2P_thouRoom,        rm_CH2P_shaltRoom,       rm_CH2P_notRoom,
        rm_CH2P_basement,        rm_CH2P_finalDemon,      rm_CH2P_hell01,
        rm_CH2P_hell02,          rm_CH2P_hell03,          rm_CH2P_demoFinal,
        rm_CH2P_demonCornField};
    for (const RoomId room : played) {
        SCOPED_TRACE(std::string(room.name));
        enterWithJohn(room, 600, 600);
        EXPECT_EQ(world->count<CH2P_pauseHANDLER>(), 1);
    }
    for (const RoomId room : {rm_CH2P_deathAwaits, rm_CH2P_darknessSurroundsThee,
                              rm_CH2P_demoEnding01, rm_CH2P_vorsa2Title, rm_CH2P_mortem}) {
        SCOPED_TRACE(std::string(room.name));
        enterWithJohn(room, 600, 600);
        EXPECT_FALSE(world->exists<CH2P_pauseHANDLER>());
    }
}

TEST_F(PrologueRooms, AReloadWithTheFlashlightLightsTheDarkAgain) {
    ch2p().CH2P_HASLIGHT = 1;
    ch2p().CH2P_SAVEBASEMENT = 1;
    enterWithJohn(rm_CH2P_basement, 640, 700);
    CH2P_writeSave(*world, false);
    freshPlay();
    ASSERT_TRUE(CH2P_loadSave(*world));
    step();
    ASSERT_EQ(world->count<CH2P_flashlightOverlay>(), 1);
    step();
    EXPECT_EQ(world->first<CH2P_flashlightOverlay>()->alpha, 1);
    // Up in the kill room, clear of its page.
    enterWithJohn(rm_CH2P_killRoom, 300, 900);
    step();
    const auto* cone = world->first<CH2P_flashlightOverlay>();
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->alpha, 0) << "hidden up in the church";
}

TEST_F(PrologueRooms, TheCornDemonComesFromACornerOutOfJohnsQuarter) {
    struct Case {
        double x, y;
        double cornerX, cornerY; ///< the corner of his quarter, 70 px outside the room
    };
    const Case cases[] = {{100, 1000, -70, 1150},
                          {100, 100, -70, -70},
                          {1200, 100, 1366, -70},
                          {1200, 1000, 1366, 1150}};
    for (const Case& c : cases)
        for (int k = 0; k < 12; ++k) {
            enterWithJohn(rm_CH2P_demonCornField, c.x, c.y);
            const auto* demon = world->first<CH2P_cornDemon>();
            ASSERT_NE(demon, nullptr);
            EXPECT_FALSE(demon->x == c.cornerX && demon->y == c.cornerY);
            EXPECT_TRUE(std::abs(demon->x) == 70 || demon->x == 1366);
        }
}

} // namespace
