#include "kit/spoken_line.hpp"

#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/kit.hpp"

namespace kit {

void SpokenLine::speak(engine::Instance& self, const LineRules& rules) {
    self.depth = rules.depth;
    voice = shell::voiceOf(self.world(), rules.table, rules.line);
    if (rules.silences) self.sound().stopAll();
    if (!voice.valid()) return;
    if (rules.priority)
        self.sound().play(voice, false, *rules.priority);
    else
        self.play(voice);
}

bool SpokenLine::lasts(engine::Instance& self, const LineRules& rules) {
    self.depth = rules.depth;
    const bool voiced = voice.valid() && self.playing(voice);
    if (rules.end == LineEnd::untilRemoved) return false;
    if (rules.end != LineEnd::timed) {
        if (!shown) return false;
        shown = voiced;
        return !voiced;
    }
    ++t;
    const double bound =
        stepsPerVoiceSecond * (voice.valid() ? self.world().sound().length(voice) : 0);
    const bool within = rules.timedThroughBound ? t <= bound : t < bound;
    shown = within || (rules.timedWhileVoiced && voiced);
    return !shown;
}

void SpokenLine::drawBox(engine::Instance& self, const LineRules& rules) const {
    if (!shown) return;
    auto& w = self.world();
    const double mid = w.roomWidth() / 2.0;
    if (rules.box) self.drawSprite(spr_textbox, 0, mid, lineBoxY);
    auto& text = self.drawText(
        shell::textFont(w),
        shell::lineBreaks(shell::LOC_gimmeDialogueText(w, rules.textChapter, rules.line)), mid,
        rules.textY);
    text.halign = engine::HAlign::centre;
    text.colour = rules.colour;
    shell::keylineIfDark(text);
}

} // namespace kit
