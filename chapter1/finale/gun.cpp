/*
 * Takes John from picking up the gun to the end of its single shot. The pick-up sets CH1_HASGUN,
 * makes the held gun and starts a spoken line that holds him still until it is removed. The gun
 * then follows him and takes its aim from his walking picture; firing freezes him and creates a
 * bullet that reads its heading back from the gun, so the gun must outlive the shot's start.
 * However the bullet goes, giveJohnBack frees John and destroys the gun, whose own removal clears
 * the flag and brings CH1_holy back.
 */
#include "chapter1/finale/gun.hpp"

#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/deer.hpp"

#include "kit/player.hpp"
#include "kit/walker.hpp"
#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

constexpr double pickUpDepth = -15, writingDepth = -5;
constexpr int pickUpLine = 13;
constexpr int deerEnding = 4;
constexpr int pickUpLinePriority = 50, shotPriority = 10;
constexpr kit::LineRules pickUpWords{.table = voiceTable,
                                     .line = pickUpLine,
                                     .colour = johnColour,
                                     .end = kit::LineEnd::removedAfterVoice};

/// The gun's pictures: side on, and from above along its barrel.
constexpr double sideOn = 0, alongBarrel = 1;

bool padFireHeld(const engine::World& w) {
    const auto& g = shell::globals(w);
    return w.input().padHeld(g.GPSLOT, g.GP_cross);
}
bool padFirePressed(const engine::World& w) {
    const auto& g = shell::globals(w);
    return w.input().padPressed(g.GPSLOT, g.GP_cross);
}

} // namespace

void drawAtHand(engine::Instance& self) {
    // Just the picture is raised; the instance's y stays at ground level, so the bullet's depth of
    // -y still sorts by where it is over the ground.
    auto& s = self.drawSprite(self.sprite, self.frame, self.x, self.y - handHeight);
    s.xscale = self.xscale;
    s.yscale = self.yscale;
    s.angle = self.angle;
    s.alpha = self.alpha;
}

void CH1_KILLHER::created() {
    sprite = spr_CH1_KILLHER;
    frameSpeed = 0;
    depth = writingDepth;
    frame = shell::globals(world()).languages.ZQ_TEXTLANGUAGE == 1 ? 1 : 0;
}

void CH1_gunPickUp::created() {
    sprite = spr_CH1_gun;
    frameSpeed = 0;
    depth = pickUpDepth;
}

void CH1_gunPickUp::touch(kit::Player&) {
    auto& w = world();
    ch1(w).CH1_HASGUN = 1;
    // The position given here hardly matters: the gun moves itself to John in created() when he is
    // there.
    w.create<CH1_gun>(x, y);
    destroy();
    // CH1_holy stays out of play while the gun exists; CH1_gun::destroyed() activates it again.
    w.deactivate<CH1_holy>();
    w.create<CH1_aGun>(0, 0, kit::lineDepth);
}

void CH1_aGun::created() {
    each<CH1_john>([](CH1_john& j) { j.canmove = 0; });
    depth = kit::lineDepth;
    voice = chapter1::voice(world(), pickUpLine);
    if (voice.valid()) world().sound().play(voice, false, pickUpLinePriority);
}

void CH1_aGun::step() {
    if (!lasts(*this, pickUpWords)) return;
    world().sound().resumeAll();
    destroy();
}

void CH1_aGun::draw() { drawBox(*this, pickUpWords); }

// Movement comes back here and not in step(), so John is released however the line is removed.
void CH1_aGun::destroyed() {
    each<CH1_john>([](CH1_john& j) { j.canmove = 1; });
}

void CH1_gun::created() {
    sprite = spr_CH1_gun;
    frameSpeed = 0;
    shots = 1;
    if (const CH1_john* john = first<CH1_john>()) {
        x = john->x;
        y = john->y;
    }
}

bool CH1_gun::fireHeld() {
    auto& w = world();
    // The latch needs a fresh press and drops on release. A button already down when the gun first
    // looks gives no press, so it stays false; let go and press again, and it turns true. The
    // space key has no latch and counts whenever it is held.
    if (padFirePressed(w)) padHoldSeen = true;
    if (!padFireHeld(w)) padHoldSeen = false;
    return w.input().held(engine::Key::space) || padHoldSeen;
}

