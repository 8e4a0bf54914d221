#pragma once
// The game's own renderer with no window, for the commands that write what the player sees.

#include "platform/renderer.hpp"
#include "platform/window.hpp"
#include "tools/devtool/pack.hpp"

#include <memory>
#include <string>

namespace devtool {

struct Picture {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    /// Draws a draw list and writes it as a PNG; false when the file cannot be written.
    bool write(const engine::DrawList& list, const std::string& path);
};

/// A hidden window and its renderer; nothing, with the reason in `error`, without GL.
std::optional<Picture> openPicture(const Pack& pack, std::string& error);

} // namespace devtool
