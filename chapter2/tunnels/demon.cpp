/*
 * Runs two tunnel enemies as per-step state machines: a watcher that punishes movement, and a
 * demon worn down by the lit cross. The watcher's quiet phases hand over to cutscenes, and each
 * scene, on finishing, writes the phase the watcher resumes in. The demon's step turns wounds into
 * a death, runs the timer of its current phase through a shared helper, then settles its look;
 * touch handlers feed it through hp, damaged and startFight. Settings that vary between demons
 * come from a row table. A separate handler seals the room and drops figures round John until the
 * demon's fall destroys it. Chapter state flags carry the outcomes.
 */
#include "chapter2/tunnels/demon.hpp"

#include "chapter2/demons/family.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/light.hpp"
#include "chapter2/warps.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace chapter2 {

namespace {

constexpr int overMusic = 10;
/// The watcher's laugh as it comes; its first sight of John; and the tunnel demon's cries.
constexpr int giggle = 84, firstSight = 83;
constexpr int demonWakes = 91, demonReturns = 92, demonDies = 98;

// The entry is looked up through voice() and played at the overMusic priority, the same one the
// watcher's tune and the demon's lines use.
void say(engine::World& w, int entry) { w.sound().play(voice(w, entry), false, overMusic); }

// Empty bounds give 0, so a watcher without a box counts as gone as soon as y drops below 0.
double halfHeight(const engine::Instance& self) {
    const auto b = self.bounds();
    return b.empty() ? 0 : (b.bottom - b.top) / 2;
}

} // namespace

bool moves(const kit::Player& john) { return john.moving > 0 || john.Key_Cross; }

// ---- The watcher ----------------------------------------------------------------------------

void CH2_peekaboo::created() {
    auto& w = world();
    sprite = spr_CH2_peekaboo;
    frameSpeed = 0;
    w.sound().stopAll();
    // In these two rooms the watcher skips the look and starts in the attack, so its first step
    // already rushes at John.
    const bool hunting = w.room() == rm_CH2_tunn_clues || w.room() == rm_CH2_tunn_openPipe;
    if (w.room() == rm_CH2_tunn_peekaboo)
        play(sfx_CH2_demon);
    else
        say(w, giggle);
    phase = hunting ? Phase::attack : Phase::look;
    // A smaller depth is drawn in front, so whatever stands lower in the room covers what stands
    // higher. It is taken again in each step because y changes.
    depth = -y;
}

// The sounds are stopped before the laugh is played; the other way round, the laugh would be cut
// off too. Only the phase changes here: the rush itself starts with the next step.
void CH2_peekaboo::attack() {
    auto& w = world();
    w.sound().stopAll();
    say(w, giggle);
    phase = Phase::attack;
}

void CH2_peekaboo::step() {
    depth = -y;
    kit::Player* john = kit::player(world());
    // Without John the watcher halts but keeps its phase, so it would carry on from there if he
    // were found again.
    if (!john) {
        setSpeed(0);
        frameSpeed = 0;
        return;
    }
    switch (phase) {
    case Phase::look:
        look(*john);
        break;
    case Phase::approach:
        approach(*john);
        break;
    case Phase::withdraw:
        withdraw(*john);
        break;
    case Phase::attack:
        rushAt(*john);
        break;
    }
}

void CH2_peekaboo::look(kit::Player& john) {
    setSpeed(0);
    frameSpeed = 0;
    // The timer starts at 15 and is lowered first, so John is judged once, in the 15th step.
    // Moving before that step goes unpunished; what counts is whether he moves in it.
    if (--phaseZeroTimer > 0) return;
    phaseZeroTimer = lookFor;
    if (moves(john))
        attack();
    else
        world().create<CH2_cine_peekaboo01>(0, 0);
}

void CH2_peekaboo::approach(kit::Player& john) {
    frameSpeed = creepFrames;
    moveToward(john.x, john.y, creep);
    // Movement is tested before distance, so John moving in the very step it reaches him brings
    // the attack and not the staring scene.
    if (moves(john)) {
        attack();
        return;
    }
    // The distance runs from the watcher's box to John's point, not between the two origins.
    if (engine::World::boxDistance(*this, john.x, john.y) < staresWithin) {
        setSpeed(0);
        world().create<CH2_cine_peekaboo02>(0, 0);
    }
}

