#include "chapter3/clinic/props.hpp"

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/jeffrey.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/notes.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/voice_tables.hpp"

#include "shell/hooks.hpp"
#include "shell/overlays.hpp"
#include "shell/state.hpp"
#include "shell/voices.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/sfx.hpp"
#include "assets/chapter3/town.hpp"

#include <array>
#include <cmath>
#include <span>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

double pictureDepth(const engine::World& w) { return shell::scanlineDepthNow(w) + 10; }
int textLanguage(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE; }

} // namespace

// ---- The scans -----------------------------------------------------------------------------

void ultrasound::created() {
    lay(*this, spr_ultrasoundPrint);
    depth = 0;
}

void ultrasound::step() {
    depth = 0;
    // While Jeffrey is loose John has no time for them: what shows stays, and none comes.
    if (world().exists<jeffrey>()) return;
    inspectable::step();
}

void CL_ultrasound01::created() { show(spr_CL_ultrasound01, scale, pictureDepth(world())); }
void CL_ultrasound02::created() { show(spr_CL_ultrasound02, scale, pictureDepth(world())); }
void CL_ultrasound03::created() { show(spr_CL_ultrasound03, scale, pictureDepth(world())); }

// ---- The bag on the drip stand -------------------------------------------------------------

namespace {

/// The bag is drained only on the ward, where its stand is placed.
bool offTheWard(const engine::World& w) { return w.room() != rm_clinic02; }

const std::array<CleansableRow, 1>& bagRow() {
    static const std::array<CleansableRow, 1> row{{
        {.type = engine::Type::of<fluidBag>(),
         .picture = spr_fluidBag,
         .gate = &CH3State::LORE_CLINIC02,
         .ax = 723,
         .ay = 689,
         .bx = 640,
         .by = 835,
         .note = engine::Type::of<lore_clinic02>(),
         .heldBack = &offTheWard},
    }};
    return row;
}
const shell::Fill bagRows{cleansables().areas(), std::span<const CleansableRow>(bagRow())};

} // namespace

// ---- What changes with the day ---------------------------------------------------------------

void clinic01Door::created() {
    lay(*this, spr_clinic01Door);
    depth = -5;
    const auto& s = ch3(world());
    if (s.JEFFREYKILLED == 1 || s.COPRIOT == 1) {
        world().destroy<barrierUP>();
        destroy();
    }
}

void clinic01Door::step() { depth = -5; }

void clinic03window::created() {
    lay(*this, spr_clinic03window);
    depth = -5;
    frame = ch3(world()).RESCUED == 1 ? 1 : 0;
}

void JeffreyGlimpse::appear(double speed, int CH3State::*shown) {
    sprite = spr_jeffreyGlimpse;
    xscale = yscale = scale;
    depth = 10;
    frameSpeed = speed;
    ch3(world()).*shown = 1;
}

void JeffreyGlimpseClinic03::created() { appear(0.5, &CH3State::JEFFREYGLIMPSE2); }
void JeffreyGlimpseB1b::created() { appear(0.25, &CH3State::JEFFREYGLIMPSE); }

// ---- In front of the clinic -----------------------------------------------------------------

void CL_BeelzeFest::created() {
    show(spr_CL_BeelzeFest, scale, pictureDepth(world()));
    frame = textLanguage(world());
}

void posterBeelzefest::created() {
    lay(*this, spr_posterBeelzefest);
    // It is stapled over the clinic's front, which stands in front of the street's figures.
    constexpr double overTheFront = 260;
    depth = -y - overTheFront;
}

void posterBeelzefest::step() {
    // It is read from the paving below it, not from the porch beside it.
    constexpr double belowThePoster = 797;
    if (const john* j = world().first<john>(); j && j->y <= belowThePoster) {
        world().destroy<CL_BeelzeFest>();
        return;
    }
    inspectable::step();
}

namespace {
/// The bird twitches once John is this far off, and for this long.
constexpr double twitchFrom = 300;
constexpr int twitchStill = -100;
/// Where the thrall stands at the alley's mouth.
constexpr double alleyX = 728, alleyY = 573;
} // namespace

void deadBird::created() {
    if (ch3(world()).COPRIOT == 1) {
        world().create<CH3_copDead>(x, y);
        destroy();
        return;
    }
    lay(*this, spr_deadBird);
    depth = 0;
}

void deadBird::step() {
    const john* j = world().first<john>();
    if (!j) {
        frame = 0;
        frameSpeed = 0;
        return;
    }
    if (twitch == 0 && active == 1 && engine::World::boxDistance(*this, j->x, j->y) >= twitchFrom)
        twitch = 1;
    if (twitch == 1 && t > twitchStill) --t;
    frameSpeed = twitch == 1 && t > 0 ? 1 : 0;
    inspectable::step();
}

void CL_deadBird::created() {
    auto& w = world();
    show(spr_CL_deadBird, scale, pictureDepth(w));
    auto* bird = w.first<deadBird>();
    if (!bird) return;
    bird->active = 1;
    if (bird->twitch != 1 || ch3(w).BIRD != 0) return;
    // Looked at again once it has moved: the thrall stands at the alley's mouth, and one more
    // look while it stands there sends it away for good.
    if (auto* thrall = w.first<CHIII_clinicAlleyThrall>()) {
        thrall->destroy();
        ch3(w).BIRD = 1;
    } else {
        w.create<CHIII_clinicAlleyThrall>(alleyX, alleyY);
    }
}

void CH3_copDead::created() {
    sprite = spr_CH3_copDead;
    frameSpeed = 0;
    depth = -y;
}

namespace {
constexpr double runRight = 18, runDown = 10, downTo = 622;
constexpr double startleWithin = 200;
constexpr int shriekPriority = 10;
} // namespace

