/*
 * Runs the tomb under B2, from the stair down to the star that John's blood can close on the six
 * rocks. CH2State carries progress between rooms: CH2_CEMSCORE picks the backdrop's frame and
 * opens the mirror's second scene, and the guardians' flags decide which seated thralls remain.
 * Once John is wounded, the blood emitter follows him, and its box is what the rocks react to. A
 * rock's touch writes the visit into the handler's record; the handler's own step reads it, brings
 * in the stalker and lets the burnt star stand.
 */
#include "chapter2/cemetery/tomb.hpp"

#include "chapter2/cemetery/cinematics.hpp"
#include "chapter2/cemetery/props.hpp"
#include "chapter2/cleansable.hpp"
#include "chapter2/death.hpp"
#include "chapter2/demons/stalker.hpp"
#include "chapter2/tutorial/garcia.hpp"

#include "kit/zone.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"

#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"

#include <algorithm>

namespace chapter2 {

void setOutTomb(engine::World& w) {
    constexpr double reflectionY = -300;
    const double mid = w.roomWidth() / 2.0;
    w.create<CH2_mirrorJohn>(mid, reflectionY);
    const CH2State& s = ch2(w);
    if (s.CH2_CEMSCORE != CH2_BEAUT_TOMB::wounded || s.CH2_LILGATE != 0) return;
    if (s.CH2_HASKEY == 0) w.create<CH2_key>(mid, CH2_key::inTomb);
    // The emitter persists from room to room by default, so one may have come in with John; a
    // second would double the drops.
    if (!w.exists<CH2_bloodEmitter>()) w.create<CH2_bloodEmitter>(0, 0, 0);
}

// The backdrop copies the score into its frame when it is created, so a change made while it
// stands has to be pushed to it here.
void showTombScore(engine::World& w) {
    const int score = ch2(w).CH2_CEMSCORE;
    w.each<CH2_BEAUT_TOMB>([&](CH2_BEAUT_TOMB& b) { b.frame = score; });
}

namespace {
/// The spirit torn from the seated dead has fled: the first task done. The score rises to it,
/// but never falls back when the guardians are already dead.
const shell::Fill firstTaskDone{tombSpiritFled(), SpiritFled{[](engine::World& w) {
                                    auto& score = ch2(w).CH2_CEMSCORE;
                                    score = std::max(score, 1);
                                    showTombScore(w);
                                }}};
} // namespace

// ---- The way in -----------------------------------------------------------------------------

void CH2_tombWarp::created() { kit::takeZoneShape(*this); }

void CH2_tombWarp::touch(kit::Player& player) {
    auto& w = world();
    w.destroy<CH2_stalkerDemon>(); // it never follows him down
    CH2State& s = ch2(w);
    // On a later visit John is placed and sent straight down. The first time, the room's name is
    // kept, the card's room is entered and the flag is set, so the next touch takes this branch.
    if (s.CH2_ENTERTOMB == 1) {
        player.x = w.roomWidth() / 2.0;
        player.y = w.roomHeight() - arriveAbove;
        w.goTo(rm_CH2_tomb);
        return;
    }
    s.CH2_LASTROOM = std::string(w.roomName());
    w.sound().stopAll();
    w.goTo(rm_CH2_MM);
    s.CH2_ENTERTOMB = 1;
}

// ---- Its props ------------------------------------------------------------------------------

void CH2_BEAUT_TOMB::created() {
    sprite = spr_CH2_BEAUT_TOMB;
    frameSpeed = 0;
    frame = ch2(world()).CH2_CEMSCORE;
    depth = 900;
}

void CH2_cemTomb::created() {
    sprite = spr_CH2_cemTomb;
    frameSpeed = 0;
    frame = 0;
    depth = -y;
}

void CH2_tombBench::created() {
    sprite = spr_CH2_tombBench;
    depth = -y;
}

void CH2_tombBench::step() {
    if (depth != -y) depth = -y;
}

engine::SpriteId CH2_CL_seatedThrall01::picture() const { return spr_CH2_CL_seatedThrall01; }
engine::SpriteId CH2_CL_seatedThrall02::picture() const { return spr_CH2_CL_seatedThrall02; }
engine::SpriteId CH2_CL_seatedThrall03::picture() const { return spr_CH2_CL_seatedThrall03; }

void CH2_seatedThrall::created() {
    // guardian() points at a field of CH2State, so this one check serves the three thralls, each
    // against its own flag.
    if (ch2(world()).*guardian() == 1) {
        destroy();
        return;
    }
    sprite = look();
    frameSpeed = 0;
    depth = -y;
}

void CH2_seatedThrall::step() {
    auto& w = world();
    depth = -y;
    const auto* p = kit::player(w);
    if (!p) return;
    // The close-up's type is a run-time value from the subclass. A thrall creates and removes just
    // its own type, so those further away don't clear the one on show.
    const engine::Type look = closeLook();
    if (engine::World::boxDistance(*this, *p) < lookWithin) {
        if (!w.exists(look)) w.create(look, w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    } else {
        w.destroy(look);
    }
}

engine::Type CH2_sideSeatedThrall::closeLook() const {
    return engine::Type::of<CH2_CL_seatedThrall01>();
}
engine::Type CH2_sideSeatedThrall2::closeLook() const {
    return engine::Type::of<CH2_CL_seatedThrall02>();
}
engine::Type CH2_sideSeatedThrall3::closeLook() const {
    return engine::Type::of<CH2_CL_seatedThrall03>();
}
engine::SpriteId CH2_sideSeatedThrall::look() const { return spr_CH2_seatedThrall01; }
engine::SpriteId CH2_sideSeatedThrall2::look() const { return spr_CH2_seatedThrall02; }
engine::SpriteId CH2_sideSeatedThrall3::look() const { return spr_CH2_seatedThrall03; }

// ---- The mirror -----------------------------------------------------------------------------

void CH2_tombMirror::created() {
    sprite = spr_CH2_tombMirror;
    frameSpeed = 0;
    depth = -y;
}

void CH2_tombMirror::touch(kit::Player&) {
    auto& w = world();
    CH2State& s = ch2(w);
    if (s.CH2_MIRROR == 0) {
        w.create<CH2_cine_mirrorJohn01>(0, 0);
        s.CH2_MIRROR = 1;
    }
    // There is no flag for this scene, just the exact score of 4, so raiseScore has to move the
    // score on or the next touch would start it again. If John first comes here at 4, one touch
    // starts both scenes.
    if (s.CH2_CEMSCORE == guardiansDead) {
        w.create<CH2_cine_mirrorJohn02>(0, 0);
        raiseScore(w);
    }
}

// ---- The bleeding ---------------------------------------------------------------------------

void CH2_bloodEmitter::created() {
    alpha = 0;
    const auto* p = kit::player(world());
    if (!p) {
        destroy();
        return;
    }
    x = p->x;
    y = p->y + belowFeet;
    bleedTimer = randomInt(0, 2);
    setBox(-4, -4, 4, 4);
}

void CH2_bloodEmitter::step() {
    auto& w = world();
    const auto* p = kit::player(w);
    if (!p) {
        destroy();
        return;
    }
    depth = 0;
    x = p->x;
    y = p->y + belowFeet;
    // A draw of 2 means two steps without a drop and then one; a draw of 0 drops again on the next
    // step.
    if (bleedTimer == 0) {
        w.create<CH2_bloodDrop>(x + randomInt(-spread, spread), y + randomInt(-spread, spread));
        bleedTimer = randomInt(0, 2);
    } else {
        --bleedTimer;
    }
    // The mark is lifted once the blood is off the rocks, so standing on one counts as a single
    // visit rather than one per step.
    if (!touching<CH2_PENTAROX>()) hitDetect = 0;
}

// ---- The star -------------------------------------------------------------------------------

void CH2_pentaRockHANDLER::clear() {
    // Just the record is reset; putting the start rock back in place of the sixth is left to the
    // rock whose touch called this.
    rock.fill(0);
    activeState = State::idle;
}

void CH2_pentaRockHANDLER::step() {
    auto& w = world();
    for (const int r : rock)
        if (r != 1) return;
    if (activeState != State::tracing) return;
    play(sfx_CH2_pandemoniumRegnat);
    w.create<CH2_stalkerDemon>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    // Set before the star is created, since its created() destroys it while this flag is 0.
    ch2(w).CH2_JOHNSTARTPENTAGRAM = 1;
    if (!w.exists<CH2_johnStartPentagram>()) w.create<CH2_johnStartPentagram>(glyphX, glyphY);
    w.destroy<CH2_bloodEmitter>();
    activeState = State::completed;
}

void CH2_PENTAROX::created() {
    sprite = number() == 6 ? spr_CH2_pentaRockLast : spr_CH2_pentaRock;
    frameSpeed = 0;
    depth = -y + 30; // flat on the ground
}

// Visits must run from 1 to 6. After 1 and 2, a visit to 3 is counted, while 4 finds flag 3 unset
// and clears the lot; going back to 2 clears it too, since its flag is already set.
void CH2_PENTAROX::touch(CH2_bloodEmitter& blood) {
    if (blood.hitDetect != 0) return;
    auto& w = world();
    auto* handler = w.first<CH2_pentaRockHANDLER>();
    if (!handler) return;
    auto& rock = handler->rock;
    const int n = number();
    const auto flag = [&](int k) -> int& { return rock[static_cast<std::size_t>(k - 1)]; };
    if (n == 1) {
        if (flag(1) == 0) {
            flag(1) = 1;
            handler->activeState = CH2_pentaRockHANDLER::State::tracing;
        } else {
            handler->clear();
        }
    } else if (n == 6) {
        if (flag(5) != 1 || flag(6) != 0) return; // not counted: no mark of the visit
        flag(6) = 1;
    } else if (flag(n - 1) == 1 && flag(n) == 0) {
        flag(n) = 1;
        if (n == 5)
            if (auto* start = w.first<CH2_pentaRock01>()) {
                // Rock 6 stands exactly where rock 1 stood, so ending the star means walking back
                // to the start.
                w.create<CH2_pentaRock06>(start->x, start->y);
                start->destroy();
            }
    } else {
        handler->clear();
        // Rock 6 exists once 5 has been reached; without this swap back there would be no rock 1
        // to begin again on.
        if (auto* last = w.first<CH2_pentaRock06>()) {
            w.create<CH2_pentaRock01>(last->x, last->y);
            last->destroy();
        }
    }
    blood.hitDetect = 1;
}

void CH2_johnStartPentagram::created() {
    sprite = spr_CH2_johnStartPentagram;
    frameSpeed = 0;
    depth = 500;
    // In this room the star stands whatever the flag says, and step() leaves its alpha and the
    // rumble alone.
    if (world().room() == rm_CH2_ending03) return;
    if (ch2(world()).CH2_JOHNSTARTPENTAGRAM == 0)
        destroy();
    else
        alpha = 1;
}

void CH2_johnStartPentagram::step() {
    auto& w = world();
    if (w.room() == rm_CH2_ending03) return;
    if (playing(sfx_CH2_pandemoniumRegnat)) {
        alpha = -alpha;
        shell::ZQ_rumble(w, 0.75);
    } else {
        alpha = 1;
        shell::ZQ_rumble(w, 0);
    }
}

VORSA_OBJECT(CH2_tombWarp);
VORSA_OBJECT(CH2_BEAUT_TOMB);
VORSA_OBJECT(CH2_cemTomb);
VORSA_OBJECT(CH2_tombBench);
VORSA_OBJECT(CH2_CL_seatedThrall01);
VORSA_OBJECT(CH2_CL_seatedThrall02);
VORSA_OBJECT(CH2_CL_seatedThrall03);
VORSA_OBJECT(CH2_sideSeatedThrall);
VORSA_OBJECT(CH2_sideSeatedThrall2);
VORSA_OBJECT(CH2_sideSeatedThrall3);
VORSA_OBJECT(CH2_tombMirror);
VORSA_OBJECT(CH2_bloodEmitter);
VORSA_OBJECT(CH2_pentaRockHANDLER);
VORSA_OBJECT(CH2_PENTAROX); // abstract: registered so that its touches reach every rock
VORSA_OBJECT(CH2_pentaRock01);
VORSA_OBJECT(CH2_pentaRock02);
VORSA_OBJECT(CH2_pentaRock03);
VORSA_OBJECT(CH2_pentaRock04);
VORSA_OBJECT(CH2_pentaRock05);
VORSA_OBJECT(CH2_pentaRock06);
VORSA_OBJECT(CH2_johnStartPentagram);

} // namespace chapter2
