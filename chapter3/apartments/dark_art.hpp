#pragma once
// The pictures of the rooms the dark takes: the laundry in the basement, the right stairwell,
// the hidden room under 2A and 2B, and 2B itself. Each room is drawn as a few placed pieces, its
// floor and back walls, the walls and what hangs over John, and the things standing in it, so
// that the dark of the laundry and the stairwell can put them out and a peekaboo's kill can take
// them away.

#include "engine/object.hpp"

namespace chapter3 {

/// One piece of a dark room's picture, placed at the room's top left.
struct darkRoomArt : engine::Object<darkRoomArt> {
    void created() override;
    void draw() override { drawSelf(); }
    virtual engine::SpriteId picture() const = 0;
    /// Where it sorts: the room's floor at the back, a wall over John, a thing by its foot.
    virtual double layer() const = 0;
};

/// A piece's picture and where it sorts: the floor behind everything, the walls over John, and
/// a thing that stands on the floor with the figures by the art row its foot is on.
struct DarkArtRow {
    engine::SpriteId picture;
    double depth;
};
inline constexpr double floorArtDepth = 1000, wallArtDepth = -2000;
constexpr double footDepth(double artRow) { return -artRow * 6.75; }

/// A piece made from its row.
template <class Self, const DarkArtRow* Row> struct darkArt : engine::Object<Self, darkRoomArt> {
    engine::SpriteId picture() const override { return Row->picture; }
    double layer() const override { return Row->depth; }
};

// ---- The laundry ------------------------------------------------------------------------------

extern const DarkArtRow laundryFloor, laundryWalls, washerRow, dryerRow, basketRow, chairRow;
struct BEAUT_B1a : darkArt<BEAUT_B1a, &laundryFloor> {};
struct WALL_B1a : darkArt<WALL_B1a, &laundryWalls> {};
/// The coin washers along the front of the long bank of machines.
struct washer : darkArt<washer, &washerRow> {};
/// The dryers stacked at the bank's far end against the wall.
struct dryer : darkArt<dryer, &dryerRow> {};
/// A basket of someone's washing, left on the floor and never fetched.
struct laundryBasket : darkArt<laundryBasket, &basketRow> {};
/// One of Otto Greer's dining chairs from 2A, carried down when he bought new ones.
struct obj_2AdiningChair : darkArt<obj_2AdiningChair, &chairRow> {};

// ---- The stairwells ----------------------------------------------------------------------------

extern const DarkArtRow rightWell, rightWalls, rightDivider, leftWell;
/// The right stairwell as it is between the two floors John came to it from: their numbers on
/// the landings and what their tenants leave out there.
struct BEAUT_stairsR : darkArt<BEAUT_stairsR, &rightWell> {
    void created() override;
};
struct WALL_stairsR : darkArt<WALL_stairsR, &rightWalls> {};
/// The low wall and its rail between the two landings.
struct stairsR_dividingWall : darkArt<stairsR_dividingWall, &rightDivider> {};
/// The left stairwell's picture, told apart floor by floor as the right one is.
struct BEAUT_stairsL : darkArt<BEAUT_stairsL, &leftWell> {
    void created() override;
};

/// Which pair of floors a stairwell joins for John now, by the corridor he came in from: 0 for
/// the lowest pair. A stairwell on the right joins 1 and 2, 3 and 4, ...; on the left 2 and 3,
/// 4 and 5, ...
int stairwellPair(const engine::World& world, int lowestFloor);

// ---- The hidden room and 2B --------------------------------------------------------------------

extern const DarkArtRow hiddenFloor, hiddenWalls, twoBFloor, twoBWalls, twoBBox;
struct BEAUT_INT2Aa : darkArt<BEAUT_INT2Aa, &hiddenFloor> {};
struct WALLS_INT2Aa : darkArt<WALLS_INT2Aa, &hiddenWalls> {};
struct BEAUT_INT2B : darkArt<BEAUT_INT2B, &twoBFloor> {};
struct WALLS_INT2B : darkArt<WALLS_INT2B, &twoBWalls> {};
/// The paint-spattered crate by 2B's back wall.
struct INTB_box : darkArt<INTB_box, &twoBBox> {};

} // namespace chapter3
