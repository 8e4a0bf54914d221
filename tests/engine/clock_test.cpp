// Alarms and timelines: when they ring, where they start, how they end.

#include "world_fixture.hpp"

using namespace fixture;
using ::testing::ElementsAre;

namespace {

struct ClBell : Object<ClBell> {
    static const Timeline<ClBell> song;
    void alarm(int n) override {
        note("alarm" + std::to_string(n) + " at " + std::to_string(world().steps()));
    }
    // Runs after the alarms of the same step have counted down: 3 set here in step 2 rings in step
    // 5, not 4. With rearmAt at 0 nothing is set.
    void step() override {
        if (rearmAt && world().steps() == rearmAt) alarms[2] = 3;
    }
    std::uint64_t rearmAt = 0;
};

// Moments that share a position run in the order listed, and positions without one, such as 1 and
// 3, pass silently.
const Timeline<ClBell> ClBell::song{
    "tl_song",
    {{0, [](ClBell& b) { note("0 at " + std::to_string(b.world().steps())); }},
     {2, [](ClBell& b) { note("2a pos " + std::to_string(b.timelinePosition())); }},
     {2, [](ClBell&) { note("2b"); }},
     {4,
      [](ClBell& b) {
          note("4");
          // Stopping inside a moment takes effect at once: the second moment at 4 is dropped as
          // well as the one at 6.
          b.stopTimeline();
      }},
     {4, [](ClBell&) { note("never: stopped by the moment before"); }},
     {6, [](ClBell&) { note("never: past the stop"); }}}};

VORSA_OBJECT(ClBell);

using Clock = WorldTest;

TEST_F(Clock, AnAlarmSetToNRingsNStepsLater) {
    world->enter(rm_first);
    auto& bell = world->create<ClBell>();
    bell.alarms[0] = 1; // between steps: the next step is one later
    bell.alarms[1] = 3;
    bell.rearmAt = 2; // set in step 2's step event: rings in step 5
    steps(6);
    EXPECT_THAT(journal(), ElementsAre("alarm0 at 1", "alarm1 at 3", "alarm2 at 5"));
    EXPECT_EQ(bell.alarms[0], -1) << "a rung alarm is off";
}

TEST_F(Clock, ATimelineRunsOnePositionAStepAndEndsAfterItsLastMoment) {
    world->enter(rm_first);
    auto& bell = world->create<ClBell>();
    bell.startTimeline(ClBell::song);
    // Position 0 runs in step 1, so 2 falls in step 3 and 4 in step 5; the steps left over show
    // that nothing follows the stop.
    steps(8);
    EXPECT_THAT(journal(), ElementsAre("0 at 1", "2a pos 2", "2b", "4"));
    EXPECT_FALSE(bell.timelineRunning());
}

TEST_F(Clock, ATimelineMayStartAnywhereAndTheMomentThereRuns) {
    world->enter(rm_first);
    auto& bell = world->create<ClBell>();
    bell.startTimeline(ClBell::song, 2);
    step();
    EXPECT_THAT(journal(), ElementsAre("2a pos 2", "2b"));
    // The position moves on after its moments have run, hence 3 after one step from 2.
    EXPECT_EQ(bell.timelinePosition(), 3);
}

TEST_F(Clock, ATimelineStandsStillWhileItsOwnerSleepsAndEndsWithIt) {
    world->enter(rm_first);
    auto& bell = world->create<ClBell>();
    // Position 1 has no moment, and the bell is destroyed before 2 is run, so the journal must
    // stay empty.
    bell.startTimeline(ClBell::song, 1);
    bell.deactivate();
    steps(3);
    EXPECT_EQ(bell.timelinePosition(), 1);
    bell.activate();
    step();
    EXPECT_EQ(bell.timelinePosition(), 2);
    bell.destroy();
    EXPECT_FALSE(bell.timelineRunning());
    steps(3);
    EXPECT_TRUE(journal().empty());
}

} // namespace
