#pragma once
// The screen filters, written for the processor: each takes the canvas as it was drawn and
// writes the filtered colour of the window's pixels that show it. A filter is chosen by its
// name in the pack; the pixels are 0xAARRGGBB words, blue in the low byte, as the window holds
// them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

/// A picture of 0xAARRGGBB words, `stride` words from one row to the next, top row first.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::size_t stride = 0;
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
    }
};
struct PixelSpan {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    std::size_t stride = 0;
};

/// The window's pixels that show the canvas, and the canvas as it was drawn for them: its own
/// 1920 x 1080, or one pixel for each the window shows where the window shows it smaller
/// (`drawn` is then `shown`'s size, each of its pixels the canvas's colour at that pixel's
/// point, as the renderer explains).
struct FilterPlacement {
    int shownWidth = 1920, shownHeight = 1080; ///< the window pixels the canvas is fitted into
};

class ScreenFilter {
public:
    virtual ~ScreenFilter() = default;
    /// How far round each canvas pixel the filter reads, in canvas pixels across and down. A
    /// window pixel's colour hangs on no canvas pixel farther than that from its own.
    virtual std::array<int, 2> reach() const = 0;
    /// Whether the picture changes with the game's clock, or with the strength.
    virtual bool readsTime() const = 0;
    virtual bool readsStrength() const = 0;
    /// Writes the filtered colour of the shown pixels in [x0, x1) x [y0, y1) (coordinates of
    /// the shown picture, top left 0, 0) into `out` at the same coordinates, opaque.
    virtual void run(const PixelView& drawn, const FilterPlacement& at, int x0, int y0, int x1,
                     int y1, float time, float strength, const PixelSpan& out) const = 0;
};

/// The filter of that name (the pack's name of a screen filter), or none for a name the game
/// has no filter of.
std::unique_ptr<ScreenFilter> makeScreenFilter(std::string_view name);

} // namespace platform
