/*
 * Moves a ghost from room to room of the church as John does, and fights him where they meet.
 * CH2_church2HANDLER holds the ghost's room, which changes at a crossing, and makes a
 * CH2_churchDemon when John is in that room. The ghost stays hidden until a shining cross touches
 * it; then it seals the room and goes round through warps, telegraphs and a dash until the cross
 * wears it out. A separate count of quick crossings brings charging forms instead. CH2_CHURCHDEMON
 * in the chapter's state marks it banished, and the makers and the ghost check that flag.
 */
#include "chapter2/church/ghost.hpp"

#include "chapter2/death.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "shell/pad.hpp"
#include "shell/text.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace chapter2 {

namespace {

using GhostPhase = CH2_churchDemon::Phase;

// Each list ends with the room itself, so the ghost may also stay where it is: one chance in three
// from most rooms, one in five from B2. The other links run both ways, so a change to one list
// needs its match in the neighbour's.
constexpr std::array a2Next{rm_CH2_A3_shaltRoom, rm_CH2_B2_killRoom, rm_CH2_A2_thouRoom};
constexpr std::array a3Next{rm_CH2_A2_thouRoom, rm_CH2_B3_entrance, rm_CH2_A3_shaltRoom};
constexpr std::array b1Next{rm_CH2_B2_killRoom, rm_CH2_C1_crossRoom, rm_CH2_B1_notRoom};
constexpr std::array b2Next{rm_CH2_B1_notRoom, rm_CH2_A2_thouRoom, rm_CH2_C2_loreDemonRoom,
                            rm_CH2_B3_entrance, rm_CH2_B2_killRoom};
constexpr std::array b3Next{rm_CH2_B2_killRoom, rm_CH2_A3_shaltRoom, rm_CH2_B3_entrance};
constexpr std::array c1Next{rm_CH2_B1_notRoom, rm_CH2_C2_loreDemonRoom, rm_CH2_C1_crossRoom};
constexpr std::array c2Next{rm_CH2_C1_crossRoom, rm_CH2_B2_killRoom, rm_CH2_C2_loreDemonRoom};

const std::array<GhostCell, 7> grid{{
    {rm_CH2_A2_thouRoom, a2Next},
    {rm_CH2_A3_shaltRoom, a3Next},
    {rm_CH2_B1_notRoom, b1Next},
    {rm_CH2_B2_killRoom, b2Next},
    {rm_CH2_B3_entrance, b3Next},
    {rm_CH2_C1_crossRoom, c1Next},
    {rm_CH2_C2_loreDemonRoom, c2Next},
}};

/// The ghost's cold, said to John: dialogue line 72.
constexpr int coldLine = 72;
/// Its scream, in the chapter's voice table.
constexpr int screamSlot = 82;
constexpr double promptBoxY = 914, promptTextY = 844;

/// Where it may stand when it comes into its room: A2's floor lies lower and wider.
struct SpawnBox {
    int left, right, top, bottom;
};
constexpr SpawnBox a2Spawn{150, 1140, 530, 840}, naveSpawn{360, 940, 240, 840};

bool banished(const engine::World& w) {
    return const_cast<engine::World&>(w).state<CH2State>().CH2_CHURCHDEMON == 1;
}

// Nothing else here names these objects; constructing them is what ties the functions to the
// crossing's hooks.
const HookFill ghostMoves{CrossingHook::churchGhostStep,
                          [](kit::Crossing& c) { CH2_churchGhostNav(c.world); }};
const HookFill screensCounted{CrossingHook::screenSwitchFeed,
                              [](kit::Crossing& c) { feedScreenSwitch(c.world); }};

/// A death ends the haunting too, whose count of screens would bring the charger again on a
/// quick return to a save by the church's door.
const shell::Fill hauntingEnds{whatADeathEnds(), DeathEnds{&endHaunting}};

} // namespace

std::span<const GhostCell> churchGhostGrid() { return grid; }

