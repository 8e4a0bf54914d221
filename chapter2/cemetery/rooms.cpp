// The start code of the cemetery's rooms whose build hangs on the cemetery's own creatures: the
// maze keeps its demon only once solved, and the tomb sets out its reflection, its key and the
// bleeding by the score.

#include "chapter2/cemetery/props.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/demons/guardians.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"

#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

/// What every room of the chapter does first: its views, its pause controller, a fresh draw.
void opening(engine::World& w) {
    shell::views(w);
    w.create<CH2_pauseHANDLER>(0, 0);
}

void hideHands(engine::World& w) {
    w.each<CH2_deadHand>([](CH2_deadHand& hand) { hand.alpha = 0; });
}

/// The reflection stands above the glass until the room places it.
constexpr double reflectionY = -300;

} // namespace

const engine::RoomStart cemA1{rm_CH2_cemA1, [](engine::World& w) {
                                  opening(w);
                                  if (ch2(w).CH2_MAZEMASTER == 0) w.destroy<CH2_mazeDemon>();
                                  hideHands(w);
                              }};

const engine::RoomStart cemA3{rm_CH2_cemA3, [](engine::World& w) {
                                  opening(w);
                                  hideHands(w);
                              }};

const engine::RoomStart tomb{rm_CH2_tomb, [](engine::World& w) {
                                 opening(w);
                                 const double mid = w.roomWidth() / 2.0;
                                 createNamed(w, "CH2_mirrorJohn", mid, reflectionY);
                                 w.create<CH2_blackScrn>(0, 0);
                                 w.sound().stopAll();
                                 const CH2State& s = ch2(w);
                                 const bool wounded = s.CH2_CEMSCORE == CH2_BEAUT_TOMB::wounded &&
                                                      s.CH2_LILGATE == 0;
                                 if (wounded && s.CH2_HASKEY == 0)
                                     w.create<CH2_key>(mid, CH2_key::inTomb);
                                 if (wounded && !w.exists<CH2_bloodEmitter>())
                                     w.create<CH2_bloodEmitter>(0, 0, 0);
                                 CH2_writeSave(w, true);
                                 kit::lowerCross(w);
                             }};

} // namespace chapter2
