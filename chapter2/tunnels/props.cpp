/*
 * Arches choose their depth anew each step from where John stands, so he passes behind them under
 * the mouth and in front elsewhere. The skeletons do little themselves: their rows are handed at
 * start-up to the table of cleansables, and their behaviour comes from CH2_cleansable. The trigger
 * makes the watcher once and is gone.
 */
#include "chapter2/tunnels/props.hpp"

#include "chapter2/notes.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/demon.hpp"

#include "kit/zone.hpp"

#include "shell/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/tunnels.hpp"

#include <array>

namespace chapter2 {

namespace {

/// The two skeletons of the tunnels, each with a page of the dead under it.
const std::array<CleansableRow, 2>& rows() {
    using engine::Type;
    static const std::array<CleansableRow, 2> list{{
        {.type = Type::of<CH2_skelly01>(),
         .gate = &CH2State::CH2_LORE_TUNN_NW,
         .ax = 500,
         .ay = 640,
         .bx = 740,
         .by = 420,
         .note = Type::of<CH2_lore_tunn_NW>(),
         .sorted = false},
        {.type = Type::of<CH2_skelly02>(),
         .gate = &CH2State::CH2_LORE_TUNN_E,
         .ax = 680,
         .ay = 840,
         .bx = 680,
         .by = 560,
         .note = Type::of<CH2_lore_tunn_E>(),
         .sorted = false},
    }};
    return list;
}
// The span is a view, not a copy; it stays good because rows() returns a static list, built by
// this very call.
const shell::Fill skeletonRows{cleansableTables(), std::span<const CleansableRow>(rows())};
int textLanguage(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE; }
} // namespace

// ---- The arches -----------------------------------------------------------------------------

void CH2_tunnelArch::created() {
    sprite = picture();
    frameSpeed = 0;
    // Read once, at creation: step() leaves the frame alone, so a changed language or a beaten
    // demon shows when the arch is next created.
    frame = pictureFrame();
    depth = behind();
}

void CH2_tunnelArch::step() {
    const auto* john = kit::player(world());
    // Without John the arch rests at behind(). For the storm drain, John at 650, 500 gives -600,
    // while at 650, 507 it is back to 5, as the limits themselves are outside.
    depth = john && under(john->x, john->y) ? overJohn : behind();
}

engine::SpriteId CH2_candyTunnel::picture() const { return spr_CH2_candyTunnel; }
int CH2_candyTunnel::pictureFrame() const { return textLanguage(world()); }
engine::SpriteId CH2_BEAUT_tunn_NWlore::picture() const { return spr_CH2_BEAUT_tunn_NWlore; }
int CH2_BEAUT_tunn_NWlore::pictureFrame() const { return textLanguage(world()); }
engine::SpriteId CH2_BEAUT_tunn_thrallPipes::picture() const {
    return spr_CH2_BEAUT_tunn_thrallPipes;
}
engine::SpriteId CH2_BEAUT_tunn_section2start::picture() const {
    return spr_CH2_BEAUT_tunn_section2start;
}
int CH2_BEAUT_tunn_section2start::pictureFrame() const {
    // The flag's value is itself the frame number. The cast is there because ch2() is given a
    // world that is not const; nothing is written.
    return ch2(const_cast<engine::World&>(world())).CH2_TUNNDEMON;
}

void CH2_BEAUT_tunn_toFirstPipe::created() {
    sprite = spr_CH2_BEAUT_tunn_toFirstPipe;
    frameSpeed = 0;
    depth = CH2_tunnelArch::overJohn;
}

// ---- The dead -------------------------------------------------------------------------------

void CH2_skelly01::created() {
    sprite = spr_CH2_skelly01;
    CH2_cleansable::created();
}

void CH2_skelly02::created() {
    sprite = spr_CH2_skelly02;
    CH2_cleansable::created();
}

// ---- The watcher's line ---------------------------------------------------------------------

void CH2_peekabooTrig::created() {
    kit::takeZoneShape(*this);
    // The flag is read here but not set by the trigger, which after a crossing removes only
    // itself.
    if (ch2(world()).CH2_PEEKABOO == 1) destroy();
}

void CH2_peekabooTrig::touch(kit::Player&) {
    if (!alive()) return;
    world().create<CH2_peekaboo>(watcherX, watcherY);
    destroy();
}

VORSA_OBJECT(CH2_candyTunnel);
VORSA_OBJECT(CH2_BEAUT_tunn_NWlore);
VORSA_OBJECT(CH2_BEAUT_tunn_thrallPipes);
VORSA_OBJECT(CH2_BEAUT_tunn_section2start);
VORSA_OBJECT(CH2_BEAUT_tunn_toFirstPipe);
VORSA_OBJECT(CH2_skelly01);
VORSA_OBJECT(CH2_skelly02);
VORSA_OBJECT(CH2_peekabooTrig);

} // namespace chapter2
