/*
 * Runs the overlays from their rows: created() copies the row's start count and opacity and
 * freezes players, step() counts, changes the opacity and ends the overlay, and draw() paints
 * black or the icon. The hold functions reach players through the mode list, so a fade knows no
 * player type. Depths may hang on the scanline layer, which is looked up in the world each time.
 */
#include "shell/overlays.hpp"

#include "shell/mode.hpp"
#include "shell/state.hpp"

#include "assets/shell/sprites.hpp"

namespace shell {

VORSA_OBJECT(overlay);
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
        // Tested after the whole mode, so all its live, active players are set; a mode with only
        // inactive ones does not end the search.
        if (found && firstOnly) return;
    }
}

} // namespace

void holdForSlowFade(engine::World& world, bool frozen) { holdPlayers(world, Fade::slow, frozen); }
void holdForQuickFade(engine::World& world, bool frozen) {
    // Freezing reaches all the modes this fade holds, while freeing passes `firstOnly` and stops
    // at the first mode with a live player.
    holdPlayers(world, Fade::fast, frozen, !frozen);
}
void holdForCover(engine::World& world, bool frozen) { holdPlayers(world, Fade::fast, frozen); }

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
    // drawLayer skips a layer at 0, so this one stays unseen until its alpha is raised.
    alpha = 0;
}
void scanlinesWhite::draw() { drawLayer(*this); }

// ---- Fades, sheets and icons ----------------------------------------------------------------

void overlay::takeDepth() {
    const OverlayDepth& d = row().depth;
    // A greater depth lies further back: 5 under a layer at -9800 gives -9795.
    depth = d.underScanlines ? scanlineDepthNow(world()) + d.value : d.value;
}

void overlay::created() {
    const OverlayRow& r = row();
    takeDepth();
    count = r.count;
    alpha = r.alpha;
    if (r.look == OverlayLook::icon) {
        sprite = r.icon;
        frameSpeed = 0;
    }
    if (r.end == OverlayEnd::fallsAway) setVspeed(r.fall);
    if (r.end == OverlayEnd::flickers) flickerLimit = choose({1, 3, 5});
    if (r.hold) r.hold(world(), true);
}

void overlay::step() {
    const OverlayRow& r = row();
    if (!r.depth.onceOnly) takeDepth();
    switch (r.end) {
    case OverlayEnd::laidAndLeft:
        return;
    case OverlayEnd::fallsAway:
        // Falling 100 a step from 0 in a room 1080 high, the sheet goes at 1100.
        if (y > world().roomHeight()) destroy();
        return;
    case OverlayEnd::flickers:
        stepFlicker(r);
        return;
    default:
        break;
    }
    if (r.lowersFirst) --count;
    // slowFadeIn tests before lowering, so it finds 30 on step 16 and 0 on step 46; warpCover
    // lowers first and finds 6 on step 9 and 0 on step 15.
    for (const AlphaStop& s : r.stops)
        if (s.at != AlphaStop::never && count == s.at) alpha = s.alpha;
    if (r.end == OverlayEnd::removed && count <= 0) {
        // `unfreeze` matters only here; the freeze at creation happens regardless.
        if (r.hold && unfreeze == 1) r.hold(world(), false);
        destroy();
        return;
    }
    if (r.lowersFirst) return;
    // A `staysStill` count rests at -1, so a stop at 0 matches on one step only.
    if (r.end != OverlayEnd::staysStill || count >= 0) --count;
}

void overlay::stepFlicker(const OverlayRow& r) {
    // Without the sound the keys are not read either, so they cannot lift the sheet then.
    if (!playing(r.flickersWhile)) return;
    const auto& in = input();
    if (in.pressed(engine::Key::space) || in.pressed(engine::Key::escape) ||
        in.pressed(engine::Key::enter)) {
        destroy();
        return;
    }
    if (++flicker >= flickerLimit) {
        // An opacity other than 1 turns to full black first.
        alpha = alpha == 1 ? 0 : 1;
        flicker = 0;
        flickerLimit = choose({1, 3, 5});
    }
}

void overlay::draw() {
    const OverlayRow& r = row();
    if (r.look == OverlayLook::icon) {
        drawSelf();
        return;
    }
    if (alpha <= 0) return;
    const bool room = r.look == OverlayLook::room;
    const double w = room ? world().roomWidth() : gameViewWidth;
    const double h = room ? world().roomHeight() : gameViewHeight;
    drawRect(x, y, x + w, y + h, black).alpha = alpha;
}

// ---- Icons and the border -------------------------------------------------------------------

void MOCK_customBG::created() {
    frameSpeed = 0;
    depth = 200000;
}

void MOCK_customBG::draw() {
    drawSelf();
    // The black is centred across the canvas but starts at the picture's top.
    const double left = x + (engine::canvasWidth - gameViewWidth) / 2;
    drawRect(left, y, left + gameViewWidth, y + gameViewHeight, black);
}

} // namespace shell
