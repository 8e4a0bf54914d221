/*
 * Runs the cemetery's gates, statues, key and small scares. Their lasting state is in CH2State:
 * created() reads its flags to choose a look or to remove the object, so a room entered again
 * shows what was done before. The little gate works as a chain: the key sets CH2_HASKEY, the lock
 * opens the gate and creates a trigger, and the trigger changes the room, marks the gate as passed
 * and takes the key. Much of the rest sorts itself by setting depth to -y.
 */
#include "chapter2/cemetery/props.hpp"

#include "chapter2/cemetery/tomb.hpp"
#include "chapter2/cleansable.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/notes.hpp"

#include "shell/store.hpp"

#include "engine/assets.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/chapter2/cemetery.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

/// The dead tree by the trail, the two graves and the bound figure at the C2 gate.
const std::array<CleansableRow, 4>& rows() {
    using engine::Type;
    using S = CH2State;
    // Static, because the span registered below keeps pointing into it. The last row sets
    // CH2_C2GATETRIG, the flag that the gate in rm_CH2_cemC2 and CH2_miscStatue02 read.
    static const std::array<CleansableRow, 4> list{{
        {.type = Type::of<CH2_horror01>(),
         .picture = spr_CH2_horror01,
         .gate = &S::CH2_LORE_TREEDEER,
         .ax = 752,
         .ay = 688,
         .bx = 1023,
         .by = 516,
         .note = Type::of<CH2_lore_treeDeer>()},
        {.type = Type::of<CH2_B3grave>(),
         .picture = spr_CH2_B3grave,
         .gate = &S::CH2_LORE_B3,
         .ax = 1013,
         .ay = 371,
         .bx = 915,
         .by = 89,
         .note = Type::of<CH2_lore_B3>()},
        {.type = Type::of<CH2_C3grave>(),
         .picture = spr_CH2_C3grave,
         .gate = &S::CH2_LORE_C3,
         .ax = 304,
         .ay = 404,
         .bx = 224,
         .by = 495,
         .note = Type::of<CH2_lore_C3>()},
        {.type = Type::of<CH2_C2gateTrig>(),
         .picture = spr_CH2_C2gateTrig,
         .gate = &S::CH2_C2GATETRIG,
         .sets = &S::CH2_C2GATETRIG,
         .sound = sfx_CH2_gateOpen,
         .sorted = false},
    }};
    return list;
}
const shell::Fill cemeteryRows{cleansableTables(), std::span<const CleansableRow>(rows())};

/// A gate's shape: shut, its whole width at its foot; open, only the post it swings from.
void gateShape(engine::Instance& gate, bool isOpen) {
    // Measures the sprite the gate has now, so the sprite must be set first. With a 200 by 100
    // sprite and its origin at the top left, the shut box is 0 to 200 across and 70 to 100 down;
    // open, it is 0 to 20 across.
    const SpriteSize size = spriteSize(gate.world(), gate.sprite);
    const double w = size.width, h = size.height, left = -size.originX, top = -size.originY;
    const double foot = top + h * 0.7, post = w / 10;
    if (isOpen)
        gate.setBox(left, foot, left + post, top + h);
    else
        gate.setBox(left, foot, left + w, top + h);
}

/// How far a point is from the gate's whole width (its shape when shut), 0 inside it: what the
/// front gate measures, open or shut.
double fromGate(const engine::Instance& gate, double px, double py) {
    const SpriteSize size = spriteSize(gate.world(), gate.sprite);
    const double left = gate.x - size.originX, top = gate.y - size.originY;
    // Each axis gives 0 between the edges, otherwise the gap to the nearer one. A point 40 to the
    // left and 30 above is 50 away.
    const double dx = std::max({left - px, 0.0, px - (left + size.width)});
    const double dy = std::max({top - py, 0.0, py - (top + size.height)});
    return std::hypot(dx, dy);
}

} // namespace

// ---- The gates ------------------------------------------------------------------------------

