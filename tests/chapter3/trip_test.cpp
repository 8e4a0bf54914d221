// The trip: its pictures one at a time in their order, broken twice by the attic of 1986 and
// taken up again where they broke off; the words after them and John let go in the attic house;
// the skip from any picture, a skip held from before a picture, the kept room left afresh, the
// reddening pictures' tint and the screen filter's scare.

#include "chapter3_fixture.hpp"

#include "chapter3/flashbacks/fb3john.hpp"
#include "chapter3/trip/trip.hpp"

#include "chapter3/core/lines.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/trip.hpp"

#include <vector>

using namespace fixture;
using namespace chapter3;

namespace {

constexpr engine::RoomId attic = rm_FB4_ATTIC_entrance;

struct Trip : Chapter3Test {
    void SetUp() override {
        Chapter3Test::SetUp();
        ch3().THETRIP = 1;
        ch3().GL1gateClosed = 1;
    }
    void intoTheTrip() { enterWithJohnHidden(rm_CINE_theTrip1); }
    tripSlide* slide() { return world->first<tripSlide>(); }
    /// Steps until the slide of that index shows, at most `limit` steps.
    void toSlide(int index, int limit = 2000) {
        stepsUntil([&] { return slide() && slide()->index() == index; }, limit);
        ASSERT_NE(slide(), nullptr);
        ASSERT_EQ(slide()->index(), index);
    }
    void holdSkip(int n) { steps(n, Frame().hold(Key::enter).frame); }
    /// The words stand for their 45 steps, and John is let go in the attic house.
    void wordsThenTheAttic() {
        ASSERT_TRUE(world->exists<tripFinish>());
        EXPECT_FALSE(world->exists<TRIPDADDY>());
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, 13);
        const int shown = stepsUntil([&] { return !world->exists<tripFinish>(); }, 100);
        EXPECT_EQ(shown, tripFinish::lasts);
        EXPECT_EQ(world->room(), attic);
        ASSERT_NE(john(), nullptr);
        EXPECT_DOUBLE_EQ(john()->x, tripFinish::arriveX);
        EXPECT_DOUBLE_EQ(john()->y, tripFinish::arriveY);
        EXPECT_EQ(john()->canmove, 1);
        // He walks the house as he was in 1986: the figure stands in for him, hidden under it.
        EXPECT_TRUE(world->exists<CH3_FBcrossJohn>());
        EXPECT_DOUBLE_EQ(john()->alpha, 0);
    }
};

