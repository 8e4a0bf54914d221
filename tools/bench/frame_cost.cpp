// What one picture costs the renderer, counted in full-screen passes: the time of a typical
// frame, drawn and presented, divided by the time of one blended fill of the 1920 x 1080 canvas
// by the same renderer. Needs no display.

#include "platform/renderer.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

using namespace engine;

struct Quiet : Log {
    void line(std::string_view t) override {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(t.size()), t.data());
    }
};

PackContents benchPack() {
    PackContents c;
    c.palette.rgba = {0, 0xFF0A0A0A, 0xFF1E3A24, 0xFF142A18, 0xFFC8D8E0};
    SpriteData floor;
    floor.info.name = "spr_floor";
    floor.info.width = floor.info.height = 16;
    floor.info.pixelSize = 6.75f;
    floor.frames = {std::vector<std::uint8_t>(256, 3)};
    for (std::size_t i = 0; i < 256; i += 7) floor.frames[0][i] = 2;
    SpriteData figure;
    figure.info.name = "spr_figure";
    figure.info.width = 9;
    figure.info.height = 13;
    figure.info.pixelSize = 6.75f;
    figure.frames = {std::vector<std::uint8_t>(9 * 13, 4)};
    SpriteData atlas;
    atlas.info.name = "spr_letters";
    atlas.info.width = atlas.info.height = 8;
    atlas.frames = {std::vector<std::uint8_t>(64, 4)};
    c.sprites = {floor, figure, atlas};
    FontInfo font;
    font.name = "fnt_bench";
    font.lineHeight = 45;
    font.atlas = "spr_letters";
    font.atlasPixel = 4;
    for (char32_t ch = U' '; ch < 127; ++ch) font.glyphs[ch] = Glyph{32, 0, 0, 7, 9, 0, 0};
    c.fonts = {font};
    // The game's aberration filter, which the renderer knows by its name.
    c.shaders.push_back({"shad_chromAb", "the red slips sideways"});
    return c;
}

// A room as the game draws it: the border view and the game view, a tiled floor, a crowd of
// figures and props, a dialogue box with two lines, and the aberration filter.
DrawList typicalFrame() {
    DrawList list;
    list.views[0] = {true, -10000, -10000, 1920, 1080, 0, 0, 1920, 1080};
    list.views[1] = {true, 0, 0, 1296, 1080, 312, 0, 1296, 1080};
    list.world.push_back(DrawRect{-10000, -10000, -8080, -8920, 0x101010});
    DrawSprite floor;
    floor.sprite = SpriteId{"spr_floor"};
    floor.tileX = floor.tileY = true;
    list.world.push_back(floor);
    for (int i = 0; i < 120; ++i) {
        DrawSprite s;
        s.sprite = SpriteId{"spr_figure"};
        s.x = (i * 97) % 1296;
        s.y = (i * 53) % 1080;
        list.world.push_back(s);
    }
    list.screen.push_back(DrawRect{312, 800, 1608, 1080, 0, 0.8});
    DrawText t;
    t.font = FontId{"fnt_bench"};
    t.utf8 = "The door was open when I came back.\nSomeone had been in the house.";
    t.x = 360;
    t.y = 840;
    t.hasKeyline = true;
    list.screen.push_back(t);
    list.filter.shader = ShaderId{"shad_chromAb"};
    return list;
}

double secondsPer(int n, const auto& body) {
    body(); // first use readies the pictures and the filter
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
}

} // namespace

int main() {
    std::string error;
    Quiet log;
    auto assets = AssetCatalog::fromContents(benchPack());
    auto renderer = platform::Renderer::create(*assets, log, error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    DrawList fill;
    fill.screen.push_back(DrawRect{0, 0, 1920, 1080, 0x808080, 0.5});
    const DrawList typical = typicalFrame();
    constexpr int n = 60;

    DrawList fillAgain;
    fillAgain.screen.push_back(DrawRect{0, 0, 1920, 1080, 0x818181, 0.5});
    bool second = false;
    const double pass = secondsPer(n, [&] {
        second = !second;
        renderer->render(second ? fillAgain : fill);
    });
    // A picture laid down as the last is not drawn again, and one that changed in a few places
    // is drawn again only there: the typical frame is measured changing whole, as the fill is,
    // its floor under everything a shade darker every other time.
    DrawList other = typical;
    std::get<DrawSprite>(other.world[1]).colour = 0xFEFEFE;
    bool odd = false;
    const double frame = secondsPer(n, [&] {
        odd = !odd;
        renderer->render(odd ? other : typical);
        renderer->present(1920, 1080);
    });
    const auto counts = renderer->lastCounts();
    std::printf("one full-screen pass: %.2f ms\n", pass * 1000);
    std::printf("typical frame with filter and present: %.2f ms = %.1f full-screen passes "
                "(%d draw calls, %d quads)\n",
                frame * 1000, frame / pass, counts.drawCalls, counts.quads);
    return 0;
}
