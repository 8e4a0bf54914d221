// Mommy's talk: nine lines face to face in the dark, her face turning halfway at the creak in
// the walls, and her baby held out to John at the end; then her fight.

#include "chapter3/secret/secret.hpp"

#include "chapter3/clinic/clinic.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"
#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/secret.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int quiet = 1, musical = 2;
// Frames added per step: at 0.125 a picture stands for eight steps, at 1 it changes with each
// step.
constexpr double idle = 0.125, talking = 1;

/// Her talk: the crying stops, the fight's babies will cry at full gain, and the fade in holds
/// John where he is.
const engine::RoomStart talkRoom{rm_CINE_mommy, [](engine::World& w) {
                                     shell::views(w);
                                     addPauseMenu(w);
                                     // The handler persists across rooms, so it has to be removed
                                     // by hand; stopAll alone would silence just the cry sounding
                                     // now.
                                     w.destroy<babyCryHANDLER>();
                                     for (const auto cry : babyCries()) w.sound().setGain(cry, 1);
                                     w.sound().stopAll();
                                     w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                 }};

// One function for each line type, all with the signature a moment of tl_mommyTalk needs.
template <class Line> void say(CINE_mommy& m) { m.world().create<Line>(0, 0); }
void creak(CINE_mommy& m) {
    m.world().sound().play(sfx_creepy1, false, quiet);
    m.turn();
}
// Starts 60 steps before the baby is shown, so the tune is already under way when
// CINE_mommysBaby::step looks for it.
void lullaby(CINE_mommy& m) {
    m.world().sound().play(tunes_haunter, false, musical);
    say<mommy_wannaMeetEm>(m);
}
// showTheBaby leaves the talk itself standing, so this last moment has to destroy it.
void baby(CINE_mommy& m) {
    m.showTheBaby();
    m.destroy();
}

// The talk's steps are the same in both voice languages.
const engine::Timeline<CINE_mommy> tl_mommyTalk{"tl_mommyTalk",
                                                {{60, &say<mommy_shh>},
                                                 {120, &say<john_looking4Bois>},
                                                 {225, &say<mommy_theChildren>},
                                                 {285, &say<john_whosGary>},
                                                 {315, &creak},
                                                 {330, &say<mommy_Gary>},
                                                 {420, &say<john_imLeaving>},
                                                 {480, &say<mommy_ohGoing>},
                                                 {525, &say<mommy_littleOnes>},
                                                 {585, &lullaby},
                                                 {645, &baby}}};

/// Her slots of the table: while one of them sounds, her face talks.
constexpr int herSlots[] = {33, 35, 37, 39, 40, 41};

// The lengths are fitted to the moments of tl_mommyTalk: mommy_shh comes at 60 and lasts 52.5,
// which makes 112.5, before the next line at 120. Change one together with the other.
constexpr kit::LineRules line(int n, engine::Colour colour, double steps, bool tall = false) {
    const kit::LineRules rules = spokenLine(n, colour, kit::LineEnd::waited, kit::lineSteps(steps));
    return tall ? tallLine(rules) : rules;
}

} // namespace

// ---- The talk ---------------------------------------------------------------------------------

void CINE_mommy::created() {
    auto& w = world();
    if (ch3(w).CLINICSECRETBOSS == 1) {
        // Heard before: straight to her baby.
        w.create<shell::blackScrn>(0, 0);
        w.create<CINE_mommysBaby>(0, 0);
        // Returning before the director's own created runs keeps the nine lines from starting
        // behind the baby.
        destroy();
        return;
    }
    sprite = spr_CINE_mommy;
    xscale = yscale = scale;
    frameSpeed = idle;
    depth = cineDepth;
    kit::conversationDirector::created();
}

// The frame goes back to 0 because step measures the end of the turn by it; a frame left from the
// talking picture would cut the turn short.
void CINE_mommy::turn() {
    face = Face::turning;
    sprite = spr_CINE_mommy2;
    frame = 0;
    frameSpeed = talking;
}

void CINE_mommy::step() {
    kit::conversationDirector::step();
    // The talk may be gone once the director's step returns, and its face must then be left alone.
    if (!alive()) return;
    auto& w = world();
    if (face == Face::turning) {
        // The turn plays out once, then she stays turned.
        const auto* info = w.sprite(sprite);
        // Looks one step ahead: with 10 frames at speed 1 the turn ends when frame is 9, before it
        // runs past the last picture. A sprite that can't be found ends the turn at once, so she
        // is never stuck in it.
        if (!info || frame + frameSpeed >= info->frames) {
            face = Face::turned;
            sprite = spr_CINE_mommy3;
            frame = 0;
            frameSpeed = idle;
        }
        // During the turn her voice has no say in the speed of the frames.
        return;
    }
    bool speaking = false;
    // John's slots 34, 36 and 38 aren't among hers, so she idles while he speaks.
    for (const int slot : herSlots) speaking = speaking || w.sound().playing(voice(w, slot));
    frameSpeed = speaking ? talking : idle;
}

const engine::TimelineBase& CINE_mommy::timeline(bool) const { return tl_mommyTalk; }
// The shared base of the nine lines stands for them all; a new line must derive from it too, or
// showTheBaby would not end it.
engine::Type CINE_mommy::lines() const { return engine::Type::of<CH3_MOMMYDIALOGUE>(); }
void CINE_mommy::skipped() { world().create<CINE_mommysBaby>(0, 0); }

