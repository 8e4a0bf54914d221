// Tiffany's talk: fifteen lines face to face in the dark, her face coming open as she tells what
// she showed Gary, the picture sliding as she says what she is, and her demon rushing at John;
// then her fight.

#include "chapter3/otherworld/otherworld.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/otherworld.hpp"
#include "assets/chapter3/sprites.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr double idle = 0.125;
constexpr int musicPriority = 1;
// The depth of the demon's picture. Lower depths lie in front, so at -100 it covers the talk's
// pictures, which stack at 0, -10 and -20.
constexpr double reveal = -100;
/// Where John stands as her fight begins.
constexpr double fightY = 612;
/// The heartbeat and the sting of what she is lie well under her words, some twelve decibels
/// below a voice, so that what she says carries over them.
constexpr double heartbeatUnderWords = 0.3, stingUnderWords = 0.45;

// The order matters here. The sounds are stopped before CINE_TiffDemon is created, because its
// created() starts tunes_haunter and a later stopAll would silence it.
const engine::RoomStart talkRoom{rm_CINE_Tiffany, [](engine::World& w) {
                                     shell::views(w);
                                     addPauseMenu(w);
                                     w.sound().stopAll();
                                     w.create<shell::blackScrn>(0, 0);
                                     ZQ_freezeJohn(w, true);
                                     // Heard before: her reveal again, and the fight.
                                     if (ch3(w).TIFFANYACTIVE == 1) {
                                         // The director goes before the reveal comes, so that its
                                         // timeline cannot speak the lines again beneath the
                                         // demon. TIFFANYACTIVE is set to 1 in intoHerFight.
                                         w.destroy<CINE_Tiffany01>();
                                         w.create<CINE_TiffDemon>(0, 0);
                                     }
                                 }};

// Each instance has the signature a timeline entry takes, so a plain line goes into the tables
// below as &say<Line>. Moments that do more than speak have their own function.
template <class Line> void say(CINE_Tiffany01& d) { d.world().create<Line>(0, 0); }
void herFaceOpens(CINE_Tiffany01& d) {
    say<tiff_hadToShowHim>(d);
    // The starting place below the room hardly matters: the first step of CINE_Tiffany02 takes its
    // height from CINE_Tiffany01.
    d.world().create<CINE_Tiffany02>(0, d.world().roomHeight());
}
void heartbeat(CINE_Tiffany01& d) {
    auto& snd = d.world().sound();
    // This one loops, so it beats on under the remaining lines until intoHerFight stops every
    // sound. The gain is set on what play returns.
    snd.setGain(snd.play(bgm_heartbeat, true, musicPriority), heartbeatUnderWords);
}
// Only the phase changes here; CINE_Tiffany01::step does the moving from then on.
void slide(CINE_Tiffany01& d) { d.phase = CINE_Tiffany01::Phase::sliding; }
void andNow(CINE_Tiffany01& d) {
    // Her opened face must already be there, since the demon's face reads both its depth and its
    // height from CINE_Tiffany02. That one came 300 steps earlier in the English timeline and 332
    // in the Japanese.
    d.world().create<CINE_Tiffany03>(0, 1080);
    say<tiff_ANDNOW>(d);
}
void beyond(CINE_Tiffany01& d) {
    say<tiff_IAMBEYOND>(d);
    auto& snd = d.world().sound();
    snd.setGain(snd.play(bgm_TiffDemonReveal, false, musicPriority), stingUnderWords);
}
void haunter(CINE_Tiffany01& d) { d.world().sound().play(tunes_haunter, false, musicPriority); }
void demon(CINE_Tiffany01& d) {
    auto& w = d.world();
    w.create<CINE_TiffDemon>(0, 0);
    // The last line is taken away as the demon comes, rather than left to its own end.
    w.destroy<tiff_IMTHEDAUGHTEROFUNSPEAKABLE>();
}

