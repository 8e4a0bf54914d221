#include "chapter3/flashbacks/fb4.hpp"

#include "chapter3/flashbacks/fb3house.hpp"
#include "chapter3/flashbacks/fb3john.hpp"
#include "chapter3/flashbacks/fb4_after.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "chapter3/mode.hpp"

#include "kit/languages.hpp"
#include "kit/zone.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/secret.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75;
constexpr int musicPriority = 1, voicePriority = 10;
/// The sounds of the last night, and those of the underworld.
constexpr int lastNightGroup = 13, underworldGroup = 16;

/// The pictures lie over the house, Amy's over Allred's.
constexpr double shotDepth = -5000, amyOverDepth = -5100;

/// Where the trip is kept once the gate has shut: John on the stone of the second gates.
constexpr double slumpedJohnX = 395, slumpedJohnY = 317, slumpedFigureX = 398, slumpedFigureY = 297;

/// Allred's three cries from below, in each voice language; the first is also what he says to
/// John from the floor.
constexpr std::array<engine::SoundId, 3> englishCries{
    sfx_FB4_AllredBeAlright, sfx_FB4_AllredComeQuickly, sfx_FB4_AllredFatherWard};
constexpr std::array<engine::SoundId, 3> japaneseCries{sfx_JP_CH3_FB4_Allred_itsGoingToBeAlright,
                                                       sfx_JP_CH3_FB4_Allred_pleaseComeQuickly,
                                                       sfx_JP_CH3_FB4_Allred_FatherWard};
engine::SoundId allredSays(const engine::World& w) {
    return kit::japaneseVoice(w) ? japaneseCries[0] : englishCries[0];
}
engine::SoundId amySays(const engine::World& w) {
    return kit::japaneseVoice(w) ? sfx_JP_CH3_FB4_Amy_itsGoingToBeAlright : sfx_FB4_AmyBeAlright;
}

/// How loud Allred is, by the room John hears him from; elsewhere he stays as loud as last.
struct CryGain {
    engine::RoomId room;
    double gain;
};
constexpr CryGain cryGains[] = {{rm_FB4_B1_entrance, 0.15},
                                {rm_FB4_B1_underkitchen, 0.3},
                                {rm_FB4_B1_underliving, 0.5},
                                {rm_FB4_ritualroom, 1}};

/// John shows again once the night is over with him: unless the figure of 1986 still stands in
/// for him, as it does until Amy reaches him.
void showJohn(engine::World& w) {
    john* j = w.first<john>();
    if (j) j->alpha = w.exists<CH3_FBcrossJohn>() ? 0 : 1;
}

void houseRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

/// The top of the attic stairs, where the night begins and every entry saves.
const engine::RoomStart atticStairs{rm_FB4_ATTIC_entrance, [](engine::World& w) {
                                        shell::views(w);
                                        screenLayers(w);
                                        freeJohnInTheDream(w);
                                        addPauseMenu(w);
                                        if (!w.sound().playing(bgm_CHIII_creepyClinic))
                                            w.sound().play(bgm_CHIII_creepyClinic, true,
                                                           musicPriority);
                                        dreamFigure(w);
                                        CH3_writeSave(w, true);
                                    }};
/// The foot of the cellar stairs, where Allred is first heard.
const engine::RoomStart cellarFoot{rm_FB4_B1_entrance, [](engine::World& w) {
                                       houseRoom(w);
                                       if (!w.exists<FB4_AllredCry>())
                                           w.create<FB4_AllredCry>(0, 0);
                                   }};
const engine::RoomStart plainStarts[] = {
    {rm_FB4_2F_entrance, &houseRoom},    {rm_FB4_2F_bathroom, &houseRoom},
    {rm_FB4_2F_girlsroom, &houseRoom},   {rm_FB4_masterbedroom, &houseRoom},
    {rm_FB4_1Fentrance, &houseRoom},     {rm_FB4_living, &houseRoom},
    {rm_FB4_kitchen, &houseRoom},        {rm_FB4_B1_underkitchen, &houseRoom},
    {rm_FB4_B1_underliving, &houseRoom}, {rm_FB4_ritualroom, &houseRoom},
};

/// The worst of the night, at which the screen filter shudders: Amy saying it with Allred, her
/// cry as she rushes John across the room of the rite, and her mouth opening in the dark.
bool amyComesForHim(const engine::World& w) {
    const auto& snd = w.sound();
    return snd.playing(sfx_FB4_AmyBeAlright) ||
           snd.playing(sfx_JP_CH3_FB4_Amy_itsGoingToBeAlright) ||
           (w.room() == rm_FB4_ritualroom && snd.playing(sfx_cinegirl)) ||
           snd.playing(sfx_FB4_AmyOpenMouth);
}
const shell::Fill nightScares{areaScares(), Scare{&amyComesForHim}};

