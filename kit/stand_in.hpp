#pragma once
// A double of the player: a figure drawn in his place (Father Garcia in chapter 2's opening, the
// wretch by the ditch, John crawling or burning in the scenes) while the mode's player, hidden,
// still does the walking underneath. The double copies his position and facing; while it stands
// in, the player walks at its pace.

#include "engine/object.hpp"

namespace kit {

struct johnStandIn : engine::Object<johnStandIn> {
    /// px a step the player walks while this double stands in for him.
    virtual double pace() const = 0;
    /// The double keeps its footing on ground that slopes away (the wretch on the ditch's
    /// banks), so the slope does not carry the player under it.
    virtual bool keepsFooting() const { return false; }
};

} // namespace kit
