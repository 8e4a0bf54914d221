#pragma once
// The player and the cross of every mode, as the rest of the game meets them. A mode's player is
// `struct CH2_john : engine::Object<CH2_john, kit::Player>` with a few lines of its own (its
// facings, walk speed, walls, pose rule and kill road, handed over as PlayerRules), and its cross
// is `struct CH2_holy : engine::Object<CH2_holy, kit::Cross>` with its light rule. A creature or
// a prop never names a mode's player or cross: it touches kit::Player and kit::Cross, whose
// children every mode's player and cross are, and asks them what it needs. So one chaser serves
// chapter 1, the survival run and the legacy rooms alike.
//
//     struct CH1_abe : engine::Object<CH1_abe> {
//         using touches = engine::Types<kit::Player, kit::Cross>;
//         void touch(kit::Player& player) { player.kill(); }
//         void touch(kit::Cross& cross) { if (cross.shines()) hp -= 1; }
//     };

#include "kit/walker.hpp"

#include "engine/object.hpp"

namespace kit {

struct KillRoad;

/// What differs between the players of the modes. Each mode keeps one, for the whole run.
struct PlayerRules {
    Facings facings;
    /// The mode's wall type; doors that block are its children.
    engine::Type walls;
    /// The mode's collision-direction script, run after each stop at a wall.
    void (*blocked)(engine::Instance&) = nullptr;
    /// How this mode's player dies; null for one who cannot (the hub's trainee).
    const KillRoad* killRoad = nullptr;
};

/// The parent of every mode's player. Walker holds the fields other code reads and sets
/// (`canmove`, `walkspeed`, `lastdir`, `moving`, `Key_Cross`, `debugInvincible`).
struct Player : engine::Object<Player>, Walker {
    virtual const PlayerRules& rules() const = 0;

    /// Kill scripts do nothing while he is spared.
    bool spared() const { return debugInvincible != 0 || invincible != 0; }
    int invincible = 0;

    /// The mode's kill road, run on him; nothing while he is spared or his mode has none.
    void kill();
};

/// The parent of every mode's cross. It owns the mode's light flag: the number that other code
/// has always called `CH1_HOLYON`, `CH2_HOLYON` and so on is `lit` of the mode's cross.
struct Cross : engine::Object<Cross> {
    int lit = 0;

    /// Whether the light wounds what it touches in this step: the mode's light rule. Chapter 1
    /// counts only 1; chapter 2 also counts the 3 of a freshly made aura.
    virtual bool shines() const { return lit == 1; }
};

/// The player of the mode now running, or null when there is none.
Player* player(const engine::World& world);
/// The cross of the mode now running, or null.
Cross* cross(const engine::World& world);

} // namespace kit
