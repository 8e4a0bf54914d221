/*
 * Runs the fight with Mommy and her babies as one loop around her shieldHP. The light wears her
 * down to half health, small babies then run to her and raise the shield, and killing special or
 * big babies takes it down again. The second half ends in a last feeding, after which she is gone
 * and the game is saved. Mommy::step and her touch by the cross move her through the phases, while
 * the babies look up her phase each time to decide whom to chase and whether they can be hurt. The
 * chapter state's MOMMY flag keeps her from coming back and sends the remaining babies to the
 * vents.
 */
#include "chapter3/secret/mommy.hpp"

#include "chapter3/secret/secret.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/secret.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr engine::Colour hurt = 128;
constexpr double crawl = 0.125;

struct Vent {
    double x, y;
};
/// The four vents, in the order of a full wave: the two in the top wall, then right and left.
constexpr std::array<Vent, 4> vents{{{864, 193}, {424, 193}, {1077, 500}, {213, 500}}};

/// Small babies from the top vents fall until this low, then crawl.
constexpr double topVentsAbove = 200, landsAt = 320, fallSpeed = 8;
/// Around its goal a small baby wanders this far on each axis, drawn anew every step.
constexpr int wander = 100;
/// John is slowed to this while a small baby clings to him.
constexpr double clungTo = 5;

constexpr int hitPriority = 10, cryPriority = 1, bigCryPriority = 3, shieldPriority = 2,
              feedPriority = 2, endPriority = 10;

const engine::RoomStart herRoom{rm_clinicBoss, [](engine::World& w) {
                                    shell::views(w);
                                    screenLayers(w);
                                    addPauseMenu(w);
                                    // Beaten on an earlier visit, she must not leave the way down
                                    // barred.
                                    if (ch3(w).MOMMY == 1) w.destroy<barrierDOWN>();
                                }};

/// A baby clinging to John slows him; the first rule of his pace that holds wins.
const PaceFill clinging{{.rank = 0, .pace = [](const john& j) -> std::optional<double> {
                             // The test is made at John's own place each time the pace is asked
                             // for, so he is quick again as soon as no small baby overlaps him.
                             if (j.placeMeeting<lilBoi>(j.x, j.y)) return clungTo;
                             return std::nullopt;
                         }}};

/// The note folded into her vent, read in the quiet after her, brings the sad tune on at the
/// gain the tune has.
const NoteClosingFill afterTheVentsNote{engine::Type::of<lore_clinicSecret>(),
                                        [](engine::World& w) {
                                            constexpr int tunePriority = 2;
                                            w.sound().play(bgm_CHIII_sad, true, tunePriority);
                                        }};

const Mommy* mommyOf(const engine::World& w) { return w.first<Mommy>(); }
bool mommyIn(const engine::World& w, std::initializer_list<Mommy::Phase> phases) {
    const Mommy* m = mommyOf(w);
    // With no Mommy in the room the answer is false for any list of phases, so babies left after
    // her can be hurt.
    if (!m) return false;
    for (const auto p : phases)
        if (m->phase == p) return true;
    return false;
}

/// A crawler's picture by the way it heads (degrees counterclockwise): up, left (mirrored
/// side), down, or right; exactly 0 keeps what it shows.
void lookTheWay(engine::Instance& baby, double degrees, engine::SpriteId up, engine::SpriteId side,
                engine::SpriteId down) {
    if (degrees == 0) return;
    // Brings any angle into 0 up to 360: -90 becomes 270, which is down. The bounds are needed
    // because towards() gives values from -180 to 180.
    const double d = std::fmod(std::fmod(degrees, 360) + 360, 360);
    if (d > 45 && d <= 135) {
        baby.sprite = up;
        baby.xscale = scale;
    } else if (d > 135 && d <= 225) {
        baby.sprite = side;
        baby.xscale = -scale;
    } else if (d > 225 && d <= 315) {
        baby.sprite = down;
        baby.xscale = scale;
    } else {
        baby.sprite = side;
        baby.xscale = scale;
    }
}
double towards(double fx, double fy, double tx, double ty) {
    // No direction exists between equal points, and 0 tells lookTheWay to keep the picture. Due
    // right gives 0 as well and so also keeps it.
    if (fx == tx && fy == ty) return 0;
    // The vertical difference is turned round because y grows downwards: from (100, 100) to (100,
    // 50) it is 50 and the angle is 90, up.
    return std::atan2(fy - ty, tx - fx) * 180 / std::numbers::pi;
}

