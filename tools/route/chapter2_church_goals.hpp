#pragma once
// The goals of chapter 2 from the corner plot's maze to the church's back stair: the tomb's
// mirror, the three guardians of the cemetery, the gate by the statue, the mirror again and its
// key, the little gate; the star walked bleeding and the hound it calls; the church, its ghost,
// the box and the cellar floor.

#include "tools/route/route.hpp"

#include <vector>

namespace route {

/// From the west plot (rm_CH2_cemA2), come down out of the solved maze, to the church grounds
/// (rm_CH2_churchEXT2, John free below the doors): the tomb's first mirror scene, the maze
/// demon, the mist demon, the gate trigger by the statue, the demon of the north-east plot, the
/// mirror at the fourth mark, the key and the little gate, the trees. With `stalker`, the star
/// and its hound (`theStalkersDeed`) are done in the tomb's time between the key and the gate.
std::vector<Goal> cemeteryToTheChurch(bool stalker = false);

/// The church part: from the church grounds (rm_CH2_churchEXT2) in at the doors, the ghost
/// found by its candles and banished; with `confess`, the box, the boy given to the hand, the
/// box's demon beaten and its page's way back to the aisle; then the stair under B2, the cellar
/// board read, the floor walked, and up the back stair to rm_CH2_churchExit.
std::vector<Goal> throughTheChurch(bool confess);

/// From the tomb (rm_CH2_tomb, John free and bleeding after the mirror's second scene, the key
/// held or still lying) back to the tomb: the hound's page read, out to the south-east plot,
/// the star walked in the page's order, the hound driven off three times, its page taken, and
/// back down into the tomb, where the bleeding starts again.
std::vector<Goal> theStalkersDeed();

} // namespace route