// Each moment comes once the line before it has been heard in the voice language: the lines
// end at their steps, and the Japanese voices leave a longer breath between them.
const engine::Timeline<CINE_Tiffany01> tl_CH3_tiffany{
    "tl_CH3_tiffany",
    {{20, &say<tiff_garyIsThatU>},
     {65, &say<tiff_haveUFinallyCome>},
     {137, &say<john_myGodIsThatUAmy>},
     {203, &say<tiff_ohThePriest>},
     {293, &say<tiff_noJustMe>},
     {380, &say<john_whoIsGary2>},
     {417, &say<tiff_GaryIsANormie>},
     {514, &herFaceOpens},
     {544, &heartbeat},
     {588, &say<john_youDidThis>},
     {639, &say<tiff_theFirst>},
     {705, &say<tiff_iveDoneMore>},
     {799, &slide},
     {814, &andNow},
     {862, &beyond},
     {925, &say<tiff_IMTHESECONDDEATH>},
     {1001, &say<tiff_IMTHEDAUGHTEROFUNSPEAKABLE>},
     {1091, &haunter},
     {1135, &demon}}};
// Holds the same moments in the same order as the English table, so a moment added to one belongs
// in the other too. The first line starts at 20 in both; by the demon this one runs 120 steps
// later, 1255 against 1135.
const engine::Timeline<CINE_Tiffany01> tl_JP_CH3_tiffany{
    "tl_JP_CH3_tiffany",
    {{20, &say<tiff_garyIsThatU>},
     {73, &say<tiff_haveUFinallyCome>},
     {153, &say<john_myGodIsThatUAmy>},
     {227, &say<tiff_ohThePriest>},
     {325, &say<tiff_noJustMe>},
     {420, &say<john_whoIsGary2>},
     {465, &say<tiff_GaryIsANormie>},
     {570, &herFaceOpens},
     {600, &heartbeat},
     {652, &say<john_youDidThis>},
     {711, &say<tiff_theFirst>},
     {785, &say<tiff_iveDoneMore>},
     {887, &slide},
     {902, &andNow},
     {958, &beyond},
     {1029, &say<tiff_IMTHESECONDDEATH>},
     {1113, &say<tiff_IMTHEDAUGHTEROFUNSPEAKABLE>},
     {1203, &haunter},
     {1255, &demon}}};

constexpr kit::LineRules line(int n, engine::Colour colour, double steps, bool tall = false) {
    const kit::LineRules rules = spokenLine(n, colour, kit::LineEnd::waited, kit::lineSteps(steps));
    return tall ? tallLine(rules) : rules;
}

} // namespace

void intoHerFight(engine::World& w, bool facingUp) {
    // Ends the looping heartbeat and the tunes, which would otherwise have nothing here to stop
    // them.
    w.sound().stopAll();
    // Without John only his placing is left out; the talk is still counted, saved and followed by
    // the fight.
    if (kit::Player* j = w.first<kit::Player>()) {
        ZQ_unfreezeJohn(w);
        // The width is read before goTo, so it is that of the room being left.
        j->x = w.roomWidth() / 2.0;
        j->y = fightY;
        if (facingUp) j->sprite = j->lastdir = spr_johnUP;
    }
    // Set before the save is written, so that the saved game already counts the talk as heard and
    // talkRoom goes straight to the reveal.
    ch3(w).TIFFANYACTIVE = 1;
    CH3_writeSave(w, false);
    w.goTo(rm_OWTiffany);
}

// ---- The talk -------------------------------------------------------------------------------

void CINE_Tiffany01::created() {
    sprite = spr_CINE_Tiffany01;
    xscale = yscale = scale;
    frameSpeed = idle;
    depth = 0;
    kit::conversationDirector::created();
}

void CINE_Tiffany01::step() {
    kit::conversationDirector::step();
    // The base step runs first and may end this object, so nothing more is moved unless it is
    // still alive.
    if (!alive() || phase != Phase::sliding) return;
    // The count starts with the slide, not with the talk. From step 799 to the demon at 1135 there
    // are 336 steps, so about 56 moves of 7, or 392 pixels, unless slidesTo is reached sooner.
    if (++t % slideEvery == 0 && y < slidesTo) y += slideBy;
}