/// The hurt flash: dark red and white in turn while it is hurt.
void flash(engine::Instance& baby, bool damaged) {
    // The condition covers both tests, so a baby that is not hurt goes back to white at its next
    // call, whatever colour it had.
    baby.colour = damaged && baby.colour == engine::white ? hurt : engine::white;
}

/// A special or a big baby is gone: in her shielded phase it takes a point off her shield.
void breaksTheShield(engine::World& w) {
    // Outside the shielded phase a kill leaves shieldHP alone. The count must not drop while
    // babies are feeding it up.
    if (Mommy* m = w.first<Mommy>(); m && m->phase == Mommy::Phase::shielded) --m->shieldHP;
}

/// Mommy's creak in the dark of her room.
bool mommyTearsAtThePicture(const engine::World& w) { return w.sound().playing(sfx_creepy1); }
const shell::Fill mommySplits{splitMoments(), SplitMoment{&mommyTearsAtThePicture}};

} // namespace

// ---- Mommy ----------------------------------------------------------------------------------

void Mommy::created() {
    auto& w = world();
    if (ch3(w).MOMMY == 1) {
        destroy();
        return;
    }
    xscale = yscale = scale;
    sprite = spr_mommy;
    frameSpeed = crawl;
    depth = -y;
    spawnTimer = w.random().range(30, spawnTimerMax);
    // After the talk the way back is shut until she is beaten.
    if (ch3(w).CLINICSECRETBOSS == 1) {
        // The barrier is given its own box, 168 wide and 66 deep, reaching down from its origin.
        auto& wall = w.create<barrierDOWN>(barrierX, barrierY);
        constexpr double halfWide = 84, deep = 66;
        wall.setBox(-halfWide, 0, halfWide, deep);
    }
}

void Mommy::fullWave() {
    for (const Vent& v : vents) world().create<lilBoi>(v.x, v.y);
}

void Mommy::fromAVent() {
    // The upper bound is the last valid index, so the draw cannot run past the four vents.
    const Vent& v = vents[static_cast<std::size_t>(world().random().range(0, vents.size() - 1))];
    world().create<lilBoi>(v.x, v.y);
}

void Mommy::waitForJohn(john& j) {
    invincible = true;
    auto& w = world();
    // With the flag set the fight begins without a meeting. Otherwise John is hidden and held as
    // he comes within reach, and the cutscene room takes over.
    if (ch3(w).CLINICSECRETBOSS == 1) {
        phase = Phase::firstHalf;
        return;
    }
    constexpr double meetsHerWithin = 200;
    if (engine::World::boxDistance(*this, j.x, j.y) < meetsHerWithin) {
        j.canmove = 0;
        j.alpha = 0;
        w.goTo(rm_CINE_mommy);
    }
}

void Mommy::showShield() {
    // Other counts change nothing, so the caller's sprite shows at 0 and at a full shield. That is
    // why the shielded phase sets its own sprite before calling this.
    if (shieldHP == 1) sprite = spr_mommy1;
    if (shieldHP == 2) sprite = spr_mommy2;
}

