/*
 * Puts the window, renderer, input and user files behind the engine's single Display interface, so
 * game code need not know them. Nearly every call passes straight through to one of the four;
 * saving a picture joins two, the renderer making the PNG and the user files storing it. The
 * display keeps no state of its own.
 */
#pragma once
// The window, its picture and the pads, as game code may steer them.

#include "engine/services.hpp"
#include "platform/input.hpp"
#include "platform/renderer.hpp"
#include "platform/window.hpp"

namespace platform {

/// The platform of this build: desktop, or console with VORSA_CONSOLE.
constexpr engine::Platform buildPlatform() {
#if defined(VORSA_PLATFORM_CONSOLE)
    return engine::Platform::console;
#else
    return engine::Platform::desktop;
#endif
}

class DesktopDisplay final : public engine::Display {
public:
    // Holds references and owns none of the four, so they must all outlive the display.
    DesktopDisplay(Window& window, Renderer& renderer, Input& input, engine::UserFiles& files)
        : window_(window), renderer_(renderer), input_(input), files_(files) {}

    void setCaption(std::string_view utf8) override { window_.setCaption(std::string(utf8)); }
    void setFullscreen(bool on) override { window_.setFullscreen(on); }
    bool fullscreen() override { return window_.fullscreen(); }
    void setWindowSize(int width, int height) override { window_.setSize(width, height); }
    int windowWidth() override { return window_.width(); }
    int windowHeight() override { return window_.height(); }
    int displayWidth() override { return window_.displayWidth(); }
    int displayHeight() override { return window_.displayHeight(); }
    bool savePicture(std::string_view path) override {
        const auto png = renderer_.picturePng();
        // When the renderer gives no picture nothing is written and the answer is false; otherwise
        // it is whatever the write reports.
        return png && files_.write(path, *png);
    }
    void rumble(int slot, double strength) override { input_.rumble(slot, strength); }
    void setDeadZone(int slot, double deadZone) override { input_.setDeadZone(slot, deadZone); }
    std::string padDescription(int slot) override { return input_.padDescription(slot); }

private:
    Window& window_;
    Renderer& renderer_;
    Input& input_;
    engine::UserFiles& files_;
};

} // namespace platform
