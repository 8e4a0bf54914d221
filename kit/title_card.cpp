/*
 * Raises a card's step count before comparing it, so turned() runs in the step numbered turnsAt:
 * step 90 for a day card.
 */
#include "kit/title_card.hpp"

#include "shell/state.hpp"

#include "engine/world.hpp"

namespace kit {

int titleCard::shownFrame() const {
    return japaneseFrame && shell::globals(world()).languages.ZQ_TEXTLANGUAGE == 1 ? 1 : 0;
}

void titleCard::step() {
    if (++t == turnsAt) turned();
}

void titleCard::draw() {
    if (art.valid()) drawSprite(art, shownFrame(), 0, 0);
}

void dayCard::created() {
    art = date();
    turnsAt = shows;
}

VORSA_OBJECT(titleCard);
VORSA_OBJECT(dayCard);

} // namespace kit
