#pragma once
// The screen that tells the player what a play has earned: new borders, screen filters, ways
// to play and options, one row for each kind that grew, each told once. On the boot road it
// leads on to the maker's logo; on the way back from a chapter the game then starts over.

#include "engine/object.hpp"

#include <array>
#include <string>

namespace hub {

struct ZQ_unlocksHANDLER : engine::Object<ZQ_unlocksHANDLER> {
    /// The step of the first kind's row; each row shown holds the next kind back 10 steps.
    static constexpr int firstMoment = 18, rowDelay = 10;
    /// The screen ends 40 steps after the last kind's moment.
    static constexpr int endsAt = 88;
    static constexpr double rowTop = 425, rowPitch = 120;
    static constexpr double iconsY = 250, iconGap = 162;

    void created() override;
    void step() override;
    void draw() override;

    int newTotals_CBG = 0, newTotals_shaders = 0, newTotals_modes = 0, newTotals_options = 0;
    int t = 0;
    /// `line1` to `line4`, `drawText1` to `drawText4` and `unlock1` to `unlock4`: the text
    /// chosen for each kind, the text drawn for it, and whether its row is shown.
    std::array<std::string, 4> line{}, drawTexts{};
    std::array<int, 4> unlock{};
    engine::RoomId nextRoom;

private:
    void announce(int kind);
    void end();
    bool ended_ = false;
};

/// A picture standing on the announcement; the room says which.
struct ZQ_newUnlocksIcon : engine::Object<ZQ_newUnlocksIcon> {
    void created() override;
    void setting(const engine::RoomSetting& s) override;
};

} // namespace hub