engine::RoomId CH2_churchGhostNav(engine::World& w) {
    auto* handler = w.first<CH2_church2HANDLER>();
    if (!handler) return {};
    for (const GhostCell& cell : grid) {
        if (!(cell.room == handler->demonRoom)) continue;
        const int pick = w.random().range(0, static_cast<int>(cell.next.size()) - 1);
        // The search must end after one move. Without the break, a ghost sent from A2 to A3 would
        // match the A3 row next and move again in the same crossing. A room that is not in the
        // grid leaves the ghost where it was.
        handler->demonRoom = cell.next[static_cast<std::size_t>(pick)];
        break;
    }
    return handler->demonRoom;
}

void feedScreenSwitch(engine::World& w) {
    if (auto* counter = w.first<CH2_screenSwitchHANDLER>()) {
        // Raises the time left to at least extendTo and never shortens it. The first crossing only
        // makes the counter; the score is added to by the later ones, and only while the counter
        // still lives.
        counter->counter = std::max(counter->counter, CH2_screenSwitchHANDLER::extendTo);
        counter->switchScore += 1;
    } else if (!banished(w)) {
        constexpr double offScreen = -10;
        w.create<CH2_screenSwitchHANDLER>(offScreen, offScreen);
    }
}

// Returns true when the charger has been sent. The handler goes with it, so that no ordinary ghost
// is made beside the charger, and John is held still by canmove.
bool CH2_kamikazeRule(engine::World& w) {
    constexpr int scoreToCome = 2;
    const auto* counter = w.first<CH2_screenSwitchHANDLER>();
    if (!counter || counter->switchScore < scoreToCome) return false;
    w.create<CH2_churchDemonKamikaze>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    w.destroy<CH2_church2HANDLER>();
    if (auto* john = kit::player(w)) john->canmove = 0;
    return true;
}

void endHaunting(engine::World& w) {
    w.destroy<CH2_screenSwitchHANDLER>();
    w.destroy<CH2_church2HANDLER>();
}

// A hidden ghost counts as peace, since it does nothing to John until the cross finds it. The
// charger is not looked at here.
bool churchAtPeace(const engine::World& w) {
    const auto* ghost = w.first<CH2_churchDemon>();
    return !ghost || ghost->phase == GhostPhase::hidden;
}

// ---- The haunting and its count ------------------------------------------------------------

void CH2_church2HANDLER::created() {
    if (banished(world())) {
        destroy();
        return;
    }
    demonRoom = rm_CH2_C1_crossRoom;
}

void CH2_church2HANDLER::step() {
    auto& w = world();
    // Checked every step, so the ghost also appears when its room becomes John's after he has come
    // in. The test for a living ghost keeps it to one.
    if (!(w.room() == demonRoom) || w.exists<CH2_churchDemon>()) return;
    const SpawnBox& box = w.room() == rm_CH2_A2_thouRoom ? a2Spawn : naveSpawn;
    spawnX = randomInt(box.left, box.right);
    spawnY = randomInt(box.top, box.bottom);
    w.create<CH2_churchDemon>(spawnX, spawnY);
}

void CH2_screenSwitchHANDLER::step() {
    if (counter <= 0) {
        // The score dies with the counter, so the crossings must follow each other before the time
        // runs out to add up.
        destroy();
        return;
    }
    counter -= 1;
}

// ---- The ghost --------------------------------------------------------------------------------

void CH2_churchDemon::created() {
    setGain(tunes_haunterLoop, 0);
    depth = depthOf;
    if (banished(world())) {
        destroy();
        return;
    }
    sprite = spr_CH2_churchDemon;
    frameSpeed = 0.5;
    // The sign of alpha is the ghost's flicker: draw() shows it only above 0, and phases that
    // flicker negate it each step. It is -1 and not 0 when unseen, because negating 0 would never
    // bring it into view.
    alpha = -1;
    lineText = shell::LOC_gimmeDialogueText(world(), 1, coldLine);
    constexpr int chargesFrom = 3;
    const auto* counter = world().first<CH2_screenSwitchHANDLER>();
    phase = counter && counter->switchScore >= chargesFrom ? Phase::charge : Phase::hidden;
}

