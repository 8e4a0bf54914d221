/*
 * Sets up the apartment's props and reads the chapter state to decide which of them still stand.
 * CH2_NOSE ties the nose to the wall cross: once the nose is taken the cross can fall, and
 * CH2_ONEOFFSCARE01 keeps it from falling again. CH2_MIKEESCAPE clears away both doors and the
 * third polaroid and changes the apartment's picture. The polaroids share one close look, whose
 * frame tells which of them it is showing.
 */
#include "chapter2/tutorial/props.hpp"

#include "chapter2/state.hpp"
#include "chapter2/tutorial/garcia.hpp"

#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tutorial.hpp"

#include <cmath>

namespace chapter2 {

namespace {

bool mikeHasEscaped(engine::World& w) { return ch2(w).CH2_MIKEESCAPE == 1; }

/// A picture that stands still on its frame, sorted by its foot.
void standStill(engine::Instance& self, engine::SpriteId picture, int shown = 0) {
    self.sprite = picture;
    self.frame = shown;
    self.frameSpeed = 0;
    // A smaller depth lies in front, so a prop at y 400 gets -400 and covers one at y 300 with
    // -300.
    self.depth = -self.y;
}

} // namespace

void CH2_nasus::created() {
    // A nose already taken must not lie here again when the room is built anew.
    if (ch2(world()).CH2_NOSE == 1) {
        destroy();
        return;
    }
    standStill(*this, spr_CH2_nasus);
}

void CH2_nasus::touch(kit::Player&) {
    play(sfx_CH2_itempickup);
    ch2(world()).CH2_NOSE = 1;
    destroy();
}

void CH2_tutWallCross::created() { standStill(*this, spr_CH2_tutWallCross); }

void CH2_tutWallCross::step() {
    auto& s = ch2(world());
    const auto* garcia = first<CH2_garcia>();
    if (s.CH2_NOSE == 1 && garcia && garcia->x > passX && falling == 0 &&
        s.CH2_ONEOFFSCARE01 == 0) {
        falling = 1;
        setVspeed(fallPace);
    }
    // The cross falls in jumps of fallPace and may never stand exactly on floorY, hence >= and not
    // ==. The scare counts as spent only on landing.
    if (y >= floorY) {
        s.CH2_ONEOFFSCARE01 = 1;
        play(sfx_CH2_curtain);
        destroy();
    }
}

void CH2_BEAUT_tutStart::created() {
    sprite = spr_CH2_BEAUT_tutStart;
    frameSpeed = 0;
    depth = ownDepth;
}

void CH2_biblia::created() {
    sprite = spr_CH2_biblia;
    frameSpeed = 0;
    // 4 - 5 gives -1, just in front of the picture at 4.
    depth = CH2_BEAUT_tutStart::ownDepth - overArt;
}

void CH2_BEAUT_apt::created() {
    sprite = spr_CH2_BEAUT_apt;
    frameSpeed = 0;
    frame = mikeHasEscaped(world()) ? 1 : 0;
    depth = 900;
}

void CH2_BEAUT_aptBasement::created() {
    sprite = spr_CH2_BEAUT_aptBasement;
    frameSpeed = 0;
    depth = 900;
}

void CH2_basementPillar::created() { standStill(*this, spr_CH2_basementPillar); }

void CH2_aptDoor::created() {
    if (mikeHasEscaped(world())) {
        destroy();
        return;
    }
    standStill(*this, spr_CH2_aptDoor);
}

void CH2_closetDoorR::created() {
    if (mikeHasEscaped(world())) {
        destroy();
        return;
    }
    standStill(*this, spr_CH2_closetDoorR);
}

void CH2_aptHallwayWindow::created() { standStill(*this, spr_CH2_aptHallwayWindow); }

void CH2_CL_mikeyPolaroids::created() {
    const bool japanese = shell::globals(world()).languages.ZQ_TEXTLANGUAGE == shell::japanese;
    show(japanese ? spr_CH2_JP_CL_mikeyPolaroid : spr_CH2_CL_mikeyPolaroids, 1, lookDepth);
}

bool CH2_polaroid::near(const kit::Player& p) const {
    return engine::World::boxDistance(*this, p.x, p.y) <= reach;
}

void CH2_polaroid::created() { standStill(*this, spr_CH2_polaroid, lookFrame()); }

void CH2_polaroid::step() {
    auto& w = world();
    const auto* p = kit::player(w);
    if (p && near(*p)) {
        kit::lookAt<CH2_CL_mikeyPolaroids>(w, lookFrame());
        showing = true;
        return;
    }
    if (!showing) return;
    // Only the photo this one brought up goes with it.
    w.each<CH2_CL_mikeyPolaroids>([&](CH2_CL_mikeyPolaroids& look) {
        // If polaroid 02 has already turned the look to frame 1, polaroid 01 with frame 0 leaves
        // it up.
        if (static_cast<int>(look.frame) == lookFrame()) look.destroy();
    });
    showing = false;
}

bool CH2_polaroid02::near(const kit::Player& p) const {
    return std::abs(p.x - x) < reachX && std::abs(p.y - y) < reachY;
}

void CH2_polaroid03::created() {
    if (mikeHasEscaped(world())) {
        destroy();
        return;
    }
    // This override replaces the base's created, so without the call the polaroid would have no
    // picture.
    CH2_polaroid::created();
}

VORSA_OBJECT(CH2_nasus);
VORSA_OBJECT(CH2_tutWallCross);
VORSA_OBJECT(CH2_biblia);
VORSA_OBJECT(CH2_BEAUT_tutStart);
VORSA_OBJECT(CH2_BEAUT_apt);
VORSA_OBJECT(CH2_BEAUT_aptBasement);
VORSA_OBJECT(CH2_basementPillar);
VORSA_OBJECT(CH2_aptDoor);
VORSA_OBJECT(CH2_closetDoorR);
VORSA_OBJECT(CH2_aptHallwayWindow);
VORSA_OBJECT(CH2_CL_mikeyPolaroids);
VORSA_OBJECT(CH2_polaroid01);
VORSA_OBJECT(CH2_polaroid02);
VORSA_OBJECT(CH2_polaroid03);

} // namespace chapter2
