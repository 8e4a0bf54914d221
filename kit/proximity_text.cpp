/*
 * Makes a text when the player steps onto a spot and removes it when he steps off, with the text's
 * existence as the only state.
 */
#include "kit/proximity_text.hpp"

#include "kit/player.hpp"

#include "engine/world.hpp"

namespace kit {

void proximityText::step() {
    auto& w = world();
    const Player* p = player(w);
    if (!p) return;
    const engine::Type words = text();
    const bool on = w.placeMeeting(*this, x, y, engine::Type::of<Player>()) == p;
    if (on && !w.exists(words))
        w.create(words, 0, 0);
    else if (!on && w.exists(words))
        w.destroy(words);
}

void proximityLine::created() {
    // Asked before the base sets the line up, so a refused text never starts.
    if (!shows()) {
        destroy();
        return;
    }
    spokenLine::created();
}

VORSA_OBJECT(proximityText);
VORSA_OBJECT(proximityLine);

} // namespace kit
