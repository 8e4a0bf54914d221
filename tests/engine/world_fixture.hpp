#pragma once
// A small pack held in memory and a world over it, for tests that run steps without a window.

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fixture {

using namespace engine;

inline constexpr SpriteId spr_block{"spr_block"};  // 10 x 10, solid all over
inline constexpr SpriteId spr_walk{"spr_walk"};    // 4 frames
inline constexpr SoundId sfx_second{"sfx_second"}; // 1 s
inline constexpr SoundId tunes_loop{"tunes_loop"}; // 2 s
inline constexpr SoundId sfx_blip{"sfx_blip"};     // 0.2 s
inline constexpr RoomId rm_first{"rm_first"};      // first in the room order
inline constexpr RoomId rm_second{"rm_second"};
inline constexpr RoomId rm_third{"rm_third"};
inline constexpr RoomId rm_fourth{"rm_fourth"};

/// What happened, in order, as "who:what" lines; each test starts with a clean one.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(std::string line) { journal().push_back(std::move(line)); }

struct CollectLog : Log {
    std::vector<std::string> lines;
    void line(std::string_view text) override { lines.emplace_back(text); }
};

inline PackContents samplePack() {
    PackContents c;
    SpriteData block;
    block.info.name = "spr_block";
    block.info.width = block.info.height = 10;
    block.info.box = {0, 0, 9, 9};
    SpriteData walk = block;
    walk.info.name = "spr_walk";
    walk.info.frames = 4;
    c.sprites = {block, walk};
    c.sounds.push_back({{"sfx_second", SoundKind::effect, 1.0, "CH1", 0, 1}, ""});
    c.sounds.push_back({{"tunes_loop", SoundKind::music, 2.0, "CH1", 5, 1}, ""});
    c.sounds.push_back({{"sfx_blip", SoundKind::effect, 0.2, "hub", 1, 1}, ""});
    for (auto [name, order] :
         {std::pair{"rm_first", 0}, {"rm_second", 1}, {"rm_third", 2}, {"rm_fourth", 3}}) {
        RoomInfo r;
        r.name = name;
        r.order = order;
        c.rooms.push_back(r);
    }
    return c;
}

/// A world over the sample pack (or one a test adjusted), its room not yet entered.
struct WorldTest : ::testing::Test {
    std::unique_ptr<AssetCatalog> catalog;
    CollectLog log;
    std::unique_ptr<World> world;

    void SetUp() override {
        journal().clear();
        build(samplePack());
    }
    void build(PackContents pack) {
        world.reset();
        catalog = AssetCatalog::fromContents(std::move(pack));
        Services s;
        s.log = &log;
        world = std::make_unique<World>(s, *catalog);
    }
    RoomInfo& roomIn(PackContents& pack, std::string_view name) {
        for (auto& r : pack.rooms)
            if (r.name == name) return r;
        throw std::runtime_error("no such room");
    }
    void step(const InputFrame& frame = {}) { world->step(frame); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
};

} // namespace fixture
