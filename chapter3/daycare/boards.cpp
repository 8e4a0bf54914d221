// The play room's four boards and the stair under its rug, the idol, the lunch tables and the
// children's drawings on the walls. The drawings are the clue: in every one of them the moon is
// orange, the cup purple, the bird blue and the star red, and so the boards must be.

#include "chapter3/daycare/daycare.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "kit/zone.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/rooms.hpp"

#include <array>

namespace chapter3 {

namespace {

constexpr double artScale = 6.75;
constexpr int revealPriority = 1;

int textLanguage(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE; }

/// Where the stair lets him out in the gates below.
constexpr double gatesX = 651, gatesY = 889;

} // namespace

// ---- The boards ---------------------------------------------------------------------------

engine::Colour symbolBoard::tintOf(int s) {
    // orange, green, purple, cyan, red, blue
    constexpr std::array<engine::Colour, states> tints{rgb(255, 118, 0), rgb(0, 192, 0),
                                                       rgb(192, 0, 192), rgb(0, 192, 192),
                                                       rgb(192, 0, 0),   rgb(0, 0, 192)};
    return tints[static_cast<std::size_t>((s - 1 + states) % states)];
}

void symbolBoard::created() {
    sprite = picture();
    xscale = yscale = artScale;
    depth = 0;
    frameSpeed = 0;
    cleansed = false;
    hp = maxhp;
    state = startState();
    colour = tintOf(state);
}

void symbolBoard::rest() {
    frameSpeed = 0;
    frame = 0;
}

void symbolBoard::step() {
    colour = tintOf(state);
    if (!placeMeeting<holy>(x, y)) {
        cleansed = false;
        hp = maxhp;
        rest();
        return;
    }
    if (HOLYON(world()) != 1) {
        rest();
        cleansed = false;
        hp = maxhp;
        return;
    }
    if (cleansed) return;
    if (hp > 0) {
        frameSpeed = 1;
        --hp;
        return;
    }
    // Twelve steps of light: it shudders still and shows its next colour.
    rest();
    cleansed = true;
    auto& snd = world().sound();
    snd.stop(sfx_creepyReveal);
    snd.play(sfx_creepyReveal, false, revealPriority);
    state = state % states + 1;
    colour = tintOf(state);
}

bool boardsShowTheWay(const engine::World& world) {
    int right = 0, boards = 0;
    auto& w = const_cast<engine::World&>(world);
    w.each<symbolBoard>([&](engine::Instance& i) {
        ++boards;
        if (static_cast<symbolBoard&>(i).showsTheWay()) ++right;
    });
    constexpr int allFour = 4;
    return boards == allFour && right == allFour;
}

// ---- The stair ----------------------------------------------------------------------------

void DC_secretStair::created() {
    sprite = spr_DC_secretStair;
    xscale = yscale = artScale;
    frame = 0;
    frameSpeed = 0;
    depth = 0;
    phase = Phase::closed;
}

void DC_secretStair::showOpen() {
    phase = Phase::open;
    frame = openFrame;
    frameSpeed = 0;
}

void DC_secretStair::step() {
    auto& w = world();
    switch (phase) {
    case Phase::closed:
        frame = 0;
        // It waits for a spirit still rising in the room.
        if (boardsShowTheWay(w) && !w.exists<kit::loreSpook>()) {
            constexpr int castPriority = 1;
            w.sound().play(sfx_castSymbols, false, castPriority);
            phase = Phase::opening;
            frameSpeed = openingSpeed;
        }
        break;
    case Phase::opening:
        if (frame >= openFrame) {
            showOpen();
            // From now on the room keeps what happened in it for the rest of this run.
            w.setRoomPersistent();
        }
        break;
    case Phase::open:
        frame = openFrame;
        break;
    }
}

void DC_secretStair::touch(john& j) {
    if (phase != Phase::open) return;
    auto& w = world();
    shell::ZQ_gimmeCheev(w, "CHEEV_CH3_dc");
    w.sound().stopAll();
    if (ch3(w).DCEXITTOGL == 0) {
        j.alpha = 0;
        j.canmove = 0;
        sendToCard(w);
    } else {
        w.create<shell::blackScrn>(0, 0).persistent = true;
        w.goTo(rm_GL1_gates);
    }
    j.x = gatesX;
    j.y = gatesY;
}

// ---- The rest of the daycare --------------------------------------------------------------

void DC_MalphasIdol::created() {
    auto& w = world();
    sprite = spr_DC_MalphasIdol;
    xscale = yscale = artScale;
    frameSpeed = 0;
    if (const john* j = w.first<john>()) {
        x = j->x > w.roomWidth() / 2.0 ? leftX : rightX;
        y = shelfY;
    }
    depth = -y;
}

void DC_cafTable::created() {
    lay(*this, spr_DC_cafTable);
    depth = -y;
}

void BEAUT_DC2::created() {
    sprite = spr_BEAUT_DC2;
    frameSpeed = 0;
    frame = textLanguage(world());
    depth = 0;
}

void WALL_DC5::created() {
    sprite = spr_WALL_DC5;
    frameSpeed = 0;
    frame = textLanguage(world());
    depth = -2000;
}

void dcDrawingLook::created() {
    auto& w = world();
    constexpr double overTheScanlines = 10;
    // The sheet is drawn at its own size over the whole room, from its corner.
    constexpr double ownSize = 1;
    show(picture(), ownSize, shell::scanlineDepthNow(w) + overTheScanlines);
    x = y = 0;
    frame = textLanguage(w);
}

void dcDrawing::created() {
    // The paper pinned to the wall; which of the twelve it is shows in its frame.
    sprite = spr_DC_pinnedDrawing;
    xscale = yscale = artScale;
    frameSpeed = 0;
    depth = 0;
}

engine::SpriteId CL_DCdrawing01::picture() const { return spr_CL_DCdrawing01; }
engine::SpriteId CL_DCdrawing02::picture() const { return spr_CL_DCdrawing02; }
engine::SpriteId CL_DCdrawing03::picture() const { return spr_CL_DCdrawing03; }
engine::SpriteId CL_DCdrawing04::picture() const { return spr_CL_DCdrawing04; }
engine::SpriteId CL_DCdrawing05::picture() const { return spr_CL_DCdrawing05; }
engine::SpriteId CL_DCdrawing06::picture() const { return spr_CL_DCdrawing06; }
engine::SpriteId CL_DCdrawing07::picture() const { return spr_CL_DCdrawing07; }
engine::SpriteId CL_DCdrawing08::picture() const { return spr_CL_DCdrawing08; }
engine::SpriteId CL_DCdrawing09::picture() const { return spr_CL_DCdrawing09; }
engine::SpriteId CL_DCdrawing10::picture() const { return spr_CL_DCdrawing10; }
engine::SpriteId CL_DCdrawing11::picture() const { return spr_CL_DCdrawing11; }
engine::SpriteId CL_DCdrawing12::picture() const { return spr_CL_DCdrawing12; }

#define VORSA_DC_DRAWING(n)                                                                        \
    VORSA_OBJECT(CL_DCdrawing##n);                                                                 \
    VORSA_OBJECT(TRIG_DCdrawing##n);
VORSA_DC_DRAWING(01)
VORSA_DC_DRAWING(02)
VORSA_DC_DRAWING(03)
VORSA_DC_DRAWING(04)
VORSA_DC_DRAWING(05)
VORSA_DC_DRAWING(06)
VORSA_DC_DRAWING(07)
VORSA_DC_DRAWING(08)
VORSA_DC_DRAWING(09)
VORSA_DC_DRAWING(10)
VORSA_DC_DRAWING(11)
VORSA_DC_DRAWING(12)
#undef VORSA_DC_DRAWING

engine::SpriteId DC_motherMoon::picture() const { return spr_DC_motherMoon; }
engine::SpriteId DC_daughterChalice::picture() const { return spr_DC_daughterChalice; }
engine::SpriteId DC_spiritBird::picture() const { return spr_DC_spiritBird; }
engine::SpriteId DC_fallenStar::picture() const { return spr_DC_fallenStar; }

VORSA_OBJECT(symbolBoard);
VORSA_OBJECT(DC_motherMoon);
VORSA_OBJECT(DC_daughterChalice);
VORSA_OBJECT(DC_spiritBird);
VORSA_OBJECT(DC_fallenStar);
VORSA_OBJECT(DC_secretStair);
VORSA_OBJECT(DC_MalphasIdol);
VORSA_OBJECT(DC_cafTable);
VORSA_OBJECT(BEAUT_DC2);
VORSA_OBJECT(WALL_DC5);
VORSA_OBJECT(dcDrawingLook);
VORSA_OBJECT(dcDrawing);

} // namespace chapter3