void CH2_peekaboo::withdraw(kit::Player& john) {
    auto& w = world();
    frameSpeed = creepFrames;
    // The target lies a whole room height above the top edge, so the watcher is still climbing
    // when it passes the leaving test below.
    moveToward(w.roomWidth() / 2.0, -w.roomHeight(), creep);
    if (moves(john) && y > blindAbove) {
        setSpeed(0);
        w.create<CH2_cine_peekaboo03>(0, 0);
        return;
    }
    // It leaves once its origin is more than half its height above the room: a box 80 tall goes
    // when y falls below -40. The flag that rushAt() raises is lowered here, and the meeting is
    // marked as done.
    if (y < -halfHeight(*this)) {
        ch2(w).CH2_PEEKABOO = 1;
        ch2(w).CH2_ISEEYOU = 0;
        destroy();
    }
}

void CH2_peekaboo::rushAt(kit::Player& john) {
    auto& w = world();
    // This runs in every step of the rush, so the sound is started only when it is not already
    // playing; otherwise a new one would begin each step.
    if (!w.sound().playing(sfx_CH2_carSwerve)) w.sound().play(sfx_CH2_carSwerve, true);
    ch2(w).CH2_ISEEYOU = 1;
    frameSpeed = rushFrames;
    moveToward(john.x, john.y, rush);
}

// ---- Its scenes -----------------------------------------------------------------------------

void CH2_peekabooScene::created() {
    auto& w = world();
    w.deactivate<CH2_peekaboo>();
    w.deactivate<CH2_pauseHANDLER>();
    if (auto* john = kit::player(w)) john->canmove = 0;
    opening();
    begin(picture(), scale, sceneDepth, Skip::never);
}

void CH2_peekabooScene::step() {
    depth = sceneDepth;
    // The shake reads t before it is raised, so the first step shakes with t = 0.
    shakes();
    ++t;
    cineObject::step();
}

// The watcher is activated before it is looked up and given its next phase. That phase is what
// moves the story on: left in look, for example, it would start the first scene again. The pad is
// set to 0 because shakes() leaves it at its last strength.
void CH2_peekabooScene::finish() {
    auto& w = world();
    if (auto* john = kit::player(w)) john->canmove = 1;
    w.activate<CH2_peekaboo>();
    w.activate<CH2_pauseHANDLER>();
    shell::ZQ_rumble(w, 0);
    if (auto* watcher = w.first<CH2_peekaboo>()) watcher->phase = next();
    stopIfPlaying(w, tunes_haunter);
}

engine::SpriteId CH2_cine_peekaboo01::picture() const { return spr_CH2_cine_peekaboo01; }
engine::SpriteId CH2_cine_peekaboo02::picture() const { return spr_CH2_cine_peekaboo02; }
engine::SpriteId CH2_cine_peekaboo03::picture() const { return spr_CH2_cine_peekaboo03; }

void CH2_cine_peekaboo01::opening() {
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(tunes_haunter, false, overMusic);
    say(w, firstSight);
    w.create<CH2_blackScrn>(0, 0);
}

void CH2_cine_peekaboo02::opening() { world().sound().play(tunes_haunter, false, overMusic); }

void CH2_cine_peekaboo02::shakes() {
    // A breath: the pad swells and sinks once a second, a little weaker each time round.
    const int k = (2 * t) % 30;
    // k takes the values 0, 2, up to 28 and starts over after 15 steps. The cosine makes the swell
    // and the last term pulls it down as k grows: t = 2 gives k = 4 and 0.6 + 0.44 - 0.25, about
    // 0.79.
    shell::ZQ_rumble(world(), 0.6 - 0.6 * std::cos(0.6 * k) - 0.05 * (k + 1));
}

void CH2_cine_peekaboo03::opening() {
    auto& w = world();
    w.sound().stopAll();
    say(w, giggle);
}

