#pragma once
// The sacrifice. In the maintenance room a dumbwaiter's hatch waits with its button lit: the
// building asks John to give up his cross. If he does, it goes down the shaft, and the building
// has him from then on: the lift takes him only to the fourth floor, where Lisa's camera lies.

#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/close_look.hpp"
#include "kit/prompt.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The dumbwaiter's hatch in the wall.
struct dumbwaiterHatch : engine::Object<dumbwaiterHatch> {
    void created() override;
};

/// The lit button beside the hatch: as John walks up to it, it asks for his cross.
struct hatchButton : engine::Object<hatchButton> {
    /// px from its box to John's figure at which it asks, and beyond which it may ask again.
    static constexpr double asksWithin = 25;
    int approach = 1;
    void created() override;
    void step() override;
};

/// "Give up the cross?"
struct giveCrossPrompt : engine::Object<giveCrossPrompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override;
    void yes() override;
    /// Only John is asked.
    bool hold() override;
    void step() override;
};

/// "So be it." He lets it go; the box goes down the shaft.
struct john_soBeIt : engine::Object<john_soBeIt, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

/// The cross going down: the hatch opened, the cross laid in the box, the rope let run, the box
/// gone into the dark of the shaft and, far below, landing.
struct CINE_dumbwaiter : engine::Object<CINE_dumbwaiter, kit::cineObject> {
    /// The box begins to run down the shaft at this frame.
    static constexpr int runsAt = 23;
    /// The fade to black begins this many frames before the end, so it is full ten before it.
    static constexpr int fadeBeforeEnd = 55;
    void created() override;
    void reached(int shown) override;
    void finish() override;
};

/// The drawing pinned over the hatch.
struct CLsacrifice : engine::Object<CLsacrifice, kit::closeLook> {
    void created() override;
};
/// The page itself on the wall, which John reads standing at it.
struct CLsacrificeTrig : engine::Object<CLsacrificeTrig, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<CLsacrifice>(); }
    double band() const override { return 40; }
    bool facingAway() const override { return true; }
    void created() override;
    void draw() override { drawSelf(); }
};

/// Standing at the monitor, John looks at what the lobby's camera sees.
struct CL_monitorTrig : engine::Object<CL_monitorTrig, kit::inspectable> {
    engine::Type picture() const override;
    double band() const override { return 40; }
    bool facingAway() const override { return true; }
    void created() override { depth = 10; }
};

/// The building's security monitor on the maintenance desk.
struct MAINTonyMonitor : engine::Object<MAINTonyMonitor> {
    void created() override;
};

} // namespace chapter3
