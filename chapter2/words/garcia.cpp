/*
 * Gives each of Garcia's spoken lines its rules and decides when one is cut short. The rules sit
 * in two tables built at compile time, one for monologues and one for prayers, and a line object
 * picks its row by said() or prayer(). Whether Garcia is dead is asked through the sanctum hooks,
 * so nothing here depends on the battle's own types. Both kinds run the shared CH2_spokenLine step
 * and then remove themselves at his death.
 */
#include "chapter2/words/garcia.hpp"

#include "chapter2/death.hpp"
#include "chapter2/john.hpp"

#include "assets/chapter2/voices.hpp"

#include <array>
#include <utility>

namespace chapter2 {

namespace {

using kit::LineEnd;
using kit::LineRules;

constexpr int firstMonologueLine = 28, firstPrayerLine = 38, lastPrayerLine = 54;

constexpr LineRules garcia(int line) {
    return spokenLine(line, garciaColour, LineEnd::untilRemoved);
}

/// The monologues' eleven lines: ten of the dialogue file, then his last words, the same in
/// both languages.
constexpr int monologueLines = 11, lastWords = 10;
constexpr LineRules monologueLine(int i) {
    if (i < lastWords) return garcia(firstMonologueLine + i);
    LineRules r = garcia(firstMonologueLine + i);
    r.fixedVoice = sfx_garciaMono2_05;
    r.fixedText = "Let us go.";
    return r;
}

/// The prayers: lines 38 to 54 in order, the first and the last three in recordings of their
/// own (the last three all show line 54).
constexpr int prayerCount = 19;
constexpr LineRules prayerLine(int i) {
    const int line = firstPrayerLine + i;
    LineRules r = garcia(line < lastPrayerLine ? line : lastPrayerLine);
    constexpr std::array<engine::SoundId, prayerCount> ownRecording{sfx_garciaPrayer00,
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    {},
                                                                    sfx_garciaPrayer16,
                                                                    sfx_garciaPrayer17,
                                                                    sfx_garciaPrayer18};
    r.fixedVoice = ownRecording[static_cast<std::size_t>(i)];
    return r;
}

// Calls make once for each index from 0 up, so row i always holds make(i).
template <std::size_t... I>
constexpr std::array<LineRules, sizeof...(I)> table(LineRules (*make)(int),
                                                    std::index_sequence<I...>) {
    return {make(static_cast<int>(I))...};
}

constexpr auto monologue = table(monologueLine, std::make_index_sequence<monologueLines>());
constexpr auto prayers = table(prayerLine, std::make_index_sequence<prayerCount>());

// An unset garciaDead hook counts as Garcia being alive, so lines then run their normal course.
bool garciaDead(const engine::World& w) {
    return sanctumHooks()->garciaDead && sanctumHooks()->garciaDead(w);
}

} // namespace

namespace {
// constinit has the hook ready before any dynamic initialiser runs, so one in another source file
// can already use it, whatever the order of the files.
constinit shell::Hook<SanctumHooks> sanctum{"the sanctum's battle tells Garcia's prayers"};
const shell::Needed sanctumNeeded{sanctum};
} // namespace

shell::Hook<SanctumHooks>& sanctumHooks() { return sanctum; }

// The index is not checked: said() must be 0 to 10 here, and prayer() 0 to 18 for the prayers.
const LineRules& CH2_garciaMonologue::rules() const {
    return monologue[static_cast<std::size_t>(said())];
}

void CH2_garciaMonologue::step() {
    CH2_spokenLine::step();
    auto& w = world();
    // The shared step may already have ended the line, so alive() is asked before anything else is
    // done.
    if (!alive() || !garciaDead(w)) return;
    // His words go with him; what he was saying is heard to its end.
    if (holdsJohn())
        if (auto* john = w.first<CH2_john>()) john->canmove = 1;
    destroy();
}

const LineRules& CH2_garciaPrayer::rules() const {
    return prayers[static_cast<std::size_t>(prayer())];
}

void CH2_garciaPrayer::step() {
    auto& w = world();
    // Runs on each step of the prayer, ahead of the shared step, so the step on which the line
    // ends still holds her back.
    if (sanctumHooks()->holdWitchBack) sanctumHooks()->holdWitchBack(w, holdsBackBy);
    CH2_spokenLine::step();
    if (!alive() || !(garciaDead(w) || w.exists<CH2_johnkill>())) return;
    // Unlike a monologue, a prayer falls silent at once, whether Garcia has died or John is being
    // killed.
    if (voice.valid()) sound().stop(voice);
    destroy();
}

// Eleven monologue types and nineteen prayer types, as many as the tables have rows; a new line
// needs both a type and a row.
VORSA_OBJECT(CH2_garciaMono1_01);
VORSA_OBJECT(CH2_garciaMono1_02);
VORSA_OBJECT(CH2_garciaMono1_03);
VORSA_OBJECT(CH2_garciaMono1_04);
VORSA_OBJECT(CH2_garciaMono1_05);
VORSA_OBJECT(CH2_garciaMono1_06);
VORSA_OBJECT(CH2_garciaMono2_01);
VORSA_OBJECT(CH2_garciaMono2_02);
VORSA_OBJECT(CH2_garciaMono2_03);
VORSA_OBJECT(CH2_garciaMono2_04);
VORSA_OBJECT(CH2_garciaMono2_05);
VORSA_OBJECT(CH2_garciaPrayer00);
VORSA_OBJECT(CH2_garciaPrayer01);
VORSA_OBJECT(CH2_garciaPrayer02);
VORSA_OBJECT(CH2_garciaPrayer03);
VORSA_OBJECT(CH2_garciaPrayer04);
VORSA_OBJECT(CH2_garciaPrayer05);
VORSA_OBJECT(CH2_garciaPrayer06);
VORSA_OBJECT(CH2_garciaPrayer07);
VORSA_OBJECT(CH2_garciaPrayer08);
VORSA_OBJECT(CH2_garciaPrayer09);
VORSA_OBJECT(CH2_garciaPrayer10);
VORSA_OBJECT(CH2_garciaPrayer11);
VORSA_OBJECT(CH2_garciaPrayer12);
VORSA_OBJECT(CH2_garciaPrayer13);
VORSA_OBJECT(CH2_garciaPrayer14);
VORSA_OBJECT(CH2_garciaPrayer15);
VORSA_OBJECT(CH2_garciaPrayer16);
VORSA_OBJECT(CH2_garciaPrayer17);
VORSA_OBJECT(CH2_garciaPrayer18);

} // namespace chapter2
