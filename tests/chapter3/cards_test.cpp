// The card room: the sender keeps the room John leaves, the card of that room's area shows its
// name (its Japanese frame for Japanese text) for 45 steps with John hidden and held, and in
// the 46th he goes on to the area's first room at the card's arrival point, with what the card
// does on the way; the clinic's card saves in the card room, so a game continued from it shows
// the card again. A room no area gave leaves the card black and John where he is.

#include "chapter3_fixture.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/pause.hpp"

#include "shell/overlays.hpp"

#include "assets/chapter3/pictures.hpp"
#include "assets/chapter3/rooms.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/town.hpp"

using namespace fixture;
using namespace chapter3;

namespace {

int arrivals = 0;

struct Cards3 : Chapter3Test {
    std::array<CardRooms, 6> areas{};
    void SetUp() override {
        Chapter3Test::SetUp();
        arrivals = 0;
        for (std::size_t i = 0; i < areas.size(); ++i)
            areas[i] = cardRoomsOf(static_cast<CardArea>(i)).standIn({});
    }
    void TearDown() override {
        for (std::size_t i = 0; i < areas.size(); ++i)
            cardRoomsOf(static_cast<CardArea>(i)).standIn(areas[i]);
        Chapter3Test::TearDown();
    }
    /// The street's end stands in for the room an area's sender leaves, its other end for the
    /// area's first room.
    void standIn(CardArea area) {
        cardRoomsOf(area).standIn({.from = rm_clinicEXT03,
                                   .to = rm_clinicEXT02,
                                   .arriving = [](engine::World&) { ++arrivals; }});
    }
    /// Sends John to the card from the street's end.
    chapter3::john& sent() {
        auto& j = enterWithJohn(rm_clinicEXT03, 700, 700);
        sendToCard(*world);
        step();
        return j;
    }
};

TEST_F(Cards3, TheClinicsCardShowsFor45StepsThenBringsJohnInAndSavesInTheCard) {
    standIn(CardArea::clinic);
    auto& j = sent();
    ASSERT_EQ(world->room(), rm_MM);
    EXPECT_EQ(ch3().LASTROOM, "rm_clinicEXT03");
    EXPECT_EQ(j.alpha, 0);
    EXPECT_EQ(j.canmove, 0);
    const auto* card = world->first<MMHANDLER>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->art, spr_MM_clinic);
    EXPECT_EQ(card->shownFrame(), 0);
    EXPECT_FALSE(world->exists<pauseHANDLER>()) << "a card cannot be paused";
    while (card->t < cardSteps) step();
    EXPECT_EQ(world->room(), rm_MM) << "after its 45 steps";
    step();
    EXPECT_EQ(world->room(), rm_clinicEXT02) << "in its 46th";
    EXPECT_EQ(j.x, 259);
    EXPECT_EQ(j.y, 574);
    EXPECT_EQ(j.alpha, 1);
    EXPECT_EQ(j.canmove, 0) << "held until the clinic lets him go";
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(world->count<shell::blackScrn>(), 2) << "the wipe, and a second over it";
    EXPECT_TRUE(world->exists<shell::saving>());

    // Continued from that save, the game comes back to the card and the card leads in again.
    ASSERT_TRUE(CH3_loadSave(*world));
    step();
    EXPECT_EQ(world->room(), rm_MM);
    EXPECT_EQ(ch3().LASTROOM, "rm_clinicEXT03");
    ASSERT_NE(world->first<MMHANDLER>(), nullptr);
    EXPECT_EQ(world->first<MMHANDLER>()->art, spr_MM_clinic);
    stepsUntil(rm_clinicEXT02, 60);
    EXPECT_EQ(john()->x, 259);
}

TEST_F(Cards3, EachCardBringsJohnToItsPointWithWhatItDoesOnTheWay) {
    const double cardWidth = 1296;
    const struct {
        CardArea area;
        SpriteId art;
        double x, y;
        int group, canmove;
        bool down, stairOpen;
    } cases[] = {
        {CardArea::apartments, spr_MM_apartments, cardWidth / 2, 769, 1, 1, false, false},
        {CardArea::daycare, spr_MM_daycare, 279, 842, 2, 1, false, false},
        {CardArea::underworld, spr_MM_underworld, 651, 889, 16, 1, false, true},
        {CardArea::belowPassage, spr_MM_below, 618, 539, 2, 0, true, false},
        {CardArea::crucibleRoad, spr_MM_crucible, 516, 798, 17, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area));
        ch3() = CH3State{};
        standIn(c.area);
        shell::LOC_initLanguage(*world, shell::japanese, shell::english);
        auto& j = sent();
        j.sprite = j.lastdir = spr_johnLEFT;
        ASSERT_NE(world->first<MMHANDLER>(), nullptr);
        EXPECT_EQ(world->first<MMHANDLER>()->art, c.art);
        EXPECT_EQ(world->first<MMHANDLER>()->shownFrame(), 1) << "its Japanese frame";
        EXPECT_EQ(ch3().CH3_AUDIOGROUP, c.group);
        stepsUntil(rm_clinicEXT02, 60);
        EXPECT_EQ(j.x, c.x);
        EXPECT_EQ(j.y, c.y);
        EXPECT_EQ(j.canmove, c.canmove);
        EXPECT_EQ(j.lastdir == spr_johnDOWN, c.down);
        EXPECT_EQ(world->exists<shell::blackDelay>(), c.down);
        EXPECT_EQ(ch3().DCEXITTOGL == 1, c.stairOpen);
        EXPECT_FALSE(user.exists("sav_CH3.csv")) << "only the clinic's card saves";
        cardRoomsOf(c.area).standIn({});
        world->destroy<chapter3::john>();
    }
}

TEST_F(Cards3, ARoomNoAreaGaveLeavesTheCardBlackAndJohnWhereHeIs) {
    auto& j = sent();
    ASSERT_EQ(world->room(), rm_MM);
    const auto* card = world->first<MMHANDLER>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->art.valid());
    steps(cardSteps + 5);
    EXPECT_EQ(world->room(), rm_MM);
    EXPECT_EQ(j.canmove, 0);
}

} // namespace