void CH2_churchDemon::destroyed() {
    setGain(tunes_haunterLoop, 1);
    shell::ZQ_rumble(world(), 0);
}

void CH2_churchDemon::roomEnd() { shell::ZQ_rumble(world(), 0); }

void CH2_churchDemon::step() {
    depth = depthOf;
    auto& w = world();
    // The touch with the cross sets the flag and this step uses it up, so a step with no touch
    // since the last one reads as the cross being off.
    const bool crossOn = touchedByCross;
    touchedByCross = false;
    auto* john = kit::player(w);
    if (!john) {
        sprite = spr_CH2_churchDemon;
        frameSpeed = 0.5;
        setSpeed(0);
        close = 0;
        return;
    }
    // The order of these tests lets one step pass through several phases. A dash that arrives
    // falls into warpStep, and a warp that is accepted falls into telegraphStep, so the ghost
    // shows at its new place at once. Going from telegraph back to warp or on to dash waits for
    // the next step.
    if (phase == Phase::hidden) hiddenStep(*john);
    if (phase == Phase::revealed) revealedStep();
    if (phase == Phase::dash) dashStep();
    if (phase == Phase::warp) warpStep(*john);
    if (phase == Phase::telegraph) telegraphStep(*john);
    if (phase == Phase::charge) {
        invincible = 1;
        alpha = 1;
        moveToward(john->x, john->y, chargeSpeed);
    }
    if (phase == Phase::dying) dyingStep();
    // dyingStep may have destroyed the ghost, and nothing below should then touch it.
    if (!alive()) return;

    if (damaged == 1) {
        sprite = sprite == spr_CH2_churchDemon ? spr_CH2_churchDemonDamaged : spr_CH2_churchDemon;
        frameSpeed = 1;
    } else {
        sprite = spr_CH2_churchDemon;
        frameSpeed = 0.5;
    }
    if (!crossOn) {
        sprite = spr_CH2_churchDemon;
        damaged = 0;
    }
    // Measured last, so hiddenStep works with the distance of the step before.
    close = engine::World::boxDistance(*this, *john) < closeWithin ? 1 : 0;
}

void CH2_churchDemon::hiddenStep(kit::Player&) {
    auto& w = world();
    if (close == 1) {
        constexpr double swing = 0.6, wave = 0.6, fall = 0.05;
        // One beat of rumble as t goes up by 2: about -0.05 at 0, 0.23 at 2, 0.79 at 4 and at 6,
        // and 0.10 at 8. The fall term makes the beat die away, and t starts again at rumbleCycle.
        // Walking off resets t, so the next approach begins a fresh beat.
        shell::ZQ_rumble(w, -swing * std::cos(wave * t) - fall * (t + 1) + swing);
        t += 2;
        if (t >= rumbleCycle) t = 0;
    } else {
        shell::ZQ_rumble(w, 0);
        t = 0;
    }
    alpha = -1;
    invincible = 1;
    setSpeed(0);
}

void CH2_churchDemon::seal() {
    auto& w = world();
    // Paused and not stopped, so that dyingStep can resume the tune where it was.
    if (w.sound().playing(churchTune)) w.sound().pause(churchTune);
    play(sfx_CH2_churchDemonAggro);
    const double rw = w.roomWidth(), rh = w.roomHeight();
    constexpr double top = 122, bottom = 970, left = 134, right = 1168;
    w.create<CH2_barrierUP>(rw / 2, top);
    w.create<CH2_barrierDOWN>(rw / 2, bottom);
    w.create<CH2_barrierLEFT>(left, rh / 2);
    w.create<CH2_barrierRIGHT>(right, rh / 2);
    shell::ZQ_rumble(w, 0);
    phaseTimer = revealSteps;
    phase = Phase::revealed;
}

