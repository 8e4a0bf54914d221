// The church's ghost: where it may go from each room, the window of screens and the charger it
// brings, the lit cross that finds it and wears it out, and the candles that show it.

#include "chapter2/church_fixture.hpp"

#include "chapter2/church/ghost.hpp"
#include "chapter2/church/props.hpp"
#include "chapter2/demons/family.hpp"

#include "engine/draw_list.hpp"

#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/kit/sprites.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace chapter2;
using fixture::ChurchTest;
using GhostPhase = CH2_churchDemon::Phase;

using ChurchGhost = ChurchTest;

// Rooms are compared by name, so a failure prints which room was meant.
std::string nameOf(engine::RoomId r) { return std::string(r.name); }

TEST_F(ChurchGhost, EachRoomLeadsTheGhostOnlyToItsNeighboursOnTheGridOrToStayAndEveryOutcomeComes) {
    arrive(rm_CH2_B3_entrance, 648, 600);
    auto* handler = world->first<CH2_church2HANDLER>();
    ASSERT_NE(handler, nullptr);
    const std::map<std::string, std::set<std::string>> expected{
        {"rm_CH2_A2_thouRoom", {"rm_CH2_A3_shaltRoom", "rm_CH2_B2_killRoom", "rm_CH2_A2_thouRoom"}},
        {"rm_CH2_A3_shaltRoom",
         {"rm_CH2_A2_thouRoom", "rm_CH2_B3_entrance", "rm_CH2_A3_shaltRoom"}},
        {"rm_CH2_B1_notRoom", {"rm_CH2_B2_killRoom", "rm_CH2_C1_crossRoom", "rm_CH2_B1_notRoom"}},
        {"rm_CH2_B2_killRoom",
         {"rm_CH2_B1_notRoom", "rm_CH2_A2_thouRoom", "rm_CH2_C2_loreDemonRoom",
          "rm_CH2_B3_entrance", "rm_CH2_B2_killRoom"}},
        {"rm_CH2_B3_entrance", {"rm_CH2_B2_killRoom", "rm_CH2_A3_shaltRoom", "rm_CH2_B3_entrance"}},
        {"rm_CH2_C1_crossRoom",
         {"rm_CH2_B1_notRoom", "rm_CH2_C2_loreDemonRoom", "rm_CH2_C1_crossRoom"}},
        {"rm_CH2_C2_loreDemonRoom",
         {"rm_CH2_C1_crossRoom", "rm_CH2_B2_killRoom", "rm_CH2_C2_loreDemonRoom"}},
    };
    // With equal sizes, and with at() below throwing for a room the map lacks, a cell added to the
    // grid cannot slip by without its expected neighbours.
    ASSERT_EQ(churchGhostGrid().size(), expected.size());
    for (const GhostCell& cell : churchGhostGrid()) {
        SCOPED_TRACE(nameOf(cell.room));
        std::set<std::string> seen;
        // Each draw is random, so many are needed before every outcome can be demanded. B2 has the
        // most, five; were they equally likely, each would come about 80 times in 400.
        for (int i = 0; i < 400; ++i) {
            // The move writes the new room into the handler, as the check below confirms. Without
            // this reset the second draw would start from wherever the first one led, and the set
            // would mix the neighbours of several rooms.
            handler->demonRoom = cell.room;
            const engine::RoomId next = CH2_churchGhostNav(*world);
            EXPECT_EQ(nameOf(next), nameOf(handler->demonRoom));
            seen.insert(nameOf(next));
        }
        EXPECT_EQ(seen, expected.at(nameOf(cell.room)));
    }
    // The ghost's room is kept in the handler, so with the handler gone the move has nothing to
    // start from and must give an invalid room.
    world->destroy<CH2_church2HANDLER>();
    EXPECT_FALSE(CH2_churchGhostNav(*world).valid()) << "no haunting, no move";
}

