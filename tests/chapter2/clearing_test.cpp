// The clearing, hell's last room and the ditch: the clipping's reveal and the agony it brings,
// the wretch John wears up the ditch (its pace, its music and tremble only while it moves, the
// lane it climbs by), the overpass laid for that lane, the stranded couple, and the truck that
// comes only after a killing.
#include "chapter2/clearing/clearing.hpp"
#include "chapter2/clearing/road.hpp"
#include "chapter2/clearing/wretch.hpp"
#include "chapter2/death.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/clipping.hpp"
#include "chapter2/warps.hpp"

#include "chapter2_fixture.hpp"

#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/rooms.hpp"

#include <gtest/gtest.h>

using namespace fixture;
using namespace chapter2;

namespace {

// Both helpers may be called several times in one test, as the lanes loop and the truck test do,
// so each call clears what the last one left before it builds again.
struct Clearing : Chapter2Test {
    /// John in the last room of hell, the wretch standing in for him.
    CH2_wretch& wretchInHell() {
        // The John of an earlier pass goes first, so that the one brought in below is the one
        // john() finds.
        world->destroy<CH2_john>();
        auto& j = enterWithJohn(rm_CH2_demoFinal, 648, 1000);
        // Any earlier wretch goes before the new one is made, so a later first<CH2_wretch>() finds
        // the one returned here.
        world->destroy<CH2_wretch>();
        auto& w = world->create<CH2_wretch>(0, 0);
        EXPECT_EQ(j.alpha, 0) << "the wretch hides him";
        return w;
    }
    /// John as the wretch come into the ditch at the road, by the bank or by the ditch.
    CH2_wretch& wretchAtTheRoad(bool byTheBank, double x, double y) {
        auto& w = wretchInHell();
        // The lane has to be set before the room is entered: the deck's depth, the walls and the
        // marks are already settled by it on arrival, without a step in between.
        w.overpass = byTheBank ? 1 : 0;
        world->enter(rm_CH2_drainageDitch_b);
        john()->x = x;
        john()->y = y;
        // John was moved by hand, and the wretch comes to his place only in a step. Without this
        // one a test would begin with the two apart.
        step();
        return *world->first<CH2_wretch>();
    }
    double gainOfTheWretch() { return world->sound().gain(tunes_CH2_wretch); }
};

TEST_F(Clearing, TheRevealShowsTheBodiesAndSixtyStepsLaterTheAgonyDropsJohnIntoHell) {
    auto& j = enterWithJohn(rm_CH2_bodies, 200, 560);
    ASSERT_TRUE(world->exists<CH2_lore_bodies>()) << "the clipping lies in the clearing";
    auto* bodies = world->first<CH2_bodies>();
    ASSERT_TRUE(bodies);
    // The three pointers have different types, so each is cast to the common base to share one
    // list.
    for (engine::Instance* hidden :
         {static_cast<engine::Instance*>(world->first<CH2_cultist>()),
          static_cast<engine::Instance*>(world->first<CH2_theGirl>()),
          static_cast<engine::Instance*>(world->first<CH2_flamesAtBodies>())}) {
        ASSERT_TRUE(hidden);
        EXPECT_EQ(hidden->alpha, 0);
    }
    // This is longer than agonyAfter, so a countdown begun by entering the room instead of by the
    // reveal would have run out here.
    steps(100);
    EXPECT_FALSE(world->exists<CH2_cine_JohnInAgony>()) << "nothing before the clipping is read";

    ASSERT_TRUE(clearingReveal()->reveal);
    // The hook is called directly, without John reading the clipping. Its effect is immediate: the
    // frame and the three alphas are checked before any step.
    clearingReveal()->reveal(*world);
    EXPECT_EQ(static_cast<int>(bodies->frame), CH2_bodies::revealedFrame);
    EXPECT_EQ(world->first<CH2_cultist>()->alpha, 1);
    EXPECT_EQ(world->first<CH2_theGirl>()->alpha, 1);
    EXPECT_EQ(world->first<CH2_flamesAtBodies>()->alpha, 1);
    world->sound().play(tunes_CH2_wretch, true); // stands in for the reveal's music
    // He is pinned on purpose, so that the canmove of 1 at the end shows that the arrival in hell
    // frees him.
    j.canmove = 0;
    int waited = 0;
    while (!world->exists<CH2_cine_JohnInAgony>() && waited < 100) {
        step();
        ++waited;
    }
    // The loop looks before it steps, so waited is the number of steps taken until the cinematic
    // appeared. With agonyAfter at 60 it appears in the 61st.
    EXPECT_EQ(waited, CH2_bodies::agonyAfter + 1);
    EXPECT_TRUE(world->sound().playing(tunes_CH2_wretch)) << "the agony stops nothing as it begins";
    bool cried = false;
    // The counter runs on from the first loop, so 300 bounds both waits together. The cry is
    // sampled after each step because the cinematic's end stops all sound, and a single check
    // after the loop would miss it.
    while (world->room() == rm_CH2_bodies && waited < 300) {
        step();
        cried = cried || world->sound().playing(sfx_CH2_johnInAgony);
        ++waited;
    }
    EXPECT_TRUE(cried) << "the cry on its cue";
    EXPECT_EQ(world->room(), rm_CH2_hell01);
    EXPECT_FALSE(world->sound().playing(tunes_CH2_wretch)) << "its end stops all sound";
    EXPECT_DOUBLE_EQ(john()->x, CH2_cine_JohnInAgony::hellX);
    EXPECT_DOUBLE_EQ(john()->y, CH2_cine_JohnInAgony::hellY);
    EXPECT_EQ(john()->canmove, 1);
}

TEST_F(Clearing, TheClippingLiesInTheClearingInTheTextsLanguage) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        // The language is set before the room is entered, since the clipping is checked straight
        // after the entry.
        g().languages.ZQ_TEXTLANGUAGE = language;
        world->enter(rm_CH2_bodies);
        EXPECT_EQ(world->exists<CH2_lore_bodiesJP>(), language == 1);
        EXPECT_EQ(world->count<CH2_lore_bodies>(), 1);
    }
}

