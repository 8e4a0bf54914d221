#include "platform/window.hpp"

#include <SDL_syswm.h>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

/// Whether the window's X display has a window manager, which says so on the root window. One
/// that is not X answers yes: full screen is asked of it as usual.
bool managed(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &count, &left, &data);
    if (data) XFree(data);
    return got == Success && type == XA_WINDOW && count == 1;
#else
    (void)window;
    return true;
#endif
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no display SDL falls back to drawing off screen. That serves tests that ask for it,
    // but a player would get a game that runs unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string_view(asked).find(driver) != std::string_view::npos)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "No display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ =
        SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!w->window_) {
        error = std::string("No window could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The pictures are drawn on the processor; the window is shown by SDL's renderer that does
    // the same, with no waiting for the screen's refresh: the runner paces the steps itself.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The window's surface is the display's own: left to itself, SDL would lay it on a texture
    // of a 3D driver on X11, and load that whole driver for it (96 MiB more at the title).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("The window cannot be drawn into (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->unmanaged_ = !managed(w->window_);
    // Keys are read by position; no input method should pop up over the game.
    SDL_StopTextInput();
    return w;
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<Renderer::Into> Window::ownPixels() {
    // The surface that SDL's renderer shows: 32 bits a pixel, red, green and blue from the
    // high byte down, as the renderer draws them; the top byte is not shown.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !surface->pixels || !surface->format || surface->format->BytesPerPixel != 4 ||
        surface->format->Rmask != 0xff0000u || surface->format->Gmask != 0xff00u ||
        surface->format->Bmask != 0xffu || surface->pitch % 4 != 0 || SDL_MUSTLOCK(surface))
        return std::nullopt;
    return Renderer::Into{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                          static_cast<std::size_t>(surface->pitch / 4)};
}

const Renderer::WindowPicture* Window::present(Renderer& renderer) {
    const Renderer::WindowPicture* shown = nullptr;
    if (const auto into = ownPixels())
        shown = renderer.present(*into);
    else {
        int w = 0, h = 0;
        drawableSize(w, h);
        shown = renderer.present(w, h);
    }
    if (shown) show(*shown);
    return shown;
}

void Window::show(const Renderer::WindowPicture& picture) {
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return;
    if (const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        surface && picture.pixels == surface->pixels) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // One texture of the window's size, made again when the size changes: then it is given
    // whole.
    bool whole = false;
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, picture.width, picture.height);
        if (!texture_) return;
        // Its pixels are opaque, laid over the window's as they are rather than blended.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = picture.width;
        textureHeight_ = picture.height;
        whole = true;
    }
    // The window's surface, which the renderer draws into, keeps what it was given from one
    // picture to the next: only the boxes that changed go into the texture and on into it. (A
    // window that lost its picture is given it whole.)
    const auto copyIn = [&](const Renderer::WindowPicture::Box& b) {
        const SDL_Rect r{b.x, b.y, b.width, b.height};
        const std::uint32_t* from = picture.pixels +
                                    static_cast<std::size_t>(b.y) * picture.stride +
                                    static_cast<std::size_t>(b.x);
        SDL_UpdateTexture(texture_, &r, from, static_cast<int>(picture.stride * 4));
        SDL_RenderCopy(renderer_, texture_, &r, &r);
    };
    if (whole)
        copyIn({0, 0, picture.width, picture.height});
    else
        for (const auto& b : picture.changed)
            if (b.width > 0 && b.height > 0) copyIn(b);
    SDL_RenderPresent(renderer_);
}

void Window::drawableSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
        SDL_GetWindowSize(window_, &width, &height);
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

void Window::setCaption(const std::string& utf8) { SDL_SetWindowTitle(window_, utf8.c_str()); }

void Window::setFullscreen(bool on) {
    if (!unmanaged_) {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    if (on == coversDisplay_) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0)
            return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    coversDisplay_ = on;
}

bool Window::fullscreen() const {
    return coversDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::setSize(int width, int height) {
    if (coversDisplay_) {
        windowed_.w = std::max(width, 1);
        windowed_.h = std::max(height, 1);
        return;
    }
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::displayWidth() const {
    SDL_DisplayMode mode{};
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    return SDL_GetDesktopDisplayMode(index, &mode) == 0 ? mode.w : width();
}

int Window::displayHeight() const {
    SDL_DisplayMode mode{};
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    return SDL_GetDesktopDisplayMode(index, &mode) == 0 ? mode.h : height();
}

} // namespace platform
