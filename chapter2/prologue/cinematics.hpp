#pragma once
// The prologue's full-screen cinematics (the witch shown as John leaves the beaten demon's room,
// and the second ending) and its close looks: still pictures over the room while John stands at
// a thing worth a look, and the picture of the full score at the end.

#include "kit/cinematic.hpp"
#include "kit/close_look.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

/// The cinematics are drawn at 7 times their pixels.
inline constexpr double cinematicScale = 7;

/// The witch, shown once the final demon is beaten: at its end John is free again and comes up
/// into the basement. The game may be paused while it runs.
struct CH2P_witchCine : engine::Object<CH2P_witchCine, kit::cineObject> {
    void created() override;
    void step() override;
    void finish() override;
};

/// The second ending: the wretch meets the witch. The pause menu and the wretch stand still
/// while it runs; at its end the ending's room follows.
struct CH2P_cineDemoEnding02 : engine::Object<CH2P_cineDemoEnding02, kit::cineObject> {
    static constexpr int wretchMusicAt = 5, scaryFrom = 66, screamAt = 88;
    void created() override;
    void step() override;
    void reached(int frame) override;
    void finish() override;
};

/// A close look: its picture at the room's middle, in front of the room and behind the readers,
/// drawn from art size at the game's pixel scale so that it fills the view.
struct CH2P_closeLook : engine::Object<CH2P_closeLook, kit::closeLook> {
    static constexpr double scale = 6.75;
    virtual engine::SpriteId picture() const = 0;
    void created() override;
};
// clang-format off
struct CH2P_CL_thrallWreck : engine::Object<CH2P_CL_thrallWreck, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_silverCross : engine::Object<CH2P_CL_silverCross, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_secondDeath : engine::Object<CH2P_CL_secondDeath, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_relic : engine::Object<CH2P_CL_relic, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_doveStainedGlass : engine::Object<CH2P_CL_doveStainedGlass, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_saintStainedGlass : engine::Object<CH2P_CL_saintStainedGlass, CH2P_closeLook> { engine::SpriteId picture() const override; };
struct CH2P_CL_crossStainedGlass : engine::Object<CH2P_CL_crossStainedGlass, CH2P_closeLook> { engine::SpriteId picture() const override; };
// clang-format on
/// The scarecrow as he is now: his frame counts the corn demon's drive-offs, read every step.
struct CH2P_CL_scarecrow : engine::Object<CH2P_CL_scarecrow, CH2P_closeLook> {
    engine::SpriteId picture() const override;
    void step() override;
};
/// The full score, in the text language, with its own tune; `counter` counts its steps to 500.
struct CH2P_CL_topScore : engine::Object<CH2P_CL_topScore, CH2P_closeLook> {
    static constexpr int counterCap = 500;
    int counter = 0;
    engine::SpriteId picture() const override;
    void created() override;
    void step() override;
};

} // namespace chapter2::prologue
