// The drainage ditch from the clearing to the county road, and the candy tunnel at its head.

#include "chapter2/clearing/wretch.hpp"
#include "chapter2/rooms/opening.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

const engine::RoomStart ditchSecret{rm_CH2_drainageDitch_secret, &plainOpening};
const engine::RoomStart ditchA{rm_CH2_drainageDitch_a, &plainOpening};
// Come up by the bank onto the overpass, the wretch stays the wretch on the road: the marks
// that would end its shape are taken away.
const engine::RoomStart ditchB{rm_CH2_drainageDitch_b, [](engine::World& w) {
                                   plainOpening(w);
                                   const auto* wretch = w.first<CH2_wretch>();
                                   if (wretch && wretch->overpass == 1)
                                       w.destroy<CH2_wretchOverpassTrig>();
                               }};
const engine::RoomStart candyTunnel{rm_CH2_candyTunnel, &plainOpening};

} // namespace

} // namespace chapter2