void CH2_cine_peekaboo03::shakes() { shell::ZQ_rumble(world(), 1); }

// ---- The tunnel demon -----------------------------------------------------------------------

namespace {

bool tunnelDemonBeaten(const engine::World& w) {
    // state() is reached through a non-const world, hence the cast; the flag is only read.
    return const_cast<engine::World&>(w).state<CH2State>().CH2_TUNNDEMON == 1;
}

// The handler has to go along with the barrier, since its step would put up a new barrier while
// John is still below the sealing line. The flag is what tunnelDemonBeaten() reads the next time a
// demon is created.
void tunnelDemonFell(engine::World& w) {
    w.destroy<CH2_demoBossHANDLER>();
    w.destroy<CH2_barrierUP>();
    ch2(w).CH2_TUNNDEMON = 1;
}

// The initialisers must follow the order in which the row declares its fields. Those not named
// keep their defaults, so this demon clears nothing on a kill, has no kill hook and has every
// manner switched off.
const TunnelDemonRow tunnelRow{.plain = spr_CH2_basementDemon,
                               .wounded = spr_CH2_basementDemonDamaged,
                               .wakes = demonWakes,
                               .returns = demonReturns,
                               .dies = demonDies,
                               .taunts = {93, 94, 95},
                               .hides = {96, 97},
                               .hurt = sfx_CH2_girlDamage,
                               .crash = sfx_CH2_carCrash,
                               .priority = overMusic,
                               .tune = basementDemonTune,
                               .tunePriority = musicPriority,
                               .dark = engine::Type::of<CH2_flashlightOverlay>(),
                               .beaten = &tunnelDemonBeaten,
                               .fell = &tunnelDemonFell};

} // namespace

const TunnelDemonRow& CH2_basementDemon::row() const { return tunnelRow; }

void CH2_basementDemon::created() {
    // The hook may be null, in which case the demon is never taken as beaten. The return keeps the
    // rest of the setup off an instance that is already destroyed.
    if (row().beaten && row().beaten(world())) {
        destroy();
        return;
    }
    sprite = row().plain;
    frameSpeed = 0.5;
    aggroWarpTimer = randomInt(jumpsFrom, jumpsTo);
    depth = -y;
}

void CH2_basementDemon::say(int slot) {
    auto& w = world();
    const engine::SoundId line = voice(w, slot);
    if (row().priority < 0)
        w.sound().play(line);
    else
        w.sound().play(line, false, row().priority);
}

void CH2_basementDemon::wake() {
    // Its first sight of the cross: the fight begins, and its music waits, silent, for the
    // first wound.
    auto& sound = world().sound();
    const TunnelDemonRow& r = row();
    say(r.wakes);
    // The handle of the voice just started is kept, so that the pause below can stop that one
    // voice instead of naming the tune.
    const auto held =
        r.tunePriority < 0 ? sound.play(r.tune, true) : sound.play(r.tune, true, r.tunePriority);
    if (r.manner.tuneWaitsByName)
        sound.pause(r.tune);
    else
        sound.pause(held);
    // Gain 0 gives the fade in step() a silent start when the first wound resumes the tune.
    sound.setGain(r.tune, 0);
    // Until this is set, the timer of the standing phase does not run, so a demon that was never
    // woken stays where it is.
    startFight = 1;
}

// Each call costs one hp, so the number of touches let through by touch() decides how long the
// fight lasts.
void CH2_basementDemon::wound() {
    play(row().hurt);
    damaged = 1;
    hp -= 1;
}

void CH2_basementDemon::touch(kit::Cross& cross) {
    const DemonManner& m = row().manner;
    touchedThisStep = true;
    const bool lit = cross.shines();
    // With woundedAsleep off, a lit cross on a sleeping demon wakes it and returns with hp still
    // 200. With it on, a lit cross skips the waking and wounds at once, while an unlit one wakes
    // it and goes on to clear the damage mark.
    if (startFight == 0 && !(lit && m.woundedAsleep)) {
        wake();
        if (!m.woundedAsleep) return;
    }
    if (!lit) {
        damaged = 0;
        return;
    }
    // The hp test stops further wounds after the last one, before step() has moved the demon into
    // dying.
    if (invincible != 0 || hp <= 0) return;
    wound();
}