TEST_F(Clearing, TheWretchLopesAtItsPaceAndIsHeardAndFeltOnlyWhileItMoves) {
    g().GPSLOT = 0;
    // Rumble is switched on and a pad slot chosen so that the tremble shows up in display.rumbles,
    // which the checks below read.
    g().settings.ZQ_CONFIG_RUMBLE = 1;
    auto& w = wretchInHell();
    const double fromY = john()->y;
    step();
    EXPECT_EQ(gainOfTheWretch(), 0) << "standing, it is silent";
    step(holding({Key::up}));
    step(holding({Key::up}));
    // The two held steps give two full lopes, so the pace is reached in the first step, with no
    // run-up.
    EXPECT_DOUBLE_EQ(fromY - john()->y, 2 * CH2_wretch::lope);
    EXPECT_EQ(gainOfTheWretch(), 1);
    EXPECT_EQ(w.state, CH2_wretch::State::loping);
    EXPECT_DOUBLE_EQ(w.x, john()->x);
    EXPECT_DOUBLE_EQ(w.y, john()->y);
    ASSERT_FALSE(display.rumbles.empty());
    EXPECT_DOUBLE_EQ(display.rumbles.back().second, CH2_wretch::tremble);
    step();
    step();
    EXPECT_EQ(gainOfTheWretch(), 0) << "at once, not faded";
    // The newest entry is a 0, so stopping sends the pad an explicit end to the tremble and does
    // not leave it to run out.
    EXPECT_EQ(display.rumbles.back().second, 0);
}