void CH2_cemeteryGateClosed::created() {
    open = 0;
    depth = -y;
    // Only the gate in this room remembers being opened; elsewhere a gate starts shut.
    if (world().room() == rm_CH2_cemC2 && ch2(world()).CH2_C2GATETRIG == 1) open = 1;
    show(open == 1);
}

void CH2_cemeteryGateClosed::show(bool isOpen) {
    sprite = isOpen ? spr_CH2_gateOpen : spr_CH2_gateClosed;
    frameSpeed = 0;
    gateShape(*this, isOpen);
}

void CH2_cemeteryGateClosed::step() {
    auto& w = world();
    depth = -y;
    if (w.room() == rm_CH2_cemGates) {
        const auto* p = kit::player(w);
        if (!p) return;
        // Opening and shutting have separate limits, and between them the gate stays as it is.
        // Testing `open` as well makes the sound play once per change, not on every step.
        const double d = fromGate(*this, p->x + lookRight, p->y);
        if (d < opensWithin && open == 0) {
            open = 1;
            show(true);
            play(sfx_CH2_gateOpen);
        } else if (d > shutsBeyond && open == 1) {
            open = 0;
            show(false);
            play(sfx_CH2_gateClose);
        }
        return;
    }
    if (w.room() == rm_CH2_cemC2) {
        // The flag can open this gate but never shuts it; reading it on each step lets the gate
        // open while John is in the room.
        if (ch2(w).CH2_C2GATETRIG == 1) open = 1;
        show(open == 1);
    }
}

// ---- The little gate, its lock and its key --------------------------------------------------

void CH2_lilGateClosed::created() {
    depth = -y;
    show(false);
    // Passed once, it is pulled to behind him: shut to look at, but the way through stays.
    if (ch2(world()).CH2_LILGATE == 1) gateShape(*this, true);
}

// Changes look and shape only. CH2_LILGATE is written by CH2_realB1trig, once John has gone
// through.
void CH2_lilGateClosed::show(bool isOpen) {
    sprite = isOpen ? spr_CH2_lilGateOpen : spr_CH2_lilGateClosed;
    frameSpeed = 0;
    gateShape(*this, isOpen);
}

void CH2_v_fenceBarrier::created() {
    sprite = spr_CH2_fenceBarrier;
    frameSpeed = 0;
    depth = -y;
    // The railing stands on the plot's very edge: it holds John back at the edge itself, so that
    // one who comes in from the east plots stands clear of it.
    constexpr double edgeFrom = 12, edgeTo = 30, length = 162;
    setBox(edgeFrom, 0, edgeTo, length);
}

