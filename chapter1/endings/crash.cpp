// Ending 2: John shot the clown. On the drive home Mike is standing in the headlights; the car
// swerves off the road into a birch on the verge.

#include "chapter1/lines.hpp"
#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"

#include "shell/pad.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace chapter1 {

namespace {
constexpr int cryPriority = 20, crashPriority = 20;
constexpr int boyCrySlot = 33;
/// The background layer that carries the road.
constexpr std::string_view roadLayer = "road";
/// The wreck's steam rises in two puffs that take turns.
constexpr int steamTurn = 4;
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
        if (swerving == 0) aimAtBirch();
        if (swerving == strikeStep) hitBirch();
        if (!struck()) {
            if (!s.playing(sfx_CH1_carSwerve)) s.play(sfx_CH1_carSwerve, true);
            shell::ZQ_rumble(w, shake);
        }
        if (std::hypot(crashX - x, crashY - y) <= pace) {
            x = crashX;
            y = crashY;
            setSpeed(0);
        } else {
            moveToward(crashX, crashY, pace);
        }
        if (struck()) {
            const int since = swerving - strikeStep;
            frame = since == 0                ? strike
                    : since == 1              ? rockBack
                    : (since / steamTurn) % 2 ? wreckB
                                              : wreckA;
        } else if (--flip <= 0) {
            frame = static_cast<int>(frame) == swerveA ? swerveB : swerveA;
            flip = 4;
        }
        if (struck() && swerving - strikeStep == jolt) shell::ZQ_rumble(w, 0);
        if (struck() && swerving - strikeStep >= wreckHeld && !exists<CH1_fadeToBlack>())
            create<CH1_fadeToBlack>(0, 0);
        ++swerving;
    }
    if (const auto* fade = first<CH1_fadeToBlack>(); fade && fade->alpha >= 1) {
        shell::ZQ_rumble(w, 0);
        s.stopAll();
        s.play(sfx_CH1_killed, false, crashPriority);
        w.goTo(rm_CH1_gameOver);
    }
}

/// The car runs straight at its end point, so where it will be when it meets the trunk is known
/// from the swerve's first step.
void CH1_ending2_car::aimAtBirch() {
    const double far = std::hypot(crashX - x, crashY - y);
    strikeStep = std::max(0, static_cast<int>(std::ceil((far - strikesWithin) / pace)));
    const double run = std::min(far, pace * strikeStep);
    strikeX = x + (far > 0 ? (crashX - x) / far * run : 0);
    strikeY = y + (far > 0 ? (crashY - y) / far * run : 0) - climb * strikeStep;
}

/// The drive stops dead: the road, the trees going by and any still to come. The tyres fall
/// silent under the smash, and the horn, jammed on, dies away over the wreck.
void CH1_ending2_car::hitBirch() {
    auto& w = world();
    w.sound().stop(sfx_CH1_carSwerve);
    w.sound().play(sfx_CH1_carCrash, false, crashPriority);
    shell::ZQ_rumble(w, 1);
    if (auto* layer = w.layer(roadLayer)) layer->hspeed = 0;
    w.each<CH1_tree>([](CH1_tree& tree) { tree.setSpeed(0); });
    w.destroy<CH1_treeSpawn>();
}

void CH1_ending2_car::draw() {
    if (strikeStep < 0) {
        drawSelf();
        return;
    }
    // The birch comes down the road at the road's pace to stand where the car will strike it;
    // the car climbs off the road toward it.
    const bool hit = static_cast<int>(frame) >= strike;
    const int toGo = std::max(0, strikeStep - swerving);
    if (hit)
        drawSprite(sprite, frame, strikeX, strikeY);
    else
        drawSprite(sprite, frame, x, y - climb * swerving);
    drawSprite(spr_CH1_crashBirch, hit ? 1 : 0, strikeX + birchX - CH1_tree::drivePace * toGo,
               strikeY + birchY);
}

VORSA_OBJECT(CH1_ending2_car);

} // namespace chapter1
