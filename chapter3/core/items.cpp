/*
 * Gives the chapter's items their rows of flags, sound and picture, and decides what follows a
 * pickup: the item's line if it has one, otherwise John's freedom to walk.
 */
#include "chapter3/core/items.hpp"

#include "chapter3/core/john.hpp"

#include "assets/chapter3/sprites.hpp"
#include "assets/hub/sfx.hpp"

namespace chapter3 {

namespace {

/// Drawn in the room at the room's scale; the pause menu shows the same picture.
constexpr double roomScale = 6.75;

} // namespace

constinit shell::Hook<ItemLine> crowbarLine{"John's line as he takes the crowbar"};

bool item::takenBy(const kit::Player& player) const { return player.is<john>(); }

void item::taken(kit::Player& player) {
    // An item may have no hook at all, or a hook whose say is null; both fall through to the
    // release below. Once a line is made, canmove is left for it to give back.
    if (const auto* said = line(); said && (*said)->say) {
        (*said)->say(world());
        return;
    }
    // No line to let him go: he walks on.
    player.canmove = 1;
}

// The extern declaration in the header gives this constexpr row external linkage; without it the
// row would be local to this file and the header's &crowbarRow would not link.
constexpr kit::ItemRow<CH3State> crowbarRow{.awayWhile = {&CH3State::HASCROWBAR},
                                            .carried = &CH3State::HASCROWBAR,
                                            .lowersCross = true,
                                            .sound = sfx_itempickup,
                                            .stops = true,
                                            .depth = kit::ItemDepth::floor,
                                            .picture = spr_crowbar,
                                            .scale = roomScale};

// The second flag keeps the key away once it is used up at the door and HASKEY is cleared; the
// maintenance key works the same way.
constexpr kit::ItemRow<CH3State> keyRow{.awayWhile = {&CH3State::HASKEY, &CH3State::LISAAPTDOOR},
                                        .carried = &CH3State::HASKEY,
                                        .sound = sfx_itempickup,
                                        .picture = spr_key,
                                        .scale = 1}; // drawn at its own size
constexpr kit::ItemRow<CH3State> maintKeyRow{
    .awayWhile = {&CH3State::MAINTKEY, &CH3State::MAINTDOOR},
    .carried = &CH3State::MAINTKEY,
    .sound = sfx_itempickup,
    .picture = spr_maintKey,
    .scale = roomScale};

VORSA_OBJECT(item);
VORSA_OBJECT(crowbar);
VORSA_OBJECT(key);
VORSA_OBJECT(maintKey);

} // namespace chapter3
