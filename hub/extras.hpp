#pragma once
// The extras: survival once it is earned, the title intro again, and the credits, which also
// close chapter 3.

#include "hub/menu_screen.hpp"

#include <string>

namespace hub {

struct ZQ_EXTRASHANDLER : engine::Object<ZQ_EXTRASHANDLER, hubMenuLayout> {
    static constexpr int survivalRow = 1;
    std::span<const MenuRow> rows() const override;
    void back() override;
};

/// The credits, rising 9 px a step for 2565 steps; held confirm runs them four times faster.
struct ZQ_credits : engine::Object<ZQ_credits> {
    static constexpr int length = 2565;
    /// Back leaves two steps before the end, so the end comes on the next step.
    static constexpr int backLeaves = 2563;
    static constexpr double rise = 9, hurriedStepRate = 60;

    void created() override;
    void step() override;
    void draw() override;

    int t = 0;
    engine::RoomId nextRoom;
    std::string credits;
};

} // namespace hub