void clinic01Desk01::created() {
    sprite = spr_clinic01Desk01;
    frameSpeed = 0;
    step();
}
void clinic01Desk01::step() { depth = -y + sortsAbove; }

void clinic01Desk02::created() {
    sprite = spr_clinic01Desk02;
    frameSpeed = 0;
    step();
}
void clinic01Desk02::step() { depth = -y; }

namespace {
constexpr double overTheFigures = -2000;
} // namespace

void BEAUT_clinicEXT01::created() {
    sprite = spr_BEAUT_clinicEXT01;
    frameSpeed = 0;
    frame = textLanguage(world());
    depth = 0;
}

void WALL_clinic01::created() {
    sprite = spr_WALL_clinic01;
    frame = 0;
    frameSpeed = 0;
    step();
}
void WALL_clinic01::step() { depth = overTheFigures; }

void clinicLight::created() {
    sprite = picture();
    frameSpeed = 0;
    alpha = seenThrough;
    depth = overEverything;
}
engine::SpriteId OVER_clinic01::picture() const { return spr_OVER_clinic01; }
engine::SpriteId OVER_clinic02::picture() const { return spr_OVER_clinic02; }

void clinicWalls::created() {
    // The room gave the wall its box where it stands; the box goes with it as it is lifted.
    const auto at = bounds();
    y = laidAt;
    setBox(at.left - x, at.top - y, at.right - x, at.bottom - y);
}

void clinicEXT::created() { lay(*this, spr_clinicEXT, overTheFigures); }

void copCarParked::created() {
    constexpr int roofBarLit = 1;
    lay(*this, spr_copCarParked, -y);
    frame = roofBarLit;
}

void CHIII_clinicAlleyThrall::created() { lay(*this, spr_alleyThrall); }

void CHIII_clinicAlleyThrall::run() {
    if (running == 1) return;
    auto& w = world();
    // Its shriek is kept with the thralls' cries in chapter 2's table, in the voice language.
    constexpr int shriekSlot = 89;
    const auto shriek = shell::voiceOf(w, kit::secondChapterVoices, shriekSlot);
    if (shriek.valid() && !w.sound().playing(shriek)) w.sound().play(shriek, false, shriekPriority);
    // The raised cross drops as it bolts.
    if (auto* light = w.first<holy>()) light->lit = 0;
    running = 1;
    ch3(w).BIRD = 1;
}

void CHIII_clinicAlleyThrall::step() {
    auto& w = world();
    depth = -y;
    if (running == 0) {
        frame = 0;
        if (const john* j = w.first<john>();
            j && engine::World::boxDistance(*this, j->x, j->y) < startleWithin)
            run();
        return;
    }
    frame = 1;
    xscale = -xscale;
    x += runRight;
    if (y <= downTo) y += runDown;
    if (x > w.roomWidth() * 3 / 4) destroy();
}

void CHIII_clinicAlleyThrall::touch(kit::Cross& cross) {
    if (cross.shines()) run();
}

// ---- Out through the front doors ------------------------------------------------------------

namespace {
/// He comes out on the porch's step.
constexpr double porchX = 648, porchY = 571;
constexpr int knifePriority = 10;
} // namespace

void CINE_JohnRemoveBoards::created() {
    ch3(world()).REMOVEBOARDS = 1;
    ZQ_freezeJohn(world(), true);
    begin(spr_CINE_JohnRemoveBoards, scale, cineDepth);
}

void CINE_JohnRemoveBoards::reached(int shown) {
    if (shown == cue("first") || shown == cue("last"))
        world().sound().play(sfx_knife, false, knifePriority);
}

void CINE_JohnRemoveBoards::finish() {
    auto& w = world();
    if (john* j = w.first<john>()) {
        j->x = porchX;
        j->y = porchY;
    }
    ZQ_unfreezeJohn(w);
    w.create<shell::blackScrn>(0, 0).persistent = true;
    w.goTo(rm_clinicEXT01);
}

VORSA_OBJECT(clinic01Desk01);
VORSA_OBJECT(clinic01Desk02);
VORSA_OBJECT(clinicEXT);
VORSA_OBJECT(BEAUT_clinicEXT01);
VORSA_OBJECT(WALL_clinic01);
VORSA_OBJECT(clinicLight);
VORSA_OBJECT(OVER_clinic01);
VORSA_OBJECT(OVER_clinic02);
VORSA_OBJECT(clinicWalls);
VORSA_OBJECT(COLL_clinic01);
VORSA_OBJECT(COLL_clinic02);
VORSA_OBJECT(copCarParked);
VORSA_OBJECT(CINE_JohnRemoveBoards);
VORSA_OBJECT(ultrasound);
VORSA_OBJECT(ultrasound01);
VORSA_OBJECT(ultrasound02);
VORSA_OBJECT(ultrasound03);
VORSA_OBJECT(CL_ultrasound01);
VORSA_OBJECT(CL_ultrasound02);
VORSA_OBJECT(CL_ultrasound03);
VORSA_OBJECT(fluidBag);
VORSA_OBJECT(clinic01Door);
VORSA_OBJECT(clinic03window);
VORSA_OBJECT(JeffreyGlimpse);
VORSA_OBJECT(JeffreyGlimpseClinic03);
VORSA_OBJECT(JeffreyGlimpseB1b);
VORSA_OBJECT(CL_BeelzeFest);
VORSA_OBJECT(posterBeelzefest);
VORSA_OBJECT(CL_deadBird);
VORSA_OBJECT(deadBird);
VORSA_OBJECT(CH3_copDead);
VORSA_OBJECT(CHIII_clinicAlleyThrall);

} // namespace chapter3
