// devtool shot: a room as the player sees it, drawn by the game's own renderer with no window.

#include "engine/headless.hpp"
#include "engine/world.hpp"
#include "platform/log.hpp"
#include "shell/text.hpp"
#include "tools/devtool/canvas.hpp"
#include "tools/devtool/pack.hpp"
#include "tools/devtool/picture.hpp"
#include "tools/devtool/ways.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace devtool {

namespace {

// Boots the game's world without a window, moves it to a named room, steps it, and writes the
// resulting draw list as a PNG. On request, shapes and arrival lines are added to that list before
// it is drawn, so they appear in the plain picture and in the window comparison alike. The
// comparison renders one list twice, at canvas size and at window size, and sorts differing pixels
// into those an edge can explain and the rest. The renderer functions defined here also serve the
// route command.
struct ShotOptions {
    std::string room, out;
    int steps = 1;
    bool japanese = false;
    bool walls = false;
    int fittedWidth = 0, fittedHeight = 0; ///< a window to compare the two ways in
};

// Needs exactly two plain words, the room and then the output file. An unknown flag, or one
// missing its value, counts as a plain word and so normally upsets that number.
std::optional<ShotOptions> parse(const std::vector<std::string>& args) {
    ShotOptions o;
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jp") {
            o.japanese = true;
        } else if (args[i] == "--walls") {
            o.walls = true;
        } else if (args[i] == "--steps" && i + 1 < args.size()) {
            // Text that is not a number reads as 0 and is raised to 1.
            o.steps = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--fitted" && i + 1 < args.size()) {
            if (!parseWindowSize(args[++i], o.fittedWidth, o.fittedHeight)) return std::nullopt;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) return std::nullopt;
    o.room = plain[0];
    o.out = plain[1];
    return o;
}

// engine::Colour holds red in its lowest byte, which is why 0x3030FF is red.
constexpr engine::Colour wallColour = 0x3030FF;   // red: what stops the player
constexpr engine::Colour thingColour = 0x30FFFF;  // yellow: every other shape
constexpr engine::Colour originColour = 0xFFFFFF; // white: where each instance stands

/// Every instance's shape, and the room's solids, drawn over the picture.
void drawShapes(const engine::World& world, engine::DrawList& list) {
    // Shapes go to the end of list.world, after what the game put there. An instance with empty
    // bounds gets no outline but still gets its dot.
    for (engine::Instance* i : world.all()) {
        const auto b = i->bounds();
        if (!b.empty()) {
            engine::DrawRect r;
            r.x1 = b.left;
            r.y1 = b.top;
            r.x2 = b.right;
            r.y2 = b.bottom;
            r.outline = true;
            r.colour =
                i->type().name().find("COLL") != std::string_view::npos ? wallColour : thingColour;
            // The dot follows its own instance's outline, so a small shape does not hide where the
            // instance stands.
            list.world.emplace_back(r);
        }
        engine::DrawRect dot;
        dot.x1 = i->x - 3;
        dot.y1 = i->y - 3;
        dot.x2 = i->x + 3;
        dot.y2 = i->y + 3;
        dot.colour = originColour;
        list.world.emplace_back(dot);
    }
}

constexpr engine::Colour arrivalColour = 0x30FF30; // green: where a crossing puts John
constexpr engine::Colour blockedColour = 0xFF30FF; // magenta: a point of it in a wall

/// The lines on which a woods crossing puts John, and every point of them in a wall.
void drawArrivalLines(engine::World& world, engine::DrawList& list) {
    // Each line is added before its blocked points, so the magenta squares lie over the green.
    for (const Line& l : arrivalLines(world)) {
        engine::DrawLine line;
        line.x1 = l.x1;
        line.y1 = l.y1;
        line.x2 = l.x2;
        line.y2 = l.y2;
        line.width = 3;
        line.colour = arrivalColour;
        list.world.emplace_back(line);
        for (auto [x, y] : blockedPoints(world, l)) {
            engine::DrawRect dot;
            dot.x1 = x - 4;
            dot.y1 = y - 4;
            dot.x2 = x + 4;
            dot.y2 = y + 4;
            dot.colour = blockedColour;
            list.world.emplace_back(dot);
        }
    }
}

} // namespace

