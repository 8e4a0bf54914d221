// Every route, played from power-on by keys alone over the game's own pack, must arrive; the
// chapter-1 route on a few seeds, since its woods and Mike come out differently on each.
#include "tools/route/route.hpp"

#include "app/modes.hpp"
#include "shell/mode.hpp"

#include "shell/shell_fixture.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string route;
    std::uint64_t seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.route << " on seed " << c.seed; }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const auto& r : route::routes()) {
        all.push_back({r.name, 1});
        // The chapter's own routes on more seeds: the shuffled woods and the chases vary.
        if (r.name.starts_with("ch1-"))
            for (std::uint64_t seed : {2, 3}) all.push_back({r.name, seed});
    }
    return all;
}

struct Routes : ::testing::TestWithParam<Case> {};

TEST_P(Routes, Arrive) {
    const char* root = std::getenv("VORSA_PACK");
    ASSERT_NE(root, nullptr) << "the routes play the baked pack named by VORSA_PACK";
    fixture::PackFolder pack;
    pack.root = root;
    std::string error;
    const auto catalog = engine::AssetCatalog::load(pack, error);
    ASSERT_TRUE(catalog) << error;
    shell::setModes(app::gameModes());

    const auto* r = route::routeNamed(GetParam().route);
    ASSERT_NE(r, nullptr);
    route::Options options;
    options.seed = GetParam().seed;
    const auto out = route::play(*r, pack, *catalog, options);
    EXPECT_TRUE(out.arrived) << out.message;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.route + "_seed" + std::to_string(info.param.seed);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, Routes, ::testing::ValuesIn(cases()), caseName);

} // namespace
