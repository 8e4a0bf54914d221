#include "chapter2/moments.hpp"

#include <algorithm>

namespace chapter2 {

namespace {

constinit shell::HookList<Scare> scares{"chapter 2's areas' scares"};
constinit shell::HookList<Scare> playerless{"chapter 2's scares with no player"};
const shell::Needed needed[] = {shell::Needed(scares), shell::Needed(playerless)};

bool anyOf(const shell::HookList<Scare>& list, const engine::World& world) {
    const auto all = list.entries();
    return std::any_of(all.begin(), all.end(), [&](Scare scare) { return scare(world); });
}

} // namespace

shell::HookList<Scare>& areaScares() { return scares; }
shell::HookList<Scare>& playerlessScares() { return playerless; }

bool scaryMoment(const engine::World& world) { return anyOf(scares, world); }
bool playerlessMoment(const engine::World& world) { return anyOf(playerless, world); }

} // namespace chapter2