const engine::TimelineBase& CINE_Tiffany01::timeline(bool japaneseVoice) const {
    if (japaneseVoice) return tl_JP_CH3_tiffany;
    return tl_CH3_tiffany;
}
// The shared base of the lines, so that a skip finds whichever one is being spoken. A new line
// must derive from it too.
engine::Type CINE_Tiffany01::lines() const { return engine::Type::of<CH3_TIFFDIALOGUE>(); }
// Passes over the reveal as well, and leaves John facing as he was.
void CINE_Tiffany01::skipped() { intoHerFight(world(), false); }

void CINE_Tiffany02::created() {
    sprite = spr_CINE_Tiffany02;
    xscale = yscale = scale;
    frameSpeed = idle;
    alpha = 0.125;
    // Ten in front of the picture beneath, which gives -10 over a depth of 0.
    if (const auto* under = world().first<CINE_Tiffany01>()) depth = under->depth - 10;
}

void CINE_Tiffany02::step() {
    // Follows the slide so that the two faces stay aligned; if the picture beneath is gone, the
    // last height is kept.
    if (const auto* under = world().first<CINE_Tiffany01>()) y = under->y;
    ++t;
    // Rises in stages of fifteen steps, not smoothly: at t = 15 it is still 0.125, at 16 it is
    // 0.25, and from 61 on it is solid.
    alpha = t <= 15 ? 0.125 : t <= 30 ? 0.25 : t <= 45 ? 0.5 : t <= 60 ? 0.75 : 1;
}

void CINE_Tiffany03::created() {
    sprite = spr_CINE_Tiffany03;
    xscale = yscale = scale;
    frameSpeed = idle;
    alpha = 0;
    if (const auto* under = world().first<CINE_Tiffany02>()) depth = under->depth - 10;
}

void CINE_Tiffany03::step() {
    if (const auto* under = world().first<CINE_Tiffany02>()) y = under->y;
    // Eight rises of 0.125 make it solid after 240 steps. Created at 814, it is full near 1054,
    // well before the demon at 1135. An eighth is exact in binary, so the sum lands on 1 and stops
    // there.
    if (++t % growsEvery == 0 && alpha < 1) alpha += 0.125;
}

// ---- The reveal -----------------------------------------------------------------------------

void CINE_TiffDemon::created() {
    auto& w = world();
    ZQ_freezeJohn(w, true);
    begin(spr_CINE_TiffDemon, scale, reveal);
    frameSpeed = 1;
    // After the talk the tune is already running, begun by haunter some steps earlier, and must
    // not start twice. When talkRoom comes straight here it has just been silenced, so it starts
    // now.
    if (!w.sound().playing(tunes_haunter)) w.sound().play(tunes_haunter, false, musicPriority);
}

void CINE_TiffDemon::step() {
    auto& snd = world().sound();
    constexpr int criesAfter = 17;
    // From frame 18 on, the cry is started again whenever it has ended. The tune is looked at only
    // while the cry is sounding, so at most one of them starts in a step.
    if (shownFrame() > criesAfter) {
        if (!snd.playing(sfx_TiffDemonIntroCry))
            snd.play(sfx_TiffDemonIntroCry);
        else if (!snd.playing(tunes_haunter))
            snd.play(tunes_haunter);
    }
    // Comes last because it may reach finish, which stops every sound; a cry started after that
    // would carry on into the fight.
    kit::cineObject::step();
}

void CINE_TiffDemon::finish() { intoHerFight(world(), true); }

// ---- Her lines ------------------------------------------------------------------------------

