#pragma once
// The game's window with its OpenGL 3.3 context. Full screen takes the desktop as it is and never
// changes its mode.

#include <SDL.h>

#include <memory>
#include <string>

namespace platform {

struct WindowOptions {
    std::string caption = "VORSA";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool hidden = false; ///< for tests and the developer's tool
};

class Window {
public:
    /// Starts SDL's video. Nothing, with the reason in `error`, when there is no display or no
    /// OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void swap();
    /// In pixels, which a high-DPI screen makes larger than the window's size.
    void drawableSize(int& width, int& height) const;
    std::uint32_t id() const;

    void setCaption(const std::string& utf8);
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// In full screen the size is kept for when the window comes back.
    void setSize(int width, int height);
    int width() const;
    int height() const;
    int displayWidth() const;
    int displayHeight() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    /// On a display with no window manager, full screen is the window laid over the whole
    /// display by hand: there is nobody to ask, and asking costs a tenth of a second's wait.
    bool unmanaged_ = false;
    bool coversDisplay_ = false; ///< full screen by hand
    SDL_Rect windowed_{};        ///< the window to come back to from it
};

} // namespace platform
