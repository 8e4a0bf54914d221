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

#include <functional>
#include <optional>
#include <utility>

namespace kit {

struct KillRoad;

/// What differs between the players of the modes. Each mode keeps one, for the whole run.
struct PlayerRules {
    Facings facings;
    /// The mode's wall type; doors that block are its children.
    engine::Type walls;
    /// The mode's collision-direction script, run after each stop at a wall.
    void (*blocked)(engine::Instance&) = nullptr;
    /// How this mode's player dies when a creature simply kills him; null for one who cannot
    /// (the hub's trainee).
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

    /// One step of input and motion by the mode's facings; `posing` as for Walker::walk.
    void walkOn(bool posing) { walk(*this, rules().facings, posing); }
    /// Stops what the mode's walls block, running its collision-direction script.
    void stopAtWalls() { Walker::stopAtWalls(*this, rules().walls, rules().blocked); }
    /// The way he faces; none while his facing is no walk sprite.
    std::optional<Way> way() const { return rules().facings.wayOf(lastdir); }
};

/// Puts the player at (x, y), where a body he was taken out of hands him back. Where his own box
/// meets the mode's walls there (the body's box, turned with its picture, may stand closer to a
/// wall than his can), he is put at the nearest clear place straight along either axis, at most
/// `reach` pixels off, so that he never comes back inside a wall; with none that near he stays
/// at (x, y).
void placeClear(Player& player, double x, double y, int reach = 16);

/// The first place where `clear` holds, looking from (x, y) itself out straight along either
/// axis a pixel at a time, at most `farthest` pixels off: at each distance below, above, to the
/// right and to the left. None when no place that near is clear.
std::optional<std::pair<double, double>>
nearestAlongAxes(double x, double y, int farthest,
                 const std::function<bool(double x, double y)>& clear);

/// The four pictures of a cross whose reach has a shape of its own in each facing, in place of
/// one picture turned by angle.
struct FacingSprites {
    engine::SpriteId down, up, right, left;
    engine::SpriteId of(const Way& way) const;
};

/// The parent of every mode's cross. It owns the mode's light flag: the number that other code
/// has always called `CH1_HOLYON`, `CH2_HOLYON` and so on is `lit` of the mode's cross. It
/// stands where its bearer (the mode's player) stands, just behind him, turned to his facing.
/// The flag goes up on a press made while he can move and, by the mode's rule (`whenUp`), goes
/// down when the button is not held, so a release missed while the world stood frozen never
/// leaves him walking about lit.
struct Cross : engine::Object<Cross> {
    int lit = 0;
    /// The type of the player it follows, by the name the chapters have always given it:
    /// whichever mode's player stands in the room.
    engine::Type myJohn = engine::Type::of<Player>();

    /// Whether the light wounds what it touches in this step: the mode's light rule. Chapter 1
    /// counts only 1; chapter 2 also counts the 3 of a freshly made aura.
    virtual bool shines() const = 0;

    /// The flag in a step in which the button is up (`held` false) or has just come up
    /// (`released`, which may happen while another button still holds it). Chapter 1 puts any
    /// light out whenever the button is up.
    virtual int whenUp(int flag, bool held, bool /*released*/) const { return held ? flag : 0; }

    /// A picture for each facing, for a mode whose reach is not one shape turned about; null
    /// turns the cross's own sprite by angle.
    virtual const FacingSprites* facingSprites() const { return nullptr; }

    /// Its angle is its bearer's heading turned a quarter further (down is 360, not 0: other
    /// code compares these values).
    static constexpr double angleFromHeading = 90;

    void beginStep() override;
    void step() override;
};

/// The player of the mode now running, or null when there is none.
Player* player(const engine::World& world);
/// The cross of the mode now running, or null.
Cross* cross(const engine::World& world);
/// The light flag of the mode's cross: 0 where there is no cross.
int lightOf(const engine::World& world);
/// Lowers the cross, as a repel or a cinematic does: each wants a fresh press of the button.
void lowerCross(engine::World& world);

} // namespace kit
