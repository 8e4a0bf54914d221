#pragma once
// debugBoi, the controller that lives in every room from the first step to the end: it keeps
// the storefront alive, sets the step rate from the speed factor of the chapter being played,
// hands the storefront its screenshots and keeps track of the pads. Beside it, `nobody` (the
// filter that is none) and the whole-game restart.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string>

namespace shell {

/// The base step rate of the game; chapters run at 1, 2 or 4 times it.
inline constexpr double baseStepRate = 15;

struct debugBoi : engine::Object<debugBoi> {
    static constexpr bool persistentByDefault = true;

    void created() override;
    void step() override;
    void draw() override {}
    void padConnected(int slot) override;
    void padDisconnected(int slot) override;
    void gameEnd() override;
};

/// Stands for "no screen filter": it removes itself as soon as it is made.
struct nobody : engine::Object<nobody> {
    void created() override;
    void draw() override {}
};

/// Restarts the whole game in its first room. Audio groups stay loaded, and the storefront
/// stays up.
void ZQ_restartGame(engine::World& world);

/// The file name of a screenshot taken at a moment: "VORSA_2024-1-5-9-7-3.png".
/// The `copy`th shot taken in the same second gets "_2", "_3"... after the seconds, so that no
/// shot is ever saved over another.
std::string screenshotName(const engine::LocalTime& t, int copy = 1);

} // namespace shell
