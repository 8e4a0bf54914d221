/*
 * Gives the prologue's overlays their looks and controls the flashlight's cone of darkness. The
 * five plain overlays differ only in the constant row each returns. The cone is made at most once,
 * after the flashlight is taken, and from then on it shows or hides itself by the room.
 */
#include "chapter2/prologue/overlays.hpp"

#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/state.hpp"

#include "assets/chapter1/tunes.hpp"

namespace chapter2::prologue {

namespace {

constexpr auto wipe = shell::slidingSheet.at(fadeDepth);
constexpr auto backdrop = shell::backdrop.at(backdropDepth);
// The count runs down from 45 and the black thins at each stop: 1 at first, 0.6 at 30, 0.3 at 15,
// and 0 at the end.
constexpr shell::OverlayRow fadeIn{.count = 45,
                                   .alpha = 1,
                                   .stops = {{{30, 0.6}, {15, 0.3}, {0, 0}}},
                                   .end = shell::OverlayEnd::staysStill,
                                   .depth = fadeDepth};
// The reverse, and quicker: 0.3 at 7, 0.6 at 3, full black at 0. As it stays still at the end, the
// screen remains black while the overlay exists.
constexpr shell::OverlayRow fadeOut{.count = 10,
                                    .alpha = 0,
                                    .stops = {{{7, 0.3}, {3, 0.6}, {0, 1}}},
                                    .end = shell::OverlayEnd::staysStill,
                                    .depth = fadeDepth};
constexpr shell::OverlayRow flickering{.alpha = 1,
                                       .end = shell::OverlayEnd::flickers,
                                       .depth = flickerDepth,
                                       .flickersWhile = tunes_mikescreen};

/// The rooms under the church, where the cone shows.
bool darkRoom(engine::RoomId room) {
    return room == rm_CH2P_basement || room == rm_CH2P_finalDemon;
}

} // namespace

const shell::OverlayRow& CH2P_blackScrn::row() const { return wipe; }
const shell::OverlayRow& CH2P_plainBlack::row() const { return backdrop; }
const shell::OverlayRow& CH2P_fadeFromBlack::row() const { return fadeIn; }
const shell::OverlayRow& CH2P_fadeToBlack::row() const { return fadeOut; }
const shell::OverlayRow& CH2P_fadey::row() const { return flickering; }

void CH2P_flashlightOverlay::created() {
    // The base set-up runs first, so the picture and the still frame set after it are the ones
    // that hold.
    ConeDarkness::created();
    holdPicture(*this, spr_CH2P_flashlightOverlay);
}

// Elsewhere the cone is drawn at 0 instead of being destroyed, so it needs no remaking on the way
// back into a dark room.
double CH2P_flashlightOverlay::opacity() const { return darkRoom(world().room()) ? 1 : 0; }

void addFlashlightCone(engine::World& world) {
    // Calling this again adds no second cone, and calling it before CH2P_HASLIGHT is 1 does
    // nothing.
    if (ch2p(world).CH2P_HASLIGHT != 1 || world.exists<CH2P_flashlightOverlay>()) return;
    world.create<CH2P_flashlightOverlay>(0, 0);
}

VORSA_OBJECT(CH2P_blackScrn);
VORSA_OBJECT(CH2P_plainBlack);
VORSA_OBJECT(CH2P_fadeFromBlack);
VORSA_OBJECT(CH2P_fadeToBlack);
VORSA_OBJECT(CH2P_fadey);
VORSA_OBJECT(CH2P_flashlightOverlay);

} // namespace chapter2::prologue
