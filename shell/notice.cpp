#include "shell/notice.hpp"

#include "shell/menu.hpp"
#include "shell/overlays.hpp"
#include "shell/text.hpp"

namespace shell {

VORSA_OBJECT(ZQ_notice);

namespace {

/// The interface text of each kind, in the order of `Unsaved`.
constexpr int unsavedLines[] = {239, 240, 241, 242};
static_assert(std::size(unsavedLines) == static_cast<std::size_t>(Unsaved::count));

constexpr engine::Colour black = 0;
constexpr double bandHeight = 90;

} // namespace

void tellUnsaved(engine::World& world, Unsaved what) {
    auto& told = world.state<ToldUnsaved>().told[static_cast<std::size_t>(what)];
    if (told) return;
    told = true;
    auto& notice = world.create<ZQ_notice>(0, 0);
    notice.line = unsavedLines[static_cast<std::size_t>(what)];
    world.log("Told the player: " + LOC_gimmeUIText(world, notice.line));
}

void ZQ_notice::created() { depth = scanlineDepthNow(world()) - 10; }

void ZQ_notice::step() {
    depth = scanlineDepthNow(world()) - 10;
    if (--counter <= 0) destroy();
}

void ZQ_notice::drawScreen() {
    auto& w = world();
    drawRect(0, 0, engine::canvasWidth, bandHeight, black).alpha = 0.75;
    drawMenuText(*this, LOC_gimmeUIText(w, line), engine::canvasWidth / 2.0, textY,
                 engine::HAlign::centre, menuWhite);
}

} // namespace shell
