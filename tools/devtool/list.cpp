// devtool list: names, one a line.
#include "tools/devtool/pack.hpp"
#include "tools/route/route.hpp"

#include <cstdio>

namespace devtool {

// Takes exactly one word; anything more or less ends in the usage text and 2. Names go to stdout
// and the usage to stderr, so a pipe receives names only.
int listCommand(const Pack& pack, const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "rooms") {
        for (const auto* room : pack.catalog->rooms()) std::printf("%s\n", room->name.c_str());
        return 0;
    }
    if (args.size() == 1 && args[0] == "routes") {
        for (const auto& r : route::routes()) std::printf("%s\n", r.name.c_str());
        return 0;
    }
    std::fputs("usage: devtool list rooms|routes\n", stderr);
    return 2;
}

} // namespace devtool
