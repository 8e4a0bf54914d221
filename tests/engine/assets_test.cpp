/*
 * Writes a small pack into memory, loads it as a catalogue and checks that what comes back is what
 * went in. sample makes the contents, writePack turns them into files held by a MemoryPack, and
 * AssetCatalog::load reads them from there, with rooms decoded only when asked for. Between
 * writing and loading, some tests damage index.bin: a wrong length or version refuses the whole
 * pack, while a changed byte inside one room's record loses that room alone. The last test skips
 * the files and builds the catalogue straight from the contents.
 */
#include "engine/assets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace engine;

// A pack written to memory and read back through ReadFiles, as the game reads the baked one.
struct MemoryPack : ReadFiles {
    // std::less<> lets find take the string_view as it is, without making a string of it first.
    std::map<std::string, std::string, std::less<>> files;
    std::optional<std::string> read(std::string_view path) override {
        auto it = files.find(path);
        // A file that isn't there is an empty optional, not an empty string, so a missing index
        // can be told from an emptied one.
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

PackContents sample() {
    PackContents c;
    c.palette.rgba = {0, 0xFF000000, 0xFFFFFFFF};
    SpriteData walk;
    walk.info.name = "spr_walk";
    walk.info.width = 2;
    // At 2 by 1 each frame holds two bytes, each an index into the palette's three colours. The
    // frame count must agree with the number of frames given below.
    walk.info.height = 1;
    walk.info.frames = 2;
    walk.info.cues["climax"] = 1;
    walk.frames = {{1, 2}, {2, 1}};
    // Copied from walk, so the two differ only in name and in being streamed, and any difference
    // in how they read back comes from that.
    SpriteData film = walk;
    film.info.name = "spr_film";
    film.info.streamed = true;
    c.sprites = {walk, film};
    c.sounds.push_back({{"sfx_thud", SoundKind::effect, 0.5, "CH1", 0, 1}, "OggS..."});
    RoomInfo room;
    room.name = "rm_two";
    room.order = 2;
    room.width = 2592;
    room.colour = 0x102030;
    BackgroundLayer sky;
    sky.name = "sky";
    sky.sprite = SpriteId{"spr_film"};
    sky.tiledX = true;
    sky.hspeed = -0.5;
    sky.depth = 900;
    room.layers.push_back(sky);
    room.stamps.push_back({SpriteId{"spr_walk"}, 1, 6.75, 13.5, 1, 1, -13});
    room.solids.push_back({"CH1_wall", 0, 0, 54, 1080});
    room.instances.push_back({"CH1_john", 546, 800, 1, 1, 0, 0xFFFFFF, {{"spawnchance", "2", 2}}});
    // Copied once room is complete, so both rooms hold the same things. They go into the pack with
    // order 2 before order 1, which shows that the catalogue sorts them.
    RoomInfo first = room;
    first.name = "rm_one";
    first.order = 1;
    c.rooms = {room, first};
    c.texts.push_back({"EN_UITEXT.csv", {"Resume", "Quit"}});
    return c;
}

TEST(Pack, WhatTheBakeWritesTheGameReads) {
    MemoryPack pack;
    writePack(sample(),
              [&](const std::string& path, const std::string& bytes) { pack.files[path] = bytes; });
    std::string error;
    auto cat = AssetCatalog::load(pack, error);
    ASSERT_TRUE(cat) << error;

    ASSERT_EQ(cat->rooms().size(), 2u);
    EXPECT_EQ(cat->rooms()[0]->name, "rm_one") << "rooms come in room order";
    const auto* room = cat->find(RoomId{"rm_two"});
    ASSERT_TRUE(room);
    EXPECT_EQ(room->stamps.at(0).sprite, SpriteId{"spr_walk"});
    EXPECT_EQ(room->instances.at(0).settings.at(0).number, 2);

    const auto* walk = cat->find(SpriteId{"spr_walk"});
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->cues.at("climax"), 1);
    EXPECT_EQ(cat->framePixels(SpriteId{"spr_walk"}, 1), (std::vector<std::uint8_t>{2, 1}));
    EXPECT_EQ(cat->framePixels(SpriteId{"spr_film"}, 0), (std::vector<std::uint8_t>{1, 2}));
    // The frames are 0 and 1, so 2 is the first past the end: it gives no pixels rather than
    // failing.
    EXPECT_TRUE(cat->framePixels(SpriteId{"spr_film"}, 2).empty());
    EXPECT_EQ(cat->allFramePixels(SpriteId{"spr_walk"}),
              (std::vector<std::vector<std::uint8_t>>{{1, 2}, {2, 1}}));
    EXPECT_TRUE(cat->allFramePixels(SpriteId{"spr_film"}).empty()) << "read a frame at a time";
    EXPECT_EQ(cat->soundData(SoundId{"sfx_thud"}), "OggS...");
    EXPECT_EQ(cat->find(SoundId{"sfx_thud"})->seconds, 0.5);
    EXPECT_EQ(cat->textNamed("EN_UITEXT.csv")->lines.at(1), "Quit");
    EXPECT_FALSE(cat->find(SpriteId{"spr_missing"}));
}

MemoryPack written(const PackContents& contents) {
    MemoryPack pack;
    writePack(contents,
              [&](const std::string& path, const std::string& bytes) { pack.files[path] = bytes; });
    return pack;
}

TEST(Pack, ARoomIsReadWhenFirstWantedAndIsTheRoomAsBaked) {
    const auto baked = sample();
    MemoryPack pack = written(baked);
    std::string error;
    auto cat = AssetCatalog::load(pack, error);
    ASSERT_TRUE(cat) << error;
    EXPECT_EQ(cat->roomNames(), (std::vector<std::string>{"rm_one", "rm_two"}));

    const auto* two = cat->find(RoomId{"rm_two"});
    ASSERT_TRUE(two);
    EXPECT_EQ(two->layers.at(0).sprite, SpriteId{"spr_film"});
    EXPECT_EQ(two->stamps.at(0).sprite, SpriteId{"spr_walk"});
    const auto* one = cat->roomNamed("rm_one");
    ASSERT_TRUE(one);
    // Compares addresses, not contents: reading rm_one in between must not move rm_two, since
    // callers keep the pointer.
    EXPECT_EQ(cat->find(RoomId{"rm_two"}), two) << "a room handed out stays where it is";
    EXPECT_EQ(cat->roomNamed("rm_one"), one);
    EXPECT_FALSE(cat->find(RoomId{"rm_three"}));

    // Baked again from what was read, every field of every room comes out as it went in.
    auto again = baked;
    // Put back in the order in which sample lists them, rm_two first, so that the two encoded
    // indexes can be compared byte for byte.
    again.rooms = {*two, *one};
    EXPECT_EQ(encodeIndex(again), encodeIndex(baked));
}

TEST(Pack, ADamagedIndexIsRefusedWithAReason) {
    const MemoryPack pack = written(sample());
    const auto size = pack.files.at("index.bin").size();
    struct Case {
        const char* what;
        // A std::function because some of the cases capture size, which a plain function pointer
        // couldn't hold.
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    // Five kinds of wrong length must be called damaged, down to a single byte too few or too
    // many. The last case keeps the length and must be told apart as a matter of version.
    const Case cases[] = {
        {"empty", [](std::string& f) { f.clear(); }, "damaged"},
        {"cut in the magic", [](std::string& f) { f.resize(5); }, "damaged"},
        {"cut in the head", [&](std::string& f) { f.resize(size / 4); }, "damaged"},
        {"cut in the last room", [&](std::string& f) { f.resize(size - 1); }, "damaged"},
        {"longer than its rooms", [](std::string& f) { f += '\0'; }, "damaged"},
        {"an older pack", [](std::string& f) { f[4 + 7] = '2'; }, "version"},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so the faults don't add up.
        MemoryPack damaged = pack;
        c.damage(damaged.files["index.bin"]);
        std::string error;
        EXPECT_FALSE(AssetCatalog::load(damaged, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A pack without an index gets a reason of its own, which speaks of baking and not of damage.
    MemoryPack missing = pack;
    missing.files.erase("index.bin");
    std::string error;
    EXPECT_FALSE(AssetCatalog::load(missing, error));
    EXPECT_NE(error.find("baked"), std::string::npos);
}

TEST(Pack, ARoomWhoseRecordIsDamagedIsNotThere) {
    MemoryPack pack = written(sample());
    // The last bytes of the index are the last room's record: rm_one's, a number of its setting.
    pack.files["index.bin"].back() ^= 0x5A;
    std::string error;
    auto cat = AssetCatalog::load(pack, error);
    // The load itself must succeed: the index keeps its length, and the changed byte shows only
    // when rm_one is read.
    ASSERT_TRUE(cat) << error;
    EXPECT_FALSE(cat->roomNamed("rm_one"));
    EXPECT_FALSE(cat->roomNamed("rm_one")) << "nor on asking again";
    EXPECT_TRUE(cat->roomNamed("rm_two"));
    // The names still list both rooms, while rooms() below leaves out the one that can't be read.
    // Code that goes through the names must therefore expect a null from roomNamed.
    EXPECT_EQ(cat->roomNames().size(), 2u);
    ASSERT_EQ(cat->rooms().size(), 1u);
    EXPECT_EQ(cat->rooms()[0]->name, "rm_two");
}

TEST(Pack, InMemoryCatalogOwnsItsNames) {
    auto contents = sample();
    auto cat = AssetCatalog::fromContents(std::move(contents));
    // Clears what is left of the source, so a name that still pointed into it would no longer read
    // as spr_walk below.
    contents = {};
    EXPECT_EQ(cat->find(RoomId{"rm_two"})->stamps.at(0).sprite.name, "spr_walk");
    EXPECT_EQ(cat->framePixels(SpriteId{"spr_walk"}, 0), (std::vector<std::uint8_t>{1, 2}));
}

} // namespace
