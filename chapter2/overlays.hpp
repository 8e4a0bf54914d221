#pragma once
// Chapter 2's fades, black wipe, reading backdrop and saving icon: the shell's rows at the depths
// of the chapter's own ladder, in front of everything in its world. The fades lie in front of
// the scanlines, the wipe behind them, the backdrop and the icon behind the readers.

#include "shell/overlays.hpp"

#include "engine/object.hpp"

#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

inline constexpr auto fadeDepth = shell::fixedDepth(-9995);
inline constexpr auto wipeDepth = shell::fixedDepth(-9775);
inline constexpr double readerDepth = -9750;
inline constexpr auto backdropDepth = shell::fixedDepth(-9700);

inline constexpr auto fadeIn = shell::slowFadeIn.at(fadeDepth);
inline constexpr auto quickFadeIn = shell::quickFadeIn.at(fadeDepth);
inline constexpr auto fadeOut = shell::slowFadeOut.at(fadeDepth);
inline constexpr auto wipe = shell::slidingSheet.at(wipeDepth);
inline constexpr auto backdrop = shell::backdrop.at(backdropDepth);
inline constexpr auto savingIcon = [] {
    auto row = shell::savingIcon.at(backdropDepth);
    row.icon = spr_CH2_saving;
    return row;
}();

/// Black to clear over 45 steps, holding John still until it is gone (unless its creator
/// cleared `unfreeze`).
struct CH2_fadeFromBlack : engine::Object<CH2_fadeFromBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return fadeIn; }
};
struct CH2_fadeFromBlackFAST : engine::Object<CH2_fadeFromBlackFAST, shell::overlay> {
    const shell::OverlayRow& row() const override { return quickFadeIn; }
};
/// Clear to black over 45 steps; black it stays.
struct CH2_fadeToBlack : engine::Object<CH2_fadeToBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return fadeOut; }
};
/// The black wipe that falls off a room just entered.
struct CH2_blackScrn : engine::Object<CH2_blackScrn, shell::overlay> {
    const shell::OverlayRow& row() const override { return wipe; }
};
/// Black behind the readers and the notes viewer.
struct CH2_plainBlack : engine::Object<CH2_plainBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return backdrop; }
};
/// The saving icon, 20 steps in the bottom-left corner; in the cemetery's C3, where the
/// statue moves, it keeps out of the picture.
struct CH2_saving : engine::Object<CH2_saving, shell::overlay> {
    static constexpr double atX = 84, atY = 996;
    const shell::OverlayRow& row() const override { return savingIcon; }
    void draw() override;
};
/// A black cover that scenes set moment by moment; it flickers while the scare music plays.
struct CH2_fadey : engine::Object<CH2_fadey, shell::overlay> {
    const shell::OverlayRow& row() const override;
};

} // namespace chapter2
