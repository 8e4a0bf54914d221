/*
 * Moves the child who follows John and settles when he speaks, when he takes fright and when he
 * goes. Each step picks a pace from his distance to John and steers with it; the raised cross sets
 * spooked, after which the same step code sends him the other way until a crossing removes him.
 * The hand of the confession box takes him over through canMove and his position. The girl of A3
 * just runs left and out.
 */
#include "chapter2/church/child.hpp"

#include "chapter2/church/confession.hpp"
#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/rooms.hpp"

#include <array>

namespace chapter2 {

namespace {

/// The chatter, in the order the chapter has always drawn it from.
constexpr std::array chatter{79, 77, 78, 80};

// Searched from the top, and the first match wins, so the rows must run from far to near: 250 px
// gives the 200 row, and under 100 he stands still.
constexpr std::array paces{
    CH2_followingChild::Pace{500, 15, 0.5},
    CH2_followingChild::Pace{200, 10, 0.25},
    CH2_followingChild::Pace{100, 5, 0.125},
};

/// The fields outside, where he may be frightened anywhere in the room; in the church only
/// well inside it, not just carried in by a side.
constexpr std::array openGround{rm_CH2_treeDemon, rm_CH2_trees,     rm_CH2_churchEXT2,
                                rm_CH2_lost_b,    rm_CH2_lost_corn, rm_CH2_scarecrow2};

/// Every crossing leaves a frightened child behind.
const HookFill leftBehind{CrossingHook::spookedChild, [](kit::Crossing& c) {
                              c.world.each<CH2_followingChild>([](CH2_followingChild& child) {
                                  if (child.spooked == 1) child.destroy();
                              });
                          }};

} // namespace

CH2_followingChild::Pace CH2_followingChild::paceAt(double distance) {
    for (const Pace& p : paces)
        if (distance >= p.from) return p;
    return {0, 0, 0};
}

bool CH2_followingChild::frightenable() const {
    const auto& w = world();
    for (engine::RoomId room : openGround)
        if (w.room() == room) return x > 0 && x < w.roomWidth() && y > 0 && y < w.roomHeight();
    constexpr double left = 168, right = 1140, top = 340, bottom = 900;
    return x > left && x < right && y > top && y < bottom;
}

void CH2_followingChild::created() {
    auto& w = world();
    const CH2State& s = ch2(w);
    sprite = spr_CH2_standingChild;
    const bool allowed =
        s.CH2_CONFESSION != 0 && s.CH2_CHURCHDEMON != 0 && s.CH2_CHILDSACRIFICE != 1;
    // He greets John even when he does not stay, as he always has.
    if (s.CH2_CHILDSACRIFICE == 0) play(voice(w, greeting));
    if (!allowed) {
        destroy();
        return;
    }
    canMove = 1;
    flip = 1;
    animSpeed = 0;
    moveSpeed = 0;
    spooked = 0;
    randoTimer = randomInt(chatterSoonest, chatterLatest);
}

void CH2_followingChild::step() {
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john) {
        destroy();
        return;
    }
    // The box's hand has charge of him now: he stops, and alpha goes back to 1 in case a flicker
    // left it negative.
    if (w.exists<CH2_demonHand>()) {
        setSpeed(0);
        alpha = 1;
        return;
    }
    depth = -y;
    if (spooked == 0) {
        if (randoTimer <= 0) {
            const int pick = randomInt(0, static_cast<int>(chatter.size()) - 1);
            play(voice(w, chatter[static_cast<std::size_t>(pick)]));
            randoTimer = randomInt(chatterSoonest, chatterLatest);
        }
        randoTimer -= 1;
        const Pace pace = canMove == 0 ? Pace{} : paceAt(engine::World::boxDistance(*this, *john));
        moveSpeed = pace.moveSpeed;
        animSpeed = pace.animSpeed;
        constexpr engine::SteerSettings steering{
            .maxTurn = 180, .turnStep = 5, .lookAhead = 5, .turnOnSpot = true};
        // Speed is cleared first so that inside 100 px, where no steering is done, he doesn't
        // drift on.
        setSpeed(0);
        if (moveSpeed != 0)
            stepToward(john->x, john->y, moveSpeed, steering, engine::Type::of<CH2_COLL>());
    } else if (canMove == 1) {
        animSpeed = 0.5;
        alpha = -alpha;
        // A negative speed toward John carries him directly away, without the steering round solid
        // things that the calm child uses.
        moveSpeed = -fleeSpeed;
        moveToward(john->x, john->y, moveSpeed);
    } else {
        moveSpeed = 0;
        setSpeed(0);
    }
    frameSpeed = 0;
    if (moveSpeed != 0) {
        sprite = spr_CH2_runningChild;
        // He mirrors each time this counter runs out: at 0.5 that is every 2 steps, at 0.125 every
        // 8, so his stride slows as he nears John.
        flip -= animSpeed;
        if (flip <= 0) {
            xscale = -xscale;
            flip = 1;
        }
    } else {
        sprite = spr_CH2_standingChild;
        flip = 1;
    }
}

void CH2_followingChild::touch(kit::Cross& cross) {
    // Like every other touch of the aura in this chapter, only the raised cross frightens him.
    if (!cross.shines() || spooked == 1 || !frightenable()) return;
    if (!playing(voice(world(), frightened))) play(voice(world(), frightened));
    spooked = 1;
}

void CH2_phantomGirl::created() {
    sprite = spr_CH2_phantomGirl;
    frameSpeed = 0;
    depth = -y;
    setHspeed(-speedOf);
}

void CH2_phantomGirl::step() {
    // From startX 308 at 8 px a step, she is past the left edge after 39 moves.
    if (x <= 0) destroy();
}

VORSA_OBJECT(CH2_followingChild);
VORSA_OBJECT(CH2_phantomGirl);

} // namespace chapter2
