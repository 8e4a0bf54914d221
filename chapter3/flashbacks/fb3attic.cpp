#include "chapter3/flashbacks/fb3attic.hpp"

#include "chapter3/flashbacks/fb3john.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"

#include "kit/zone.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/state.hpp"

#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75;
constexpr int musicPriority = 2;
/// The house's old tune comes up from nothing over the whole talk.
constexpr double risesOver = 45000;

template <class Line> void say(FB3_AmyAtticTrig& trig) { trig.world().create<Line>(0, 0); }
template <class Line, class Gone> void sayInPlaceOf(FB3_AmyAtticTrig& trig) {
    trig.world().destroy<Gone>();
    trig.world().create<Line>(0, 0);
}
void tuneUnheard(FB3_AmyAtticTrig& trig) {
    auto& snd = trig.world().sound();
    snd.play(tunes_spookyhouse, true, musicPriority);
    snd.setGain(tunes_spookyhouse, 0);
}
void tuneRising(FB3_AmyAtticTrig& trig) {
    trig.world().sound().setGain(tunes_spookyhouse, 1, risesOver);
}
void tuneStopped(FB3_AmyAtticTrig& trig) { trig.world().sound().stop(tunes_spookyhouse); }

// The talk's moments. Every line that ends by itself has its steps before the next comes into
// the one place the boxes share; the lines that stay are taken away as the next is said, each
// after the steps its voice needs. The tune stops a moment after her last line, as John lifts
// the cross, with the English voice before the lift begins and with the Japanese just after.
constexpr int helloAt = 0, letsGoAt = 50, nonPossumAt = 95, betterAt = 145, meredithAt = 195,
              couldntAt = 260, enoughAt = 310, withMeAt = 330, doingAt = 390, byYourselfAt = 433,
              goAheadAt = 483, fatherAt = 563, nobodyAt = 613, stopEnglishAt = 620,
              stopJapaneseAt = 700;

void helloAndTune(FB3_AmyAtticTrig& t) {
    say<FB3_Amy_HereAtLast>(t);
    tuneUnheard(t);
}
void letsGoAndRising(FB3_AmyAtticTrig& t) {
    say<FB3_JohnLetsGo>(t);
    tuneRising(t);
}

/// The tune stops at moment 13 with the English voice and at 14 with the Japanese.
template <bool stops> void tuneStoppedIf(FB3_AmyAtticTrig& t) {
    if (stops) tuneStopped(t);
}

/// The talk's timeline in one voice language; the two differ only in where the tune stops.
template <bool japanese> const engine::Timeline<FB3_AmyAtticTrig>& talk() {
    static const engine::Timeline<FB3_AmyAtticTrig> timeline{
        japanese ? "tl_JP_CH3_FB3Amy" : "tl_CH3_FB3Amy",
        {{helloAt, &helloAndTune},
         {letsGoAt, &letsGoAndRising},
         {nonPossumAt, &sayInPlaceOf<FB3_Amy_NonPossum, FB3_JohnLetsGo>},
         {betterAt, &say<FB3_JohnGetBetter>},
         {meredithAt, &say<FB3_AmyMeredith>},
         {couldntAt, &say<FB3_AmyCouldntSaveHer>},
         {enoughAt, &sayInPlaceOf<FB3_JohnEnough, FB3_AmyCouldntSaveHer>},
         {withMeAt, &sayInPlaceOf<FB3_AmyHereWithMe, FB3_JohnEnough>},
         {doingAt, &sayInPlaceOf<FB3_JohnDoingThis, FB3_AmyHereWithMe>},
         {byYourselfAt, &say<FB3_AmyOhByYourself>},
         {goAheadAt, &say<FB3_AmyGoAhead>},
         {fatherAt, &say<FB3_JohnFatherMister>},
         {nobodyAt, &say<FB3_AmyNobodysComing>},
         {stopEnglishAt, &tuneStoppedIf<!japanese>},
         {stopJapaneseAt, &tuneStoppedIf<japanese>}}};
    return timeline;
}

