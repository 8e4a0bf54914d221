/*
 * Turns keys, pad buttons, hat and stick into one MenuInput a step, works the press-twice confirm
 * and lays out menu text. readMenuInput keeps nothing between calls and leaves repeat timing to
 * MenuCursor, while armedConfirm carries its state from one press to the next.
 */
#include "shell/menu.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

namespace shell {

namespace {
constexpr double stickMenuThreshold = 0.5;
}

MenuInput readMenuInput(const engine::World& world) {
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    const auto& in = world.input();
    const int pad = globals(world).GPSLOT;
    // A negative slot gives no axes to read, so the stick counts as centred. Positive y is down,
    // and exactly 0.5 does not count yet.
    const double sx = pad >= 0 ? in.padAxis(pad, PadAxis::leftX) : 0;
    const double sy = pad >= 0 ? in.padAxis(pad, PadAxis::leftY) : 0;
    MenuInput m;
    m.down = in.held(Key::down) || in.held(Key::s) || in.padHeld(pad, PadButton::padDown) ||
             sy > stickMenuThreshold || ZQ_checkHatD(world);
    m.up = in.held(Key::up) || in.held(Key::w) || in.padHeld(pad, PadButton::padUp) ||
           sy < -stickMenuThreshold || ZQ_checkHatU(world);
    m.right = in.held(Key::right) || in.held(Key::d) || in.padHeld(pad, PadButton::padRight) ||
              sx > stickMenuThreshold || ZQ_checkHatR(world);
    m.left = in.held(Key::left) || in.held(Key::a) || in.padHeld(pad, PadButton::padLeft) ||
             sx < -stickMenuThreshold || ZQ_checkHatL(world);
    // Only keys and pad buttons feed `pressed`; a stick or hat push shows just in the held
    // directions above, so code that looks at `pressed` alone misses it.
    m.pressed.down =
        in.pressed(Key::down) || in.pressed(Key::s) || in.padPressed(pad, PadButton::padDown);
    m.pressed.up =
        in.pressed(Key::up) || in.pressed(Key::w) || in.padPressed(pad, PadButton::padUp);
    m.pressed.right =
        in.pressed(Key::right) || in.pressed(Key::d) || in.padPressed(pad, PadButton::padRight);
    m.pressed.left =
        in.pressed(Key::left) || in.pressed(Key::a) || in.padPressed(pad, PadButton::padLeft);
    m.confirm = in.pressed(Key::space) || in.pressed(Key::enter) || padConfirmPressed(world);
    m.back = in.pressed(Key::escape) || padBackPressed(world);
    return m;
}

bool armedConfirm::press(engine::Instance& self, engine::SoundId armSound) {
    // It stays armed after acting, so later presses act too until disarm() is called.
    if (armed_) return true;
    self.play(armSound);
    armed_ = true;
    return false;
}

engine::DrawText& drawMenuText(engine::Instance& self, std::string_view text, double x, double y,
                               engine::HAlign align, engine::Colour colour) {
    auto& t = self.drawText(textFont(self.world()), lineBreaks(text), x, y);
    t.halign = align;
    t.colour = colour;
    return t;
}

} // namespace shell
