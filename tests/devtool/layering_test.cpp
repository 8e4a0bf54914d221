/*
 * Runs three checks on how sources include each other: a chapter's core against its areas, areas
 * against one another, and includes against the include roots. Each check first reads a fixture
 * tree, where names looks for every expected fault and the total shows that nothing sound was
 * reported. The last test then runs the same checks over the game's own tree, where any fault is a
 * failure. The two trees come from the macros VORSA_LAYERING_FIXTURES and VORSA_SOURCE_TOP, which
 * must be defined when this is compiled.
 */
#include "tools/devtool/layering.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The file and line must match exactly, while the header need only appear somewhere in the reason,
// so the message can be reworded freely. A line added above an include in a fixture moves the
// number expected here.
bool names(const std::vector<devtool::LookupFault>& faults, const std::string& where,
           const std::string& header, int line) {
    return std::any_of(faults.begin(), faults.end(), [&](const devtool::LookupFault& f) {
        return f.where == where && f.reason.find(header) != std::string::npos && f.line == line;
    });
}

TEST(Layering, AChaptersCoreThatIncludesAnAreasHeaderFailsTheCheckByFileAndLine) {
    const auto faults = devtool::checkChapterCores(VORSA_LAYERING_FIXTURES);
    EXPECT_TRUE(names(faults, "chapter2/death.cpp", "chapter2/woods/chaser.hpp", 6));
    EXPECT_TRUE(names(faults, "chapter3/core/notes.cpp", "chapter3/house/notes.hpp", 4));
    EXPECT_EQ(faults.size(), 2u)
        << "the core's own folder, a comment and an area including the core are sound";
}

TEST(Layering, AreasThatIncludeEachOtherHoweverFarRoundFailTheCheckByFileAndLine) {
    // Each include that helps to close a ring is a fault of its own: garcia and witch give two,
    // and the ring from road to woods to finale and back to road gives three, five in all.
    const auto faults = devtool::checkAreaCycles(VORSA_LAYERING_FIXTURES);
    EXPECT_TRUE(names(faults, "chapter2/garcia/garcia.cpp", "chapter2/witch/witch.hpp", 5));
    EXPECT_TRUE(names(faults, "chapter2/witch/witch.cpp", "chapter2/garcia/garcia.hpp", 4));
    EXPECT_TRUE(names(faults, "chapter1/road/clown.cpp", "chapter1/woods/props.hpp", 2));
    EXPECT_TRUE(names(faults, "chapter1/woods/chaser.cpp", "chapter1/finale/road.hpp", 2));
    EXPECT_TRUE(names(faults, "chapter1/finale/road.cpp", "chapter1/road/start.hpp", 2));
    EXPECT_EQ(faults.size(), 5u) << "an include one way, the core's and the prologue's are sound";
}

TEST(Layering, AnIncludeNamedRoundTheIncludeRootsFailsTheCheckByFileAndLine) {
    const auto faults = devtool::checkRootedIncludes(VORSA_LAYERING_FIXTURES);
    const struct {
        const char* header;
        int line;
    } unrooted[] = {{"../chapter1/state.hpp", 3},
                    {"prologue/john.hpp", 4},
                    {"chapter2/./cleansable.hpp", 5},
                    {"roots.hpp", 6}};
    for (const auto& u : unrooted)
        EXPECT_TRUE(names(faults, "hub/roots.cpp", u.header, u.line)) << u.header;
    EXPECT_EQ(faults.size(), std::size(unrooted))
        << "includes from a root, the names' headers and a comment are sound";
}

TEST(Layering, TheGamesChaptersKeepTheirCoresClearOfTheirAreasAndTheirAreasInOneWay) {
    // ADD_FAILURE doesn't end the test, so one run lists all the faults of all three checks.
    for (const auto& f : devtool::checkChapterCores(VORSA_SOURCE_TOP))
        ADD_FAILURE() << f.where << ":" << f.line << ": " << f.reason;
    for (const auto& f : devtool::checkAreaCycles(VORSA_SOURCE_TOP))
        ADD_FAILURE() << f.where << ":" << f.line << ": " << f.reason;
    for (const auto& f : devtool::checkRootedIncludes(VORSA_SOURCE_TOP))
        ADD_FAILURE() << f.where << ":" << f.line << ": " << f.reason;
}

} // namespace
