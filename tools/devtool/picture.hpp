#pragma once
// The game's own renderer with no window, for the commands that write what the player sees.

#include "platform/renderer.hpp"
#include "tools/devtool/pack.hpp"

#include <memory>
#include <string>

namespace devtool {

/// A picture in a window smaller than the canvas, drawn both ways: from the whole canvas, and
/// from a canvas drawn at the window's own size.
struct Fitted {
    int width = 0, height = 0;
    /// the window's pixels as the renderer presents them, RGBA, top row first
    std::vector<std::uint8_t> whole, smaller;
    long differ = 0; ///< window pixels that differ
    /// Of those, the pixels away from every edge of the whole canvas's window picture (all the
    /// pixels round them of their colour): not an edge that fell the other way.
    long unexplained = 0;
    /// The smaller canvas's window with its unexplained pixels in magenta.
    bool writeMarked(const std::string& path) const;
};

struct Picture {
    std::unique_ptr<platform::Renderer> renderer;
    /// Draws a draw list and writes it as a PNG; false when the file cannot be written.
    bool write(const engine::DrawList& list, const std::string& path);
    /// Draws a draw list both ways for a window of `width` x `height`, no larger than 1280 x 720.
    Fitted fitted(const engine::DrawList& list, int width, int height);

    const engine::AssetCatalog* catalog = nullptr;
    std::unique_ptr<platform::Renderer> smaller; ///< made when first needed
};

/// "WxH" as a window's size; false unless both are from 1 to 1280 x 720.
bool parseWindowSize(const std::string& text, int& width, int& height);

/// The renderer; nothing, with the reason in `error`, when it cannot be made.
std::optional<Picture> openPicture(const Pack& pack, std::string& error);

} // namespace devtool