// One step of whichever phase she is in. The cross starts the feeding and the dying, in touch();
// every other change of phase is made from here. Without John nothing is counted, so her timers
// wait for him.
void Mommy::step() {
    auto& w = world();
    auto& snd = w.sound();
    auto& rnd = w.random();
    john* j = w.first<john>();
    if (!j) {
        damaged = false;
        if (phase == Phase::firstHalf || phase == Phase::secondHalf) sprite = spr_mommy;
        return;
    }
    switch (phase) {
    case Phase::waiting:
        waitForJohn(*j);
        break;
    case Phase::firstHalf:
        invincible = false;
        if (--spawnTimer <= 0) {
            fromAVent();
            spawnTimer = rnd.range(45, 90);
        }
        break;
    case Phase::feeding:
        frameSpeed = 0.25;
        invincible = true;
        damaged = false;
        // The feeding wave is sent once, and the flag stops the following steps from adding four
        // more babies each.
        if (!bigSpawn1) {
            fullWave();
            bigSpawn1 = true;
        }
        showShield();
        // The count is raised by lilBoi::touch(Mommy), so the shield closes only when enough
        // babies have reached her.
        if (shieldHP >= fullShield) {
            snd.play(sfx_deerScare, false, shieldPriority);
            phase = Phase::shielded;
        }
        break;
    case Phase::shielded: {
        sprite = spr_mommyShield;
        frameSpeed = 0.25;
        invincible = true;
        damaged = false;
        // The wait left over from the first half goes on here, since feeding does not count it
        // down.
        --spawnTimer;
        constexpr int specialEvery = 225;
        if (++t >= specialEvery) {
            w.create<specialBoi>(x, y);
            t = 0;
        }
        if (spawnTimer <= 0) {
            fromAVent();
            spawnTimer = rnd.range(45, 60);
        }
        showShield();
        // The shield is down: a last wave of four comes out and she can be hurt again. t goes back
        // to 0.
        if (shieldHP <= 0) {
            fullWave();
            sprite = spr_mommy;
            frameSpeed = 0;
            t = 0;
            phase = Phase::secondHalf;
        }
        break;
    }
    case Phase::secondHalf:
        invincible = false;
        if (--spawnTimer <= 0) {
            constexpr int crowd = 3;
            // At most three special babies are kept about by this phase. At three or more the draw
            // is skipped and a vent gives a small one instead.
            const bool special = w.count<specialBoi>() < crowd && rnd.range(0, 1) == 1;
            if (special)
                w.create<specialBoi>(x, y);
            else
                fromAVent();
            spawnTimer = rnd.range(30, 60);
        }
        break;
    case Phase::dying: {
        invincible = true;
        damaged = false;
        ++t;
        // The sign of her alpha is turned every second step, which makes her blink.
        if (t % 2 == 0) alpha = -alpha;
        constexpr int feedAt = 45;
        if (t == feedAt) {
            fullWave();
            // Thrown far back so that the wave is not repeated soon: from -999 it takes another
            // 1044 steps to reach 45. Should the babies never fill the shield, a new wave then
            // comes.
            t = -999;
        }
        showShield();
        if (shieldHP >= fullShield) {
            sprite = spr_mommyShield;
            t = 0;
            phase = Phase::shieldShown;
        }
        break;
    }
    case Phase::shieldShown: {
        // The blinking may have stopped on a negative alpha, so it is set outright.
        alpha = 1;
        ++t;
        sprite = sprite == spr_mommyShield ? spr_mommyShieldDamaged : spr_mommyShield;
        constexpr int goneAt = 75;
        if (t >= goneAt) {
            snd.play(sfx_creepy1, false, endPriority);
            w.destroy<barrierDOWN>();
            // The flag goes up before the save is written, so that the saved game already counts
            // her as beaten.
            ch3(w).MOMMY = 1;
            CH3_writeSave(w, true);
            destroy();
            return;
        }
        break;
    }
    }
    // While hurt she shows the two pictures in turn, step by step; otherwise this puts the plain
    // one back. The other phases choose their own sprites above.
    if (phase == Phase::firstHalf || phase == Phase::secondHalf)
        sprite = damaged && sprite == spr_mommy ? spr_mommyDamaged : spr_mommy;
}

