#include "chapter3/flashbacks/road.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/trees.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

namespace chapter3 {

namespace {

/// The 1986 trees, in the order of the four tree types.
const RoadTreesFill trees1986{
    {rm_1986road, {spr_1986tree1, spr_1986tree2, spr_1986tree3, spr_1986tree4}}};

constexpr int captionLine = 0;
constexpr int musicPriority = 10;

/// Where the walk of the flashback begins: in front of the Vuvudu house.
constexpr double houseArrivalX = 961, houseArrivalY = 776;

const engine::RoomStart roadRoom{rm_1986road, [](engine::World& w) {
                                     ZQ_freezeJohn(w, true);
                                     shell::views(w);
                                     w.sound().play(bgm_FB1, true, musicPriority);
                                     w.create<shell::fadeFromBlackFAST>(0, 0);
                                     // The thunder runs silent from here until the house's
                                     // rooms raise it.
                                     constexpr int thunderPriority = 2;
                                     w.sound().setGain(bgm_thunderousLoop, 0);
                                     w.sound().play(bgm_thunderousLoop, true, thunderPriority);
                                     ch3(w).DAY = 1;
                                     CH3_writeSave(w, false);
                                     addPauseMenu(w);
                                 }};

/// The house's front in 1986: John comes into being here in a new game, or is freed and put
/// here; the walk of the flashback begins, and the game is saved.
const engine::RoomStart houseFront{rm_1986_houseEXT, [](engine::World& w) {
                                       shell::views(w);
                                       screenLayers(w);
                                       john* j = w.first<john>();
                                       if (!j) {
                                           j = &w.create<john>(houseArrivalX, houseArrivalY, 0);
                                           w.create<holy>(houseArrivalX, houseArrivalY, 0);
                                       } else {
                                           ZQ_unfreezeJohn(w);
                                           j->x = houseArrivalX;
                                           j->y = houseArrivalY;
                                       }
                                       w.create<shell::blackScrn>(0, 0);
                                       addPauseMenu(w);
                                       CH3_writeSave(w, true);
                                   }};

void toTheHouse(engine::World& w) {
    ZQ_unfreezeJohn(w);
    w.goTo(rm_1986_houseEXT);
}

} // namespace

void obj_1986drivingHANDLER::created() {
    treetimer = 0;
    treespawn = kit::firstTreeGap(world());
    line.assign(1, ' ');
    i = 0;
    // The caption lies over the road and its trees, under the fades.
    constexpr double captionDepth = -8000;
    depth = captionDepth;
    armSkip();
}

void obj_1986drivingHANDLER::step() {
    auto& w = world();
    if (skipHeld()) {
        toTheHouse(w);
        return;
    }
    if (++i == captionAt) {
        constexpr int radioPriority = 2;
        w.sound().play(bgm_apartments_a, false, radioPriority);
        line = shell::LOC_gimmeDialogueText(w, shell::textChapter3, captionLine);
    }
    if (treetimer == treespawn) {
        treespawn = kit::treeGoesBy(w, westwardTrees(treesLeftOf));
        treetimer = 0;
    }
    ++treetimer;
}

void obj_1986drivingHANDLER::draw() {
    auto& w = world();
    auto& caption =
        drawText(shell::textFont(w), shell::lineBreaks(line), w.roomWidth() / 2.0, captionY);
    caption.halign = engine::HAlign::centre;
    caption.colour = engine::white;
}

void allredCar::created() {
    sprite = spr_allredCar;
    frameSpeed = 0.5;
    setHspeed(-pace);
}

void allredCar::step() {
    depth = -y;
    if (x > world().roomWidth() / 2.0) return;
    setHspeed(0);
    ++i;
    if (i == fadeAt) world().create<shell::fadeToBlack>(0, 0);
    if (i >= leaveAt) world().goTo(rm_FB1_car);
}

VORSA_OBJECT_NAMED(obj_1986drivingHANDLER, "1986drivingHANDLER");
VORSA_OBJECT(allredCar);

} // namespace chapter3
