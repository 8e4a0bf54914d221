#pragma once
// What an instance that steers round furniture is told and keeps: small enough for the object
// header, which holds it in every instance.

namespace engine {

struct SteerSettings {
    double maxTurn = 30;    ///< degrees the heading may change in one step
    double turnStep = 10;   ///< degrees between the headings tried
    double lookAhead = 3;   ///< steps along a heading that must be clear before it is taken
    bool turnOnSpot = true; ///< may turn without moving when no heading in reach is clear
};

/// What a steering instance carries from step to step. `direction` is its heading; the rest is
/// how it is going round an obstacle, if it is.
struct SteerState {
    double direction = 0;
    bool skirting = false; ///< going round something, keeping it on one side
    int side = 0;          ///< +1 turning counter-clockwise away from it, -1 clockwise
    double skirtFrom = 0;  ///< distance to the goal where the skirting began
};

} // namespace engine
