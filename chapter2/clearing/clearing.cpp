#include "chapter2/clearing/clearing.hpp"

#include "chapter2/clipping.hpp"

#include "kit/player.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

/// Depth of the scorched ring: on the ground, under everyone who stands on it.
constexpr double groundDepth = 900;
/// The fire licks at half the step rate.
constexpr double flameSpeed = 0.5;

void show(engine::Instance& i) { i.alpha = 1; }

/// What the clipping's last line turns: the bodies burnt, the fire up, the robed one and the
/// girl stood in it.
void revealClearing(engine::World& w) {
    w.each<CH2_bodies>([](CH2_bodies& b) { b.frame = CH2_bodies::revealedFrame; });
    w.each<CH2_flamesAtBodies>(&show);
    w.each<CH2_cultist>(&show);
    w.each<CH2_theGirl>(&show);
}

const shell::Fill revealFill{clearingReveal(), ClearingReveal{.reveal = &revealClearing}};

} // namespace

void CH2_bodies::created() {
    sprite = spr_CH2_bodies;
    frameSpeed = 0;
    frame = hiddenFrame;
    depth = groundDepth;
}

void CH2_bodies::step() {
    if (stage == Stage::unseen && static_cast<int>(frame) == revealedFrame) {
        stage = Stage::revealed;
        agonyTrig = 1;
        agonyCount = 0;
    }
    if (stage == Stage::unseen) return;
    if (agonyCount < agonyAfter) {
        ++agonyCount;
        return;
    }
    stage = Stage::agony;
    if (!world().exists<CH2_cine_JohnInAgony>()) create<CH2_cine_JohnInAgony>(0, 0);
}

void CH2_flamesAtBodies::created() {
    sprite = spr_CH2_flamesAtBodies;
    alpha = 0;
    frameSpeed = flameSpeed;
    depth = -y;
}

void CH2_cultist::created() {
    sprite = spr_CH2_cultist;
    frameSpeed = 0;
    depth = -y;
    if (world().room() == rm_CH2_bodies) alpha = 0;
}

void CH2_theGirl::created() {
    sprite = spr_CH2_theGirl;
    frameSpeed = 0;
    depth = -y;
    if (world().room() == rm_CH2_bodies) alpha = 0;
}

engine::SpriteId CH2_cine_JohnInAgony::picture() const { return spr_CH2_cine_JohnInAgony; }

// The reveal's music goes on under it: nothing is stopped.
void CH2_cine_JohnInAgony::opening() { world().sound().play(tunes_haunter); }

void CH2_cine_JohnInAgony::reached(int f) {
    if (f == cue("agony")) play(sfx_CH2_johnInAgony);
}

void CH2_cine_JohnInAgony::finish() {
    auto& w = world();
    w.sound().stopAll();
    w.goTo(rm_CH2_hell01);
    handBack();
    if (auto* john = kit::player(w)) {
        john->x = hellX;
        john->y = hellY;
    }
}

bool agonyScare(const engine::World& world) { return world.exists<CH2_cine_JohnInAgony>(); }

VORSA_OBJECT(CH2_bodies);
VORSA_OBJECT(CH2_flamesAtBodies);
VORSA_OBJECT(CH2_cultist);
VORSA_OBJECT(CH2_theGirl);
VORSA_OBJECT(CH2_cine_JohnInAgony);

} // namespace chapter2
