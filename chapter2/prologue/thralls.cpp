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
using Phase = chapter2::CH2_thrall::Phase;

/// The voice table's slots: the thou and shalt thralls as they come and as the light finds
/// them, and the cry as the knife goes in.
constexpr int thouCry = 116, shaltCry = 117, knifeCry = 118, thouFlees = 119, shaltFlees = 120;

void say(engine::World& w, int slot) { w.sound().play(voice(w, slot)); }

// The runner of the first cornfield: it sees John from 600 px and goes north through the corn.
bool seesJohn(const chapter2::CH2_thrall& t, const kit::Player& john) {
    constexpr double seesWithin = 600;
    return engine::World::boxDistance(t, john) <= seesWithin;
}
void runsNorth(chapter2::CH2_thrall& t) { t.setMotion(t.row().speed, 90); }
bool pastTheTop(const chapter2::CH2_thrall& t) { return t.y <= CH2P_thrall::goneAbove; }

// The ambushers and the chasers play their parts in the prologue's own step, so their rows give
// them no part of chapter 2's: the row only says the room is theirs.
const std::array<ThrallRow, 4>& prologueRows() {
    static const std::array<ThrallRow, 4> list{{
        {.room = rm_CH2P_cornField01,
         .role = ThrallRole::runner,
         .starts = &seesJohn,
         .speed = 20,
         .flipEvery = 2,
         .heads = &runsNorth,
         .offstage = &pastTheTop,
         .sorted = true},
        {.room = rm_CH2P_thouRoom, .role = ThrallRole::idle, .sorted = true},
        {.room = rm_CH2P_shaltRoom, .role = ThrallRole::idle, .sorted = true},
        {.room = rm_CH2P_notRoom, .role = ThrallRole::idle, .sorted = true},
    }};
    return list;
}

ThrallForm formIn(engine::RoomId room) {
    if (room == rm_CH2P_cornField01) return ThrallForm::cornRunner;
    if (room == rm_CH2P_thouRoom) return ThrallForm::thouAmbusher;
    if (room == rm_CH2P_shaltRoom) return ThrallForm::shaltAmbusher;
    if (room == rm_CH2P_notRoom) return ThrallForm::notChaser;
    return ThrallForm::none;
}

} // namespace

std::span<const ThrallRow> CH2P_thrall::rows() const { return prologueRows(); }

void CH2P_thrall::created() {
    CH2_thrall::created();
    if (!alive()) return;
    auto& w = world();
    auto& s = ch2p(w);
    form = formIn(w.room());
    const auto setOff = [&](int cry, Phase from, int drivenOffSoFar) {
        if (s.CH2P_THRALLATTACK != drivenOffSoFar) {
            destroy();
            return;
        }
        w.sound().pause(tunes_church);
        say(w, cry);
        frameSpeed = 0.5;
        frame = runFrame;
        phase = from;
        running = 1;
    };
    switch (form) {
    case ThrallForm::cornRunner:
        // Armed by the wrecked truck, it runs on the first visit after and never again.
        if (s.CH2P_THRALLRUN == 1 || s.CH2P_CORNTHRALL == 0) {
            destroy();
            return;
        }
        s.CH2P_THRALLRUN = 1;
        break;
    case ThrallForm::thouAmbusher:
        setOff(thouCry, Phase::charging, 0);
        break;
    case ThrallForm::shaltAmbusher:
        setOff(shaltCry, Phase::waiting, 1);
        break;
    case ThrallForm::notChaser:
        frameSpeed = 0.5;
        frame = runFrame;
        phase = Phase::charging;
        running = 1;
        moveSpeed = 30;
        break;
    case ThrallForm::none:
        break;
    }
}

void CH2P_thrall::step() {
    auto& w = world();
    const bool johnHere = kit::player(w) != nullptr;
    switch (form) {
    case ThrallForm::cornRunner:
        if (johnHere) depth = -y;
        CH2_thrall::step();
        // Off the top of the screen: John saw him go. Leaving first loses the points for good.
        if (!alive() && y <= goneAbove) addScore(w, runPoints);
        break;
    case ThrallForm::thouAmbusher:
    case ThrallForm::shaltAmbusher:
        if (johnHere)
            ambusher();
        else
            standOverBody();
        break;
    case ThrallForm::notChaser:
        if (johnHere) chaser();
        break;
    case ThrallForm::none:
        CH2_thrall::step();
        break;
    }
}

