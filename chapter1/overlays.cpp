#include "chapter1/overlays.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/shell/sprites.hpp"

namespace chapter1 {

namespace {
constexpr double fadeDepth = -9000;
constexpr double lightDepth = -4000;
constexpr double lightScale = 7;
} // namespace

void drawBlack(engine::Instance& self, double alpha) {
    if (alpha <= 0) return;
    auto& w = self.world();
    auto& r = self.drawRect(self.x, self.y, self.x + w.roomWidth(), self.y + w.roomHeight(),
                            engine::Colour{0});
    r.alpha = alpha;
}

void CH1_fadeToBlack::created() {
    depth = fadeDepth;
    alpha = 0;
}

void CH1_fadeToBlack::step() {
    if (count == 7) alpha = 0.3;
    if (count == 3) alpha = 0.6;
    if (count == 0) alpha = 1;
    --count;
}

void CH1_fadeFromBlack::created() {
    depth = fadeDepth;
    alpha = 1;
}

void CH1_fadeFromBlack::step() {
    if (count == 30) alpha = 0.6;
    if (count == 15) alpha = 0.3;
    if (count == 0) alpha = 0;
    if (count >= 0) --count;
}

void CH1_fadey::created() {
    depth = fadeDepth;
    alpha = 1;
    flickerLimit = choose({1, 3, 5});
}

void CH1_fadey::step() {
    if (!playing(tunes_mikescreen)) return;
    const auto& in = input();
    if (in.pressed(engine::Key::space) || in.pressed(engine::Key::escape) ||
        in.pressed(engine::Key::enter)) {
        destroy();
        return;
    }
    if (++flicker >= flickerLimit) {
        alpha = alpha == 1 ? 0 : 1;
        flicker = 0;
        flickerLimit = choose({1, 3, 5});
    }
}

void CH1_blackScrn::created() {
    depth = -9750;
    setMotion(slide, 270);
}

void CH1_blackScrn::step() {
    // The creator's depth does not count: the sheet always lies just under the scanlines.
    depth = -9750;
    if (y > world().roomHeight()) destroy();
}

void CH1_blackScrn::draw() { drawBlack(*this, 1); }

void CH1_saving::created() {
    depth = fadeDepth;
    sprite = spr_saving;
    frameSpeed = 0;
}

void CH1_saving::step() {
    depth = fadeDepth;
    if (count == 0)
        destroy();
    else
        --count;
}

void CH1_lightOverlay::created() {
    xscale = yscale = lightScale;
    frameSpeed = 0;
    if (const auto* john = first<CH1_john>()) {
        x = john->x;
        y = john->y;
    }
}

void CH1_lightOverlay::step() {
    depth = lightDepth;
    if (!exists<CH1_john>()) {
        destroy();
        return;
    }
    const auto room = world().room();
    alpha = room == rm_CH1_STARTINTRO || room == rm_CH1_STARTINTRO2 ? 0 : 1;
}

void CH1_lightOverlay::endStep() {
    const CH1_john* john = first<CH1_john>();
    if (!john) return;
    x = john->x;
    y = john->y;
    const auto& f = johnFacings();
    if (john->sprite == f.up)
        angle = 90;
    else if (john->sprite == f.down)
        angle = 270;
    else if (john->sprite == f.left)
        angle = 180;
    else if (john->sprite == f.right)
        angle = 0;
}

void CH1_flashlightOverlay::created() {
    CH1_lightOverlay::created();
    sprite = spr_CH1_flashlightOverlay;
}

void CH1_lanternOverlay::created() {
    CH1_lightOverlay::created();
    sprite = spr_CH1_lanternOverlay;
}

void addLightOverlay(engine::World& world, double atDepth) {
    if (world.exists<CH1_lightOverlay>()) return;
    const auto* john = world.first<CH1_john>();
    const double px = john ? john->x : 0, py = john ? john->y : 0;
    switch (ch1(world).CH1_GAMEMODE) {
    case 1:
        world.create<CH1_flashlightOverlay>(px, py, atDepth);
        break;
    case 2:
        world.create<CH1_lanternOverlay>(px, py, atDepth);
        break;
    default:
        break;
    }
}

VORSA_OBJECT(CH1_fadeToBlack);
VORSA_OBJECT(CH1_fadeFromBlack);
VORSA_OBJECT(CH1_fadey);
VORSA_OBJECT(CH1_blackScrn);
VORSA_OBJECT(CH1_plainBlack);
VORSA_OBJECT(CH1_black);
VORSA_OBJECT(CH1_saving);
VORSA_OBJECT(CH1_lightOverlay);
VORSA_OBJECT(CH1_flashlightOverlay);
VORSA_OBJECT(CH1_lanternOverlay);

} // namespace chapter1
