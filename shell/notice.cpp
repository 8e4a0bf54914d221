/*
 * Shows a line once for each kind of failed save and takes it down when its time is up. The
 * countdown lives in ToldUnsaved, not in the notice: tellUnsaved starts it, the notice's step
 * lowers it, and showUntold reads it to make a lost notice again with the time that remained.
 */
#include "shell/notice.hpp"

#include "shell/menu.hpp"
#include "shell/overlays.hpp"
#include "shell/text.hpp"

namespace shell {

VORSA_OBJECT(ZQ_notice);

namespace {

/// The interface text of each kind, in the order of `Unsaved`.
constexpr int unsavedLines[] = {239, 240, 241, 242};
// A kind added to `Unsaved` without a text here fails to compile.
static_assert(std::size(unsavedLines) == ToldUnsaved::kinds);

constexpr engine::Colour black = 0;
constexpr double bandHeight = 90;

std::size_t indexOf(Unsaved what) { return static_cast<std::size_t>(what); }

void show(engine::World& world, Unsaved what) {
    auto& notice = world.create<ZQ_notice>(0, 0);
    notice.what = what;
    notice.line = unsavedLines[indexOf(what)];
}

} // namespace

void tellUnsaved(engine::World& world, Unsaved what) {
    auto& told = world.state<ToldUnsaved>();
    if (told.told[indexOf(what)]) return;
    told.told[indexOf(what)] = true;
    told.stepsLeft[indexOf(what)] = ZQ_notice::shownSteps;
    show(world, what);
    world.log("Told the player: " + LOC_gimmeUIText(world, unsavedLines[indexOf(what)]));
}

void showUntold(engine::World& world) {
    const auto& told = world.state<ToldUnsaved>();
    for (std::size_t i = 0; i < ToldUnsaved::kinds; ++i) {
        if (told.stepsLeft[i] <= 0) continue;
        bool shown = false;
        // One notice of a kind is enough: a second would lower the same countdown and halve its
        // time.
        world.each<ZQ_notice>([&](ZQ_notice& n) { shown = shown || indexOf(n.what) == i; });
        if (!shown) show(world, static_cast<Unsaved>(i));
    }
}

void ZQ_notice::created() { depth = scanlineDepthNow(world()) - 10; }

void ZQ_notice::step() {
    depth = scanlineDepthNow(world()) - 10;
    // A line lost after 30 steps comes back with 60 left.
    if (--world().state<ToldUnsaved>().stepsLeft[indexOf(what)] <= 0) destroy();
}

void ZQ_notice::drawScreen() {
    auto& w = world();
    drawRect(0, 0, engine::canvasWidth, bandHeight, black).alpha = 0.75;
    drawMenuText(*this, LOC_gimmeUIText(w, line), engine::canvasWidth / 2.0, textY,
                 engine::HAlign::centre, menuWhite);
}

} // namespace shell
