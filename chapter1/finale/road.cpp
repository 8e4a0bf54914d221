/*
 * Plays out the last stretch of road according to CH1_ENDING. With 1 to 4 chosen, the trigger
 * stops John, starts a fade and changes room when it is black; with 0 it releases Mike, who chases
 * John. A bullet turns Mike's chase into a limp and sets the ending to 5. Once limping, he calls
 * up the truck by crossing its trigger, and the truck's touch replaces him with a splat that
 * counts down to the fifth ending's room. CH1_endMike's shot field steers this: it selects the
 * movement in step() and gates the truck.
 */
#include "chapter1/finale/road.hpp"

#include "chapter1/lines.hpp"

#include "chapter1/finale/gun.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/road/start.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/props.hpp"
#include "chapter1/woods/sightings.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

constexpr int mikeEnding = 5;
constexpr int hitPriority = 20;
/// The truck comes for the shot Mike from this far west of the road, in its lane.
constexpr double truckX = -330, truckY = 804, truckDepth = -5;
constexpr double splatDepth = 5, bloodDepth = 6;
/// The pad shakes for this many steps after the truck.
constexpr int splatRumbleSteps = 15;
constexpr double splatRumbleRate = 0.15;

} // namespace

engine::RoomId endingRoom(int ending) {
    switch (ending) {
    case 1:
        return rm_CH1_ending01;
    case 2:
        return rm_CH1_ending02;
    case 3:
        return rm_CH1_ending03;
    case 5:
        return rm_CH1_ending05;
    default:
        // Ending 4 shares this branch with any number not listed above.
        return rm_CH1_ending04;
    }
}

void CH1_endMikeTrig::created() {
    kit::takeZoneShape(*this);
    // Outside the final act the trigger removes itself as soon as it is made.
    if (ch1(world()).CH1_ENDDEMO != 1) destroy();
}

void CH1_endMikeTrig::touch(kit::Player& john) {
    auto& w = world();
    const int ending = ch1(w).CH1_ENDING;
    if (ending >= 1 && ending <= 4) {
        // The trigger stays alive in this branch because its endStep() has to watch the fade and
        // change the room. John may touch it on many steps, hence the check for a fade already
        // running.
        john.canmove = 0;
        if (!w.exists<CH1_fadeToBlack>()) w.create<CH1_fadeToBlack>(0, 0);
    } else if (ending == 0) {
        // A fade under way holds Mike back, yet the trigger is used up either way.
        if (!w.exists<CH1_fadeToBlack>()) w.create<CH1_endMike>(mikeX, mikeY);
        destroy();
    }
}

// Looked at after the fade's own step, so the road goes the moment it is black.
void CH1_endMikeTrig::endStep() {
    auto& w = world();
    const CH1_fadeToBlack* fade = w.first<CH1_fadeToBlack>();
    if (!fade || fade->alpha < 1) return;
    const int ending = ch1(w).CH1_ENDING;
    // A fade may belong to something else, such as the splat's with ending 5; the room change is
    // then left to its owner.
    if (ending < 1 || ending > 4) return;
    w.deactivate<CH1_john>();
    w.goTo(endingRoom(ending));
}

void CH1_endMike::created() {
    auto& w = world();
    CH1State& s = ch1(w);
    sprite = spr_CH1_abe;
    frameSpeed = 0;
    s.CH1_DEADDIR = 270;
    w.sound().stop(tunes_CH1_endDemo);
    // Both voices are picked once, here: the cry sounds at once, while flee is kept for the moment
    // the bullet hits.
    cry = choose({voice(w, huntCry6), voice(w, huntCry1), voice(w, huntCry7), voice(w, huntCry2),
                  voice(w, huntCry5), voice(w, huntCry4), voice(w, huntCry3), sfx_CH1_mikeaggro08});
    flee = choose({sfx_CH1_mikeflee01, sfx_CH1_mikeflee02, sfx_CH1_mikeflee03, voice(w, fleeCry3),
                   voice(w, fleeCry4), voice(w, fleeCry5), voice(w, fleeCry2), voice(w, fleeCry1)});
    for (auto sound : {cry, flee})
        if (sound.valid()) setGain(sound, 1);
    if (cry.valid()) play(cry);
}

