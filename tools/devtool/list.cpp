// devtool list: names, one a line.
#include "tools/devtool/pack.hpp"

#include <cstdio>

namespace devtool {

int listCommand(const Pack& pack, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "rooms") {
        std::fputs("usage: devtool list rooms\n", stderr);
        return 2;
    }
    for (const auto* room : pack.catalog->rooms()) std::printf("%s\n", room->name.c_str());
    return 0;
}

} // namespace devtool
