// Chapter 3's small shared things: a cleansed prop's note goes to its point farther from John; a
// spirit rises for 22 steps, blinking through the last nine, and where an area's room says so
// holds John, keeps the pad still and leads on; John's blood trail follows him and goes with him
// while its drops stay their minute; the symbols fade and the candles flicker.

#include "chapter3_fixture.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/pause.hpp"

#include "shell/pad.hpp"

#include <set>
#include <variant>

#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sfx.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

/// A room of an area's whose spirit leads on, while the test says it is here.
bool inTheScene = false;
// Counts the calls to the room's ended callback. It sits at namespace scope, like the flag above
// it, so that the captureless lambdas below can reach it.
int scenesAfter = 0;
// Built once for the whole program and not per test, so the entry outlasts this fixture. Its here
// answer is the only thing that switches it on.
const shell::Fill sceneRoom{spookRooms(),
                            SpookRoom{.here = [](const engine::World&) { return inTheScene; },
                                      .still = true,
                                      .holdsJohn = true,
                                      .ended = [](engine::World&) { ++scenesAfter; }}};

struct Effects3 : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        inTheScene = false;
        scenesAfter = 0;
    }
    void TearDown() override {
        // Cleared again on the way out, because the room entry stays behind and would otherwise
        // still answer yes in tests of other fixtures.
        inTheScene = false;
        Chapter3Test::TearDown();
    }
};

TEST_F(Effects3, TheNoteGoesToThePointFartherFromJohn) {
    const auto& j = enterWithJohn(rm_mortem, 600, 600);
    const auto box = j.bounds();
    // Distances are set out from the middle of John's bounds, not from his x. Both points share
    // one y, so only the horizontal gap differs: 100 against 600 in the first two cases, and the
    // very same point twice in the tie, which goes to B.
    const double mid = (box.left + box.right) / 2;
    const struct {
        const char* what;
        double a, b;
        const char* point;
    } cases[] = {{"near A", mid - 100, mid + 600, "B"},
                 {"near B", mid - 600, mid + 100, "A"},
                 {"as far from both", mid + 300, mid + 300, "B"}};
    kit::Cleansable prop;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prop.loreSpawnAX = static_cast<int>(c.a), prop.loreSpawnAY = 600;
        prop.loreSpawnBX = static_cast<int>(c.b), prop.loreSpawnBY = 600;
        EXPECT_EQ(loreSpawnCheck(*world, prop), std::string_view(c.point));
    }
    world->destroy<chapter3::john>();
    EXPECT_EQ(loreSpawnCheck(*world, prop), "B") << "without John";
}

TEST_F(Effects3, ASpiritRisesBlinkingAndWhereAnAreaSaysLeadsOn) {
    // The plain pass has to come first: scenesAfter is not reset between passes, and both expect
    // it to be 0 until the spirit has gone.
    for (const bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "in the area's room" : "anywhere else");
        inTheScene = scene;
        auto& j = enterWithJohn(rm_mortem, 300, 300);
        // Clears a rumble left from before, so that one found after the create is the spirit's
        // own.
        world->destroy<shell::ZQ_rumbleFade>();
        auto& spook = world->create<loreSpook>(600, 700);
        EXPECT_TRUE(world->sound().playing(sfx_spinningCrosses));
        EXPECT_EQ(world->exists<shell::ZQ_rumbleFade>(), !scene) << "the pad shakes";
        EXPECT_EQ(j.canmove, scene ? 0 : 1);
        int blinks = 0;
        // Runs exactly the spirit's life, at 10 px a step: from 700 it ends at 480. The object
        // still exists then, so reading it through the reference is valid; the step after the loop
        // removes it and calls ended.
        for (int n = 0; n < kit::loreSpook::life; ++n) {
            step();
            // A negative alpha is the hidden half of a blink.
            if (spook.alpha < 0) ++blinks;
        }
        EXPECT_DOUBLE_EQ(spook.y, 700 - 22 * 10);
        EXPECT_GT(blinks, 0);
        EXPECT_TRUE(spook.alive()) << "through its 22nd step";
        EXPECT_EQ(scenesAfter, 0);
        step();
        EXPECT_FALSE(world->exists<loreSpook>());
        EXPECT_EQ(scenesAfter, scene ? 1 : 0);
        world->destroy<chapter3::john>();
    }
}

