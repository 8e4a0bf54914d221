// The tunnels' scares: the demon in its room.

#include "chapter2/moments.hpp"
#include "chapter2/tunnels/demon.hpp"

namespace chapter2 {

const shell::Fill tunnelScares{areaScares(), &tunnelScare};

} // namespace chapter2