/// The line John thinks at the twins' door.
constexpr int lockedDoorLine = 113;
constexpr kit::LineRules lockedDoor = thought(lockedDoorLine);

} // namespace

void endTheLastNight(engine::World& w) {
    auto& snd = w.sound();
    if (ch3(w).GL1gateClosed == 0) {
        ZQ_freezeJohn(w, true);
        snd.unloadGroup(audioGroupNamed(lastNightGroup));
        w.create<FB4_johnWakeUp>(0, 0);
        return;
    }
    snd.stopAll();
    ch3(w).CH3_AUDIOGROUP = underworldGroup;
    snd.unloadGroup(audioGroupNamed(lastNightGroup));
    loadAudioGroup(w, underworldGroup);
    w.goTo(rm_GL10_gates2);
    if (john* j = w.first<john>()) {
        j->x = slumpedJohnX;
        j->y = slumpedJohnY;
    }
    w.create<JohnSlumped>(slumpedFigureX, slumpedFigureY);
    ch3(w).THETRIP = 1;
}

// ---- The house -------------------------------------------------------------------------------

void FB4_bgmCheck::step() {
    auto& w = world();
    if (!w.exists<john>() || w.room() != rm_FB4_ATTIC_entrance) return;
    if (!w.sound().playing(bgm_CHIII_creepyClinic))
        w.sound().play(bgm_CHIII_creepyClinic, true, musicPriority);
}

void FB4_AllredCry::step() {
    auto& w = world();
    auto& snd = w.sound();
    if (!sfx.valid() || !snd.playing(sfx)) {
        const auto& cries = kit::japaneseVoice(w) ? japaneseCries : englishCries;
        sfx = cries[static_cast<std::size_t>(randomInt(0, static_cast<int>(cries.size()) - 1))];
        snd.play(sfx, false, voicePriority);
    }
    // Back up in the hall he hears no more of him; the cry in the air plays out.
    if (w.room() == rm_FB4_1Fentrance) {
        destroy();
        return;
    }
    for (const CryGain& g : cryGains)
        if (w.room() == g.room) snd.setGain(sfx, g.gain);
}

void FB4_AllredCINETrig::step() {
    auto& w = world();
    const john* j = w.first<john>();
    if (cine != 0 || !j || engine::World::boxDistance(*this, *j) > seesWithin) return;
    auto& snd = w.sound();
    if (const auto* cry = w.first<FB4_AllredCry>(); cry && cry->sfx.valid()) snd.stop(cry->sfx);
    w.create<CH3_FB4_AllredCineSkip>(0, 0);
    // Whatever room he was heard from, what he says now is said at full strength.
    for (const auto& cries : {englishCries, japaneseCries})
        for (const engine::SoundId cry : cries) snd.setGain(cry, 1);
    w.destroy<FB4_AllredCry>();
    ZQ_freezeJohn(w, true);
    w.create<CINE_FB4_AllredIdle>(0, 0);
    cine = 1;
}

// ---- Allred and Amy --------------------------------------------------------------------------

namespace {
/// Amy comes for John: the last black sheet, and her rush.
void amyComes(engine::World& w) {
    w.create<shell::blackScrn>(0, 0);
    showJohn(w);
    w.create<FB4_attackingAmy>(FB4_attackingAmy::fromX, FB4_attackingAmy::fromY);
}
} // namespace

void CH3_FB4_AllredCineSkip::created() { armSkip(); }

void CH3_FB4_AllredCineSkip::step() {
    if (!skipHeld()) return;
    auto& w = world();
    w.destroy<fb4AllredShot>();
    amyComes(w);
    destroy();
}

void fb4AllredShot::show(engine::SpriteId picture, double speed) {
    begin(picture, fullScale, shotDepth, Skip::never);
    frameSpeed = speed;
}

void CINE_FB4_AllredIdle::created() {
    auto& w = world();
    w.sound().play(bgm_heartbeat);
    w.create<shell::blackScrn>(0, 0);
    show(spr_CINE_FB4_AllredIdle, idleSpeed);
    endsInStep = lasts;
}
void CINE_FB4_AllredIdle::finish() { world().create<CINE_FB4_AllredSpeaks>(0, 0); }