void CH2_basementDemon::touch(kit::Player& player) {
    // Contact kills only while it stands or chases; flickering, away or dying, it can be walked
    // through.
    if (phase != Phase::stand && phase != Phase::chase) return;
    if (player.spared()) return;
    auto& w = world();
    const TunnelDemonRow& r = row();
    w.sound().stopAll();
    for (const engine::Type cleared : r.clearedByKill) w.destroy(cleared);
    kit::killBy(r.kills, *this, player);
}

bool CH2_basementDemon::within(const kit::Player& john) const {
    if (row().manner.reachesHisBox) return engine::World::boxDistance(*this, john) <= keepsOff;
    return engine::World::boxDistance(*this, john.x, john.y) < keepsOff;
}

template <class During, class End>
void CH2_basementDemon::beat(int& timer, bool runs, During during, End end) {
    // Take a timer of 30. Tested first, end() comes in the 31st call, during() still follows it,
    // and the freshly reset timer drops to 29. Lowered first, during() and then end() both come in
    // the 30th call and the timer stays at 30.
    if (row().manner.testsBeforeLowering) {
        if (runs && timer == 0) end();
        // The end of the dying phase destroys the demon, so its during() must not run afterwards.
        if (!alive()) return;
        during();
        if (runs) --timer;
        return;
    }
    during();
    if (runs && --timer <= 0) end();
}

void CH2_basementDemon::step() {
    auto& w = world();
    const TunnelDemonRow& r = row();
    // The mark is copied and cleared at once, so each step sees only the touches made since the
    // one before.
    const bool touched = touchedThisStep;
    touchedThisStep = false;
    if (r.manner.depthBeforeStep) depth = -y;
    const kit::Player* john = kit::player(w);
    if (!john) {
        alpha = 1;
        sprite = r.plain;
        setSpeed(0);
        return;
    }
    // The phase test lets the death cry and the change to dying happen once, although hp stays at
    // 0 from then on.
    if (hp <= 0 && phase != Phase::dying) {
        w.sound().stopAll();
        say(r.dies);
        phase = Phase::dying;
    }
    // The first wound brings hp from 200 to 199, which starts the fade from silence to full over
    // ten seconds. The test is for that exact value, so later wounds leave the tune alone.
    if (hp == maxhp - 1) {
        constexpr double swellMs = 10000;
        w.sound().resume(r.tune);
        w.sound().setGain(r.tune, 1, swellMs);
    }
    runPhase(*john);
    // A dying demon sets its own sprite and depth in runPhase(); going on to looks() would
    // overwrite them.
    if (!alive() || phase == Phase::dying) return;
    const bool seen =
        r.manner.woundSeenInStep ? placeMeeting<kit::Cross>(x, y) != nullptr : touched;
    if (!seen) damaged = 0;
    looks(*john);
    close = phase == Phase::chase && within(*john) ? 1 : 0;
}

