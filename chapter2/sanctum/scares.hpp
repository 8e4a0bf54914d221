#pragma once
// What the dark of the sanctum's first halls throws at John while he walks them alone: figures
// dropped behind his back, where he will see them when he turns, and a child that runs across
// his path ahead. None of them harms him; they are gone as soon as he comes near. The tunnel
// demon's room borrows them, with the demon where the blind ones would be.

#include "engine/object.hpp"

#include <array>

namespace chapter2 {

/// Whether Father Garcia walks beside John: with him there the halls keep their horrors back.
bool garciaWalksWithJohn(const engine::World& world);

/// The hand that drops the figures: every 30 to 60 steps it draws one of its five and, unless
/// one of that kind already stands, puts it behind John (or, for the child, ahead of him and to
/// a side), where the hall's floor has room for it.
struct CH2_spawnBoisHANDLER : engine::Object<CH2_spawnBoisHANDLER> {
    static constexpr int firstDrop = 45;
    static constexpr std::array nextDrops{30, 45, 60};
    static constexpr double behind = 270, ahead = 250, aside = 225;

    int spookTimer = firstDrop;
    double spawnx = 0, spawny = 0;
    double runChildx = 0, runChildy = 0;
    int spawn = 1;
    /// Slots 1 to 5; slot 0 is never drawn.
    std::array<engine::Type, 6> spawnBois{};

    void created() override;
    void step() override;
    void draw() override {}

private:
    void drop();
};

/// Two tall figures side by side, faceless, standing where John just was. They are gone in their
/// 31st step, or the moment he (or a blind one) comes within 75 px.
struct CH2_scarePair : engine::Object<CH2_scarePair> {
    static constexpr int life = 30;
    int lifeSpan = life;
    void created() override;
    void step() override;
};

/// A small pale child that runs across John's path ahead of him and out of the light, gone in
/// its 16th step.
struct CH2_runningChild : engine::Object<CH2_runningChild> {
    static constexpr int life = 15;
    static constexpr double awaySpeed = -30, onSpeed = 35;
    static constexpr double tooNearDemon = 75;
    int hp = life;
    void created() override;
    void step() override;
};

/// One of the witch's thralls sitting hunched on the floor, rocking, whispering. It stays where
/// it was put, unless her Latin is heard: then it twitches, and after some ten seconds of it it
/// gets up as a thrall.
struct CH2_sittingThrall : engine::Object<CH2_sittingThrall> {
    static constexpr int risesAfter = 150, latestOffset = 8, poses = 3;
    int mobTimer = 0, mobTimerOffset = 0;
    void created() override;
    void step() override;
};

/// The halls' floor, clear of their walls: where a dropped figure may stand, where the child may
/// start, and the box it runs in until it leaves it.
bool figureMayStand(double x, double y);
bool childMayStart(double x, double y);
bool childStillRuns(double x, double y);

} // namespace chapter2
