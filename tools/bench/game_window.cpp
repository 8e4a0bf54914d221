/*
 * Builds what a bench needs to draw the game in a window, one step resting on the last: pack
 * folder, assets, SDL events, window, renderer. The first step to fail prints its reason under the
 * tool's name and gives null.
 */
#include "tools/bench/game_window.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

std::unique_ptr<GameWindow> openGameWindow(const char* tool,
                                           const platform::WindowOptions& options) {
    auto game = std::make_unique<GameWindow>();
    const auto folder = platform::findPack();
    if (!folder) {
        std::fprintf(stderr, "%s: no baked pack beside the program (or in VORSA_PACK)\n", tool);
        return nullptr;
    }
    game->pack = std::make_unique<platform::FolderFiles>(*folder);
    std::string error;
    game->assets = engine::AssetCatalog::load(*game->pack, error);
    // SDL starts only once the assets have loaded, so assets being set here means SDL failed.
    if (!game->assets || SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s: %s\n", tool, game->assets ? SDL_GetError() : error.c_str());
        return nullptr;
    }
    game->window = platform::Window::open(options, error);
    // Without a window the renderer stays null, so the one check below catches either failure.
    if (game->window) game->renderer = platform::Renderer::create(*game->assets, game->log, error);
    if (!game->renderer) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return nullptr;
    }
    return game;
}

long peakKiB() {
    std::ifstream status("/proc/self/status");
    // For "VmHWM:   5120 kB", strtol skips the blanks after the six-character label and stops at
    // the unit, giving 5120.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace bench