std::optional<Picture> openPicture(const Pack& pack, std::string& error) {
    Picture p;
    // Static, so that the log outlives every renderer it is handed to, including the one returned
    // from here.
    static platform::StderrLog log;
    p.renderer = platform::Renderer::create(*pack.catalog, log, error);
    // A plain pointer into the pack, used later to make the second renderer; the pack must outlive
    // the Picture.
    p.catalog = pack.catalog.get();
    if (!p.renderer) return std::nullopt;
    return p;
}

// The middle character is read and then checked, so "640x360" passes and "640X360" does not. Width
// and height may already be overwritten when this returns false, so a caller must drop them, as
// both parsers do by returning nothing.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    char x = 0;
    return std::sscanf(text.c_str(), "%d%c%d", &width, &x, &height) == 3 && x == 'x' &&
           width >= 1 && width <= 1280 && height >= 1 && height <= 720;
}

namespace {

// Four bytes a pixel, row after row: in a picture 640 wide, x = 3 and y = 2 start at byte (2 * 640
// + 3) * 4 = 5132. Alpha is left out, so comparisons made through this go by colour alone.
std::array<std::uint8_t, 3> rgbAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

/// Whether the smaller canvas's window pixel is the whole one's, or lies by an edge of the whole
/// one's picture, which may have fallen the other way: a pixel of another colour beside it.
bool explained(const Fitted& f, int x, int y) {
    const auto whole = rgbAt(f.whole, f.width, x, y);
    if (rgbAt(f.smaller, f.width, x, y) == whole) return true;
    // Only the whole canvas's picture is searched for an edge. At the border the clamp repeats
    // pixels already inside the picture, so the border itself never counts as an edge.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (rgbAt(f.whole, f.width, std::clamp(x + dx, 0, f.width - 1),
                      std::clamp(y + dy, 0, f.height - 1)) != whole)
                return true;
    return false;
}

} // namespace

Fitted Picture::fitted(const engine::DrawList& list, int width, int height) {
    Fitted f;
    f.width = width;
    f.height = height;
    std::string error;
    static platform::StderrLog log;
    // Made at the first comparison and kept, so a route that compares many pictures pays for it
    // once. Being a second renderer, it leaves the drawn size of the first one alone.
    if (!smaller) smaller = platform::Renderer::create(*catalog, log, error);
    if (!smaller) return f;
    // Each is told its window lost what it showed, so that it gives the picture whole.
    const auto shown = [&](platform::Renderer& r, int drawnWidth, int drawnHeight) {
        // The drawn size is set before rendering, since it decides how large a canvas the list is
        // drawn on; present() then fits the result to the window.
        r.showIn(drawnWidth, drawnHeight);
        r.render(list);
        r.forgetWindow();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(height) * 4);
        const auto* w = r.present(width, height);
        // The copy below reads width x height pixels, so a missing picture or one of another size
        // must not reach it; the buffer then stays all zeros.
        if (!w || w->width != width || w->height != height) return rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Rows are `stride` pixels apart, which may be more than the width, so the source
                // and the tightly packed target need separate indexes.
                const std::uint32_t argb = w->pixels[static_cast<std::size_t>(y) * w->stride +
                                                     static_cast<std::size_t>(x)];
                auto* to = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(x)) *
                                 4];
                // Takes the pixel apart by value, whatever the machine's byte order: 0xFF102030
                // becomes the bytes 10 20 30 FF.
                to[0] = static_cast<std::uint8_t>(argb >> 16);
                to[1] = static_cast<std::uint8_t>(argb >> 8);
                to[2] = static_cast<std::uint8_t>(argb);
                to[3] = static_cast<std::uint8_t>(argb >> 24);
            }
        return rgba;
    };
    // Both results have the window's size, so the same x and y name the same spot in each.
    f.whole = shown(*renderer, engine::canvasWidth, engine::canvasHeight);
    f.smaller = shown(*smaller, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (rgbAt(f.smaller, width, x, y) == rgbAt(f.whole, width, x, y)) continue;
            ++f.differ;
            // Counted only among differing pixels, so `unexplained` never exceeds `differ`.
            if (!explained(f, x, y)) ++f.unexplained;
        }
    return f;
}

