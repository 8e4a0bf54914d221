// The girl of the house: the cross against her wait and stalk, her grip, and her ring, where
// only the real one of the four counts.
#include "tools/route/moves.hpp"

#include "chapter1/house/girl.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

namespace route {

bool fightGirl(Run& run, const Body& j) {
    using Phase = chapter1::CH1_girlNME::Phase;
    auto* girl = run.world.first<chapter1::CH1_girlNME>();
    if (!girl) return false;
    if (!j || j.walker->canmove != 1) return true;
    const bool lit = chapter1::holyOn(run.world) == 1;
    const auto& facings = chapter1::johnFacings();
    switch (girl->phase) {
    case Phase::hidden:
    case Phase::stalk:
    case Phase::stun:
        // Wherever she waits, she comes straight at him: meet her with the cross.
        crossToward(run, j, facings, facingAt(j, facings, girl->x, girl->y), lit);
        return true;
    case Phase::surround:
        crossToward(run, j, facings, postFacing(girl->pos), lit);
        return true;
    case Phase::grab:
        // She holds him from above.
        crossToward(run, j, facings, Facing::up, lit);
        return true;
    case Phase::flee:
    case Phase::grabFlee:
    case Phase::lunge:
        return true;
    }
    return true;
}

} // namespace route