void CH2_basementDemon::runPhase(const kit::Player& john) {
    auto& w = world();
    const TunnelDemonRow& r = row();
    const auto still = [&] { setSpeed(0); };
    switch (phase) {
    case Phase::stand:
        // The timer is held at its start while the fight has not begun, but the rule of the step
        // still runs and keeps the demon visible and still.
        beat(
            phase0timer, startFight != 0,
            [&] {
                invincible = 0;
                alpha = 1;
                still();
            },
            [&] {
                say(choose({r.taunts[0], r.taunts[1], r.taunts[2]}));
                phase = Phase::vanish;
                phase0timer = standFor;
            });
        // Written the other way, the demon that stops standing flickers in the same step.
        if (phase == Phase::vanish && r.manner.testsBeforeLowering) runPhase(john);
        break;
    case Phase::vanish:
        beat(
            flickerTimer, true,
            [&] {
                invincible = 1;
                still();
                alpha = -alpha;
            },
            [&] {
                alpha = 1;
                // John is passed so that the demon does not come back on top of him; the return
                // from the dark below passes nullptr and lands without that test.
                jump(&john);
                say(r.returns);
                phase = Phase::chase;
                flickerTimer = vanishFor;
            });
        break;
    case Phase::gone:
        beat(
            phase1timer, true,
            [&] {
                invincible = 1;
                still();
            },
            [&] {
                jump(nullptr);
                phase = Phase::stand;
                phase1timer = goneFor;
            });
        break;
    case Phase::chase:
        beat(
            phase2timer, true,
            [&] {
                invincible = 0;
                alpha = 1;
                // A second timer runs inside the chase: the demon walks at John and jumps when it
                // runs out. It is not reset when the chase ends, so what is left of it carries
                // over to the next one.
                beat(
                    aggroWarpTimer, true, [&] { moveToward(john.x, john.y, aggroSpeed); },
                    [&] {
                        jump(&john);
                        aggroWarpTimer = randomInt(jumpsFrom, jumpsTo);
                    });
            },
            [&] {
                // It goes off into the dark for a while, out of reach.
                still();
                // The room's corner lies outside the play area used for jumps, whose left and top
                // edges are 158 and 283.
                x = 0;
                y = 0;
                say(choose({r.hides[0], r.hides[1]}));
                phase = Phase::gone;
                phase2timer = chaseFor;
            });
        break;
    case Phase::dying:
        beat(
            phase3timer, true,
            [&] {
                invincible = 1;
                still();
                aggroSpeed = 0;
                sprite = r.plain;
                colour = 255;
                // Without such an overlay in the room the depth is left as it was.
                if (const engine::Instance* dark = w.first(r.dark)) depth = dark->depth - overDark;
                alpha = alpha > 0 ? -1 : 1;
            },
            [&] {
                // Everything is silenced before the crash so that the crash itself is heard, and
                // the row's fell hook runs while the demon still exists.
                w.sound().stopAll();
                if (r.priority < 0)
                    w.sound().play(r.crash);
                else
                    w.sound().play(r.crash, false, r.priority);
                if (r.fell) r.fell(w);
                destroy();
            });
        break;
    }
}

void CH2_basementDemon::looks(const kit::Player& john) {
    const TunnelDemonRow& r = row();
    if (!r.manner.depthBeforeStep) depth = -y;
    const bool hurt = damaged != 0 && invincible == 0;
    // damagewait flips between 0 and 1 in each wounded step, so the first shows the wounded
    // sprite, the second the plain one, and so on.
    if (hurt)
        damagewait = 1 - damagewait;
    else if (!r.manner.woundBlinkRunsOn)
        damagewait = 0;
    sprite = hurt && damagewait != 0 ? r.wounded : r.plain;
    // With John to its right the sprite is flipped; the row's manner decides only the case of
    // equal x.
    const bool mirrored = r.manner.mirroredLevel ? john.x >= x : john.x > x;
    xscale = mirrored ? -1 : 1;
}

void CH2_basementDemon::jump(const kit::Player* keepOff) {
    x = randomInt(static_cast<int>(left), static_cast<int>(right));
    y = randomInt(static_cast<int>(top), static_cast<int>(bottom));
    // The new position has to be in place first, because within() measures from where the demon
    // now stands. With John at (200, 300), a draw of (230, 320) is too near, so each axis picks
    // one of its edges at random, perhaps (1120, 870). The corner is not tested again.
    if (keepOff && within(*keepOff)) {
        x = choose({left, right});
        y = choose({top, bottom});
    }
}

// ---- The scares round the fight -------------------------------------------------------------

void CH2_demoBossHANDLER::created() {
    if (ch2(world()).CH2_FINALDEMON == 1) destroy();
}