void Mommy::endStep() {
    // The light has left her: the flash stops.
    if (leftTheLight() && (phase == Phase::firstHalf || phase == Phase::secondHalf))
        sprite = spr_mommy;
}

void Mommy::touch(kit::Cross& cross) {
    if (!burns(cross) || invincible) return;
    auto& w = world();
    auto& snd = w.sound();
    // The equality works because each hit takes one point, so hp cannot pass over halfHP. The hit
    // that starts the feeding still costs its point below, and the phase test keeps this from
    // happening twice.
    if (hp == halfHP && phase == Phase::firstHalf) {
        snd.play(sfx_deerScare, false, hitPriority);
        invincible = true;
        sprite = spr_mommy;
        phase = Phase::feeding;
    } else if (hp <= 0) {
        // Removed directly, not through their own touch, so they leave no spirits. The small
        // babies stay, for they are the ones that must feed her.
        w.destroy<specialBoi>();
        w.destroy<bigBoi>();
        // This cuts the babies' cries as well; each picks a new one at its next step.
        snd.stopAll();
        snd.play(sfx_deerScare, false, hitPriority);
        t = 0;
        phase = Phase::dying;
    }
    snd.play(sfx_girlDamage, false, feedPriority);
    damaged = true;
    --hp;
}

// ---- The small babies -----------------------------------------------------------------------

void lilBoi::created() {
    auto& w = world();
    xscale = yscale = scale;
    sprite = spr_baby;
    frameSpeed = crawl;
    depth = -y;
    goal = w.exists<john>() ? Goal::john : Goal::itself;
    // The top vents are at 193, above the limit of 200, so babies from there start by falling.
    // Those from the side vents, at 500, crawl at once.
    phase = y < topVentsAbove ? Phase::falling : Phase::crawling;
    mypitch = 0.3 + w.random().real(0.7);
    cryOn();
}

void lilBoi::cryOn() {
    auto& snd = world().sound();
    cry = babyCry(world());
    const auto voice = snd.play(cry, false, cryPriority);
    // The pitch is set on this one playing voice, after it has started, and mypitch is kept so
    // that all of a baby's cries sound alike.
    snd.setPitch(voice, mypitch);
}

void lilBoi::chooseGoal() {
    auto& w = world();
    // While she lives the goal changes only in the phases that call the babies to her. In the
    // others it stays as it was, so a baby already sent to her keeps on towards her.
    if (const Mommy* m = mommyOf(w)) {
        if (m->phase == Mommy::Phase::feeding || m->phase == Mommy::Phase::dying ||
            m->phase == Mommy::Phase::shieldShown) {
            goal = Goal::mommy;
            constexpr double toHer = 6;
            aggroSpeed = toHer;
        }
        return;
    }
    if (ch3(w).MOMMY == 1) {
        // Back into the walls, half to each side.
        goal = id() % 2 == 0 ? Goal::leftVent : Goal::rightVent;
        return;
    }
    goal = Goal::john;
    constexpr double afterJohn = 4;
    aggroSpeed = afterJohn;
}

// Gives the goal's place, or returns false and leaves gx and gy alone when it is not in the room.
// The caller then does not aim the baby anew.
bool lilBoi::goalAt(double& gx, double& gy) const {
    const auto& w = world();
    const engine::Instance* there = nullptr;
    switch (goal) {
    case Goal::john:
        there = w.first<john>();
        break;
    case Goal::mommy:
        there = w.first<Mommy>();
        break;
    case Goal::leftVent:
        there = w.first<ventL>();
        break;
    case Goal::rightVent:
        there = w.first<ventR>();
        break;
    case Goal::itself:
        there = this;
        break;
    }
    if (!there) return false;
    gx = there->x;
    gy = there->y;
    return true;
}

