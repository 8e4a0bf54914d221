/*
 * Runs the clown and the buffers around him. A buffer's touch stores the way John came in the
 * clown's approach, and the clown's step() turns that into motion, frames and music.
 */
#include "chapter1/road/clown.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/props.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

/// Where the nose falls on the secret road.
constexpr double noseX = 1098, noseY = 1020, noseDepth = 10;
constexpr double clownDepth = 25;

} // namespace

void CH1_clown::created() {
    sprite = spr_CH1_clown;
    frameSpeed = 0;
    depth = clownDepth;
}

void CH1_clown::step() {
    if (approach == standing) {
        sprite = spr_CH1_clown;
        setSpeed(0);
    } else {
        sprite = spr_CH1_clownrun;
        // Direction is in degrees: 180 runs left, 0 runs right.
        setMotion(pace, approach == fromRight ? 180 : 0);
        // Frames are turned by hand since frameSpeed is 0: the picture changes on every fourth
        // running step, by which time he has been given a pace of 20 four times.
        if (++runframe >= stepsPerFrame) {
            runframe = 0;
            frame += 1;
        }
    }
    // Checked on each step, so the music returns once the laugh ends, provided a clown is still
    // there to check.
    if (playing(sfx_CH1_clownlaugh))
        world().sound().pause(tunes_CH1_moonlight);
    else
        world().sound().resume(tunes_CH1_moonlight);
}

void CH1_clownbuffer::created() { kit::takeZoneShape(*this); }

void CH1_clownbuffer::touch(kit::Player&) {
    auto& w = world();
    const CH1_clown::Approach way = approach();
    // The buffer on his east side sends him west only while he is there to run.
    if (way != CH1_clown::fromRight || w.exists<CH1_clown>()) {
        w.each<CH1_clown>([&](CH1_clown& c) { c.approach = way; });
        if (w.room() == rm_CH1_roadSECRET) w.create<CH1_nose>(noseX, noseY, noseDepth);
        ch1(w).CH1_FOUNDCLOWN = 1;
        play(sfx_CH1_clownlaugh);
    }
    // Takes away every buffer, this one included, even when the branch above was skipped.
    w.destroy<CH1_clownbuffer>();
}

VORSA_OBJECT(CH1_clown);
VORSA_OBJECT(CH1_clownbuffer);
VORSA_OBJECT(CH1_clownbufferUP);
VORSA_OBJECT(CH1_clownbufferLEFT);
VORSA_OBJECT(CH1_clownbufferRIGHT);

} // namespace chapter1
