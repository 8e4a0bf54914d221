// Ending 2: John shot the clown. On the drive home Mike is standing in the headlights; the car
// swerves off the road into the trees.

#include "chapter1/lines.hpp"
#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"

#include "shell/pad.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"

#include <cmath>

namespace chapter1 {

namespace {
constexpr int cryPriority = 20, crashPriority = 20;
constexpr int boyCrySlot = 33;
} // namespace

void CH1_ending2_car::created() {
    sprite = spr_CH1_endingCrash;
    depth = 0;
    frame = driving;
    frameSpeed = 0;
}

void CH1_ending2_car::step() {
    ++count;
    auto& w = world();
    auto& s = w.sound();
    if (count == boyAt) {
        s.stopAll();
        w.destroy<CH1_epilogueMonologue>();
        frame = boyInTheRoad;
        if (const auto cry = voice(w, boyCrySlot); cry.valid()) {
            s.play(cry, false, cryPriority);
            s.setGain(cry, 1);
        }
    }
    if (count == swerveAt) frame = swerveA;
    if (count >= swervingFrom) {
        if (!s.playing(sfx_CH1_carSwerve)) s.play(sfx_CH1_carSwerve, true);
        shell::ZQ_rumble(w, shake);
        if (std::hypot(crashX - x, crashY - y) <= pace) {
            x = crashX;
            y = crashY;
            setSpeed(0);
        } else {
            moveToward(crashX, crashY, pace);
        }
        if (--flip <= 0) {
            frame = static_cast<int>(frame) == swerveA ? swerveB : swerveA;
            flip = 4;
        }
        if (std::hypot(crashX - x, crashY - y) < within && !exists<CH1_fadeToBlack>())
            create<CH1_fadeToBlack>(0, 0);
    }
    if (const auto* fade = first<CH1_fadeToBlack>(); fade && fade->alpha >= 1) {
        shell::ZQ_rumble(w, 0);
        s.stopAll();
        s.play(sfx_CH1_killed, false, crashPriority);
        s.play(sfx_CH1_carCrash, false, crashPriority);
        w.goTo(rm_CH1_gameOver);
    }
}

VORSA_OBJECT(CH1_ending2_car);

} // namespace chapter1
