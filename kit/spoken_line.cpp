/*
 * Carries a dialogue line from its voice to its last step and draws its words. `speak` must come
 * first, since it chooses the voice that `lasts` and `endValue` read; `lasts` then runs once a
 * step, moving the count `t` and setting `shown`, which `drawBox` obeys. `spokenLine` ties these
 * to its object's events, and `endLineGroup` removes lines early without calling `ended`.
 */
#include "kit/spoken_line.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "engine/text.hpp"

#include "assets/kit.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

/// The line holds its voice and its count back while this plays.
bool heldBack(const engine::Instance& self, const LineRules& rules) {
    // With no `waitsFor` set nothing is held back, and a waited line speaks on its first step.
    return rules.waitsFor.valid() && self.playing(rules.waitsFor);
}

void startVoice(engine::Instance& self, const LineRules& rules, engine::SoundId voice) {
    if (!voice.valid()) return;
    if (rules.priority)
        self.sound().play(voice, false, *rules.priority);
    else
        self.play(voice);
}

/// The top at which `words` in `font` have as much of the box's inside above their letters as
/// under them; `otherwise` where the box or the face is unknown.
double middledTop(const engine::World& w, engine::SpriteId box, engine::FontId font,
                  std::string_view words, double otherwise) {
    const auto* picture = w.sprite(box);
    const auto* face = w.font(font);
    const auto rows = face ? engine::wrapLines(*face, words) : std::vector<std::string>{};
    if (!picture || rows.empty()) return otherwise;
    // The box is drawn with its origin at `lineBoxY`, so its middle depends on where that origin
    // lies. A picture 60 high with its origin at the top and a pixel size of 2 has its middle at
    // 914 + 30 * 2 = 974.
    const double middle =
        lineBoxY + (picture->height / 2.0 - double{picture->originY}) * double{picture->pixelSize};
    // Finds the highest ink of the first row. Glyphs without height, such as a space, are passed
    // over, as their offset would say nothing about the letters.
    double highest = face->lineHeight;
    for (std::size_t pos = 0; pos < rows.front().size();) {
        const auto g = face->glyphs.find(engine::nextCodePoint(rows.front(), pos));
        if (g != face->glyphs.end() && g->second.height > 0)
            highest = std::min(highest, static_cast<double>(g->second.offsetY));
    }
    // Centres the ink, not the rows. With a middle of 914, highest ink at 6 and an ink height of
    // 46, the top is 914 - 26 = 888, and the letters run from 894 to 934.
    return middle - (highest + engine::inkSize(*face, words).height) / 2;
}

} // namespace

void SpokenLine::speak(engine::Instance& self, const LineRules& rules) {
    self.depth = rules.depth;
    // `unvoiced` wins over a fixed voice, and a fixed voice over the table.
    voice = rules.unvoiced             ? engine::SoundId{}
            : rules.fixedVoice.valid() ? rules.fixedVoice
                                       : shell::voiceOf(self.world(), rules.table, rules.line);
    // Must come before the voice starts, or the line would silence itself. A waited line also
    // stops the sounds here, not when it speaks.
    if (rules.silences) self.sound().stopAll();
    if (rules.end == LineEnd::waited) {
        shown = false;
        return;
    }
    startVoice(self, rules, voice);
    played = true;
}

double SpokenLine::endValue(const engine::World& world, const LineRules& rules) const {
    const LineCount& c = rules.count;
    const bool japanese = shell::globals(world).languages.ZQ_VOICELANGUAGE == 1;
    // A Japanese count of 0 is honoured; only a negative one falls back to `steps`.
    double e = japanese && c.japaneseSteps >= 0 ? c.japaneseSteps : c.steps;
    // `voicePlus(1)` with a voice of 2.5 seconds gives 15 + 37.5 = 52.5, which `t` reaches on step
    // 53.
    if (c.plusVoice && voice.valid()) e += stepsPerVoiceSecondD * world.sound().length(voice);
    return e;
}