TEST_F(ChurchGhost, ThroughTheDoorTheGhostIsInC1AndTwoQuickCrossingsBringTheChargerOnAFrozenJohn) {
    arrive(rm_CH2_B3_entrance, 648, 864);
    auto* counter = world->first<CH2_screenSwitchHANDLER>();
    ASSERT_NE(counter, nullptr) << "the door opens the window at once";
    // The entry itself makes the window but does not count as a crossing, so two more are needed
    // before the charger comes.
    EXPECT_EQ(counter->switchScore, 0);
    EXPECT_EQ(nameOf(world->first<CH2_church2HANDLER>()->demonRoom), "rm_CH2_C1_crossRoom");

    john()->y = 600;
    cross(Side::left); // into A3: the first crossing counts
    EXPECT_EQ(world->first<CH2_screenSwitchHANDLER>()->switchScore, 1);
    EXPECT_FALSE(world->exists<CH2_churchDemonKamikaze>());
    // This second crossing brings the score to 2, the value that the rule of the rooms asks for in
    // B3.
    cross(Side::right); // straight back into B3
    EXPECT_TRUE(world->exists<CH2_churchDemonKamikaze>());
    EXPECT_EQ(john()->canmove, 0);
    EXPECT_TRUE(world->exists<CH2_church2HANDLER>()) << "B3 makes its haunting again after";
    steps(60);
    EXPECT_FALSE(john()) << "the charge always kills";
    // John is already gone here; the loop waits, for at most 600 steps, until his death has led to
    // the mortem room.
    for (int n = 0; n < 600 && world->room() != rm_CH2_mortem; ++n) step();
    ASSERT_EQ(world->room(), rm_CH2_mortem);
    EXPECT_FALSE(world->exists<CH2_screenSwitchHANDLER>())
        << "no count left over to bring the charger back on a quick return";
    EXPECT_FALSE(world->exists<CH2_church2HANDLER>());
}

TEST_F(ChurchGhost, TheWindowLastsSixtyStepsAndEachCrossingStretchesItToAtLeastTwenty) {
    arrive(rm_CH2_C1_crossRoom, 648, 600);
    feedScreenSwitch(*world);
    auto* counter = world->first<CH2_screenSwitchHANDLER>();
    ASSERT_NE(counter, nullptr);
    // The counter falls by one a step, from 60 to 0, and the window outlives the step that brings
    // it to 0. It goes on the next one.
    steps(60);
    ASSERT_TRUE(world->exists<CH2_screenSwitchHANDLER>());
    EXPECT_EQ(counter->counter, 0);
    step();
    EXPECT_FALSE(world->exists<CH2_screenSwitchHANDLER>()) << "61 steps after it was made";

    feedScreenSwitch(*world);
    // After 55 steps 5 are left, and the second feed lifts them to 20. The first feed only made
    // the window with a score of 0, so the score is now 1 and not 2.
    steps(55);
    feedScreenSwitch(*world);
    EXPECT_EQ(world->first<CH2_screenSwitchHANDLER>()->counter, 20);
    EXPECT_EQ(world->first<CH2_screenSwitchHANDLER>()->switchScore, 1);

    ch2().CH2_CHURCHDEMON = 1;
    // The old window is removed first, since one left standing would make the check below fail
    // whatever the feed did.
    world->destroy<CH2_screenSwitchHANDLER>();
    feedScreenSwitch(*world);
    EXPECT_FALSE(world->exists<CH2_screenSwitchHANDLER>()) << "no new window once it is gone";
}

