// devtool check: the data checks that need no game code.
#include "tools/devtool/pack.hpp"

#include <cstdio>

namespace devtool {

int checkCommand(const Pack&, const std::vector<std::string>&) { return 0; }

} // namespace devtool
