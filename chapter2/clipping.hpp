#pragma once
// The newspaper clipping in the clearing of the bodies. It reads as any note does, but slowly:
// each line past the first screens needs a fresh press, and as John goes down it the music
// turns, a second theme climbs out of the dark, the pad pulses, and just before the end
// everything stops. Closing it is not an end: a voice in the black, and then the clearing.

#include "chapter2/notes.hpp"

#include "shell/hooks.hpp"

namespace chapter2 {

/// Where the clipping's lines fall, which differ with the language it is set in.
struct ClippingLayout {
    int lines;
    /// The cellar's theme is hushed, started, and brought up over the fields' music.
    int hush, start, bringUp;
    /// The second theme starts; its climb runs after this up to the silence.
    int climbFrom;
    int silence;
    /// Down from here, and up from here, each line needs a fresh press.
    int pressAgainDown, pressAgainUp;
    /// Up does nothing from here on.
    int upUntil;
};

inline constexpr ClippingLayout englishClipping{207, 50, 51, 52, 100, 185, 75, 75, 80};
inline constexpr ClippingLayout japaneseClipping{206, 27, 28, 29, 64, 184, 48, 55, 64};

/// What the clearing does when the clipping is put down: its own props come with the clearing,
/// which fills this in (the bodies burnt to their second look, the flames, the robed one and the
/// girl shown). Left empty, the reveal still sounds and holds John.
struct ClearingReveal {
    void (*reveal)(engine::World&) = nullptr;
};
shell::Hook<ClearingReveal>& clearingReveal();

/// The clipping in English; the clearing lays the Japanese one instead under Japanese text.
struct CH2_lore_bodies : engine::Object<CH2_lore_bodies, CH2_loreNote> {
    /// Every line from here on is read in purple.
    static constexpr int purpleFrom = 180;
    static constexpr engine::Colour grey = 0x808080, purple = 75 | 1 << 8 | 145 << 16;
    /// The screen jitters while these lines lead the window.
    static constexpr int scareFrom = 154, scareTo = 184;
    /// Steps over black, with the voice, between the last confirm and the clearing.
    static constexpr int revealAfter = 30;
    /// The climb counts from this line in both languages.
    static constexpr int climbBase = 100;

    /// Each cue sounds once, however the text is scrolled back over it.
    bool hushed = false, started = false, broughtUp = false, climbing = false;
    bool trigExit = false, exitMode = false;
    int exitTimer = 0;
    bool freeScroll = true;
    double vibeAmp = 0.1, t = 0;

    virtual const ClippingLayout& layout() const { return englishClipping; }
    /// The rumble before the pad's setting: 0 to four times the amplitude.
    double vibe() const;

    void created() override;
    void step() override;
    void draw() override;
    void afterClosing() override;

private:
    void cue();
    void scrollSlowly(const kit::ReaderInput& in);
};

/// The last stretch of the clipping, read over the frozen world, is a scare for the screen.
bool clippingScare(const engine::World& world);

struct CH2_lore_bodiesJP : engine::Object<CH2_lore_bodiesJP, CH2_lore_bodies> {
    const ClippingLayout& layout() const override { return japaneseClipping; }
};

} // namespace chapter2
