// The way out of Lisa's back room, down through its doorway into her front room; the way in is
// a row of the flats'. The stairs down to the basement hold the first possession's spirit, and
// the building's rooms bring their own rows.

#include "chapter3/core/warps.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/lisa.hpp"

namespace chapter3 {

namespace {

const kit::WarpRow backRoomRows[] = {
    {.room = rm_boss, .down = rm_INT5Aa},
};
const kit::WarpTable backRoom{.rows = backRoomRows, .arrival = indoors, .moveWithoutRow = false};
const WarpFill backRoomWays{WarpGroup::second, backRoom};

} // namespace

} // namespace chapter3
