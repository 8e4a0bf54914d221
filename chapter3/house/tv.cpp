/*
 * Plays a neighbour's television as a single instance that changes its type in place. The house
 * front picks the first programme by the day and creates it at the screen's top left. On the third
 * day that is the snow, which counts down, turns into a programme drawn from `hops`, and is turned
 * back by that programme's own `step`. A change keeps the position but relies on the new type's
 * `created` to set picture, depth and count. Since every programme derives from `CH3_CL_TVchans`,
 * the house can clear its screen without knowing what is on.
 */
#include "chapter3/house/tv.hpp"

#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/house.hpp"
#include "assets/kit.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr double pictureScale = 6.75;
/// The programmes lie in front of the house and under the scanlines; the snow lies over them.
constexpr double programmeDepth = shell::scanlineDepth + 20;
// Smaller depths lie nearer: the programme at +20 covers the house at +25, and the snow at -20
// also covers the scanlines. Raising the programme's depth past the house's would hide it behind
// the front.
constexpr double houseDepth = shell::scanlineDepth + 25;
constexpr double snowDepth = shell::scanlineDepth - 20;

// Sets every drawing field afresh, because the instance may just have been snow, with another
// sprite and a depth in front of the scanlines. The frame goes back to 0 so that a new picture
// starts at its beginning.
void tune(engine::Instance& on, engine::SpriteId picture, double speed) {
    on.sprite = picture;
    on.frame = 0;
    on.frameSpeed = speed;
    on.xscale = on.yscale = pictureScale;
    on.depth = programmeDepth;
}

using engine::Type;
/// What the hopping set may come to after the snow: the programmes with an end twice each,
/// and the first two mornings' shows once, which then stay on for as long as John looks.
const std::array<Type, 20> hops{
    Type::of<CH3_CL_AmyChan>(),        Type::of<CH3_CL_AmyChan>(),
    Type::of<CH3_CL_motherChan>(),     Type::of<CH3_CL_motherChan>(),
    Type::of<CH3_CL_coveChan1>(),      Type::of<CH3_CL_coveChan1>(),
    Type::of<CH3_CL_coveChan2>(),      Type::of<CH3_CL_coveChan2>(),
    Type::of<CH3_CL_killChan>(),       Type::of<CH3_CL_killChan>(),
    Type::of<CH3_CL_GaryChan>(),       Type::of<CH3_CL_GaryChan>(),
    Type::of<CH3_CL_newsChan>(),       Type::of<CH3_CL_newsChan>(),
    Type::of<CH3_CL_weatherChan>(),    Type::of<CH3_CL_weatherChan>(),
    Type::of<CH3_CL_preacherChan>(),   Type::of<CH3_CL_preacherChan>(),
    Type::of<CH3_CL_JumpStreetChan>(), Type::of<CH3_CL_WMIII>(),
};

// The channel is no longer its old type after this, so callers do nothing more with it in that
// step.
void backToSnow(engine::Instance& channel) {
    channel.world().changeType<CH3_CL_TVstatic>(channel, true);
}

} // namespace

void CH3_CL_TVstatic::created() {
    auto& rng = world().random();
    sprite = spr_static;
    frameSpeed = 0;
    xscale = yscale = pictureScale;
    depth = snowDepth;
    windowX = windowY = 0;
    constexpr int shortest = 8, longest = 30;
    count = rng.range(shortest, longest);
    // Both ends of `range` can come up, hence the size less one: 0 to 19 for 20 entries. A
    // programme listed twice has 1 chance in 10, and the two listed once have 1 in 20 each, so 1
    // hop in 10 ends the hopping.
    next = hops[static_cast<std::size_t>(rng.range(0, static_cast<int>(hops.size()) - 1))];
}

void CH3_CL_TVstatic::step() {
    auto& rng = world().random();
    windowX = rng.range(0, lastX);
    windowY = rng.range(0, lastY);
    // Counted down before the test, so a count of 8 gives way on the eighth step.
    if (--count <= 0) world().changeType(*this, next, true);
}

void CH3_CL_TVstatic::draw() {
    auto& snow = drawSprite(spr_static, 0, x, y);
    snow.part = true;
    snow.partLeft = windowX;
    snow.partTop = windowY;
    snow.partWidth = windowW;
    snow.partHeight = windowH;
    snow.xscale = snow.yscale = pictureScale;
    snow.colour = engine::white;
    snow.alpha = 1;
}

void countedChannel::created() {
    // `created` runs on a finished object, not in a constructor, so these calls reach the derived
    // programme's picture and speed.
    tune(*this, picture(), frames());
    constexpr int shortest = 15, longest = 45;
    count = world().random().range(shortest, longest);
}

void countedChannel::step() {
    if (--count <= 0) backToSnow(*this);
}

// These three have no `step` to count them down, so they stay until the house goes. A speed of 0
// holds the lost signal on its first frame.
void CH3_CL_JumpStreetChan::created() { tune(*this, spr_CH3_CL_JumpStreetChan, 1); }
void CH3_CL_WMIII::created() { tune(*this, spr_CH3_CL_WMIII, 0.5); }
void CH3_CL_signalLost::created() { tune(*this, spr_CH3_CL_signalLost, 0); }

