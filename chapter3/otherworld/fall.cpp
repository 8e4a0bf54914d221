// The cabin that is not the lift: its waltz slowed to a crawl, a panel that does nothing, the
// lost children's photographs on its wall, and the soft place in its floor that John falls
// through, twice back into it and the third time into the real car.

#include "chapter3/otherworld/otherworld.hpp"

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/sprites.hpp"

#include <string>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr double slowedTune = 0.2;
constexpr int musicPriority = 1;
/// Where John stands in either cabin after a fall.
constexpr double cabinY = 360;

const engine::RoomStart fakeCabin{rm_OWfakeElevator, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      addPauseMenu(w);
                                      auto& snd = w.sound();
                                      if (sadThemePlays(w)) snd.stop(bgm_CHIII_sad);
                                      if (!snd.playing(bgm_elevator_a)) {
                                          snd.setPitch(bgm_elevator_a, slowedTune);
                                          snd.play(bgm_elevator_a, true, musicPriority);
                                      }
                                  }};

} // namespace

void holeInFakeElevator::created() {
    sprite = spr_holeInFakeElevator;
    xscale = yscale = scale;
    frameSpeed = 0.1;
    depth = 0;
}

void holeInFakeElevator::touch(kit::Player& player) {
    auto& w = world();
    if (w.exists<CINE_JohnHole>()) return;
    player.canmove = 0;
    w.create<CINE_JohnHole>(0, 0);
    player.x = w.roomWidth() / 2.0;
    player.y = cabinY;
    if (lvl == lastLevel) player.sprite = player.lastdir = spr_johnDOWN;
}

void CINE_JohnHole::created() {
    auto& w = world();
    ZQ_freezeJohn(w, false);
    begin(spr_CINE_JohnHole, scale, shell::scanlineDepth + 10);
    w.create<shell::blackScrn>(0, 0);
}

void CINE_JohnHole::step() {
    if (auto* j = world().first<kit::Player>()) j->canmove = 0;
    kit::cineObject::step();
}

void CINE_JohnHole::reached(int shown) {
    if (shown == cue("agony")) world().sound().play(sfx_johnInAgony);
}

void CINE_JohnHole::finish() {
    auto& w = world();
    // Either way the cover holds him on and lets him go as it ends.
    auto* hole = w.first<holeInFakeElevator>();
    if (!hole || hole->lvl <= holeInFakeElevator::lastLevel) {
        // The third fall: into the real car, which opens on the seventh floor.
        w.input().clear();
        auto& s = ch3(w);
        s.LASTROOM = s.DESTINATION = std::string(rm_7F.name);
        w.goTo(rm_INTelevator);
        stemsStop(w);
        w.sound().setPitch(bgm_elevator_a, 1);
        w.create<shell::blackDelay>(0, 0).persistent = true;
        return;
    }
    // Back in the false cabin, a floor lower.
    w.create<shell::blackDelay>(0, 0);
    --hole->lvl;
}

void fakeElevatorButtons::created() {
    sprite = spr_fakeElevatorButtons;
    frameSpeed = 0;
    depth = -10;
}

void damnatioMemoriae::created() {
    sprite = spr_damnatioMemoriae;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -5;
    step();
}

void damnatioMemoriae::step() {
    constexpr int firstLevel = 10;
    if (const auto* hole = world().first<holeInFakeElevator>(); hole && hole->lvl != firstLevel)
        destroy();
}

VORSA_OBJECT(holeInFakeElevator);
VORSA_OBJECT(CINE_JohnHole);
VORSA_OBJECT(fakeElevatorButtons);
VORSA_OBJECT(damnatioMemoriae);

} // namespace chapter3
