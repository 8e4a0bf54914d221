#pragma once
// The game's window, shown by SDL's own 2D renderer drawing on the processor. The renderer's
// pictures are drawn straight into the window's own pixels, or where those are not of its kind,
// go through one texture of the window's size. Full screen takes the desktop as it
// is and never changes its mode.

#include "platform/renderer.hpp"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct WindowOptions {
    std::string caption = "VORSA";
    int width = 1280, height = 720;
    bool fullscreen = false;
};

class Window {
public:
    /// Starts SDL's video. Nothing, with the reason in `error`, when there is no display.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Puts a picture on the screen: its changed boxes into the texture, and the texture into
    /// the window; a picture drawn straight into the window's own pixels only goes on screen.
    void show(const Renderer::WindowPicture& picture);
    /// Brings the window to the renderer's last picture, drawn straight into the window's own
    /// pixels where they are of the renderer's kind, else shown from the renderer's own. The
    /// picture shown, if the window did not already show it.
    const Renderer::WindowPicture* present(Renderer& renderer);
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
    SDL_Renderer* renderer_ = nullptr;
    /// The window's own pixels, where the renderer can draw into them.
    std::optional<Renderer::Into> ownPixels();
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    /// On a display with no window manager, full screen is the window laid over the whole
    /// display by hand: there is nobody to ask, and asking costs a tenth of a second's wait.
    bool unmanaged_ = false;
    bool coversDisplay_ = false; ///< full screen by hand
    SDL_Rect windowed_{};        ///< the window to come back to from it
};

} // namespace platform
