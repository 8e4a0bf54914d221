/*
 * Runs the reading of the clipping line by line, with sound, rumble and colour driven by scroll.
 * While it is read, step() fires the cues for the current line, then the climb or the silence,
 * then the exit count, and only then scrolls, so a line reached in one step is acted on in the
 * next. Line numbers come from layout(), which the Japanese clipping overrides. A confirm at the
 * end starts the exit, and afterClosing() holds John and calls the clearing's hook.
 */
#include "chapter2/clipping.hpp"

#include "chapter2/moments.hpp"
#include "chapter2/john.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/voices.hpp"

#include <algorithm>
#include <cmath>

namespace chapter2 {

namespace {

constexpr int loud = 10, cellarPriority = 10, climbPriority = 8, handPriority = 2;
constexpr double turnOverMs = 8000;
constexpr double climbPitch = 0.25, pitchPerLine = 0.01, gainPerLine = 0.1;
/// The climb's formulas run below silence and far beyond full volume at the band's ends: the
/// theme swells past full as the reader nears the end (the speakers' limiter keeps the mix
/// whole), and in the Japanese layout's early lines it plays slower than it began. The pad
/// shakes no harder than full.
constexpr double fullRumble = 1;
/// The pulse of the pad: a turn of its phase in about 31 steps, stronger in the later bands.
constexpr double phaseStep = 0.2, phaseShift = 1.57;
constexpr int strongerFrom = 125, strongestFrom = 150;
constexpr double faint = 0.1, stronger = 0.25, strongest = 0.5;

} // namespace

namespace {
// constinit sets the hook up before any dynamic initialisation, so a fill in another source file
// can reach it whatever order the files start in.
constinit shell::Hook<ClearingReveal> reveal{"the clearing turns at the clipping's last line"};
const shell::Needed revealNeeded{reveal};
} // namespace

shell::Hook<ClearingReveal>& clearingReveal() { return reveal; }

bool clippingScare(const engine::World& world) {
    const auto* c = world.first<CH2_lore_bodies>();
    return c && c->reading == 1 && c->scroll >= CH2_lore_bodies::scareFrom &&
           c->scroll <= CH2_lore_bodies::scareTo;
}

const shell::Fill clippingScares{playerlessScares(), &clippingScare};

VORSA_OBJECT(CH2_lore_bodies);
VORSA_OBJECT(CH2_lore_bodiesJP);

// The cosine plus one runs from 0 to 2. At the strongest amplitude, 0.5, the peak is therefore 2,
// which step() cuts to fullRumble.
double CH2_lore_bodies::vibe() const { return vibeAmp * 2 * (std::cos(t - phaseShift) + 1); }

void CH2_lore_bodies::created() {
    CH2_loreNote::created();
    // Each clipping is as long as its own layout, whatever the text language.
    if (alive()) lines = layout().lines;
}

void CH2_lore_bodies::step() {
    if (reading != 1) {
        CH2_loreNote::step();
        return;
    }
    auto& w = world();
    auto& s = w.sound();
    const auto& at = layout();
    depth = readingDepth;
    // Cues come before the climb: on the climbFrom line cue() starts the second theme at gain 0,
    // and the formulas below take over from the next line.
    cue();
    if (scroll > at.climbFrom && scroll < at.silence) {
        const double pulse = vibe();
        const double past = scroll - climbBase;
        s.setPitch(tunes_mikescreen, climbPitch + past * pitchPerLine);
        s.setGain(tunes_mikescreen, past * gainPerLine);
        // The pulse was taken above with the old amplitude, so a new band is felt one step later.
        vibeAmp = scroll >= strongestFrom ? strongest : scroll >= strongerFrom ? stronger : faint;
        shell::ZQ_rumble(w, std::min(pulse, fullRumble));
        t += phaseStep;
    }
    if (scroll == at.silence) {
        s.stopAll();
        shell::ZQ_rumble(w, 0);
    }
    const auto in = kit::readReaderInput(w);
    // trigExit latches, so further confirms cannot start the exit again.
    if (in.confirm && atEnd() && !trigExit) exitMode = trigExit = true;
    if (exitMode) {
        // The voice sounds on the step of the confirm, when the count is 0, and the clipping
        // closes 30 steps later.
        if (exitTimer == 0) {
            s.stopAll();
            const bool japaneseVoice = shell::globals(w).languages.ZQ_VOICELANGUAGE == 1;
            s.play(japaneseVoice ? sfx_CH2JP_uAreMinePriest : sfx_CH2_uAreMinePriest, false, loud);
        }
        if (exitTimer == revealAfter) {
            close(noteBinding());
            return;
        }
        ++exitTimer;
    }
    scrollSlowly(in);
    // Scrolling is freed again only by a step with up, down and confirm all released.
    if (!in.up && !in.down && !in.confirm) freeScroll = true;
    textColour = scroll < purpleFrom ? grey : purple;
}

void CH2_lore_bodies::cue() {
    auto& s = world().sound();
    const auto& at = layout();
    // Equality is enough because scrollSlowly() moves at most one line a step, so no cue line is
    // jumped. The cellar's theme is set to gain 0 a line before it starts, so that it starts
    // unheard and the later fade can raise it.
    if (scroll == at.hush && !hushed) {
        hushed = true;
        s.setGain(tunes_basementDemon, 0);
    }
    if (scroll == at.start && !started) {
        started = true;
        s.play(tunes_basementDemon, true, cellarPriority);
    }
    if (scroll == at.bringUp && !broughtUp) {
        broughtUp = true;
        s.setGain(tunes_CH1_moonlight, 0, turnOverMs);
        s.setGain(tunes_basementDemon, 1, turnOverMs);
    }
    if (scroll == at.climbFrom && !climbing) {
        climbing = true;
        s.play(tunes_mikescreen, true, climbPriority);
        s.setGain(tunes_mikescreen, 0);
        s.setPitch(tunes_mikescreen, climbPitch);
    }
}

void CH2_lore_bodies::scrollSlowly(const kit::ReaderInput& in) {
    auto& w = world();
    const auto& at = layout();
    if (in.down && freeScroll) {
        w.input().clear();
        if (lines > window && scroll < lines - window) ++scroll;
        if (scroll >= at.pressAgainDown) freeScroll = false;
    }
    if (in.up && freeScroll && scroll < at.upUntil) {
        w.input().clear();
        if (scroll > 0) --scroll;
        if (scroll >= at.pressAgainUp) freeScroll = false;
    }
}

void CH2_lore_bodies::draw() {
    // Once the exit count has left 0 neither branch draws, so the text is gone while the voice
    // plays.
    if (reading != 1)
        drawSelf();
    else if (exitTimer == 0)
        drawReader();
}

void CH2_lore_bodies::afterClosing() {
    auto& w = world();
    if (auto* john = w.first<CH2_john>()) john->canmove = 0;
    if (clearingReveal()->reveal) clearingReveal()->reveal(w);
    auto& s = w.sound();
    s.play(tunes_CH2_gigantic8bitJumpScareNoise, false, loud);
    s.play(sfx_CH2_handReveal, false, handPriority);
}

} // namespace chapter2
