#pragma once
// The prologue's demons that walk: the corn demon, unseen in the corn until the lit cross finds
// it (only the stalks it tramples show where it goes), and the demon of the blood chalice, who
// must be answered on each side in turn. The corn stalks are here too.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter2::prologue {

struct CH2P_randoCorn;

/// The corn demon. Its `phase` is read by the screen filter.
struct CH2P_cornDemon : engine::Object<CH2P_cornDemon> {
    using touches = engine::Types<kit::Cross, kit::Player>;
    /// By the numbers the prologue has always written beside them: 0, 1, 1.5, 2, 3, 4 and 5.
    enum class Phase { waiting, unseen, stunned, seen, fleeing, caughtUnseen, finished };
    Phase phase = Phase::waiting;
    double aggroSpeed = 12;
    /// Steps before the hunt, then of the stun, then from the catch to the kill.
    int aggroTimer = 15, aggro = 0, stuncount = 30, kill = 10;
    /// Lit steps it takes in sight before it flees.
    int cornDemonHealth = 8;
    int damaged = 0, animTimer = 0, t = 0;
    /// Its cries in chapter 2's voice table by the drive-offs before this one: as the light
    /// finds it, and as it flees.
    int aggro01 = 101, aggro02 = 105, aggro03 = 104;
    int flee01 = 106, flee02 = 102, flee03 = 103;
    void created() override;
    void step() override;
    void destroyed() override;
    void roomEnd() override;
    void touch(kit::Cross&);
    void touch(kit::Player&);
};

/// A stalk of corn: it stands until the corn demon goes through it, and stays trampled for the
/// rest of the visit.
struct CH2P_randoCorn : engine::Object<CH2P_randoCorn> {
    using touches = engine::Types<CH2P_cornDemon>;
    static constexpr int trampled = 2;
    void created() override;
    void touch(CH2P_cornDemon&) { frame = trampled; }
};

/// The demon let out of the blood chalice. It takes a side of John, left, above, below and
/// right in turn, and lunges unless the lit cross answers it there in time.
struct CH2P_loreDemon : engine::Object<CH2P_loreDemon> {
    using touches = engine::Types<kit::Cross, kit::Player>;
    /// By the numbers the prologue has always written beside them: 0, 1, 2, 3, 4.5, 5 and 6.
    enum class Phase { rising, left, above, below, right, vanishing, lunging };
    Phase phase = Phase::rising;
    double aggroSpeed = 30;
    /// Steps of rising, then steps on each side before it lunges.
    int aggroTimer = 22, killTimer = 22;
    /// Lit steps on its right it takes before it goes.
    int hp = 15;
    int damaged = 0, animTimer = 0, t = 0;
    void created() override;
    void step() override;
    void touch(kit::Cross&);
    void touch(kit::Player&);

private:
    bool crossOnMe() const;
};

} // namespace chapter2::prologue