void CH2_churchDemon::revealedStep() {
    invincible = 1;
    if (phaseTimer > 0) {
        phaseTimer -= 1;
    } else {
        warpCount = 0;
        constexpr double loopGain = 0.75, swellTo = 0.85, swellMs = 6000;
        auto& sound = world().sound();
        sound.play(tunes_haunterLoop, true, musicPriority);
        sound.setGain(tunes_haunterLoop, loopGain);
        sound.setGain(tunes_haunterLoop, swellTo, swellMs);
        // warpStep runs later in this same step and its setSpeed(0) cancels the rise set below.
        phase = Phase::warp;
    }
    alpha = -alpha;
    setHspeed(0);
    setVspeed(-rise);
}

void CH2_churchDemon::dashStep() {
    // On arrival the lines below still set the speed and alpha, but warpStep follows in the same
    // step and overrides both. That is why the dash must be tested before the warp in step().
    if (engine::World::boxDistance(*this, targetX, targetY) < arrived) {
        warpCount = 0;
        phase = Phase::warp;
    }
    invincible = 0;
    alpha = 1;
    moveToward(targetX, targetY, aggroSpeed);
}

void CH2_churchDemon::warpStep(const kit::Player& john) {
    setSpeed(0);
    if (!playing(sfx_CH2_demon)) play(sfx_CH2_demon);
    alpha = -1;
    const auto& w = world();
    const int rw = w.roomWidth(), rh = w.roomHeight();
    // Picks the side of John to appear on, for one axis: -1 is towards 0, 1 towards the far edge.
    // A side without fromJohn of space is ruled out, and with space on both it is a coin toss. The
    // room must be at least twice fromJohn in each direction for one side to be always free.
    const auto side = [&](double at, int size) {
        if (at - fromJohn < 0) return 1;
        if (at + fromJohn > size) return -1;
        return randomInt(0, 1) == 0 ? -1 : 1;
    };
    const auto draw = [&](double at, int size, int s) {
        return s < 0 ? randomInt(0, static_cast<int>(at - fromJohn))
                     : randomInt(static_cast<int>(at + fromJohn), size);
    };
    warpX = draw(john.x, rw, side(john.x, rw));
    warpY = draw(john.y, rh, side(john.y, rh));
    constexpr int lastWarp = 2;
    // The warp before the dash must also be farther than farEnough in a straight line. A spot too
    // near is dropped before x and y change, the phase stays warp, and the next step draws again
    // while the ghost is unseen.
    if (warpCount == lastWarp) {
        if (std::hypot(warpX - john.x, warpY - john.y) <= farEnough) {
            w.log("Oof! Too close! Trying again...");
            return;
        }
        w.log("Far enough from John! Executing attack!");
    }
    x = warpX;
    y = warpY;
    phaseTimer = telegraphSteps;
    phase = Phase::telegraph;
}

void CH2_churchDemon::telegraphStep(const kit::Player& john) {
    invincible = 0;
    alpha = -alpha;
    if (phaseTimer > 0) {
        phaseTimer -= 1;
        return;
    }
    constexpr int lastWarp = 2;
    // With warpCount at 0 and then 1 the ghost warps again; at 2 it dashes, so there are three
    // warps to a dash. lastWarp must agree with the one in warpStep, or the distance test would
    // fall on the wrong warp.
    if (warpCount < lastWarp) {
        warpCount += 1;
        phase = Phase::warp;
        return;
    }
    play(sfx_CH2_whoosh);
    // The point as far beyond John as the ghost is before him: from x 400 with John at 600 it aims
    // for 800. It is fixed here, so the dash runs through where John stood and does not follow him
    // if he steps aside.
    targetX = 2 * john.x - x;
    targetY = 2 * john.y - y;
    aggroSpeed = engine::World::boxDistance(*this, john) <= nearForSlowDash ? nearDash : farDash;
    phase = Phase::dash;
}

void CH2_churchDemon::dyingStep() {
    auto& w = world();
    if (phaseTimer == 0) {
        // Set before the handler and the ghost go, so that a ghost or handler made later destroys
        // itself on creation.
        ch2(w).CH2_CHURCHDEMON = 1;
        play(sfx_CH2_carCrash);
        w.destroy<CH2_barrier>();
        w.destroy<CH2_church2HANDLER>();
        if (w.room() == rm_CH2_B2_killRoom) openStaircase(w);
        w.sound().resume(churchTune);
        destroy();
        return;
    }
    invincible = 1;
    setSpeed(0);
    alpha = -alpha;
    phaseTimer -= 1;
}

