#pragma once
// The game's pack, window and renderer, opened as the game opens them, for the benches that
// play in a window.

#include "engine/assets.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/renderer.hpp"
#include "platform/window.hpp"

#include <memory>

namespace bench {

struct GameWindow {
    platform::StderrLog log;
    std::unique_ptr<platform::FolderFiles> pack;
    std::unique_ptr<engine::AssetCatalog> assets;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
};

/// Reads the pack from disk, starts SDL's events, opens the window and its renderer. Nothing,
/// with the reason on stderr under the tool's name, when any of it fails.
std::unique_ptr<GameWindow> openGameWindow(const char* tool,
                                           const platform::WindowOptions& options);

/// The peak resident size of the program so far (VmHWM), in KiB; -1 where it cannot be read.
long peakKiB();

} // namespace bench
