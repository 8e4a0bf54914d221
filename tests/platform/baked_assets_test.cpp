// The game's own baked pack, from source to screen and speaker: a real room and a real
// cinematic frame drawn by the real renderer, and a real tune, effect and voiced line (in both
// languages) heard through the real mixer.

#include "engine/headless.hpp"
#include "engine/world.hpp"
#include "platform/files.hpp"
#include "platform/renderer.hpp"
#include "platform/speakers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <cstdlib>

namespace {

using namespace engine;

struct QuietLog : Log {
    void line(std::string_view) override {}
};

/// The pack the build baked, as ctest names it.
class BakedPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* where = std::getenv("VORSA_PACK");
        ASSERT_TRUE(where) << "ctest gives the pack's folder in VORSA_PACK";
        files = new platform::FolderFiles(where);
        std::string error;
        assets = AssetCatalog::load(*files, error).release();
        ASSERT_TRUE(assets) << error;
    }
    static void TearDownTestSuite() {
        delete assets;
        delete files;
    }
    static inline platform::FolderFiles* files = nullptr;
    static inline AssetCatalog* assets = nullptr;
    static inline QuietLog log;
};

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += static_cast<double>(x) * static_cast<double>(x);
    return v.empty() ? 0 : std::sqrt(sum / static_cast<double>(v.size()));
}

TEST_F(BakedPack, TheRoadAndTheCatchAreDrawnAsBaked) {
    std::string error;
    const auto renderer = platform::Renderer::create(*assets, log, error);
    ASSERT_TRUE(renderer) << error;

    headless::Outside outside;
    outside.log.quiet = true;
    World world(outside.services(*files), *assets);
    world.enter(RoomId{"rm_CH1_START"});
    world.step({});
    renderer->render(world.drawList());
    const auto canvas = renderer->readCanvas();

    // The road room is pines on black: count the pixels that are each palette colour.
    std::map<std::uint32_t, int> colours;
    for (std::size_t i = 0; i < canvas.size(); i += 4)
        ++colours[canvas[i] | canvas[i + 1] << 8 | canvas[i + 2] << 16];
    constexpr std::uint32_t pine = 0x2A5A1F; // "E" of the palette, red in the low byte
    EXPECT_GT(colours[pine], 10000) << "the road's pines are drawn";
    EXPECT_GT(colours.size(), 6u) << "more than a box of one colour";

    // One frame of Mike's catch, the climax, at the scale the game draws it.
    DrawList list;
    DrawSprite catchFrame;
    catchFrame.sprite = SpriteId{"spr_CH1_mikeKillScreen"};
    const auto* info = assets->find(catchFrame.sprite);
    ASSERT_TRUE(info);
    ASSERT_GE(info->frames, 56) << "the catch must pass frame 54 to end";
    catchFrame.frame = info->cues.at("climax");
    catchFrame.xscale = catchFrame.yscale = 7;
    list.world.push_back(catchFrame);
    list.views[0].visible = true;
    renderer->render(list);
    const auto shown = renderer->readCanvas();
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i < shown.size(); i += 4)
        seen.insert(shown[i] | shown[i + 1] << 8 | shown[i + 2] << 16);
    EXPECT_GT(seen.size(), 8u) << "the climax is a picture, not a flat colour";
}

TEST_F(BakedPack, TheTuneTheEffectAndTheLineInBothLanguagesAreHeard) {
    const auto speakers = platform::Speakers::openLoopback(log, 44100);
    ASSERT_FALSE(speakers->silent());
    headless::Outside outside;
    outside.log.quiet = true;
    World world(outside.services(*files), *assets);

    for (const char* name :
         {"tunes_CH1_moonlight", "sfx_CH1_itempickup", "vo_CH1_04", "vo_JP_CH1_04"}) {
        const SoundId sound{name};
        ASSERT_TRUE(assets->find(sound)) << name;
        world.sound().stopAll();
        world.sound().play(sound);
        world.step({});
        const auto keptBefore = speakers->keptBytes();
        speakers->follow(world.audio(), *assets);
        const double level = rms(speakers->render(44100)); // its first second
        EXPECT_GT(level, 0.005) << name << " is heard";
        EXPECT_LT(level, 0.5) << name << " is not too loud";
        if (assets->find(sound)->seconds > platform::Speakers::streamedFrom) {
            EXPECT_EQ(speakers->keptBytes(), keptBefore)
                << name << " is read from its file as it plays, none of it held";
        }
    }
    ASSERT_GT(assets->find(SoundId{"tunes_CH1_moonlight"})->seconds,
              platform::Speakers::streamedFrom)
        << "the tune is one read as it plays";
}

// A sound read a part at a time, as a tune is while it plays, reads as the whole file; nothing
// is read past its end.
TEST_F(BakedPack, ASoundReadInPartsIsTheWholeFile) {
    const SoundId tune{"tunes_CH1_moonlight"};
    const auto whole = assets->soundData(tune);
    ASSERT_TRUE(whole);
    ASSERT_EQ(assets->soundSize(tune), whole->size());
    std::string parts;
    for (std::size_t at = 0; at < whole->size(); at += 7000) {
        const auto part =
            assets->soundPart(tune, at, std::min<std::size_t>(7000, whole->size() - at));
        ASSERT_TRUE(part) << at;
        parts += *part;
    }
    EXPECT_EQ(parts, *whole);
    EXPECT_FALSE(assets->soundPart(tune, whole->size() - 10, 11)) << "past its end";
    EXPECT_FALSE(assets->soundSize(SoundId{"snd_nowhere"}));
}

} // namespace