void CH2_churchDemon::touch(kit::Player& player) {
    // The charge kills as the kamikaze does: nothing that runs at John untouchable spares him.
    if (phase != Phase::dash && phase != Phase::charge) return;
    damaged = 0;
    player.kill();
    setGain(tunes_haunterLoop, 1);
}

void CH2_churchDemon::touch(kit::Cross& cross) {
    touchedByCross = true;
    // A cross that touches without shining neither wakes the ghost nor hurts it.
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    if (phase == Phase::hidden) {
        seal();
        return;
    }
    // Only the telegraph and the dash clear invincible. The reveal, the charge and the dying set
    // it, so the cross does nothing to the ghost in those.
    if (invincible != 0) return;
    auto& w = world();
    // Tested before hp is lowered, so the touch that finds hp at 0 is the one that kills: a ghost
    // with 3 hp left takes three more touches and dies on the fourth. Invincible is set at once,
    // so a further touch cannot start the dying over.
    if (hp <= 0) {
        w.sound().setGain(tunes_haunterLoop, 1);
        w.sound().stop(tunes_haunterLoop);
        play(voice(w, screamSlot));
        kit::lowerCross(w);
        damaged = 0;
        phaseTimer = dyingSteps;
        phase = Phase::dying;
        invincible = 1;
    }
    play(sfx_CH2_girlDamage);
    damaged = 1;
    hp -= 1;
}

void CH2_churchDemon::draw() {
    if (alpha > 0) drawSelf();
    // close is kept up in every phase, so the hidden phase is tested too, or the words would stay
    // up during the fight.
    if (close != 1 || phase != Phase::hidden || !kit::player(world())) return;
    auto& w = world();
    const double mid = w.roomWidth() / 2.0;
    drawSprite(spr_textbox, 0, mid, promptBoxY);
    auto& text = drawText(shell::textFont(w), shell::lineBreaks(lineText), mid, promptTextY);
    text.halign = engine::HAlign::centre;
    text.colour = johnColour;
    shell::keylineIfDark(text);
}

// ---- The charger ------------------------------------------------------------------------------

void CH2_churchDemonKamikaze::created() {
    depth = CH2_churchDemon::depthOf;
    sprite = spr_CH2_churchDemon;
    // A charger that does not announce itself leaves the sound as it is. For the others, stopAll
    // has to come before the two plays or it would cut them off.
    if (!announces()) return;
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(tunes_haunterLoop, false, musicPriority);
    play(voice(w, screamSlot));
}

void CH2_churchDemonKamikaze::step() {
    depth = CH2_churchDemon::depthOf;
    const auto* john = kit::player(world());
    if (!john) {
        setSpeed(0);
        frameSpeed = 0.5;
        return;
    }
    alpha = 1;
    // Aimed afresh at John each step, unlike the ghost's dash, which keeps its first target.
    moveToward(john->x, john->y, speedOf);
}

void CH2_churchDemonKamikaze::touch(kit::Player& player) { player.kill(); }

// ---- The candles ------------------------------------------------------------------------------

void CH2_churchCandle::created() {
    sprite = spr_CH2_unlitCandle;
    frameSpeed = 0;
    depth = -2;
}

void CH2_churchCandle::step() {
    auto& w = world();
    const auto* handler = w.first<CH2_church2HANDLER>();
    if (!handler) {
        lit = 0;
        sprite = spr_CH2_unlitCandle;
        return;
    }
    const engine::RoomId mine = standsFor();
    // Lights when John or the ghost is in the candle's room. Nothing puts it out again while the
    // handler lives, so it stays lit after the ghost has moved on.
    if (w.room() == mine || handler->demonRoom == mine) {
        lit = 1;
        sprite = spr_CH2_candle;
    }
    if (lit == 0) return;
    // The flame changes between frames 0 and 1, and each change draws a new wait of 2 to 15 steps,
    // so the candles flicker out of time with one another.
    if (--flicker > 0) return;
    frame = frame < 1 ? 1 : 0;
    constexpr int shortest = 2, longest = 15;
    flicker = randomInt(shortest, longest);
}

