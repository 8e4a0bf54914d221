/*
 * Moves the sheet ghost of the first stage and the shadows that hunt John beside her. A shadow
 * reaches its surroundings only through its ShadowBinding, which says what a catch does and which
 * mark stops the shadows, so the same step() and touch() serve whatever binding is set.
 */
#include "chapter1/attic/sheet.hpp"

#include "chapter1/attic/fight.hpp"
#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "assets/chapter1/sprites.hpp"

#include <cmath>

#include "kit/player.hpp"

namespace chapter1 {

VORSA_OBJECT(CH1_sheetGirl);
VORSA_OBJECT(CH1_shadow);
VORSA_OBJECT(CH1_shadowAttic);

const ShadowBinding& ownShadowBinding() {
    static const ShadowBinding own{};
    return own;
}

const ShadowBinding& atticShadows() {
    static const ShadowBinding attic{
        .kills = [](engine::Instance& shadow, kit::Player&) { shadowKill(shadow); },
        .killMark = [](engine::World& w) -> int& { return ch1(w).CH1_SHADOWKILL; }};
    return attic;
}

void shadowTouch(engine::Instance& shadow, const ShadowBinding& binding, kit::Player& player) {
    if (!player.spared()) kit::killBy(binding.kills, shadow, player);
}

void CH1_sheetGirl::created() {
    const CH1State& s = ch1(world());
    // Past the first stage the ghost takes herself out of the room, as the girl has already come
    // from under the sheet.
    if (s.CH1_BOSSWIN == 1 || s.CH1_GIRLBOSS > girlBoss::begun) {
        destroy();
        return;
    }
    sprite = spr_CH1_sheetGirl;
    frameSpeed = 0;
}

void CH1_sheetGirl::step() {
    depth = -y;
    if (!touching<kit::Cross>()) hurt = false;
    if (flip < 1) {
        xscale = -xscale;
        flip = flipEvery;
    } else {
        // Under the cross the count falls by hurtFlipPace, which changes how often she flips.
        flip -= hurt ? hurtFlipPace : 1;
    }
    if (auto* fight = first<CH1_BOSSgirlHANDLER>(); fight && litCrossOn(*this)) {
        fight->hurt(*this);
        hurt = true;
    }
    frameSpeed = hurt ? 1 : 0;
    if (!hurt) frame = 0;
}

void CH1_sheetGirl::destroyed() { world().destroy<CH1_shadow>(); }

void CH1_shadow::created() {
    sprite = spr_CH1_shadow;
    // A catch leaves the mark at 1; without this reset a new shadow would stand still for good.
    if (binding->killMark) binding->killMark(world()) = 0;
}

void CH1_shadowAttic::created() {
    // Set before the base's created(), which clears the mark through the binding.
    binding = &atticShadows();
    CH1_shadow::created();
}

void CH1_shadow::step() {
    x = std::round(x);
    y = std::round(y);
    depth = -y;
    const kit::Player* john = first<kit::Player>();
    if ((binding->killMark && binding->killMark(world()) == 1) || !john) {
        setSpeed(0);
        return;
    }
    ++beat;
    if (!moving && beat > standSteps) {
        moving = true;
        beat = 1;
    }
    if (!moving) {
        visible = true;
        setSpeed(0);
        return;
    }
    moveToward(john->x, john->y, pace);
    // A move starts at beat 1, so the first blinkEvery beats are unseen, the next blinkEvery seen,
    // and so on in turn.
    visible = ((beat - 1) / blinkEvery) % 2 == 1;
    if (beat >= moveSteps) {
        moving = false;
        beat = 0;
    }
}

void CH1_shadow::touch(kit::Player& john) { shadowTouch(*this, *binding, john); }

} // namespace chapter1
