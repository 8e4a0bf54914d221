/*
 * Runs the haunting girl as a state machine: step() calls the handler of her current phase, while
 * the two touch() methods make the jumps that the cross and the player cause. Counters carry her
 * from hidden to stalk, from stun to surround and from surround to lunge; a repel leads to a
 * flight. What differs between modes goes through `binding`, which must be set before
 * CH1_girlNME::created() runs, as that already reads the repel count. The look-alikes are objects
 * of their own that watch her through surrounding() and go when it turns false.
 */
#include "chapter1/house/girl.hpp"

#include "chapter1/death.hpp"
#include "chapter1/house/props.hpp"
#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/state.hpp"
#include "chapter1/moments.hpp"
#include "chapter1/notes.hpp"

#include "kit/player.hpp"
#include "kit/spoken_line.hpp"

#include "shell/pad.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <array>
#include <cmath>

namespace chapter1 {

namespace {

constexpr double girlDepth = -5001;
constexpr double killDepth = -5100;
constexpr double bodyDepth = 5;
constexpr double pictureSpeed = 0.2;
constexpr int firstMarkAtMost = 10;
// haunting.cpp keeps a constant of its own with this value beside its room schedule; change the
// two together.
constexpr int hauntingOver = 6;

/// The cries she may give, slots of the chapter's voice table; one of each is hers for life.
constexpr std::array aggroCries{54, 53, 50, 44, 48, 35, 36, 40, 38, 45};
constexpr std::array fleeCries{49, 46, 39, 43, 41, 47, 52, 42, 51, 37};

/// Her last flight ends beside the attic door, or as soon as she is this close to it.
constexpr double besideDoor = 61;
constexpr double atDoor = 10;

/// The four posts of the ring by `pos`: above, right of, below and left of John.
constexpr std::array<RingPost, 4> ringPosts{{{0, -CH1_girlNME::ring},
                                             {CH1_girlNME::ring, 0},
                                             {0, CH1_girlNME::ring},
                                             {-CH1_girlNME::ring, 0}}};

// The numbering has to agree with `pos` and `ringPosts`: post 2 is ringPosts[1], 150 px right of
// John, and its kind CH1_girlRIGHT gives the same offset from post().
engine::Type ringKind(int post) {
    switch (post) {
    case 1:
        return engine::Type::of<CH1_girlUP>();
    case 2:
        return engine::Type::of<CH1_girlRIGHT>();
    case 3:
        return engine::Type::of<CH1_girlDOWN>();
    default:
        return engine::Type::of<CH1_girlLEFT>();
    }
}

template <std::size_t N>
engine::SoundId drawCry(const engine::Instance& girl, const std::array<int, N>& slots) {
    // N comes from the array, so a list can change length without a change here; ten slots give an
    // index from 0 to 9.
    const int slot = slots[static_cast<std::size_t>(girl.randomInt(0, int(N) - 1))];
    return voice(girl.world(), slot);
}

engine::Box boxOf(const engine::Instance::Bounds& b) { return {b.left, b.top, b.right, b.bottom}; }

void holdJohn(engine::World& w, int canmove) {
    if (auto* john = w.first<kit::Player>()) john->canmove = canmove;
}

} // namespace

void CH1_girlNME::created() {
    sprite = spr_CH1_girlNME;
    frameSpeed = pictureSpeed;
    depth = girlDepth;
    visible = false;
    // When the count is already six she goes before her cries are drawn, so both sounds stay
    // unset; the valid() tests further down allow for that.
    if (binding->repels(*this) >= hauntingOver) {
        destroy();
        return;
    }
    trail.start(*this, firstMarkAtMost);
    aggrosfx = drawCry(*this, aggroCries);
    fleesfx = drawCry(*this, fleeCries);
}

// One place for the clearing up, so the ends of a flight or a kill need not each remove the
// look-alikes and still the pad.
void CH1_girlNME::destroyed() {
    world().destroy<CH1_surroundClone>();
    shell::ZQ_rumble(world(), 0);
    if (binding->cleared) binding->cleared(*this);
}

void CH1_girlNME::step() {
    depth = girlDepth;
    using enum Phase;
    // These are separate tests, not a switch, so a phase set by one handler runs in the same step
    // if its test stands further down: when stuncount is 0, stunStep() sets surround and
    // surroundStep() places the ring at once. Another order would delay such a change by a step.
    if (phase == hidden) hiddenWait();
    if (phase == stalk) stalkStep();
    if (phase == stun) stunStep();
    if (phase == surround && alive()) surroundStep();
    if (phase == flee && alive()) fleeStep();
    if (phase == grab && alive()) grabStep();
    if (phase == grabFlee && alive()) fleeStep();
    if (phase == lunge && alive()) lungeStep();
    // Only her stalking bends the house's music; otherwise it plays true.
    auto& music = world().sound();
    const engine::SoundId tune = binding->tune;
    if (tune.valid() && phase != stalk && music.playing(tune) && music.pitch(tune) != 1)
        music.setPitch(tune, 1);
}

void CH1_girlNME::hiddenWait() {
    visible = false;
    // From 50, fifty steps pass in waiting; the next one sets stalk, and she already moves in it.
    // The cross can cut the wait short by stunning her.
    if (aggro == 0)
        phase = Phase::stalk;
    else
        --aggro;
}

void CH1_girlNME::stalkStep() {
    visible = false;
    if (const kit::Player* john = first<kit::Player>()) moveToward(john->x, john->y, stalkPace);
    trail.step(*this);
    auto& music = world().sound();
    if (const engine::SoundId tune = binding->tune; tune.valid() && music.playing(tune)) {
        // A random walk: from 1 the pitch goes to 0.98, stays, or goes to 1.02. At or below 0 it
        // is nudged up by 0.01 instead, which keeps it from wandering downwards without end.
        pitch += pitch <= 0 ? 0.01 : choose({-0.02, 0.0, 0.02});
        music.setPitch(tune, pitch);
    }
}

void CH1_girlNME::stunStep() {
    setSpeed(0);
    if (stuncount == 0) {
        phase = Phase::surround;
        return;
    }
    visible = stuncount % 2 == 1;
    --stuncount;
}

void CH1_girlNME::surroundStep() {
    setSpeed(0);
    if (const kit::Player* john = first<kit::Player>()) {
        const RingPost mine = ringPosts[static_cast<std::size_t>(pos - 1)];
        x = john->x + mine.dx;
        y = john->y + mine.dy;
        // Fills the three posts she does not hold, and skips a kind that already exists, so the
        // ring is not made anew each step. With pos 2 the kinds above, below and left are created;
        // from then on they follow John by their own step().
        for (int other = 1; other <= 4; ++other) {
            const engine::Type kind = ringKind(other);
            if (other == pos || world().exists(kind)) continue;
            const RingPost at = ringPosts[static_cast<std::size_t>(other - 1)];
            world().create(kind, john->x + at.dx, john->y + at.dy, girlDepth);
        }
    }
    if (surroundkill == 0) {
        phase = Phase::lunge;
        return;
    }
    // She is hidden at 44, 42 and 40 and stays in sight from 38 down. CH1_surroundClone::step()
    // blinks by the same rule, so a change to one alone would give the real girl away.
    visible = !(surroundkill > 38 && surroundkill % 2 == 0);
    --surroundkill;
}

void CH1_girlNME::fleeStep() {
    setSpeed(0);
    visible = true;
    if (lastRepel) {
        lastFlight();
        return;
    }
    y -= fleePace;
    if (y >= fleeTop) return;
    // Called while she still exists, since the callback works through her. From y 200 she passes
    // 170 and 140 and ends at 110, the first value under 136.
    if (binding->fled) binding->fled(*this);
    destroy();
}

int& houseRepels(CH1_girlNME& girl) { return ch1(girl.world()).CH1_GIRLSCORE; }

// repel() counts before the flight starts, so the score read here includes the repel that caused
// it.
void houseTuneBack(CH1_girlNME& girl) {
    if (houseRepels(girl) < hauntingOver && !girl.playing(tunes_spookyhouse))
        girl.play(tunes_spookyhouse, true);
}

void CH1_girlNME::lastFlight() {
    auto& w = world();
    holdJohn(w, 0);
    // Away from the landing she leaves by the top as in a plain flight, but CH1_dooropens is
    // created in place of the `fled` call, with John still held.
    if (w.room() != rm_CH1_2F_entrance) {
        y -= fleePace;
        if (y >= fleeTop) return;
        w.create<CH1_dooropens>(0, 0, kit::lineDepth);
        destroy();
        return;
    }
    // Up on the landing she goes for the attic door herself, and John can only watch.
    CH1_atticdoor* door = first<CH1_atticdoor>();
    // With no door there is nowhere to fly, so John has to be let go here or her removal would
    // leave him held.
    if (!door) {
        holdJohn(w, 1);
        destroy();
        return;
    }
    const double toX = door->x + besideDoor, toY = door->y;
    // Within one pace she is set on the goal, so she cannot overshoot, and the division below has
    // a d above 30, not 0. From 100 px away she stands at 70, 40 and 10, then on the goal, unless
    // the two boxes come within 10 px sooner.
    const bool arrived = engine::distance(x, y, toX, toY) <= fleePace;
    if (arrived) {
        x = toX;
        y = toY;
    } else {
        const double d = engine::distance(x, y, toX, toY);
        x += (toX - x) / d * fleePace;
        y += (toY - y) / d * fleePace;
    }
    if (!arrived && engine::distance(boxOf(bounds()), boxOf(door->bounds())) > atDoor) return;
    door->destroy();
    holdJohn(w, 1);
    destroy();
}

void CH1_girlNME::grabStep() {
    visible = true;
    if (const kit::Player* john = first<kit::Player>()) {
        x = john->x;
        y = john->y - grabAbove;
    }
    scream();
    // From 8, eight steps pass and the ninth kills; until then the cross can still drive her off.
    if (kill == 0)
        killJohn();
    else
        --kill;
}

void CH1_girlNME::lungeStep() {
    visible = true;
    if (const kit::Player* john = first<kit::Player>()) moveToward(john->x, john->y, fleePace);
    scream();
}

void CH1_girlNME::scream() {
    // Called on each step of a grab or lunge, so a scream still sounding must be left alone or it
    // would restart every time.
    if (playing(sfx_CH1_aaaa)) return;
    if (binding->tune.valid()) stop(binding->tune);
    play(sfx_CH1_aaaa);
}

const GirlBinding& ownGirlBinding() {
    static const GirlBinding own{.repels = [](CH1_girlNME& girl) -> int& { return girl.repels; }};
    return own;
}

const GirlBinding& houseBinding() {
    static const GirlBinding house{.kills =
                                       [](CH1_girlNME& girl) {
                                           const kit::Player* john = girl.first<kit::Player>();
                                           girl.create<CH1_girlKILL>(
                                               girl.x, girl.y, john ? john->depth : girl.depth);
                                           girl.destroy();
                                       },
                                   .repels = &houseRepels,
                                   .lastFlight = true,
                                   .fled = &houseTuneBack,
                                   .tune = tunes_spookyhouse};
    return house;
}

void CH1_girlHouse::created() {
    // Has to come before the base call: that would otherwise read her own count, still 0, and miss
    // that the haunting is over.
    binding = &houseBinding();
    CH1_girlNME::created();
}

void CH1_girlNME::killJohn() {
    if (binding->kills)
        binding->kills(*this);
    else if (kit::Player* john = first<kit::Player>())
        john->kill();
}

void CH1_girlNME::repel(Phase next) {
    // A reference, so the increment lands directly in the mode's score or in her own `repels`.
    int& count = binding->repels(*this);
    kit::lowerCross(world());
    ++count;
    lastRepel = binding->lastFlight && count == hauntingOver;
    if (lastRepel) holdJohn(world(), 0); // he watches the whole of her last flight
    if (phase == Phase::surround) shell::ZQ_rumble(world(), 0);
    if (!fleesfx.valid() || !playing(fleesfx)) {
        stop(sfx_CH1_aaaa);
        if (fleesfx.valid()) play(fleesfx);
    }
    phase = next;
    setSpeed(0);
}

// Flights and the lunge have no branch here: a flight cannot be counted twice, and a lunge can no
// longer be turned away.
void CH1_girlNME::touch(kit::Cross& cross) {
    if (!cross.shines()) return;
    using enum Phase;
    if (phase == hidden || phase == stalk || phase == stun) {
        if (aggroCry == 0 && aggrosfx.valid() && !playing(aggrosfx)) {
            if (binding->tune.valid()) stop(binding->tune);
            play(aggrosfx);
            aggroCry = 1;
        }
        // Each shining touch during the stun draws a new post, but stuncount is not wound up
        // again, so keeping the cross on her does not prolong the stun.
        pos = randomInt(1, 4);
        shell::ZQ_rumble(world(), 0);
        phase = stun;
        setSpeed(0);
    } else if (phase == surround) {
        repel(flee);
    } else if (phase == grab) {
        repel(grabFlee);
    }
}

// Contact counts in two phases: a stalk becomes a grab, which leaves time to answer, while a lunge
// kills at once. Walking into her in the ring does nothing.
void CH1_girlNME::touch(kit::Player& john) {
    if (john.spared()) return;
    if (phase == Phase::stalk) {
        shell::ZQ_rumble(world(), 0);
        phase = Phase::grab;
        setSpeed(0);
    } else if (phase == Phase::lunge) {
        killJohn();
    }
}

void CH1_girlKILL::created() {
    auto& w = world();
    sprite = spr_CH1_girlKILL;
    frameSpeed = pictureSpeed;
    depth = killDepth;
    kit::runKillRoad(w, killRoad(Death::girl), kit::DeathPlace{x, y, bodyDepth});
}

void CH1_surroundClone::created() {
    sprite = spr_CH1_girlNME;
    frameSpeed = pictureSpeed;
    depth = girlDepth;
}

void CH1_surroundClone::step() {
    const kit::Player* john = first<kit::Player>();
    if (!john) {
        destroy();
        return;
    }
    // If no leader is found, the look-alike keeps its last place and goes on blinking.
    if (const CH1_surroundLeader* leader = first<CH1_surroundLeader>()) {
        if (!leader->surrounding()) {
            destroy();
            return;
        }
        x = john->x + post().dx;
        y = john->y + post().dy;
    }
    visible = !(alphacount > 38 && alphacount % 2 == 0);
    --alphacount;
}

VORSA_OBJECT(CH1_girlNME);
VORSA_OBJECT(CH1_girlHouse);
VORSA_OBJECT(CH1_girlKILL);
VORSA_OBJECT(CH1_girlUP);
VORSA_OBJECT(CH1_girlDOWN);
VORSA_OBJECT(CH1_girlRIGHT);
VORSA_OBJECT(CH1_girlLEFT);

namespace {
/// The haunting girl on him, or rushing him.
bool girlStrikes(const engine::World& w) {
    // One girl in a grab or lunge is enough; the ring round John does not count as a strike.
    bool strikes = false;
    w.each<CH1_girlNME>([&](const CH1_girlNME& g) {
        strikes =
            strikes || g.phase == CH1_girlNME::Phase::grab || g.phase == CH1_girlNME::Phase::lunge;
    });
    return strikes;
}
const shell::Fill girlScare{areaMoments(), Moment{&girlStrikes}};
const shell::Fill girlBlocks{blockerTypes(),
                             BlockerType{Blocker::girl, engine::Type::of<CH1_girlNME>()}};
} // namespace

} // namespace chapter1
