#pragma once
// Chapter 1's own fades, black sheets, saving icon and the darkness of its two lighting modes:
// the shell's rows at the chapter's own depths, and two of its own.

#include "kit/light.hpp"
#include "shell/overlays.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The chapter's ladder: its sheets sit at fixed depths of their own and do not follow the
/// scanlines.
inline constexpr auto fadeDepth = shell::fixedDepth(-9000);
inline constexpr auto wipeDepth = shell::fixedDepth(-9750);
inline constexpr auto backdropDepth = shell::fixedDepth(-5000);
inline constexpr auto savingDepth = shell::fixedDepth(-9000);

/// Black after 11 steps, and black it stays.
inline constexpr shell::OverlayRow quickFadeOut{.count = 10,
                                                .alpha = 0,
                                                .stops = {{{7, 0.3}, {3, 0.6}, {0, 1}}},
                                                .end = shell::OverlayEnd::stays,
                                                .depth = fadeDepth,
                                                .look = shell::OverlayLook::room};
/// Clear after 46 steps; it stays in its room, clear, and holds no one.
inline constexpr shell::OverlayRow fadeIn{.count = 45,
                                          .alpha = 1,
                                          .stops = {{{30, 0.6}, {15, 0.3}, {0, 0}}},
                                          .end = shell::OverlayEnd::staysStill,
                                          .depth = fadeDepth,
                                          .look = shell::OverlayLook::room};
inline constexpr auto wipe = shell::slidingSheet.at(wipeDepth).drawn(shell::OverlayLook::room);
inline constexpr auto backdrop = shell::backdrop.at(backdropDepth).drawn(shell::OverlayLook::room);
inline constexpr auto black = shell::backdrop.at(fadeDepth).drawn(shell::OverlayLook::room);
inline constexpr auto savingIcon = shell::savingIcon.at(savingDepth);

struct CH1_fadeToBlack : engine::Object<CH1_fadeToBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return quickFadeOut; }
};
struct CH1_fadeFromBlack : engine::Object<CH1_fadeFromBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return fadeIn; }
};
/// The black sheet that slides down off a room just entered, whatever depth its creator asks.
struct CH1_blackScrn : engine::Object<CH1_blackScrn, shell::overlay> {
    const shell::OverlayRow& row() const override { return wipe; }
};
/// Black behind reading screens.
struct CH1_plainBlack : engine::Object<CH1_plainBlack, shell::overlay> {
    const shell::OverlayRow& row() const override { return backdrop; }
};
struct CH1_black : engine::Object<CH1_black, shell::overlay> {
    const shell::OverlayRow& row() const override { return black; }
};
struct CH1_saving : engine::Object<CH1_saving, shell::overlay> {
    const shell::OverlayRow& row() const override { return savingIcon; }
};

/// A black cover that scenes set moment by moment; it flickers while the scare music plays.
struct CH1_fadey : engine::Object<CH1_fadey, shell::overlay> {
    const shell::OverlayRow& row() const override;
};

/// The darkness of the flashlight and lantern modes, carried with John and turned his way; it
/// hides itself only in the road's opening rooms, and scenes set it moment by moment.
struct CH1_lightOverlay : engine::Object<CH1_lightOverlay, kit::ConeDarkness> {
    double layer() const override;
    double opacity() const override;
};
struct CH1_flashlightOverlay : engine::Object<CH1_flashlightOverlay, CH1_lightOverlay> {
    void created() override;
};
struct CH1_lanternOverlay : engine::Object<CH1_lanternOverlay, CH1_lightOverlay> {
    void created() override;
};

/// Adds the light of the game mode, unless one is already there.
void addLightOverlay(engine::World& world, double depth = -4000);

} // namespace chapter1
