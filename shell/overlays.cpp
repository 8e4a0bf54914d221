#include "shell/overlays.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"

#include "assets/shell/sprites.hpp"

namespace shell {

VORSA_OBJECT(scanlines);
VORSA_OBJECT(scanlinesWhite);
VORSA_OBJECT(fadeFromBlack);
VORSA_OBJECT(fadeFromBlackFAST);
VORSA_OBJECT(fadeToBlack);
VORSA_OBJECT(blackScrn);
VORSA_OBJECT(blackDelay);
VORSA_OBJECT(plainBlack);
VORSA_OBJECT(saving);
VORSA_OBJECT(MOCK_customBG);

namespace {

constexpr engine::Colour black = 0;

void drawSheet(engine::Instance& self) {
    if (self.alpha <= 0) return;
    self.drawRect(self.x, self.y, self.x + gameViewWidth, self.y + gameViewHeight, black).alpha =
        self.alpha;
}

void drawLayer(engine::Instance& self) {
    if (self.alpha <= 0) return;
    auto& s = self.drawSprite(self.sprite, 0, self.x, self.y);
    s.alpha = self.alpha;
    s.tileX = s.tileY = true;
}

/// Which players a fade holds: the slow fade only the chapter players that every fade holds,
/// the quick fade and the cover also those that only they hold.
enum class Fade { slow, fast };

bool holds(const Mode& m, Fade fade) {
    if (m.fadeHold == FadeHold::everyFade) return true;
    return fade == Fade::fast && m.fadeHold == FadeHold::fastFadeAndCover;
}

/// Freezes or frees the players that a fade holds; `firstOnly` stops at the first one found.
void holdPlayers(engine::World& world, Fade fade, bool frozen, bool firstOnly = false) {
    for (const Mode& m : modes()) {
        if (!holds(m, fade) || !m.holdPlayer || !m.player.valid()) continue;
        const auto players = world.all(m.player);
        bool found = false;
        for (auto* p : players)
            if (p->alive() && p->active()) {
                m.holdPlayer(*p, frozen);
                found = true;
            }
        if (found && firstOnly) return;
    }
}

} // namespace

double scanlineDepthNow(const engine::World& world) {
    const auto* layer = world.first<scanlines>();
    return layer ? layer->depth : scanlineDepth;
}

// ---- Scanlines ------------------------------------------------------------------------------

void scanlines::created() {
    depth = scanlineDepth;
    sprite = spr_scanlines;
    alpha = 0.25;
}
void scanlines::draw() { drawLayer(*this); }

void scanlinesWhite::created() {
    depth = scanlineDepth;
    sprite = spr_scanlinesWhite;
    alpha = 0;
}
void scanlinesWhite::draw() { drawLayer(*this); }

// ---- Fades ----------------------------------------------------------------------------------

void fadeFromBlack::created() {
    depth = -8999;
    alpha = 1;
    holdPlayers(world(), Fade::slow, true);
}

void fadeFromBlack::step() {
    depth = -8999;
    if (count == 30) alpha = 0.6;
    if (count == 15) alpha = 0.3;
    if (count <= 0) {
        if (unfreeze == 1) holdPlayers(world(), Fade::slow, false);
        destroy();
        return;
    }
    --count;
}
void fadeFromBlack::draw() { drawSheet(*this); }

void fadeFromBlackFAST::created() {
    depth = -8999;
    alpha = 1;
    holdPlayers(world(), Fade::fast, true);
}

void fadeFromBlackFAST::step() {
    depth = -8999;
    if (count == 10) alpha = 0.6;
    if (count == 5) alpha = 0.3;
    if (count <= 0) {
        // Only the first player in the list is given back: chapter 3's before survival's.
        if (unfreeze == 1) holdPlayers(world(), Fade::fast, false, true);
        destroy();
        return;
    }
    --count;
}
void fadeFromBlackFAST::draw() { drawSheet(*this); }

void fadeToBlack::created() {
    depth = scanlineDepthNow(world()) + 5;
    alpha = 0;
}

void fadeToBlack::step() {
    depth = scanlineDepthNow(world()) + 5;
    if (count == 30) alpha = 0.3;
    if (count == 15) alpha = 0.6;
    if (count == 0) alpha = 1;
    --count;
}
void fadeToBlack::draw() { drawSheet(*this); }

// ---- Black sheets ---------------------------------------------------------------------------

void blackScrn::created() {
    depth = scanlineDepthNow(world()) + 5;
    setVspeed(100);
}

void blackScrn::step() {
    depth = scanlineDepthNow(world()) + 5;
    if (y > world().roomHeight()) destroy();
}
void blackScrn::draw() { drawSheet(*this); }

void blackDelay::created() {
    depth = -3000;
    alpha = 1;
    holdPlayers(world(), Fade::fast, true);
}

void blackDelay::step() {
    depth = -3000;
    --counter;
    if (counter < 7) alpha = 0;
    if (counter <= 0) {
        holdPlayers(world(), Fade::fast, false);
        destroy();
    }
}
void blackDelay::draw() { drawSheet(*this); }

void plainBlack::created() { depth = -5000; }
void plainBlack::draw() { drawSheet(*this); }

// ---- Icons and the border -------------------------------------------------------------------

void saving::created() {
    sprite = spr_saving;
    frameSpeed = 0;
    depth = scanlineDepthNow(world()) + 10;
}

void saving::step() {
    if (counter <= 0) {
        destroy();
        return;
    }
    --counter;
}

void MOCK_customBG::created() {
    frameSpeed = 0;
    depth = 200000;
}

void MOCK_customBG::draw() {
    drawSelf();
    const double left = x + (engine::canvasWidth - gameViewWidth) / 2;
    drawRect(left, y, left + gameViewWidth, y + gameViewHeight, black);
}

} // namespace shell
