#include "chapter3/house/drive.hpp"
#include "chapter3/house/house.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/trees.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/seals.hpp"
#include "assets/chapter3/town.hpp"

#include <array>
#include <optional>

namespace chapter3 {

namespace {

/// The pines of the road out of town, at sunrise, and the same pines at night.
const RoadTreesFill morningTrees{
    {rm_roadIntro,
     {spr_CH1_tree00Dawn, spr_CH1_tree01Dawn, spr_CH1_tree02Dawn, spr_CH1_tree03Dawn}}};
const RoadTreesFill nightTrees{
    {rm_roadOutro, {spr_CH1_tree00, spr_CH1_tree01, spr_CH1_tree02, spr_CH1_tree03}}};

constexpr int musicPriority = 2;
constexpr double sadFadeMs = 8000, streetFadeMs = 6000;

/// The places the mornings drive to, which come with their days.
constexpr engine::RoomId apartmentsKerb{"rm_APText"};
constexpr engine::RoomId daycareKerb{"rm_DC_start"};

/// Where John is as the drive ends: out of the car at the kerb, still in it out of sight, or
/// in it at the road's middle.
enum class AtTheEnd { outAt, inTheCar, inTheCarMidRoad };

/// One morning's drive: the sounds it loads as it begins, where it goes, where John is then,
/// and whether it saves. Its save is written in the road's own last step and names the road.
struct DriveOut {
    int day;
    std::optional<int> loads{};
    engine::RoomId to;
    AtTheEnd john;
    double x = 0, y = 0;
    bool saves;
};
/// The clinic's day gets out at the clinic's kerb; the apartments' day waits in the car for
/// the building's own arrival; the daycare's day parks in the middle of the road.
constexpr DriveOut drivesOut[] = {
    {.day = 1,
     .loads = 3,
     .to = rm_clinicStart,
     .john = AtTheEnd::outAt,
     .x = 870,
     .y = 278,
     .saves = true},
    {.day = 2, .loads = 1, .to = apartmentsKerb, .john = AtTheEnd::inTheCar, .saves = false},
    {.day = 3,
     .loads = std::nullopt,
     .to = daycareKerb,
     .john = AtTheEnd::inTheCarMidRoad,
     .saves = true},
};

/// The morning's drive; none on a day that has no drive out.
const DriveOut* driveOf(const engine::World& w) {
    for (const auto& d : drivesOut)
        if (d.day == ch3(w).DAY) return &d;
    return nullptr;
}

const engine::RoomStart road{rm_roadIntro, [](engine::World& w) {
                                 shell::views(w);
                                 screenLayers(w);
                                 w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                 w.sound().play(bgm_apartments_a, true, musicPriority);
                                 if (john* j = w.first<john>()) {
                                     j->alpha = 0;
                                     j->x = 0;
                                     j->y = 0;
                                 }
                             }};

/// The end of the apartments' day, which comes with its day.
constexpr engine::RoomId elevatorOutro{"rm_outroElevator"};

/// The two pictures of the third night at home, which come with the daycare's day.
constexpr std::array<engine::RoomId, 2> thirdNight{engine::RoomId{"rm_CH3_day3Night1"},
                                                   engine::RoomId{"rm_CH3_day3Night2"}};

/// One night's drive home: the sounds it loads as it begins, those it lets go as it ends, and
/// where it goes: to the seal when the day's foes all fell, else to the day's own end; or,
/// on a night with no seal, to one of its ends chosen at random.
struct DriveHome {
    int day;
    int loads;
    std::array<int, 2> unloads;
    bool (*foesFell)(const CH3State&) = nullptr;
    engine::RoomId otherwise{};
    const std::array<engine::RoomId, 2>* eitherOf = nullptr;
};
constexpr DriveHome drivesHome[] = {
    {.day = 1,
     .loads = 11,
     .unloads = {2, 3},
     .foesFell = [](const CH3State& s) { return s.JEFFREYKILLED == 1 && s.MOMMY == 1; },
     .otherwise = rm_clinicB1aOutro},
    {.day = 2,
     .loads = 12,
     .unloads = {11, 1},
     .foesFell = [](const CH3State& s) { return s.ALU == 1 && s.TIFFANYDEFEATED == 1; },
     .otherwise = elevatorOutro},
    {.day = 3, .loads = 13, .unloads = {12, 16}, .eitherOf = &thirdNight},
};

const DriveHome* driveHomeOf(const engine::World& w) {
    for (const auto& d : drivesHome)
        if (d.day == ch3(w).DAY) return &d;
    return nullptr;
}

/// Out of the day's place with nothing of it: what John carried there stays behind.
const engine::RoomStart roadHome{rm_roadOutro, [](engine::World& w) {
                                     shell::views(w);
                                     screenLayers(w);
                                     w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                     auto& s = ch3(w);
                                     s.HASCAM = 0;
                                     s.HASCROWBAR = 0;
                                     s.HASKEY = 0;
                                     s.MAINTKEY = 0;
                                 }};

} // namespace

void roadDrive::created() {
    treespawn = kit::firstTreeGap(world());
    armSkip();
}

void roadDrive::step() {
    auto& w = world();
    if (++treetimer == treespawn) {
        treespawn = kit::treeGoesBy(w, trees());
        treetimer = 0;
    }
    // A skip held through the step that begins the fade is taken in the next.
    if (++i == fadeAt)
        w.create<shell::fadeToBlack>(0, 0);
    else if (i >= leaveAt || skipHeld())
        arrive();
}

void roadIntroHANDLER::created() {
    auto& w = world();
    if (w.sound().playing(bgm_CHIII_sad)) w.sound().setGain(bgm_CHIII_sad, 0, sadFadeMs);
    if (const auto* drive = driveOf(w); drive && drive->loads) {
        takeAudioGroup(w, *drive->loads);
    }
    roadDrive::created();
}

kit::RoadsideTrees roadIntroHANDLER::trees() const { return westwardTrees(treesLeftOf); }

void roadIntroHANDLER::arrive() {
    auto& w = world();
    w.sound().stopAll();
    const DriveOut* drive = driveOf(w);
    if (!drive) return; // no morning drives out on this day
    if (john* j = w.first<john>()) {
        j->canmove = drive->john == AtTheEnd::outAt ? 1 : 0;
        j->alpha = drive->john == AtTheEnd::outAt ? 1 : 0;
        if (drive->john == AtTheEnd::outAt) {
            j->x = drive->x;
            j->y = drive->y;
        } else if (drive->john == AtTheEnd::inTheCarMidRoad) {
            j->x = w.roomWidth() / 2.0;
            j->y = w.roomHeight() / 2.0;
        }
    }
    if (drive->saves) CH3_writeSave(w, true);
    goOnToComing(w, drive->to);
    destroy();
}

void roadIntroHANDLER::draw() {
    kit::drawRoadCar(*this, kit::RoadCar::driving, carX, carY + rock(), false, false);
}

void roadOutroHANDLER::created() {
    auto& w = world();
    for (const auto tune : {bgm_CHIII_overworld, bgm_CHIII_sad})
        if (w.sound().playing(tune)) w.sound().setGain(tune, 0, streetFadeMs);
    if (const auto* drive = driveHomeOf(w)) takeAudioGroup(w, drive->loads);
    roadDrive::created();
}

kit::RoadsideTrees roadOutroHANDLER::trees() const {
    return eastwardTrees(world().roomWidth() + treesRightOf);
}

void roadOutroHANDLER::arrive() {
    auto& w = world();
    w.sound().stopAll();
    for (const auto tune : {bgm_CHIII_sad, bgm_CHIII_overworld}) w.sound().setGain(tune, 1);
    const DriveHome* drive = driveHomeOf(w);
    if (!drive) return; // no night drives home on this day
    for (const int group : drive->unloads) w.sound().unloadGroup(audioGroupNamed(group));
    if (drive->eitherOf) {
        const auto& ends = *drive->eitherOf;
        goOnToComing(w, ends[static_cast<std::size_t>(w.random().range(0, 1))]);
    } else {
        // A day whose every foe of the place fell ends at the breaking of one of Gary's seals.
        goOnToComing(w, drive->foesFell(ch3(w)) ? rm_GarySeals1 : drive->otherwise);
    }
    destroy();
}

void roadOutroHANDLER::draw() {
    // Heading east the car's nose is at its right end, where its lamps throw their light.
    const double noseX = carX + kit::RoadCar::length, top = carY + rock();
    kit::drawRoadCar(*this, kit::RoadCar::driving, noseX, top, true, true);
    kit::drawHeadlamps(*this, noseX, top, true);
}

VORSA_OBJECT(roadDrive);
VORSA_OBJECT(roadIntroHANDLER);
VORSA_OBJECT(roadOutroHANDLER);

} // namespace chapter3
