// The order of a room's placed types: the check passes the one that must be made first placed
// before the other, and names a room that places them the other way round or lacks either.

#include "tools/devtool/clinic_order.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PlacedOrder, TheOneMadeFirstMustBePlacedFirst) {
    struct Case {
        std::vector<std::string_view> placed;
        bool holds;
    };
    const Case cases[] = {
        {{"wall", "searcher", "gurney", "rescuer"}, true},
        {{"rescuer", "wall", "searcher"}, false},
        {{"wall", "searcher"}, false},
        {{"rescuer"}, false},
    };
    for (const Case& c : cases) {
        const auto fault = devtool::orderFault(c.placed, "searcher", "rescuer");
        EXPECT_EQ(!fault.has_value(), c.holds) << (fault ? *fault : "");
    }
    EXPECT_EQ(*devtool::orderFault({"rescuer", "searcher"}, "searcher", "rescuer"),
              "rescuer is placed before searcher, which must be made first");
}

} // namespace
