// Tiffany's fight in her room on this side, her body after it, and her last attack in the hall
// below; her room's music, the hall's save, and the small things of her rooms.

#include "chapter3/otherworld/otherworld.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/hooks.hpp"
#include "shell/settings.hpp"

#include "engine/geometry.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/otherworld.hpp"

#include <cmath>
#include <vector>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr double walk = 0.25, rageFrames = 0.5;
constexpr int musicPriority = 1, hurtPriority = 2, cryPriority = 10;
/// Her throes shake her this far about the middle of the room.
constexpr double throesY = 645;
constexpr engine::Colour darkRed = 128;

// ---- Her rooms as they start ------------------------------------------------------------------

void withPause(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

const engine::RoomStart herRoom{rm_OWTiffany, [](engine::World& w) {
                                    withPause(w);
                                    // Silence comes first, so a tune still playing from the room
                                    // just left does not carry in. The battle tune loops only
                                    // while TIFFANYACTIVE is 1 and TIFFANYDEFEATED is still 0, so
                                    // coming back after the win starts no music here.
                                    w.sound().stopAll();
                                    const auto& s = ch3(w);
                                    if (s.TIFFANYACTIVE == 1 && s.TIFFANYDEFEATED == 0)
                                        w.sound().play(bgm_TiffBattle, true, musicPriority);
                                }};
const engine::RoomStart hallBelowHer{rm_OWTiffanyHallway, [](engine::World& w) {
                                         withPause(w);
                                         // With ALU at 1 this saves on every start of the hall,
                                         // not just the first.
                                         if (ch3(w).ALU == 1) CH3_writeSave(w, true);
                                     }};

/// The spirits of her fight rise without a shake of the pad: there are hundreds of them.
bool inHerRoom(const engine::World& w) { return w.room() == rm_OWTiffany; }
const shell::Fill stillSpirits{spookRooms(), SpookRoom{.here = &inHerRoom, .still = true}};

/// The secret of the building lies where her last attack waits, and cannot be taken while it
/// is there.
const NoteGuardFill secretGuarded{engine::Type::of<lore_aptSecret>(),
                                  [](const engine::World& w) { return w.exists<TiffFinal>(); }};

/// Every exit down of the room, shut or opened again.
template <class From, class To> void turnTheWaysDown(engine::World& w) {
    // The exits are gathered first and changed afterwards, so that no instance changes type while
    // the walk over its old type is still running.
    std::vector<engine::Instance*> ways;
    w.each<From>([&](engine::Instance& zone) { ways.push_back(&zone); });
    for (auto* zone : ways) w.changeType<To>(*zone);
}

double randomSign(engine::World& w) { return w.random().range(0, 1) == 0 ? -1 : 1; }

/// Her demon's cry, her throes, and her spirits passing through the walls.
bool tiffanyTearsAtThePicture(const engine::World& w) {
    const auto& snd = w.sound();
    // The sounds are tested in whatever room they play: TiffNoDemon starts the cry as her throes
    // begin, and TiffFinal plays the warp sound both on waking and on starting to die. The phase
    // test below keeps the effect going once the cry has ended.
    if (snd.playing(sfx_TiffDemonIntroCry) || snd.playing(sfx_CH2_mazeDemon_warp)) return true;
    const auto* her = w.first<TiffNoDemon>();
    return her && her->phase == TiffNoDemon::Phase::throes;
}
const shell::Fill tiffanySplits{splitMoments(), SplitMoment{&tiffanyTearsAtThePicture}};

} // namespace

// ---- The fight ------------------------------------------------------------------------------

void TiffNoDemon::created() {
    auto& w = world();
    // Coming in again after the win: her body takes her place, the way down is opened, and she
    // removes herself before any of the fight is set up.
    if (ch3(w).TIFFANYDEFEATED == 1) {
        w.create<TiffDefeated>(x, y);
        w.destroy<barrierDOWN>();
        destroy();
        return;
    }
    sprite = spr_TiffanyIdle_a;
    xscale = yscale = scale;
    frameSpeed = walk;
    depth = -y;
    // Steps until her next sideways jump. Each rage lowers warpCeiling by 2, so the jumps come
    // closer together: a ceiling of 10 allows waits up to 150 steps, and 8 up to 120.
    j = w.random().range(15, 15 * warpCeiling);
}

