#pragma once
// The cemetery's three guardians: the maze demon in A1, the demon of C1 and the mist demon that
// rides the fog, with the fog bands it rides.

#include "chapter2/demons/family.hpp"

#include "shell/hooks.hpp"

namespace chapter2 {

/// The maze's demon. It blinks where it stands as the room opens, so a player who watches sees
/// what waits there, and wakes once he walks up past its line.
struct CH2_mazeDemon : engine::Object<CH2_mazeDemon, CH2_guardian> {
    static constexpr double wakeLine = 700; ///< it wakes when the player's y is less
    static constexpr double rise = 5;       ///< px a step through its intro
    static constexpr double teleportMinX = 220, teleportMaxX = 1056;
    static constexpr double teleportMinY = 235, teleportMaxY = 835;
    /// A teleport that would land this close to the player goes to the bottom centre instead.
    static constexpr double tooClose = 100;
    static constexpr double bottomY = 1020;

    int blinky = 4;
    int phasePointFiveTimer = 30;
    int phaseTwoTimer = flicker;
    int teleportTimer = 22;
    double newX = 0, newY = 0;

    const GuardianRow& row() const override;
    void created() override;

protected:
    void dormant() override;
    void intro() override;
    void attack() override;
    void dies() override;
    int& flickerTimer() override { return phaseTwoTimer; }
    /// Dormant and flickering in, it still kills.
    bool kills() const override { return phase != Phase::dying; }
};

/// The scene that shows the demon of C1, which the cemetery's plot gives (unfilled, the demon
/// waits unseen).
struct GuardianScenes {
    engine::Type c1Intro;
};
shell::Hook<GuardianScenes>& guardianScenes();

/// The demon of C1: unseen until its cinematic, then a chase broken by two flights off the
/// screen and sweeps back across it on a wave.
struct CH2_c1demon : engine::Object<CH2_c1demon, CH2_guardian> {
    static constexpr double wakeLine = 700;
    static constexpr int untilScene = 22;
    /// The wear at which it flees off the screen.
    static constexpr int firstFlight = 40, secondFlight = 20;
    static constexpr double fleeSpeed = -18, sweepSpeed = 15, sweepWave = 0.2;
    static constexpr int sweepLength = 90;
    static constexpr double returnOffset = 200;

    int t = 0;
    int tmod = 0;
    /// Its cinematic has been made.
    bool sceneMade = false;

    const GuardianRow& row() const override;
    void created() override;

protected:
    void dormant() override;
    void intro() override;
    void attack() override;
    void sweep() override;
    void dies() override;
    bool kills() const override { return phase == Phase::attack || phase == Phase::sweep; }

private:
    bool outOfRoom() const;
};

/// The kind of the three fog bands the mist demon rides.
struct CH2_DEMONMISTS : engine::Object<CH2_DEMONMISTS> {
    static constexpr double drift = 6;
    static constexpr double bandDepth = -1250;
    int spawn = 0;
    void created() override;
    void step() override;

protected:
    virtual engine::SpriteId look() const = 0;
    /// Drifts right (else left).
    virtual bool rightward() const { return true; }
    /// Band 02 goes back to the start with its successor.
    virtual bool returnsWithSuccessor() const { return false; }
    virtual void succeed(double atX) = 0;
};
struct CH2_demonsMist_01 : engine::Object<CH2_demonsMist_01, CH2_DEMONMISTS> {
    engine::SpriteId look() const override;
    void succeed(double atX) override { world().create<CH2_demonsMist_01>(atX, y); }
};
struct CH2_demonsMist_02 : engine::Object<CH2_demonsMist_02, CH2_DEMONMISTS> {
    engine::SpriteId look() const override;
    bool returnsWithSuccessor() const override { return true; }
    void succeed(double atX) override { world().create<CH2_demonsMist_02>(atX, y); }
};
struct CH2_demonsMist_03 : engine::Object<CH2_demonsMist_03, CH2_DEMONMISTS> {
    engine::SpriteId look() const override;
    bool rightward() const override { return false; }
    void succeed(double atX) override { world().create<CH2_demonsMist_03>(atX, y); }
};

/// The mist demon: it never heads for the player, but rides the fog bands that cross its
/// room, lingering on each, and kills whoever it crosses.
struct CH2_mistDemon : engine::Object<CH2_mistDemon, CH2_guardian> {
    static constexpr double wakeLine = 280; ///< it wakes when the player's y is greater
    static constexpr int untilRide = 22;
    static constexpr double rideSpeed = 30, near = 70;
    static constexpr double ownDepth = -1200; ///< under the fog

    int searchLimit = 200;
    engine::Ref<CH2_DEMONMISTS> target;
    engine::SoundId warpsfx;

    const GuardianRow& row() const override;
    void created() override;
    void step() override;

protected:
    void dormant() override;
    void intro() override;
    void attack() override;
    void pick() override;
    void dies() override;
    bool kills() const override { return phase == Phase::attack || phase == Phase::pick; }
};

} // namespace chapter2
