#pragma once
// What the witch leaves about her in the last battle: the three false witches that stand round
// John with her while she makes up her mind, and the star under his feet.

#include "kit/pentagram.hpp"

#include "engine/object.hpp"

#include <utility>

namespace chapter2 {

/// How far from John she and her decoys stand round him: farther at her last shape.
double decoyReach(int morph);
/// The point on one side of John: 0 above him, 1 right, 2 below, 3 left.
std::pair<double, double> surroundPoint(int side, double px, double py, double reach);

/// A false witch of her surround. Still, on her first frame, it keeps its side of John until she
/// charges; it neither wounds nor can be wounded. She alone moves as she waits.
struct CH2_fakeWitch : engine::Object<CH2_fakeWitch> {
    /// A decoy further than this above, right of, below or left of John keeps that side.
    static constexpr double sideSlack = 10;
    void created() override;
    void step() override;

private:
    int side() const;
};

/// The star she traces round John.
struct CH2_witchPentagram : engine::Object<CH2_witchPentagram, kit::pentagramMark> {
    bool witchTracing() const override;
    engine::SpriteId picture() const override;
};

} // namespace chapter2