TEST_F(Effects3, TheBloodTrailFollowsJohnAndGoesWithHimButItsDropsStay) {
    world->enter(rm_mortem);
    world->create<bloodEmitter>(0, 0);
    EXPECT_FALSE(world->exists<bloodEmitter>()) << "no John, no trail";

    auto& j = enterWithJohn(rm_mortem, 400, 300);
    auto& trail = world->create<bloodEmitter>(0, 0);
    EXPECT_EQ(trail.y, 360);
    // John moves before the trail's first step, so the drops are expected around 500 and not
    // around 400, where the trail was made.
    j.x = 500;
    steps(3);
    EXPECT_EQ(trail.x, 500) << "it keeps under him";
    EXPECT_GE(world->count<bloodDrop>(), 1) << "a drop every one to three steps";
    for (const auto* d : world->all(Type::of<bloodDrop>())) {
        EXPECT_LE(std::abs(d->x - 500), bloodEmitter::spread);
        EXPECT_LE(std::abs(d->y - 360), bloodEmitter::spread);
    }
    // Taken before John goes, to show that the trail's last step neither adds a drop nor removes
    // one.
    const int drops = world->count<bloodDrop>();
    world->destroy<chapter3::john>();
    step();
    EXPECT_FALSE(world->exists<bloodEmitter>());
    EXPECT_EQ(world->count<bloodDrop>(), drops);
    // The drops differ in age by a few steps; the full span plus one outlasts the youngest.
    steps(bloodDrop::lasts + 1);
    EXPECT_EQ(world->count<bloodDrop>(), 0) << "dry after a minute";
}

TEST_F(Effects3, SymbolsFadeAfterFiveSecondsAndCandlesNeverStayStill) {
    world->enter(rm_mortem);
    world->create<symbols>(300, 300);
    steps(symbols::lasts - 1);
    EXPECT_TRUE(world->exists<symbols>());
    step();
    EXPECT_FALSE(world->exists<symbols>());

    const auto& candle = world->create<candleAlwaysLit>(500, 500);
    const double first = candle.frame;
    int flips = 0;
    double last = first;
    for (int n = 0; n < 160; ++n) {
        step();
        if (candle.frame != last) ++flips;
        last = candle.frame;
    }
    // With at most 15 steps between leans, 160 steps hold at least ten, and 160 / 16 asks for just
    // that.
    EXPECT_GE(flips, 160 / 16) << "its flame leans every 2 to 15 steps";
}

TEST_F(Effects3, TheSplitShakesWhileJohnIsAboutAndRestsOnThePauseAndWithoutHim) {
    world->enter(rm_mortem);
    auto& fx = world->create<split>(0, 0);
    steps(30);
    EXPECT_EQ(fx.splitFactor, split::leastShift) << "nothing at hand and no John: it rests";

    world->create<chapter3::john>(400, 400);
    // A set keeps distinct shifts only, so four entries rule out a mere flip between two values.
    std::set<int> shifts;
    for (int n = 0; n < 120; ++n) {
        step();
        ASSERT_GE(fx.splitFactor, split::leastShift);
        ASSERT_LE(fx.splitFactor, split::mostShift);
        shifts.insert(fx.splitFactor);
    }
    EXPECT_GE(shifts.size(), 4u) << "it shakes by two and four pixels at a time";

    // The red copy is drawn at the shift, the green and blue where the picture is.
    std::vector<double> along;
    // Other draw commands give null here and are passed over; the canvases keep their draw order,
    // red first.
    for (const auto& c : world->drawList().screen)
        if (const auto* canvas = std::get_if<engine::DrawCanvas>(&c)) along.push_back(canvas->x);
    ASSERT_EQ(along.size(), 3u);
    EXPECT_EQ(along[0], fx.splitFactor);
    EXPECT_EQ(along[1], 0);
    EXPECT_EQ(along[2], 0);

    world->create<pauseHANDLER>(0, 0).pausestate = 1;
    // Stepped alone, so that nothing else in the world runs between setting the pause and the
    // check. John is still present, so the rest can't come from his absence.
    fx.step();
    EXPECT_EQ(fx.splitFactor, split::leastShift) << "the pause holds it still";
}

} // namespace
