/*
 * Draws Garcia over the unseen player and plays out his exit from the hallway. CH2_garcia hides
 * the player when created and, from the first input on, copies his place, picture and frame in
 * endStep(). Once the hallway cinematic sets playtl, step() starts tl_CH2_aptHallway, which speaks
 * his lines, sets Mike running, puts a CH2_garciaRun in Garcia's place and changes the room.
 * CH2_mirrorJohn stands apart from that chain: it follows the player and CH2_CEMSCORE, and borrows
 * garciaFor() in the opening room.
 */
#include "chapter2/tutorial/garcia.hpp"

#include "chapter2/lines.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tutorial/lines.hpp"
#include "chapter2/tutorial/mike.hpp"

#include "kit/reflection.hpp"
#include "kit/player.hpp"

#include "shell/store.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tutorial.hpp"

#include <array>

namespace chapter2 {

namespace {

/// Mike's cry as he turns from the window: an entry of the table with no words.
constexpr int mikeCrySlot = 123;

struct SpriteSwap {
    engine::SpriteId john, garcia;
};

// A picture of John's without a row here makes garciaFor() return an invalid id, and endStep()
// then leaves Garcia in the sprite he already wears.
const std::array<SpriteSwap, 5>& garciaSprites() {
    static const std::array<SpriteSwap, 5> swaps{{
        {spr_CH2_johnDOWN, spr_CH2_garciaDOWN},
        {spr_CH2_johnUP, spr_CH2_garciaUP},
        {spr_CH2_johnRIGHT, spr_CH2_garciaRIGHT},
        {spr_CH2_johnLEFT, spr_CH2_garciaLEFT},
        {spr_CH2_johnCROSS, spr_CH2_garciaCROSS},
    }};
    return swaps;
}

/// Garcia's sprite for one of John's; none for a sprite he has no double of.
engine::SpriteId garciaFor(engine::SpriteId john) {
    for (const auto& s : garciaSprites())
        if (s.john == john) return s.garcia;
    return {};
}

template <class Line> void say(CH2_garcia& g) { g.create<Line>(0, 0, lineDepth); }

} // namespace

// ---- The avatar --------------------------------------------------------------------------------

void CH2_garcia::created() {
    sprite = spr_CH2_garcia;
    frameSpeed = 0;
    beginInput = 0;
    playtl = 0;
    tline = 0;
    auto& w = world();
    if (auto* p = kit::player(w)) {
        p->alpha = 0;
        p->walkspeed = ownPace;
    }
}

// beginInput latches at the first walk or raised cross, so letting go of the controls later does
// not stop the copying. Without a player nothing changes.
void CH2_garcia::endStep() {
    auto& w = world();
    auto* p = kit::player(w);
    if (!p) return;
    if (beginInput == 0 && (p->moving > 0 || p->Key_Cross)) beginInput = 1;
    if (beginInput == 0) return;
    x = p->x;
    y = p->y;
    if (const auto own = garciaFor(p->sprite); own.valid()) sprite = own;
    frame = p->frame;
}

void CH2_garcia::step() {
    depth = -y;
    // playtl stays 1 after the cinematic, so it is tline that keeps the timeline from being
    // started again on each step.
    if (playtl == 1 && tline == 0) {
        startTimeline(tl_CH2_aptHallway);
        tline = 1;
    }
}

const engine::Timeline<CH2_garcia> tl_CH2_aptHallway{
    "tl_CH2_aptHallway",
    {
        {0, [](CH2_garcia& g) { g.each<CH2_cineMike>([](CH2_cineMike& m) { m.xscale = 1; }); }},
        {15,
         [](CH2_garcia& g) {
             g.sound().stopAll();
             say<CH2_garcia_diosMio>(g);
         }},
        {40,
         [](CH2_garcia& g) {
             g.each<CH2_cineMike>([](CH2_cineMike& m) { m.phase = CH2_cineMike::Phase::running; });
             if (const auto cry = voice(g.world(), mikeCrySlot); cry.valid()) g.play(cry);
         }},
        {80, &say<CH2_garcia_uCantHide>},
        {140, &say<CH2_garcia_drinkWrath>},
        {200,
         [](CH2_garcia& g) {
             // Hidden rather than destroyed, because the entries at 215 and 262 still run on this
             // object.
             g.visible = false;
             g.create<CH2_garciaRun>(g.x, g.y);
         }},
        {215, [](CH2_garcia& g) { g.create<CH2_fadeToBlack>(0, 0); }},
        {262,
         [](CH2_garcia& g) {
             auto& w = g.world();
             // Stored before goTo(), while roomName() still names the hallway being left.
             ch2(w).CH2_LASTROOM = std::string(w.roomName());
             w.goTo(rm_CH2_MM);
         }},
    }};

// ---- Garcia running off ------------------------------------------------------------------------

void CH2_garciaRun::created() {
    sprite = spr_CH2_garciaRIGHT;
    frameSpeed = 0.5;
    depth = -y;
    setHspeed(runPace);
}

void CH2_garciaRun::step() {
    depth = -y;
    auto& w = world();
    // The object lives on after this, so gone keeps the unlock from being written again on each
    // step. In a room 1000 px wide it acts on the first step with x above 1100.
    if (gone || x <= w.roomWidth() + goneBeyond) return;
    gone = true;
    setHspeed(0);
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2_intro");
    // Set before ZQ_writeUnlocks(), so that the write takes in the new value.
    shell::globals(w).unlocks.UNLOCK_CBG2 = 1;
    shell::ZQ_writeUnlocks(w);
}

// ---- The mirror --------------------------------------------------------------------------------

void CH2_mirrorJohn::created() {
    depth = 5;
    frameSpeed = 0;
    setDirection(270);
}

// The higher score is tested first, since 5 would also pass the test for 4. Below 4 the figure
// mirrors the player, at 4 it is pinned to 652, 283, and at 5 or more it is removed.
void CH2_mirrorJohn::endStep() {
    auto& w = world();
    const int score = ch2(w).CH2_CEMSCORE;
    if (score >= goesAtScore) {
        destroy();
        return;
    }
    if (score >= standsAtScore) {
        setHspeed(0);
        setVspeed(0);
        x = stillX;
        y = stillY;
        return;
    }
    const auto* p = kit::player(w);
    if (!p) return;
    kit::moveAcross(*this, *p);
    // In the opening's glass it is Garcia the player walks; a picture that is none of his
    // facings leaves the reflection as it was.
    kit::reflect(*this, *p, w.room() == rm_CH2_tutStart ? &garciaFor : nullptr, false);
}

VORSA_OBJECT(CH2_garcia);
VORSA_OBJECT(CH2_garciaRun);
VORSA_OBJECT(CH2_mirrorJohn);

} // namespace chapter2
