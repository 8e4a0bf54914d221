#pragma once
// The boot: the first room applies the stored settings and languages, and the loader shows the
// start-up listing of an old computer while it reads the progress files and loads the hub's
// sounds. After a whole-game restart it hands over at once.

#include "engine/object.hpp"

#include <string>
#include <string_view>

namespace shell {

/// The audio group of the hub's sounds and music. Once it is loaded, a boot is a restart.
inline constexpr std::string_view hubAudioGroup = "ZQ";

struct ZQ_initLoad : engine::Object<ZQ_initLoad> {
    /// The number the listing settles on as free memory.
    static constexpr int freeBytes = 19870921;
    static constexpr int openingSteps = 15;

    enum class Phase { scriptures, blessings, hymns, summoning, summoned, gary };

    void created() override;
    void step() override;
    void draw() override;

    int i = 0;
    int bytes = 0;
    Phase phase = Phase::scriptures;
    int j = 0;
    int hymnsProg = 0;
    int g = 0;
    std::string line8, line9, line10, line11, line13, garyLine;
    std::string dots8, dots9, dots11;

private:
    void runPhase();
    void endListing();
};

} // namespace shell
