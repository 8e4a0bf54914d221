// The cemetery's nine plots, the tomb under B2, and the way on through the trees to the church.

#include "chapter2/cemetery/props.hpp"
#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/demons/guardians.hpp"
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

void withCornfield(engine::World& w) {
    opening(w);
    cornfieldLayers(w);
}

/// The maze's demon is let loose in A1 only once the maze is solved.
const engine::RoomStart cemA1{rm_CH2_cemA1, [](engine::World& w) {
                                  opening(w);
                                  if (ch2(w).CH2_MAZEMASTER == 0) w.destroy<CH2_mazeDemon>();
                                  hideDeadHands(w);
                              }};

/// Every attempt at the maze begins here, at nothing.
const engine::RoomStart cemA2{rm_CH2_cemA2, [](engine::World& w) {
                                  withCornfield(w);
                                  ch2(w).CH2_MAZEPATH = 0;
                              }};

const engine::RoomStart cemA3{rm_CH2_cemA3, [](engine::World& w) {
                                  opening(w);
                                  hideDeadHands(w);
                              }};
const engine::RoomStart cemB1{rm_CH2_cemB1, &plainOpening};
/// Once the mirror has freed the spirits, the railing across the east walk is gone.
const engine::RoomStart cemB2{rm_CH2_cemB2, [](engine::World& w) {
                                  opening(w);
                                  if (ch2(w).CH2_MIRROR > 0) w.destroy<CH2_v_fenceBarrier>();
                              }};
const engine::RoomStart cemB3{rm_CH2_cemB3, &plainOpening};
const engine::RoomStart cemC1{rm_CH2_cemC1, &plainOpening};
const engine::RoomStart cemC2{rm_CH2_cemC2, &withCornfield};

/// The first time John comes into C3 after the C2 gate has opened, the play is kept, quietly.
const engine::RoomStart cemC3{rm_CH2_cemC3, [](engine::World& w) {
                                  withCornfield(w);
                                  CH2State& s = ch2(w);
                                  if (s.CH2_C2GATETRIG == 1 && s.CH2_C2GATESAVE == 0) {
                                      s.CH2_C2GATESAVE = 1;
                                      CH2_writeSave(w, false);
                                  }
                              }};

/// The Holt tomb: black, silent, kept on every entry, and his cross down; the mirror, the key
/// and the bleeding by the score.
const engine::RoomStart tomb{rm_CH2_tomb, [](engine::World& w) {
                                 opening(w);
                                 w.create<CH2_blackScrn>(0, 0);
                                 w.sound().stopAll();
                                 setOutTomb(w);
                                 CH2_writeSave(w, true);
                                 if (w.exists<CH2_holy>()) lowerLight(w);
                             }};

const engine::RoomStart realCemB1{rm_CH2_realCemB1, &plainOpening};
const engine::RoomStart treeDemon{rm_CH2_treeDemon, &plainOpening};
const engine::RoomStart trees{rm_CH2_trees, &plainOpening};

} // namespace

} // namespace chapter2
