/*
 * Ties each room of the house and its street to a start function and runs the doors, triggers and
 * the one spoken line found there. The `RoomStart` constants are used by being built, so each
 * room's start runs through `houseRoom`. The two warps change the room first and then place John
 * by fixed numbers, with a black wipe laid over the change. The shut doors share one piece of
 * chapter state, `HASCH3E3KEY`: the hall doors read it every step, the last of them clears it, and
 * the back door looks at it once.
 */
#include "chapter3/house/house.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "kit/zone.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/house.hpp"

#include <vector>

namespace chapter3 {

namespace {

constexpr int musicPriority = 1;
/// John's words at the back room's door, line and voice.
constexpr int notThatRoomLine = 24;

/// The tune of his house in the mornings: it goes on from room to room and out into the
/// street, and starts only where it is not already playing.
void houseMusic(engine::World& w) {
    auto& snd = w.sound();
    // Returning here also leaves the gain of a tune already playing as it is; only a fresh start
    // sets it to 1.
    if (snd.playing(bgm_CHIII_sad)) return;
    snd.setGain(bgm_CHIII_sad, 1);
    snd.play(bgm_CHIII_sad, true, musicPriority);
}

void houseRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
    houseMusic(w);
}

// The card rooms before this one freeze John, so the bedroom frees him on top of the common start.
const engine::RoomStart bedroom{rm_CH3_johnRoom, [](engine::World& w) {
                                    houseRoom(w);
                                    ZQ_unfreezeJohn(w);
                                }};
const engine::RoomStart hall{rm_CH3_johnHall, &houseRoom};
const engine::RoomStart living{rm_CH3_johnLiving, &houseRoom};
const engine::RoomStart kitchen{rm_CH3_johnKitchen, &houseRoom};
const engine::RoomStart basement{rm_CH3_JohnB1, &houseRoom};
const engine::RoomStart front{rm_CH3_johnHouseEXT, &houseRoom};
const engine::RoomStart westYard{rm_CH3_W_houseEXT, &houseRoom};
const engine::RoomStart eastYard{rm_CH3_E_houseEXT, &houseRoom};

/// The recordings of the house's lines.
constexpr shell::VoiceLine houseRecordings[] = {{notThatRoomLine, vo_CH3_24, vo_JP_CH3_24}};
const VoiceFill houseVoices{houseRecordings};

/// Through the front door John comes into the living room by its bottom wall.
constexpr double doorMatX = 648, doorMatFromBottom = 216;

/// The house as it stands on the last night, and the street before the true house.
constexpr engine::RoomId nightHouseFront{"rm_CH3E3_JohnHouseEXT"};
constexpr engine::RoomId nightLiving{"rm_CH3E3_Living"};
constexpr engine::RoomId trueHouseStreet{"rm_CH3E3_houseEXT"};
/// Out of the night's living room he stands before the true house as on his own front step.
constexpr double trueFrontX = 704, trueFrontY = 448;
constexpr double fullScale = 6.75;

} // namespace

// Callers may pass a room known only by its name, such as the one Gary waits in, so the road is
// asked before going. On the way back to the hub the chapter's current audio group is unloaded
// first.
void goOnToComing(engine::World& w, engine::RoomId room) {
    if (shell::road::built(w, room)) {
        w.goTo(room);
        return;
    }
    w.sound().unloadGroup(audioGroupNamed(ch3(w).CH3_AUDIOGROUP));
    shell::ZQ_returnToHub(w);
}

void johnHouseEXT_entrance::created() { kit::takeZoneShape(*this); }

namespace {
// `EntranceFill` objects in other source files are built before main in no fixed order. A static
// inside the function exists from its first use, so none of them can add to a list not yet built.
std::vector<bool (*)(engine::World&, kit::Player&)>& otherWaysIn() {
    static std::vector<bool (*)(engine::World&, kit::Player&)> list;
    return list;
}
} // namespace

EntranceFill::EntranceFill(bool (*enter)(engine::World&, kit::Player&)) {
    otherWaysIn().push_back(enter);
}