void TiffNoDemon::waitForJohn(kit::Player& him) {
    auto& w = world();
    // Once TIFFANYACTIVE is set the fight starts at once. Until then, coming near her hides and
    // holds John and leads to the cutscene room instead.
    if (ch3(w).TIFFANYACTIVE == 1) {
        phase = Phase::chase;
        return;
    }
    if (engine::World::boxDistance(*this, him.x, him.y) < meetsHerWithin) {
        him.canmove = 0;
        him.alpha = 0;
        w.goTo(rm_CINE_Tiffany);
    }
}

void TiffNoDemon::chase(const kit::Player& him) {
    auto& w = world();
    if (--j <= 0) {
        // A jump across the way she was going.
        w.sound().play(sfx_whoosh);
        // The speeds are still those of the last step, because she is aimed again only further
        // down. Going mostly sideways she jumps up or down, otherwise left or right, and then
        // heads for him from the new place.
        if (std::abs(hspeed()) > std::abs(vspeed()))
            y += jumpBy * randomSign(w);
        else
            x += jumpBy * randomSign(w);
        j = w.random().range(15, 15 * warpCeiling);
    }
    moveToward(him.x, him.y, aggroSpeed);
    frameSpeed = walk;
}

void TiffNoDemon::rage(const kit::Player& him) {
    auto& w = world();
    auto& snd = w.sound();
    frameSpeed = rageFrames;
    sprite = spr_TiffDemonDamaged;
    // Each axis is tested by itself against where the next step would put her, so a flat wall
    // turns back one speed and a corner can turn back both.
    if (placeMeeting<COLL>(x, y + vspeed())) {
        setVspeed(-vspeed());
        if (!snd.playing(sfx_whoosh)) snd.play(sfx_whoosh);
    }
    if (placeMeeting<COLL>(x + hspeed(), y)) {
        setHspeed(-hspeed());
        if (!snd.playing(sfx_whoosh)) snd.play(sfx_whoosh);
    }
    if (++i > rageSteps) {
        // The walls may not have held her. If she ends the rage outside the room she is put back
        // diagonally off from John, so that the chase can go on.
        if (x < 0 || y < 0 || x > w.roomWidth() || y > w.roomHeight()) {
            x = him.x + comesBackOff * randomSign(w);
            y = him.y + comesBackOff * randomSign(w);
            if (!snd.playing(sfx_whoosh)) snd.play(sfx_whoosh);
        }
        // The gain in speed is kept, so every rage survived makes the later chases faster.
        aggroSpeed += 1;
        phase = Phase::chase;
        i = 0;
    }
    // One spirit on every second step of the rage. They count in debugSpookCount too, so the more
    // she has shed in her rages, the shorter her throes are.
    if (i % 2 == 0) {
        constexpr double spread = 100;
        puff(x - spread, x + spread);
    }
}

void TiffNoDemon::puff(double fromX, double toX) {
    constexpr double above = 100;
    auto& w = world();
    const double at = fromX + w.random().range(0, static_cast<int>(toX - fromX));
    w.create<loreSpook>(at, y - above);
    ++debugSpookCount;
}

void TiffNoDemon::throes() {
    auto& w = world();
    constexpr int shake = 10, spread = 200;
    colour = darkRed;
    setSpeed(0);
    // The draw gives -1, 0 or 1, so she jerks by whole shakes of 10 about a fixed point, wherever
    // she was when the light finished her.
    x = w.roomWidth() / 2.0 + shake * w.random().range(-1, 1);
    y = throesY + shake * w.random().range(-1, 1);
    ++i;
    // Two spirits a step, one to each side, so the count goes up by two.
    puff(x - spread, x);
    puff(x, x + spread);
    // Counted at or past the whole of them, so that no count can hold the throes for ever.
    if (debugSpookCount >= spiritsInHer) {
        w.sound().stopAll();
        w.sound().play(sfx_carCrash);
        // The body lies where she first stood, not in the middle where she shook, which matches
        // where created() puts it when the room is entered again.
        w.create<TiffDefeated>(xstart, ystart);
        w.destroy<barrierDOWN>();
        ch3(w).TIFFANYDEFEATED = 1;
        destroy();
    }
}