const kit::LineRules& tiff_garyIsThatU::rules() const {
    // Static because rules() returns a reference, which must outlive the call; the same holds for
    // each line below.
    static constexpr auto r = line(73, tiffanyColour, 39);
    return r;
}
const kit::LineRules& tiff_haveUFinallyCome::rules() const {
    static constexpr auto r = line(74, tiffanyColour, 66);
    return r;
}
const kit::LineRules& john_myGodIsThatUAmy::rules() const {
    static constexpr auto r = line(75, johnColour, 60);
    return r;
}
const kit::LineRules& tiff_ohThePriest::rules() const {
    // The one line of the talk laid out as tall.
    static constexpr auto r = line(76, tiffanyColour, 84, true);
    return r;
}
const kit::LineRules& tiff_noJustMe::rules() const {
    static constexpr auto r = line(77, tiffanyColour, 81);
    return r;
}
const kit::LineRules& john_whoIsGary2::rules() const {
    static constexpr auto r = line(78, johnColour, 31);
    return r;
}
const kit::LineRules& tiff_GaryIsANormie::rules() const {
    static constexpr auto r = line(79, tiffanyColour, 91);
    return r;
}
const kit::LineRules& tiff_hadToShowHim::rules() const {
    static constexpr auto r = line(80, tiffanyColour, 68);
    return r;
}
const kit::LineRules& john_youDidThis::rules() const {
    static constexpr auto r = line(81, johnColour, 45);
    return r;
}
const kit::LineRules& tiff_theFirst::rules() const {
    static constexpr auto r = line(82, tiffanyColour, 60);
    return r;
}
const kit::LineRules& tiff_iveDoneMore::rules() const {
    static constexpr auto r = line(83, tiffanyColour, 88);
    return r;
}
const kit::LineRules& tiff_ANDNOW::rules() const {
    static constexpr auto r = line(84, tiffanyColour, 42);
    return r;
}
const kit::LineRules& tiff_IAMBEYOND::rules() const {
    static constexpr auto r = line(85, tiffanyColour, 57);
    return r;
}
const kit::LineRules& tiff_IMTHESECONDDEATH::rules() const {
    static constexpr auto r = line(86, tiffanyColour, 70);
    return r;
}
const kit::LineRules& tiff_IMTHEDAUGHTEROFUNSPEAKABLE::rules() const {
    static constexpr auto r = line(87, tiffanyColour, 128);
    return r;
}

/// The recordings of her talk.
constexpr shell::VoiceLine talkRecordings[] = {
    {73, vo_CH3_73, vo_JP_CH3_73}, {74, vo_CH3_74, vo_JP_CH3_74}, {75, vo_CH3_75, vo_JP_CH3_75},
    {76, vo_CH3_76, vo_JP_CH3_76}, {77, vo_CH3_77, vo_JP_CH3_77}, {78, vo_CH3_78, vo_JP_CH3_78},
    {79, vo_CH3_79, vo_JP_CH3_79}, {80, vo_CH3_80, vo_JP_CH3_80}, {81, vo_CH3_81, vo_JP_CH3_81},
    {82, vo_CH3_82, vo_JP_CH3_82}, {83, vo_CH3_83, vo_JP_CH3_83}, {84, vo_CH3_84, vo_JP_CH3_84},
    {85, vo_CH3_85, vo_JP_CH3_85}, {86, vo_CH3_86, vo_JP_CH3_86}, {87, vo_CH3_87, vo_JP_CH3_87},
};
// Built at start-up from a constexpr table, which needs no construction of its own and so is ready
// whatever the order. Its numbers, 73 to 87, must match those given to line() above.
const VoiceFill talkVoices{talkRecordings};

VORSA_OBJECT(CH3_TIFFDIALOGUE);
VORSA_OBJECT(tiff_garyIsThatU);
VORSA_OBJECT(tiff_haveUFinallyCome);
VORSA_OBJECT(john_myGodIsThatUAmy);
VORSA_OBJECT(tiff_ohThePriest);
VORSA_OBJECT(tiff_noJustMe);
VORSA_OBJECT(john_whoIsGary2);
VORSA_OBJECT(tiff_GaryIsANormie);
VORSA_OBJECT(tiff_hadToShowHim);
VORSA_OBJECT(john_youDidThis);
VORSA_OBJECT(tiff_theFirst);
VORSA_OBJECT(tiff_iveDoneMore);
VORSA_OBJECT(tiff_ANDNOW);
VORSA_OBJECT(tiff_IAMBEYOND);
VORSA_OBJECT(tiff_IMTHESECONDDEATH);
VORSA_OBJECT(tiff_IMTHEDAUGHTEROFUNSPEAKABLE);
VORSA_OBJECT(CINE_Tiffany01);
VORSA_OBJECT(CINE_Tiffany02);
VORSA_OBJECT(CINE_Tiffany03);
VORSA_OBJECT(CINE_TiffDemon);

} // namespace chapter3