// The two rows sit on either side of the boundary. Leaving at exactly overpassLane still gives
// overpass 1, and one pixel further right gives 0.
TEST_F(Clearing, TheLaneOutOfTheDitchsFootDecidesTheOverpassItsWallsAndWhoSortsOverIt) {
    const struct {
        double leaveX;
        int overpass;
        double depth;
        engine::Type walls[2];
    } lanes[] = {
        {CH2_wretch::overpassLane,
         1,
         CH2_overpass::underfoot,
         {engine::Type::of<CH2_barrierUP>(), engine::Type::of<CH2_barrierDOWN>()}},
        {CH2_wretch::overpassLane + 1,
         0,
         CH2_overpass::overhead,
         {engine::Type::of<CH2_barrierLEFT>(), engine::Type::of<CH2_barrierRIGHT>()}},
    };
    for (const auto& lane : lanes) {
        SCOPED_TRACE(lane.leaveX);
        auto& w = wretchInHell();
        world->enter(rm_CH2_drainageDitch_secret);
        john()->x = lane.leaveX;
        john()->y = 60;
        step(); // the wretch stands where he is
        // At y -20 he is beyond the top of the room, so one step with up held takes him into the
        // next one. The x he leaves by is what decides the lane.
        john()->y = -20;
        step(holding({Key::up}));
        ASSERT_EQ(world->room(), rm_CH2_drainageDitch_a);
        // The same wretch is read after a change of room: it travels with John and carries the
        // lane in its overpass field, which the next room reads.
        EXPECT_EQ(w.overpass, lane.overpass);
        world->enter(rm_CH2_drainageDitch_b);
        const auto* bridge = world->first<CH2_overpass>();
        ASSERT_TRUE(bridge);
        EXPECT_EQ(bridge->depth, lane.depth);
        for (auto t : lane.walls) EXPECT_TRUE(world->exists(t));
        EXPECT_EQ(world->exists<CH2_wretchOverpassTrig>(), lane.overpass == 0)
            << "the way over the deck takes the marks away";
        const auto* guy = world->first<CH2_guy>();
        ASSERT_TRUE(guy);
        // The man sorts by his own y, shifted by the deck's depth, so he stays on the same side of
        // John as the deck he stands on.
        EXPECT_EQ(guy->depth, -guy->y + lane.depth);
    }
    world->destroy<CH2_wretch>();
    world->enter(rm_CH2_drainageDitch_b);
    EXPECT_EQ(world->first<CH2_overpass>()->depth, CH2_overpass::overhead) << "with no wretch";
}

TEST_F(Clearing, OnTheDeckTheManRunsOncePassedAndTheWomanWhenCloseUnderItNeither) {
    for (const bool byTheBank : {true, false}) {
        SCOPED_TRACE(byTheBank);
        // The first pass leaves CH2_STRANDED at 1, and the second expects 0, so the whole chapter
        // state is renewed.
        ch2() = CH2State{};
        wretchAtTheRoad(byTheBank, 200, 880);
        auto* guy = world->first<CH2_guy>();
        auto* girl = world->first<CH2_girl>();
        ASSERT_TRUE(guy && girl);
        // Past him on the road, clear of his reach.
        john()->x = guy->x + 1;
        john()->y = guy->y - 150;
        // Two steps are given because the first may be spent bringing the wretch to John's new
        // place.
        steps(2);
        EXPECT_EQ(guy->spooked, byTheBank ? 1 : 0);
        EXPECT_EQ(girl->spooked, 0) << "still far from her";
        // Just above her, near but not touching.
        john()->x = girl->x;
        john()->y = girl->bounds().top - 60;
        steps(2);
        EXPECT_EQ(girl->spooked, byTheBank ? 1 : 0);
        EXPECT_EQ(ch2().CH2_STRANDED, byTheBank ? 1 : 0);
        // Frightening the couple away strands them but is not counted as a killing, and it is the
        // killing that brings the truck.
        EXPECT_EQ(ch2().CH2_MURDER, 0);
    }
}

TEST_F(Clearing, KillingTheManSendsTheWomanRunningAndHeLiesAsHeStood) {
    wretchAtTheRoad(true, 200, 880);
    auto* guy = world->first<CH2_guy>();
    ASSERT_TRUE(guy);
    // Twenty pixels to his side at the same height is close enough to touch, where the test above
    // kept clear of him.
    john()->x = guy->x - 20;
    john()->y = guy->y;
    step();
    step();
    EXPECT_EQ(guy->dead, 1);
    EXPECT_EQ(guy->sprite, spr_CH2_guy) << "killed before he was spooked, he keeps his picture";
    EXPECT_EQ(ch2().CH2_MURDER, 1);
    EXPECT_EQ(ch2().CH2_STRANDED, 1);
    EXPECT_EQ(world->first<CH2_girl>()->spooked, 1);
    steps(40);
    EXPECT_FALSE(world->exists<CH2_girl>()) << "she runs off the east end";
    world->enter(rm_CH2_drainageDitch_b);
    EXPECT_FALSE(world->exists<CH2_guy>()) << "gone at every later visit";
}

