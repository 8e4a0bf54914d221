#pragma once
// The county road where it crosses the drainage ditch on its overpass: the overpass itself, the
// couple stranded on it by their broken-down pickup, and the truck that has been on the road all
// night, which comes only for a wretch that has killed.

#include "engine/object.hpp"

namespace chapter2 {

struct CH2_wretch;

/// The overpass. It is laid for the way the wretch came: by the bank it is the road underfoot
/// and the wretch is held on the deck; by the ditch it is the bridge overhead, drawn over him,
/// and he is held in the ditch under it. With no wretch it is the bridge overhead.
struct CH2_overpass : engine::Object<CH2_overpass> {
    static constexpr double overhead = -1200, underfoot = 0;
    void created() override;
};

/// Those on the overpass sort by their feet, lifted over the bridge when it is overhead.
double overpassDepth(const engine::Instance& on);

struct CH2_strandedOne;

/// What sets one of the couple apart: the pictures, where and how fast they run, and what
/// frightens them.
struct StrandedRow {
    engine::SpriteId standing, running, lying;
    double fleeSpeed;
    /// Runs off the west end of the road; else the east.
    bool west;
    bool (*frightened)(const CH2_strandedOne& one, const CH2_wretch& wretch);
};

/// One of the stranded couple. Waiting by the pickup until the wretch comes up by the bank and
/// gets near, then running off the road; or killed where it catches them.
struct CH2_strandedOne : engine::Object<CH2_strandedOne> {
    using touches = engine::Types<CH2_wretch>;
    enum class State {
        waiting, ///< by the pickup
        fleeing, ///< spooked, running off the road
        dead,    ///< caught by the wretch
    };
    /// They run for the road's ends at this height.
    static constexpr double fleeY = 700, idleSpeed = 0.125;
    int spooked = 0, dead = 0;

    State state() const;
    void created() override;
    void step() override;
    void touch(CH2_wretch&);

protected:
    virtual const StrandedRow& row() const = 0;
    /// The other one hears it happen.
    virtual void killed() {}

private:
    void run();
};

/// The man: he runs west once the wretch is past him, and killing him sends the woman running.
struct CH2_guy : engine::Object<CH2_guy, CH2_strandedOne> {
    const StrandedRow& row() const override;
    void killed() override;
};

/// The woman: she runs east once the wretch is close.
struct CH2_girl : engine::Object<CH2_girl, CH2_strandedOne> {
    static constexpr double closeBy = 100;
    const StrandedRow& row() const override;
};

/// The truck. It waits past the west end of the road until the wretch has killed and stands on
/// the road west of the pickup, then drives east at 80 px a step and is gone for good.
struct CH2_truck : engine::Object<CH2_truck> {
    static constexpr double drawScale = 6.75, speed = 80;
    /// Its body, in the picture's pixels from where its wheels meet the road at the back.
    static constexpr double bodyLeft = 1, bodyTop = -13, bodyRight = 57;
    /// The wretch sets it off on the road west of here, and below here.
    static constexpr double westOf = 800, below = 700;
    enum class State { waiting, driving };
    int go = 0;
    State state() const { return go == 1 ? State::driving : State::waiting; }
    void created() override;
    void step() override;
};

/// The couple's pickup, its hazards blinking.
struct CH2_strandedTruck : engine::Object<CH2_strandedTruck> {
    static constexpr double hazardSpeed = 0.25;
    void created() override;
    void step() override;
};

} // namespace chapter2
