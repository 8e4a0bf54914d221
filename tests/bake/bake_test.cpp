// The bake, end to end: a small data folder baked into a pack and read back as the game reads it.

#include "tools/bake/audio.hpp"
#include "tools/bake/bake.hpp"

#include "engine/assets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Reads the bytes as they are. A file that cannot be opened comes back as an empty string with no
// error, so a test that compares two files this way should first know that they exist.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

// Makes the folders on the way and replaces what the file held. The stream is a temporary, closed
// at the semicolon, so the bytes are there for whatever reads the file next.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct FolderFiles : ReadFiles {
    fs::path root;
    std::optional<std::string> read(std::string_view path) override {
        if (!fs::exists(root / path)) return std::nullopt;
        return slurp(root / path);
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

/// A copy of the fixtures in a folder of the test's own, baked with its own pack and headers.
class Bench {
public:
    // The folder name carries suite, test and process id, so tests running side by side in
    // separate processes do not meet; leftovers under the same name are cleared first. Two benches
    // in one test would share the folder, and the second would wipe the first one's files.
    Bench() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / (std::string("vorsa-bake-") + test->test_suite_name() +
                                            "-" + test->name() + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(VORSA_BAKE_FIXTURES, root / "data", fs::copy_options::recursive);
    }
    ~Bench() { fs::remove_all(root); }

    // Headers go to the same gen folder whichever pack is asked for, and an empty cache name
    // leaves the default of bake::Options in place. Nothing is checked here: tests that expect
    // errors read them from the outcome.
    bake::Outcome run(const std::string& pack = "pack", const std::string& cache = "") {
        bake::Options o;
        o.data = root / "data";
        o.pack = root / pack;
        o.headers = root / "gen";
        if (!cache.empty()) o.cache = root / cache;
        o.jobs = 3;
        return bake::run(o);
    }
    std::unique_ptr<AssetCatalog> catalog() {
        files.root = root / "pack";
        std::string error;
        auto c = AssetCatalog::load(files, error);
        // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, so they fit only
        // functions that return void. On failure the null goes back, and the caller's ASSERT_TRUE
        // stops the test before anything is dereferenced.
        EXPECT_TRUE(c) << error;
        return c;
    }
    /// The fixtures baked and read back, or none when either fails.
    std::unique_ptr<AssetCatalog> baked() {
        const auto outcome = run();
        EXPECT_TRUE(outcome.errors.empty()) << joined(outcome.errors);
        return outcome.errors.empty() ? catalog() : nullptr;
    }

    fs::path root;
    FolderFiles files;
};

// The numbers here come from the fixture files, so a changed fixture needs them changed too.
// ASSERT guards what later lines index or dereference; EXPECT lets the rest carry on and report
// together.
TEST(Bake, EverySourceComesBackThroughTheCatalog) {
    Bench bench;
    auto cat = bench.baked();
    ASSERT_TRUE(cat);
    const auto& pal = cat->palette().rgba;
    ASSERT_EQ(pal.size(), 7u) << "index 0 is transparent, then the colours in file order";
    EXPECT_EQ(pal[0], 0u);
    // From the top byte down: alpha ff, blue 00, green 00, red b0, an opaque dark red.
    EXPECT_EQ(pal[5], 0xff0000b0u) << "red in the low byte";

    // A pixel sprite: letters become palette indices, the box is the solid pixels'.
    const auto* lamp = cat->find(SpriteId{"spr_DEMO_lamp"});
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->width, 5);
    EXPECT_EQ(lamp->height, 6);
    EXPECT_EQ(lamp->frames, 2);
    EXPECT_EQ(lamp->originX, 2);
    EXPECT_EQ(lamp->originY, 5);
    EXPECT_EQ(lamp->box.left, 1);
    EXPECT_EQ(lamp->box.top, 1);
    EXPECT_EQ(lamp->box.right, 3);
    EXPECT_EQ(lamp->box.bottom, 5);
    const auto lit = cat->framePixels(SpriteId{"spr_DEMO_lamp"}, 0);
    ASSERT_EQ(lit.size(), 30u);
    // Pixels lie row by row, 5 to a row, so index 6 is row 1, column 1: the top left corner of the
    // box checked above. In the second frame the same pixel is colour 4.
    EXPECT_EQ(lit[6], 6) << "'y' is the sixth colour";
    EXPECT_EQ(cat->framePixels(SpriteId{"spr_DEMO_lamp"}, 1)[6], 4);

    // A picture: the keyframe turns the square red from 0.1 s, the outline shivers with a new
    // seed every second frame, and the part from parts/ is drawn in.
    const auto* glow = cat->find(SpriteId{"spr_DEMO_glow"});
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->width, 32);
    EXPECT_EQ(glow->frames, 4);
    EXPECT_EQ(glow->cues.at("flash"), 3);
    std::vector<std::vector<std::uint8_t>> frames;
    for (int f = 0; f < 4; ++f) frames.push_back(cat->framePixels(SpriteId{"spr_DEMO_glow"}, f));
    auto at = [&](int f, int x, int y) {
        return frames[static_cast<std::size_t>(f)][static_cast<std::size_t>(y * 32 + x)];
    };
    // Together with the next line this pins where the seed changes: frames 0 and 1 share one,
    // frame 2 has another.
    EXPECT_EQ(frames[0], frames[1]) << "one seed, no keyframe yet";
    EXPECT_NE(frames[1], frames[2]) << "a new seed on the second frame";
    EXPECT_EQ(at(0, 24, 8), 2) << "grey before the keyframe";
    EXPECT_EQ(at(3, 24, 8), 5) << "red once frozen";
    EXPECT_EQ(at(0, 23, 17), 4) << "the part's white";
    EXPECT_EQ(at(0, 30, 22), 1) << "black stays black: no smoothing at the edges";

    // Rooms: the hall extends the base and comes first in the room order.
    ASSERT_EQ(cat->rooms().size(), 2u);
    EXPECT_EQ(cat->rooms()[0]->name, "rm_DEMO_hall");
    const auto* hall = cat->find(RoomId{"rm_DEMO_hall"});
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->colour, 0x101010u);
    ASSERT_EQ(hall->layers.size(), 1u);
    EXPECT_EQ(hall->layers[0].sprite, SpriteId{"spr_DEMO_lamp"});
    EXPECT_TRUE(hall->layers[0].tiledX);
    ASSERT_EQ(hall->instances.size(), 2u);
    EXPECT_EQ(hall->instances[0].type, "DEMO_player") << "the base's instances come first";
    const auto& ghost = hall->instances[1];
    EXPECT_EQ(ghost.xscale, -1);
    ASSERT_EQ(ghost.settings.size(), 3u);
    EXPECT_EQ(ghost.settings[0].key, "zeal") << "settings keep their written order";
    EXPECT_EQ(ghost.settings[0].number, 3);
    EXPECT_EQ(ghost.settings[1].text, "Ada");
    ASSERT_EQ(hall->stamps.size(), 1u);
    // An art pixel is 6.75 wide, so column 20 lies at 135. 6.75 is 27/4, exact in binary, and so
    // are the products below: 19 * 6.75 = 128.25 and 31 * 6.75 = 209.25.
    EXPECT_DOUBLE_EQ(hall->stamps[0].x, 20 * 6.75);
    EXPECT_DOUBLE_EQ(hall->stamps[0].xscale, 6.75) << "a one-pixel sprite is scaled to art pixels";
    ASSERT_EQ(hall->solids.size(), 2u) << "the base's wall and the lamp's footprint";
    EXPECT_EQ(hall->solids[1].type, "DEMO_wall");
    EXPECT_DOUBLE_EQ(hall->solids[1].left, 19 * 6.75);
    EXPECT_DOUBLE_EQ(hall->solids[1].bottom, 31 * 6.75);

    // Sounds: the voice in both languages within its window, the tune looped to the score's
    // length, levels voice over effect over music.
    const auto* en = cat->soundNamed("vo_DEMO_1");
    const auto* jp = cat->soundNamed("vo_JP_DEMO_1");
    const auto* tune = cat->soundNamed("tunes_DEMO_hum");
    const auto* thud = cat->soundNamed("sfx_DEMO_thud");
    ASSERT_TRUE(en && jp && tune && thud);
    EXPECT_EQ(en->kind, SoundKind::voice);
    EXPECT_GT(en->seconds, 0.5);
    EXPECT_LE(en->seconds, 3.0);
    EXPECT_GT(jp->seconds, 0.5);
    EXPECT_EQ(en->group, "DEMO");
    EXPECT_EQ(tune->kind, SoundKind::music);
    // Two bars of three beats are 6 beats, and at 90 a minute a beat lasts 2/3 s, which makes 4 s.
    // A tail left ringing after the last bar would make the tune longer and put a gap in the loop.
    EXPECT_NEAR(tune->seconds, 4.0, 0.01) << "two bars of 3/4 at 90 a minute";
    EXPECT_NEAR(thud->seconds, 0.4, 0.01);
    // An Ogg stream opens with these four letters. value_or turns a missing sound into a failed
    // comparison.
    EXPECT_EQ(cat->soundData(SoundId{"vo_DEMO_1"}).value_or("").substr(0, 4), "OggS");

    const auto* font = cat->find(FontId{"fnt_DEMO_tiny"});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 18);
    EXPECT_EQ(font->glyphs.at(U'o').advance, 18);
    EXPECT_TRUE(font->glyphs.contains(U' ')) << "every font has a space";
    // A letter's picture leaves out the blank rows below its ink and columns right of it, and
    // keeps its top left where it was; a space has none.
    const auto& o = font->glyphs.at(U'o');
    const auto& i = font->glyphs.at(U'i');
    EXPECT_EQ(std::pair(o.width, o.height), std::pair(3, 3));
    EXPECT_EQ(std::pair(i.width, i.height), std::pair(1, 2));
    EXPECT_EQ(std::pair(i.offsetX, i.offsetY), std::pair(0, 0));
    EXPECT_EQ(font->glyphs.at(U' ').width * font->glyphs.at(U' ').height, 0);
    // The atlas can be looked up as a sprite by name, yet the header check further down expects no
    // constant for it.
    ASSERT_TRUE(cat->spriteNamed(font->atlas));
    EXPECT_EQ(cat->find(PathId{"pth_DEMO_walk"})->points.at(1).speed, 50);
    EXPECT_NE(cat->find(ShaderId{"shd_DEMO_plain"})->about.find("plainly"), std::string::npos);
    EXPECT_EQ(cat->textNamed("JP_DEMO_DIALOGUE.csv")->lines.at(1), "誰かがここで眠っていた。");

    // One header per subfolder, each naming what its own files make, and the part's header
    // that includes every one.
    const auto header = [&](const char* sub) { return slurp(bench.root / "gen" / "demo" / sub); };
    EXPECT_NE(header("sprites.hpp")
                  .find("inline constexpr engine::SpriteId spr_DEMO_lamp{\"spr_DEMO_lamp\"};"),
              std::string::npos);
    EXPECT_EQ(header("sprites.hpp").find("SoundId"), std::string::npos);
    EXPECT_NE(header("voices.hpp").find("engine::SoundId vo_JP_DEMO_1{"), std::string::npos);
    EXPECT_NE(header("text.hpp")
                  .find("engine::TextFileId txt_EN_DEMO_DIALOGUE{\"EN_DEMO_DIALOGUE.csv\"}"),
              std::string::npos);
    EXPECT_EQ(header("fonts.hpp").find("spr_fnt_DEMO_tiny"), std::string::npos)
        << "a font's atlas is no name of its own";
    const auto part = slurp(bench.root / "gen" / "demo.hpp");
    for (const char* sub : {"fonts", "paths", "pictures", "props", "rooms", "sprites", "voices"})
        EXPECT_NE(part.find(std::string("#include \"assets/demo/") + sub + ".hpp\""),
                  std::string::npos)
            << sub;
}

