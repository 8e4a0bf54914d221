// The girl of the house: the cross against her stalk, her grab and her surround.
#include "tools/route/moves.hpp"

namespace route {

bool fightGirl(Run&, const Body&) { return false; }

} // namespace route