bool SpokenLine::lasts(engine::Instance& self, const LineRules& rules) {
    self.depth = rules.depth;
    if (rules.end == LineEnd::waited || rules.end == LineEnd::immediate) {
        if (rules.end == LineEnd::waited) {
            if (heldBack(self, rules)) {
                // Once the voice has started, a new `waitsFor` sound stops the count but leaves
                // the words as they are.
                if (!played) shown = false;
                return false;
            }
            if (!played) {
                startVoice(self, rules, voice);
                played = true;
            }
        }
        // The step that starts a waited voice is counted too, so a count of 3 ends on the third
        // step from there.
        ++t;
        shown = !rules.voiceGated || (voice.valid() && self.playing(voice));
        return !rules.count.never && t >= endValue(self.world(), rules);
    }
    const bool voiced = voice.valid() && self.playing(voice);
    if (rules.end == LineEnd::untilRemoved) {
        if (rules.voiceGated) shown = voiced;
        return false;
    }
    if (rules.end != LineEnd::timed) {
        // Hidden means the end was already reported, so a line its caller keeps gets true only
        // once. A line without a voice ends on its first step.
        if (!shown) return false;
        shown = voiced;
        return !voiced;
    }
    ++t;
    const double bound =
        stepsPerVoiceSecond * (voice.valid() ? self.world().sound().length(voice) : 0);
    // A voice of 2 seconds gives a bound of 30: the words last through step 29 and the line ends
    // on step 30, or on 31 with `timedThroughBound`.
    const bool within = rules.timedThroughBound ? t <= bound : t < bound;
    shown = within || (rules.timedWhileVoiced && voiced);
    return !shown;
}

void SpokenLine::drawBox(engine::Instance& self, const LineRules& rules) const {
    if (!shown) return;
    auto& w = self.world();
    const double mid = w.roomWidth() / 2.0;
    const bool japanese = shell::globals(w).languages.ZQ_TEXTLANGUAGE == 1;
    engine::SpriteId box = textBox;
    // The text language decides the box, while the voice language decides the count in `endValue`;
    // the two may differ.
    if (!box.valid() && japanese) box = rules.japaneseBox;
    if (!box.valid()) box = rules.boxSprite;
    if (!box.valid()) box = spr_textbox;
    if (rules.box) self.drawSprite(box, 0, mid, lineBoxY);
    const std::string words = shell::lineBreaks(
        std::string(rules.blankFirstRow ? "#" : "") +
        (rules.fixedText.empty() ? shell::LOC_gimmeDialogueText(w, rules.textChapter, rules.line)
                                 : std::string(rules.fixedText)));
    const engine::FontId font = shell::textFont(w);
    // An empty first row has no ink for `middledTop` to measure, so such a line keeps its set top.
    const bool middled = rules.box && rules.japaneseMiddled && japanese && !rules.blankFirstRow;
    auto& text = self.drawText(
        font, words, mid, middled ? middledTop(w, box, font, words, rules.textY) : rules.textY);
    text.halign = engine::HAlign::centre;
    text.colour = rules.colour;
    shell::keylineIfDark(text);
}

void spokenLine::created() {
    // `began` runs after `speak`, so it finds the voice already chosen.
    speak(*this, rules());
    began();
}

void spokenLine::step() {
    if (!lasts(*this, rules())) return;
    // Called before `destroy`, while the line is still there for it to use.
    ended();
    destroy();
}

void spokenLine::draw() { drawBox(*this, rules()); }

void endLineGroup(engine::World& world, engine::Type group) {
    for (engine::Instance* i : world.all(group)) {
        if (!i->alive()) continue;
        // A member of the group that is no `SpokenLine` has no voice to stop and is simply
        // removed.
        if (auto* line = dynamic_cast<SpokenLine*>(i); line && line->voice.valid())
            world.sound().stop(line->voice);
        i->destroy();
    }
}

VORSA_OBJECT(spokenLine);

} // namespace kit