namespace {

// The order must match DemonRoomFigure, whose values index this array. constinit guarantees that
// it is initialised before any dynamic initialisation, so start-up code elsewhere can already fill
// the hooks.
constinit std::array<shell::Hook<engine::Type>, 4> figures{
    shell::Hook<engine::Type>{"the tunnel demon's room: the sanctum's pair of watchers"},
    shell::Hook<engine::Type>{"the tunnel demon's room: a thrall sitting"},
    shell::Hook<engine::Type>{"the tunnel demon's room: a running child"},
    shell::Hook<engine::Type>{"the tunnel demon's room: the church's little horror"}};
const shell::Needed figuresNeeded[] = {shell::Needed(figures[0]), shell::Needed(figures[1]),
                                       shell::Needed(figures[2]), shell::Needed(figures[3])};

} // namespace

shell::Hook<engine::Type>& demonRoomFigure(DemonRoomFigure figure) {
    return figures[static_cast<std::size_t>(figure)];
}

void CH2_demoBossHANDLER::step() {
    auto& w = world();
    const kit::Player* john = kit::player(w);
    if (!john) {
        destroy();
        return;
    }
    // The existence test keeps it to one barrier. It is centred on the upward warp if the room has
    // one, else on the middle of the room.
    if (john->y > sealsBelow && !w.exists<CH2_barrierUP>()) {
        const auto* edge = w.first<CH2_scrnwarpUP>();
        w.create<CH2_barrierUP>(edge ? edge->x : w.roomWidth() / 2.0, sealAtY);
    }
    // The first drop is tried after 45 steps, later ones after 30, 45 or 60. The timer is reset
    // before the checks below, so a drop that fails them waits for the next round.
    if (--spookTimer > 0) return;
    spookTimer = choose({30, 45, 60});
    // When John has no direction, he is treated as facing down the room.
    const auto way = john->way().value_or(kit::Way{270, 0, 1});
    const double side = choose({-1.0, 1.0});
    constexpr double behind = 270, ahead = 250, aside = 225;
    // With John at (600, 600) heading right, the spot behind him is (330, 600). The running
    // child's is 250 ahead at x = 850 and 225 to a random side, at y = 375 or 825.
    spawnx = john->x - way.dx * behind;
    spawny = john->y - way.dy * behind;
    runChildx = john->x + (way.dx != 0 ? way.dx * ahead : side * aside);
    runChildy = john->y + (way.dy != 0 ? way.dy * ahead : side * aside);
    using F = DemonRoomFigure;
    // The pair is listed twice and so comes up more often. The table's length must fit the range
    // drawn below, and the third entry must stay the running child, since spawn == 3 picks its
    // position.
    static constexpr std::array dropped{F::scarePair, F::sittingThrall, F::runningChild,
                                        F::scarePair, F::potaThingy};
    spawn = randomInt(1, 5);
    const engine::Type drop = *demonRoomFigure(dropped[static_cast<std::size_t>(spawn - 1)]);
    // An unfilled hook or a figure of that type still in the room means nothing is dropped this
    // time.
    if (!drop.valid() || w.exists(drop)) return;
    if (spawn == 3) {
        // The child must start strictly inside the demon's play area; the other figures have
        // limits of their own.
        if (runChildx > CH2_basementDemon::left && runChildx < CH2_basementDemon::right &&
            runChildy > CH2_basementDemon::top && runChildy < CH2_basementDemon::bottom)
            w.create(drop, runChildx, runChildy);
        return;
    }
    if (spawnx > 230 && spawnx <= 1066 && spawny > 372 && spawny <= 924)
        w.create(drop, spawnx, spawny);
}

bool tunnelScare(const engine::World& world) {
    if (world.exists<CH2_peekabooScene>()) return true;
    const auto* demon = world.first<CH2_basementDemon>();
    return demon && demon->close == 1;
}

// The scenes' common base has no line here because it is abstract: picture() and next() are pure
// virtual.
VORSA_OBJECT(CH2_peekaboo);
VORSA_OBJECT(CH2_cine_peekaboo01);
VORSA_OBJECT(CH2_cine_peekaboo02);
VORSA_OBJECT(CH2_cine_peekaboo03);
VORSA_OBJECT(CH2_basementDemon);
VORSA_OBJECT(CH2_demoBossHANDLER);

} // namespace chapter2
