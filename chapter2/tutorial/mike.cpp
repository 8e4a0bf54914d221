/*
 * Carries Mike from his bed to the hallway window. In the basement CH2_bedMike waits for Garcia to
 * come near, talks through a timeline while the player is held, then loses hp to the shining cross
 * until he is defeated and a CH2_cineMike takes his place. That one slips to the stairs and sets
 * CH2_MIKEESCAPE as he leaves. In the hallway the same type waits for Garcia and starts
 * CH2_cine_tutMikey, whose end sets Garcia's playtl; Garcia's timeline then switches Mike to
 * running.
 */
#include "chapter2/tutorial/mike.hpp"

#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"
#include "chapter2/tutorial/garcia.hpp"
#include "chapter2/tutorial/lines.hpp"
#include "chapter2/tutorial/props.hpp"

#include "shell/pad.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tutorial.hpp"

namespace chapter2 {

namespace {

constexpr double bedFrameSpeed = 1.0 / 16, defeatedFrameSpeed = 0.5, hurtFrameSpeed = 0.25;

template <class Line> void say(CH2_bedMike& mike) { mike.create<Line>(0, 0, lineDepth); }

/// Lets the player walk again; he stays unseen beneath Garcia.
void freePlayer(engine::World& w) {
    w.each<kit::Player>([](kit::Player& p) { p.canmove = 1; });
}

} // namespace

// ---- Mike in bed -------------------------------------------------------------------------------

const engine::Timeline<CH2_bedMike> tl_CH2_tutorialMonologue{
    "tl_CH2_tutorialMonologue",
    {
        {0,
         [](CH2_bedMike& m) {
             m.sound().stopAll();
             shell::ZQ_freezeJohn<kit::Player>(m.world(), false);
             say<CH2_dial_howAreU>(m);
             // The barrier outlasts the freeze that beginExorcism() lifts: it stands until
             // stepDefeated() destroys it.
             m.create<CH2_barrierRIGHT>(979, 728);
         }},
        {50, &say<CH2_dial_wannaGoHome>},
        {90, &say<CH2_dial_uCantGoHome>},
        {165, &say<CH2_dial_mommAndDaddy>},
        {240, &say<CH2_dial_makeUBetter>},
        {287, &say<CH2_dial_theyllKillU>},
        {350, &say<CH2_dial_revealThyName>},
        {410, &say<CH2_dial_uKnowNothing>},
        {470, [](CH2_bedMike& m) { m.beginExorcism(); }},
    }};

void CH2_bedMike::created() {
    // Once he has escaped, coming back to the room finds the bed empty. The early return also
    // leaves the music's gain untouched.
    if (ch2(world()).CH2_MIKEESCAPE == 1) {
        destroy();
        return;
    }
    depth = -y;
    sprite = spr_CH2_bedMichael;
    frameSpeed = bedFrameSpeed;
    // Must be set before the tune plays, because CH2_dial_theyllKillU::ended() raises the gain
    // without giving it a starting value.
    sound().setGain(tunes_basementDemon, 0);
}

void CH2_bedMike::beginExorcism() {
    freePlayer(world());
    // The cross must be raised again: whatever was held through the talk does not count.
    kit::lowerCross(world());
    // The cross begins to hurt him only after the next step() in this phase has cleared
    // invincible.
    phase = Phase::exorcism;
}

void CH2_bedMike::step() {
    auto& w = world();
    const auto* garcia = first<CH2_garcia>();
    // Without Garcia the whole step is skipped, so neither the talk nor the phases move on.
    if (!garcia) return;
    // monologueStart latches, so staying within reach does not start the talk over on each step.
    if (!monologueStart && engine::World::boxDistance(*this, garcia->x, garcia->y) <= talkReach) {
        monologueStart = true;
        startTimeline(tl_CH2_tutorialMonologue);
    }
    switch (phase) {
    case Phase::talking:
        invincible = 1;
        break;
    case Phase::exorcism:
        invincible = 0;
        if (hp <= 0) {
            play(sfx_CH2_mike_AAAA);
            shell::ZQ_freezeJohn<kit::Player>(w, false);
            phase = Phase::defeated;
        }
        break;
    case Phase::defeated:
        stepDefeated();
        // stepDefeated() may have destroyed him, and a destroyed object must not go on to bleed or
        // change its picture.
        if (!alive()) return;
        break;
    }
    // Below half his hp he sheds a drop on each step the cross hurts him: with maxhp 100, at 49
    // but not yet at 50. The drop's depth is one more than his, which puts it behind him.
    if (hp < maxhp / 2 && damaged == 1 && phase != Phase::defeated)
        create<CH2_bloodDrop>(x + randomInt(-bloodScatter, bloodScatter),
                              y + randomInt(-bloodScatter, bloodScatter), depth + 1);
    showDamage();
}

void CH2_bedMike::stepDefeated() {
    invincible = 1;
    sprite = spr_CH2_bedMichael;
    frameSpeed = defeatedFrameSpeed;
    --phase2timer;
    // The test is for exactly 0, so phase2timer has to start at 1 or more: from 3, the third call
    // goes on to replace him with CH2_cineMike. The player stays frozen until that object frees
    // him.
    if (phase2timer != 0) return;
    auto& w = world();
    w.sound().stopAll();
    play(sfx_CH2_deerScare);
    w.create<CH2_cineMike>(x, y);
    w.destroy<CH2_barrierRIGHT>();
    destroy();
}

// While he is hurt, damageWait flips between 0 and 1 on each step, so the two pictures alternate
// and he seems to shake. When he is defeated with damaged still 1, neither branch applies and the
// look set by stepDefeated() stands.
void CH2_bedMike::showDamage() {
    if (damaged == 1 && phase != Phase::defeated) {
        frameSpeed = hurtFrameSpeed;
        damageWait = 1 - damageWait;
        sprite = damageWait ? spr_CH2_bedMichaelDamaged : spr_CH2_bedMichael;
    } else if (damaged == 0) {
        sprite = spr_CH2_bedMichael;
        frameSpeed = phase == Phase::defeated ? defeatedFrameSpeed : bedFrameSpeed;
    }
}

// Each touch of a shining cross takes one hp, stopping at 0, where step() sees the defeat. An
// unlit cross ends the hurt, while an invincible Mike ignores a lit one.
void CH2_bedMike::touch(kit::Cross& cross) {
    touchedThisStep = true;
    if (!first<CH2_garcia>()) return;
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    if (invincible != 0) return;
    play(sfx_CH2_girlDamage);
    damaged = 1;
    if (hp > 0) --hp;
}

void CH2_bedMike::endStep() {
    // Out of the cross's reach he stops bleeding and shaking.
    if (!touchedThisStep) damaged = 0;
    // Cleared for the next step, so that a touch has to be renewed on each step for the hurt to
    // last.
    touchedThisStep = false;
}

// ---- Mike out of bed ---------------------------------------------------------------------------

void CH2_cineMike::created() {
    sprite = spr_CH2_mikeRun;
    depth = -y;
    // In the basement he starts hidden, for the bed scene's blackout; in the hallway he stands in
    // view with his picture flipped until Garcia's timeline turns him back.
    if (inBasement()) {
        bedTimer = 15;
        toStairs = 0;
        frameSpeed = 0;
        visible = false;
        return;
    }
    trig = 0;
    phase = Phase::waiting;
    xscale = -1;
    frameSpeed = 0.5;
}

bool CH2_cineMike::inBasement() const { return world().room() == rm_CH2_aptBasement; }

void CH2_cineMike::step() {
    if (inBasement())
        stepBasement();
    else
        stepHallway();
}

// Runs in two stages kept by toStairs. First bedTimer counts down from 15, and the fifteenth call
// blanks the room's art, pillars and blood, frees the player and moves Mike unseen to the stairs.
// Then nothing happens until the player's x passes nearStairsX, when all of it is shown again and
// Mike climbs.
void CH2_cineMike::stepBasement() {
    auto& w = world();
    if (toStairs == 0) {
        if (--bedTimer > 0) return;
        w.each<CH2_BEAUT_aptBasement>([](CH2_BEAUT_aptBasement& a) { a.alpha = 0; });
        w.each<CH2_basementPillar>([](CH2_basementPillar& pillar) { pillar.alpha = 0; });
        w.each<CH2_bloodDrop>([](CH2_bloodDrop& d) { d.alpha = 0; });
        freePlayer(w);
        visible = false;
        x = stairsX;
        y = stairsY;
        toStairs = 1;
        return;
    }
    const auto* p = kit::player(w);
    if (!p || p->x <= nearStairsX) return;
    // This part repeats on each step of the climb, so the check keeps the sound from piling up on
    // itself.
    if (!w.sound().playing(sfx_CH2_mannequins)) play(sfx_CH2_mannequins);
    w.each<CH2_BEAUT_aptBasement>([](CH2_BEAUT_aptBasement& a) {
        a.alpha = 1;
        a.frame = 1;
    });
    w.each<CH2_basementPillar>([](CH2_basementPillar& pillar) { pillar.alpha = 1; });
    w.each<CH2_bloodDrop>([](CH2_bloodDrop& d) { d.alpha = 1; });
    visible = true;
    frameSpeed = 0.5;
    setVspeed(-stairsPace);
    depth = -y;
    // y shrinks as he climbs. The flag is what makes CH2_bedMike::created() remove itself on a
    // later visit.
    if (y < upAtY) {
        ch2(w).CH2_MIKEESCAPE = 1;
        destroy();
    }
}

// He waits until Garcia is within noticeReach, then freezes the player and starts the cinematic;
// trig allows that once. The phase becomes running only when tl_CH2_aptHallway sets it, and from
// then on he is steered at the window anew on each step.
void CH2_cineMike::stepHallway() {
    auto& w = world();
    depth = -y;
    if (phase == Phase::running) {
        frameSpeed = 1;
        if (const auto* window = first<CH2_aptHallwayWindow>())
            moveToward(window->x, window->y, windowPace);
        return;
    }
    const auto* garcia = first<CH2_garcia>();
    if (!garcia || trig != 0) return;
    if (engine::World::boxDistance(*this, garcia->x, garcia->y) > noticeReach) return;
    shell::ZQ_freezeJohn<kit::Player>(w, false);
    w.create<CH2_cine_tutMikey>(0, 0);
    trig = 1;
}

void CH2_cineMike::touch(CH2_aptHallwayWindow& window) {
    // Contact counts only during the run, so touching the window while he waits neither changes it
    // nor removes him.
    if (phase != Phase::running) return;
    play(sfx_CH2_killed);
    window.frame = 1;
    destroy();
}

// ---- The hallway cinematic ---------------------------------------------------------------------

void CH2_cine_tutMikey::created() {
    sound().stopAll();
    play(tunes_haunter, true);
    begin(spr_CH2_cine_tutMikey, pictureScale, ownDepth);
}

void CH2_cine_tutMikey::step() {
    depth = ownDepth;
    cineObject::step();
}

void CH2_cine_tutMikey::finish() {
    auto& w = world();
    // Also ends tunes_haunter, begun in created(). The timeline is not started from here: setting
    // playtl lets Garcia's own step() do it.
    w.sound().stopAll();
    w.create<CH2_blackScrn>(0, 0);
    w.each<CH2_garcia>([](CH2_garcia& g) { g.playtl = 1; });
}

VORSA_OBJECT(CH2_bedMike);
VORSA_OBJECT(CH2_cineMike);
VORSA_OBJECT(CH2_cine_tutMikey);

} // namespace chapter2
