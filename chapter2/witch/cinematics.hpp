#pragma once
// The three scenes over the whole screen that frame the witch's fight: Miriam turning to John in
// her sanctum, her waking in her chamber, and her end. Each can be cut short by holding the skip
// control, and a skip ends it as its last frame does.

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_witchCinematic : engine::Object<CH2_witchCinematic, kit::cineObject> {
    static constexpr double scale = 6.75, cineDepth = -8000;
    void step() override;

protected:
    /// Shows the picture; the depth is set again every step.
    void show(engine::SpriteId picture);
};

/// The first meeting. At its end Garcia is there, and comes up to John.
struct CH2_cine_witchEncounter : engine::Object<CH2_cine_witchEncounter, CH2_witchCinematic> {
    static constexpr int slot = 100;
    std::uint64_t voiceOf = 0;
    void created() override;
    void step() override;
    void reached(int frame) override;
    void finish() override;
};

/// She wakes in her chamber. At its end her first battle begins.
struct CH2_cineDemoEnding02 : engine::Object<CH2_cineDemoEnding02, CH2_witchCinematic> {
    void created() override;
    void step() override;
    void reached(int frame) override;
    void finish() override;
};

/// Her end, and John's waking far from her: on to the card that brings him home.
struct CH2_cine_witchDefeated : engine::Object<CH2_cine_witchDefeated, CH2_witchCinematic> {
    /// The frames in which the picture itself seems to tear.
    static constexpr int tearsFrom = 31, tearsTo = 64;
    void created() override;
    void reached(int frame) override;
    void finish() override;
};

} // namespace chapter2
