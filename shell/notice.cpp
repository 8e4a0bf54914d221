#include "shell/notice.hpp"

#include "shell/overlays.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include <algorithm>

namespace shell {

VORSA_OBJECT(ZQ_notice);

namespace {
// Pale, and low on the canvas below the game view's last row of text.
constexpr engine::Colour paleGrey = 0xC8C8C8;
constexpr double lineX = engine::canvasWidth / 2.0, lineBottom = engine::canvasHeight - 24;
} // namespace

void ZQ_notice::created() { depth = scanlineDepthNow(world()) - 1; }

void ZQ_notice::step() {
    secondsLeft -= 1 / std::max(world().stepRate(), 1.0);
    if (secondsLeft <= 0) destroy();
}

void ZQ_notice::drawScreen() {
    auto& t = drawText(textFont(world()), lineBreaks(text), lineX, lineBottom);
    t.halign = engine::HAlign::centre;
    t.valign = engine::VAlign::bottom;
    t.colour = paleGrey;
    t.keyline = 0;
    t.hasKeyline = true;
}

void ZQ_tellOnce(engine::World& world, Notice notice) {
    auto& told = globals(world).toldOnce;
    const int line = static_cast<int>(notice);
    if (!told.insert(line).second) return;
    world.create<ZQ_notice>(0, 0).text = LOC_gimmeUIText(world, line);
}

} // namespace shell