// Runs a table of broken sources through one bench. Each case writes a single file, over a fixture
// or beside the fixtures, bakes, and puts things back. The expected text need only appear
// somewhere in the joined errors, so further errors from the same break do no harm.
TEST(Bake, ABadSourceFailsWithItsFileAndLineAndLeavesThePack) {
    struct Case {
        std::string file, text, expected;
    };
    const std::vector<Case> cases = {
        {"demo/sprites/spr_DEMO_bad.toml", "frames = [\n'''\n..\n.x\n''',\n]\n",
         "spr_DEMO_bad.toml:4: 'x' (column 2) is not a palette letter"},
        {"demo/sprites/spr_DEMO_bad.toml", "frames = [\n'''\n..\n...\n''',\n]\n",
         "spr_DEMO_bad.toml:4: this row is 3 wide"},
        {"demo/sprites/spr_DEMO_bad.toml",
         "frames = [\n'''\nk\n''',\n]\norigin = [1, 2]\nspeed = 3\n",
         "spr_DEMO_bad.toml:7: unknown key 'speed'"},
        {"demo/pictures/spr_DEMO_bad.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\" data-frames=\"2\">\n"
         "<path d=\"M0 0h2v2z\">\n<animate attributeName=\"d\" values=\"M0 0h2v2z;M0 0L2 2\" "
         "dur=\"1s\"/>\n"
         "</path></svg>\n",
         "spr_DEMO_bad.svg:3: values 1 and 2 are not of one shape"},
        {"demo/pictures/spr_DEMO_bad.svg",
         "<svg viewBox=\"0 0 4 4\" data-frames=\"1\">\n<rect width=3/>\n</svg>\n",
         "spr_DEMO_bad.svg:2: "},
        {"demo/rooms/rm_DEMO_bad.toml",
         "extends = \"rm_DEMO_base\"\n[[stamp]]\nprop = \"candle\"\nat = [1, 1]\n",
         "rm_DEMO_bad.toml:2: there is no prop 'candle'"},
        {"demo/rooms/rm_DEMO_hall.toml", "[[layer]]\nname = \"sky\"\nsprite = \"spr_DEMO_sky\"\n",
         "rm_DEMO_hall.toml:3: there is no sprite spr_DEMO_sky"},
        {"demo/rooms/rm_DEMO_bad.toml", "colour = \"000000\"\n",
         "rm_DEMO_bad.toml: rm_DEMO_bad is not in room-order.txt"},
        {"room-order.txt", "rm_DEMO_hall\nrm_DEMO_base\nrm_DEMO_cellar\n",
         "room-order.txt:3: there is no room rm_DEMO_cellar"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\nsox = \"\"\n[[line]]\nname = "
         "\"vo_DEMO_2\"\n"
         "speaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:9\"\n",
         "voices.toml:7: EN_DEMO_DIALOGUE.csv has no line 9"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\n[[line]]\nname = \"vo_DEMO_2\"\n"
         "speaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\nwindow = 0.4\n",
         "voices.toml:3: vo_DEMO_2 lasts"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\n[[line]]\nname = \"vo_DEMO_2\"\n"
         "speaker = \"amy\"\n[[line.part]]\nen = \"EN_DEMO_DIALOGUE.csv:1\"\nfrom = 1\nto = 1.3\n",
         "voices.toml:6: part 1 of vo_DEMO_2 lasts"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\n[[line]]\nname = \"vo_DEMO_2\"\n"
         "speaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\nfill = 0.9\n",
         "voices.toml:7: 'fill' is for a line of parts"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\n[[speaker.amy.under]]\n"
         "en = { voice = \"en-us+m1\" }\nlag = 0.1\n[[line]]\nname = \"vo_DEMO_2\"\n"
         "speaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\n",
         "voices.toml:5: unknown key 'lag'"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\njp = { voice = \"ja\" }\n[[cry]]\n"
         "name = \"vo_DEMO_2\"\nspeaker = \"amy\"\n[[cry.en]]\nsay = \"ah\"\nbend = 3\n"
         "[[cry.jp]]\nsay = \"あ\"\n",
         "voices.toml:9: unknown key 'bend'"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\" }\n[[cry]]\nname = \"vo_DEMO_2\"\n"
         "speaker = \"amy\"\n[[cry.en]]\nsay = \"ah\"\n",
         "voices.toml:3: a cry is performed in both languages"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { engine = \"say\", voice = \"x\" }\n[[line]]\nname = "
         "\"vo_DEMO_2\"\nspeaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\n",
         "voices.toml:2: there is no engine 'say'; a voice is read by espeak-ng or flite"},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { engine = \"flite\", voice = \"bob\" }\n[[line]]\nname = "
         "\"vo_DEMO_2\"\nspeaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\n",
         "voices.toml:3: flite has no voice 'bob' (it has "},
        {"demo/voices/voices.toml",
         "[speaker.amy]\nen = { voice = \"en-us+f2\", spread = 20 }\n[[line]]\nname = "
         "\"vo_DEMO_2\"\nspeaker = \"amy\"\nen = \"EN_DEMO_DIALOGUE.csv:1\"\n",
         "voices.toml:2: unknown key 'spread'"},
        {"demo/sfx/sfx_DEMO_bad.toml",
         "[[layer]]\nsynth = \"0.2 sine 440\"\neffects = \"gain -200\"\n",
         "sfx_DEMO_bad.toml:1: the sound is silent"},
        {"demo/props/stray.txt", "", "stray.txt: a file in props/ must end in .toml"},
        {"demo/shaders/shd_DEMO_blank.txt", " \n",
         "shd_DEMO_blank.txt: a screen filter's file says in words what it does"},
        {"demo/tunes/tunes_DEMO_hum.toml", "programs = { 1 = 10 }\nloop = true\ntogether = 1\n",
         "tunes_DEMO_hum.toml:3: together counts the looping tunes heard at once"},
        {"demo/tunes/tunes_DEMO_hum.toml", "programs = { 1 = 10 }\ntogether = 3\n",
         "tunes_DEMO_hum.toml:2: together counts the looping tunes heard at once"},
    };
    Bench bench;
    // A good bake comes first: it supplies the index that failed bakes must leave alone, and shows
    // that later errors come from the cases.
    ASSERT_TRUE(bench.run().errors.empty());
    const auto index = slurp(bench.root / "pack" / "index.bin");
    const auto data = bench.root / "data";
    for (const auto& c : cases) {
        const auto path = data / c.file;
        // Some cases overwrite a fixture and others add a file, and the undo below needs to know
        // which. Without it the next bake would still report this case's error.
        const bool existed = fs::exists(path);
        const auto before = existed ? slurp(path) : "";
        put(path, c.text);
        const auto outcome = bench.run();
        ASSERT_FALSE(outcome.errors.empty()) << c.file;
        EXPECT_NE(joined(outcome.errors).find(c.expected), std::string::npos)
            << "expected " << c.expected << "\ngot " << joined(outcome.errors);
        EXPECT_EQ(slurp(bench.root / "pack" / "index.bin"), index) << "the pack is as it was";
        if (existed)
            put(path, before);
        else
            fs::remove(path);
    }
    EXPECT_TRUE(bench.run().errors.empty()) << "mended, it bakes again";
}

/// A baked sound decoded, and whether anything is heard in a stretch of it.
struct Heard {
    bake::Samples samples;
    // Tells whether a sample in the stretch is louder than 0.003, a threshold above zero so that
    // faint residue passes for silence. Seconds become an index through the rate alone, which
    // holds for one channel: in interleaved stereo the same index lies at half the time. A stretch
    // past the end reads as silent, so check the length as well.
    bool between(double from, double to) const {
        const auto first = static_cast<std::size_t>(from * samples.rate);
        const auto last =
            std::min(samples.data.size(), static_cast<std::size_t>(to * samples.rate));
        for (auto i = first; i < last; ++i)
            if (std::abs(samples.data[i]) > 0.003f) return true;
        return false;
    }
    /// Seconds from `from` to the last sound heard.
    double heardFor(double from) const {
        // Walks back from the end. The condition tests i before the decrement and the body uses it
        // after, so with 10 samples and a start index of 4 the body sees 9 down to 4, and it never
        // sees an i that has wrapped below 0.
        for (auto i = samples.data.size(); i-- > static_cast<std::size_t>(from * samples.rate);)
            if (std::abs(samples.data[i]) > 0.003f) return double(i) / samples.rate - from;
        return 0;
    }
};

// Goes through a real file, since readSound takes a path. The file lies in the bench's root,
// outside the data folder, so that it is not among the sources of a later bake.
Heard decode(const Bench& bench, const AssetCatalog& cat, const std::string& name) {
    const auto file = bench.root / (name + ".ogg");
    put(file, cat.soundData(SoundId{name}).value_or(""));
    return {bake::readSound(file, file, 0)};
}

TEST(Bake, VoicesArePerformedAsTheScriptSays) {
    Bench bench;
    auto cat = bench.baked();
    ASSERT_TRUE(cat);

    // The voice under Amy reads John's words in John's voice 0.8 s behind.
    const auto* john = cat->soundNamed("vo_DEMO_1");
    const auto* amy = cat->soundNamed("vo_DEMO_2");
    ASSERT_TRUE(john && amy);
    // Both recordings end with the same words of John's, and Amy's starts them 0.8 s in, so the
    // difference in length is the lag itself.
    EXPECT_NEAR(amy->seconds - john->seconds, 0.8, 0.02);

    EXPECT_TRUE(cat->soundNamed("vo_JP_DEMO_3"));
    EXPECT_FALSE(cat->soundNamed("vo_DEMO_3")) << "a line without 'en' has no English recording";

    // Two parts in one recording: each spoken from its 'from' and over by its 'to', silence
    // around them, the recording as long as the latest 'to'.
    for (const char* name : {"vo_DEMO_4", "vo_JP_DEMO_4"}) {
        const auto heard = decode(bench, *cat, name);
        EXPECT_NEAR(heard.samples.seconds(), 5.5, 0.01) << name;
        // The silent stretches stop 0.05 s before a part begins and start 0.02 s after one ends,
        // which leaves room for encoding to smear the edges.
        EXPECT_FALSE(heard.between(0, 0.45)) << name;
        EXPECT_TRUE(heard.between(0.5, 2.0)) << name;
        EXPECT_FALSE(heard.between(2.02, 2.45)) << name;
        EXPECT_TRUE(heard.between(2.5, 5.5)) << name;
    }
    // Asked to fill its span, the same words are read slower, though never slower than the
    // slowest reading (a fifth under the speaker's pace).
    for (const char* lang : {"", "JP_"}) {
        const auto plain = decode(bench, *cat, std::string("vo_") + lang + "DEMO_4").heardFor(2.5);
        const auto drawn = decode(bench, *cat, std::string("vo_") + lang + "DEMO_6").heardFor(0);
        // A pace a fifth slower stretches the time by 1 / 0.8 = 1.25, and the bounds stand a tenth
        // either side. Words not slowed at all give about 1 and fail here; words slowed well past
        // the limit fail on the next line.
        EXPECT_GT(drawn, plain * 1.15) << lang;
        EXPECT_LT(drawn, plain * 1.35) << lang;
    }

    // Read by flite at nine tenths of its voice's pace the line outlasts its window, so it is
    // read faster until it fits.
    const auto* ruth = cat->soundNamed("vo_DEMO_7");
    ASSERT_TRUE(ruth);
    // The upper bound is the window. The lower one catches a reading sped up far more than the fit
    // needs, or cut short.
    EXPECT_LE(ruth->seconds, 2.0);
    EXPECT_GT(ruth->seconds, 1.2);

    // A cry of two takes in each language: the word at once, the breath from 1.2 s to 1.6 s.
    for (const char* name : {"vo_DEMO_5", "vo_JP_DEMO_5"}) {
        const auto heard = decode(bench, *cat, name);
        EXPECT_NEAR(heard.samples.seconds(), 1.6, 0.02) << name;
        EXPECT_TRUE(heard.between(0, 0.3)) << name;
        // By 1.0 s the word must be over, and the stretch stops just before the breath begins.
        EXPECT_FALSE(heard.between(1.0, 1.18)) << name;
        EXPECT_TRUE(heard.between(1.25, 1.55)) << name;
        EXPECT_EQ(cat->soundNamed(name)->kind, SoundKind::voice);
    }
}

/// The largest step between two samples of one channel: inside the sound, and from its last
/// sample round to its first.
std::pair<float, float> steps(const bake::Samples& s) {
    // Samples are interleaved: channel c of frame f is at f * ch + c, so neighbours in time are ch
    // apart. Comparing adjacent samples of stereo data would measure left against right. The sound
    // needs at least one frame, because frames - 1 is unsigned.
    const auto ch = static_cast<std::size_t>(s.channels);
    const auto frames = s.data.size() / ch;
    float inner = 0, seam = 0;
    for (std::size_t c = 0; c < ch; ++c) {
        for (std::size_t f = 0; f + 1 < frames; ++f)
            inner = std::max(inner, std::abs(s.data[(f + 1) * ch + c] - s.data[f * ch + c]));
        seam = std::max(seam, std::abs(s.data[c] - s.data[(frames - 1) * ch + c]));
    }
    return {inner, seam};
}

TEST(Bake, TunesComeRoundCleanlyAndSpeechSitsOverEffectsOverMusic) {
    Bench bench;
    // The same tune as one of four stems looping at once.
    const auto tunes = bench.root / "data" / "demo" / "tunes";
    // Written before the bake, so one run makes both tunes. The score is a plain copy. The key
    // added to the settings counts as a top-level one as long as the fixture ends with a newline
    // and outside any table.
    put(tunes / "tunes_DEMO_humStem.abc", slurp(tunes / "tunes_DEMO_hum.abc"));
    put(tunes / "tunes_DEMO_humStem.toml", slurp(tunes / "tunes_DEMO_hum.toml") + "together = 4\n");
    auto cat = bench.baked();
    ASSERT_TRUE(cat);
    const auto tune = decode(bench, *cat, "tunes_DEMO_hum").samples;
    const auto [inner, seam] = steps(tune);
    // The tune's own steepest step is the yardstick, so no fixed limit has to be chosen for the
    // seam.
    EXPECT_LE(seam, inner) << "the loop's last sample leads into its first without a click";

    const auto voice = bake::measure(decode(bench, *cat, "vo_DEMO_1").samples);
    const auto effect = bake::measure(decode(bench, *cat, "sfx_DEMO_thud").samples);
    const auto music = bake::measure(tune);
    EXPECT_GT(voice.loudness, effect.loudness * 1.5) << "speech clearly over effects";
    EXPECT_GT(effect.loudness, music.loudness * 1.2) << "effects over music";
    const auto stem = bake::measure(decode(bench, *cat, "tunes_DEMO_humStem").samples);
    // Adding by power, four stems at half the amplitude give 4 * 0.25 = 1, the power of one full
    // tune. The ratio can be read off because both tunes come from the same score.
    EXPECT_NEAR(stem.loudness / music.loudness, 0.5, 0.03)
        << "four stems together, by power, are as loud as one tune alone";
    for (const auto& level : {voice, effect, music}) EXPECT_LT(level.peak, 0.95) << "nothing clips";
}

TEST(Bake, SoxThatPrintsFailHasFailedWhateverItsExitStatus) {
    // A sox that does its work, then says FAIL and exits cleanly, as it does when an effect
    // cannot take the channels or length it is handed.
    Bench bench;
    // Copied into a string before setenv, which may leave the pointer from getenv stale. The
    // fallback covers an environment with no PATH.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    const auto tools = bench.root / "tools";
    // The script sets the real PATH back first; otherwise the sox it calls would be found in tools
    // again, and it would call itself without end. "|| exit" passes on the status of a true
    // failure; after a success the script prints to stderr and ends with echo's status, 0.
    put(tools / "sox", "#!/bin/sh\nPATH='" + path +
                           "' sox \"$@\" || exit\necho 'sox FAIL remix: too few input "
                           "channels' >&2\n");
    // A freshly written file has no execute permission, and a PATH search would pass over it.
    fs::permissions(tools / "sox", fs::perms::owner_all);
    // Putting tools first shadows sox and leaves the other programs where they were. The
    // environment belongs to the whole process, so the old value goes back straight after the
    // bake, ahead of the checks.
    setenv("PATH", (tools.string() + ":" + path).c_str(), 1);
    const auto outcome = bench.run();
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(joined(outcome.errors)
                  .find("sfx_DEMO_thud.toml:2: sox failed: sox FAIL remix: too few input channels"),
              std::string::npos)
        << joined(outcome.errors);
    EXPECT_FALSE(fs::exists(bench.root / "pack" / "index.bin")) << "nothing is packed";
}

TEST(Bake, EveryVoiceIsTheSameBytesOnEveryBake) {
    Bench bench;
    ASSERT_TRUE(bench.run().errors.empty());
    ASSERT_TRUE(bench.run("again").errors.empty());
    const auto first = bench.catalog();
    bench.files.root = bench.root / "again";
    std::string error;
    const auto second = AssetCatalog::load(bench.files, error);
    ASSERT_TRUE(first && second) << error;
    for (const char* name : {"vo_DEMO_1", "vo_JP_DEMO_1", "vo_DEMO_2", "vo_DEMO_5", "vo_DEMO_7"}) {
        const auto bytes = first->soundData(SoundId{name});
        // Two absent sounds would compare equal, so presence and content are checked first.
        ASSERT_TRUE(bytes && !bytes->empty()) << name;
        EXPECT_EQ(bytes, second->soundData(SoundId{name})) << name;
    }
}

TEST(Bake, AVoiceWhoseEngineIsMissingSaysWhatToInstall) {
    // Every program the bake runs is there but flite.
    Bench bench;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    const auto tools = bench.root / "tools";
    fs::create_directories(tools);
    // Links the first copy found of each program. One found in none of the three folders gets no
    // link, and its absence would add to the errors counted below.
    for (const char* program : {"sox", "espeak-ng", "abc2midi", "fluidsynth"})
        for (const auto& dir : {"/usr/bin", "/bin", "/usr/local/bin"})
            if (fs::exists(fs::path(dir) / program) && !fs::exists(tools / program)) {
                fs::create_symlink(fs::path(dir) / program, tools / program);
                break;
            }
    // Replaces PATH instead of adding to it: with the system folders still listed, an installed
    // flite would be found.
    setenv("PATH", tools.c_str(), 1);
    const auto outcome = bench.run();
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(joined(outcome.errors)
                  .find("voices.toml:102: the voice is read by flite, which is not installed: "
                        "install Debian's flite (packages.txt lists it)"),
              std::string::npos)
        << joined(outcome.errors);
    EXPECT_EQ(outcome.errors.size(), 1u) << "nothing else is missing";
    EXPECT_FALSE(fs::exists(bench.root / "pack" / "index.bin")) << "nothing is packed";
}

TEST(Bake, OnlyWhatChangedIsBakedAgain) {
    Bench bench;
    const auto first = bench.run();
    ASSERT_TRUE(first.errors.empty()) << joined(first.errors);
    EXPECT_GT(first.baked, 10);
    EXPECT_TRUE(bench.run().unchanged);

    // New pixels in one sprite: one job, and no header is touched, so no code rebuilds.
    const auto header = bench.root / "gen" / "demo" / "sprites.hpp";
    const auto rooms = bench.root / "gen" / "demo" / "rooms.hpp";
    const auto part = bench.root / "gen" / "demo.hpp";
    // An equal modification time later shows that the header was not written again, not even with
    // the same text.
    const auto stamp = fs::last_write_time(header);
    const auto lamp = bench.root / "data" / "demo" / "sprites" / "spr_DEMO_lamp.toml";
    auto text = slurp(lamp);
    // Changes the first match, in frame 0, for as many letters, so the row keeps its width. Were
    // the row gone, find would give npos and replace would throw. The pixel read below is row 1,
    // column 1, the first of the three: 'y', index 6, becomes 'g', index 2.
    text.replace(text.find(".yyy."), 5, ".ggg.");
    put(lamp, text);
    const auto second = bench.run();
    ASSERT_TRUE(second.errors.empty()) << joined(second.errors);
    EXPECT_EQ(second.baked, 1);
    EXPECT_EQ(fs::last_write_time(header), stamp);
    EXPECT_EQ(bench.catalog()->framePixels(SpriteId{"spr_DEMO_lamp"}, 0)[6], 2);

    // A changed dialogue line bakes again the voices that speak it and nothing else.
    put(bench.root / "data" / "demo" / "text" / "EN_DEMO_DIALOGUE.csv",
        "Resume\nSomeone slept here.\n");
    const auto third = bench.run();
    EXPECT_EQ(third.baked, 6)
        << "the text file, the three lines that read it and the two recordings it is a part of";

    // A new sprite is a new name: its folder's header changes, and no other.
    const auto roomsStamp = fs::last_write_time(rooms);
    // The part's header includes sprites.hpp by name and lists no sprite itself, so adding one
    // leaves it as it was.
    const auto partStamp = fs::last_write_time(part);
    put(bench.root / "data" / "demo" / "sprites" / "spr_DEMO_dot.toml", "frames = ['''\nk\n''']\n");
    ASSERT_TRUE(bench.run().errors.empty());
    EXPECT_NE(slurp(header).find("spr_DEMO_dot"), std::string::npos);
    EXPECT_EQ(fs::last_write_time(rooms), roomsStamp);
    EXPECT_EQ(fs::last_write_time(part), partStamp);

    // A second build that shares the cache bakes nothing at all.
    const auto other = bench.run("other-pack", "bake-cache");
    ASSERT_TRUE(other.errors.empty());
    EXPECT_EQ(other.baked, 0);
    EXPECT_EQ(slurp(bench.root / "other-pack" / "index.bin"),
              slurp(bench.root / "pack" / "index.bin"));
}

} // namespace
