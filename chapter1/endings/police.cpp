// Ending 1: John shot the girl. The car stands where he left it, and a trooper walks up to it
// with the siren going.

#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"

namespace chapter1 {

namespace {
/// Where the trooper stands when there is no car to walk up to.
constexpr double roadY = 600;
constexpr int sirenPriority = 20;
} // namespace

void CH1_ending01::step() {
    --countdown;
    ++flash;
    auto& w = world();
    if (countdown == officerAt) {
        const auto* car = first<CH1_endingCar>();
        create<CH1_cop>(w.roomWidth(), car ? car->y : roadY);
    }
    if (countdown == fadeAt) create<CH1_fadeToBlack>(0, 0);
    if (const auto* fade = first<CH1_fadeToBlack>(); fade && fade->alpha >= 1)
        w.goTo(rm_CH1_gameOver);
}

void CH1_ending01::draw() {
    // The light goes over the road, the cars and the trees as light; the bar is the lamps.
    drawSprite(spr_CH1_cruiserGlow, flash, 0, 0).blend = engine::Blend::additive;
    drawSprite(spr_CH1_cruiserBar, flash, barX, barY);
}

void CH1_cop::created() {
    sprite = spr_CH1_cop;
    depth = -5;
    frameSpeed = 0.5;
    auto& s = world().sound();
    s.play(sfx_CH1_cop, true, sirenPriority);
    s.setGain(sfx_CH1_cop, 1);
}

void CH1_cop::step() {
    if (stopped) return;
    if (x < stopsLeftOf) {
        stopped = true;
        setSpeed(0);
        frameSpeed = 0;
        frame = 0;
        return;
    }
    setMotion(pace, 180);
}

void CH1_cop::draw() {
    const double rise = static_cast<int>(frame) % 2 == 1 ? lensRise : 0;
    drawSprite(spr_CH1_copTorch, 0, x + lensX, y + lensY - rise).blend = engine::Blend::additive;
    drawSelf();
}

VORSA_OBJECT(CH1_ending01);
VORSA_OBJECT(CH1_cop);

} // namespace chapter1
