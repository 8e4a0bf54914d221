#pragma once
// The machinery of every menu screen made of rows: the menu controls read from the keys and
// the active pad, the cursor with its repeat cooldown, and the confirm that an action which
// starts, quits, saves or resets needs twice.

#include "engine/asset_id.hpp"
#include "engine/draw_list.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string_view>

namespace shell {

/// The directions of a menu in one step.
struct MenuDirections {
    bool down = false, up = false, right = false, left = false;
};

/// The controls of a menu in one step. Directions count while held (arrows, W A S D, the
/// d-pad, the hat or the left stick beyond half way), and `pressed` holds those of the keys and
/// buttons that went down in this step; confirm and back count when pressed.
struct MenuInput {
    bool down = false, up = false, right = false, left = false;
    MenuDirections pressed;
    bool confirm = false, back = false;
};
MenuInput readMenuInput(const engine::World& world);

/// A confirm that must be given twice: the first press arms it, the second acts. Moving the
/// cursor disarms it. While armed, its label blinks.
class armedConfirm {
public:
    /// True on the press that acts; the first press plays `armSound` and arms.
    bool press(engine::Instance& self, engine::SoundId armSound);
    void disarm() { armed_ = false; }
    bool armed() const { return armed_; }
    /// Called once a step: the label shows in every other step while armed.
    void tick() { shown_ = armed_ ? !shown_ : true; }
    bool labelShown() const { return shown_; }

private:
    bool armed_ = false;
    bool shown_ = true;
};

/// Where the rows of a menu lie on the screen.
struct RowGrid {
    double top = 0, pitch = 60;
    double labelX = 0, valueX = 0, cursorX = 0;
    double rowY(int row) const { return top + pitch * row; }
};

/// The cursor of a menu and its cooldown, in steps, before a direction acts again: a held
/// direction moves the cursor every third step, and a press inside the cooldown waits for none.
struct MenuCursor {
    static constexpr int moveCooldown = 3;
    int cursor_spot = 0;
    int inputCooldown = 0;
    bool ready() const { return inputCooldown == 0; }
    /// Whether a direction acts now: held or pressed in this step, once the cooldown is over.
    bool takes(bool held, bool pressed) const { return (pressed || held) && ready(); }
    void wait(int steps) { inputCooldown = steps; }
    void tick() {
        if (inputCooldown > 0) --inputCooldown;
    }
};

/// Draws a menu text with its "#" marks as line breaks.
engine::DrawText& drawMenuText(engine::Instance& self, std::string_view text, double x, double y,
                               engine::HAlign align, engine::Colour colour);

inline constexpr engine::Colour menuWhite = 0xFFFFFF;
inline constexpr engine::Colour menuBlue = 0xFF0000; ///< pure blue, red in the low byte
inline constexpr engine::Colour menuGrey = 4210752;  ///< red, green and blue 64 each

} // namespace shell
