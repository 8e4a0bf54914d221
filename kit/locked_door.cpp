/*
 * Plays out one door from its row: step() holds or frees the player and tests the door's foot,
 * touch() tests contact, and both hand a meeting to tried().
 */
#include "kit/locked_door.hpp"

#include "kit/player.hpp"

namespace kit {

void lockedDoor::step() {
    auto& w = world();
    Player* p = player(w);
    if (!p) return;
    const LockedDoorRow& r = row();
    p->canmove = w.exists(r.line) ? 0 : 1;
    if (r.meets == LockedDoorRow::Meets::atItsFoot && placeMeeting<Player>(x, y + r.reach)) tried();
}

void lockedDoor::touch(Player&) {
    if (row().meets == LockedDoorRow::Meets::byTouch) tried();
}

void lockedDoor::tried() {
    auto& w = world();
    const LockedDoorRow& r = row();
    // The key is asked for first at each meeting, so a door already tried still opens once he has
    // it.
    if (!r.hasKey(w)) {
        if (itslocked == 0) {
            itslocked = 1;
            w.create(r.line, 0, 0, r.lineDepth);
        }
        return;
    }
    if (r.sound.valid()) w.sound().play(r.sound, false, r.priority);
    r.open(w);
    destroy();
}

VORSA_OBJECT(lockedDoor);

} // namespace kit