void CH1_gun::step() {
    CH1_john* john = first<CH1_john>();
    if (!john) {
        destroy();
        return;
    }
    auto& w = world();
    // It goes where he goes and points the way his walk faces.
    if (ch1(w).CH1_HASGUN == 1) {
        x = john->x;
        y = john->y;
        // When his picture belongs to no known facing, the gun keeps its last direction.
        if (const auto way = johnFacings().wayOf(john->sprite)) setDirection(way->angle);
    }
    // Asked on each step, even when no shot is possible, so that the pad latch keeps up with
    // presses and releases.
    const bool fire = fireHeld();
    if (shots == 1 && john->canmove == 1 && fire) {
        w.sound().play(sfx_CH1_shoot, false, shotPriority);
        john->canmove = 0;
        const double aim = direction();
        // The bullet starts 87 px from John along the aim, with y growing downwards. At (500,
        // 300), aim 180 gives (413, 300) and aim 270 gives (500, 387). Any other heading would
        // start it at John himself.
        double bx = x, by = y;
        if (aim == 0)
            bx += muzzle;
        else if (aim == 180)
            bx -= muzzle;
        else if (aim == 270)
            by += muzzle;
        else if (aim == 90)
            by -= muzzle;
        w.create<CH1_bullet>(bx, by);
        shots = 0;
        w.input().clear();
        padHoldSeen = false;
    }
    lookTheWayJohnAims(*john);
}

void CH1_gun::lookTheWayJohnAims(const CH1_john& john) {
    const double aim = direction();
    // All of these are reset first, since the values of the previous heading would otherwise
    // linger. Left is mirrored through xscale, not turned by 180, which would put the gun upside
    // down.
    xscale = 1;
    angle = 0;
    frame = sideOn;
    depth = john.depth - 1;
    if (aim == 180) {
        xscale = -1;
    } else if (aim == 270) {
        frame = alongBarrel;
        angle = 270;
    } else if (aim == 90) {
        frame = alongBarrel;
        angle = 90;
        depth = john.depth + 10; // held up, the gun is behind him
    }
}

void CH1_gun::destroyed() {
    auto& w = world();
    // The flag is cleared only while John is in the world; if he is gone, it keeps its value.
    if (w.exists<CH1_john>()) ch1(w).CH1_HASGUN = 0;
    w.activate<CH1_holy>();
    w.input().clear();
}

void CH1_bullet::created() {
    auto& w = world();
    sprite = spr_CH1_bullet;
    w.sound().stop(tunes_CH1_endDemo);
    w.create<shell::ZQ_rumbleFade>();
    if (!w.exists<CH1_john>()) {
        destroy();
        return;
    }
    each<CH1_john>([](CH1_john& j) { j.canmove = 0; });
    // Down is the heading when no gun is found to ask.
    double aim = 270;
    if (CH1_gun* gun = first<CH1_gun>()) {
        gun->setSpeed(0);
        aim = gun->direction();
    }
    setMotion(pace, aim);
    angle = aim;
    depth = -y;
}

void CH1_bullet::step() {
    auto& w = world();
    depth = -y;
    // The edges themselves still count as inside: x = 0 flies on, x = -1 ends the shot.
    const bool outside = x < 0 || x > w.roomWidth() || y < 0 || y > w.roomHeight();
    if (outside || !w.exists<CH1_john>()) destroy();
}

void CH1_bullet::giveJohnBack() {
    // Both destroyed() and roomEnd() lead here, and the guard makes the second call do nothing, so
    // John is not unfrozen twice for one shot.
    if (givenBack) return;
    givenBack = true;
    shell::ZQ_unfreezeJohn<CH1_john>(world());
    world().destroy<CH1_gun>();
}

void CH1_bullet::destroyed() { giveJohnBack(); }

// A shot fired as John crosses into another room is gone with the room it was fired in; he
// must not stay frozen for want of its removal.
void CH1_bullet::roomEnd() { giveJohnBack(); }

void CH1_bullet::touch(CH1_deer& deer) {
    deer.fall();
    ch1(world()).CH1_ENDING = deerEnding;
    // Removing the bullet runs its destroyed(), which is what lets John walk again and takes the
    // gun away.
    world().destroy<CH1_bullet>();
}

void CH1_stopBulletTrig::created() { kit::takeZoneShape(*this); }

void CH1_stopBulletTrig::touch(CH1_bullet& bullet) { bullet.destroy(); }

VORSA_OBJECT(CH1_KILLHER);
VORSA_OBJECT(CH1_gunPickUp);
VORSA_OBJECT(CH1_aGun);
VORSA_OBJECT(CH1_gun);
VORSA_OBJECT(CH1_bullet);
VORSA_OBJECT(CH1_stopBulletTrig);

} // namespace chapter1