/// The lift lies under the lines' depth but over the house; the waking under the pale
/// scanlines, as every waking.
constexpr double liftDepth = -5000;

/// Her cry while the cross goes up makes the screen filter shudder.
bool amyCriesOut(const engine::World& w) {
    return w.exists<CINE_FB3_JohnLiftCross>() && w.sound().playing(sfx_cinegirl);
}
const shell::Fill liftScare{areaScares(), Scare{&amyCriesOut}};

// ---- The lines ---------------------------------------------------------------------------------

constexpr kit::LineRules line(int n, engine::Colour c, double steps, bool tall) {
    kit::LineRules r = spokenLine(n, c, kit::LineEnd::waited, kit::lineSteps(steps));
    return tall ? tallLine(r, false) : r;
}
/// A line that stays, words and box, until the talk takes it away.
constexpr kit::LineRules held(int n, engine::Colour c, bool tall) {
    kit::LineRules r = spokenLine(n, c, kit::LineEnd::waited, kit::noEnd);
    return tall ? tallLine(r, false) : r;
}
constexpr kit::LineRules nonPossum() {
    kit::LineRules r = line(0, amyColour, 45, false);
    r.fixedText = "#NON POSSUM IRE.";
    r.fixedVoice = sfx_FB3_nonPossum;
    return r;
}

constexpr kit::LineRules hereAtLast = line(94, amyColour, 45, true);
constexpr kit::LineRules letsGo = held(95, johnColour, true);
constexpr kit::LineRules cannotGo = nonPossum();
constexpr kit::LineRules getBetter = line(96, johnColour, 45, true);
constexpr kit::LineRules meredith = line(97, amyColour, 60, true);
constexpr kit::LineRules couldntSaveHer = held(98, amyColour, true);
constexpr kit::LineRules enough = held(99, johnColour, false);
constexpr kit::LineRules hereWithMe = held(100, amyColour, true);
constexpr kit::LineRules doingThis = line(101, johnColour, 38, true);
constexpr kit::LineRules byYourself = line(102, amyColour, 45, true);
constexpr kit::LineRules goAhead = line(103, amyColour, 75, true);
constexpr kit::LineRules fatherMister = line(104, johnColour, 45, false);
constexpr kit::LineRules nobodysComing = line(106, amyColour, 75, true);

} // namespace

void FB3_atticAmy::created() {
    sprite = spr_FB1_amyInAttic;
    frameSpeed = 0.25;
}

void FB3_AmyAtticTrig::created() {
    kit::takeZoneShape(*this);
    trig = 0;
}

void FB3_AmyAtticTrig::touch(john& j) {
    auto& w = world();
    w.destroy<CH3_FBcrossJohn>();
    j.canmove = 0;
    if (trig != 0) return;
    const bool japanese = shell::globals(w).languages.ZQ_VOICELANGUAGE == 1;
    startTimeline(japanese ? talk<true>() : talk<false>(), 0);
    trig = 1;
}

const kit::LineRules& FB3_Amy_HereAtLast::rules() const { return hereAtLast; }
const kit::LineRules& FB3_JohnLetsGo::rules() const { return letsGo; }
const kit::LineRules& FB3_Amy_NonPossum::rules() const { return cannotGo; }
const kit::LineRules& FB3_JohnGetBetter::rules() const { return getBetter; }
const kit::LineRules& FB3_AmyMeredith::rules() const { return meredith; }
const kit::LineRules& FB3_AmyCouldntSaveHer::rules() const { return couldntSaveHer; }
const kit::LineRules& FB3_JohnEnough::rules() const { return enough; }
const kit::LineRules& FB3_AmyHereWithMe::rules() const { return hereWithMe; }
const kit::LineRules& FB3_JohnDoingThis::rules() const { return doingThis; }
const kit::LineRules& FB3_AmyOhByYourself::rules() const { return byYourself; }
const kit::LineRules& FB3_AmyGoAhead::rules() const { return goAhead; }
const kit::LineRules& FB3_JohnFatherMister::rules() const { return fatherMister; }
const kit::LineRules& FB3_AmyNobodysComing::rules() const { return nobodysComing; }
void FB3_AmyNobodysComing::ended() { world().create<CINE_FB3_JohnLiftCross>(0, 0); }

