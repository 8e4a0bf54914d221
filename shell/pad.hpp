#pragma once
// Pad input and feedback that every mode shares: the pad profile, the hat, the hold-to-skip of
// cinematics, the rumble, and the freezing of a player during scripted moments.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string_view>

namespace shell {

/// "xinput" confirms with face button 1 and goes back with 2; "dinput" with 2 and 3. Any other
/// profile changes nothing.
void ZQ_GPprofile(engine::World& world, std::string_view profile);

// The hat of the active pad, straight or diagonal.
bool ZQ_checkHatU(const engine::World& world);
bool ZQ_checkHatD(const engine::World& world);
bool ZQ_checkHatL(const engine::World& world);
bool ZQ_checkHatR(const engine::World& world);

/// The pad's confirm and back buttons, held, pressed or released, on the active pad.
bool padConfirmPressed(const engine::World& world);
bool padBackPressed(const engine::World& world);

/// The skip control is held: Enter, or the pad's back button.
bool ZQ_skipCine(const engine::World& world);

/// The hold-to-skip of a skippable cinematic. The cinematic makes one when it starts, calls
/// step() early in each of its steps, and ends as if it had run out once done() holds: the
/// control held for 10 steps in a row. A skip still held from the previous cinematic does not
/// count until it has been let go once.
class cineSkipper {
public:
    static constexpr int stepsToSkip = 10;

    explicit cineSkipper(const engine::World& world);
    void step(engine::World& world);
    bool done() const { return skip >= stepsToSkip; }

    int canSkip = 0;
    int skip = 0;
};

/// The skip indicator in the corner; after 10 steps of holding it turns into the flash.
struct skipCine : engine::Object<skipCine> {
    void created() override;
    void step() override;
    int t = 0;
};

/// The flash of a skipped cinematic: a burst of grey bars at the top and bottom for a few steps.
struct skipFX : engine::Object<skipFX> {
    void created() override;
    void step() override;
    void draw() override;
    int t = 0;
};

/// Vibrates the active pad at a strength; does nothing while rumble is switched off.
void ZQ_rumble(engine::World& world, double strength);

/// A short shake that fades over 15 steps. It stops the motors when it ends, and also when a
/// room change or a freeze of the world cuts it short.
struct ZQ_rumbleFade : engine::Object<ZQ_rumbleFade> {
    static constexpr int length = 15;
    void step() override;
    void destroyed() override;
    void roomEnd() override;
    void draw() override {}
    int t = 0;
};

/// Holds the player of a mode still (and hides him when asked); nothing without a player.
template <class Player> void ZQ_freezeJohn(engine::World& world, bool hide) {
    world.each<Player>([&](Player& p) {
        p.canmove = 0;
        if (hide) p.alpha = 0;
    });
}
/// Gives the player back, fully visible.
template <class Player> void ZQ_unfreezeJohn(engine::World& world) {
    world.each<Player>([&](Player& p) {
        p.canmove = 1;
        p.alpha = 1;
    });
}

/// Freezes the world for a pause or a reader: every instance but `keep` stands still, the pad
/// stops shaking, and what must go on showing (the scanlines, the filter, the border) stays
/// awake.
void freezeWorld(engine::World& world, engine::Instance& keep);

} // namespace shell
