// The two returns of the trip to the attic of 1986 on the last night: Amy scuttling round the
// young priest and his raised cross, and Amy caught standing in its light. Each sends the game
// back to the trip room, where the picture that waits there goes on.

#include "chapter3/trip/trip.hpp"

#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/trip.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr int cryPriority = 10;

void backToTheTrip(engine::World& w) { w.goTo(rm_CINE_theTrip1); }

// The attic is framed as every room is: without it the picture would stand at the canvas's
// corner with no border round it.
const engine::RoomStart firstAttic{rm_FB4_ATTIC_boss, &shell::views};
const engine::RoomStart secondAttic{rm_FB4_ATTIC_boss1, &shell::views};

} // namespace

void FB4_cineJohn::created() {
    sprite = spr_johnCROSSsp;
    depth = -y;
}

void FB4_holy::created() {
    sprite = spr_actualHolyUP;
    frameSpeed = 0;
    depth = -y + 1;
}

void FB4_crawlinAmy::created() {
    xscale = yscale = scale;
    depth = -y;
    sprite = spr_FB4_amyCrawl;
    frameSpeed = 0.5;
    damaged = 0;
    aim();
    world().sound().play(sfx_cinegirl, false, cryPriority);
}

void FB4_crawlinAmy::aim() {
    auto& w = world();
    const std::array<engine::Type, 5> points{
        engine::Type::of<FB4_crawlPoint1>(), engine::Type::of<FB4_crawlPoint2>(),
        engine::Type::of<FB4_crawlPoint3>(), engine::Type::of<FB4_crawlPoint4>(),
        engine::Type::of<FB4_crawlPoint5>()};
    const auto pick = static_cast<std::size_t>(w.random().range(0, 4));
    auto* point = w.first(points[pick]);
    target = point ? point->as<FB4_crawlPoint>() : nullptr;
}

void FB4_crawlinAmy::step() {
    auto& w = world();
    if (++i >= lasts) {
        w.sound().stop(sfx_cinegirl);
        backToTheTrip(w);
        return;
    }
    if (++t >= turnEvery) {
        t = 0;
        aim();
    }
    if (const auto* point = target.get()) moveToward(point->x, point->y, pace);
    // Where the light reaches her the nightdress burns white, every other step.
    if (damaged == 1) {
        sprite = sprite == spr_FB4_amyCrawl ? spr_FB4_amyCrawlDamaged : spr_FB4_amyCrawl;
        w.sound().play(sfx_girlDamage, false, cryPriority);
    } else {
        sprite = spr_FB4_amyCrawl;
    }
    // She faces the priest wherever she is.
    if (const auto* priest = w.first<FB4_cineJohn>()) xscale = x < priest->x ? -scale : scale;
}

void FB4_crawlinAmy::endStep() {
    damaged = touching_ ? 1 : 0;
    touching_ = false;
}

void FB4_amy1::created() {
    xscale = yscale = 6.75;
    depth = -y;
    sprite = spr_FB4_amy1;
    frameSpeed = 0.5;
}

void FB4_amy1::step() {
    auto& w = world();
    w.sound().play(sfx_girlDamage, false, cryPriority);
    if (++t >= lasts) backToTheTrip(w);
}

VORSA_OBJECT(FB4_cineJohn);
VORSA_OBJECT(FB4_holy);
VORSA_OBJECT(FB4_crawlPoint);
VORSA_OBJECT(FB4_crawlPoint1);
VORSA_OBJECT(FB4_crawlPoint2);
VORSA_OBJECT(FB4_crawlPoint3);
VORSA_OBJECT(FB4_crawlPoint4);
VORSA_OBJECT(FB4_crawlPoint5);
VORSA_OBJECT(FB4_crawlinAmy);
VORSA_OBJECT(FB4_amy1);

} // namespace chapter3
