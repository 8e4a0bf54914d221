/*
 * Drives a hunter that alternates between hidden waits and charges from a random edge of the room.
 * The family's step calls dormant() and attack(); enter() leads from the first to the second, and
 * distance from the room's centre leads back. meetsLight() turns a charge into a flight by
 * changing the sign of aggroSpeed and raising flee, and repel counts those contacts until it
 * breaks. Hooks filled at start-up reset it or remove it on crossings and on a death.
 */
#include "chapter2/demons/stalker.hpp"

#include "engine/assets.hpp"

#include "chapter2/death.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/warps.hpp"

#include "assets/chapter2/demons.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"

#include <array>
#include <cmath>

namespace chapter2 {

namespace {

/// Where its note may fall, room by room: the one farther from the player is taken.
struct NotePoints {
    engine::RoomId room;
    double ax, ay, bx, by;
};
constexpr std::array notePoints{
    NotePoints{rm_CH2_johnStart, 654, 576, 521, 785},
    NotePoints{rm_CH2_trail01, 534, 414, 762, 636},
    NotePoints{rm_CH2_trail02, 375, 436, 676, 330},
    NotePoints{rm_CH2_cemGates, 576, 209, 830, 672},
    NotePoints{rm_CH2_lost_a, 330, 378, 792, 576},
    NotePoints{rm_CH2_cemA1, 419, 470, 911, 556},
    NotePoints{rm_CH2_cemA2, 654, 623, 600, 195},
    NotePoints{rm_CH2_cemA3, 752, 449, 344, 754},
    NotePoints{rm_CH2_cemB2, 271, 441, 918, 406},
    NotePoints{rm_CH2_cemB3, 266, 588, 542, 340},
    NotePoints{rm_CH2_cemC1, 436, 350, 456, 617},
    NotePoints{rm_CH2_cemC2, 270, 540, 290, 838},
    NotePoints{rm_CH2_cemC3, 350, 630, 700, 660},
};

/// Every crossing sends it away to come again; the way up out of the real B1 leaves it behind.
const HookFill startsOver{CrossingHook::stalkerReset, [](kit::Crossing& c) {
                              c.world.each<CH2_stalkerDemon>(
                                  [](CH2_stalkerDemon& s) { s.sendAway(); });
                          }};
const HookFill leftBehind{CrossingHook::stalkersRemoved,
                          [](kit::Crossing& c) { c.world.destroy<CH2_stalkerDemon>(); }};

/// A death ends the summoning.
const shell::Fill summoningEnds{whatADeathEnds(),
                                DeathEnds{[](engine::World& w) { w.destroy<CH2_stalkerDemon>(); }}};

/// The edges it comes in by.
enum Edge { left = 1, top = 2, right = 3, bottom = 4 };

} // namespace

void CH2_stalkerDemon::created() {
    const auto& w = world();
    x = w.roomWidth() / 2.0;
    y = w.roomHeight() / 2.0;
    sprite = spr_CH2_pentaRox;
    phase = Phase::dormant;
    invincible = 1;
    alpha = -1;
    phaseTimer = firstWait;
    aggroSpeed = speedOf;
}

void CH2_stalkerDemon::takeNotePoints() {
    // In a room that is not in the table the last points found stay in force, or the zeros it
    // began with.
    for (const auto& p : notePoints)
        if (p.room == world().room()) {
            loreXa = p.ax, loreYa = p.ay, loreXb = p.bx, loreYb = p.by;
            return;
        }
}

void CH2_stalkerDemon::step() {
    // Comes before the family's step, so that a note dropped during that step uses the points of
    // the room it is in now.
    takeNotePoints();
    if (kit::player(world())) depth = -y;
    CH2_demon::step();
}

void CH2_stalkerDemon::dormant() {
    alpha = -1;
    invincible = 1;
    if (--phaseTimer > 0) return;
    enter();
}

void CH2_stalkerDemon::enter() {
    const auto& w = world();
    const SpriteSize size = spriteSize(w, sprite);
    const double width = size.width, height = size.height;
    const int rw = w.roomWidth(), rh = w.roomHeight();
    quadrant = randomInt(left, bottom);
    // Both draws stay a full sprite away from the corners; the switch then sets the other
    // coordinate half a sprite outside the chosen edge.
    const auto across = [&] { return randomInt(int(width), rw - int(width)); };
    const auto down = [&] { return randomInt(int(height), rh - int(height)); };
    switch (quadrant) {
    case left:
        x = -width / 2, y = down();
        break;
    case top:
        x = across(), y = -height / 2;
        break;
    case right:
        x = rw + width / 2, y = down();
        break;
    default:
        x = across(), y = rh + height / 2;
        break;
    }
    play(sfx_CH2_stalkerAggro);
    // A flight leaves the speed at -25; without this the next charge would run away from the
    // player.
    aggroSpeed = std::abs(aggroSpeed);
    // attack() does not count this down, so it is kept as the length of the next hidden wait, 45
    // to 105 steps.
    phaseTimer = randomInt(45, 105);
    phase = Phase::attack;
}

void CH2_stalkerDemon::attack() {
    const auto& w = world();
    alpha = 1;
    // An entry place must lie nearer to the centre than this, or the charge would end on its first
    // step. Clearing flee lets the light work again on the next charge.
    if (engine::World::boxDistance(*this, w.roomWidth() / 2.0, w.roomHeight() / 2.0) >= gone) {
        flee = 0;
        phase = Phase::dormant;
        return;
    }
    invincible = flee;
    if (const auto* p = kit::player(w)) moveToward(p->x, p->y, aggroSpeed);
}

void CH2_stalkerDemon::meetsLight(kit::Cross& cross) {
    // One long contact counts once: the first step raises flee, and this guard turns the light
    // away until the flight is over. While it is dormant, invincible does the same.
    if (!cross.shines() || flee != 0 || invincible != 0) return;
    // repel is tested before it is raised: the first contact finds 0, the second 1, and the third
    // finds 2 and breaks it.
    if (repel >= repelsToBreak) {
        play(sfx_CH2_stalkerDefeat);
        phaseTimer = flicker;
        phase = Phase::dying;
    }
    play(sfx_CH2_stalkerFlee);
    flee = 1;
    repel += 1;
    aggroSpeed = -aggroSpeed;
}

void CH2_stalkerDemon::sendAway() {
    flee = 0;
    phase = Phase::dormant;
}

void CH2_stalkerDemon::rewards() {
    auto& w = world();
    ch2(w).CH2_STALKER = 1;
    play(sfx_CH2_carCrash);
    const auto [noteX, noteY] = notePlace();
    w.create<CH2_lore_stalker>(noteX, noteY);
}

std::pair<double, double> CH2_stalkerDemon::notePlace() const {
    const auto* p = kit::player(world());
    const bool nearA = p && engine::World::boxDistance(*p, loreXa, loreYa) <
                                engine::World::boxDistance(*p, loreXb, loreYb);
    // In rm_CH2_cemGates a player beside (576, 209) sends the note to (830, 672). A tie, or no
    // player at all, gives the first point.
    return nearA ? std::pair{loreXb, loreYb} : std::pair{loreXa, loreYa};
}

void CH2_stalkerDemon::looks() {
    // While it flees the picture changes on each call, which makes it flash between hurt and
    // whole.
    if (flee == 1)
        sprite = sprite == spr_CH2_pentaRox ? spr_CH2_pentaRoxDamaged : spr_CH2_pentaRox;
    else
        sprite = spr_CH2_pentaRox;
    if (const auto* p = kit::player(world())) xscale = p->x <= x ? 1 : -1;
}

void CH2_stalkerDemon::idle() {
    frameSpeed = 0.5;
    sprite = spr_CH2_pentaRox;
}

VORSA_OBJECT(CH2_stalkerDemon);

} // namespace chapter2
