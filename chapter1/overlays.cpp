/*
 * Supplies the chapter's flickering cover and the darkness around John. addLightOverlay() picks
 * the flashlight or lantern by game mode, and the shared base gives both their depth and opacity.
 */
#include "chapter1/overlays.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/shell/sprites.hpp"

namespace chapter1 {

namespace {
// The same number as the default depth of addLightOverlay() in the header, written separately in
// each place.
constexpr double lightDepth = -4000;
} // namespace

const shell::OverlayRow& CH1_fadey::row() const {
    static constexpr shell::OverlayRow cover{.alpha = 1,
                                             .end = shell::OverlayEnd::flickers,
                                             .depth = fadeDepth,
                                             .look = shell::OverlayLook::room,
                                             .flickersWhile = tunes_mikescreen};
    return cover;
}

double CH1_lightOverlay::layer() const { return lightDepth; }

double CH1_lightOverlay::opacity() const {
    const auto room = world().room();
    return room == rm_CH1_STARTINTRO || room == rm_CH1_STARTINTRO2 ? 0 : 1;
}

void CH1_flashlightOverlay::created() {
    CH1_lightOverlay::created();
    // Set after the base's created(), so that nothing done there can replace it.
    sprite = spr_CH1_flashlightOverlay;
}

void CH1_lanternOverlay::created() {
    CH1_lightOverlay::created();
    sprite = spr_CH1_lanternOverlay;
}

void addLightOverlay(engine::World& world, double atDepth) {
    // A light of either kind counts, so a second call does not lay one darkness over another, even
    // if the mode has changed since.
    if (world.exists<CH1_lightOverlay>()) return;
    const auto* john = world.first<kit::Player>();
    // Without a player the light starts at 0, 0. Modes other than 1 and 2 get none.
    const double px = john ? john->x : 0, py = john ? john->y : 0;
    switch (ch1(world).CH1_GAMEMODE) {
    case 1:
        world.create<CH1_flashlightOverlay>(px, py, atDepth);
        break;
    case 2:
        world.create<CH1_lanternOverlay>(px, py, atDepth);
        break;
    default:
        break;
    }
}

VORSA_OBJECT(CH1_fadeToBlack);
VORSA_OBJECT(CH1_fadeFromBlack);
VORSA_OBJECT(CH1_fadey);
VORSA_OBJECT(CH1_blackScrn);
VORSA_OBJECT(CH1_plainBlack);
VORSA_OBJECT(CH1_black);
VORSA_OBJECT(CH1_saving);
VORSA_OBJECT(CH1_lightOverlay);
VORSA_OBJECT(CH1_flashlightOverlay);
VORSA_OBJECT(CH1_lanternOverlay);

} // namespace chapter1
