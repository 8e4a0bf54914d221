// The mornings: the waking's dreamt cross fades by its frames and is never faded when a skip
// came before it; the waking, played out or skipped, goes to the card of the day; the card
// shows the text language's frame, saves where a continue finds it again, and at its 90th step
// hands John over in his bedroom with the cross; the hall's door stops him once a visit.

#include "chapter3_fixture.hpp"

#include "chapter3/house/house.hpp"
#include "chapter3/house/morning.hpp"

#include "shell/user_files.hpp"
#include "shell/line_file.hpp"

#include "assets/chapter3/house.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

struct Morning3 : Chapter3Test {};

TEST_F(Morning3, TheDreamtCrossFadesByTheWakingsFrames) {
    enterWithJohn(rm_CH3_johnRoom, 786, 429);
    ch3().DAY = 1;
    Ref<FB1_johnWakeUp> waking = world->create<FB1_johnWakeUp>(0, 0);
    std::vector<std::pair<int, double>> seen; // frame shown, the cross's alpha (-1: none)
    while (waking) {
        const int frame = waking->shownFrame();
        const auto* cross = world->first<CINE_CH3E3_wakeUpCross>();
        seen.emplace_back(frame, cross ? cross->alpha : -1);
        step();
    }
    const auto alphaAt = [&](int frame) {
        for (const auto& [f, a] : seen)
            if (f == frame) return a;
        return -2.0;
    };
    EXPECT_EQ(alphaAt(11), -1) << "no cross before frame 12";
    EXPECT_EQ(alphaAt(13), 1);
    EXPECT_EQ(alphaAt(56), 0.75);
    EXPECT_EQ(alphaAt(69), 0.5);
    EXPECT_EQ(alphaAt(82), 0.25);
    EXPECT_FALSE(world->exists<CINE_CH3E3_wakeUpCross>()) << "gone at frame 94";
    step();
    EXPECT_EQ(world->room(), rm_October28);
}

TEST_F(Morning3, PlayedOutOrSkippedTheWakingGoesToTheCardOfTheDay) {
    const std::pair<int, RoomId> days[] = {
        {1, rm_October28}, {2, rm_October29}, {3, rm_October30}, {4, rm_October31}};
    for (const auto& [day, card] : days) {
        enterWithJohn(rm_CH3_johnRoom, 786, 429);
        ch3().DAY = day;
        world->create<FB1_johnWakeUp>(0, 0);
        // Enter held from before counts only once let go; then ten held steps skip it.
        step(Frame().hold(Key::enter));
        steps(3, Frame().hold(Key::enter));
        EXPECT_EQ(world->room(), rm_CH3_johnRoom) << "a hold from before does not skip";
        step(Frame().release(Key::enter));
        steps(10, Frame().hold(Key::enter));
        step();
        EXPECT_EQ(world->room(), card) << day;
        EXPECT_FALSE(world->exists<CINE_CH3E3_wakeUpCross>()) << "a skip before frame 12";
    }
}

TEST_F(Morning3, TheCardShowsItsLanguageSavesAndHandsJohnOverAtItsNinetiethStep) {
    for (const int language : {shell::english, shell::japanese}) {
        shell::LOC_initLanguage(*world, language, shell::english);
        auto& j = enterWithJohn(rm_CH3_johnHall, 300, 300);
        ch3().DAY = 1;
        ch3().HASCROSS = 0;
        world->enter(rm_October28);
        EXPECT_EQ(j.canmove, 0);
        EXPECT_EQ(j.alpha, 0) << "held out of sight";
        const auto save = shell::readUserFile(*world, saveFile);
        ASSERT_TRUE(save);
        EXPECT_EQ(shell::splitLines(*save)[4], "rm_October28") << "a continue comes to the card";
        auto* card = world->first<Oct28_timer>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->shownFrame(), language == shell::japanese ? 1 : 0);
        steps(89);
        EXPECT_EQ(world->room(), rm_October28);
        step();
        EXPECT_EQ(world->room(), rm_CH3_johnRoom);
        EXPECT_EQ(j.x, 786);
        EXPECT_EQ(j.y, 429);
        EXPECT_EQ(j.canmove, 1);
        EXPECT_EQ(j.alpha, 1);
        EXPECT_EQ(ch3().HASCROSS, 1);
        EXPECT_TRUE(world->sound().playing(bgm_CHIII_sad));
    }
}

TEST_F(Morning3, TheHallDoorStopsHimOnceAVisit) {
    const auto linesMade = [&] {
        int n = 0;
        world->each<john_notGoingInThere>([&](john_notGoingInThere&) { ++n; });
        return n;
    };
    for (int visit = 0; visit < 4; ++visit) {
        // In either voice language, his words are shown while he says them.
        const int language = visit < 2 ? shell::english : shell::japanese;
        shell::LOC_initLanguage(*world, language, language);
        auto& j = enterWithJohn(rm_CH3_johnHall, 600, 600);
        auto* spot = world->first<johnHallDoorTrig>();
        ASSERT_NE(spot, nullptr);
        j.x = spot->x + 80;
        j.y = spot->y + 20;
        step();
        EXPECT_EQ(linesMade(), 1) << "visit " << visit;
        steps(2);
        const auto* line = world->first<john_notGoingInThere>();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->shown) << "visit " << visit;
        EXPECT_EQ(j.canmove, 0) << "he stands while he says it";
        j.y += 200;
        step();
        j.y -= 200;
        step();
        EXPECT_LE(linesMade(), 1) << "not said again on this visit";
        steps(200);
        EXPECT_EQ(linesMade(), 0);
        EXPECT_EQ(j.canmove, 1) << "free once his voice ends";
        world->enter(rm_CH3_johnLiving);
    }
}

TEST_F(Morning3, TheLastCardTakesTheLastDaysSoundsAndSavesWhereItBranchesByTheFirstGate) {
    struct Case {
        int day, gateClosed;
        std::string_view x, y; ///< where the save keeps John
        std::string_view next;
    };
    // The night in the house, or Gary.
    for (const Case c : {Case{4, 0, "785", "429", "rm_CH3E3_JohnRoom"},
                         Case{3, 1, "648", "638", "rm_GaryConvo"}}) {
        SCOPED_TRACE(c.gateClosed);
        user.files.clear();
        for (const int group : {15, 17}) world->sound().unloadGroup(audioGroupNamed(group));
        auto& j = enterWithJohn(rm_CH3_johnHall, 300, 300);
        ch3().DAY = c.day;
        ch3().GL1gateClosed = c.gateClosed;
        world->enter(rm_October31);
        EXPECT_EQ(j.canmove, 0);
        EXPECT_EQ(j.alpha, 0) << "held out of sight";
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, 15) << "the room's, set after the card's";
        EXPECT_FALSE(user.exists("sav_CH3.csv")) << "the card saves as it moves on";
        steps(89);
        ASSERT_EQ(world->room(), rm_October31);
        // The card takes the night's sounds on the fourth day; the room the last day's.
        EXPECT_EQ(world->sound().groupLoaded(audioGroupNamed(17)), c.day == 4);
        EXPECT_TRUE(world->sound().groupLoaded(audioGroupNamed(15)));
        EXPECT_EQ(j.alpha, 0);
        step();
        const auto save = shell::readUserFile(*world, saveFile);
        ASSERT_TRUE(save);
        const auto lines = shell::splitLines(*save);
        EXPECT_EQ(lines[4], "rm_October31") << "a continue shows the card again";
        EXPECT_EQ(lines[5], c.x);
        EXPECT_EQ(lines[6], c.y);
        step();
        EXPECT_EQ(roomName(), c.next);
    }
}

} // namespace