void CH3_CL_AmyChan::created() {
    tune(*this, spr_CH3_CL_AmyChan, 1);
    lastShown = false;
}

void CH3_CL_AmyChan::step() {
    // Her last picture is seen for a step before the snow takes it.
    if (lastShown) {
        backToSnow(*this);
        return;
    }
    const auto* info = world().sprite(sprite);
    // Frames count from 0, so a picture of 10 is at its last from 9 on; `>=` also catches a
    // fractional frame past it. If the sprite has no info, the flag stays false and she stays on.
    if (info && frame >= info->frames - 1) lastShown = true;
}

engine::SpriteId CH3_CL_motherChan::picture() const { return spr_CH3_CL_motherChan; }
engine::SpriteId CH3_CL_coveChan1::picture() const { return spr_CH3_CL_coveChan1; }
engine::SpriteId CH3_CL_coveChan2::picture() const { return spr_CH3_CL_coveChan2; }
engine::SpriteId CH3_CL_killChan::picture() const { return spr_CH3_CL_killChan; }
engine::SpriteId CH3_CL_GaryChan::picture() const { return spr_CH3_CL_GaryChan; }
engine::SpriteId CH3_CL_newsChan::picture() const { return spr_CH3_CL_newsChan; }
engine::SpriteId CH3_CL_weatherChan::picture() const { return spr_CH3_CL_weatherChan; }
engine::SpriteId CH3_CL_preacherChan::picture() const { return spr_CH3_CL_preacherChan; }

// Rolled anew each step: 1 shows frame 1, and 2 to 6 show frame 0. The base step comes last
// because it may turn the instance into snow, whose frame should not be set from here.
void CH3_CL_coveChan1::step() {
    constexpr int oneIn = 6;
    frame = world().random().range(1, oneIn) == 1 ? 1 : 0;
    countedChannel::step();
}

void CH3_CL_coveChan2::step() {
    constexpr int sevenths = 7;
    const int roll = world().random().range(1, sevenths);
    // Of seven equal rolls, 1 gives frame 0, 7 gives frame 2, and the five between give frame 1.
    frame = roll == 1 ? 0 : roll == sevenths ? 2 : 1;
    countedChannel::step();
}

void neighbourHouse::created() {
    const int day = ch3(world()).DAY;
    constexpr int lastMorning = 4;
    show(front(), pictureScale, houseDepth);
    frame = day == lastMorning ? 1 : 0;
    auto& w = world();
    // The west house works these out from its own place: standing at 480, 360 it gives 351.75,
    // 238.5. The east house gives 574, 365 wherever it stands.
    const double sx = screenX(), sy = screenY();
    switch (day) {
    case 2:
        w.create<CH3_CL_WMIII>(sx, sy);
        break;
    case 3:
        w.create<CH3_CL_TVstatic>(sx, sy);
        break;
    case lastMorning:
        w.create<CH3_CL_signalLost>(sx, sy);
        break;
    // Takes the first day and any other value outside 2 to 4, so the screen is not left empty.
    default:
        w.create<CH3_CL_JumpStreetChan>(sx, sy);
        break;
    }
}

// The house keeps no pointer to its programme, whose type may have changed many times since;
// destroying by the common base takes whichever is on.
void neighbourHouse::destroyed() { world().destroy<CH3_CL_TVchans>(); }

engine::SpriteId CH3_CL_W_house::front() const { return spr_CH3_CL_W_house; }
engine::SpriteId CH3_CL_E_house::front() const { return spr_CH3_CL_E_house; }

void tvWindow::created() {
    sprite = spr_zone;
    depth = 0;
}

// The two windows differ only in the house they name; the reach of 30 px comes from `tvWindow`.
engine::Type CH3_W_TVtrig::picture() const { return Type::of<CH3_CL_W_house>(); }
engine::Type CH3_E_TVtrig::picture() const { return Type::of<CH3_CL_E_house>(); }

VORSA_OBJECT(CH3_CL_TVchans);
VORSA_OBJECT(CH3_CL_TVstatic);
VORSA_OBJECT(countedChannel);
VORSA_OBJECT(CH3_CL_JumpStreetChan);
VORSA_OBJECT(CH3_CL_WMIII);
VORSA_OBJECT(CH3_CL_signalLost);
VORSA_OBJECT(CH3_CL_AmyChan);
VORSA_OBJECT(CH3_CL_motherChan);
VORSA_OBJECT(CH3_CL_coveChan1);
VORSA_OBJECT(CH3_CL_coveChan2);
VORSA_OBJECT(CH3_CL_killChan);
VORSA_OBJECT(CH3_CL_GaryChan);
VORSA_OBJECT(CH3_CL_newsChan);
VORSA_OBJECT(CH3_CL_weatherChan);
VORSA_OBJECT(CH3_CL_preacherChan);
VORSA_OBJECT(neighbourHouse);
VORSA_OBJECT(CH3_CL_W_house);
VORSA_OBJECT(CH3_CL_E_house);
VORSA_OBJECT(tvWindow);
VORSA_OBJECT(CH3_W_TVtrig);
VORSA_OBJECT(CH3_E_TVtrig);

} // namespace chapter3
