#pragma once
// The hub's home screen, and chapter select with the marathon: chapters 1 to 3 in one run.

#include "hub/menu_screen.hpp"

namespace hub {

struct ZQ_mainMenuHANDLER : engine::Object<ZQ_mainMenuHANDLER, hubMenuLayout> {
    static constexpr int quitRow = 5;
    std::span<const MenuRow> rows() const override;
    void back() override;
    bool backEndsStep() const override { return true; }
    std::string fixedHint() const override { return "v1.666"; }
};

struct ZQ_beginHANDLER : engine::Object<ZQ_beginHANDLER, hubMenuLayout> {
    static constexpr int marathonRow = 4;
    std::span<const MenuRow> rows() const override;
    void back() override;
    bool armingEndsStep() const override { return false; }
};

} // namespace hub
