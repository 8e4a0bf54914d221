#include "chapter2/prologue/thralls.hpp"

#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/props.hpp"
#include "chapter2/prologue/state.hpp"

#include "chapter2/lines.hpp"

#include "kit/death.hpp"
#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <array>

namespace chapter2::prologue {

namespace {

using chapter2::ThrallRole;
using chapter2::ThrallRow;

/// The voice table's slots: the thou and shalt thralls as they come and as the light finds
/// them, and the cry as the knife goes in.
constexpr int thouCry = 116, shaltCry = 117, knifeCry = 118, thouFlees = 119, shaltFlees = 120;

// The runner of the first cornfield: it sees John from 600 px and goes north through the corn.
bool seesJohn(const chapter2::CH2_thrall& t, const kit::Player& john) {
    constexpr double seesWithin = 600;
    return engine::World::boxDistance(t, john) <= seesWithin;
}
void runsNorth(chapter2::CH2_thrall& t) { t.setMotion(t.row().speed, 90); }
bool pastTheTop(const chapter2::CH2_thrall& t) { return t.y <= CH2P_thrall::goneAbove; }
/// Armed by the wrecked truck, it runs on the first visit after and never again.
bool armed(const engine::World& w) {
    return ch2p(const_cast<engine::World&>(w)).CH2P_CORNTHRALL == 1;
}
int& ranOnce(engine::World& w) { return ch2p(w).CH2P_THRALLRUN; }
/// Off the top of the screen: John saw him go. Leaving first loses the points for good.
void paysHisPoints(chapter2::CH2_thrall& t) { addScore(t.world(), CH2P_thrall::runPoints); }

// The ambushers of the thou and shalt rooms: the first while none has been driven off, the
// second after one. They hold the church's music while they hunt.
bool noneDrivenOff(const engine::World& w) {
    return ch2p(const_cast<engine::World&>(w)).CH2P_THRALLATTACK == 0;
}
bool oneDrivenOff(const engine::World& w) {
    return ch2p(const_cast<engine::World&>(w)).CH2P_THRALLATTACK == 1;
}
void holdsTheMusic(chapter2::CH2_thrall& t) { t.world().sound().pause(tunes_church); }
void givesTheMusicBack(chapter2::CH2_thrall& t) { t.world().sound().resume(tunes_church); }
void countsTheDriveOff(chapter2::CH2_thrall& t) {
    ++ch2p(t.world()).CH2P_THRALLATTACK;
    addScore(t.world(), CH2P_thrall::drivenOffPoints);
}
constexpr double fleePace = 30;
// The thou thrall flees off the left.
void fleesLeft(chapter2::CH2_thrall& t) { t.setMotion(fleePace, 180); }
bool offTheLeft(const chapter2::CH2_thrall& t) { return t.x <= -30; }
// The shalt thrall enters from the confession box, and flees out past it and away through the
// right of the nave.
bool comesOutOfTheBox(chapter2::CH2_thrall& t) {
    constexpr double enterPace = 25;
    t.setMotion(enterPace, 0);
    return t.x + enterPace <= CH2P_thrall::enteredPast;
}
void fleesPastTheBox(chapter2::CH2_thrall& t) {
    constexpr double boxX = 950, boxY = 750, wayX = 960, wayY = 720;
    if (t.x < boxX && t.y < boxY)
        t.moveToward(wayX, wayY, t.row().speed);
    else
        t.setMotion(fleePace, 0);
}
bool offTheRight(const chapter2::CH2_thrall& t) {
    constexpr double offRight = 30;
    return t.x >= t.world().roomWidth() + offRight;
}

constexpr int ownVoices = -1;

/// An ambusher of the church's puzzle rooms: it comes crying out, holding the church's music,
/// until the light drives it off its own way.
ThrallRow ambush(engine::RoomId room, bool (*here)(const engine::World&), int cry, int flees,
                 void (*heads)(chapter2::CH2_thrall&),
                 bool (*offstage)(const chapter2::CH2_thrall&)) {
    constexpr double ambushPace = 28;
    return {.room = room,
            .role = ThrallRole::ambusher,
            .here = here,
            .startVoice = cry,
            .speed = ambushPace,
            .flipEvery = 2,
            .heads = heads,
            .offstage = offstage,
            .fleesLight = true,
            .fleeVoice = flees,
            .sorted = true,
            .leaves = &givesTheMusicBack,
            .voicePriority = ownVoices,
            .knife = engine::Type::of<CH2P_thrallAttack>(),
            .knifeVoice = knifeCry,
            .arrives = &holdsTheMusic,
            .drivenOff = &countsTheDriveOff,
            .standsOver = engine::Type::of<CH2P_johnkill>()};
}

const std::array<ThrallRow, 4>& prologueRows() {
    static const std::array<ThrallRow, 4> list = [] {
        ThrallRow shalt = ambush(rm_CH2P_shaltRoom, &oneDrivenOff, shaltCry, shaltFlees,
                                 &fleesPastTheBox, &offTheRight);
        shalt.entering = &comesOutOfTheBox;
        shalt.holdsRunFrame = true;
        constexpr double chasePace = 30;
        return std::array<ThrallRow, 4>{{
            {.room = rm_CH2P_cornField01,
             .role = ThrallRole::runner,
             .played = &ranOnce,
             .playedOnArrival = true,
             .here = &armed,
             .starts = &seesJohn,
             .speed = 20,
             .flipEvery = 2,
             .heads = &runsNorth,
             .offstage = &pastTheTop,
             .sorted = true,
             .leaves = &paysHisPoints,
             .voicePriority = ownVoices},
            ambush(rm_CH2P_thouRoom, &noneDrivenOff, thouCry, thouFlees, &fleesLeft, &offTheLeft),
            shalt,
            // The seated congregation of the not room, risen to chase him.
            {.room = rm_CH2P_notRoom,
             .role = ThrallRole::ambusher,
             .speed = chasePace,
             .flipEvery = 2,
             .sorted = true,
             .voicePriority = ownVoices,
             .knife = engine::Type::of<CH2P_thrallAttack>(),
             .knifeVoice = knifeCry,
             .waitsOutTheKnife = true},
        }};
    }();
    return list;
}

} // namespace

std::span<const ThrallRow> CH2P_thrall::rows() const { return prologueRows(); }

// ---- The ambush ------------------------------------------------------------------------------

void CH2P_thrallHANDLER::created() {
    if (ch2p(world()).CH2P_THRALLATTACK == 2) destroy();
}

void CH2P_thrallHANDLER::step() {
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john || triggered != 0) return;
    const auto& s = ch2p(w);
    if (w.room() == rm_CH2P_thouRoom) {
        if (s.CH2P_THOU != 1 || s.CH2P_SHALT != 0 || john->x >= w.roomWidth() / 2.0) return;
        w.create<CH2P_thrall>(1026, 745);
    } else if (w.room() == rm_CH2P_shaltRoom) {
        constexpr double crossesAt = 750;
        if (s.CH2P_SHALT != 1 || s.CH2P_NOT != 0 || john->x <= crossesAt) return;
        // He bursts out of the confession box.
        if (auto* box = w.first<CH2P_confessionBox>()) box->frame += 1;
        w.create<CH2P_thrall>(211, 763);
    } else {
        return;
    }
    triggered = 1;
    destroy();
}

// ---- The knife -------------------------------------------------------------------------------

const kit::KnifeRow& CH2P_thrallAttack::row() const {
    static const kit::KnifeRow knife{
        .picture = spr_CH2_thrallAttack,
        .scale = 7,
        .depth = -8500,
        // No pausing until the death road has taken the room away.
        .pauseMenu = engine::Type::of<CH2P_pauseHANDLER>(),
        .cry = [](const engine::World& w) { return voice(w, knifeCry); },
        .blade = sfx_CH2P_knife};
    return knife;
}

VORSA_OBJECT(CH2P_thrall);
VORSA_OBJECT(CH2P_1stCornfieldThrall);
VORSA_OBJECT(CH2P_thrallHANDLER);
VORSA_OBJECT(CH2P_thrallAttack);

} // namespace chapter2::prologue