void CINE_FB4_AllredSpeaks::created() { show(spr_CINE_FB4_AllredSpeaks); }
void CINE_FB4_AllredSpeaks::reached(int at) {
    if (at == 1) world().sound().play(allredSays(world()), false, voicePriority);
}
void CINE_FB4_AllredSpeaks::finish() {
    world().create<CINE_FB4_AllredIdle2>(0, 0);
    world().create<CINE_FB4_AmyAllredIdle>(0, 0);
}

void CINE_FB4_AllredIdle2::created() { show(spr_CINE_FB4_AllredIdle2, idleSpeed); }

void CINE_FB4_AmyAllredIdle::created() {
    world().sound().play(sfx_creepy1);
    show(spr_CINE_FB4_AmyAllredIdle, idleSpeed);
    depth = amyOverDepth;
    alpha = -1;
    endsInStep = lasts;
}
void CINE_FB4_AmyAllredIdle::step() {
    fb4AllredShot::step();
    // She flickers in: seen on the odd steps of the first seven, then steady.
    if (stepsRun <= flickersFor)
        alpha = -alpha;
    else
        alpha = 1;
}
void CINE_FB4_AmyAllredIdle::finish() {
    world().destroy<CINE_FB4_AllredIdle2>();
    world().create<CINE_FB4_AmyAllredSpeaks>(0, 0);
}

void CINE_FB4_AmyAllredSpeaks::created() { show(spr_CINE_FB4_AmyAllredSpeaks); }
void CINE_FB4_AmyAllredSpeaks::reached(int at) {
    if (at != 1) return;
    auto& w = world();
    w.sound().play(allredSays(w), false, voicePriority);
    w.sound().play(amySays(w), false, voicePriority);
}
void CINE_FB4_AmyAllredSpeaks::finish() { world().create<CINE_FB4_AmyAllredIdle2>(0, 0); }

void CINE_FB4_AmyAllredIdle2::created() {
    show(spr_CINE_FB4_AmyAllredIdle2, idleSpeed);
    endsInStep = lasts;
}
void CINE_FB4_AmyAllredIdle2::step() {
    fb4AllredShot::step();
    if (stepsRun == criesAt) world().sound().play(sfx_johnInAgony);
}
void CINE_FB4_AmyAllredIdle2::finish() { amyComes(world()); }

void FB4_attackingAmy::created() {
    auto& w = world();
    sprite = spr_FB4_attackingAmy;
    xscale = yscale = fullScale;
    w.sound().stopAll();
    w.sound().play(sfx_cinegirl);
    w.destroy<CH3_FB4_AllredCineSkip>();
}

void FB4_attackingAmy::step() {
    depth = -y;
    const kit::Player* p = kit::player(world());
    if (p) moveToward(p->x, p->y - aboveJohn, speed);
}

void FB4_attackingAmy::touch(kit::Player&) {
    auto& w = world();
    w.destroy<CH3_FBcrossJohn>();
    w.destroy<CH3_FB4_AllredCineSkip>();
    endTheLastNight(w);
    destroy();
}

// ---- The lights going out --------------------------------------------------------------------

namespace {
/// A skip of the dark: silence, and the end at once.
void cutTheDarkShort(engine::World& w) {
    w.sound().stopAll();
    endTheLastNight(w);
}
} // namespace

void FB4_lightsOutTrig::created() { kit::takeZoneShape(*this); }

void FB4_lightsOutTrig::touch(kit::Player&) {
    auto& w = world();
    w.destroy<CH3_FBcrossJohn>();
    ZQ_freezeJohn(w, true);
    w.create<CINE_JohnStopTurnAround>(0, 0);
    // The lightning no longer lights the hall: the dark is whole.
    w.destroy<obj_1FentranceLit>();
    destroy();
}

void CINE_JohnStopTurnAround::created() {
    begin(spr_CINE_JohnStopTurnAround, fullScale, shotDepth);
}
void CINE_JohnStopTurnAround::reached(int at) {
    if (at == criesAt) world().sound().play(sfx_johnInAgony);
    if (at == silenceAt) world().sound().stopAll();
}
void CINE_JohnStopTurnAround::finish() {
    if (skipped) {
        cutTheDarkShort(world());
        return;
    }
    world().create<CINE_FB4_AmyLightsIdle>(0, 0);
}

void CINE_FB4_AmyLightsIdle::created() {
    sprite = spr_CINE_FB4_AmyLightsIdle;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = shotDepth;
    armSkip();
}
void CINE_FB4_AmyLightsIdle::step() {
    auto& w = world();
    if (skipHeld()) {
        cutTheDarkShort(w);
        destroy();
        return;
    }
    ++t;
    if (t % 2 == 0) frame = frame < 1 ? 1 : 0;
    if (t < lasts) return;
    w.create<CINE_FB4_AmyLightsOut>(0, 0);
    destroy();
}

