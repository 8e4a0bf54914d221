#pragma once
// The trees by the road in the chapter's drives: made left of the room, they slide right past
// a car heading west at 40 px a step and go once they are past the right edge; on the way home
// the car heads east and they come in from the right and slide left. In the 1986 drive each
// shows a tree of that autumn; the drives between days give theirs with their rooms.

#include "kit/road_drive.hpp"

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
    static constexpr double pace = kit::drivePace;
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

/// A tree that slides left past a car heading east. One made already past the left edge is
/// gone at once; the others go on until the room ends.
struct reverseTree : engine::Object<reverseTree> {
    virtual int kind() const = 0;
    void created() override;
};
template <class Self, int N> struct reverseTreeOf : engine::Object<Self, reverseTree> {
    int kind() const override { return N; }
};
struct reverseTree00 : reverseTreeOf<reverseTree00, 0> {};
struct reverseTree01 : reverseTreeOf<reverseTree01, 1> {};
struct reverseTree02 : reverseTreeOf<reverseTree02, 2> {};
struct reverseTree03 : reverseTreeOf<reverseTree03, 3> {};

/// The four trees going by a car heading west, made at x.
kit::RoadsideTrees westwardTrees(double x);
/// The four going by a car heading east.
kit::RoadsideTrees eastwardTrees(double x);

} // namespace chapter3