TEST_F(Clearing, TheTruckComesOnlyAfterAKillingForAWretchOnTheRoadWestOfThePickup) {
    store.up = store.ready = true;
    wretchAtTheRoad(true, 200, 960);
    auto* truck = world->first<CH2_truck>();
    ASSERT_TRUE(truck);
    const double parked = truck->x;
    steps(30);
    EXPECT_DOUBLE_EQ(truck->x, parked) << "no killing, no truck";

    john()->x = CH2_truck::westOf + 10;
    step(); // the wretch comes where he is
    // The killing is recorded only once the wretch has followed John east. Set before that step,
    // it could find the wretch still at x 200 and start the truck.
    ch2().CH2_MURDER = 1;
    steps(5);
    EXPECT_DOUBLE_EQ(truck->x, parked) << "east of the pickup it waits";
    john()->x = 600;
    int steps_ = 0;
    // The wretch is looked up again on every turn, and exists() comes first so that the lookup is
    // not followed when there is none.
    while (world->exists<CH2_wretch>() && world->first<CH2_wretch>()->dead == 0 && steps_ < 60) {
        step();
        ++steps_;
    }
    EXPECT_EQ(ch2().CH2_TRUCK, 1);
    const auto* wretch = world->first<CH2_wretch>();
    ASSERT_TRUE(wretch);
    EXPECT_EQ(wretch->dead, 1) << "standing in its lane, he is run over";
    EXPECT_EQ(wretch->sprite, spr_CH2_mikeSplat);
    EXPECT_EQ(ch2().CH2_WRETCHMORTIS, 1);
    EXPECT_EQ(g().endings.SP_PENDEJO2, 1);
    EXPECT_EQ(store.stats["STAT_GLOB_pendejo"], 1);
    ASSERT_TRUE(world->exists<CH2_johnkill>());
    EXPECT_EQ(world->first<CH2_johnkill>()->alpha, 0) << "only the smear shows";
    stepsUntil(rm_CH2_mortem, 80);
    EXPECT_EQ(world->room(), rm_CH2_mortem);
    EXPECT_FALSE(world->exists<CH2_wretch>());

    // Run over a second time, he is counted by the store only the once.
    ch2().CH2_TRUCK = 0;
    // CH2_TRUCK had to be cleared before this entry, because the truck is absent from the room
    // once the flag is set, as the last check shows.
    wretchAtTheRoad(true, 600, 960);
    ch2().CH2_MURDER = 1;
    steps(30);
    ASSERT_TRUE(world->exists<CH2_wretch>());
    EXPECT_EQ(world->first<CH2_wretch>()->dead, 1);
    EXPECT_EQ(store.stats["STAT_GLOB_pendejo"], 1);
    world->enter(rm_CH2_drainageDitch_b);
    EXPECT_FALSE(world->exists<CH2_truck>()) << "it has driven, and never comes again";
}

TEST_F(Clearing, InTheNorthLaneTheTruckGoesByAndAtTheMarksTheShapeFallsFromJohn) {
    ch2().CH2_MURDER = 1;
    ch2().CH2_STRANDED = 1;
    // The height decides the outcome: at y 870 the truck goes by, while at 960 in the test above
    // it hits him.
    wretchAtTheRoad(true, 600, 870);
    steps(40);
    EXPECT_EQ(ch2().CH2_TRUCK, 1);
    EXPECT_FALSE(world->exists<CH2_truck>()) << "past the east end";
    ASSERT_TRUE(world->exists<CH2_wretch>());
    EXPECT_EQ(world->first<CH2_wretch>()->dead, 0);

    // This part needs the way under the deck, since the marks are absent when the wretch goes over
    // it.
    wretchAtTheRoad(false, 648, 700);
    const auto* marks = world->first<CH2_wretchOverpassTrig>();
    ASSERT_TRUE(marks);
    john()->y = marks->y + 20;
    steps(2);
    EXPECT_FALSE(world->exists<CH2_wretch>());
    EXPECT_FALSE(world->exists<CH2_wretchOverpassTrig>());
    EXPECT_EQ(john()->alpha, 1);
    EXPECT_FALSE(world->sound().playing(tunes_CH2_wretch));
    const double fromY = john()->y;
    step(holding({Key::up}));
    // The pace is John's own again, so losing the shape also gives back his speed, not just his
    // picture.
    EXPECT_DOUBLE_EQ(fromY - john()->y, CH2_john::ownPace);
}

} // namespace
