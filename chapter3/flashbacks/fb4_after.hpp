#pragma once
// Where the last night in the 1986 house lets John go: the second gates under the daycare, where
// he comes to lying on the stone after the trip, and the two rooms October 31 opens on, his own
// bedroom on the night of the storm and the room where Gary waits to talk.

#include "engine/object.hpp"

namespace chapter3 {

/// John lying where the trip dropped him in the second gates room. It is made in the step that
/// sends him there, so it comes along into the room; while it lies he is out of sight and
/// still, and then he gets up, the underworld's tune comes back and the game is saved.
struct JohnSlumped : engine::Object<JohnSlumped> {
    static constexpr bool persistentByDefault = true;
    /// Steps he lies before he gets up.
    static constexpr int liesFor = 45;
    int t = 0;
    void created() override;
    void step() override;
};

} // namespace chapter3