// A player who is not `john` is offered to the added rules in turn; the first to return true ends
// the search, and if none does the door stays without effect.
void johnHouseEXT_entrance::touch(kit::Player& player) {
    auto* chapterJohn = player.as<john>();
    if (!chapterJohn) {
        for (const auto enter : otherWaysIn())
            if (enter(world(), player)) return;
        return;
    }
    auto& j = *chapterJohn;
    auto& w = world();
    const bool nightFront = w.room() == nightHouseFront;
    if (w.room() != rm_CH3_johnHouseEXT && !nightFront) return;
    // Read before `goTo`, because John's y is measured from the street's height: a street 768 high
    // puts him at 768 - 216 = 552.
    const double streetHeight = w.roomHeight();
    w.goTo(nightFront ? nightLiving : rm_CH3_johnLiving);
    j.x = doorMatX;
    j.y = streetHeight - doorMatFromBottom;
    w.create<shell::blackScrn>(0, 0).persistent = true;
}

void CH3E3_livingWarpToEXT::created() { kit::takeZoneShape(*this); }

void CH3E3_livingWarpToEXT::touch(john& j) {
    auto& w = world();
    w.goTo(trueHouseStreet);
    w.create<shell::blackScrn>(0, 0).persistent = true;
    j.x = trueFrontX;
    j.y = trueFrontY;
}

void CH3_JohnHallDoor::created() {
    sprite = spr_CH3_johnHallDoor;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = 0;
}

void CH3_JohnHallDoor::step() {
    auto& w = world();
    if (ch3(w).HASCH3E3KEY != 1) return;
    // Tested 10 px below the door's own place, so John counts as at it while he stands under it
    // without overlapping. A door at y 300 is tested as if at 310.
    if (!placeMeeting<john>(x, y + atTheDoor)) return;
    play(sfx_curtain);
    opened();
    destroy();
}

void CH3_JohnHallDoor::draw() { drawSelf(); }

// With the key back at 0, any hall door still shut stays shut, since `step` asks for exactly 1.
// Doors of the base type leave it at 1, so one key opens several.
void CH3_JohnHallDoor1::opened() { ch3(world()).HASCH3E3KEY = 0; }

void CH3_johnBackDoor1::created() {
    sprite = spr_CH3_johnHallDoor;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    // The key is looked at only on creation: one picked up while this door stands takes effect
    // when the door is next created.
    if (ch3(world()).HASCH3E3KEY == 1) destroy();
}

void CH3_johnBackDoor1::draw() { drawSelf(); }

// An absolute height: whatever y the room gave the wall is replaced by -68, while its x is kept.
void CH3_COLL_johnHouse::created() { y = laidAt; }

void johnCarParked1::created() {
    sprite = spr_CH1_car;
    frame = 0; // parked, its lamps off
    frameSpeed = 0;
    // Smaller depths are drawn in front, so a car at y 500 gets -500 and covers what stands at y
    // 400 with -400. Setting it once is enough for a car that stays put.
    depth = -y;
}

void johnHallDoorTrig::created() { kit::takeZoneShape(*this); }

void johnHallDoorTrig::touch(john&) {
    // John can go on touching the zone while he stands in it; without the flag each touch would
    // start another line. The flag belongs to this instance, so a newly created trigger speaks
    // again.
    if (said) return;
    said = true;
    create<john_notGoingInThere>(0, 0);
}

const kit::LineRules& john_notGoingInThere::rules() const {
    // Static because the function returns a reference, which must outlive the call.
    static constexpr kit::LineRules notThatRoom = voiceGated(
        chapter3::spokenLine(notThatRoomLine, johnColour, kit::LineEnd::removedAfterVoice));
    return notThatRoom;
}
void john_notGoingInThere::began() { ZQ_freezeJohn(world(), false); }
void john_notGoingInThere::ended() {
    // Undoes the freeze from `began`; with no John in the world there is nobody to free.
    if (john* j = world().first<john>()) j->canmove = 1;
}

VORSA_OBJECT(johnHouseEXT_entrance);
VORSA_OBJECT(johnHallDoorTrig);
VORSA_OBJECT(john_notGoingInThere);
VORSA_OBJECT(johnCarParked1);
VORSA_OBJECT(CH3E3_livingWarpToEXT);
VORSA_OBJECT(CH3_JohnHallDoor);
VORSA_OBJECT(CH3_JohnHallDoor1);
VORSA_OBJECT(CH3_johnBackDoor1);
VORSA_OBJECT(CH3_COLL_johnHouse);

} // namespace chapter3