void lilBoi::step() {
    auto& w = world();
    if (!w.exists<john>()) {
        setSpeed(0);
        frameSpeed = crawl;
        colour = engine::white;
        return;
    }
    if (!w.sound().playing(cry)) cryOn();
    chooseGoal();
    depth = -y;
    if (phase == Phase::falling) {
        sprite = spr_babyVertical;
        frameSpeed = 0;
        setHspeed(0);
        setVspeed(fallSpeed);
        // From 193 at 8 a step it takes sixteen steps to pass 320, ending at 321. The crawl begins
        // on the step after.
        if (y >= landsAt) {
            setSpeed(0);
            phase = Phase::crawling;
        }
    } else {
        frameSpeed = crawl;
        double gx = x, gy = y;
        if (goalAt(gx, gy)) {
            auto& rnd = w.random();
            moveToward(gx + rnd.range(-wander, wander), gy + rnd.range(-wander, wander),
                       aggroSpeed);
            // The picture follows the true goal and not the wandering point, or the baby would
            // keep turning about as that point is redrawn.
            lookTheWay(*this, towards(x, y, gx, gy), spr_babyVerticalUP, spr_baby,
                       spr_babyVertical);
        }
    }
    flash(*this, damaged);
}

// The result is not needed here: flash() settles the colour at the next step, whereas Mommy uses
// it to put her sprite back.
void lilBoi::endStep() { leftTheLight(); }

void lilBoi::touch(kit::Cross& cross) {
    if (!burns(cross)) return;
    auto& w = world();
    // Tested before the point is taken, so a baby at 0 dies on the next burn. This holds during
    // the feeding too, when burns no longer lower hp.
    if (hp <= 0) {
        w.create<loreSpook>(x, y);
        destroy();
    }
    w.sound().play(sfx_girlDamage, false, hitPriority);
    damaged = true;
    // Those running to feed her cannot be hurt.
    if (!mommyIn(w, {Mommy::Phase::feeding, Mommy::Phase::dying})) --hp;
}

void lilBoi::touch(Mommy& mommy) {
    // The point is given in any phase up to the full shield, but the baby is used up only while
    // she feeds or dies.
    if (mommy.shieldHP < Mommy::fullShield) ++mommy.shieldHP;
    if (mommy.phase == Mommy::Phase::feeding || mommy.phase == Mommy::Phase::dying) {
        world().sound().play(sfx_creepy1, false, feedPriority);
        destroy();
    }
}

void lilBoi::intoTheWall() {
    // During the fight a baby that meets a vent is left alone; only after her defeat does the wall
    // take it.
    if (ch3(world()).MOMMY == 1) destroy();
}

// ---- The special and big babies -------------------------------------------------------------

void shieldBreaker::touch(kit::Cross& cross) {
    if (!burns(cross)) return;
    auto& w = world();
    if (hp <= 0) {
        // The shield loses its point at the kill itself, and only if she is in her shielded phase
        // at that moment.
        breaksTheShield(w);
        w.create<loreSpook>(x, y);
        destroy();
    }
    w.sound().play(sfx_girlDamage, false, hitPriority);
    damaged = true;
    --hp;
}

void specialBoi::created() {
    auto& w = world();
    xscale = yscale = scale;
    sprite = spr_SPbaby;
    frameSpeed = crawl;
    depth = -y;
    // The corner across the room from John.
    const john* j = w.first<john>();
    // With no John he is taken to be at the top left, which sends the baby to the bottom right
    // corner.
    const double jx = j ? j->x : 0, jy = j ? j->y : 0;
    const bool left = jx < w.roomWidth() / 2.0, above = jy < w.roomHeight() / 2.0;
    struct Corner {
        double x, y;
    };
    const Corner c = left && above ? Corner{1007, 822}
                     : left        ? Corner{1027, 349}
                     : above       ? Corner{276, 843}
                                   : Corner{390, 359};
    // Chosen once at creation, so John's later moves do not change where it runs.
    targetX = c.x;
    targetY = c.y;
}

