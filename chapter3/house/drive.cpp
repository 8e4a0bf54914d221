#include "chapter3/house/drive.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/trees.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

namespace chapter3 {

namespace {

/// The pines of the road out of town, at sunrise.
const RoadTreesFill morningTrees{
    {rm_roadIntro,
     {spr_CH1_tree00Dawn, spr_CH1_tree01Dawn, spr_CH1_tree02Dawn, spr_CH1_tree03Dawn}}};

constexpr int musicPriority = 2;
constexpr double sadFadeMs = 8000;
constexpr double treeTopY = 100, treeBottomY = 440;
/// The sounds of the clinic's day, which the first drive loads.
constexpr int clinicGroup = 3;
constexpr int clinicDay = 1;
/// Where John gets out in the clinic's street.
constexpr double clinicKerbX = 870, clinicKerbY = 278;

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
    if (ch3(w).DAY == clinicDay) {
        ch3(w).CH3_AUDIOGROUP = clinicGroup;
        loadAudioGroup(w, clinicGroup);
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
    if (ch3(w).DAY != clinicDay) return; // the later days' places bring their own arrivals
    if (john* j = w.first<john>()) {
        j->canmove = 1;
        j->alpha = 1;
        j->x = clinicKerbX;
        j->y = clinicKerbY;
    }
    w.goTo(rm_clinicStart);
    CH3_writeSave(w, true);
    destroy();
}

void roadIntroHANDLER::draw() {
    const int rock = (i / rockEvery) % 2;
    drawSprite(spr_CH1_car, 1, carX, carY + rock);
}

VORSA_OBJECT(roadIntroHANDLER);

} // namespace chapter3
