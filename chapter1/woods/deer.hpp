#pragma once
// The deer of the woods: they rest, lift their heads when John or Mike comes within 300 px,
// bolt from either at 200 px, and die under Mike's touch. A stampede crosses one room, and a
// last deer stands in the final act.

#include "engine/object.hpp"

namespace chapter1 {

struct CH1_abe;

struct CH1_deer : engine::Object<CH1_deer> {
    using touches = engine::Types<CH1_abe>;
    /// Frames of its picture; it faces left unmirrored.
    static constexpr double watching = 0, resting = 1, runA = 2, runB = 3, lying = 4;
    static constexpr double boltWithin = 200, watchWithin = 300;
    /// Lying dead it is drawn under everything that stands, but still on the ground: the
    /// woods rooms lay their ground at depth 1000, and deeper would hide it there.
    static constexpr double deadDepth = 999;

    void created() override;
    void step() override;
    void touch(CH1_abe&);

    int startled = 0;
    int dead = 0;
    double runspeed = 24;
    int runCycle = 0;

    /// Dies where it stands, unless it lies dead already: under Mike, or under the final act's
    /// bullet.
    void fall();

private:
    void boltFrom(const engine::Instance& threat);
};

/// The deer of the final act: a deer in every way.
struct CH1_ending4Deer : engine::Object<CH1_ending4Deer, CH1_deer> {};

/// Places a deer with a chance of one in three.
struct CH1_deerHANDLER : engine::Object<CH1_deerHANDLER> {
    void created() override;
    void draw() override {}
    int spawnchance = 1;
};

/// A deer in full flight across a room, seen once on every entry.
struct CH1_stampede : engine::Object<CH1_stampede> {
    static constexpr double gonePast = 200;
    void created() override;
    void step() override;
    double runspeed = 18;
    int runCycle = 0;
};

/// The running frames of the deer: two steps each.
void runFrames(engine::Instance& deer, int& cycle);

} // namespace chapter1
