#pragma once
// One step's picture, as the engine hands it to a renderer: the views, the commands that draw
// events recorded in depth order, the screen-space pass and the post-process filter.
// Draw events run with or without a window; a headless run simply never renders the list.

#include "engine/asset_id.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

constexpr int canvasWidth = 1920;
constexpr int canvasHeight = 1080;

/// Colours are 24-bit with red in the low byte (65535 is yellow).
using Colour = std::uint32_t;
constexpr Colour white = 0xFFFFFF;

enum class HAlign : std::uint8_t { left, centre, right };
enum class VAlign : std::uint8_t { top, middle, bottom };
enum class Blend : std::uint8_t { normal, additive, screen };

struct DrawSprite {
    SpriteId sprite;
    int frame = 0; ///< already wrapped into the sprite's frames
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
    Colour colour = white;
    double alpha = 1;
    bool part = false; ///< draw only the art-pixel rectangle below
    int partLeft = 0, partTop = 0, partWidth = 0, partHeight = 0;
    Blend blend = Blend::normal;
    bool tileX = false, tileY = false; ///< repeat across the view (background layers)
    /// Where the repeats may lie, in world pixels: a room's layer tiles the room, not the views
    /// that look elsewhere. Empty (right <= left): the whole view.
    double tileLeft = 0, tileTop = 0, tileRight = 0, tileBottom = 0;
};

struct DrawRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour colour = white;
    double alpha = 1;
    bool outline = false;
};

struct DrawLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 1;
    Colour colour = white;
    double alpha = 1;
};

struct DrawText {
    FontId font;
    std::string utf8; ///< "#" is no line break here: callers put in '\n'
    double x = 0, y = 0;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double lineSpacing = 0; ///< 0: the font's own line height
    double wrapWidth = 0;   ///< 0: no wrap
    double xscale = 1, yscale = 1;
    Colour colour = white;
    double alpha = 1;
    Colour keyline = 0; ///< pale outline for dark speaker colours
    bool hasKeyline = false;
};

/// The picture finished so far, drawn back over itself (a filter's ghost, a flash), tinted and
/// moved along by `x` canvas pixels if asked; `again` draws the picture as the canvas command
/// before it found it, not as that one left it.
struct DrawCanvas {
    double alpha = 1;
    Blend blend = Blend::screen;
    Colour colour = white;
    double x = 0;
    bool again = false;
};

using DrawCommand = std::variant<DrawSprite, DrawRect, DrawLine, DrawText, DrawCanvas>;

struct View {
    bool visible = false;
    double x = 0, y = 0, width = canvasWidth, height = canvasHeight; ///< region of the room
    double portX = 0, portY = 0, portWidth = canvasWidth,
           portHeight = canvasHeight; ///< on the canvas
    bool operator==(const View&) const = default;
};

enum class FitMode : std::uint8_t {
    fit,     ///< the canvas fitted to the window with black bars
    stretch, ///< the canvas stretched over the whole window
};

struct PostFilter {
    ShaderId shader;    ///< invalid: the canvas is shown plainly
    float time = 0;     ///< seconds of game clock, for filters that move
    float strength = 0; ///< 0..1, for filters that jitter with the action
};

struct DrawList {
    Colour background = 0;
    std::array<View, 8> views{};
    std::vector<DrawCommand> world;  ///< drawn through every visible view, back to front
    std::vector<DrawCommand> screen; ///< canvas coordinates, over all views
    PostFilter filter;
    FitMode fit = FitMode::fit;

    void clear() {
        world.clear();
        screen.clear();
    }
};

} // namespace engine
