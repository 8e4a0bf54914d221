#pragma once
// What is said in the basement of 4C and in the hallway: Father Garcia and the boy at his
// bedside (dialogue lines 0 to 7), and Garcia as Mike goes for the window (8 to 10). Each line
// lasts while its voice does.

#include "chapter2/lines.hpp"

namespace chapter2 {

struct CH2_dial_howAreU : engine::Object<CH2_dial_howAreU, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_wannaGoHome : engine::Object<CH2_dial_wannaGoHome, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_uCantGoHome : engine::Object<CH2_dial_uCantGoHome, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_mommAndDaddy : engine::Object<CH2_dial_mommAndDaddy, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_makeUBetter : engine::Object<CH2_dial_makeUBetter, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_revealThyName : engine::Object<CH2_dial_revealThyName, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_dial_uKnowNothing : engine::Object<CH2_dial_uKnowNothing, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_garcia_diosMio : engine::Object<CH2_garcia_diosMio, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_garcia_uCantHide : engine::Object<CH2_garcia_uCantHide, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};
struct CH2_garcia_drinkWrath : engine::Object<CH2_garcia_drinkWrath, CH2_spokenLine> {
    const kit::LineRules& rules() const override;
};

/// Mike's warning. When it has been said, the cellar's music rises out of silence.
struct CH2_dial_theyllKillU : engine::Object<CH2_dial_theyllKillU, CH2_spokenLine> {
    static constexpr double riseMs = 10000;
    const kit::LineRules& rules() const override;
    void ended() override;
};

} // namespace chapter2
