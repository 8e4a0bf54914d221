#pragma once
// Father Garcia in the apartment building, before John's night begins: the player steers him.
// The chapter's player walks on unseen beneath him and Garcia is drawn where he is, with his own
// sprites for John's. Also the mirror that shows whoever stands before it, and Garcia running
// after the boy at the end.

#include "kit/stand_in.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter2 {

struct CH2_garcia : engine::Object<CH2_garcia, kit::johnStandIn> {
    static constexpr bool persistentByDefault = true;
    static constexpr double ownPace = 8;
    double pace() const override { return ownPace; }
    /// 0 until the player first walks or raises the cross: till then Garcia stands where the
    /// room put him, at rest.
    int beginInput = 0;
    /// Set by the hallway cinematic at its end; the hallway's timeline then runs once.
    int playtl = 0;
    int tline = 0;
    void created() override;
    void step() override;
    void endStep() override;
};

/// Garcia's last moments in the hallway: Mike is at the window, and he speaks to him.
extern const engine::Timeline<CH2_garcia> tl_CH2_aptHallway;

/// Garcia running out of the hallway after the boy.
struct CH2_garciaRun : engine::Object<CH2_garciaRun> {
    static constexpr double runPace = 25, goneBeyond = 100;
    void created() override;
    void step() override;
    bool gone = false;
};

/// The figure in a mirror: it moves as the player's reflection, the way he faces turned about.
/// In the first room it is Garcia's; in the tomb, John's. Once the tomb's tasks are nearly done
/// it stands still, and at the last it goes.
struct CH2_mirrorJohn : engine::Object<CH2_mirrorJohn> {
    static constexpr double stillX = 652, stillY = 283;
    static constexpr int standsAtScore = 4, goesAtScore = 5;
    void created() override;
    void endStep() override;
};

} // namespace chapter2
