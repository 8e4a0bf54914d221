#pragma once
// A spoken line of every mode: its voice plays once and, while the line lasts, its words stand
// in a box low on the screen in the speaker's colour. A line's number names both its voice (a
// slot of the mode's voice table) and its text (a line of the mode's dialogue file). A mode's
// line is a row of LineRules and a few lines for what it does at its start and end.
//
// Chapter 3 tells its whole story in such lines, and ends them three ways: a waited line holds
// its voice back while the pickup sound plays (a note just taken, a companion just come in at
// the door) and then counts its steps from the voice; a voice-bound line goes when its voice
// does; an immediate line speaks at once and counts from its making.

#include "shell/mode.hpp"
#include "shell/text.hpp"

#include "engine/object.hpp"

#include <functional>
#include <optional>

namespace kit {

inline constexpr double lineDepth = -7500;
inline constexpr double lineBoxY = 914, lineTextY = 864;
inline constexpr int stepsPerVoiceSecond = 15;
inline constexpr double stepsPerVoiceSecondD = stepsPerVoiceSecond;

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
    /// Silent, unseen and uncounted while the rules' `waitsFor` sound plays; then its voice
    /// starts and it counts its steps to its `count`.
    waited,
    /// Speaks as it is made and counts its steps to its `count` from then, whether its voice
    /// has finished or not.
    immediate,
};

/// The steps a counted line lasts: fixed steps (by the voice language where they differ), with
/// 15 steps a second of its voice added where the count rides on it. A fractional count ends
/// the line on the next whole step: 37.5 in the 38th.
struct LineCount {
    double steps = 0;
    /// The steps with the Japanese voice, where they differ from `steps`.
    double japaneseSteps = -1;
    bool plusVoice = false;
    /// It counts, but nothing happens at the end: its scene removes it.
    bool never = false;
};
constexpr LineCount lineSteps(double n) { return {.steps = n}; }
/// 15 steps a second for `seconds`: the scene's own measure of the words.
constexpr LineCount lineSeconds(double s) { return {.steps = stepsPerVoiceSecondD * s}; }
/// The voice's length and `extra` seconds more.
constexpr LineCount voicePlus(double extra) {
    return {.steps = stepsPerVoiceSecondD * extra, .plusVoice = true};
}
constexpr LineCount byVoiceLanguage(double english, double japanese) {
    return {.steps = english, .japaneseSteps = japanese};
}
inline constexpr LineCount noEnd{.never = true};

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
    /// The box; unset, the kit's one- and two-row box.
    engine::SpriteId boxSprite{};
    /// The box while the text language is Japanese; unset, `boxSprite`.
    engine::SpriteId japaneseBox{};
    /// Box and words only while the voice sounds, though the line may live on to its count.
    bool voiceGated = false;
    /// A waited line's count.
    LineCount count{};
    /// The sound a waited line holds back for.
    engine::SoundId waitsFor{};
    /// Every sound stops as the line begins, music included.
    bool silences = false;
    /// Words with no voice at all (a thought on a spot, a caption).
    bool unvoiced = false;
    /// A line said the same in every voice language plays this recording in place of its
    /// entry of the table.
    engine::SoundId fixedVoice{};
    /// A line with the same words in every text language shows these in place of its line of
    /// the dialogue file.
    std::string_view fixedText{};
    /// Its words begin a row down, under an empty first row of the box.
    bool blankFirstRow = false;
    /// In Japanese its words stand in the middle of the box, however many rows they take: the
    /// Japanese face's rows are taller than the English ones the top was set for.
    bool japaneseMiddled = false;
};

/// Speakers' colours too dark to read on the night get a pale keyline round their letters.
using shell::keylineIfDark;

struct SpokenLine {
    int t = 0;
    engine::SoundId voice;
    bool shown = true;
    /// The voice has been started.
    bool played = false;
    /// A box of this line's own choosing (the taller one for a long line); unset, the rules'.
    engine::SpriteId textBox{};

    /// At creation: the depth, and the voice once (a waited line only takes it then).
    void speak(engine::Instance& self, const LineRules& rules);
    /// Every step; true on the step in which the line ends (the caller then does what the
    /// line does at its end, and removes it unless it is kept).
    bool lasts(engine::Instance& self, const LineRules& rules);
    void drawBox(engine::Instance& self, const LineRules& rules) const;
    /// The steps a counted line lasts, read from its voice and the voice language now.
    double endValue(const engine::World& world, const LineRules& rules) const;
};

/// A mode's line as an object: it speaks as it is made, goes by its rules, and does what a
/// member says at its start and end. A scene's lines are children of a group of their own
/// (a type with no behaviour), so that a skip can end them all with `endLineGroup`.
struct spokenLine : engine::Object<spokenLine>, SpokenLine {
    virtual const LineRules& rules() const = 0;
    virtual void began() {}
    virtual void ended() {}
    void created() override;
    void step() override;
    void draw() override;
};

/// Stops the voice of every line of `group` that still sounds and removes them all.
void endLineGroup(engine::World& world, engine::Type group);

} // namespace kit