// ---- The cross, and the waking ------------------------------------------------------------------

void CINE_FB3_JohnLiftCross::created() {
    auto& w = world();
    w.create<shell::blackScrn>(0, 0);
    auto& snd = w.sound();
    snd.stopAll();
    snd.play(tunes_haunter);
    snd.play(bgm_heartbeat, true);
    if (john* j = w.first<john>()) j->alpha = 0;
    begin(spr_CINE_FB3_JohnLiftCross, fullScale, liftDepth);
}

void CINE_FB3_JohnLiftCross::reached(int at) {
    auto& w = world();
    if (at == criesAt) w.sound().play(sfx_cinegirl);
    if (at >= criesAt) shell::ZQ_rumble(w, 1);
}

void CINE_FB3_JohnLiftCross::finish() {
    shell::ZQ_rumble(world(), 0);
    world().create<FB3_johnWakeUp>(0, 0);
}

void FB3_johnWakeUp::reached(int at) {
    FB1_johnWakeUp::reached(at);
    if (at != crossAt) return;
    if (auto* cross = world().first<CINE_CH3E3_wakeUpCross>()) {
        // Turned over, and moved to hang where the upright one would.
        const double top = cross->bounds().top;
        cross->yscale = -cross->yscale;
        cross->y += top - cross->bounds().top;
    }
}

void FB3_johnWakeUp::finish() { world().goTo(rm_October30); }

constexpr shell::VoiceLine atticRecordings[] = {
    {94, vo_CH3_94, vo_JP_CH3_94},    {95, vo_CH3_95, vo_JP_CH3_95},
    {96, vo_CH3_96, vo_JP_CH3_96},    {97, vo_CH3_97, vo_JP_CH3_97},
    {98, vo_CH3_98, vo_JP_CH3_98},    {99, vo_CH3_99, vo_JP_CH3_99},
    {100, vo_CH3_100, vo_JP_CH3_100}, {101, vo_CH3_101, vo_JP_CH3_101},
    {102, vo_CH3_102, vo_JP_CH3_102}, {103, vo_CH3_103, vo_JP_CH3_103},
    {104, vo_CH3_104, vo_JP_CH3_104}, {106, vo_CH3_106, vo_JP_CH3_106},
};
const VoiceFill atticVoices{atticRecordings};

VORSA_OBJECT(FB3_atticAmy);
VORSA_OBJECT(FB3_AmyAtticTrig);
VORSA_OBJECT(FB3_AmyLine);
VORSA_OBJECT(FB3_Amy_HereAtLast);
VORSA_OBJECT(FB3_JohnLetsGo);
VORSA_OBJECT(FB3_Amy_NonPossum);
VORSA_OBJECT(FB3_JohnGetBetter);
VORSA_OBJECT(FB3_AmyMeredith);
VORSA_OBJECT(FB3_AmyCouldntSaveHer);
VORSA_OBJECT(FB3_JohnEnough);
VORSA_OBJECT(FB3_AmyHereWithMe);
VORSA_OBJECT(FB3_JohnDoingThis);
VORSA_OBJECT(FB3_AmyOhByYourself);
VORSA_OBJECT(FB3_AmyGoAhead);
VORSA_OBJECT(FB3_JohnFatherMister);
VORSA_OBJECT(FB3_AmyNobodysComing);
VORSA_OBJECT(CINE_FB3_JohnLiftCross);
VORSA_OBJECT(FB3_johnWakeUp);

} // namespace chapter3
