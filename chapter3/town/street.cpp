/*
 * Sets up the street's rooms, joins them by a warp table and runs what moves in them. The clinic's
 * doors and the rules that hold traffic are registered by static objects and looked up when a
 * crossing or a vehicle needs them. Vehicles take turns: the handler puts one beyond the right
 * edge, the vehicle itself asks whether traffic is held and either vanishes or drives across, and
 * the handler draws the next pause once none is left.
 */
#include "chapter3/town/street.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/prompt.hpp"
#include "kit/warp.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"
#include "assets/hub/sfx.hpp"

#include <cmath>
#include <vector>

namespace chapter3 {

namespace {

// The list is a static inside the function because fills are built during static initialisation,
// whose order between source files is not fixed. Whoever calls first creates it, so no fill can
// come too early.
std::vector<bool (*)(const engine::World&)>& trafficHolds() {
    static std::vector<bool (*)(const engine::World&)> list;
    return list;
}
struct ClinicDoors {
    engine::RoomId (*through)(kit::Crossing&) = nullptr;
    void (*inside)(kit::Crossing&) = nullptr;
};
// Made on first use like the list above. There is one pair, so a later ClinicDoorsFill replaces
// both pointers of an earlier one.
ClinicDoors& clinicDoors() {
    static ClinicDoors doors;
    return doors;
}
engine::RoomId intoTheClinic(kit::Crossing& c) {
    const auto through = clinicDoors().through;
    return through ? through(c) : engine::RoomId{};
}
void insideTheClinic(kit::Crossing& c) {
    if (const auto inside = clinicDoors().inside) inside(c);
}

bool trafficHeld(const engine::World& w) {
    for (const auto holds : trafficHolds())
        if (holds(w)) return true;
    return false;
}

constexpr int musicPriority = 2;
/// The sounds of the clinic's day.
constexpr int clinicGroup = 3;

/// The house's sad tune may still be going from the drive: the street leaves it be, at its full
/// level, and starts its own only when neither plays.
void streetMusic(engine::World& w) {
    auto& snd = w.sound();
    snd.setGain(bgm_CHIII_sad, 1);
    if (!snd.playing(bgm_CHIII_overworld) && !snd.playing(bgm_CHIII_sad))
        snd.play(bgm_CHIII_overworld, true, musicPriority);
}

/// The car pulls in: John sits in it, unseen, until it stops, and the game is saved.
const engine::RoomStart arrival{rm_clinicStart, [](engine::World& w) {
                                    shell::views(w);
                                    // With unfreeze at 0 the fade does not let John go;
                                    // clinicStartCar does that once it has parked.
                                    w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
                                    ZQ_freezeJohn(w, true);
                                    streetMusic(w);
                                    if (!w.sound().groupLoaded(audioGroupNamed(clinicGroup))) {
                                        ch3(w).CH3_AUDIOGROUP = clinicGroup;
                                        loadAudioGroup(w, clinicGroup);
                                    }
                                    CH3_writeSave(w, true);
                                }};

const engine::RoomStart frontOfTheClinic{rm_clinicEXT01, [](engine::World& w) {
                                             shell::views(w);
                                             addPauseMenu(w);
                                             ZQ_unfreezeJohn(w);
                                             streetMusic(w);
                                         }};

// The rest of the street only lays out the screen as the settings say.
const engine::RoomStart westOfTheClinic{rm_clinicEXT02, &shell::views};
const engine::RoomStart eastOfTheClinic{rm_clinicEXT03, &shell::views};
const engine::RoomStart theLostStretch{rm_clinicEXTlost, &shell::views};

// ---- The street's ways ---------------------------------------------------------------------

/// The stretch of nowhere beyond either end of the street leads back only the way John came.
void leftStreetFrom(kit::Crossing& c) { ch3(c.world).LASTROOM = std::string(c.world.roomName()); }
// LASTROOM is written on leaving rm_clinicEXT02 or rm_clinicEXT03 but not on leaving the lost
// stretch, so it outlasts any number of rounds there. After going left out of rm_clinicEXT02,
// every further left leads into the lost stretch again, and the first right leads back to
// rm_clinicEXT02.
engine::RoomId backTowardEast(kit::Crossing& c) {
    return ch3(c.world).LASTROOM == rm_clinicEXT02.name ? rm_clinicEXT02 : rm_clinicEXTlost;
}
engine::RoomId backTowardWest(kit::Crossing& c) {
    return ch3(c.world).LASTROOM == rm_clinicEXT03.name ? rm_clinicEXT03 : rm_clinicEXTlost;
}

/// Along the street he comes in 36 px from the edge he crosses; the street has no way up or
/// down but the clinic's doors, whose rule says where he stands.
constexpr kit::ArrivalRule alongTheStreet{.afterUp = kit::far(216),
                                          .afterDown = kit::near(216),
                                          .afterLeft = kit::far(36),
                                          .afterRight = kit::near(36)};

const kit::WarpRow streetRows[] = {
    {.room = rm_clinicEXT01,
     .down = kit::WarpCell().choosing(&intoTheClinic).doing(&insideTheClinic),
     .left = kit::WarpCell(rm_clinicEXT02),
     .right = kit::WarpCell(rm_clinicEXT03)},
    {.room = rm_clinicEXT02,
     .left = kit::WarpCell(rm_clinicEXTlost).doing(&leftStreetFrom),
     .right = kit::WarpCell(rm_clinicEXT01).doing(&leftStreetFrom)},
    {.room = rm_clinicEXT03,
     .left = kit::WarpCell(rm_clinicEXT01).doing(&leftStreetFrom),
     .right = kit::WarpCell(rm_clinicEXTlost).doing(&leftStreetFrom)},
    {.room = rm_clinicEXTlost,
     .left = kit::WarpCell().choosing(&backTowardWest),
     .right = kit::WarpCell().choosing(&backTowardEast)},
};
constexpr kit::WarpTable street{
    .rows = streetRows, .arrival = alongTheStreet, .moveWithoutRow = false};
const WarpFill streetWays{WarpGroup::first, street};

// ---- Traffic -------------------------------------------------------------------------------

/// Vehicles come in from this far past the right edge, along the road's middle.
constexpr double comeInBeyond = 800, roadY = 397;
// With both ends of the range counted, a pause lasts from 5 * 15 = 75 to 10 * 15 = 150 steps.
constexpr int delayStep = 15, delayLeast = 5, delayMost = 10;
constexpr double vehicleScale = 6.75;

const char* const runOverStat = "STAT_GLOB_pendejo";

} // namespace

ClinicDoorsFill::ClinicDoorsFill(engine::RoomId (*through)(kit::Crossing&),
                                 void (*inside)(kit::Crossing&)) {
    clinicDoors() = {through, inside};
}

TrafficHoldFill::TrafficHoldFill(bool (*holds)(const engine::World&)) {
    trafficHolds().push_back(holds);
}

namespace {
/// John stands still while his car asks him "Leave?": nothing comes down the road until he has
/// answered, and the next vehicle comes after the handler's next pause.
const TrafficHoldFill whileLeaveIsAsked{
    [](const engine::World& w) { return w.exists<kit::yesNoPrompt>(); }};
} // namespace

void clinicStartCar::created() {
    sprite = spr_clinicStartCar;
    xscale = yscale = 6.75;
    depth = -y;
    frameSpeed = 0;
    pathStart(path_clinicStart, pace, engine::PathEnd::stop, true);
}

void clinicStartCar::step() {
    auto& w = world();
    ZQ_freezeJohn(w, true);
    depth = -y;
    if (pathPosition() <= pulledIn) return;
    // Counts only steps on which the car is past pulledIn: with getOut at 21, twenty of them
    // return here and the twenty-first releases John and changes the room.
    if (++parked < getOut) return;
    ZQ_unfreezeJohn(w);
    w.goTo(rm_clinicEXT01);
}

void trafficHANDLER::drawDelay() {
    delay = world().random().range(delayLeast, delayMost) * delayStep;
}

void trafficHANDLER::created() {
    phase = Phase::waiting;
    drawDelay();
}

// Once spent, delay goes on falling below zero while a vehicle is out, so the passing phase looks
// for it on every step. The next pause starts when the road is empty, not when the vehicle was
// sent.
void trafficHANDLER::step() {
    auto& w = world();
    if (--delay > 0) return;
    if (phase == Phase::waiting) {
        // comeInBeyond (800) has to stay below clinicVehicle::beyond (900), or a vehicle would
        // start out already past the limit at which it is removed.
        const double at = w.roomWidth() + comeInBeyond;
        if (w.random().range(0, 1) == 0)
            w.create<clinicKolvestTruck>(at, roadY);
        else
            w.create<clinicBronco>(at, roadY);
        // The phase moves on even if the vehicle destroyed itself in created() because traffic was
        // held. The next look then finds none and draws a new pause, so a held vehicle is skipped,
        // not postponed.
        phase = Phase::passing;
        return;
    }
    if (w.exists<clinicVehicle>()) return;
    drawDelay();
    phase = Phase::waiting;
}

// The holds are asked first, so a vehicle that may not come makes no sound. way must be set before
// setMotion() and face(), which depend on it: a start left of the room gives 1 and direction 0,
// the handler's start beyond the right edge gives -1 and 180.
void clinicVehicle::created() {
    auto& w = world();
    if (trafficHeld(w)) {
        destroy();
        return;
    }
    play(sound());
    depth = -y;
    frameSpeed = 0.5;
    way = x < 0 ? 1 : -1;
    setMotion(pace, way > 0 ? 0 : 180);
    face();
}

void clinicVehicle::step() {
    if (x > world().roomWidth() + beyond || x < -beyond) destroy();
}

// A spared John returns before ranOver(), so that touch is not counted. ranOver() runs before the
// body is laid and so does not depend on layBody() giving one back.
void clinicVehicle::touch(john& j) {
    if (j.spared()) return;
    auto& w = world();
    ranOver();
    if (auto* body = layBody(w, engine::Type::of<splat>())) body->xscale = way < 0 ? -1 : 1;
}

engine::SoundId clinicKolvestTruck::sound() const { return sfx_truck; }
void clinicKolvestTruck::face() {
    xscale = yscale = vehicleScale;
    sprite = way < 0 ? spr_KolvestTruckReverse : spr_KolvestTruck;
}
// The statistic goes up only while SP_PENDEJO3 is still 0, so the test must come before the flag
// is set. A second death under the truck adds nothing to it.
void clinicKolvestTruck::ranOver() {
    auto& w = world();
    auto& endings = shell::globals(w).endings;
    if (endings.SP_PENDEJO3 == 0) shell::ZQ_countStat(w, runOverStat);
    endings.SP_PENDEJO3 = 1;
    shell::ZQ_writeSP(w);
}

engine::SoundId clinicBronco::sound() const { return sfx_bronco; }
void clinicBronco::face() {
    sprite = spr_bronco;
    xscale = way < 0 ? -1 : 1;
    yscale = 1;
}

// ---- The shops' signs -------------------------------------------------------------------------

void shopSign::created() {
    auto& w = world();
    sprite = picture();
    frameSpeed = 0;
    frame = shell::globals(w).languages.ZQ_TEXTLANGUAGE;
    // Just before the front it hangs on, which is sorted by its foot.
    constexpr double beforeTheFront = 1;
    // A smaller depth is drawn in front: for y = 500 the front has -500 and the sign -501.
    depth = -y - beforeTheFront;
}
engine::SpriteId laundromatSign::picture() const { return spr_laundromatSign; }
engine::SpriteId dinerSign::picture() const { return spr_dinerSign; }
engine::SpriteId pharmacySign::picture() const { return spr_pharmacySign; }

// ---- The rat ---------------------------------------------------------------------------------

void ratis::drawWait() {
    constexpr int least = 30, most = 45;
    wait = world().random().range(least, most);
}

void ratis::created() {
    sprite = spr_ratis;
    xscale = yscale = 6.75;
    depth = -1;
    frameSpeed = 0;
    phase = Phase::idle;
    drawWait();
}

void ratis::step() {
    auto& w = world();
    if (phase == Phase::idle) {
        setSpeed(0);
        frameSpeed = 0;
        if (--wait > 0) return;
        drawWait();
        coin = w.random().range(0, 1);
        // Heads, the drain; tails, somewhere along the gutter.
        if (coin == 1) {
            targX = 257;
            targY = 1050;
        } else {
            targX = w.random().range(-200, 350);
            targY = w.random().range(872, 987);
        }
        phase = Phase::running;
    }
    frameSpeed = 0.5;
    // Aimed anew on each running step, because the wobble below pushes the rat off its straight
    // line.
    moveToward(targX, targY, pace);
    constexpr double wobbleStep = 2, wobbleReach = 4;
    // std::sin takes radians, so steps of 2 give a quick, uneven jitter: 4 * sin(2) is about 3.6
    // px, the next, 4 * sin(4), about -3.0.
    wobble += wobbleStep;
    y += wobbleReach * std::sin(wobble);
    if (hspeed() < 0) xscale = 6.75;
    if (hspeed() > 0) xscale = -6.75;
    constexpr double arrived = 6;
    // The rat covers 6 px a step and would seldom land exactly on the target, so anything closer
    // than that counts as there and is snapped onto it.
    if (std::hypot(targX - x, targY - y) < arrived) {
        x = targX;
        y = targY;
        setSpeed(0);
        wobble = 0;
        coin = 0;
        drawWait();
        phase = Phase::idle;
    }
}

VORSA_OBJECT(clinicStartCar);
VORSA_OBJECT(trafficHANDLER);
VORSA_OBJECT(clinicVehicle);
VORSA_OBJECT(clinicKolvestTruck);
VORSA_OBJECT(clinicBronco);
VORSA_OBJECT(shopSign);
VORSA_OBJECT(laundromatSign);
VORSA_OBJECT(dinerSign);
VORSA_OBJECT(pharmacySign);
VORSA_OBJECT(ratis);

} // namespace chapter3
