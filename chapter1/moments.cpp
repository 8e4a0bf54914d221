#include "chapter1/moments.hpp"

#include "shell/filters.hpp"
#include "shell/road.hpp"

namespace chapter1 {

namespace {

constinit shell::HookList<Moment> moments{"chapter 1's areas' scares"};
constinit shell::HookList<Moment> playerless{"chapter 1's scares with no player"};
const shell::Needed needed[] = {shell::Needed(moments), shell::Needed(playerless)};

} // namespace

shell::HookList<Moment>& areaMoments() { return moments; }
shell::HookList<Moment>& playerlessMoments() { return playerless; }

bool scaryMoment(const engine::World& world) {
    return shell::titleOverItsIntro(world) || shell::anyHolds(moments, world) ||
           shell::anyHolds(playerless, world);
}

bool scaryWithoutJohn(const engine::World& world) {
    // Over the title intro only the title itself counts, and that is the hub's.
    return world.room() != shell::road::rm_CH1_intro && shell::anyHolds(playerless, world);
}

} // namespace chapter1