void CH2P_thrall::ambusher() {
    auto& w = world();
    const bool thou = form == ThrallForm::thouAmbusher;
    depth = -y;
    if (const auto* cross = touching<kit::Cross>();
        cross && cross->lit == 1 && phase == Phase::charging) {
        w.sound().stop(voice(w, thou ? thouCry : shaltCry));
        say(w, thou ? thouFlees : shaltFlees);
        kit::lowerCross(w);
        phase = Phase::fleeing;
        ++ch2p(w).CH2P_THRALLATTACK;
        addScore(w, drivenOffPoints);
    }
    const auto* john = kit::player(w);
    constexpr double fleePace = 30, enterPace = 25;
    switch (phase) {
    case Phase::waiting:
        setMotion(enterPace, 0);
        if (x + enterPace > enteredPast) phase = Phase::charging;
        break;
    case Phase::charging:
        moveToward(john->x, john->y, moveSpeed);
        break;
    case Phase::fleeing:
        alpha = -alpha;
        if (thou) {
            setMotion(fleePace, 180);
            if (x <= -30) {
                w.sound().resume(tunes_church);
                destroy();
                return;
            }
        } else {
            // Out past the confession box and away through the right of the nave.
            constexpr double offRight = 30, boxX = 950, boxY = 750, wayX = 960, wayY = 720;
            if (x >= w.roomWidth() + offRight) {
                w.sound().resume(tunes_church);
                destroy();
                return;
            }
            if (x < boxX && y < boxY)
                moveToward(wayX, wayY, moveSpeed);
            else
                setMotion(fleePace, 0);
        }
        break;
    case Phase::caught:
        setMotion(0, 0);
        frameSpeed = 0;
        frame = standFrame;
        running = 0;
        break;
    }
    if (running == 1) {
        if (!thou) frame = runFrame;
        legs(2);
    }
    caughtHim();
}

void CH2P_thrall::chaser() {
    auto& w = world();
    if (w.exists<CH2P_thrallAttack>()) {
        frame = standFrame;
        frameSpeed = 0;
        setMotion(0, 0);
        moveSpeed = 0;
        return;
    }
    depth = -y;
    const auto* john = kit::player(w);
    if (phase == Phase::charging) moveToward(john->x, john->y, moveSpeed);
    if (phase == Phase::caught) {
        setMotion(0, 0);
        running = 0;
    }
    if (running == 1) legs(2);
    caughtHim();
}

void CH2P_thrall::standOverBody() {
    setMotion(0, 0);
    frame = standFrame;
    frameSpeed = 0;
    moveSpeed = 0;
    running = 0;
    if (const auto* body = world().first<CH2P_johnkill>()) depth = body->depth - 10;
}

bool CH2P_thrall::caughtHim() {
    auto& w = world();
    auto* john = touching<kit::Player>();
    if (!john || john->debugInvincible != 0 || w.exists<CH2P_thrallAttack>()) return false;
    if (phase != Phase::charging && phase != Phase::waiting) return false;
    w.sound().stopAll();
    say(w, knifeCry);
    kit::lowerCross(w);
    john->canmove = 0;
    w.create<CH2P_thrallAttack>(0, 0);
    phase = Phase::caught;
    setMotion(0, 0);
    return true;
}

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

void CH2P_thrallAttack::created() {
    auto& w = world();
    // No pausing until the death road has taken the room away.
    w.deactivate<CH2P_pauseHANDLER>();
    w.sound().stopAll();
    say(w, knifeCry);
    w.sound().play(tunes_mikescreen, true);
    knife = sfx_CH2P_knife;
    begin(spr_CH2_thrallAttack, scale, sceneDepth);
}

void CH2P_thrallAttack::step() {
    CH2_thrallAttack::step();
    if (alive()) depth = sceneDepth;
}

void CH2P_thrallAttack::finish() {
    auto& w = world();
    w.sound().stopAll();
    shell::ZQ_rumble(w, 0);
    if (auto* john = kit::player(w)) {
        john->canmove = 1;
        kit::killPlayer(w);
    }
}

VORSA_OBJECT(CH2P_thrall);
VORSA_OBJECT(CH2P_1stCornfieldThrall);
VORSA_OBJECT(CH2P_thrallHANDLER);
VORSA_OBJECT(CH2P_thrallAttack);

} // namespace chapter2::prologue
