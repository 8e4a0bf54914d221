#pragma once
// The knife: a thrall that catches the player puts a blade in him over the whole screen, six
// blows at the picture's blow cues, each felt through the pad while the blade sounds, and he is
// dead at its end. Holding the skip control only shortens it. Every mode with thralls makes one
// a row: its picture, scale and depth, the cry and the blade it hears, its pause menu, and how
// the player dies by it.
//
//     struct CH2_thrallAttack : engine::Object<CH2_thrallAttack, kit::knifeAttack> {
//         const kit::KnifeRow& row() const override;
//     };

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

#include <optional>

namespace kit {

/// How the pad feels the blows.
enum class Stab {
    /// While the blade sounds, from 1 down by the row's fade a step, whatever blow it is.
    whileBladeSounds,
    /// Each blow starts its stab afresh, felt from the step after it.
    eachBlow,
};

struct KnifeRow {
    engine::SpriteId picture{};
    double scale = 6.75;
    /// It keeps this depth every step.
    double depth = 0;
    /// The pause menu it holds still until the death road has taken the room away.
    engine::Type pauseMenu{};
    /// The thrall's cry as the blade goes in, in the voice language.
    engine::SoundId (*cry)(const engine::World&) = nullptr;
    /// The priority of the cry and of the music under it; none: each sound's own.
    std::optional<int> cryPriority{};
    engine::SoundId blade{};
    std::optional<int> bladePriority{};
    Stab stab = Stab::whileBladeSounds;
    /// What the stab loses a step.
    double stabFade = 0.16;
    /// What the mode does first, before every sound stops (chapter 3 freezes and hides John).
    void (*begins)(engine::World&) = nullptr;
    /// How the player dies at its end; null: by his own road.
    void (*kills)(engine::World&) = nullptr;
};

struct knifeAttack : engine::Object<knifeAttack, cineObject> {
    /// Steps the blade has sounded since the stab began.
    int t = 0;
    virtual const KnifeRow& row() const = 0;
    void created() override;
    void step() override;
    void reached(int shown) override;
    void finish() override;

private:
    void stab();
};

} // namespace kit