// Makes the other six round itself as a map of the church: A, B and C run left to right and 1 to 3
// top to bottom, with A1 and C3 left empty. Placing this candle is enough; placing another by hand
// would double it.
void CH2_churchCandleB2::created() {
    CH2_churchCandle::created();
    auto& w = world();
    constexpr double d = apart;
    w.create<CH2_churchCandleB1>(x, y - d);
    w.create<CH2_churchCandleC1>(x + d, y - d);
    w.create<CH2_churchCandleC2>(x + d, y);
    w.create<CH2_churchCandleA2>(x - d, y);
    w.create<CH2_churchCandleA3>(x - d, y + d);
    w.create<CH2_churchCandleB3>(x, y + d);
}

engine::RoomId CH2_churchCandleB2::standsFor() const { return rm_CH2_B2_killRoom; }
engine::RoomId CH2_churchCandleB1::standsFor() const { return rm_CH2_B1_notRoom; }
engine::RoomId CH2_churchCandleC1::standsFor() const { return rm_CH2_C1_crossRoom; }
engine::RoomId CH2_churchCandleC2::standsFor() const { return rm_CH2_C2_loreDemonRoom; }
engine::RoomId CH2_churchCandleA2::standsFor() const { return rm_CH2_A2_thouRoom; }
engine::RoomId CH2_churchCandleA3::standsFor() const { return rm_CH2_A3_shaltRoom; }
engine::RoomId CH2_churchCandleB3::standsFor() const { return rm_CH2_B3_entrance; }

// ---- The apparitions ------------------------------------------------------------------------

void CH2_cineChurchDemon::created() {
    auto& w = world();
    CH2State& s = ch2(w);
    sprite = spr_CH2_churchDemon;
    // The room chooses the apparition. In basement02 a girl runs off to the right, and the flag is
    // set as she starts, so she is not seen twice even if John leaves early. Elsewhere the ghost
    // rises, unless CH2_CHURCHEXTCHILD is already 1; that flag is only read here.
    if (w.room() == rm_CH2_basement02) {
        if (s.CH2_ONEOFFSCARE03 == 1) {
            destroy();
            return;
        }
        constexpr double fromX = 820, fromY = 614;
        sprite = spr_CH2_phantomGirl;
        xscale = -1;
        frameSpeed = 0;
        x = fromX;
        y = fromY;
        setHspeed(runSpeed);
        s.CH2_ONEOFFSCARE03 = 1;
        return;
    }
    if (s.CH2_CHURCHEXTCHILD == 1) {
        destroy();
        return;
    }
    setVspeed(-riseSpeed);
}

void CH2_cineChurchDemon::step() {
    auto& w = world();
    depth = -y;
    if (w.room() == rm_CH2_basement02) {
        if (bounds().left > w.roomWidth()) destroy();
        return;
    }
    // Mirrors the sprite every second step as it rises. Both apparitions go only when the whole of
    // their bounds has left the room.
    if (++t % 2 == 0) xscale = -xscale;
    if (bounds().bottom < 0) destroy();
}

VORSA_OBJECT(CH2_church2HANDLER);
VORSA_OBJECT(CH2_screenSwitchHANDLER);
VORSA_OBJECT(CH2_churchDemon);
VORSA_OBJECT(CH2_churchDemonKamikaze);
VORSA_OBJECT(CH2_churchDemonKamikaze1);
VORSA_OBJECT(CH2_churchCandleB2);
VORSA_OBJECT(CH2_churchCandleB1);
VORSA_OBJECT(CH2_churchCandleC1);
VORSA_OBJECT(CH2_churchCandleC2);
VORSA_OBJECT(CH2_churchCandleA2);
VORSA_OBJECT(CH2_churchCandleA3);
VORSA_OBJECT(CH2_churchCandleB3);
VORSA_OBJECT(CH2_cineChurchDemon);

} // namespace chapter2
