#pragma once
// A spoken line of every mode: its voice plays once and, while the line lasts, its words stand
// in a box low on the screen in the speaker's colour. A line's number names both its voice (a
// slot of the mode's voice table) and its text (a line of the mode's dialogue file). A mode's
// line is a row of LineRules and a few lines for what it does at its start and end.

#include "shell/mode.hpp"
#include "shell/text.hpp"

#include "engine/object.hpp"

#include <functional>
#include <optional>

namespace kit {

/// How long a line stays.
enum class LineEnd : std::uint8_t {
    /// Shown while its voice sounds; then silent and hidden until the room ends, so its
    /// creator makes no second one on that visit.
    keptAfterVoice,
    /// Shown while its voice sounds, and gone on the first step it no longer does.
    removedAfterVoice,
    /// Shown for 15 steps a second of its voice at every speed, so under a faster chapter the
    /// words leave before the voice ends.
    timed,
    /// Shown for as long as it exists, after its voice too: its scene removes it.
    untilRemoved,
};

inline constexpr double lineDepth = -7500;
inline constexpr double lineBoxY = 914, lineTextY = 864;
inline constexpr int stepsPerVoiceSecond = 15;

struct LineRules {
    /// The mode's own table: a line must name it, so none plays another mode's voice.
    std::reference_wrapper<const shell::VoiceTableShape> table;
    int textChapter = 0;
    int line = 0;
    engine::Colour colour = engine::white;
    LineEnd end = LineEnd::keptAfterVoice;
    /// A timed line also stays while its voice sounds.
    bool timedWhileVoiced = false;
    /// A timed line is still shown on the step its count reaches the bound.
    bool timedThroughBound = false;
    /// The voice's priority among the sounds; unset, the voice keeps its own.
    std::optional<int> priority = std::nullopt;
    /// Where the line stands among the overlays, kept there every step.
    double depth = lineDepth;
    /// The top of its words; the box stands on the same middle whatever this is.
    double textY = lineTextY;
    /// Some scenes speak over the picture with no box behind the words.
    bool box = true;
    /// Every sound stops as the line begins, music included.
    bool silences = false;
};

/// Speakers' colours too dark to read on the night get a pale keyline round their letters.
using shell::keylineIfDark;

struct SpokenLine {
    int t = 0;
    engine::SoundId voice;
    bool shown = true;

    /// At creation: the depth, and the voice once.
    void speak(engine::Instance& self, const LineRules& rules);
    /// Every step; true on the step in which the line ends (the caller then does what the
    /// line does at its end, and removes it unless it is kept).
    bool lasts(engine::Instance& self, const LineRules& rules);
    void drawBox(engine::Instance& self, const LineRules& rules) const;
};

} // namespace kit