void specialBoi::step() {
    auto& w = world();
    if (phase == Phase::running) {
        if (!w.exists<john>()) {
            colour = engine::white;
            return;
        }
        constexpr double arrived = 10, runSpeed = 6;
        // A step of 6 is shorter than this reach of 10, so the baby cannot leap over its corner
        // and miss it.
        if (engine::World::boxDistance(*this, targetX, targetY) < arrived) {
            setSpeed(0);
            phase = Phase::transforming;
        } else {
            moveToward(targetX, targetY, runSpeed);
            lookTheWay(*this, towards(x, y, targetX, targetY), spr_SPbabyVerticalUP, spr_SPbaby,
                       spr_SPbabyVertical);
        }
        depth = -y;
        flash(*this, damaged);
        return;
    }
    setSpeed(0);
    sprite = sprite == spr_SPbaby ? spr_transformBoi : spr_SPbaby;
    colour = damaged ? hurt : engine::white;
    --transTimer;
    // The change waits for both the timer and the transformed picture, so it can come one step
    // after the timer runs out. The baby's own destroy() does not touch the shield; the big one
    // must be killed for that.
    if (transTimer <= 0 && sprite == spr_transformBoi) {
        w.create<bigBoi>(x, y);
        destroy();
    }
}

// ---- The big babies -------------------------------------------------------------------------

namespace {
constexpr std::array<engine::SoundId, 10> bigCries{
    sfx_bigBabyCry_a, sfx_bigBabyCry_b, sfx_bigBabyCry_c, sfx_bigBabyCry_d, sfx_bigBabyCry_e,
    sfx_bigBabyCry_f, sfx_bigBabyCry_g, sfx_bigBabyCry_h, sfx_bigBabyCry_i, sfx_bigBabyCry_j};
engine::SoundId bigCry(engine::World& w) {
    return bigCries[static_cast<std::size_t>(w.random().range(0, bigCries.size() - 1))];
}
} // namespace

void bigBoi::created() {
    auto& w = world();
    xscale = yscale = scale;
    sprite = spr_bigBoi;
    frameSpeed = crawl;
    depth = -y;
    mypitch = 0.75 + w.random().real(0.5);
    cry = bigCry(w);
    // Unlike the small babies' pitch, this is set on the sound itself, before it is played.
    w.sound().setPitch(cry, mypitch);
    w.sound().play(cry, false, bigCryPriority);
}

void bigBoi::step() {
    auto& w = world();
    depth = -y;
    // It waddles: turned the other way every second step.
    if (++t >= 2) {
        xscale = -xscale;
        t = 0;
    }
    const john* j = w.first<john>();
    if (!j) {
        setSpeed(0);
        colour = engine::white;
        return;
    }
    auto& snd = w.sound();
    if (!snd.playing(cry)) {
        cry = bigCry(w);
        snd.setPitch(cry, mypitch);
        // Later cries have a lower priority than the one it is born with.
        snd.play(cry, false, cryPriority);
    }
    constexpr double waddle = 8;
    moveToward(j->x, j->y, waddle);
    flash(*this, damaged);
}

void bigBoi::touch(john&) { killJohn(world()); }

// ---- The vents ------------------------------------------------------------------------------

namespace {
/// The mouth of a side vent, where a baby that reaches it goes in.
void ventMouth(engine::Instance& vent) {
    // A box of 120 by 180 centred on the vent's origin. The vents set no sprite of their own here,
    // so the reach is spelled out.
    constexpr double halfWide = 60, halfHigh = 90;
    vent.setBox(-halfWide, -halfHigh, halfWide, halfHigh);
}
} // namespace

void ventL::created() { ventMouth(*this); }
void ventR::created() { ventMouth(*this); }

VORSA_OBJECT(Mommy);
VORSA_OBJECT(lilBoi);
VORSA_OBJECT(shieldBreaker);
VORSA_OBJECT(specialBoi);
VORSA_OBJECT(bigBoi);
VORSA_OBJECT(ventL);
VORSA_OBJECT(ventR);

} // namespace chapter3