void TiffNoDemon::step() {
    depth = -y;
    auto* him = kit::player(world());
    if (!him) {
        setSpeed(0);
        sprite = spr_TiffanyIdle_a;
        frameSpeed = walk;
        damaged = false;
        return;
    }
    // Taken from the phase before the switch runs, so the light can hurt her only after a step
    // that began in the chase.
    invincible = phase != Phase::chase;
    switch (phase) {
    case Phase::waiting:
        waitForJohn(*him);
        break;
    case Phase::chase:
        chase(*him);
        break;
    case Phase::rage:
        rage(*him);
        break;
    case Phase::throes:
        throes();
        break;
    }
    // The throes may just have destroyed her, and the rage sets its own sprite, so only a living
    // chaser goes on to the flash.
    if (!alive() || phase != Phase::chase) return;
    // The hit flash: the demon shows through her on every other step while the light bites.
    if (damaged)
        sprite = sprite == spr_TiffanyIdle_a ? spr_TiffDemonDamaged : spr_TiffanyIdle_a;
    else
        sprite = spr_TiffanyIdle_a;
}

void TiffNoDemon::endStep() {
    // lit_ is raised whenever a cross touches her and lowered here. If it is still down, no cross
    // has reached her since the last endStep and the flash must stop.
    if (!lit_) damaged = false;
    lit_ = false;
}

void TiffNoDemon::touch(kit::Player&) {
    if (phase == Phase::chase || phase == Phase::rage) killJohn(world());
}

void TiffNoDemon::touch(kit::Cross& cross) {
    auto& w = world();
    auto& snd = w.sound();
    lit_ = true;
    if (!cross.shines()) {
        damaged = false;
        return;
    }
    if (invincible) return;
    constexpr int fifth = maxhp / 5;
    // A rage starts at each fifth of her health below the full. If maxhp were 100, that would be
    // at 80, 60, 40 and 20.
    if (phase == Phase::chase && hp > 0 && hp < maxhp && hp % fifth == 0) {
        // A rage: off away from him, never within 45 degrees of his way.
        warpCeiling -= 2;
        snd.play(sfx_deerScare);
        const auto* him = kit::player(w);
        const double towards = him ? engine::pointDirection(x, y, him->x, him->y) : direction();
        // If he lies at 0 degrees, the heading falls between 45 and 315, which leaves out the
        // quarter circle centred on him. With no player found, her present direction stands in for
        // his.
        setMotion(rageSpeed, towards + w.random().range(45, 315));
        phase = Phase::rage;
        // This comes on top of the loss at the end, so the hit that starts a rage costs two
        // points, and hp has left the multiple when the chase resumes.
        --hp;
    }
    // Tested before this hit is taken off: the hit that brings hp to 0 does not end the fight, the
    // next one does. Everything is stopped first so that the cry itself is not cut.
    if (hp <= 0) {
        snd.stopAll();
        snd.play(sfx_TiffDemonIntroCry, false, cryPriority);
        i = 0;
        phase = Phase::throes;
    }
    snd.play(sfx_girlDamage, false, hurtPriority);
    damaged = true;
    --hp;
}

void TiffDefeated::created() {
    // Once her last attack is beaten the body is no longer in her room.
    if (ch3(world()).TIFFANYFINAL == 1) {
        destroy();
        return;
    }
    sprite = spr_TiffDefeated;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = 0;
}

// ---- Her last attack ------------------------------------------------------------------------

void TiffFinal::created() {
    const auto& s = ch3(world());
    // She waits in the hall only between the two victories: after the fight upstairs is won and
    // before this one is.
    if (s.TIFFANYDEFEATED == 0 || s.TIFFANYFINAL == 1) {
        destroy();
        return;
    }
    sprite = spr_TiffFinal;
    xscale = yscale = scale;
    frameSpeed = 0;
    frame = 0;
    depth = -y;
}

