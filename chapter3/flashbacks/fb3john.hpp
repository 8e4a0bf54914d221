#pragma once
// John as he was in 1986, in the house he walks again in his dreams: the figure drawn in his
// place while the dream lasts, with the coat and the younger face of that year. It stands where
// he came in, in his own sprite, until he first moves or raises the cross; from then on it goes
// where he goes in the poses of 1986. John himself walks hidden underneath.

#include "kit/stand_in.hpp"

#include "engine/object.hpp"

namespace chapter3 {

struct CH3_FBcrossJohn : engine::Object<CH3_FBcrossJohn, kit::johnStandIn> {
    static constexpr bool persistentByDefault = true;
    /// 0 until John first moves or holds the cross, then 1.
    int beginInput = 0;
    double pace() const override;
    void created() override;
    void endStep() override;
    void destroyed() override;
};

/// Lets John move again in the dream house: while the figure of 1986 stands in for him he stays
/// hidden under it, else he shows.
void freeJohnInTheDream(engine::World& world);
/// The figure of 1986 where John stands, unless one already stands in for him.
void dreamFigure(engine::World& world);

} // namespace chapter3
