// The church's basement: four rooms under the nave, the floor of stones in the third, and the
// back stair up into the night.

#include "chapter2/church/ghost.hpp"
#include "chapter2/music.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

/// The first time down, the play is kept twice over, as it always has been. The ghost's
/// handlers stay upstairs.
const engine::RoomStart basement{rm_CH2_basement, [](engine::World& w) {
                                     w.sound().stopAll();
                                     opening(w);
                                     endHaunting(w);
                                     saveOnce(w, ch2(w).CH2_ENTERBASEMENT, true);
                                     saveOnce(w, ch2(w).CH2_SAVEBASEMENT, true);
                                 }};

const engine::RoomStart basement02{rm_CH2_basement02, [](engine::World& w) {
                                       opening(w);
                                       stopIfPlaying(w, countDownTune);
                                   }};
const engine::RoomStart basement03{rm_CH2_basement03, &plainOpening};
const engine::RoomStart basement04{rm_CH2_basement04, &plainOpening};

} // namespace

} // namespace chapter2
