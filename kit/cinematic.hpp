#pragma once
// A cinematic of every mode: one animated picture played through once, over the whole screen or
// where it stands, that the player may cut short by holding the skip control. The picture's
// named frames (its cues) are where the scene makes its sounds, shakes the pad or brings on the
// next thing; a cinematic of a mode derives from this and says what happens at each frame and
// at the end.

#include "shell/pad.hpp"

#include "engine/object.hpp"

#include <optional>
#include <string_view>

namespace kit {

/// A scene that the player may cut short by holding the skip control: a cinematic, a nightmare,
/// the drive of an ending. It arms the control when the scene starts, from what is held then (a
/// control still held from before counts only once let go), and watches it as each step begins.
struct skippable : engine::Object<skippable> {
    std::optional<shell::cineSkipper> skipper;
    /// Arms the skip control from what is held now.
    void armSkip();
    /// The control has been held for 10 steps.
    bool skipHeld() const { return skipper && skipper->done(); }
    void beginStep() override;
};

/// Plays its picture once. It tells its owner of every frame the picture reaches (once each, in
/// order, also frames a fast frame speed passes over), and ends on the first step that shows
/// the last frame, in the step its count reaches `endsInStep`, or when the skip control has
/// been held for 10 steps: the end actions are the same in every case, and it then removes
/// itself.
struct cineObject : engine::Object<cineObject, skippable> {
    /// Steps run, counted at the start of each of its steps: 1 in its first.
    int stepsRun = 0;
    /// 0 for no limit; else the step (counted as `stepsRun`) in which it ends at the latest.
    int endsInStep = 0;
    /// The end came from the skip control.
    bool skipped = false;

    /// Whether the player may cut it short; a few scenes must be sat through.
    enum class Skip { allowed, never };
    /// Shows the picture from its first frame at a scale and depth, and arms the skip control
    /// from what is held now: a control still held from before counts only once let go.
    void begin(engine::SpriteId picture, double scale, double atDepth, Skip skip = Skip::allowed);
    /// The frame of a named cue of the picture; -1 when it has none of that name.
    int cue(std::string_view name) const;
    /// The picture's frame count.
    int frames() const;
    /// The frame shown in this step.
    int shownFrame() const { return static_cast<int>(frame); }
    /// Ends it now, as if it had run out.
    void end();

    void step() override;

    /// Each frame the picture reaches, once; frame 0 in its first step.
    virtual void reached(int) {}
    /// What it does at its end, however that came.
    virtual void finish() {}

private:
    int lastReached_ = -1;
    bool ended_ = false;
};

} // namespace kit
