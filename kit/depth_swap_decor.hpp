#pragma once
// Room art that the player walks behind in one part of the room and in front of in the rest: a
// lamp hanging over a doorway, a beam, the lip of a wall. While he stands above its line (his y
// less than it) the art is drawn near, over him; elsewhere, and while there is no player, it
// lies at its far depth behind every figure. A mode's piece gives its line and its two depths:
//
//     struct BEAUT_4F : engine::Object<BEAUT_4F, kit::depthSwapDecor> {
//         engine::SpriteId picture() const override { return spr_BEAUT_4Fceiling; }
//         double line() const override { return 270; }
//         double nearDepth() const override { return -1900; }
//     };

#include "engine/asset_id.hpp"
#include "engine/object.hpp"

namespace kit {

struct depthSwapDecor : engine::Object<depthSwapDecor> {
    virtual engine::SpriteId picture() const = 0;
    /// Above this y the player is under it.
    virtual double line() const = 0;
    /// Its depth while he is.
    virtual double nearDepth() const = 0;
    /// Its depth otherwise.
    virtual double farDepth() const { return 0; }
    /// The player is under it now.
    bool over() const;
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
};

} // namespace kit
