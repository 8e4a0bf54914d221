// Ending 3: John shot the fox, and the Quorvane know. The road slows under the car and they come
// out of the trees with torches, and the car stops among them.

#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

/// The background layer that carries the road in the drives.
constexpr std::string_view roadLayer = "road";
constexpr double pitchStep = 0.01;
constexpr double stopsBelow = 2;

struct Arrival {
    double x, y;
};
constexpr Arrival leader{-75, 702};
constexpr Arrival followers[] = {{-147, 594}, {-291, 978}};
constexpr Arrival logs[] = {{-129, 780}, {-213, 690}};

double roadSpeed(const engine::World& w) {
    const auto* scene = w.first<CH1_ending03>();
    return scene ? scene->scroll : 0;
}

void setRoadSpeed(engine::World& w, double speed) {
    if (auto* layer = w.layer(roadLayer)) layer->hspeed = speed;
}

} // namespace

double CH1_ending03::easedScroll(int s) { return std::round(20 * std::cos(0.04 * s) + 20); }

void CH1_ending03::created() {
    scroll = drivePace;
    setRoadSpeed(world(), scroll);
}

void CH1_ending03::step() {
    ++count;
    auto& w = world();
    if (count == gatheringAt) {
        w.destroy<CH1_treeSpawn>();
        create<CH1_cultistSpawn>(0, 0);
    }
    if (count == arrivalAt) {
        create<CH1_cultistBoss>(leader.x, leader.y);
        for (const auto& a : followers) create<CH1_cultist>(a.x, a.y);
        for (const auto& a : logs) create<CH1_flamingLog>(a.x, a.y);
    }
    if (count == fadeAt) create<CH1_fadeToBlack>(0, 0);

    // The music loses its footing while they gather.
    if (count > gatheringAt && exists<CH1_cultistSpawn>() &&
        w.sound().playing(tunes_CH1_twilightZoneFULL)) {
        pitch = w.sound().pitch(tunes_CH1_twilightZoneFULL);
        if (pitch <= 0)
            pitch += pitchStep;
        else if (pitch > 1)
            pitch -= pitchStep;
        else
            pitch += pitchStep * randomInt(-1, 1);
        w.sound().setPitch(tunes_CH1_twilightZoneFULL, pitch);
    }

    // The car slows to a stop, and once stopped it stays so.
    if (count >= easingFrom) {
        if (stopped || scroll <= stopsBelow) {
            stopped = true;
            scroll = 0;
        } else {
            scroll = easedScroll(easing);
        }
        ++easing;
    }
    setRoadSpeed(w, scroll);

    if (const auto* fade = first<CH1_fadeToBlack>(); fade && fade->alpha >= 1)
        w.goTo(rm_CH1_gameOver);
}

void CH1_ending03::draw() {
    drawSprite(spr_CH1_torchGlow, count, 0, 0).blend = engine::Blend::additive;
}

void CH1_roadBorne::step() {
    x = std::round(x + roadSpeed(world()));
    y = std::round(y);
    depth = -y;
}

void CH1_cultist::created() {
    sprite = spr_CH1_cultist;
    frameSpeed = 0.25;
}

void CH1_cultist::step() {
    CH1_roadBorne::step();
    const auto* car = first<CH1_endingCar>();
    xscale = car && car->x < x - turnsPast ? -1 : 1;
    // Once the car stands still among them they close in round it, slow and all at once, and
    // stop an arm's length off its doors.
    const auto* scene = first<CH1_ending03>();
    if (!car || !scene || !scene->stopped) return;
    const double dx = car->x + carMiddleX - x, dy = car->y - y;
    if (std::abs(dx) > keepsOffX) x += std::copysign(closing, dx);
    if (std::abs(dy) > keepsOffY) y += std::copysign(closing, dy);
}

void CH1_cultistBoss::created() {
    sprite = spr_CH1_cultistBoss;
    frameSpeed = 0.25;
}

void CH1_flamingLog::created() {
    sprite = spr_CH1_flamingLog;
    frameSpeed = 0.5;
}

void CH1_cultistSpawn::created() { alarms[0] = choose({15, 20, 30}); }

void CH1_cultistSpawn::alarm(int) {
    create<CH1_cultist>(CH1_treeSpawn::spawnX,
                        randomInt(CH1_treeSpawn::topY, CH1_treeSpawn::bottomY));
    alarms[0] = randomInt(10, 30);
}

VORSA_OBJECT(CH1_ending03);
VORSA_OBJECT(CH1_cultist);
VORSA_OBJECT(CH1_cultistBoss);
VORSA_OBJECT(CH1_flamingLog);
VORSA_OBJECT(CH1_cultistSpawn);

} // namespace chapter1
