// The dark of the laundry and the peekaboos of the building: the pictures of the hidden room,
// the round of 2B, the basement's hiding thing and its candles, and the kill they share.

#include "chapter3/apartments/peekaboo.hpp"

#include "chapter3/apartments/building.hpp"
#include "chapter3/apartments/dark.hpp"
#include "chapter3/apartments/dark_art.hpp"
#include "chapter3/apartments/elevator_friend.hpp"
#include "chapter3/apartments/flats.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"

#include "shell/state.hpp"

#include "engine/assets.hpp"
#include "engine/geometry.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/voices.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"

namespace chapter3 {

namespace {

constexpr double roomScale = 6.75;
constexpr int loud = 10;
// Smaller depths lie nearer the viewer. The basement's thing keeps this fixed depth while it
// fights or chases, where the upper floors' peekaboos sort by their y.
constexpr double figureDepth = -2500;

/// The laundry and the right stairwell are where the dark kills; only after the cross went down
/// is the stairwell dark.
bool stairsR(const engine::World& w) { return w.room() == rm_stairsR; }

/// The dark of the laundry or the stairwell puts out the room's own picture and the candles on
/// its landings (the second half's candle is one of them).
void roomArtOut(engine::World& w) {
    // The pieces are only made transparent here and still exist; roomArtTaken is what destroys
    // them.
    w.each<darkRoomArt>([](darkRoomArt& art) { art.alpha = 0; });
    w.each<candle_preLightsOut>([](candle_preLightsOut& c) { c.alpha = 0; });
}

/// After a kill the room's picture is gone for good: its pieces, 2B's trap and, in the
/// stairwell, its candles and what hung over the landing.
void roomArtTaken(engine::World& w) {
    w.destroy<darkRoomArt>();
    if (w.room() == rm_INT2B) w.destroy<INT2AsecretStair>();
    if (stairsR(w)) {
        w.destroy<candle_preLightsOut>();
        w.destroy<elevatorFriendAggro>();
    }
}

/// The dark sits just nearer than the room's wall art.
double nearerThanTheWalls(const engine::World& w, double otherwise) {
    constexpr double nearer = 2;
    if (const auto* wall = w.first<WALL_B1a>()) return wall->depth - nearer;
    if (const auto* wall = w.first<WALL_stairsR>()) return wall->depth - nearer;
    return otherwise;
}

/// The peekaboos' cry, from the second chapter's voices, in the voice language.
engine::SoundId peekabooCry(const engine::World& w) {
    return shell::globals(w).languages.ZQ_VOICELANGUAGE == 1 ? vo_JP_CH2_83 : vo_CH2_83;
}

void startHaunting(engine::World& w) {
    w.sound().play(peekabooCry(w), false, loud);
    w.sound().play(tunes_haunterLoop, true, loud);
}

// Touches can ask for the kill again while it is already playing. The check keeps it to one scene,
// since each new one would stop all sound and start over.
void killScene(engine::World& w) {
    if (!w.exists<CINE_peekabooKill>()) w.create<CINE_peekabooKill>(0, 0);
}

/// The lines the basement's thing speaks as the light finds it, one a hunting hit, and the one
/// it dies on.
constexpr int hurtLines[B1b_peekaboo::lines] = {286, 287, 289, 285, 288};
constexpr int dyingLine = 290;

} // namespace

// ---- The dark of the laundry ------------------------------------------------------------

void deathDark::created() {
    auto& w = world();
    const auto& s = ch3(w);
    // These checks come before any effect, so a dark that may not run leaves the room's art and
    // sound as they were.
    if ((stairsR(w) && s.SACRIFICE != 1) || s.HASCAM == 1 || s.SEAL_a >= 1 || s.LIGHTSON == 1) {
        destroy();
        return;
    }
    roomArtOut(w);
    w.sound().play(tunes_B3countDown, false, loud);
    depth = nearerThanTheWalls(w, depth);
    counter = lasts;
}

// The count starts at 75 and drops by one before the test, so the first 74 steps return early and
// the 75th brings the kill.
void deathDark::step() {
    if (--counter > 0) return;
    ZQ_freezeJohn(world(), false);
    killScene(world());
    destroy();
}

// ---- The kill ---------------------------------------------------------------------------

void CINE_peekabooKill::created() {
    auto& w = world();
    // Everything is silenced before the scene's own sound starts; the other way round, that sound
    // would be cut off too.
    w.sound().stopAll();
    w.sound().play(sfx_cinegirl, false, loud);
    begin(spr_CINE_peekabooKill, roomScale, -6000, Skip::never);
}

void CINE_peekabooKill::reached(int shown) {
    if (shown != killsAt) return;
    auto& w = world();
    if (w.exists<kit::Player>()) killJohn(w);
    roomArtTaken(w);
    destroy();
}

// ---- The hidden room's pictures ---------------------------------------------------------

void INT2AaPicture::created() {
    // picture() is pure virtual here, so it is asked for in created and not in a constructor,
    // where the derived picture's override could not be reached.
    sprite = picture();
    xscale = yscale = roomScale;
    // The picture holds its first frame until peekabooShot sets it running. Each new picture
    // starts held as well, so one shot moves the scene on by one picture.
    frameSpeed = 0;
    // Under the dark: they are seen only in a shot's light.
    depth = -9725;
}

void INT2AaPicture::step() {
    if (frame < givesWayAt) return;
    next();
    destroy();
}

engine::SpriteId CINE_INT2AaPeekaboo_01::picture() const { return spr_CINE_INT2AaPeekaboo_01; }
engine::SpriteId CINE_INT2AaPeekaboo_02::picture() const { return spr_CINE_INT2AaPeekaboo_02; }
engine::SpriteId CINE_INT2AaPeekaboo_03::picture() const { return spr_CINE_INT2AaPeekaboo_03; }
void CINE_INT2AaPeekaboo_01::next() { world().create<CINE_INT2AaPeekaboo_02>(0, 0); }
void CINE_INT2AaPeekaboo_02::next() { world().create<CINE_INT2AaPeekaboo_03>(0, 0); }
// The last picture has no successor. It raises the stage from 1 to 2 instead, which sends the next
// shot into peekabooShot's second branch.
void CINE_INT2AaPeekaboo_03::next() { ch3(world()).INT2AaPEEKABOO += 1; }

void peekabooShot(engine::World& world) {
    auto& s = ch3(world);
    if (s.INT2AaPEEKABOO == 1) {
        world.destroy<camJohn>();
        // Whichever picture is present is the one to run, so the three are tried in order.
        engine::Instance* shown = world.first<CINE_INT2AaPeekaboo_01>();
        if (!shown) shown = world.first<CINE_INT2AaPeekaboo_02>();
        if (!shown) shown = world.first<CINE_INT2AaPeekaboo_03>();
        if (shown) shown->frameSpeed = 1;
    } else if (s.INT2AaPEEKABOO == 2) {
        ZQ_unfreezeJohn(world);
        if (const kit::Player* j = world.first<kit::Player>()) world.create<camJohn>(j->x, j->y);
        constexpr double comesFromX = 198, comesFromY = 768;
        // The new peekaboo raises the stage from 2 to 3 as it is created, so later shots match
        // neither branch and do nothing.
        if (!world.exists<INT2Aa_peekaboo>()) world.create<INT2Aa_peekaboo>(comesFromX, comesFromY);
    }
}

// ---- The peekaboos of the upper floors ---------------------------------------------------

void upstairsPeekaboo::appear() {
    sprite = spr_peekaboo;
    frameSpeed = 0.25;
    startHaunting(world());
}

// The unflipped picture serves when he is to the left or at the same x; a negative xscale mirrors
// it when he is to the right.
void upstairsPeekaboo::face(const kit::Player& p) { xscale = p.x > x ? -1 : 1; }

void upstairsPeekaboo::touch(kit::Player&) {
    if (!alive()) return;
    caught();
}

// This leaves the peekaboo itself in place. The call from touch is virtual, so 2B's peekaboo can
// stop its path before this shared part runs.
void upstairsPeekaboo::caught() {
    auto& w = world();
    w.destroy<cameraFlash>();
    w.destroy<camJohn>();
    ZQ_freezeJohn(w, false);
    killScene(w);
}

void INT2Aa_peekaboo::created() {
    ch3(world()).INT2AaPEEKABOO += 1;
    appear();
}

void INT2Aa_peekaboo::step() {
    // A larger y gives a smaller depth, so whoever stands lower in the room is drawn in front.
    depth = -y;
    const kit::Player* p = kit::player(world());
    if (!p) {
        setSpeed(0);
        frameSpeed = 0;
        return;
    }
    moveToward(p->x, p->y, pace);
    face(*p);
}

void INT2b_peekaboo::created() {
    auto& s = ch3(world());
    // The flag is set as soon as the peekaboo appears, not when its round ends, so another one
    // created while the flag is still 1 removes itself at once.
    if (s.INT2BPEEKABOO == 1) {
        destroy();
        return;
    }
    s.INT2BPEEKABOO = 1;
    appear();
    pathStart(path_peekaboo_INT2B, pace, engine::PathEnd::stop, true);
}

void INT2b_peekaboo::attack() {
    aggressive = true;
    auto& snd = world().sound();
    // step calls attack on every step of the charge; without this check the looping shriek would
    // be started again each time.
    if (!snd.playing(sfx_carSwerve)) snd.play(sfx_carSwerve, true, loud);
}

void INT2b_peekaboo::step() {
    depth = -y;
    const kit::Player* p = kit::player(world());
    if (!p) {
        // Only created starts the round, so once it is stopped here the charge is the only thing
        // that moves the peekaboo again.
        pathStop();
        setSpeed(0);
        return;
    }
    // Nothing clears aggressive, so a charge once begun does not turn back into a round. The range
    // is strict: with John 120 across and 90 down the distance is exactly 150, and he is not yet
    // noticed.
    if (!aggressive && engine::distance(x, y, p->x, p->y) < notices) aggressive = true;
    if (aggressive) {
        attack();
        // The path has to end before the charge sets its own motion, or both would be moving the
        // peekaboo.
        pathStop();
        moveToward(p->x, p->y, charge);
    }
    face(*p);
}

void INT2b_peekaboo::caught() {
    pathStop();
    upstairsPeekaboo::caught();
}

void patrolShot(engine::World& world) {
    auto* peekaboo = world.first<INT2b_peekaboo>();
    const kit::Player* j = world.first<kit::Player>();
    if (!peekaboo || !j || peekaboo->aggressive) return;
    // The same range as in step applies. attack starts the shriek on the shot itself, and step
    // then does the moving.
    if (engine::distance(peekaboo->x, peekaboo->y, j->x, j->y) < INT2b_peekaboo::notices)
        peekaboo->attack();
}

// ---- The basement's peekaboo --------------------------------------------------------------

void B1b_peekaboo::created() {
    auto& w = world();
    auto& s = ch3(w);
    // The first flag is set when the thing has finished dying, so it does not come back; the
    // second keeps it away while SEAL_a is still 0.
    if (s.B1bPEEKABOO == 1 || s.SEAL_a == 0) {
        destroy();
        return;
    }
    // The basement rooms bring in their crawler only when this flag is 1, so a room start that
    // finds it cleared brings none.
    s.NOTSOFAST = 0;
    sprite = spr_peekaboo;
    chaser = w.room() != rm_B1b;
    if (chaser) {
        phase = Phase::hunting;
        frameSpeed = 0.5;
        attacking = true;
        return;
    }
    phase = Phase::waiting;
    frameSpeed = 0.25;
    alpha = 0;
    drawJumpWait();
}

void B1b_peekaboo::drawJumpWait() { jumpWait = randomInt(20, 75); }

void B1b_peekaboo::jump(double toX, double toY) {
    x = toX;
    y = toY;
}

// Light counts for one step only: the mark is cleared here, and a shining cross has to touch the
// thing to set it again.
void B1b_peekaboo::beginStep() { lit_ = false; }

void B1b_peekaboo::step() {
    const kit::Player* p = kit::player(world());
    if (!p) {
        // Blinking and hunting can leave alpha at zero or below, so it is set back to full here
        // for the thing to be seen standing still.
        alpha = 1;
        sprite = spr_peekaboo;
        depth = -y;
        frameSpeed = 0.25;
        setSpeed(0);
        return;
    }
    if (chaser)
        chase(*p);
    else
        fight(*p);
}

void B1b_peekaboo::chase(const kit::Player& p) {
    alpha = 1;
    depth = figureDepth;
    auto& snd = world().sound();
    if (!snd.playing(sfx_carSwerve)) snd.play(sfx_carSwerve, true, loud);
    moveToward(p.x, p.y, chasePace);
    xscale = p.x <= x ? 1 : -1;
}

void B1b_peekaboo::fight(const kit::Player& p) {
    auto& w = world();
    depth = figureDepth;
    // One counter times the phases, so every change of phase must set it back to 0.
    ++phaseSteps;
    switch (phase) {
    case Phase::waiting:
        alpha = 0;
        if (ch3(w).HASCROSS == 1 && p.x < waitsUntilLeftOf) {
            alpha = 1;
            // The old sounds must stop first, or the cry and tune started on the next line would
            // be silenced with them.
            w.sound().stopAll();
            startHaunting(w);
            attacking = true;
            phase = Phase::blinking;
            phaseSteps = 0;
        }
        break;
    case Phase::blinking:
        setSpeed(0);
        // The blink flips the sign of alpha, so the phase must be entered with alpha at 1; a zero
        // would stay zero and never blink. Over 30 steps it flips 15 times.
        if (phaseSteps % 2 == 0) alpha = -alpha;
        if (phaseSteps >= blinkFor) {
            constexpr double fromWall = 90;
            jump(choose({fromWall, w.roomWidth() - fromWall}), randomInt(420, 900));
            phase = Phase::hunting;
            phaseSteps = 0;
        }
        break;
    case Phase::hunting:
        alpha = 0;
        if (--jumpWait <= 0) {
            constexpr double offset = 150;
            w.sound().play(sfx_whoosh, false, loud);
            // It lands on one of four corners around him. With John at 500, 600 the new x is 350
            // or 650 and the new y is 450 or 750.
            jump(p.x + choose({-offset, offset}), p.y + choose({-offset, offset}));
            drawJumpWait();
        }
        moveToward(p.x, p.y, huntPace);
        break;
    case Phase::recoiling:
        alpha = 1;
        frameSpeed = 0.5;
        // The negative pace turns the approach into a retreat.
        moveToward(p.x, p.y, -recoilPace);
        // After 20 steps of recoil come 30 of blinking, during which it cannot be hurt, then a
        // jump to a side wall and a new hunt.
        if (phaseSteps >= recoilFor) {
            frameSpeed = 0.25;
            phase = Phase::blinking;
            phaseSteps = 0;
            drawJumpWait();
        }
        break;
    case Phase::dying:
        setSpeed(0);
        alpha = -alpha;
        if (phaseSteps >= dyingFor) {
            // The defeat is recorded only at the 45th step of dying, not when the dying starts.
            ch3(w).B1bPEEKABOO = 1;
            w.sound().play(sfx_carCrash, false, loud);
            destroy();
            return;
        }
        break;
    }
    if (!attacking) return;
    xscale = p.x <= x ? 1 : -1;
    if (phase == Phase::dying) {
        sprite = spr_peekaboo;
        return;
    }
    // While it is both hit and lit, the two pictures swap on every step, which makes it flash;
    // once the light is off it, the hit is forgotten.
    if (hit && lit_)
        sprite = sprite == spr_peekabooDamaged ? spr_peekaboo : spr_peekabooDamaged;
    else
        sprite = spr_peekaboo;
    if (!lit_) hit = false;
}

void B1b_peekaboo::beginDying() {
    auto& w = world();
    kit::lowerCross(w);
    w.sound().stopAll();
    w.sound().play(voice(w, dyingLine), false, loud);
    alpha = 1;
    phase = Phase::dying;
    phaseSteps = 0;
}

void B1b_peekaboo::touch(kit::Cross& cross) {
    if (!alive()) return;
    if (!cross.shines()) {
        hit = false;
        return;
    }
    lit_ = true;
    if (chaser || invincible()) return;
    // The end is tested before the damage, so dying begins on the hit after hp reaches 0 or after
    // the fifth line, whichever comes first. The 35th hit empties hp and the next one starts the
    // dying.
    if (hp <= 0 || linesLeft == 0) {
        beginDying();
        return;
    }
    auto& w = world();
    if (phase == Phase::hunting) {
        w.sound().play(voice(w, hurtLines[lines - linesLeft]), false, loud);
        --linesLeft;
        phase = Phase::recoiling;
        phaseSteps = 0;
    }
    w.sound().play(sfx_girlDamage, false, loud);
    hit = true;
    // Hits during the recoil also cost hp but speak no line, so holding the light on it as it
    // retreats wears it down faster.
    --hp;
}

void B1b_peekaboo::touch(kit::Player&) {
    if (!alive()) return;
    // In the room where it fights, its touch is harmless while it waits, blinks or dies.
    if (chaser || phase == Phase::hunting || phase == Phase::recoiling) killJohn(world());
}

void B1b_peekaboo::roomEnd() {
    // Its shriek goes with it: left behind in its room, it no longer comes on.
    if (chaser) world().sound().stop(sfx_carSwerve);
}

bool basementPeekabooChasing(const engine::World& world) {
    const auto* peekaboo = world.first<B1b_peekaboo>();
    // attacking stays true once it has come out, so the dying phase has to be ruled out
    // separately.
    return peekaboo && peekaboo->attacking && peekaboo->phase != B1b_peekaboo::Phase::dying;
}

// ---- The basement's candles --------------------------------------------------------------

void peekabooCandle::created() {
    depth = -2;
    frameSpeed = 0;
    // Each candle draws its own wait, so they do not all flicker together.
    flicker = randomInt(2, 15);
    sprite = spr_unlitCandle;
}

void peekabooCandle::step() {
    const auto& w = world();
    // Until the thing has been about, the candle is its own host and burns.
    const engine::Instance* host = this;
    if (const auto* peekaboo = w.first<B1b_peekaboo>()) {
        host = peekaboo;
        sawIt = true;
    } else if (sawIt) {
        host = nullptr;
    }
    if (!host || ch3(w).HASCAM == 1) {
        sprite = spr_unlitCandle;
        return;
    }
    // The point measured to is 50 below the host. A candle that is its own host is therefore 50
    // away, inside the 60, and burns. With the peekaboo at 400, 500, a candle at 430, 550 is 30
    // away and burns, while one at 400, 490 is exactly 60 away and stays dark.
    if (engine::distance(x, y, host->x, host->y + below) >= burnsWithin) {
        sprite = spr_unlitCandle;
        return;
    }
    sprite = spr_johnCandle;
    if (--flicker <= 0) {
        // The animation is stopped in created, so the two flame frames are swapped by hand.
        frame = frame < 1 ? 1 : 0;
        flicker = randomInt(2, 15);
    }
}

VORSA_OBJECT(deathDark);
VORSA_OBJECT(CINE_peekabooKill);
VORSA_OBJECT(INT2AaPicture);
VORSA_OBJECT(CINE_INT2AaPeekaboo_01);
VORSA_OBJECT(CINE_INT2AaPeekaboo_02);
VORSA_OBJECT(CINE_INT2AaPeekaboo_03);
VORSA_OBJECT(upstairsPeekaboo);
VORSA_OBJECT(INT2Aa_peekaboo);
VORSA_OBJECT(INT2b_peekaboo);
VORSA_OBJECT(B1b_peekaboo);
VORSA_OBJECT(peekabooCandle);

} // namespace chapter3
