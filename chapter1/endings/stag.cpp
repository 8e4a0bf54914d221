// Ending 4: John shot the deer. Another runs into the car on the drive home, and crawling from
// the wreck he meets what the deer was.

#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"
#include "chapter1/woods/deer.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {
constexpr double deerEntryX = -58, deerEntryY = 704;
constexpr int shakeSteps = 15;
} // namespace

// The count rises by one a step, so it equals deerAt on a single step and one deer is sent. The
// strike is looked for on each step, and the room changes once it reports itself done.
void CH1_ending04::step() {
    auto& w = world();
    auto& s = w.sound();
    if (count == deerAt) {
        // Everything is silenced before the appearance sound starts; in the other order this call
        // would cut that sound off too.
        s.stopAll();
        w.destroy<CH1_epilogueMonologue>();
        s.setGain(tunes_CH1_twilightZoneFULL, 1);
        s.stop(tunes_CH1_twilightZoneFULL);
        s.play(sfx_CH1_deerAppear);
        create<CH1_L_deer>(deerEntryX, deerEntryY);
    }
    // He wakes in the wreck as the strike's last lamp has died on the bark.
    if (const auto* strike = first<CH1_deerStrike>(); strike && strike->done())
        w.goTo(rm_CH1_demonDeer);
    ++count;
}

void CH1_L_deer::created() {
    sprite = spr_CH1_deer;
    frameSpeed = 0;
    frame = CH1_deer::runA;
    xscale = -1; // the picture faces left; this one runs right
    setMotion(pace, 0);
}

void CH1_L_deer::step() {
    depth = -y;
    runFrames(*this, runCycle);
}

void CH1_L_deer::touch(CH1_endingCar&) {
    create<CH1_plainBlack>(0, 0);
    create<CH1_deerStrike>(0, 0);
    // As with the deer's entrance, the silence comes ahead of the crash so that the crash is
    // heard.
    world().sound().stopAll();
    play(sfx_CH1_carCrash);
    destroy();
}

void CH1_deerStrike::created() {
    sprite = spr_CH1_deerStrike;
    depth = overTheDark;
    frameSpeed = 1;
}

void CH1_deerStrike::step() {
    // Stops the animation on its last picture instead of letting it wrap. With 10 pictures last is
    // 9: at frame 8, 8 + 1 reaches 9, so the frame is pinned there and the speed drops to 0.
    // Without sprite info last is 0, and it settles on picture 0 at once.
    const auto* info = world().sprite(sprite);
    const int last = info ? info->frames - 1 : 0;
    if (frame + frameSpeed >= last) {
        frame = last;
        frameSpeed = 0;
    }
}

void CH1_reckdJohn::created() {
    sprite = spr_CH1_reckdJohn;
    depth = 0;
    frameSpeed = crawlFrames;
}

void CH1_reckdJohn::step() {
    // He lies still through both the rising and the charge, which keeps him in the charging deer's
    // path.
    if (exists<CH1_demonDeer01>() || exists<CH1_demonDeer02>()) {
        setSpeed(0);
        frameSpeed = 0;
        return;
    }
    frameSpeed = crawlFrames;
    setMotion(crawl, 270);
}

void CH1_DEMONDEER::created() {
    sprite = spr_CH1_demonDeerSleep;
    frameSpeed = 0;
}

void CH1_DEMONDEER::step() {
    depth = -y;
    const auto* john = first<CH1_reckdJohn>();
    // Down the screen is larger y, and John crawls down towards the sleeper. Were y 500 and
    // wakesWithin 100, it would wake once he reached 400.
    if (john && john->y >= y - wakesWithin) world().changeType<CH1_demonDeer01>(*this, true);
}

void CH1_demonDeer01::created() {
    sprite = spr_CH1_demonDeerRise;
    frame = 0;
    frameSpeed = 0.5;
    world().sound().stopAll();
    play(sfx_CH1_demonDeer);
}

void CH1_demonDeer01::step() {
    depth = -y;
    auto& w = world();
    // The strength is cos(0.15 * t): 1 at t = 0, about 0.07 at t = 10, and a plain 0 from t = 15
    // on.
    shell::ZQ_rumble(w, t < shakeSteps ? std::cos(0.15 * t) : 0);
    ++t;
    if (timer <= 0) {
        // The pad is stilled before the change of type, because the charge sends no rumble value
        // of its own and a timer shorter than the shake would leave the last one standing.
        shell::ZQ_rumble(w, 0);
        w.changeType<CH1_demonDeer02>(*this, true);
        return;
    }
    --timer;
}

void CH1_demonDeer02::created() {
    sprite = spr_CH1_demonDeerCharge;
    depth = -y;
    frameSpeed = 0.5;
    setMotion(pace, 180);
}

void CH1_demonDeer02::touch(CH1_reckdJohn&) {
    auto& w = world();
    w.sound().stopAll();
    play(sfx_CH1_killed);
    w.goTo(rm_CH1_gameOver);
}

VORSA_OBJECT(CH1_ending04);
VORSA_OBJECT(CH1_L_deer);
VORSA_OBJECT(CH1_deerStrike);
VORSA_OBJECT(CH1_reckdJohn);
VORSA_OBJECT(CH1_DEMONDEER);
VORSA_OBJECT(CH1_demonDeer01);
VORSA_OBJECT(CH1_demonDeer02);

} // namespace chapter1
