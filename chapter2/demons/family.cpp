/*
 * Gives the demons their shared step, damage and death, and the guardians a start, looks and
 * rewards taken from their GuardianRow. step() runs the current phase and then the looks, while
 * touches by the player and the cross come in separately and change hp, damaged and invincible.
 * The row also names a flag in the chapter's state, which rewards() sets and startGuardian() reads
 * to keep a beaten guardian from coming back.
 */
#include "chapter2/demons/family.hpp"

#include "chapter2/music.hpp"

#include "kit/death.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/demons.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"

#include <algorithm>

namespace chapter2 {

namespace {

/// A wall along an edge: the room's whole width (or height), a little thick.
void spanWidth(engine::Instance& wall) {
    const double w = wall.world().roomWidth();
    // The box reaches a full room's width to both sides, so it covers the edge wherever along it
    // the wall is placed: in a room 1000 wide, a wall at x 300 spans -700 to 1300.
    wall.setBox(-w, -CH2_barrier::half, w, CH2_barrier::half);
}
void spanHeight(engine::Instance& wall) {
    const double h = wall.world().roomHeight();
    wall.setBox(-CH2_barrier::half, -h, CH2_barrier::half, h);
}

} // namespace

void CH2_barrierUP::created() { spanWidth(*this); }
void CH2_barrierDOWN::created() { spanWidth(*this); }
void CH2_barrierLEFT::created() { spanHeight(*this); }
void CH2_barrierRIGHT::created() { spanHeight(*this); }

// The hands are laid unseen; seal() shows them and hideDeadHands() hides them again.
void CH2_deadHand::created() {
    sprite = spr_CH2_deadHand;
    alpha = 0;
    depth = -y;
}

void hideDeadHands(engine::World& world) {
    world.each<CH2_deadHand>([](CH2_deadHand& hand) { hand.alpha = 0; });
}

void CH2_demonBloodSplat::created() {
    sprite = spr_CH2_demonBloodSplat;
    frameSpeed = 0;
    depth = -y + 40; // on the ground, under whoever walks over it
}

void CH2_demonBloodSplat::step() {
    shell::ZQ_rumble(world(), t < kit::killRumbleSteps ? kit::killRumble(t) : 0);
    ++t;
}

void CH2_demon::step() {
    if (!kit::player(world())) {
        setSpeed(0);
        idle();
        return;
    }
    // These are separate tests, not a switch: a phase that moves on to one listed lower runs it in
    // the same step, while a move to one listed higher waits for the next.
    if (phase == Phase::dormant) dormant();
    if (phase == Phase::intro) intro();
    if (phase == Phase::attack) attack();
    if (phase == Phase::pick) pick();
    if (phase == Phase::sweep) sweep();
    if (phase == Phase::dying) dying();
    looks();
}

void CH2_demon::dying() {
    invincible = 1;
    setSpeed(0);
    blink();
    // The timer drops before the test, so a timer of 3 pays the rewards on the third step.
    if (--flickerTimer() > 0) return;
    rewards();
    destroy();
}

void CH2_demon::meets(kit::Player& player) {
    if (kills()) player.kill();
}

void CH2_demon::meetsLight(kit::Cross& cross) {
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    if (invincible != 0) return;
    // hp is tested before it is lowered, so a demon takes one hit more than its hp: with hp 2, the
    // hits leave 1, then 0, and the third kills. Setting invincible then keeps dies() from being
    // called again by the next touch.
    if (hp == 0) {
        dies();
        invincible = 1;
    }
    play(sfx_CH2_girlDamage);
    damaged = 1;
    hp -= 1;
}

// Returns false when the guardian was already beaten and has destroyed itself, so the caller
// should set up nothing more. Otherwise it starts invincible, and light does nothing until that is
// cleared.
bool CH2_guardian::startGuardian() {
    const GuardianRow& r = row();
    if (ch2(world()).*r.beaten == 1) {
        destroy();
        return false;
    }
    setGain(tunes_haunterLoop, 0);
    hp = r.hp;
    sprite = r.look;
    frameSpeed = r.lookSpeed;
    phase = Phase::dormant;
    invincible = 1;
    return true;
}

void CH2_guardian::seal() {
    world().each<CH2_deadHand>([](CH2_deadHand& hand) { hand.alpha = 1; });
}

void CH2_guardian::rewards() {
    auto& w = world();
    const GuardianRow& r = row();
    ch2(w).*r.beaten = 1;
    raiseScore(w);
    w.destroy<CH2_deadHand>();
    w.destroy<CH2_barrier>();
    w.create(r.note, r.noteX, r.noteY);
    play(sfx_CH2_spinningCrosses);
    w.create<CH2_demonBloodSplat>(x, y);
    cornfieldLayers(w);
}

void CH2_guardian::looks() {
    const GuardianRow& r = row();
    if (phase == Phase::dying) {
        sprite = r.look;
        return;
    }
    if (damaged == 1) {
        // Swapping the two pictures on each step makes the guardian flicker while it is hurt.
        sprite = sprite == r.look ? r.hurt : r.look;
        frameSpeed = r.hurtSpeed;
    } else {
        sprite = r.look;
        frameSpeed = r.lookSpeed;
    }
    if (const auto* p = kit::player(world())) xscale = p->x <= x ? 1 : -1;
    // With no cross touching it, meetsLight() is not there to clear damaged, so it is cleared
    // here.
    if (!touching<kit::Cross>()) {
        sprite = r.look;
        damaged = 0;
    }
}

void CH2_guardian::idle() {
    sprite = row().look;
    frameSpeed = row().lookSpeed;
    depth = -y;
}

SpriteSize spriteSize(const engine::World& world, engine::SpriteId sprite) {
    const auto* info = world.sprite(sprite);
    // A sprite the world does not know gives a default SpriteSize, which callers must allow for.
    if (!info) return {};
    const double px = info->pixelSize;
    return {info->width * px, info->height * px, static_cast<double>(info->originX) * px,
            static_cast<double>(info->originY) * px};
}

void raiseScore(engine::World& world) {
    constexpr int lastStep = 5;
    auto& score = ch2(world).CH2_CEMSCORE;
    // The score stops at 5: a further win computes 6 and keeps 5.
    score = std::min(score + 1, lastStep);
}

// The family is registered, abstract as it is, so that the touches it hears are dispatched to
// every member.
VORSA_OBJECT(CH2_demon);
VORSA_OBJECT(CH2_barrierUP);
VORSA_OBJECT(CH2_barrierDOWN);
VORSA_OBJECT(CH2_barrierLEFT);
VORSA_OBJECT(CH2_barrierRIGHT);
VORSA_OBJECT(CH2_deadHand);
VORSA_OBJECT(CH2_demonBloodSplat);

} // namespace chapter2
