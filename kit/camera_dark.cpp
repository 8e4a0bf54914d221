/*
 * Keeps the room dark until the cross fires a shot that lights it briefly. CameraDarkness owns the
 * opacity, the recharge and the count of still steps, while DarknessCopy redraws the player, or
 * the body once no player is left, just in front of the sheet with the same opacity.
 */
#include "kit/camera_dark.hpp"

#include "kit/player.hpp"
#include "kit/walker.hpp"

#include "engine/world.hpp"

namespace kit {

namespace {

constexpr double lit = 0, halfLit = 0.5, dark = 1;
/// The countdown at which the shot's full light gives way to half light.
constexpr int halfFrom = 3;
constexpr int shutterPriority = 10;

} // namespace

// Counting down from 5, the steps give 0, 0, 0.5, 0.5, 0.5 and then 1.
double flashOpacity(int flash) {
    if (flash > halfFrom) return lit;
    return flash > 0 ? halfLit : dark;
}

void CameraDarkness::created() {
    sprite = sheet();
    frameSpeed = 0;
    xscale = yscale = sheetScale;
    depth = layer();
    alpha = dark;
    if (const Player* p = first<Player>(); p && !world().exists(copy()))
        world().create(copy(), p->x, p->y);
}

void CameraDarkness::step() {
    depth = layer();
    const Player* p = first<Player>();
    if (!p) return;
    const bool held = crossHeld(world());

    if (lightsReturn()) {
        lightsBack();
        world().destroy(copy());
        destroy();
        return;
    }
    scenes();
    // scenes(), like effects() below, may end this object, so nothing more is touched after that.
    if (!alive()) return;
    if (i < lifeHeld) ++i;

    auto& snd = world().sound();
    if (loaded()) {
        // input stays 1 until the cross is let go, so one press gives one shot. A press begun
        // during the recharge and still held fires when it ends.
        if (held && input == 0 && recharge <= 0) {
            flash = flashFrom;
            snd.stop(shutter());
            shot();
            input = 1;
            if (i > effectsAfter) effects();
            if (!alive()) return;
            recharge = rechargeSteps;
            alpha = lit;
            snd.play(shutter(), false, shutterPriority);
        } else if (!held) {
            input = 0;
        }
        if (recharge > 0) --recharge;
    }

    // The player may have gone with what a shot called up.
    p = first<Player>();
    if (input == 0 && p && p->moving == 0) {
        if (++t == whispersAfter) stillTooLong();
    } else {
        movedAgain();
        t = 0;
    }

    if (snd.playing(shutter()) || recharge > 0) {
        alpha = flashOpacity(flash);
        if (flash > 0) --flash;
    }
}

void DarknessCopy::created() {
    if (const auto* sheet = first<CameraDarkness>()) depth = sheet->depth - overSheet;
    frameSpeed = 0;
    lookLikePlayer();
}

void DarknessCopy::lookLikePlayer() {
    const Player* p = first<Player>();
    if (!p) return;
    sprite = p->sprite;
    frame = p->frame;
    xscale = p->xscale;
    yscale = p->yscale;
    angle = p->angle;
}

// Follows at the end of the step, to copy the place and picture the player has by then.
void DarknessCopy::endStep() {
    if (const Player* p = first<Player>()) {
        lookLikePlayer();
        x = p->x;
        y = p->y;
    } else if (const auto* fallen = world().first(body())) {
        sprite = bodyPicture();
        frame = 0;
        xscale = yscale = 1;
        angle = 0;
        x = fallen->x;
        y = fallen->y;
    }
    if (const auto* sheet = first<CameraDarkness>()) {
        depth = sheet->depth - overSheet;
        alpha = hidden() ? 0 : sheet->alpha;
    }
}

} // namespace kit
