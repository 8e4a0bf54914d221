// The start code of the apartment building's rooms, and of the edge of the cornfield where John
// takes over.

#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"
#include "chapter2/tutorial/garcia.hpp"

#include "kit/player.hpp"

#include "shell/settings.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

constexpr double riseMs = 3000;
constexpr double mirrorX = 639, mirrorY = 261;

void withPauseMenu(engine::World& w) {
    shell::views(w);
    if (!w.exists<CH2_pauseHANDLER>()) w.create<CH2_pauseHANDLER>(0, 0);
}

/// Where a player arriving at the cornfield's edge stands to have the chapter saved: the spot
/// the title card puts him on.
bool inSaveWindow(const kit::Player& p) { return p.y > 310 && p.x > 650 && p.x < 750; }

const engine::RoomStart tutStart{rm_CH2_tutStart, [](engine::World& w) {
                                     withPauseMenu(w);
                                     auto& s = ch2(w);
                                     const bool stillHere = s.CH2_MIKEESCAPE == 0;
                                     if (stillHere) w.sound().setGain(tunes_CH1_endDemo, 1, riseMs);
                                     if (s.CH2_DEMOSTART == 0) {
                                         w.create<CH2_fadeFromBlack>(0, 0);
                                         s.CH2_DEMOSTART = 1;
                                         CH2_writeSave(w, false);
                                     }
                                     if (stillHere && !w.sound().playing(tunes_CH1_endDemo))
                                         w.sound().play(tunes_CH1_endDemo, true);
                                     w.create<CH2_mirrorJohn>(mirrorX, mirrorY);
                                 }};

const engine::RoomStart apt{rm_CH2_apt, withPauseMenu};
// The cellar and the hallway build themselves from what is placed in them; they only lay out
// the view like every other room, and keep the pause menu to hand.
const engine::RoomStart aptBasement{rm_CH2_aptBasement, withPauseMenu};
const engine::RoomStart aptHallway{rm_CH2_aptHallway, withPauseMenu};

const engine::RoomStart johnStart{rm_CH2_johnStart, [](engine::World& w) {
                                      withPauseMenu(w);
                                      w.destroy<CH2_garcia>();
                                      auto& snd = w.sound();
                                      if (!snd.playing(tunes_CH2_cornfieldA))
                                          snd.play(tunes_CH2_cornfieldA, true);
                                      // The second layer runs silent beside the first, for the
                                      // trail to bring up.
                                      if (!snd.playing(tunes_CH2_cornfieldB)) {
                                          snd.setGain(tunes_CH2_cornfieldB, 0);
                                          snd.play(tunes_CH2_cornfieldB, true);
                                      }
                                      ch2(w).CH2_NOSE = 0;
                                      if (const auto* p = kit::player(w); p && inSaveWindow(*p))
                                          CH2_writeSave(w, true);
                                  }};

} // namespace

} // namespace chapter2
