// The training rooms: the trainee's walking rules, the three treats, the demon's three
// cleansings and the ways back to the main menu.
#include "shell/shell_fixture.hpp"

#include "hub/main_menu.hpp"
#include "hub/training.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/shell/rooms.hpp"

namespace {

using namespace fixture;
using hub::CH1_demon;
using hub::CH1_treat;
using hub::TUT_john;

struct Training : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        stepsUntil(rm_ZQ_initLoad, 5);
    }
    TUT_john& john() { return *world->first<TUT_john>(); }
    int treats() { return chapter1::ch1(*world).CH1_HASTREAT; }
    /// Puts John on the thing and lets the touch happen.
    void walkOnto(const Instance& thing) {
        john().x = thing.x;
        john().y = thing.y;
        step();
    }
};

TEST_F(Training, OppositeDirectionsStopJohnAndTheCrossStopsHimInItsPose) {
    world->enter(rm_CH1_training00);
    const struct {
        const char* what;
        Frame input;
        double speed;
    } cases[] = {
        {"right", Frame().hold(Key::right), 10},
        {"right and left", Frame().hold(Key::right).hold(Key::left), 0},
        {"right, left and up", Frame().hold(Key::right).hold(Key::left).hold(Key::up), 0},
        {"up and down", Frame().hold(Key::w).hold(Key::s), 0},
        {"up with the cross", Frame().hold(Key::up).hold(Key::space), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same spot, so the distance walked in one cannot bring John
        // against something in the next.
        john().x = 648;
        john().y = 600;
        step(c.input);
        EXPECT_EQ(john().speed(), c.speed);
    }
    EXPECT_EQ(john().sprite, spr_CH1_johnCROSS);
    EXPECT_EQ(john().frame, 2) << "the cross keeps the facing he last walked: right";
}

TEST_F(Training, ThreeTreatsInTurnLeadToTheDemonAndTheWayOutToTheMenu) {
    world->enter(rm_ZQ_mainMenu);
    // Two treats left over from an earlier lesson: starting from the menu must set the count back
    // to 0, or the first treat would already make three.
    chapter1::ch1(*world).CH1_HASTREAT = 2;
    world->first<hub::ZQ_mainMenuHANDLER>()->cursor.cursor_spot = 1;
    step(Frame().press(Key::enter));
    step();
    EXPECT_EQ(roomName(), "rm_CH1_training00");
    EXPECT_EQ(treats(), 0);

    const std::pair<double, double> places[] = {{1024, 512}, {384, 320}, {648, 510}};
    for (int n = 0; n < 3; ++n) {
        // Looked up afresh each turn, because touching a treat puts the next one at another place.
        // The count of 1 shows that they come one at a time.
        const auto* treat = world->first<CH1_treat>();
        ASSERT_NE(treat, nullptr);
        EXPECT_EQ(std::make_pair(treat->x, treat->y), places[n]) << n;
        EXPECT_EQ(world->count<CH1_treat>(), 1);
        // The third touch does two things in its single step: it raises the count to 3 and leads
        // into the demon's room, with no further step before the room is checked.
        walkOnto(*treat);
        EXPECT_EQ(treats(), n + 1);
    }
    EXPECT_EQ(roomName(), "rm_CH1_training01");

    walkOnto(*world->first<hub::ZQ_trainingExit>());
    EXPECT_EQ(roomName(), "rm_ZQ_mainMenu");
    EXPECT_FALSE(world->exists<chapter1::CH1_holy>());
    EXPECT_FALSE(world->exists<TUT_john>());
}

TEST_F(Training, EachCleansingWantsAFreshPressAndTheLastEndsTheLesson) {
    world->enter(rm_CH1_training01);
    step();
    const auto press = Frame().press(Key::space);
    const auto hold = Frame().hold(Key::space);
    // Only two places, since the third cleansing ends the demon. The break at n == 2 keeps the
    // loop from reading a third place or a demon that is gone.
    const std::pair<double, double> next[] = {{864, 480}, {1088, 636}};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        auto* demon = world->first<CH1_demon>();
        ASSERT_NE(demon, nullptr);
        john().x = demon->x;
        john().y = demon->y;
        step(press);
        EXPECT_EQ(demon->deathAnim, 1);
        EXPECT_TRUE(world->sound().playing(sfx_CH1_demon));
        int held = 0;
        // Existence is asked first because the last cleansing destroys the demon and the pointer
        // must not be followed after that. The limit of 20 steps keeps an animation that never
        // ends from hanging the test.
        while (world->exists<CH1_demon>() && demon->deathAnim == 1 && held < 20) {
            step(hold);
            ++held;
        }
        if (n == 2) break;
        EXPECT_EQ(demon->cleansed, n + 1);
        EXPECT_EQ(std::make_pair(demon->x, demon->y), next[n]);
        // Walking onto it with the cross still held does nothing.
        john().x = demon->x;
        john().y = demon->y;
        steps(3, hold);
        EXPECT_EQ(demon->deathAnim, 0);
        // A step with no input lets the button go, so the press at the top of the next turn is a
        // fresh one.
        step();
    }
    EXPECT_FALSE(world->exists<CH1_demon>());
    // Together with the single step below this fixes the moment of leaving: still here after 29
    // steps, in the menu on the 30th.
    steps(29);
    EXPECT_EQ(roomName(), "rm_CH1_training01");
    step();
    EXPECT_EQ(roomName(), "rm_ZQ_mainMenu");
    EXPECT_FALSE(world->exists<chapter1::CH1_holy>());
}

} // namespace
