// devtool sheet: every sprite, animation and room of one data folder on one labelled picture,
// drawn from the pack, so an artist sees the whole folder at a glance.

#include "tools/devtool/canvas.hpp"
#include "tools/devtool/pack.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace devtool {

namespace {

// Builds one cell for each sprite and room that the bake lists under a folder, lays the cells out
// in rows, and paints them onto a single PNG. A cell is measured first and drawn later through its
// stored function, because the canvas height is known only once every cell has a place. The
// drawing functions keep references to the pack and its catalog entries, so the pack must outlive
// the cells.
constexpr int sheetWidth = 1600;
constexpr int gap = 12;
// Room under a cell for two lines of text, which start 4 and 20 pixels below the drawing.
constexpr int labelHeight = 34;
constexpr int maxFramesShown = 8;
constexpr double roomArtPixel = 6.75; ///< world pixels of one art pixel in a room
// Canvas colours hold red in the lowest byte and alpha in the highest, so solidColour is a red
// with alpha 0x80 and instanceColour a yellow.
constexpr std::uint32_t background = 0xff302820, labelColour = 0xffe0e0e0, noteColour = 0xff909090,
                        solidColour = 0x803030ff, instanceColour = 0xff30f0ff;

// width and height cover the drawing alone, without the label. `draw` takes the canvas and the top
// left corner given to the cell.
struct Cell {
    int width = 0, height = 0;
    std::string label, note;
    std::function<void(Canvas&, int, int)> draw;
};

Cell spriteCell(const Pack& pack, const engine::SpriteInfo& s) {
    Cell cell;
    const int biggest = std::max(s.width, s.height);
    // Whole-number zoom that brings the longer side near 160 pixels: 64 gives 2, 16 would give 10
    // but is held to 6, and 200 would give 0 but is raised to 1. The inner max keeps a sprite of
    // no size from dividing by zero.
    const int zoom = std::clamp(160 / std::max(1, biggest), 1, 6);
    const int shown = std::min(s.frames, maxFramesShown);
    // Each frame takes its zoomed width and 4 pixels of space. Three frames 32 wide at zoom 5 need
    // 3 * (160 + 4) = 492.
    cell.width = std::max(shown * (s.width * zoom + 4), 120);
    cell.height = s.height * zoom;
    cell.label = s.name;
    cell.note = std::to_string(s.width) + "x" + std::to_string(s.height) + "  " +
                std::to_string(s.frames) + (s.frames == 1 ? " frame" : " frames");
    for (const auto& [cue, frame] : s.cues) cell.note += "  " + cue + ":" + std::to_string(frame);
    cell.draw = [&pack, &s, zoom, shown](Canvas& c, int x, int y) {
        const engine::SpriteId id{s.name};
        // With 20 frames and 8 shown, the whole-number division picks 0, 2, 5, 8, 10, 13, 16 and
        // 19. With 8 or fewer it gives k itself. A single frame is handled apart, since shown - 1
        // would be a zero divisor.
        for (int k = 0; k < shown; ++k) {
            // Long animations show frames spread over their length, the last one included.
            const int frame = shown == 1 ? 0 : k * (s.frames - 1) / (shown - 1);
            const int fx = x + k * (s.width * zoom + 4);
            c.fill(fx, y, s.width * zoom, s.height * zoom, 0xff000000);
            c.pixels(fx, y, pack.catalog->framePixels(id, frame), s.width, s.height,
                     pack.catalog->palette(), zoom);
        }
    };
    return cell;
}

Cell roomCell(const Pack& pack, const engine::RoomInfo& room) {
    Cell cell;
    constexpr int zoom = 2;
    // 2 / 6.75 is about 0.296, so a room 1280 world pixels wide becomes a cell 379 wide.
    const double scale = zoom / roomArtPixel; // screen pixels a world pixel
    cell.width = static_cast<int>(room.width * scale);
    cell.height = static_cast<int>(room.height * scale);
    cell.label = room.name;
    cell.note = "order " + std::to_string(room.order) + "  " +
                std::to_string(room.instances.size()) + " instances";
    cell.draw = [&pack, &room, scale, w = cell.width, h = cell.height](Canvas& c, int x, int y) {
        const auto& cat = *pack.catalog;
        const std::uint32_t bg = room.colour | 0xff000000u;
        c.fill(x, y, w, h, bg);
        struct Item {
            int depth;
            std::function<void()> draw;
        };
        // Layers and stamps share this list so that they can be sorted together by depth; nothing
        // is drawn until the sort is done.
        std::vector<Item> items;
        // Places a sprite by its origin, which is counted in art pixels. At scale 1 with a
        // pixelSize of 6.75 the zoom is 2, so wx = 675 and ox = 8 put the left edge at 200 - 16 =
        // 184 within the cell. A sprite the catalog lacks is passed over.
        auto sprite = [&](engine::SpriteId id, int frame, double wx, double wy, double xs,
                          double ys) {
            const auto* s = cat.find(id);
            if (!s) return;
            const double pixel = s->pixelSize, ox = s->originX, oy = s->originY;
            const double z = pixel * xs * scale;
            c.pixels(x + static_cast<int>(std::lround(wx * scale - ox * z)),
                     y + static_cast<int>(std::lround(wy * scale - oy * pixel * ys * scale)),
                     cat.framePixels(id, frame), s->width, s->height, cat.palette(), z);
        };
        for (const auto& l : room.layers) {
            if (!l.visible) continue;
            items.push_back(
                {l.depth, [&, l] {
                     const auto* s = cat.find(l.sprite);
                     if (!s) return;
                     const double pixel = s->pixelSize, ox = s->originX, oy = s->originY;
                     const double tw = s->width * pixel, th = s->height * pixel;
                     // Rounding up lets a part tile finish the row: a tile 108 world pixels wide
                     // in a room of 1280 needs 12 copies.
                     const int nx = l.tiledX ? static_cast<int>(std::ceil(room.width / tw)) : 1;
                     const int ny = l.tiledY ? static_cast<int>(std::ceil(room.height / th)) : 1;
                     // A layer's position is its top left corner, while sprite() subtracts the
                     // origin, so the origin is added here to cancel that out.
                     for (int j = 0; j < ny; ++j)
                         for (int i = 0; i < nx; ++i)
                             sprite(l.sprite, 0, l.x + i * tw + ox * pixel,
                                    l.y + j * th + oy * pixel, 1, 1);
                 }});
        }
        // A stamp's position is already that of its origin. Stamps are added after the layers and
        // the sort is stable, so at equal depth a stamp is drawn over a layer.
        for (const auto& st : room.stamps)
            items.push_back({st.depth, [&, st] {
                                 sprite(st.sprite, st.frame, st.x, st.y, st.xscale, st.yscale);
                             }});
        // Deeper things are drawn first, as the game does.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.depth > b.depth; });
        for (const auto& item : items) item.draw();
        // Sizes are cut to whole pixels, so a solid 3 world pixels thick would come to 0; the
        // lower limit of 1 keeps it visible.
        for (const auto& s : room.solids)
            c.outline(x + static_cast<int>(s.left * scale), y + static_cast<int>(s.top * scale),
                      std::max(1, static_cast<int>((s.right - s.left) * scale)),
                      std::max(1, static_cast<int>((s.bottom - s.top) * scale)), solidColour);
        // Instances appear as crosses 7 pixels across whatever the scale, drawn last so that
        // neither scenery nor solids cover them.
        for (const auto& p : room.instances) {
            const int px = x + static_cast<int>(p.x * scale),
                      py = y + static_cast<int>(p.y * scale);
            c.fill(px - 3, py, 7, 1, instanceColour);
            c.fill(px, py - 3, 1, 7, instanceColour);
        }
    };
    return cell;
}

} // namespace

