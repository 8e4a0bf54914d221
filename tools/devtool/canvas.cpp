/*
 * Draws into a 32-bit pixel buffer in memory and writes it out as a PNG. Boxes, outlines, sprites
 * and letters all end in blend, which clips to the canvas, so callers may pass positions outside
 * it. The implementation of the PNG writer is compiled here, so its macro must not be defined in a
 * second source of the same program.
 */
#include "tools/devtool/canvas.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_easy_font.h>

namespace devtool {

Canvas::Canvas(int width, int height, std::uint32_t rgba)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width * height), rgba) {}

// Mixes by the alpha in the top byte: 200 over 100 at alpha 128 gives (200 * 128 + 100 * 127) /
// 255 = 150. A mixed pixel comes out opaque whatever was under it.
void Canvas::blend(int x, int y, std::uint32_t c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto& d = px_[static_cast<std::size_t>(y * width_ + x)];
    const std::uint32_t a = c >> 24;
    if (a == 255) {
        d = c;
        return;
    }
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (c >> shift) & 0xff, t = (d >> shift) & 0xff;
        out |= ((s * a + t * (255 - a)) / 255) << shift;
    }
    d = out;
}

void Canvas::fill(int x, int y, int w, int h, std::uint32_t rgba) {
    for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) blend(i, j, rgba);
}

void Canvas::outline(int x, int y, int w, int h, std::uint32_t rgba) {
    fill(x, y, w, 1, rgba);
    fill(x, y + h - 1, w, 1, rgba);
    // The sides leave out the top and bottom rows, so a translucent colour is not mixed twice at
    // the corners.
    fill(x, y + 1, 1, h - 2, rgba);
    fill(x + w - 1, y + 1, 1, h - 2, rgba);
}

void Canvas::pixels(int x, int y, const std::vector<std::uint8_t>& indices, int w, int h,
                    const engine::Palette& palette, double zoom) {
    if (indices.size() != static_cast<std::size_t>(w * h) || zoom <= 0) return;
    const int outW = static_cast<int>(std::lround(w * zoom)),
              outH = static_cast<int>(std::lround(h * zoom));
    for (int j = 0; j < outH; ++j) {
        // At zoom 1.5 a row of 3 indices becomes 5 pixels, read from indices 0, 0, 1, 2, 2.
        const int sy = std::min(h - 1, static_cast<int>(j / zoom));
        for (int i = 0; i < outW; ++i) {
            const int sx = std::min(w - 1, static_cast<int>(i / zoom));
            const auto index = indices[static_cast<std::size_t>(sy * w + sx)];
            // Indices past the end of the palette are left undrawn, like 0.
            if (index == 0 || index >= palette.rgba.size()) continue;
            blend(x + i, y + j, palette.rgba[index] | 0xff000000u);
        }
    }
}

void Canvas::text(int x, int y, const std::string& text, std::uint32_t rgba, int scale) {
    // The small letters come as quads of four corners each.
    static char buffer[99999];
    // The font library takes a mutable char pointer, hence the copy.
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    struct Vertex {
        float x, y, z;
        unsigned char c[4];
    };
    const auto* v = reinterpret_cast<const Vertex*>(buffer);
    for (int q = 0; q < quads; ++q) {
        const auto& a = v[q * 4];
        // Corners 0 and 2 of a quad lie opposite each other, which is enough to fill it as a box.
        const auto& b = v[q * 4 + 2];
        fill(x + static_cast<int>(a.x) * scale, y + static_cast<int>(a.y) * scale,
             static_cast<int>(b.x - a.x) * scale, static_cast<int>(b.y - a.y) * scale, rgba);
    }
}

int Canvas::textWidth(const std::string& text, int scale) {
    std::string copy = text;
    return stb_easy_font_width(copy.data()) * scale;
}

bool Canvas::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 4, px_.data(), width_ * 4) != 0;
}

} // namespace devtool
