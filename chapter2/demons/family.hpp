#pragma once
// Chapter 2's roaming demons, one family: each waits dormant until the player crosses its wake
// line, seals him into its room, flickers through its introduction, attacks, and is worn down by
// every step the lit cross rests on it until it flickers out and leaves its note. A demon never
// names the chapter's player or cross: it touches kit::Player and kit::Cross, kills by the
// player's own road, and takes what differs from its row.

#include "kit/player.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string_view>

namespace chapter2 {

/// The walls a sealing demon raises at the room's edges, and takes down when it dies.
struct CH2_barrier : engine::Object<CH2_barrier, CH2_COLL> {
    /// Half the thickness of the wall; it runs the length of its edge.
    static constexpr double half = 20;
    void draw() override {}
};
struct CH2_barrierUP : engine::Object<CH2_barrierUP, CH2_barrier> {
    void created() override;
};
struct CH2_barrierDOWN : engine::Object<CH2_barrierDOWN, CH2_barrier> {
    void created() override;
};
struct CH2_barrierLEFT : engine::Object<CH2_barrierLEFT, CH2_barrier> {
    void created() override;
};
struct CH2_barrierRIGHT : engine::Object<CH2_barrierRIGHT, CH2_barrier> {
    void created() override;
};

/// A dead man's hand out of the ground in a demon's room: unseen until the room is sealed.
struct CH2_deadHand : engine::Object<CH2_deadHand> {
    void created() override;
    void step() override { depth = -y; }
};

/// Where a demon died: a black stain that stays, and a shake of the pad as it lands.
struct CH2_demonBloodSplat : engine::Object<CH2_demonBloodSplat> {
    int t = 0;
    void created() override;
    void step() override;
};

/// The family's phases, by the numbers the chapter has always written beside them.
enum class Phase {
    dormant, ///< 0: hidden and untouchable, waiting for the wake line
    intro,   ///< 0.5: flickering in, already open to the cross
    attack,  ///< 1
    pick,    ///< 1.1: the mist demon choosing a fog band to ride
    sweep,   ///< 1.5: the C1 demon's pass across the room
    dying,   ///< 2: the death flicker
};

/// What differs between the guardians of the cemetery: their wear, their pictures, their
/// reward.
struct GuardianRow {
    int hp;
    engine::SpriteId look, hurt;
    double lookSpeed, hurtSpeed;
    /// The saved flag of its death; it stays away once this is 1.
    int CH2State::*beaten;
    /// Its note, and where it falls.
    engine::Type note;
    double noteX, noteY;
};

/// The parent of every demon of the family. Its step runs the phases in their order (a phase
/// entered in one block runs its own block in the same step), then its looks.
struct CH2_demon : engine::Object<CH2_demon> {
    using touches = engine::Types<kit::Player, kit::Cross>;

    int hp = 0;
    /// The lit cross rests on it in this step.
    int damaged = 0;
    int invincible = 1;
    Phase phase = Phase::dormant;
    /// px a step; below 0 it runs from its target.
    double aggroSpeed = 6;
    int phaseTimer = 0;

    void step() override;
    // The touches are heard here, by the family, and handed to what each member does.
    void touch(kit::Player& player) { meets(player); }
    void touch(kit::Cross& cross) { meetsLight(cross); }

    /// Hides on every other step: the sign of its opacity turns (0 stays hidden).
    void blink() { alpha = -alpha; }

protected:
    /// Its touch kills in the phases that kill.
    virtual void meets(kit::Player& player);
    /// The cross wears it down one point a step while it shines and the demon is open to it.
    virtual void meetsLight(kit::Cross& cross);
    virtual void dormant() {}
    virtual void intro() {}
    virtual void attack() {}
    virtual void pick() {}
    virtual void sweep() {}
    virtual void dying();
    /// The count of its death flicker.
    virtual int& flickerTimer() { return phaseTimer; }
    /// Its looks when there is no player to chase.
    virtual void idle() {}
    /// The wear of the cross came to its end: the death starts.
    virtual void dies() = 0;
    /// Whether its touch kills in the phase it is in.
    virtual bool kills() const { return phase == Phase::attack; }
    /// Its pictures, hurt and whole, while it lives.
    virtual void looks() {}
    /// The cross has worn it out and its flicker is over.
    virtual void rewards() {}
    /// The flicker's length.
    static constexpr int flicker = 45;
};

/// A guardian of the cemetery: one of the three whose deaths open the tomb's last scene.
struct CH2_guardian : engine::Object<CH2_guardian, CH2_demon> {
    virtual const GuardianRow& row() const = 0;

protected:
    /// At creation: gone for good once beaten, else at its row's wear, and the chase music
    /// hushed until it wakes.
    bool startGuardian();
    /// Shows the room's dead hands.
    void seal();
    /// Its flag, the score, the walls and hands down, its note, the splat and the fields' music.
    void rewards() override;
    /// Hurt and whole by turns while the cross rests on it, facing the player.
    void looks() override;
    /// With no one to chase it stands whole, sorted by its foot.
    void idle() override;
};

/// Hides the room's dead hands until a demon seals it.
void hideDeadHands(engine::World& world);

/// A sprite's size and origin in world pixels at scale 1; all 0 for a sprite the pack lacks.
struct SpriteSize {
    double width = 0, height = 0, originX = 0, originY = 0;
};
SpriteSize spriteSize(const engine::World& world, engine::SpriteId sprite);

/// Raises the cemetery's score by one, never past its last step.
void raiseScore(engine::World& world);

} // namespace chapter2
