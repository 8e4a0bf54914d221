#include "chapter1/house/links.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1.hpp"

#include <algorithm>

namespace chapter1 {

namespace {

// clang-format off
constexpr HouseLink links[] = {
    {.room = rm_CH1_1F_entrance,       .up = rm_CH1_kitchen,         .left = rm_CH1_masterbedroom},
    {.room = rm_CH1_masterbedroom,     .up = rm_CH1_living,          .right = rm_CH1_1F_entrance},
    {.room = rm_CH1_living,            .down = rm_CH1_masterbedroom, .right = rm_CH1_kitchen},
    {.room = rm_CH1_kitchen,           .down = rm_CH1_1F_entrance,   .left = rm_CH1_living},
    {.room = rm_CH1_B1_entrance,       .up = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_B1_underkitchen,   .down = rm_CH1_B1_entrance,   .left = rm_CH1_B1_underliving},
    {.room = rm_CH1_B1_underliving,    .down = rm_CH1_ritualroom,    .right = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_B1_mannequinScare, .down = rm_CH1_ritualroom,    .right = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_ritualroom,        .up = rm_CH1_B1_underliving},
    {.room = rm_CH1_2F_entrance,       .down = rm_CH1_2F_boysroom,   .left = rm_CH1_2F_bathroom},
    {.room = rm_CH1_2F_bathroom,       .down = rm_CH1_2F_girlsroom,  .right = rm_CH1_2F_entrance},
    {.room = rm_CH1_2F_girlsroom,      .up = rm_CH1_2F_bathroom,     .right = rm_CH1_2F_boysroom},
    {.room = rm_CH1_2F_boysroom,       .up = rm_CH1_2F_entrance,     .left = rm_CH1_2F_girlsroom},
    {.room = rm_CH1_ATTIC_entrance,    .up = rm_CH1_ATTIC_boss},
    {.room = rm_CH1_ATTIC_boss,        .down = rm_CH1_ATTIC_entrance},
};
// clang-format on

/// Through a doorway John comes in at the far side of the next room, his other coordinate kept.
constexpr double arriveFromBelow = 850, arriveFromAbove = 200;
constexpr double arriveFromRight = 1060, arriveFromLeft = 236;

/// Out of the front door, on the step of the house.
constexpr double outsideX = 726, outsideY = 552;

/// Both stairs of the 2F landing share one zone type: the one that John's feet are below this
/// line on leads down. The line is half the room's width, not its height: the landing's lower
/// stair lies well below it, the attic stair well above.
bool takesLowerStair(double johnY, int roomWidth) { return johnY > roomWidth / 2.0; }

void stopRumble(engine::World& w) { shell::ZQ_rumble(w, 0); }

void blackWipe(engine::World& w) { w.create<CH1_blackScrn>(0, 0); }

} // namespace

std::span<const HouseLink> houseLinks() { return links; }

engine::RoomId houseLinkTo(engine::RoomId room, Side side) {
    const auto* link = std::find_if(std::begin(links), std::end(links),
                                    [&](const HouseLink& l) { return l.room == room; });
    if (link == std::end(links)) return {};
    switch (side) {
    case Side::up:
        return link->up;
    case Side::down:
        return link->down;
    case Side::left:
        return link->left;
    case Side::right:
        return link->right;
    }
    return {};
}

std::optional<StairWay> stairsFrom(engine::RoomId room, double johnY, int roomWidth) {
    if (room == rm_CH1_1F_entrance) return StairWay{rm_CH1_2F_entrance, {}, 824};
    if (room == rm_CH1_2F_entrance) {
        if (takesLowerStair(johnY, roomWidth)) return StairWay{rm_CH1_1F_entrance, {}, 183};
        return StairWay{rm_CH1_ATTIC_entrance, 674, 840};
    }
    if (room == rm_CH1_kitchen) return StairWay{rm_CH1_B1_entrance, {}, 183};
    if (room == rm_CH1_B1_entrance) return StairWay{rm_CH1_kitchen, {}, 799};
    if (room == rm_CH1_ATTIC_entrance) return StairWay{rm_CH1_2F_entrance, 262, 279};
    return std::nullopt;
}

void CH1_houseLink::created() { kit::takeZoneShape(*this); }

void CH1_houseLink::touch(kit::Player& john) {
    auto& w = world();
    const Side s = side();
    engine::RoomId to = houseLinkTo(w.room(), s);
    // The first way up out of the ritual room, before the nightmare, is to the mannequins.
    CH1State& state = ch1(w);
    if (w.room() == rm_CH1_ritualroom && s == Side::up && state.CH1_GIRLUP == 0 &&
        state.CH1_MANNEQUINS == 0) {
        to = rm_CH1_B1_mannequinScare;
        state.CH1_MANNEQUINS = 1;
    }
    if (to.valid()) w.goTo(to);
    switch (s) {
    case Side::up:
        john.y = arriveFromBelow;
        break;
    case Side::down:
        john.y = arriveFromAbove;
        break;
    case Side::left:
        john.x = arriveFromRight;
        break;
    case Side::right:
        john.x = arriveFromLeft;
        break;
    }
    stopRumble(w);
}

void CH1_HOUSE_stairtrig::created() { kit::takeZoneShape(*this); }

void CH1_HOUSE_stairtrig::touch(kit::Player& john) {
    auto& w = world();
    if (const auto way = stairsFrom(w.room(), john.y, w.roomWidth())) {
        w.goTo(way->to);
        blackWipe(w);
        if (way->x) john.x = *way->x;
        john.y = way->y;
    }
    stopRumble(w);
}

void CH1_HOUSE_exittrig::created() { kit::takeZoneShape(*this); }

void CH1_HOUSE_exittrig::touch(kit::Player& john) {
    auto& w = world();
    CH1State& s = ch1(w);
    s.CH1_AUDIOOVERRIDE = 0;
    w.sound().stopAll();
    // Before the attic the woods are as John left them; after it, the last walk begins.
    const bool finalAct = s.CH1_BOSSWIN != 0;
    w.sound().play(finalAct ? tunes_CH1_endDemo : tunes_CH1_moonlight, true);
    w.goTo(finalAct ? rm_CH1_woods_house : rm_CH1_houseEXT);
    blackWipe(w);
    john.x = outsideX;
    john.y = outsideY;
    stopRumble(w);
}

void removeHouseLinks(engine::World& world) {
    world.destroy<CH1_houseLink>();
    world.destroy<CH1_HOUSE_stairtrig>();
    world.destroy<CH1_HOUSE_exittrig>();
}

VORSA_OBJECT(CH1_houseLink);
VORSA_OBJECT(CH1_HOUSE_UP_scrntrig);
VORSA_OBJECT(CH1_HOUSE_DOWN_scrntrig);
VORSA_OBJECT(CH1_HOUSE_L_scrntrig);
VORSA_OBJECT(CH1_HOUSE_R_scrntrig);
VORSA_OBJECT(CH1_HOUSE_stairtrig);
VORSA_OBJECT(CH1_HOUSE_exittrig);

} // namespace chapter1
