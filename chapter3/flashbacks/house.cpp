#include "chapter3/flashbacks/house.hpp"

#include "chapter3/flashbacks/ritual.hpp"
#include "chapter3/flashbacks/visit.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "kit/reflection.hpp"
#include "kit/zone.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"

namespace chapter3 {

namespace {

constexpr HousePlan house1986{
    .street = rm_1986_houseEXT,
    .entrance = rm_1986_1F_entrance,
    .master = rm_1986_masterbedroom,
    .kitchen = rm_1986_kitchen,
    .living = rm_1986_living,
    .basement = rm_1986_B1_entrance,
    .underKitchen = rm_1986_B1_underkitchen,
    .underLiving = rm_1986_B1_underliving,
    .ritual = rm_1986_ritualroom,
    .landing = rm_1986_2F_entrance,
    .boys = rm_1986_2F_boysroom,
    .girls = rm_1986_2F_girlsroom,
    .bath = rm_1986_2F_bathroom,
    .atticStairs = rm_1986_ATTIC_entrance,
    .attic = rm_1986_ATTIC_boss,
};

/// The first way up out of the 1986 cellar is not to the room under the kitchen: the stairs
/// come out in the attic, where she waits, and every sound stops. The cellar's foot is kept as
/// John leaves it.
engine::RoomId atticFirst(kit::Crossing& c) {
    if (ch3(c.world).FB1_WARPTOATTIC != 0) return {};
    c.world.setRoomPersistent();
    c.world.sound().pauseAll();
    if (CH3_allred* allred = c.world.first<CH3_allred>()) allred->alpha = 0;
    return rm_1986_ATTIC_boss;
}
/// In the attic John stands in the middle of the room, level with the stairs he came up.
void atAtticMiddle(kit::Crossing& c) {
    if (c.to == rm_1986_ATTIC_boss) c.player.x = c.world.roomWidth() / 2.0;
}

std::array<kit::WarpRow, housePlanRooms> fb1Doorways() {
    auto rows = houseDoorways(house1986);
    for (auto& row : rows)
        if (row.room == rm_1986_B1_entrance)
            row.up =
                kit::WarpCell(rm_1986_B1_underkitchen).choosing(&atticFirst).doing(&atAtticMiddle);
    return rows;
}
/// The nights of the rite: only the cellar and the kitchen over it.
constexpr HousePlan houseOfTheRite{
    .kitchen = rm_1986_kitchen2,
    .basement = rm_1986_B1_entrance2,
    .underKitchen = rm_1986_B1_underkitchen2,
    .underLiving = rm_1986_B1_underliving2,
    .ritual = rm_1986_ritualroom2,
};

/// The house of the third dream: all of it, in a storm.
constexpr HousePlan houseInTheStorm{
    .street = rm_FB3_houseEXT,
    .entrance = rm_FB3_1Fentrance,
    .master = rm_FB3_masterbedroom,
    .kitchen = rm_FB3_kitchen,
    .living = rm_FB3_living,
    .basement = rm_FB3_B1_entrance,
    .underKitchen = rm_FB3_B1_underkitchen,
    .underLiving = rm_FB3_B1_underliving,
    .ritual = rm_FB3_ritualroom,
    .landing = rm_FB3_2F_entrance,
    .boys = rm_FB3_2F_boysroom,
    .girls = rm_FB3_2F_girlsroom,
    .bath = rm_FB3_2F_bathroom,
    .atticStairs = rm_FB3_ATTIC_entrance,
    .attic = rm_FB3_ATTIC_boss,
};

/// The last night: the house dark from the attic stairs down to the cellar; the twins' door is
/// locked and the attic shut.
constexpr HousePlan houseOfTheLastNight{
    .entrance = rm_FB4_1Fentrance,
    .master = rm_FB4_masterbedroom,
    .kitchen = rm_FB4_kitchen,
    .living = rm_FB4_living,
    .basement = rm_FB4_B1_entrance,
    .underKitchen = rm_FB4_B1_underkitchen,
    .underLiving = rm_FB4_B1_underliving,
    .ritual = rm_FB4_ritualroom,
    .landing = rm_FB4_2F_entrance,
    .girls = rm_FB4_2F_girlsroom,
    .bath = rm_FB4_2F_bathroom,
    .atticStairs = rm_FB4_ATTIC_entrance,
};

/// Every dressing's doorways in one table: a room is in one of them only.
constexpr int dressings = 4;
std::array<kit::WarpRow, dressings * housePlanRooms> allDoorways() {
    std::array<kit::WarpRow, dressings * housePlanRooms> rows{};
    const auto first = fb1Doorways();
    const auto rite = houseDoorways(houseOfTheRite);
    const auto storm = houseDoorways(houseInTheStorm);
    const auto lastNight = houseDoorways(houseOfTheLastNight);
    std::copy(first.begin(), first.end(), rows.begin());
    std::copy(rite.begin(), rite.end(), rows.begin() + housePlanRooms);
    std::copy(storm.begin(), storm.end(), rows.begin() + 2 * housePlanRooms);
    std::copy(lastNight.begin(), lastNight.end(), rows.begin() + 3 * housePlanRooms);
    return rows;
}
const std::array<kit::WarpRow, dressings* housePlanRooms> doorways1986 = allDoorways();

/// A companion who follows (one carried from room to room) is put down 50 px behind John, on
/// the way he came.
void followersBehind(kit::Crossing& c) {
    auto* j = c.player.as<john>();
    if (!j || !c.to.valid()) return;
    c.world.each<CH3_allred>([&](CH3_allred& allred) {
        if (allred.persistent) behindJohn(c.side, *j, allred.x, allred.y);
    });
    c.world.each<fb2Vuvudu>([&](fb2Vuvudu& parent) {
        if (parent.persistent) behindJohn(c.side, *j, parent.x, parent.y);
    });
}

/// Through a doorway John comes in at the far side of the next room, his other coordinate kept.
const kit::WarpTable houseTable{
    .rows = doorways1986,
    .arrival = {.afterUp = kit::near(850),
                .afterDown = kit::near(200),
                .afterLeft = kit::near(1060),
                .afterRight = kit::near(236)},
    .always = &followersBehind,
    .moveWithoutRow = false,
};

const kit::ZoneRows zoneRows{"the 1986 house's doorways", engine::Type::of<houseLink>(),
                             [](engine::RoomId r) { return houseTable.rowOf(r) != nullptr; }};

void blackWipe(kit::Crossing& c) { c.bring<shell::blackScrn>(0, 0); }

/// Where the kitchen's stairs come out in the cellar, and the cellar's in the kitchen.
constexpr double cellarFootX = 1080, cellarFootY = 183, kitchenHeadY = 799;

/// On the stairs the family keep a step behind John: above him going down, below going up.
/// The stairs' `then` runs before John is moved, so his arrival is given here.
void parentsOnTheStairs(kit::Crossing& c, double x, double y) {
    blackWipe(c);
    c.world.each<fb2Vuvudu>([&](fb2Vuvudu& parent) {
        if (!parent.persistent) return;
        parent.x = x;
        parent.y = y;
    });
}
void parentsDownTheStairs(kit::Crossing& c) {
    parentsOnTheStairs(c, cellarFootX, cellarFootY - companionBehind);
}
void parentsUpTheStairs(kit::Crossing& c) {
    parentsOnTheStairs(c, c.player.x, kitchenHeadY + companionBehind);
}

/// The landing has two flights and one zone type: the feet below this line are on the flight
/// down to the hall. The line is half the room's width, not its height, as the house was built.
bool takesLowerStair(double, double johnY, double roomWidth, double) {
    return johnY > roomWidth / 2.0;
}
bool takesAtticStair(double x, double johnY, double roomWidth, double roomHeight) {
    return !takesLowerStair(x, johnY, roomWidth, roomHeight);
}

/// The plan's three flights, for a dressing that has them all: the hall's up to the landing,
/// the landing's up to the attic, and the kitchen's down to the cellar.
constexpr std::array<kit::StairRow, 6> houseStairs(const HousePlan& p) {
    return {{
        {.from = p.entrance, .to = p.landing, .y = 824, .then = &blackWipe},
        {.from = p.landing,
         .to = p.entrance,
         .y = 183,
         .takes = &takesLowerStair,
         .then = &blackWipe},
        {.from = p.landing,
         .to = p.atticStairs,
         .x = 674,
         .y = 840,
         .takes = &takesAtticStair,
         .then = &blackWipe},
        // The attic stairs come down at the top of the landing's nook.
        {.from = p.atticStairs, .to = p.landing, .x = 262, .y = 279, .then = &blackWipe},
        {.from = p.kitchen, .to = p.basement, .x = 1080, .y = 183, .then = &blackWipe},
        {.from = p.basement, .to = p.kitchen, .y = 799, .then = &blackWipe},
    }};
}

std::array<kit::StairRow, 20> allStairs() {
    std::array<kit::StairRow, 20> rows{};
    const auto first = houseStairs(house1986), storm = houseStairs(houseInTheStorm),
               lastNight = houseStairs(houseOfTheLastNight);
    // The nights of the rite: the family come up and down the stairs with John.
    const kit::StairRow rite[] = {
        {.from = rm_1986_kitchen2,
         .to = rm_1986_B1_entrance2,
         .x = cellarFootX,
         .y = cellarFootY,
         .then = &parentsDownTheStairs},
        {.from = rm_1986_B1_entrance2,
         .to = rm_1986_kitchen2,
         .y = kitchenHeadY,
         .then = &parentsUpTheStairs},
    };
    auto at = std::copy(first.begin(), first.end(), rows.begin());
    at = std::copy(std::begin(rite), std::end(rite), at);
    at = std::copy(storm.begin(), storm.end(), at);
    std::copy(lastNight.begin(), lastNight.end(), at);
    return rows;
}
const std::array<kit::StairRow, 20> stairs1986 = allStairs();

/// Where John stands in the hall, just inside the front door.
constexpr double hallX = 544, hallY = 864;

/// The deeper John goes into the house, the more the drive's music gives way to the thunder,
/// in eighths, over five seconds.
void towardThunder(engine::World& w, double music, double thunder) {
    constexpr double over = 5000;
    w.sound().setGain(bgm_FB1, music, over);
    w.sound().setGain(bgm_thunderousLoop, thunder, over);
}

void houseRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

const engine::RoomStart entranceStart{rm_1986_1F_entrance, [](engine::World& w) {
                                          houseRoom(w);
                                          if (john* j = w.first<john>()) j->canmove = 1;
                                          towardThunder(w, 0.875, 0.125);
                                      }};
const engine::RoomStart masterStart{rm_1986_masterbedroom, [](engine::World& w) {
                                        houseRoom(w);
                                        w.create<obj_1986_mirrorjohn>(0, 0);
                                    }};
const engine::RoomStart kitchenStart{rm_1986_kitchen, [](engine::World& w) {
                                         houseRoom(w);
                                         towardThunder(w, 0.75, 0.25);
                                     }};
const engine::RoomStart basementStart{rm_1986_B1_entrance, [](engine::World& w) {
                                          houseRoom(w);
                                          towardThunder(w, 0.5, 0.5);
                                      }};
const engine::RoomStart underKitchenStart{rm_1986_B1_underkitchen, [](engine::World& w) {
                                              houseRoom(w);
                                              towardThunder(w, 0.375, 0.625);
                                          }};
const engine::RoomStart underLivingStart{rm_1986_B1_underliving, [](engine::World& w) {
                                             houseRoom(w);
                                             towardThunder(w, 0.25, 0.75);
                                         }};
const engine::RoomStart ritualStart{rm_1986_ritualroom, [](engine::World& w) {
                                        houseRoom(w);
                                        towardThunder(w, 0.125, 0.875);
                                    }};
// The rest of the house starts plainly.
const engine::RoomStart plainStarts[] = {
    {rm_1986_living, &houseRoom},      {rm_1986_2F_entrance, &houseRoom},
    {rm_1986_2F_boysroom, &houseRoom}, {rm_1986_2F_girlsroom, &houseRoom},
    {rm_1986_2F_bathroom, &houseRoom}, {rm_1986_ATTIC_entrance, &houseRoom},
    {rm_1986_ATTIC_boss, &houseRoom},
};

void holdStill(engine::Instance& prop) { prop.frameSpeed = 0; }

} // namespace

std::array<kit::WarpRow, housePlanRooms> houseDoorways(const HousePlan& p) {
    // The plan's doorways; an empty room in a cell leads nowhere.
    return {{
        {.room = p.entrance, .up = p.kitchen, .left = p.master},
        {.room = p.master, .up = p.living, .right = p.entrance},
        {.room = p.kitchen, .down = p.entrance, .left = p.living},
        {.room = p.living, .down = p.master, .right = p.kitchen},
        {.room = p.basement, .up = p.underKitchen},
        {.room = p.ritual, .up = p.underLiving},
        {.room = p.underKitchen, .down = p.basement, .left = p.underLiving},
        {.room = p.underLiving, .down = p.ritual, .right = p.underKitchen},
        {.room = p.landing, .down = p.boys, .left = p.bath},
        {.room = p.boys, .up = p.landing, .left = p.girls},
        {.room = p.girls, .up = p.bath, .right = p.boys},
        {.room = p.bath, .down = p.girls, .right = p.landing},
        {.room = p.atticStairs, .up = p.attic},
        {.room = p.attic, .down = p.atticStairs},
    }};
}

void houseLink::crossSide(kit::Player& player, Side side) {
    kit::cross(world(), houseTable, side, player);
}

void obj_1986_HOUSE_stairtrig::crossed(kit::Player& player) {
    kit::climb(world(), stairs1986, player);
}

void obj_1986_HOUSE_exittrig::crossed(kit::Player& player) {
    // Only the dreamt house's door opens onto its street; the others stay shut.
    auto& w = world();
    if (w.room() != houseInTheStorm.entrance) return;
    constexpr double porchX = 726, porchY = 552;
    player.x = porchX;
    player.y = porchY;
    w.goTo(houseInTheStorm.street);
}

void obj_1986_enterHouseTrig::crossed(kit::Player& player) {
    auto& w = world();
    if (w.room() == houseInTheStorm.street) {
        player.x = hallX;
        player.y = hallY;
        w.goTo(houseInTheStorm.entrance);
        return;
    }
    if (w.room() != rm_1986_houseEXT) return;
    player.alpha = 0;
    player.x = hallX;
    player.y = hallY;
    w.goTo(rm_FB1_openDoor);
}

void obj_1986_dripper::created() {
    period = choose({39, 45, 67});
    alarms[0] = period + 1;
}
void obj_1986_dripper::alarm(int) {
    create<obj_1986_drip>(x, y);
    alarms[0] = period;
}

void obj_1986_drip::created() {
    sprite = spr_CH1_drip;
    setVspeed(fall);
}
void obj_1986_drip::step() {
    if (y >= floorY) destroy();
}

void obj_1986_clock::created() { sprite = spr_CH1_clock; }
void obj_1986_hanger::created() { sprite = spr_CH1_coatRack; }
void obj_1986_masterbed::created() { sprite = spr_CH1_bedDouble; }
void obj_1986_pantry::created() { sprite = spr_1986_pantry; }
void obj_1986_atticdoor::created() { sprite = spr_CH1_atticdoor; }
void obj_1986_familyPortrait::created() {
    sprite = spr_1986_familyPortrait;
    holdStill(*this);
}
void obj_1986_underKitchenDoll::created() {
    sprite = spr_CH1_underKitchenDoll;
    holdStill(*this);
}
void obj_1986_BEAUT_ATTIC_boss::created() {
    sprite = spr_1986_BEAUT_ATTIC_boss;
    holdStill(*this);
}
void obj_1986_crib::created() {
    sprite = spr_CH1_crib;
    holdStill(*this);
    depth = -y;
}
void obj_1986_sheetmann::created() { sprite = spr_CH1_sheetTall; }
void obj_1986_sheetman2::created() {
    const CH3State& s = ch3(world());
    if (!(s.FB2_A == 1 && s.FB2_B == 0)) {
        destroy();
        return;
    }
    sprite = spr_CH1_sheetTall;
}
void obj_1986_sheetman3::created() {
    if (ch3(world()).FB2_B != 1) {
        destroy();
        return;
    }
    sprite = spr_CH1_sheetTall;
}
void obj_1986_mirrorGirl::created() { sprite = spr_CH1_mirrorGirl; }
void obj_1986_TRIG_ritualroom::created() { kit::takeZoneShape(*this); }

void houseCloseLook::step() {
    const john* j = world().first<john>();
    if (j && engine::World::boxDistance(*this, j->x, j->y) <= band)
        show();
    else
        hide();
}

namespace {
/// The close looks lie under the white scanlines.
double closeLookDepth(const engine::World& w) { return shell::scanlineDepthNow(w) + 25; }
} // namespace

void obj_1986_famPic::created() { sprite = spr_1986_famPic; }
void obj_1986_famPic::show() { kit::lookAt<CL_1986_famPic>(world(), 0); }
void obj_1986_famPic::hide() { world().destroy<CL_1986_famPic>(); }
void CL_1986_famPic::created() { show(spr_CL_1986_famPic, 6.75, closeLookDepth(world())); }

void obj_1986_fridgeDrawing::created() {
    sprite = spr_1986_fridgeDrawing;
    xscale = yscale = 6.75;
}
void obj_1986_fridgeDrawing::step() {
    depth = -y;
    houseCloseLook::step();
}
void obj_1986_fridgeDrawing::show() {
    kit::lookAt<CL_1986fridgeDrawing>(world(), shell::globals(world()).languages.ZQ_TEXTLANGUAGE);
}
void obj_1986_fridgeDrawing::hide() { world().destroy<CL_1986fridgeDrawing>(); }
void CL_1986fridgeDrawing::created() {
    show(spr_CL_1986fridgeDrawing, 6.75, closeLookDepth(world()));
}

void obj_1986_mirrorjohn::created() {
    depth = 100;
    frameSpeed = 0;
}

void obj_1986_mirrorjohn::step() {
    const john* j = world().first<john>();
    if (!j) {
        destroy();
        return;
    }
    kit::standAcross(*this, *j, glassLine);
    kit::reflect(*this, *j);
}

void FB1_amyInAttic::created() {
    sprite = spr_FB1_amyInAttic;
    frameSpeed = 0.25;
}

void FB1_amyInAttic::step() {
    depth = -y;
    auto& w = world();
    john* j = w.first<john>();
    if (!j || j->y >= reachY) return;
    w.sound().resumeAll();
    w.sound().play(sfx_mannequins);
    const double width = w.roomWidth(), height = w.roomHeight();
    w.goTo(rm_1986_B1_underkitchen);
    j->x = width / 2.0;
    j->y = height - backUp;
    if (CH3_allred* allred = w.first<CH3_allred>()) {
        allred->y = j->y + allredBehind;
        allred->alpha = 1;
    } else {
        w.create<CH3_allred>(j->x, j->y + allredBehind);
    }
    ch3(w).FB1_WARPTOATTIC = 1;
}

void FB1_atticBarrierAndHANDLER::created() {
    kit::takeZoneShape(*this);
    if (ch3(world()).FB1_WARPTOATTIC == 1) destroy();
}

VORSA_OBJECT(houseLink);
VORSA_OBJECT_NAMED(obj_1986_HOUSE_UP_scrntrig, "1986_HOUSE_UP_scrntrig");
VORSA_OBJECT_NAMED(obj_1986_HOUSE_DOWN_scrntrig, "1986_HOUSE_DOWN_scrntrig");
VORSA_OBJECT_NAMED(obj_1986_HOUSE_L_scrntrig, "1986_HOUSE_L_scrntrig");
VORSA_OBJECT_NAMED(obj_1986_HOUSE_R_scrntrig, "1986_HOUSE_R_scrntrig");
VORSA_OBJECT_NAMED(obj_1986_HOUSE_stairtrig, "1986_HOUSE_stairtrig");
VORSA_OBJECT_NAMED(obj_1986_HOUSE_exittrig, "1986_HOUSE_exittrig");
VORSA_OBJECT_NAMED(obj_1986_enterHouseTrig, "1986_enterHouseTrig");
VORSA_OBJECT_NAMED(obj_1986_dripper, "1986_dripper");
VORSA_OBJECT_NAMED(obj_1986_drip, "1986_drip");
VORSA_OBJECT_NAMED(obj_1986_clock, "1986_clock");
VORSA_OBJECT_NAMED(obj_1986_hanger, "1986_hanger");
VORSA_OBJECT_NAMED(obj_1986_masterbed, "1986_masterbed");
VORSA_OBJECT_NAMED(obj_1986_pantry, "1986_pantry");
VORSA_OBJECT_NAMED(obj_1986_atticdoor, "1986_atticdoor");
VORSA_OBJECT_NAMED(obj_1986_familyPortrait, "1986_familyPortrait");
VORSA_OBJECT_NAMED(obj_1986_underKitchenDoll, "1986_underKitchenDoll");
VORSA_OBJECT_NAMED(obj_1986_BEAUT_ATTIC_boss, "1986_BEAUT_ATTIC_boss");
VORSA_OBJECT_NAMED(obj_1986_crib, "1986_crib");
VORSA_OBJECT_NAMED(obj_1986_sheetmann, "1986_sheetmann");
VORSA_OBJECT_NAMED(obj_1986_sheetman2, "1986_sheetman2");
VORSA_OBJECT_NAMED(obj_1986_sheetman3, "1986_sheetman3");
VORSA_OBJECT_NAMED(obj_1986_mirrorGirl, "1986_mirrorGirl");
VORSA_OBJECT_NAMED(obj_1986_TRIG_ritualroom, "1986_TRIG_ritualroom");
VORSA_OBJECT(houseCloseLook);
VORSA_OBJECT_NAMED(obj_1986_famPic, "1986_famPic");
VORSA_OBJECT(CL_1986_famPic);
VORSA_OBJECT_NAMED(obj_1986_fridgeDrawing, "1986_fridgeDrawing");
VORSA_OBJECT(CL_1986fridgeDrawing);
VORSA_OBJECT_NAMED(obj_1986_mirrorjohn, "1986_mirrorjohn");
VORSA_OBJECT(FB1_amyInAttic);
VORSA_OBJECT(FB1_atticBarrierAndHANDLER);

} // namespace chapter3