bool Fitted::writeMarked(const std::string& path) const {
    Canvas marked(width, height, 0xFF000000u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = rgbAt(smaller, width, x, y);
            // Canvas wants red in the lowest byte: the bytes 10 20 30 become 0xFF302010.
            const std::uint32_t rgba =
                0xFF000000u | c[0] | c[1] << 8 | static_cast<std::uint32_t>(c[2]) << 16;
            // A pixel that differs beside an edge keeps its own colour, so magenta marks the
            // unexplained ones and not every difference.
            marked.fill(x, y, 1, 1, explained(*this, x, y) ? rgba : 0xFFFF00FFu);
        }
    return marked.savePng(path);
}

bool Picture::write(const engine::DrawList& list, const std::string& path) {
    renderer->render(list);
    const auto png = renderer->picturePng();
    std::ofstream out(path, std::ios::binary);
    // False if the renderer gives no PNG, or if the stream could not be opened or written.
    return png && (out << *png);
}

int shotCommand(const Pack& pack, const std::vector<std::string>& args) {
    const auto options = parse(args);
    if (!options) {
        std::fputs("usage: devtool shot ROOM OUT.png [--jp] [--steps N] [--walls] [--fitted WxH]\n",
                   stderr);
        return 2;
    }
    // Looked up before the renderer and the world are made, so a mistyped name fails early.
    const auto* room = pack.catalog->roomNamed(options->room);
    if (!room) {
        std::fprintf(stderr, "devtool: there is no room %s\n", options->room.c_str());
        return 1;
    }

    std::string error;
    auto picture = openPicture(pack, error);
    if (!picture) {
        std::fprintf(stderr, "devtool: cannot draw: %s\n", error.c_str());
        return 1;
    }

    // Declared before the world, so it is destroyed after the world that uses its services.
    engine::headless::Outside outside;
    engine::World world(outside.services(*pack.files), *pack.catalog);
    // Boot as the game does, so the settings, languages, views, scanlines and border are in
    // force; then go straight to the room.
    world.enter(engine::RoomId{pack.catalog->roomNames().front()});
    // Done after the boot, which puts its own languages in force, and before the move to the room
    // that is to be shown.
    if (options->japanese) shell::LOC_initLanguage(world, 1, 1);
    world.goTo(engine::RoomId{room->name});
    // The bound is inclusive, so step 0 comes on top of the steps asked for: --steps 10 steps the
    // world 11 times.
    for (int i = 0; i <= options->steps; ++i) world.step({});

    // A copy, so the added shapes do not touch the world's own list.
    engine::DrawList list = world.drawList();
    if (options->walls) {
        drawShapes(world, list);
        drawArrivalLines(world, list);
    }
    if (options->fittedWidth > 0) {
        // The file written here is the smaller canvas's picture with its marks, in place of the
        // plain one. Differences are printed but do not change the exit code.
        const auto f = picture->fitted(list, options->fittedWidth, options->fittedHeight);
        if (!f.writeMarked(options->out)) {
            std::fprintf(stderr, "devtool: cannot write %s\n", options->out.c_str());
            return 1;
        }
        std::printf("%s: %s in %d x %d, %ld pixels differ, %ld unexplained\n", options->out.c_str(),
                    room->name.c_str(), f.width, f.height, f.differ, f.unexplained);
        return 0;
    }
    if (!picture->write(list, options->out)) {
        std::fprintf(stderr, "devtool: cannot write %s\n", options->out.c_str());
        return 1;
    }
    std::printf("%s: %s after %d steps\n", options->out.c_str(), room->name.c_str(),
                options->steps);
    return 0;
}

} // namespace devtool
