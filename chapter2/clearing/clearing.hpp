#pragma once
// The clearing past the church, where the Quorvane burned the seven of 1952. It shows nothing
// but scorched ground and a stake until John has read the clipping lying there: then the bodies
// are there, burnt, the fire stands up again, the robed one and the girl stand in it, and a
// minute's breath later John's own body gives way (his agony, then hell).

#include "chapter2/cemetery/cinematics.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// The seven round the stake: scorched earth (frame 0) until the reveal turns them to the
/// bodies (frame 1). Sixty steps after that John's agony begins.
struct CH2_bodies : engine::Object<CH2_bodies> {
    enum class Stage {
        unseen,   ///< the clipping not yet put down
        revealed, ///< counting the steps to the agony
        agony,    ///< the agony playing, or about to
    };
    static constexpr int hiddenFrame = 0, revealedFrame = 1;
    static constexpr int agonyAfter = 60;
    Stage stage = Stage::unseen;
    int agonyTrig = 0;  ///< 1 once the reveal is seen
    int agonyCount = 0; ///< steps since the reveal, up to 60
    void created() override;
    void step() override;
};

/// The fire of that night round the stake; unseen until the reveal.
struct CH2_flamesAtBodies : engine::Object<CH2_flamesAtBodies> {
    void created() override;
};

/// The robed one beside the fire. In the clearing he waits unseen for the reveal; in the
/// Quorvane's ending he stands in John's yard.
struct CH2_cultist : engine::Object<CH2_cultist> {
    void created() override;
    void step() override { depth = -y; }
};

/// Ada Voss at the stake, unseen until the reveal.
struct CH2_theGirl : engine::Object<CH2_theGirl> {
    void created() override;
    void step() override { depth = -y; }
};

/// John's body breaking in the clearing. It lets the music of the reveal play on, cries out on
/// its cue, and drops him into the first room of hell.
struct CH2_cine_JohnInAgony : engine::Object<CH2_cine_JohnInAgony, CH2_cemCinematic> {
    /// Where John comes to in hell.
    static constexpr double hellX = 480, hellY = 570;
    engine::SpriteId picture() const override;
    void opening() override;
    void reached(int frame) override;
    void finish() override;
};

/// The clearing's moments for the screen filter: the agony playing.
bool agonyScare(const engine::World& world);

} // namespace chapter2
