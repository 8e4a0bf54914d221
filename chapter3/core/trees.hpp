#pragma once
// The trees by the road in the chapter's drives: made left of the room, they slide right past
// the car at 40 px a step and go once they are past the right edge. In the 1986 drive each shows
// a tree of that autumn; the drives between days give theirs with their rooms.

#include "engine/object.hpp"

#include <array>

namespace chapter3 {

/// The pictures of the four trees in a road room.
struct RoadTrees {
    engine::RoomId room;
    std::array<engine::SpriteId, 4> pictures;
};
/// Adds a road room's trees, from the file of its drive.
struct RoadTreesFill {
    explicit RoadTreesFill(RoadTrees trees);
};

struct roadTree : engine::Object<roadTree> {
    static constexpr double pace = 40;
    virtual int kind() const = 0;
    void created() override;
    void step() override;
};
template <class Self, int N> struct treeOf : engine::Object<Self, roadTree> {
    int kind() const override { return N; }
};
struct tree00 : treeOf<tree00, 0> {};
struct tree01 : treeOf<tree01, 1> {};
struct tree02 : treeOf<tree02, 2> {};
struct tree03 : treeOf<tree03, 3> {};
// The same trees, bare: only the 1986 drive has them.
struct tree00DEAD : treeOf<tree00DEAD, 0> {};
struct tree01DEAD : treeOf<tree01DEAD, 1> {};
struct tree02DEAD : treeOf<tree02DEAD, 2> {};
struct tree03DEAD : treeOf<tree03DEAD, 3> {};

/// One of the four trees, chosen by the world's random draw, at (x, y).
void plantTree(engine::World& world, double x, double y);

} // namespace chapter3
