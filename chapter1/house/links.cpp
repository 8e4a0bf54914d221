#include "chapter1/house/links.hpp"

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

/// The first way up out of the ritual room, before the nightmare, is to the mannequins.
engine::RoomId mannequinsFirst(kit::Crossing& c) {
    CH1State& state = ch1(c.world);
    if (state.CH1_GIRLUP == 0 && state.CH1_MANNEQUINS == 0) {
        state.CH1_MANNEQUINS = 1;
        return rm_CH1_B1_mannequinScare;
    }
    return rm_CH1_B1_underliving;
}

// clang-format off
constexpr kit::WarpRow links[] = {
    {.room = rm_CH1_1F_entrance,       .up = rm_CH1_kitchen,         .left = rm_CH1_masterbedroom},
    {.room = rm_CH1_masterbedroom,     .up = rm_CH1_living,          .right = rm_CH1_1F_entrance},
    {.room = rm_CH1_living,            .down = rm_CH1_masterbedroom, .right = rm_CH1_kitchen},
    {.room = rm_CH1_kitchen,           .down = rm_CH1_1F_entrance,   .left = rm_CH1_living},
    {.room = rm_CH1_B1_entrance,       .up = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_B1_underkitchen,   .down = rm_CH1_B1_entrance,   .left = rm_CH1_B1_underliving},
    {.room = rm_CH1_B1_underliving,    .down = rm_CH1_ritualroom,    .right = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_B1_mannequinScare, .down = rm_CH1_ritualroom,    .right = rm_CH1_B1_underkitchen},
    {.room = rm_CH1_ritualroom,
     .up = kit::WarpCell(rm_CH1_B1_underliving).choosing(&mannequinsFirst)},
    {.room = rm_CH1_2F_entrance,       .down = rm_CH1_2F_boysroom,   .left = rm_CH1_2F_bathroom},
    {.room = rm_CH1_2F_bathroom,       .down = rm_CH1_2F_girlsroom,  .right = rm_CH1_2F_entrance},
    {.room = rm_CH1_2F_girlsroom,      .up = rm_CH1_2F_bathroom,     .right = rm_CH1_2F_boysroom},
    {.room = rm_CH1_2F_boysroom,       .up = rm_CH1_2F_entrance,     .left = rm_CH1_2F_girlsroom},
    {.room = rm_CH1_ATTIC_entrance,    .up = rm_CH1_ATTIC_boss},
    {.room = rm_CH1_ATTIC_boss,        .down = rm_CH1_ATTIC_entrance},
};
// clang-format on

void stopRumble(kit::Crossing& c) { shell::ZQ_rumble(c.world, 0); }

/// Through a doorway John comes in at the far side of the next room, his other coordinate kept;
/// a doorway that leads nowhere moves him all the same. Every way shakes the pad no more.
constexpr kit::WarpTable house{
    .rows = links,
    .arrival = {.afterUp = kit::near(850),
                .afterDown = kit::near(200),
                .afterLeft = kit::near(1060),
                .afterRight = kit::near(236)},
    .always = &stopRumble,
};

void blackWipe(kit::Crossing& c) { c.bring<CH1_blackScrn>(0, 0); }

/// Both stairs of the 2F landing share one zone type: the one that John's feet are below this
/// line on leads down. The line is half the room's width, not its height: the landing's lower
/// stair lies well below it, the attic stair well above.
bool takesLowerStair(double, double johnY, double roomWidth, double) {
    return johnY > roomWidth / 2.0;
}
bool takesAtticStair(double x, double johnY, double roomWidth, double roomHeight) {
    return !takesLowerStair(x, johnY, roomWidth, roomHeight);
}

constexpr kit::StairRow stairs[] = {
    {.from = rm_CH1_1F_entrance, .to = rm_CH1_2F_entrance, .y = 824, .then = &blackWipe},
    {.from = rm_CH1_2F_entrance,
     .to = rm_CH1_1F_entrance,
     .y = 183,
     .takes = &takesLowerStair,
     .then = &blackWipe},
    {.from = rm_CH1_2F_entrance,
     .to = rm_CH1_ATTIC_entrance,
     .x = 674,
     .y = 840,
     .takes = &takesAtticStair,
     .then = &blackWipe},
    {.from = rm_CH1_kitchen, .to = rm_CH1_B1_entrance, .y = 183, .then = &blackWipe},
    {.from = rm_CH1_B1_entrance, .to = rm_CH1_kitchen, .y = 799, .then = &blackWipe},
    {.from = rm_CH1_ATTIC_entrance,
     .to = rm_CH1_2F_entrance,
     .x = 262,
     .y = 279,
     .then = &blackWipe},
};

/// Out of the front door, on the step of the house.
constexpr double outsideX = 726, outsideY = 552;

} // namespace

std::span<const kit::WarpRow> houseLinks() { return links; }
const kit::WarpTable& houseTable() { return house; }

const kit::ZoneRows houseZones{"chapter 1's house links", engine::Type::of<CH1_houseLink>(),
                               [](engine::RoomId r) { return house.rowOf(r) != nullptr; }};

const kit::StairRow* stairsFrom(engine::RoomId room, double johnY, int roomWidth) {
    return kit::stairsFrom(stairs, room, 0, johnY, roomWidth, 0);
}

void CH1_houseLink::crossSide(kit::Player& john, Side side) {
    kit::cross(world(), house, side, john);
}

void CH1_HOUSE_stairtrig::crossed(kit::Player& john) {
    auto& w = world();
    kit::climb(w, stairs, john);
    shell::ZQ_rumble(w, 0);
}

void CH1_HOUSE_exittrig::crossed(kit::Player& john) {
    auto& w = world();
    CH1State& s = ch1(w);
    s.CH1_AUDIOOVERRIDE = 0;
    w.sound().stopAll();
    // Before the attic the woods are as John left them; after it, the last walk begins.
    const bool finalAct = s.CH1_BOSSWIN != 0;
    w.sound().play(finalAct ? tunes_CH1_endDemo : tunes_CH1_moonlight, true);
    const engine::RoomId to = finalAct ? rm_CH1_woods_house : rm_CH1_houseEXT;
    w.goTo(to);
    kit::Crossing{w, john, Side::down, to}.bring<CH1_blackScrn>(0, 0);
    john.x = outsideX;
    john.y = outsideY;
    shell::ZQ_rumble(w, 0);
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

namespace {
const shell::Fill linksTakenDown{takenDownAtDeath(), &removeHouseLinks};
} // namespace

} // namespace chapter1
