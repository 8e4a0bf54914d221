// The drainage ditch from the clearing to the county road, and the candy tunnel at its head.
// The wretch's way over the overpass comes with the wretch.

#include "chapter2/rooms/opening.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

const engine::RoomStart ditchSecret{rm_CH2_drainageDitch_secret, &plainOpening};
const engine::RoomStart ditchA{rm_CH2_drainageDitch_a, &plainOpening};
const engine::RoomStart ditchB{rm_CH2_drainageDitch_b, &plainOpening};
const engine::RoomStart candyTunnel{rm_CH2_candyTunnel, &plainOpening};

} // namespace

} // namespace chapter2
