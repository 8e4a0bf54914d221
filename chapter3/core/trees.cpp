#include "chapter3/core/trees.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include <vector>

namespace chapter3 {

namespace {

std::vector<RoadTrees>& roads() {
    static std::vector<RoadTrees> list;
    return list;
}

} // namespace

RoadTreesFill::RoadTreesFill(RoadTrees trees) { roads().push_back(trees); }

void roadTree::created() {
    for (const RoadTrees& r : roads())
        if (r.room == world().room()) sprite = r.pictures[static_cast<std::size_t>(kind())];
    frameSpeed = 0;
    setHspeed(pace);
    depth = -y;
}

void roadTree::step() {
    const auto* info = world().sprite(sprite);
    const double wide = info ? info->width * static_cast<double>(info->pixelSize) * xscale : 0;
    if (x > world().roomWidth() + wide) destroy();
}

void plantTree(engine::World& world, double x, double y) {
    switch (world.random().range(0, 3)) {
    case 0:
        world.create<tree00>(x, y);
        break;
    case 1:
        world.create<tree01>(x, y);
        break;
    case 2:
        world.create<tree02>(x, y);
        break;
    default:
        world.create<tree03>(x, y);
        break;
    }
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

} // namespace chapter3
