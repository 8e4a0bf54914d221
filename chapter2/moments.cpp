#include "chapter2/moments.hpp"

#include "chapter2/cemetery/moments.hpp"
#include "chapter2/clearing/moments.hpp"
#include "chapter2/church/moments.hpp"
#include "chapter2/tunnels/demon.hpp"
#include "chapter2/tutorial/moments.hpp"
#include "chapter2/witch/moments.hpp"

namespace chapter2 {

bool scaryMoment(const engine::World& world) {
    return tutorialScare(world) || cemeteryScare(world) || churchScare(world) ||
           clearingScare(world) || tunnelScare(world) || witchScare(world);
}

} // namespace chapter2
