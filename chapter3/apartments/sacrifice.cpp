// The hatch in the maintenance room, the question it asks, John's answer and the cross going
// down the dumbwaiter's shaft.

#include "chapter3/apartments/sacrifice.hpp"

#include "chapter3/apartments/flats.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"

#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/sprites.hpp"

#include <algorithm>
#include <cmath>

namespace chapter3 {

namespace {

constexpr double roomScale = 6.75;
constexpr int soBeItLine = 55;
/// The button's frames: dark, lit asking, lit red once the cross has gone down.
constexpr double dark = 0, asking = 1, given = 2;

/// The gap from the button to John as he is drawn. His feet are what the walls stop, and the
/// cage under the button keeps them a hand's breadth below it; a player who brings his body up
/// beside the lit button takes him to be at it.
double gapToHisFigure(const engine::World& w, const engine::Instance& button,
                      const kit::Player& j) {
    const auto* picture = w.sprite(j.sprite);
    if (!picture) return engine::World::boxDistance(button, j);
    const double sx = double(picture->pixelSize) * std::abs(j.xscale);
    const double sy = double(picture->pixelSize) * std::abs(j.yscale);
    const double left = j.x - double(picture->originX) * sx;
    const double top = j.y - double(picture->originY) * sy;
    const double right = left + picture->width * sx, bottom = top + picture->height * sy;
    const auto b = button.bounds();
    const auto gap = [](double a0, double a1, double b0, double b1) {
        return std::max({0.0, b0 - a1, a0 - b1});
    };
    return std::hypot(gap(left, right, b.left, b.right), gap(top, bottom, b.top, b.bottom));
}

} // namespace

void dumbwaiterHatch::created() {
    sprite = spr_dumbwaiterHatch;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    depth = 6;
}

void hatchButton::created() {
    sprite = spr_hatchButton;
    xscale = yscale = roomScale;
    frameSpeed = 0.5;
    depth = 5;
}

void hatchButton::step() {
    auto& w = world();
    const bool sacrificed = ch3(w).SACRIFICE == 1;
    // It blinks between dark and its lamp: amber while it asks, red once it has what it wanted.
    if (frame >= given) frame = dark;
    if (sacrificed && frame >= asking) frame = given;
    const kit::Player* j = w.first<kit::Player>();
    if (!j) return;
    const bool near = gapToHisFigure(w, *this, *j) < asksWithin;
    if (near && j->sprite != spr_johnDOWN && !sacrificed && approach == 1) {
        approach = 0;
        if (!w.exists<giveCrossPrompt>())
            w.create<giveCrossPrompt>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    } else if (!near) {
        approach = 1;
    }
}

const kit::PromptRow& giveCrossPrompt::row() const {
    static constexpr kit::PromptRow asks = question("Give up the cross?", "十字架を手放しますか？");
    return asks;
}

bool giveCrossPrompt::hold() { return world().exists<kit::Player>() && yesNoPrompt::hold(); }

void giveCrossPrompt::step() {
    if (!world().exists<kit::Player>()) {
        destroy();
        return;
    }
    yesNoPrompt::step();
}

void giveCrossPrompt::yes() {
    // He stays where he is until the box has gone down.
    world().create<john_soBeIt>(0, 0);
    destroy();
}

const kit::LineRules& john_soBeIt::rules() const {
    static constexpr kit::LineRules said = voiceGated(
        chapter3::spokenLine(soBeItLine, johnColour, kit::LineEnd::immediate, kit::lineSteps(30)));
    return said;
}

void john_soBeIt::ended() {
    auto& s = ch3(world());
    s.HASCROSS = 0;
    s.SACRIFICE = 1;
    world().create<CINE_dumbwaiter>(0, 0);
}

void CINE_dumbwaiter::created() {
    auto& w = world();
    ZQ_freezeJohn(w, true);
    begin(spr_CINE_dumbwaiter, roomScale, -7000);
    w.create<shell::blackScrn>(0, 0);
}

void CINE_dumbwaiter::reached(int shown) {
    auto& w = world();
    if (shown == frames() - fadeBeforeEnd) w.create<shell::fadeToBlack>(0, 0);
    if (shown == runsAt) w.sound().play(sfx_dumbwaiter, false, 10);
}

void CINE_dumbwaiter::finish() {
    auto& w = world();
    ZQ_unfreezeJohn(w);
    w.destroy<shell::fadeToBlack>();
    w.create<shell::blackScrn>(0, 0);
}

void CLsacrifice::created() {
    show(spr_CLsacrifice, roomScale, shell::scanlineDepthNow(world()) + 10);
}

void CLsacrificeTrig::created() {
    sprite = spr_CLsacrificePage;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    depth = 10;
}

engine::Type CL_monitorTrig::picture() const { return engine::Type::of<CL_monitor>(); }

void MAINTonyMonitor::created() {
    sprite = spr_MAINTonyMonitor;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    depth = -5;
}

VORSA_OBJECT(dumbwaiterHatch);
VORSA_OBJECT(hatchButton);
VORSA_OBJECT(giveCrossPrompt);
VORSA_OBJECT(john_soBeIt);
VORSA_OBJECT(CINE_dumbwaiter);
VORSA_OBJECT(CLsacrifice);
VORSA_OBJECT(CLsacrificeTrig);
VORSA_OBJECT(CL_monitorTrig);
VORSA_OBJECT(MAINTonyMonitor);

} // namespace chapter3