void TiffFinal::step() {
    auto& w = world();
    depth = -y;
    auto* him = kit::player(w);
    if (!him) {
        setSpeed(0);
        frame = 0;
        i = 0;
        return;
    }
    switch (phase) {
    case Phase::waiting:
        if (him->y > wakesBelow) {
            // The exits down become barriers as she wakes, and the end of her dying turns them
            // back. Both calls must name the same two types, or John stays shut in.
            turnTheWaysDown<scrnwarpDOWN, barrierDOWN>(w);
            w.sound().play(sfx_CH2_mazeDemon_warp);
            if (!w.sound().playing(bgm_TiffBattle))
                w.sound().play(bgm_TiffBattle, false, musicPriority);
            phase = Phase::chase;
        }
        break;
    case Phase::chase:
        moveToward(him->x, him->y, aggroSpeed);
        xscale = -xscale;
        // While the light hurts her the frame goes 0, 1, 0, 1 with each step; unhurt it stays 0.
        frame = damaged && frame == 0 ? 1 : 0;
        break;
    case Phase::dying:
        setSpeed(0);
        frame = 1;
        alpha = -alpha;
        // The exits and the flag change only when the count is full. Losing the player on the way
        // sets the count back to 0.
        if (++i >= dyingSteps) {
            turnTheWaysDown<barrierDOWN, scrnwarpDOWN>(w);
            w.sound().play(sfx_carCrash);
            ch3(w).TIFFANYFINAL = 1;
            w.create<demonBloodSplat>(x, y);
            destroy();
        }
        break;
    }
}

void TiffFinal::endStep() {
    // Limited to the chase, because the dying phase holds frame 1 by itself.
    if (!lit_ && phase == Phase::chase) {
        frame = 0;
        damaged = false;
    }
    lit_ = false;
}

void TiffFinal::touch(kit::Player&) {
    if (phase == Phase::chase) killJohn(world());
}

void TiffFinal::touch(kit::Cross& cross) {
    lit_ = true;
    if (!cross.shines()) {
        damaged = false;
        return;
    }
    if (phase != Phase::chase) return;
    auto& snd = world().sound();
    snd.play(sfx_girlDamage, false, cryPriority);
    damaged = true;
    // Here the hit that brings hp to 0 is the last one, with no further touch needed, unlike in
    // TiffNoDemon.
    if (--hp > 0) return;
    // Stopped before the warp sound is played, or that sound would be lost, and with it the
    // tearing of the picture that listens for it.
    snd.stopAll();
    damaged = false;
    snd.play(sfx_CH2_mazeDemon_warp);
    i = 0;
    phase = Phase::dying;
}

// ---- The small things of her rooms ----------------------------------------------------------

void BEAUT_OWTiffany::created() {
    sprite = spr_BEAUT_OWTiffany;
    frameSpeed = 0;
    depth = 50;
}

void CH3APTS_TiffHallSeal::created() {
    // The same flag that makes the hall save takes the seal away.
    if (ch3(world()).ALU == 1) {
        destroy();
        return;
    }
    sprite = spr_TiffHallSeal;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
}

// She looks as TiffNoDemon does at rest, but has no phases: all she does each step is keep her
// depth in line with her y.
void Tiffany::created() {
    sprite = spr_TiffanyIdle_a;
    xscale = yscale = scale;
    frameSpeed = walk;
    depth = -y;
}
void Tiffany::step() { depth = -y; }

void debugHP::created() {
    sprite = spr_debugHP;
    frameSpeed = 0;
    depth = -9000;
    // Run once at creation so that the bar has its height before its first regular step.
    step();
}

void debugHP::step() {
    // One unit of scale for each hit point, negative so that the bar is flipped about its origin.
    // When she is not found it keeps its last height.
    if (const auto* her = world().first<TiffNoDemon>()) yscale = -her->hp;
}

VORSA_OBJECT(debugHP);
VORSA_OBJECT(TiffNoDemon);
VORSA_OBJECT(TiffDefeated);
VORSA_OBJECT(TiffFinal);
VORSA_OBJECT(BEAUT_OWTiffany);
VORSA_OBJECT(CH3APTS_TiffHallSeal);
VORSA_OBJECT(Tiffany);

} // namespace chapter3
