#include "kit/lore_note.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

namespace kit {

VORSA_OBJECT(loreNote);

namespace {

constexpr int closeHintText = 9;
constexpr engine::Colour yellow = 65535;
constexpr double artScale = 6.75;

} // namespace

ReaderInput readReaderInput(const engine::World& world) {
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    const auto& in = world.input();
    const auto& g = shell::globals(world);
    const int pad = g.GPSLOT;
    const double sx = in.padAxis(pad, PadAxis::leftX), sy = in.padAxis(pad, PadAxis::leftY);
    ReaderInput r;
    r.right = in.pressed(Key::right) || in.pressed(Key::d) || sx > 0 ||
              in.padHeld(pad, PadButton::padRight) || shell::ZQ_checkHatR(world);
    r.left = in.pressed(Key::left) || in.pressed(Key::a) || sx < 0 ||
             in.padHeld(pad, PadButton::padLeft) || shell::ZQ_checkHatL(world);
    r.down = in.held(Key::down) || in.held(Key::s) || sy > 0 ||
             in.padHeld(pad, PadButton::padDown) || shell::ZQ_checkHatD(world);
    r.up = in.held(Key::up) || in.held(Key::w) || sy < 0 || in.padHeld(pad, PadButton::padUp) ||
           shell::ZQ_checkHatU(world);
    r.confirm = in.pressed(Key::space) || in.padPressed(pad, g.GP_cross);
    r.back = in.pressed(Key::escape) || in.padPressed(pad, g.GP_back);
    return r;
}

loreNote::ReaderAction loreNote::stepReader() {
    auto& w = world();
    const auto in = readReaderInput(w);
    if (in.confirm) {
        if (atEnd()) return ReaderAction::close;
        if (lines > window) {
            scroll = lines - window;
            return ReaderAction::none;
        }
    }
    scrollReader(w, in, scroll, lines, window);
    return ReaderAction::none;
}

void scrollReader(engine::World& world, const ReaderInput& in, int& scroll, int lines, int window) {
    if (in.down) {
        world.input().clear();
        if (lines > window && scroll < lines - window) ++scroll;
    }
    if (in.up) {
        world.input().clear();
        if (scroll > 0) --scroll;
    }
}

void drawNotePage(engine::Instance& reader, const NotePage& page, int scroll, bool closePrompt) {
    const auto& w = reader.world();
    if (page.picture.valid()) {
        auto& p = reader.drawSprite(page.picture, page.pictureFrame, 0, 0);
        p.xscale = p.yscale = artScale;
    }
    shell::LOC_lineSpacing(reader, page.loreText, scroll, page.textColour);
    if (!closePrompt) return;
    auto& hint = reader.drawText(
        shell::textFont(w), shell::lineBreaks(shell::LOC_gimmeUIText(w, closeHintText)),
        w.roomWidth() / 8.0, w.roomHeight() / 8.0 + NotePage::closeHintBelow);
    hint.colour = yellow;
}

void loreNote::drawReader() { drawNotePage(*this, *this, scroll, atEnd()); }

} // namespace kit
