// The placed pieces of the dark rooms' pictures, and the stairwells' floors.

#include "chapter3/apartments/dark_art.hpp"

#include "chapter3/core/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/apartments.hpp"

#include <charconv>
#include <string_view>

namespace chapter3 {

// Turns rows of picture and depth into the still pieces that make up the dark rooms. On creation a
// piece asks its own type for both through virtual calls, which the darkArt template answers from
// the row it was given. The stairwell pictures go one step further and choose a frame from the
// room name kept in LASTROOM.
void darkRoomArt::created() {
    sprite = picture();
    frameSpeed = 0;
    depth = layer();
}

const DarkArtRow laundryFloor{spr_BEAUT_B1a, floorArtDepth};
const DarkArtRow laundryWalls{spr_WALL_B1a, wallArtDepth};
// A foot on art row 76 sorts at -76 * 6.75 = -513, between the floor's 1000 and the walls' -2000;
// the basket's row 128 gives -864, in front of the washers.
const DarkArtRow washerRow{spr_washer, footDepth(76)};
const DarkArtRow dryerRow{spr_dryer, footDepth(76)};
const DarkArtRow basketRow{spr_laundryBasket, footDepth(128)};
const DarkArtRow chairRow{spr_2AdiningChair, footDepth(116)};

const DarkArtRow rightWell{spr_BEAUT_stairsR, floorArtDepth};
const DarkArtRow rightWalls{spr_WALL_stairsR, wallArtDepth};
const DarkArtRow rightDivider{spr_stairsR_dividingWall, footDepth(98)};
const DarkArtRow leftWell{spr_BEAUT_stairsL, floorArtDepth};

const DarkArtRow hiddenFloor{spr_BEAUT_INT2Aa, floorArtDepth};
const DarkArtRow hiddenWalls{spr_WALLS_INT2Aa, wallArtDepth};
const DarkArtRow twoBFloor{spr_BEAUT_INT2B, floorArtDepth};
const DarkArtRow twoBWalls{spr_WALLS_INT2B, wallArtDepth};
const DarkArtRow twoBBox{spr_INTB_box, footDepth(53)};

int stairwellPair(const engine::World& world, int lowestFloor) {
    // The corridors are rm_<floor><A or B>.
    std::string_view from = ch3(world).LASTROOM;
    constexpr std::string_view corridor = "rm_";
    if (!from.starts_with(corridor)) return 0;
    from.remove_prefix(corridor.size());
    int floor = 0;
    // Parsing stops at the letter, so "rm_4B" yields 4.
    const auto [end, fault] = std::from_chars(from.data(), from.data() + from.size(), floor);
    // A name with no number after the prefix, or a floor below the lowest, falls back to the first
    // pair.
    if (fault != std::errc{} || floor < lowestFloor) return 0;
    // Whole division puts two floors on one frame: on the right 3 and 4 both give 1, on the left 4
    // and 5 do.
    return (floor - lowestFloor) / 2;
}

namespace {
/// The right stairwell joins 1 and 2 at its lowest; the left one 2 and 3.
constexpr int rightLowest = 1, leftLowest = 2;
} // namespace

void BEAUT_stairsR::created() {
    darkRoomArt::created();
    // The base has set frameSpeed to 0, so this frame stays.
    frame = stairwellPair(world(), rightLowest);
}

void BEAUT_stairsL::created() {
    darkRoomArt::created();
    frame = stairwellPair(world(), leftLowest);
}

VORSA_OBJECT(darkRoomArt);
VORSA_OBJECT(BEAUT_B1a);
VORSA_OBJECT(WALL_B1a);
VORSA_OBJECT(washer);
VORSA_OBJECT(dryer);
VORSA_OBJECT(laundryBasket);
// A C++ name cannot begin with a digit, so the registered name is given separately.
VORSA_OBJECT_NAMED(obj_2AdiningChair, "2AdiningChair");
VORSA_OBJECT(BEAUT_stairsR);
VORSA_OBJECT(WALL_stairsR);
VORSA_OBJECT(stairsR_dividingWall);
VORSA_OBJECT(BEAUT_stairsL);
VORSA_OBJECT(BEAUT_INT2Aa);
VORSA_OBJECT(WALLS_INT2Aa);
VORSA_OBJECT(BEAUT_INT2B);
VORSA_OBJECT(WALLS_INT2B);
VORSA_OBJECT(INTB_box);

} // namespace chapter3