void CH2_lilGateLock::created() {
    // A gate already passed needs no lock, so the object goes before lockedDoor::created() can set
    // it up.
    if (ch2(world()).CH2_LILGATE == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_lilGateLock;
    frameSpeed = 0;
    depth = -y - 1;
    lockedDoor::created();
}

const kit::LockedDoorRow& CH2_lilGateLock::row() const {
    static const kit::LockedDoorRow lock{
        .line = engine::Type::of<CH2_john_itslocked>(),
        .hasKey =
            [](const engine::World& w) {
                // The cast is there to reach state() from a const world; the value is only read.
                return const_cast<engine::World&>(w).state<CH2State>().CH2_HASKEY != 0;
            },
        // The key stays in his hand until he is through the gate.
        .open =
            [](engine::World& w) {
                // The way through exists only once the lock is open, since this trigger is what
                // changes the room.
                w.create<CH2_realB1trig>(w.roomWidth() / 2.0, triggerY);
                w.each<CH2_lilGateClosed>([](CH2_lilGateClosed& g) { g.show(true); });
            },
        .sound = sfx_CH2_gateOpen,
        .priority = 0,
        // He meets the lock itself, not the ground before it.
        .meets = kit::LockedDoorRow::Meets::byTouch};
    return lock;
}

void CH2_realB1trig::created() { setBox(-60, -30, 60, 30); }

void CH2_realB1trig::touch(kit::Player&) {
    auto& w = world();
    w.destroy<CH2_bloodEmitter>();
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2_cemetery");
    w.goTo(rm_CH2_realCemB1);
    play(sfx_CH2_gateClose);
    CH2State& s = ch2(w);
    // From here on the lock removes itself when created and the little gate keeps its open shape.
    // The key is spent in the same touch.
    s.CH2_LILGATE = 1;
    s.CH2_HASKEY = 0;
    destroy();
}

void CH2_key::created() {
    // Already in his hand, the key must not lie in the room a second time.
    if (ch2(world()).CH2_HASKEY == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_key;
    depth = -y;
}

void CH2_key::touch(kit::Player&) {
    play(sfx_CH2_itempickup);
    ch2(world()).CH2_HASKEY = 1;
    destroy();
}

// ---- The statues ----------------------------------------------------------------------------

namespace {

void still(engine::Instance& statue, engine::SpriteId look, int frame) {
    statue.sprite = look;
    statue.frameSpeed = 0;
    statue.frame = frame;
    statue.depth = -statue.y;
}

} // namespace

void CH2_B2statue::created() {
    // The comparison is the frame number: 1 when the score equals guardiansDead exactly, 0 for any
    // other score.
    still(*this, spr_CH2_B2statue, ch2(world()).CH2_CEMSCORE == CH2_tombMirror::guardiansDead);
}

void CH2_mazePathStat_01::created() {
    // The flag's value is used directly as the frame, so a new value needs a picture to match.
    still(*this, spr_CH2_mazePathStat_01, ch2(world()).CH2_MISTDEMON);
}

void CH2_miscStatue02::created() {
    const bool moved = ch2(world()).CH2_C2GATETRIG == 1;
    // Overrides where the room put the statue: once the C2 flag is set it stands 400 further right
    // and faces the other way.
    x = moved ? 958 : 558;
    y = 709;
    xscale = moved ? 1 : -1;
    still(*this, spr_CH2_miscStatue02, 0);
}

void CH2_miscStatue02::step() {
    auto& w = world();
    CH2State& s = ch2(w);
    const auto* p = kit::player(w);
    // Both limits are exclusive: John at 550 sets it off, at 535 he does not. printSpawn stops a
    // repeat by this statue, CH2_C3SCARE one after the room is entered again.
    if (s.CH2_C2GATETRIG != 1 || !p || !(p->x > 535 && p->x < 570) || printSpawn != 0 ||
        s.CH2_C3SCARE != 0)
        return;
    w.create<CH2_footPrints>(800, 625);
    printSpawn = 1;
    s.CH2_C3SCARE = 1;
}

void CH2_footPrints::created() {
    sprite = spr_CH2_footPrints;
    frameSpeed = 0.25;
    // Sorted as if 40 higher up: at y 625 the depth is -585, that of something standing at 585.
    depth = -y + 40;
}

void CH2_footPrints::animationEnd() {
    frameSpeed = 0;
    const auto* info = world().sprite(sprite);
    // Stops on the last picture, frame 7 of 8, so the prints stay on the ground; without sprite
    // data it falls back to 0.
    frame = info ? info->frames - 1 : 0;
}

// ---- The small scares -----------------------------------------------------------------------

void CH2_treeMorph::created() {
    if (ch2(world()).CH2_TREEMORPH == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_treeMorph;
    frameSpeed = 0;
    frame = 0;
}

void CH2_treeMorph::step() {
    auto& w = world();
    depth = -y;
    const auto* p = kit::player(w);
    // Waits until John's y is less than startsBelow. The flag is set as the change begins, so
    // leaving halfway does not bring the scare back.
    if (itsMorphinTime == 0) {
        if (!p || p->y >= startsBelow) return;
        w.sound().stopAll();
        play(sfx_CH2_demonDeer);
        itsMorphinTime = 1;
        ch2(w).CH2_TREEMORPH = 1;
        frameSpeed = 0.5;
        return;
    }
    const auto* info = w.sprite(sprite);
    const int last = info ? info->frames - 1 : 0;
    // Until the last frame is reached only the animation runs. After that the tree is held on it,
    // rises by `rise` on each step and is mirrored on every second one, until it is a full height
    // above the room's top.
    if (frame < last) return;
    frame = last;
    frameSpeed = 0;
    if (++flip % 2 == 0) xscale = -xscale;
    y -= rise;
    if (y <= -spriteSize(w, sprite).height) destroy();
}

void CH2_tree00::created() {
    sprite = spr_CH2_tree00;
    depth = -y;
    const auto& w = world();
    // Trees move only in the two ending rooms. There, one placed more than its own width past the
    // right edge is removed at once.
    if (w.room() != rm_CH2_ending01 && w.room() != rm_CH2_ending02) return;
    if (x > w.roomWidth() + spriteSize(w, sprite).width)
        destroy();
    else
        setHspeed(drive);
}

void CH2_tree00::step() { depth = -y; }

void CH2_deer::created() {
    auto& w = world();
    if (ch2(w).CH2_DEER == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_deerStand;
    frameSpeed = 0.5;
    runSpeed = 35;
    setSpeed(0);
}

void CH2_deer::step() {
    auto& w = world();
    depth = -y;
    if (x < -spriteSize(w, sprite).width) {
        destroy();
        return;
    }
    const bool trail = w.room() == rm_CH2_trail01, toBodies = w.room() == rm_CH2_trailToBodies;
    if (!trail && !toBodies) return;
    // Running is set here on the step after the fright, and again on each later one, until the
    // deer is its own width past the left edge.
    if (go == 1) {
        setHspeed(-runSpeed);
        return;
    }
    const auto* p = kit::player(w);
    if (!p) return;
    // In a room 1920 wide he must pass x 1440; on the trail, reaching the upper half of the room
    // also does it.
    const bool farIn = p->x > w.roomWidth() * 3 / 4.0 || (trail && p->y < w.roomHeight() / 2.0);
    if (!farIn) return;
    go = 1;
    // Saved as the deer bolts, not when it is gone, so it will not stand here again even if John
    // leaves first.
    ch2(w).CH2_DEER = 1;
    sprite = spr_CH2_deerRun;
    frameSpeed = 0.5;
}

void CH2_candle::created() {
    sprite = spr_CH2_candle;
    frameSpeed = 0;
    frame = randomInt(0, 1);
    flicker = randomInt(2, 15);
    depth = -y;
}

void CH2_candle::step() {
    auto& w = world();
    // Counts down to the next change, swaps between frames 0 and 1, then draws a new random wait,
    // so candles do not flicker in time with each other.
    if (--flicker <= 0) {
        frame = frame < 1 ? 1 : 0;
        flicker = randomInt(2, 15);
    }
    if (w.room() == rm_CH2_tunn_section2start || w.room() == rm_CH2_tunn_openPipe02)
        if (const auto* p = kit::player(w)) depth = p->y < 263 ? -700 : -10;
}

void CH2_randoCorn::created() {
    sprite = spr_CH2_randoCorn;
    frameSpeed = 0;
    // One of the looks is picked at random and held, as frameSpeed is 0.
    frame = randomInt(0, 1);
    depth = -y;
}

VORSA_OBJECT(CH2_cemeteryGateClosed);
VORSA_OBJECT(CH2_lilGateClosed);
VORSA_OBJECT(CH2_v_fenceBarrier);
VORSA_OBJECT(CH2_lilGateLock);
VORSA_OBJECT(CH2_realB1trig);
VORSA_OBJECT(CH2_key);
VORSA_OBJECT(CH2_B2statue);
VORSA_OBJECT(CH2_mazePathStat_01);
VORSA_OBJECT(CH2_miscStatue02);
VORSA_OBJECT(CH2_footPrints);
VORSA_OBJECT(CH2_treeMorph);
VORSA_OBJECT(CH2_tree00);
VORSA_OBJECT(CH2_deer);
VORSA_OBJECT(CH2_candle);
VORSA_OBJECT(CH2_randoCorn);

} // namespace chapter2
