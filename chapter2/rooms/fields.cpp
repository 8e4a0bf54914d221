// The trail from John's house through the corn to the cemetery's gates, and the lost rooms of
// the fields around it.

#include "chapter2/music.hpp"
#include "chapter2/rooms/opening.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

constexpr double layerFadeMs = 2000;

/// The first room of the trail: John starts up it with his cross down.
const engine::RoomStart trail01{rm_CH2_trail01, [](engine::World& w) {
                                    opening(w);
                                    lowerLight(w);
                                }};

/// The second layer of the fields' music thins out on the open trail...
const engine::RoomStart trail02{rm_CH2_trail02, [](engine::World& w) {
                                    opening(w);
                                    if (w.sound().gain(cornfieldB) > 0)
                                        w.sound().setGain(cornfieldB, 0, layerFadeMs);
                                }};

/// ... and comes back at the gates; a fade still under way is left to run.
const engine::RoomStart cemGates{rm_CH2_cemGates, [](engine::World& w) {
                                     opening(w);
                                     if (w.sound().gain(cornfieldB) == 0)
                                         w.sound().setGain(cornfieldB, 1, layerFadeMs);
                                 }};

const engine::RoomStart lostA{rm_CH2_lost_a, &plainOpening};
const engine::RoomStart lostB{rm_CH2_lost_b, &plainOpening};
const engine::RoomStart lostCorn{rm_CH2_lost_corn, &plainOpening};
const engine::RoomStart lostC{rm_CH2_lost_c, &plainOpening};

} // namespace

} // namespace chapter2
