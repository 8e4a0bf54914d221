/*
 * Registers chapter 2's overlays and defines the two that need more than a fixed row from the
 * header.
 */
#include "chapter2/overlays.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

void CH2_saving::draw() {
    if (world().room() == rm_CH2_cemC3) return;
    shell::overlay::draw();
}

// Starts fully opaque; the flicker is tied to the scare tune, the same one that the pause menu
// silences on resuming.
const shell::OverlayRow& CH2_fadey::row() const {
    static constexpr shell::OverlayRow cover{.alpha = 1,
                                             .end = shell::OverlayEnd::flickers,
                                             .depth = fadeDepth,
                                             .flickersWhile = tunes_mikescreen};
    return cover;
}

VORSA_OBJECT(CH2_fadeFromBlack);
VORSA_OBJECT(CH2_fadeFromBlackFAST);
VORSA_OBJECT(CH2_fadeToBlack);
VORSA_OBJECT(CH2_blackScrn);
VORSA_OBJECT(CH2_plainBlack);
VORSA_OBJECT(CH2_saving);
VORSA_OBJECT(CH2_fadey);

} // namespace chapter2