TEST_F(Trip, ItsPicturesComeOneAtATimeInOrderAndTheAtticBreaksInTwice) {
    intoTheTrip();
    std::vector<int> order;
    std::vector<std::string> rooms;
    int reddenSteps = 0;
    bool butterflyOverlaps = false, garbleKept = false;
    bool back = false;
    int waiting = -1, returns = 0;
    const double framedAt = world->view(1).portX;
    for (int n = 0; n < 3000 && !world->exists<tripFinish>(); ++n) {
        step();
        if (rooms.empty() || rooms.back() != world->roomName()) {
            rooms.emplace_back(world->roomName());
            back = rooms.size() > 1 && world->room() == rm_CINE_theTrip1;
        }
        ASSERT_LE(world->count<tripSlide>(), 1) << "at step " << n;
        EXPECT_EQ(world->exists<CINE_TRIP_lilBlackSpot1>(),
                  world->exists<CINE_TRIP_lilBlackSpot>());
        EXPECT_EQ(john()->alpha, 0) << "John stays out of sight";
        if (world->pictureReady()) {
            EXPECT_DOUBLE_EQ(world->view(1).portX, framedAt) << "framed in " << rooms.back();
        }
        auto* s = slide();
        if (!s || world->room() != rm_CINE_theTrip1) continue;
        if (order.empty() || order.back() != s->index()) {
            order.push_back(s->index());
            EXPECT_EQ(s->t, 0) << "slide " << s->index() << " shows as it is made";
            if (back) waiting = s->index();
            back = false;
        } else if (waiting == s->index()) {
            // Back from the attic: the waiting picture takes its first step on its first frame.
            EXPECT_EQ(s->t, 1) << "slide " << s->index();
            EXPECT_DOUBLE_EQ(s->frame, s->frameSpeed) << "slide " << s->index();
            waiting = -1;
            ++returns;
        }
        if (s->index() == 13) ++reddenSteps;
        if (s->index() == 11) {
            int voices = 0;
            for (const auto& v : world->audio().voices)
                if (v.sound == sfx_TRIP_butterfly) ++voices;
            butterflyOverlaps = butterflyOverlaps || voices > 1;
        }
        if (const auto* u = world->first<CINE_TRIP_Unspeakable>(); u && u->t == 0)
            garbleKept = world->sound().playing(u->garble);
    }
    std::vector<int> all(tripSlides);
    for (int i = 0; i < tripSlides; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(order, all);
    const std::vector<std::string> expected{"rm_CINE_theTrip1", "rm_FB4_ATTIC_boss",
                                            "rm_CINE_theTrip1", "rm_FB4_ATTIC_boss1",
                                            "rm_CINE_theTrip1"};
    EXPECT_EQ(rooms, expected);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(reddenSteps, 26) << "made, tinted for 25 steps, ended in its 26th";
    EXPECT_TRUE(butterflyOverlaps);
    EXPECT_TRUE(garbleKept) << "the unspeakable picture keeps its garble as it plays";
    wordsThenTheAttic();
}

TEST_F(Trip, TheReddeningPicturesGoFromWhiteToRed) {
    intoTheTrip();
    toSlide(14);
    step();
    EXPECT_EQ(slide()->colour, rgb(255, 245, 245));
    steps(24);
    EXPECT_EQ(slide()->colour, rgb(255, 5, 5));
    step();
    ASSERT_NE(slide(), nullptr);
    EXPECT_EQ(slide()->index(), 15) << "its 26th step ends it";
    EXPECT_DOUBLE_EQ(slide()->y, world->roomHeight()) << "hung from the bottom of the room";
}

TEST_F(Trip, AHeldSkipCutsToTheWordsFromAnyPicture) {
    for (const int at : {0, 7, 21}) {
        intoTheTrip();
        toSlide(at);
        holdSkip(tripSlide::skipAfter);
        EXPECT_FALSE(world->exists<TRIPDADDY>()) << "skipped at " << at;
        EXPECT_FALSE(world->sound().playing(bgm_CH3_TheTrip));
        wordsThenTheAttic();
        // The trip room is not kept: come to again, it begins from its start.
        intoTheTrip();
        EXPECT_TRUE(world->exists<tripInit>()) << "skipped at " << at;
        EXPECT_FALSE(world->exists<TRIPDADDY>());
    }
}

TEST_F(Trip, ASkipHeldFromBeforeAPictureDoesNotCountUntilLetGo) {
    intoTheTrip();
    toSlide(1);
    // Held through the last five steps of slide 2 and on into slide 3: nothing is skipped.
    stepsUntil([&] { return slide()->t == 55; }, 100);
    holdSkip(5);
    ASSERT_EQ(slide()->index(), 2);
    holdSkip(20);
    ASSERT_NE(slide(), nullptr) << "a hold from before the picture is no skip";
    EXPECT_EQ(slide()->index(), 2);
    step(Frame().release(Key::enter).frame);
    holdSkip(tripSlide::skipAfter);
    EXPECT_FALSE(world->exists<TRIPDADDY>());
    EXPECT_TRUE(world->exists<tripFinish>());
}

TEST_F(Trip, TheScreenFilterShuddersWhileThePicturesShow) {
    const auto& mode = chapter3Mode();
    intoTheTrip();
    EXPECT_FALSE(mode.moments(*world));
    toSlide(0);
    EXPECT_TRUE(mode.moments(*world));
}

TEST_F(Trip, AmyBurnsInTheLightAndTheAtticGivesBackToTheTrip) {
    enterWithJohn(rm_FB4_ATTIC_boss, 648, 540).alpha = 0;
    auto* amy = world->first<FB4_crawlinAmy>();
    auto* light = world->first<FB4_holy>();
    ASSERT_NE(amy, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(world->sound().playing(sfx_cinegirl));
    amy->target = nullptr;
    amy->x = light->x;
    amy->y = light->y - 40;
    step();
    step();
    EXPECT_EQ(amy->damaged, 1);
    EXPECT_TRUE(world->sound().playing(sfx_girlDamage));
    amy->x = 200;
    amy->y = 200;
    step();
    EXPECT_EQ(amy->damaged, 0);
    stepsUntil([&] { return world->room() != rm_FB4_ATTIC_boss; }, 60);
    EXPECT_EQ(world->room(), rm_CINE_theTrip1);
    EXPECT_FALSE(world->sound().playing(sfx_cinegirl));
}

} // namespace
