/*
 * Puts a full-screen picture up while John stands below a thing on a wall and takes it down when
 * he leaves. The wall thing measures his distance every step and makes or destroys its close look
 * by type; the look picks its own picture and frame as it is created. Neither keeps a pointer to
 * the other.
 */
#include "chapter2/words/looks.hpp"

#include "kit/player.hpp"

#include "shell/state.hpp"

#include "assets/chapter2/words.hpp"

namespace chapter2 {

void CH2_closeLook::created() {
    x = world().roomWidth() / 2.0;
    y = world().roomHeight() / 2.0;
    show(picture(), scale, atDepth);
    if (inTextLanguage()) frame = shell::globals(world()).languages.ZQ_TEXTLANGUAGE;
}

engine::SpriteId CH2_CL_tunnClue01::picture() const { return spr_CH2_CL_tunnClue01; }
engine::SpriteId CH2_CL_tunnClue02::picture() const { return spr_CH2_CL_tunnClue02; }
engine::SpriteId CH2_CL_tunnClue03::picture() const { return spr_CH2_CL_tunnClue03; }
engine::SpriteId CH2_CL_tunnClue04::picture() const { return spr_CH2_CL_tunnClue04; }
engine::SpriteId CH2_CL_lastMessage::picture() const { return spr_CH2_CL_lastMessage; }
engine::SpriteId CH2_CL_graffPillar::picture() const { return spr_CH2_CL_graffPillar; }
engine::SpriteId CH2_CL_secondDeath::picture() const { return spr_CH2_CL_secondDeath; }

void CH2_CL_secondDeath::created() {
    CH2_closeLook::created();
    // Set after the base's set-up, so that this speed is the one that stands.
    frameSpeed = 1;
}

void CH2_wallLook::created() { depth = -y; }

void CH2_wallLook::step() {
    auto& w = world();
    const auto* p = kit::player(w);
    // With no player in the room the look is left as it was.
    if (!p) return;
    const engine::Type shown = look();
    if (engine::World::boxDistance(*this, *p) < reach() && p->y > y) {
        // This runs every step he stays, so the check keeps a second copy from being made.
        if (!w.exists(shown)) w.create(shown, w.roomWidth() / 2.0, w.roomHeight() / 2.0);
    } else {
        w.destroy(shown);
    }
}

VORSA_OBJECT(CH2_CL_tunnClue01);
VORSA_OBJECT(CH2_CL_tunnClue02);
VORSA_OBJECT(CH2_CL_tunnClue03);
VORSA_OBJECT(CH2_CL_tunnClue04);
VORSA_OBJECT(CH2_CL_lastMessage);
VORSA_OBJECT(CH2_CL_graffPillar);
VORSA_OBJECT(CH2_CL_secondDeath);
VORSA_OBJECT(CH2_tunnClue01);
VORSA_OBJECT(CH2_tunnClue02);
VORSA_OBJECT(CH2_tunnClue03);
VORSA_OBJECT(CH2_tunnClue04);
VORSA_OBJECT(CH2_lastMessage);
VORSA_OBJECT(CH2_graffitiPillar);

} // namespace chapter2
