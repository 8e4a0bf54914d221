/*
 * Gives the roadside trees of a drive their pictures, movement and end. Rooms register pictures
 * through RoadTreesFill, and a tree looks its own up by room and kind as it is created. The two
 * families move by separate rules, and the last two functions bundle four types of one family with
 * an x.
 */
#include "chapter3/core/trees.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include <vector>

namespace chapter3 {

namespace {

std::vector<RoadTrees>& roads() {
    // Built on first use, so a RoadTreesFill with static storage can add to it whatever order the
    // source files initialise in.
    static std::vector<RoadTrees> list;
    return list;
}

/// The picture of a kind of tree in the room's drive; none where the room gives none.
engine::SpriteId roadPicture(const engine::World& w, int kind) {
    // The first entry for a room wins; kind must be a valid index into its pictures.
    for (const RoadTrees& r : roads())
        if (r.room == w.room()) return r.pictures[static_cast<std::size_t>(kind)];
    return {};
}

/// How wide the tree is drawn.
double spriteWidth(const engine::Instance& tree) {
    const auto* info = tree.world().sprite(tree.sprite);
    return info ? info->width * static_cast<double>(info->pixelSize) * tree.xscale : 0;
}

} // namespace

RoadTreesFill::RoadTreesFill(RoadTrees trees) { roads().push_back(trees); }

void roadTree::created() {
    // Without a picture for the room, the tree keeps the sprite it has.
    if (const auto picture = roadPicture(world(), kind()); picture.valid()) sprite = picture;
    frameSpeed = 0;
    setHspeed(pace);
    depth = -y;
}

void roadTree::step() {
    // In a room 1920 wide, a tree drawn 200 wide goes once x passes 2120.
    if (x > world().roomWidth() + spriteWidth(*this)) destroy();
}

void reverseTree::created() {
    sprite = roadPicture(world(), kind());
    frameSpeed = 0;
    setHspeed(-kit::drivePace);
    depth = -y;
    if (x < -spriteWidth(*this)) destroy();
}

kit::RoadsideTrees westwardTrees(double x) {
    using engine::Type;
    return {{Type::of<tree00>(), Type::of<tree01>(), Type::of<tree02>(), Type::of<tree03>()}, x};
}

kit::RoadsideTrees eastwardTrees(double x) {
    using engine::Type;
    return {{Type::of<reverseTree00>(), Type::of<reverseTree01>(), Type::of<reverseTree02>(),
             Type::of<reverseTree03>()},
            x};
}

VORSA_OBJECT(roadTree);
VORSA_OBJECT(tree00);
VORSA_OBJECT(tree01);
VORSA_OBJECT(tree02);
VORSA_OBJECT(tree03);
VORSA_OBJECT(tree00DEAD);
VORSA_OBJECT(tree01DEAD);
VORSA_OBJECT(tree02DEAD);
VORSA_OBJECT(tree03DEAD);
VORSA_OBJECT(reverseTree);
VORSA_OBJECT(reverseTree00);
VORSA_OBJECT(reverseTree01);
VORSA_OBJECT(reverseTree02);
VORSA_OBJECT(reverseTree03);

} // namespace chapter3