TEST_F(ChurchGhost, TheLitCrossSealsTheRoomAndFiftyOneStepsWhileItStrikesStartItsDeath) {
    arrive(rm_CH2_B2_killRoom, 648, 900);
    john()->debugInvincible = 1;
    auto& ghost = world->create<CH2_churchDemon>(648, 500);
    EXPECT_EQ(ghost.phase, GhostPhase::hidden);
    aura()->lit = 0;
    ghost.touch(*aura());
    EXPECT_EQ(ghost.phase, GhostPhase::hidden) << "an unlit aura finds nothing";
    aura()->lit = CH2_holy::fresh;
    ghost.touch(*aura());
    EXPECT_EQ(ghost.phase, GhostPhase::revealed) << "a fresh aura counts as lit";
    EXPECT_EQ(world->count<CH2_barrier>(), 4);
    EXPECT_FALSE(churchAtPeace(*world));

    engine::Ref<CH2_churchDemon> g = ghost;
    int wounds = 0;
    // The loop ends at the touch that starts the dying phase or after 2000 steps. The Ref is
    // tested before each use, as the ghost may be destroyed by a step.
    for (int n = 0; n < 2000 && g && g->phase != GhostPhase::dying; ++n) {
        // A touch during its invincibility is held back, so wounds holds only the touches that
        // could land, and the fifty-first is the one that kills.
        if (g->invincible == 0) {
            g->touch(lit());
            ++wounds;
        }
        step();
    }
    ASSERT_TRUE(g);
    EXPECT_EQ(wounds, 51);
    EXPECT_EQ(aura()->lit, 0) << "the killing touch lowers the cross";
    // The loop ran one more step after the killing touch, so the flicker is 1 + 44 + 1 = 46 steps:
    // the ghost is still there after these and gone after the next.
    steps(44);
    ASSERT_TRUE(g) << "it flickers 46 steps, the first of them the one that started it";
    step();
    EXPECT_FALSE(g);
    EXPECT_EQ(ch2().CH2_CHURCHDEMON, 1);
    EXPECT_EQ(world->count<CH2_barrier>(), 0);
    EXPECT_FALSE(world->exists<CH2_church2HANDLER>());
    const auto* stair = world->first<CH2_hiddenStaircase>();
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->maxImage, CH2_hiddenStaircase::open) << "in B2 the stair opens at once";
}

TEST_F(ChurchGhost, ItsWarpPointsKeepFiftyPixelsFromJohnAcrossTheWholeRoom) {
    // John by the top left of the nave: a point left of him or above him is drawn from the few
    // pixels between him and the room's edge, the rest from all the room beyond.
    arrive(rm_CH2_C1_crossRoom, 220, 230);
    john()->debugInvincible = 1;
    auto& ghost = world->create<CH2_churchDemon>(648, 600);
    const double rw = world->roomWidth(), rh = world->roomHeight();
    int left = 0, above = 0;
    for (int n = 0; n < 300; ++n) {
        // Putting the count and the phase back by hand makes each step draw one new point, without
        // waiting for the ghost's own round of phases.
        ghost.warpCount = 0;
        ghost.phase = GhostPhase::warp;
        step();
        ASSERT_EQ(ghost.phase, GhostPhase::telegraph);
        const double dx = ghost.x - 220, dy = ghost.y - 230;
        // Both distances must hold at once: a point 300 pixels below John but only 20 to his side
        // would fail.
        ASSERT_TRUE(std::abs(dx) >= 50 && std::abs(dy) >= 50)
            << "at " << ghost.x << ", " << ghost.y;
        ASSERT_TRUE(ghost.x >= 0 && ghost.x <= rw && ghost.y >= 0 && ghost.y <= rh);
        // John stands at x 220, so a point to his left must lie between 0 and 170. Even chances
        // give about 150 of 300 on each side, and the bounds of 100 and 200 leave wide room for
        // luck.
        left += dx < 0;
        above += dy < 0;
    }
    EXPECT_GT(left, 100) << "either side with even chances";
    EXPECT_GT(above, 100);
    EXPECT_LT(left, 200);
    EXPECT_LT(above, 200);
}

