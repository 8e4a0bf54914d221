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
#include "assets/chapter3/town.hpp"

#include <optional>

namespace chapter3 {

namespace {

/// The pines of the road out of town, at sunrise.
const RoadTreesFill morningTrees{
    {rm_roadIntro,
     {spr_CH1_tree00Dawn, spr_CH1_tree01Dawn, spr_CH1_tree02Dawn, spr_CH1_tree03Dawn}}};

constexpr int musicPriority = 2;
constexpr double sadFadeMs = 8000;
constexpr double treeTopY = 100, treeBottomY = 440;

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

/// The car stands in the middle of the road as the trees go by, rocking on the joints.
constexpr double carX = 540, carY = 560;
constexpr int rockEvery = 3;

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

} // namespace

void roadIntroHANDLER::created() {
    auto& w = world();
    if (w.sound().playing(bgm_CHIII_sad)) w.sound().setGain(bgm_CHIII_sad, 0, sadFadeMs);
    if (const auto* drive = driveOf(w); drive && drive->loads) {
        takeAudioGroup(w, *drive->loads);
    }
    constexpr int firstSpawns[] = {15, 20, 30};
    treespawn = firstSpawns[w.random().range(0, 2)];
    armSkip();
}

void roadIntroHANDLER::step() {
    auto& w = world();
    if (++treetimer == treespawn) {
        plantTree(w, treesLeftOf,
                  w.random().range(static_cast<int>(treeTopY), static_cast<int>(treeBottomY)));
        constexpr int fewest = 15, most = 30;
        treespawn = w.random().range(fewest, most);
        treetimer = 0;
    }
    // A skip held through the step that begins the fade is taken in the next.
    if (++i == fadeAt)
        w.create<shell::fadeToBlack>(0, 0);
    else if (i >= leaveAt || skipHeld())
        arrive();
}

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
    const int rock = (i / rockEvery) % 2;
    drawSprite(spr_CH1_car, 1, carX, carY + rock);
}

VORSA_OBJECT(roadIntroHANDLER);

} // namespace chapter3
