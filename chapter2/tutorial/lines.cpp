/*
 * Gives each spoken line of the basement and the hallway its fixed rules: its number, its
 * speaker's colour and whether it hushes the room first. The timelines of CH2_bedMike and
 * CH2_garcia create the line objects, which hand these out through rules(). One line does more:
 * the end of CH2_dial_theyllKillU starts the cellar's music.
 */
#include "chapter2/tutorial/lines.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

namespace chapter2 {

namespace {

using kit::LineEnd;
using kit::LineRules;

constexpr LineRules bedside(int line, engine::Colour speaker, bool silences) {
    return spokenLine(line, speaker, LineEnd::removedAfterVoice, true, silences);
}

/// The first six lines of the talk each hush the room before they are said.
constexpr LineRules howAreU = bedside(0, garciaColour, true);
constexpr LineRules wannaGoHome = bedside(1, mikeColour, true);
constexpr LineRules uCantGoHome = bedside(2, garciaColour, true);
constexpr LineRules mommAndDaddy = bedside(3, mikeColour, true);
constexpr LineRules makeUBetter = bedside(4, garciaColour, true);
constexpr LineRules theyllKillU = bedside(5, mikeColour, true);
constexpr LineRules revealThyName = bedside(6, garciaColour, false);
constexpr LineRules uKnowNothing = bedside(7, mikeColour, false);
constexpr LineRules diosMio = bedside(8, garciaColour, false);
constexpr LineRules uCantHide = bedside(9, garciaColour, false);
constexpr LineRules drinkWrath = bedside(10, garciaColour, false);

constexpr int musicPriority = 2;

} // namespace

// The rules are constants of this file, so the returned reference stays good for as long as the
// program runs, whatever becomes of the line object.
const LineRules& CH2_dial_howAreU::rules() const { return howAreU; }
const LineRules& CH2_dial_wannaGoHome::rules() const { return wannaGoHome; }
const LineRules& CH2_dial_uCantGoHome::rules() const { return uCantGoHome; }
const LineRules& CH2_dial_mommAndDaddy::rules() const { return mommAndDaddy; }
const LineRules& CH2_dial_makeUBetter::rules() const { return makeUBetter; }
const LineRules& CH2_dial_theyllKillU::rules() const { return theyllKillU; }
const LineRules& CH2_dial_revealThyName::rules() const { return revealThyName; }
const LineRules& CH2_dial_uKnowNothing::rules() const { return uKnowNothing; }
const LineRules& CH2_garcia_diosMio::rules() const { return diosMio; }
const LineRules& CH2_garcia_uCantHide::rules() const { return uCantHide; }
const LineRules& CH2_garcia_drinkWrath::rules() const { return drinkWrath; }

void CH2_dial_theyllKillU::ended() {
    auto& s = sound();
    // Started first, then raised: the gain is still 0 from CH2_bedMike::created(), and the change
    // to 1 is spread over 10000 ms.
    s.play(tunes_basementDemon, true, musicPriority);
    s.setGain(tunes_basementDemon, 1, riseMs);
}

VORSA_OBJECT(CH2_dial_howAreU);
VORSA_OBJECT(CH2_dial_wannaGoHome);
VORSA_OBJECT(CH2_dial_uCantGoHome);
VORSA_OBJECT(CH2_dial_mommAndDaddy);
VORSA_OBJECT(CH2_dial_makeUBetter);
VORSA_OBJECT(CH2_dial_theyllKillU);
VORSA_OBJECT(CH2_dial_revealThyName);
VORSA_OBJECT(CH2_dial_uKnowNothing);
VORSA_OBJECT(CH2_garcia_diosMio);
VORSA_OBJECT(CH2_garcia_uCantHide);
VORSA_OBJECT(CH2_garcia_drinkWrath);

} // namespace chapter2
