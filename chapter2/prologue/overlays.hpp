#pragma once
// The prologue's black wipe, reading backdrop, fades and flicker sheet, at the depths of its own
// ladder, and the flashlight's cone of light in the basement. The saving icon is chapter 2's.

#include "kit/light.hpp"

#include "shell/overlays.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

inline constexpr auto fadeDepth = shell::fixedDepth(-9000);
inline constexpr double readerDepth = -7500;
inline constexpr auto backdropDepth = shell::fixedDepth(-7000);
inline constexpr auto flickerDepth = shell::fixedDepth(-2500);
/// Cinematics and their dialogue lie here, behind the wipe and in front of the readers.
inline constexpr double cinematicDepth = -8500;
inline constexpr double closeLookDepth = -4000;
inline constexpr double coneDepth = -3999;

/// The black wipe that falls off a room just entered, 100 px a step. It is carried into the
/// next room, so that one made together with a room change runs on there.
struct CH2P_blackScrn : engine::Object<CH2P_blackScrn, shell::overlay> {
    static constexpr bool persistentByDefault = true;
    const shell::OverlayRow& row() const override;
};
/// Black behind the readers, the notes viewer, the settings screen and the ending.
struct CH2P_plainBlack : engine::Object<CH2P_plainBlack, shell::overlay> {
    const shell::OverlayRow& row() const override;
};
/// Black to clear over 45 steps; it stays, clear, after the fade.
struct CH2P_fadeFromBlack : engine::Object<CH2P_fadeFromBlack, shell::overlay> {
    const shell::OverlayRow& row() const override;
};
/// Clear to black over 10 steps; black it stays.
struct CH2P_fadeToBlack : engine::Object<CH2P_fadeToBlack, shell::overlay> {
    const shell::OverlayRow& row() const override;
};
/// A black sheet that flickers while the scare music plays, lifted by Space, Escape or Enter.
struct CH2P_fadey : engine::Object<CH2P_fadey, shell::overlay> {
    const shell::OverlayRow& row() const override;
};

/// The flashlight's cone over the dark basement: it follows John, turned the way he walks, and
/// shows only in the basement and the final demon's room. It goes when he dies.
struct CH2P_flashlightOverlay : engine::Object<CH2P_flashlightOverlay, kit::ConeDarkness> {
    void created() override;
    double layer() const override { return coneDepth; }
    double opacity() const override;
};

/// The cone, where the flashlight is carried and none is lit yet.
void addFlashlightCone(engine::World& world);

} // namespace chapter2::prologue