int sheetCommand(const Pack& pack, const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fputs("usage: devtool sheet FOLDER OUT.png\n", stderr);
        return 2;
    }
    const auto& folder = args[0];
    std::vector<Cell> cells;
    // The slash added to the folder makes the match end at a folder name: chapter2 takes in
    // chapter2/prologue but not a folder called chapter20. Other kinds, and names the catalog does
    // not know, add no cell.
    for (const auto& l : pack.listed) {
        // A part of the game (chapter2) or one of its folders (chapter2/prologue).
        if (l.source.rfind(folder + "/", 0) != 0) continue;
        if (l.kind == "sprite")
            if (const auto* s = pack.catalog->spriteNamed(l.name))
                cells.push_back(spriteCell(pack, *s));
        if (l.kind == "room")
            if (const auto* r = pack.catalog->roomNamed(l.name))
                cells.push_back(roomCell(pack, *r));
    }
    if (cells.empty()) {
        std::fprintf(stderr, "devtool: the pack has no sprites or rooms from data/%s\n",
                     folder.c_str());
        return 1;
    }
    // Rows left to right, as many cells as fit.
    struct Placed {
        // Points into `cells`, which must not grow from here on, or the pointers would dangle.
        const Cell* cell;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const auto& cell : cells) {
        // A long label widens its cell's place. The cap of 1576 lets the widest place fill one row
        // exactly, from 12 to 1588.
        const int w =
            std::min(std::max(cell.width, Canvas::textWidth(cell.label)), sheetWidth - 2 * gap);
        // A place may end at 1588 at most: at x = 1100 a cell 492 wide would reach 1592, so it
        // opens a new row below the tallest cell of this one.
        if (x > gap && x + w > sheetWidth - gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({&cell, x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, cell.height + labelHeight);
    }
    // y is still the top of the last row, so that row's height is added here.
    Canvas canvas(sheetWidth, y + rowHeight + gap, background);
    for (const auto& p : placed) {
        p.cell->draw(canvas, p.x, p.y);
        canvas.text(p.x, p.y + p.cell->height + 4, p.cell->label, labelColour);
        canvas.text(p.x, p.y + p.cell->height + 20, p.cell->note, noteColour, 1);
    }
    if (!canvas.savePng(args[1])) {
        std::fprintf(stderr, "devtool: cannot write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

} // namespace devtool
