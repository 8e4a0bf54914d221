/*
 * Answers whether one of the church's scares is on by running a table of read-only predicates over
 * the world, and hands that answer to areaScares() through a namespace-scope Fill.
 */
#include "chapter2/church/moments.hpp"

#include "chapter2/moments.hpp"

#include "chapter2/church/confession.hpp"
#include "chapter2/church/floor.hpp"
#include "chapter2/church/ghost.hpp"

#include <algorithm>
#include <array>

namespace chapter2 {

namespace {

using Moment = bool (*)(const engine::World&);

constexpr std::array moments{
    Moment{[](const engine::World& w) {
        const auto* g = w.first<CH2_churchDemon>();
        // A dying ghost no longer counts, though close may still be 1.
        return g && g->close == 1 && g->phase != CH2_churchDemon::Phase::dying;
    }},
    Moment{[](const engine::World& w) {
        const auto* floor = w.first<CH2_B3HANDLER>();
        return floor && floor->deathTimer > CH2_B3HANDLER::midFrom;
    }},
    Moment{[](const engine::World& w) { return w.exists<CH2_churchDemonKamikaze>(); }},
    Moment{[](const engine::World& w) {
        const auto* d = w.first<CH2_confessionDemon>();
        return d && d->close == 1;
    }},
    Moment{[](const engine::World& w) { return w.exists<CH2_demonHand>(); }},
};

} // namespace

// Stops at the first predicate that holds, and is false when none does.
bool churchScare(const engine::World& world) {
    return std::any_of(moments.begin(), moments.end(), [&](Moment m) { return m(world); });
}

const shell::Fill scares{areaScares(), &churchScare};

} // namespace chapter2
