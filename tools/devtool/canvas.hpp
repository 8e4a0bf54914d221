#pragma once
// A picture drawn on the CPU, for contact sheets: sprites from the pack, boxes, and labels.

#include "engine/assets.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace devtool {

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    void fill(int x, int y, int w, int h, std::uint32_t rgba);
    void outline(int x, int y, int w, int h, std::uint32_t rgba);
    /// Palette indices, `zoom` screen pixels an index (nearest, no smoothing); 0 is not drawn.
    void pixels(int x, int y, const std::vector<std::uint8_t>& indices, int w, int h,
                const engine::Palette& palette, double zoom);
    /// A label in the tool's own small letters, `scale` pixels a letter pixel.
    void text(int x, int y, const std::string& text, std::uint32_t rgba, int scale = 2);
    static int textWidth(const std::string& text, int scale = 2);
    bool savePng(const std::string& path) const;

private:
    void blend(int x, int y, std::uint32_t rgba);
    int width_, height_;
    std::vector<std::uint32_t> px_; ///< 0xAABBGGRR
};

} // namespace devtool