void CINE_FB4_AmyLightsOut::created() {
    sprite = spr_CINE_FB4_AmyLightsOut;
    xscale = yscale = fullScale;
    depth = shotDepth;
    world().sound().play(sfx_FB4_AmyOpenMouth, false, voicePriority);
    armSkip();
}
void CINE_FB4_AmyLightsOut::step() {
    auto& w = world();
    if (skipHeld()) {
        cutTheDarkShort(w);
        destroy();
        return;
    }
    if (!held && frame >= lastFrame) {
        // Her mouth is all there is: the sound cut, the curtain, and the last picture held.
        held = true;
        frame = lastFrame;
        frameSpeed = 0;
        w.sound().stopAll();
        w.sound().play(sfx_curtain);
        return;
    }
    if (!held) return;
    if (++t < holdsFor) return;
    endTheLastNight(w);
    destroy();
}

// ---- The waking ------------------------------------------------------------------------------

engine::Type FB4_johnWakeUp::dreamtCross() const {
    return engine::Type::of<CINE_CH3E3_invertedWakeUpCross>();
}
void FB4_johnWakeUp::finish() {
    constexpr int october31 = 4;
    if (ch3(world()).DAY == october31) FB1_johnWakeUp::finish();
}

void CINE_CH3E3_invertedWakeUpCross::created() {
    CINE_CH3E3_wakeUpCross::created();
    sprite = spr_CINE_CH3E3_invertedWakeUpCross;
}

// ---- The dead, and the twins' door -----------------------------------------------------------

namespace {
/// The close looks lie under the scanlines.
constexpr double lookOverScanlines = 10;
} // namespace

void FB4_CindyCorpse::created() {
    sprite = spr_FB4_CindyCorpse;
    xscale = yscale = fullScale;
    depth = 0;
}
engine::Type FB4_CindyCorpse::picture() const { return engine::Type::of<CL_CindyCorpse>(); }

void FB4_BobCorpse::created() {
    sprite = spr_FB4_BobCorpse;
    xscale = yscale = fullScale;
    depth = -5;
}
engine::Type FB4_BobCorpse::picture() const { return engine::Type::of<CL_BobCorpse>(); }

void fb4CorpseLook::look(engine::SpriteId picture) {
    auto& w = world();
    show(picture, fullScale, shell::scanlineDepthNow(w) + lookOverScanlines);
    frame = shell::globals(w).languages.ZQ_TEXTLANGUAGE;
}
void CL_CindyCorpse::created() { look(spr_CL_CindyCorpse); }
void CL_BobCorpse::created() { look(spr_CL_BobCorpse); }

void FB4_proxyTextTRIG::created() { kit::takeZoneShape(*this); }
engine::Type FB4_proxyTextTRIG::text() const { return engine::Type::of<john_FB4_proxyText>(); }
const kit::LineRules& john_FB4_proxyText::rules() const { return lockedDoor; }

VORSA_OBJECT(FB4_bgmCheck);
VORSA_OBJECT(FB4_AllredCry);
VORSA_OBJECT(FB4_AllredCINETrig);
VORSA_OBJECT(CH3_FB4_AllredCineSkip);
VORSA_OBJECT(fb4AllredShot);
VORSA_OBJECT(CINE_FB4_AllredIdle);
VORSA_OBJECT(CINE_FB4_AllredSpeaks);
VORSA_OBJECT(CINE_FB4_AllredIdle2);
VORSA_OBJECT(CINE_FB4_AmyAllredIdle);
VORSA_OBJECT(CINE_FB4_AmyAllredSpeaks);
VORSA_OBJECT(CINE_FB4_AmyAllredIdle2);
VORSA_OBJECT(FB4_attackingAmy);
VORSA_OBJECT(FB4_lightsOutTrig);
VORSA_OBJECT(CINE_JohnStopTurnAround);
VORSA_OBJECT(CINE_FB4_AmyLightsIdle);
VORSA_OBJECT(CINE_FB4_AmyLightsOut);
VORSA_OBJECT(FB4_johnWakeUp);
VORSA_OBJECT(CINE_CH3E3_invertedWakeUpCross);
VORSA_OBJECT(fb4Corpse);
VORSA_OBJECT(FB4_CindyCorpse);
VORSA_OBJECT(FB4_BobCorpse);
VORSA_OBJECT(fb4CorpseLook);
VORSA_OBJECT(CL_CindyCorpse);
VORSA_OBJECT(CL_BobCorpse);
VORSA_OBJECT(FB4_proxyTextTRIG);
VORSA_OBJECT(john_FB4_proxyText);

} // namespace chapter3