void CINE_mommy::showTheBaby() {
    auto& w = world();
    w.create<CINE_mommysBaby>(0, 0);
    kit::endLineGroup(w, lines());
}

// ---- Her lines ------------------------------------------------------------------------------

const kit::LineRules& mommy_shh::rules() const {
    // Static, so the reference handed out stays valid after the call; the other lines do the same.
    static constexpr auto r = line(33, mommyColour, 52.5);
    return r;
}
const kit::LineRules& john_looking4Bois::rules() const {
    static constexpr auto r = line(34, johnColour, 97.5, true);
    return r;
}
const kit::LineRules& mommy_theChildren::rules() const {
    static constexpr auto r = line(35, mommyColour, 52.5);
    return r;
}
const kit::LineRules& john_whosGary::rules() const {
    static constexpr auto r = line(36, johnColour, 37.5);
    return r;
}
const kit::LineRules& mommy_Gary::rules() const {
    static constexpr auto r = line(37, mommyColour, 60, true);
    return r;
}
const kit::LineRules& john_imLeaving::rules() const {
    static constexpr auto r = line(38, johnColour, 45);
    return r;
}
const kit::LineRules& mommy_ohGoing::rules() const {
    static constexpr auto r = line(39, mommyColour, 37.5);
    return r;
}
void mommy_ohGoing::ended() {
    // From here a reload comes straight to her baby and the fight.
    ch3(world()).CLINICSECRETBOSS = 1;
    // Saved after the flag is set, or a reload would play the talk again. The running talk isn't
    // disturbed, since it reads the flag only in created.
    CH3_writeSave(world(), false);
}
const kit::LineRules& mommy_littleOnes::rules() const {
    static constexpr auto r = line(40, mommyColour, 52.5);
    return r;
}
const kit::LineRules& mommy_wannaMeetEm::rules() const {
    static constexpr auto r = line(41, mommyColour, 52.5);
    return r;
}

// ---- Her baby -------------------------------------------------------------------------------

void CINE_mommysBaby::created() {
    auto& w = world();
    w.destroy<shell::fadeFromBlack>();
    ZQ_freezeJohn(w, true);
    // It can't be skipped: finish is what frees John again and starts the fight.
    begin(spr_CINE_mommysBaby, scale, cineDepth, Skip::never);
}

// The loop is played with false and started anew here whenever neither tune sounds. After a skip
// before the lullaby, or on a reload, it begins at once.
void CINE_mommysBaby::step() {
    auto& w = world();
    auto& snd = w.sound();
    // Her lullaby, and its loop after it for as long as she holds the baby out.
    if (!snd.playing(tunes_haunter) && !snd.playing(tunes_haunterLoop))
        snd.play(tunes_haunterLoop, false, musical);
    // Repeated in each step because talkRoom makes its fade as the room starts, which may come
    // after created has looked for one.
    w.destroy<shell::fadeFromBlack>();
    kit::cineObject::step();
}

void CINE_mommysBaby::finish() {
    auto& w = world();
    // Must come before the fight's music below, which it would otherwise stop as well.
    w.sound().stopAll();
    // Persistent, so the black lasts through the change of room.
    w.create<shell::blackScrn>(0, 0).persistent = true;
    ZQ_unfreezeJohn(w);
    constexpr double belowTheMiddle = 100;
    // Measured before goTo, so by the size of the room he is leaving: 1280 by 720 would put him at
    // 640, 460. With no John there is nothing to place.
    if (john* j = w.first<john>()) {
        j->x = w.roomWidth() / 2.0;
        j->y = w.roomHeight() / 2.0 + belowTheMiddle;
    }
    w.sound().play(bgm_CHIII_clinicSecretBoss, true, musical);
    w.goTo(rm_clinicBoss);
    // A talk skipped early may not have reached the end of mommy_ohGoing, which sets this too.
    ch3(w).CLINICSECRETBOSS = 1;
}

/// The recordings of Mommy's talk.
constexpr shell::VoiceLine talkRecordings[] = {
    {33, vo_CH3_33, vo_JP_CH3_33}, {34, vo_CH3_34, vo_JP_CH3_34}, {35, vo_CH3_35, vo_JP_CH3_35},
    {36, vo_CH3_36, vo_JP_CH3_36}, {37, vo_CH3_37, vo_JP_CH3_37}, {38, vo_CH3_38, vo_JP_CH3_38},
    {39, vo_CH3_39, vo_JP_CH3_39}, {40, vo_CH3_40, vo_JP_CH3_40}, {41, vo_CH3_41, vo_JP_CH3_41},
};
// The slots 33 to 41 are the numbers passed to line, and herSlots picks hers from them; renumber
// all three together.
const VoiceFill talkVoices{talkRecordings};

VORSA_OBJECT(CH3_MOMMYDIALOGUE);
VORSA_OBJECT(CINE_mommy);
VORSA_OBJECT(mommy_shh);
VORSA_OBJECT(john_looking4Bois);
VORSA_OBJECT(mommy_theChildren);
VORSA_OBJECT(john_whosGary);
VORSA_OBJECT(mommy_Gary);
VORSA_OBJECT(john_imLeaving);
VORSA_OBJECT(mommy_ohGoing);
VORSA_OBJECT(mommy_littleOnes);
VORSA_OBJECT(mommy_wannaMeetEm);
VORSA_OBJECT(CINE_mommysBaby);

} // namespace chapter3
