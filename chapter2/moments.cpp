/*
 * Keeps two separate lists of scare tests and answers whether one in either holds now.
 */
#include "chapter2/moments.hpp"

namespace chapter2 {

namespace {

// Being constinit, both lists are ready before other files' start-up code runs, whatever the
// order.
constinit shell::HookList<Scare> scares{"chapter 2's areas' scares"};
constinit shell::HookList<Scare> playerless{"chapter 2's scares with no player"};
const shell::Needed needed[] = {shell::Needed(scares), shell::Needed(playerless)};

} // namespace

shell::HookList<Scare>& areaScares() { return scares; }
shell::HookList<Scare>& playerlessScares() { return playerless; }

bool scaryMoment(const engine::World& world) { return shell::anyHolds(scares, world); }
bool playerlessMoment(const engine::World& world) { return shell::anyHolds(playerless, world); }

} // namespace chapter2
