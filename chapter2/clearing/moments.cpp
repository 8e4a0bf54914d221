/*
 * Joins the agony and wretch checks into one test and adds it to the chapter's scares.
 */
#include "chapter2/clearing/moments.hpp"

#include "chapter2/moments.hpp"

#include "chapter2/clearing/clearing.hpp"
#include "chapter2/clearing/wretch.hpp"

namespace chapter2 {

bool clearingScare(const engine::World& world) { return agonyScare(world) || wretchScare(world); }

const shell::Fill scares{areaScares(), &clearingScare};

} // namespace chapter2