TEST_F(ChurchGhost, ItsDashAndItsChargeKillButItsOtherPhasesDoNot) {
    struct Case {
        GhostPhase phase;
        bool kills;
    };
    const Case cases[] = {{GhostPhase::hidden, false}, {GhostPhase::revealed, false},
                          {GhostPhase::warp, false},   {GhostPhase::telegraph, false},
                          {GhostPhase::dash, true},    {GhostPhase::charge, true},
                          {GhostPhase::dying, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        // John and his aura go together, because arrive makes a new pair whenever John is missing;
        // an aura left behind would then be there twice.
        world->destroy<CH2_john>();
        world->destroy<CH2_holy>();
        arrive(rm_CH2_C1_crossRoom, 648, 900);
        auto& ghost = world->create<CH2_churchDemon>(100, 100);
        ghost.phase = c.phase;
        // The cast picks the touch that takes a kit::Player. John is looked for right after it
        // with no step between, so the touch itself must have removed him.
        ghost.touch(static_cast<kit::Player&>(*john()));
        EXPECT_EQ(john() == nullptr, c.kills);
    }
}

TEST_F(ChurchGhost, TheCandlesLightJohnsRoomAndTheGhostsAndAllGoOutWithTheHaunting) {
    arrive(rm_CH2_B3_entrance, 648, 864);
    step();
    std::set<std::string> litRooms;
    world->each<CH2_churchCandle>([&](CH2_churchCandle& c) {
        if (c.lit) litRooms.insert(nameOf(c.standsFor()));
    });
    EXPECT_EQ(world->count<CH2_churchCandle>(), 7);
    // B3 is the room John stands in, and C1 is where the entry through the door puts the ghost.
    EXPECT_EQ(litRooms, (std::set<std::string>{"rm_CH2_B3_entrance", "rm_CH2_C1_crossRoom"}));
    endHaunting(*world);
    step();
    int stillLit = 0;
    world->each<CH2_churchCandle>([&](CH2_churchCandle& c) { stillLit += c.lit; });
    EXPECT_EQ(stillLit, 0);
}

TEST_F(ChurchGhost, TheBoxOfItsColdLineNeverHidesTheCandlesInAnyChurchRoom) {
    // The candles are the player's map of the ghost, and its cold line is shown just when it
    // is near: the line's box must leave every candle of the stand in sight.
    struct Area {
        double left, top, right, bottom;
    };
    // The corner is the draw position less the origin, scaled from art pixels to room pixels: with
    // an origin of 10, a pixelSize of 3 and a scale of 1 the left edge lies 30 before d.x. This
    // needs positive scales, since a mirrored sprite would come out with left beyond right.
    const auto drawnArea = [&](const engine::DrawSprite& d) {
        const auto* art = world->sprite(d.sprite);
        const double px = double{art->pixelSize};
        const double left = d.x - double{art->originX} * px * d.xscale;
        const double top = d.y - double{art->originY} * px * d.yscale;
        return Area{left, top, left + art->width * px * d.xscale,
                    top + art->height * px * d.yscale};
    };
    for (const GhostCell& cell : churchGhostGrid()) {
        SCOPED_TRACE(nameOf(cell.room));
        arrive(cell.room, 648, 400);
        // An unlit aura finds nothing, so the ghost stays hidden while the picture is taken.
        aura()->lit = 0;
        // A ghost met after a run of crossings charges at once; this one waits, hidden.
        world->each<CH2_screenSwitchHANDLER>([](CH2_screenSwitchHANDLER& h) { h.destroy(); });
        world->each<CH2_churchDemon>([](CH2_churchDemon& g) { g.destroy(); });
        // The ghost is set 60 pixels to the right of John, near enough for its cold line to come
        // up.
        world->create<CH2_churchDemon>(708, 400);
        step();
        step();
        std::vector<Area> box, candles;
        for (const auto& c : world->drawList().world) {
            // The draw list holds several kinds of command; get_if gives null for those that are
            // not sprites, and they are passed over.
            const auto* d = std::get_if<engine::DrawSprite>(&c);
            if (!d) continue;
            if (d->sprite == spr_textbox) box.push_back(drawnArea(*d));
            if (d->sprite == spr_CH2_candle || d->sprite == spr_CH2_unlitCandle)
                candles.push_back(drawnArea(*d));
        }
        // This one is an ASSERT because box[0] is read below. The count of seven candles keeps the
        // loop from passing with nothing to compare.
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(candles.size(), 7u);
        for (const Area& c : candles) {
            // Two areas meet only when they overlap on both axes. The comparisons are strict, so a
            // candle that just touches the edge of the box still counts as in sight.
            const bool meets = c.left < box[0].right && box[0].left < c.right &&
                               c.top < box[0].bottom && box[0].top < c.bottom;
            EXPECT_FALSE(meets) << "candle at " << c.left << ", " << c.top;
        }
    }
}

} // namespace