void CH1_endMike::step() {
    auto& w = world();
    depth = -y;
    // The picture advances once in 4 steps, counted by hand because frameSpeed is 0.
    if (++framecycle >= stepsAFrame) {
        framecycle = 0;
        frame += 1;
    }
    if (shot == 0) {
        if (const kit::Player* john = first<kit::Player>()) moveToward(john->x, john->y, runPace);
        return;
    }
    // Repeated on each step after the hit, since the bullet's removal unfreezes John and he has to
    // stay put until the truck has been.
    shell::ZQ_freezeJohn<CH1_john>(w, false);
    // A drop falls when the count is 0, and the new count sets the gap: 4 takes four steps to run
    // down, so the next drop comes on the fifth. Choices of 1, 4 and 8 give gaps of 2, 5 and 9
    // steps.
    if (bleed == 0) {
        const double dx = choose({-10.0, -5.0, 0.0, 5.0, 10.0});
        const double dy = choose({-10.0, -5.0, 0.0, 5.0, 10.0});
        create<CH1_bloodDrop>(std::round(x + dx), std::round(y + dy), bloodDepth);
        bleed = choose({1, 4, 8});
    } else {
        --bleed;
    }
    // The goal is drawn anew on each step, which makes him weave. Around the ditch at (30, 774) it
    // ranges over x from -20 to 80 and y from 724 to 824.
    const double staggerX = choose({-10.0, -50.0, 0.0, 50.0, 10.0});
    const double staggerY = choose({-10.0, -50.0, 0.0, 50.0, 10.0});
    moveToward(ditchX + staggerX, ditchY + staggerY, limpPace);
}

void CH1_endMike::touch(CH1_bullet& bullet) {
    auto& w = world();
    if (cry.valid()) stop(cry);
    if (flee.valid()) {
        setGain(flee, 1);
        w.sound().play(flee, false, hitPriority);
    }
    // The ending is recorded before the bullet goes, as destroying it hands control back to John.
    ch1(w).CH1_ENDING = mikeEnding;
    // From here step() limps instead of chasing, the truck's trigger answers to him, and roadScare
    // no longer holds.
    shot = 1;
    sprite = spr_CH1_mikeShot;
    w.input().clear();
    bullet.destroy();
    w.destroy<CH1_pauseHANDLER>();
}

void CH1_endMike::touch(kit::Player& john) {
    if (john.spared()) return;
    catchJohn(world(), john);
}

void CH1_endMike::touch(CH1_truck&) {
    world().create<CH1_mikeSplat>(std::round(x), std::round(y));
    world().sound().play(sfx_CH1_killed, false, hitPriority);
    destroy();
}

// The road's truck line takes no notice of John in the final act; it waits for the shot Mike.
void CH1_endMike::touch(CH1_trucktrig& trigger) {
    // While unhurt he crosses the line without effect. The trigger is destroyed with the first
    // truck, so it cannot send another.
    if (shot != 1) return;
    world().create<CH1_truck>(truckX, truckY, truckDepth);
    trigger.destroy();
}

void CH1_bloodDrop::created() {
    sprite = spr_CH1_bloodDrop;
    frameSpeed = 0;
}

void CH1_mikeSplat::created() {
    sprite = spr_CH1_splat;
    frameSpeed = 0;
    depth = splatDepth;
}

void CH1_mikeSplat::step() {
    auto& w = world();
    shell::ZQ_rumble(w, t < splatRumbleSteps ? std::cos(splatRumbleRate * t) : 0);
    ++t;
    // The countdown starts at 75 and is tested before it drops: the fade begins on the 61st step,
    // John and the car vanish on the 71st, and the room changes on the 76th.
    if (countdown == fadeAt) w.create<CH1_fadeToBlack>(0, 0);
    if (countdown == vanishAt) {
        // They are hidden through alpha and stay in the world; John is deactivated only at the
        // room change.
        w.each<kit::Player>([](kit::Player& j) { j.alpha = 0; });
        w.each<CH1_car>([](CH1_car& c) { c.alpha = 0; });
    }
    if (countdown == 0) {
        w.deactivate<CH1_john>();
        w.goTo(rm_CH1_ending05);
        destroy();
        return;
    }
    --countdown;
}

const shell::Fill roadMike{laterMikes(), engine::Type::of<CH1_endMike>()};

VORSA_OBJECT(CH1_endMikeTrig);
VORSA_OBJECT(CH1_endMike);
VORSA_OBJECT(CH1_bloodDrop);
VORSA_OBJECT(CH1_mikeSplat);

namespace {
const shell::Fill roadScare{areaMoments(), Moment{[](const engine::World& w) {
                                const CH1_endMike* mike = w.first<CH1_endMike>();
                                // True only while a Mike who has not been shot is on the road;
                                // with no Mike the null pointer makes it false.
                                return mike && mike->shot == 0;
                            }}};
} // namespace

} // namespace chapter1
