#pragma once
// The cursed props that every chapter scatters about: holding the lit cross on one counts it
// down, and at the end it is cleansed, lets a spook go and drops its note at whichever of its
// two points lies farther from the player. A chapter's prop derives from its Object and from
// Cleansable, and says what may hold the count back.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include <string_view>

namespace kit {

struct Cleansable {
    static constexpr int startHp = 22;

    /// Steps of lit contact still needed; the next one after 0 cleanses.
    int hp = startHp;
    int cleansed = 0;
    int loreSpawnAX = 0, loreSpawnAY = 0, loreSpawnBX = 0, loreSpawnBY = 0;
    /// The point chosen for the note; (0, 0) until it is chosen.
    int spawnX = 0, spawnY = 0;
    /// Where the count starts, and starts again when the cross is lowered on the prop.
    int fullHp = startHp;

    /// At creation: the count full, the sprite stopped on its first frame.
    void startCleansable(engine::Instance& self, int countFrom);
    /// Back on its first frame with the animation stopped.
    static void rest(engine::Instance& self);

    /// From the prop's touch of the cross: the cross is on it in this step.
    void crossIsOn() { crossOnIt = true; }
    /// From the prop's end step: out from under the cross it hangs still, on `restFrame`; one
    /// that `stops` not only shows that frame, its frames running on.
    void restUnlessCrossed(engine::Instance& self, double restFrame = 0, bool stops = true);
    /// The middle of the prop's picture as drawn, across: where a spirit comes out of a wide one.
    static double pictureMiddle(const engine::Instance& self);

    /// What a step of the cross on the prop came to.
    enum class Contact { nothing, counted, cleansedNow, refilled };
    /// One step in which the cross touches the prop. `lit`: the cross is raised; `open`: the
    /// prop may be worn down now (its note not taken, nothing holding it back). A lit cross on
    /// an open prop counts it down with the sprite running, or cleanses it when the count is
    /// out: then the note's point is chosen (`spawnX`, `spawnY`) and the caller drops the note.
    /// A lowered cross on a prop not yet cleansed fills the count again.
    Contact crossContact(engine::Instance& self, const engine::Instance* player, bool lit,
                         bool open);

    /// What marks a cursed prop for the cross, beside its picture: motes of violet rising from
    /// it one after another, slowly, for as long as it is not cleansed. Nothing else in a room
    /// moves so, and a red stain on a prop is no such mark: the woods are full of those.
    void drawCurse(engine::Instance& self) const;

private:
    bool crossOnIt = false;
};

/// "A" or "B": which of the prop's two points is farther from the player's box; "B" when they
/// are equally far, and when there is no player.
std::string_view loreSpawnCheck(const engine::Instance* player, const Cleansable& prop);

/// The spirit that rises from a cleansed prop: 10 px a step for 22 steps, blinking through the
/// last nine, with a sound and a short shake of the pad. Gone in its 23rd step.
///
/// In its fleeing form (the spirits that a mirror tears out of the seated dead) it rises
/// flickering for eight steps without a sound or a shake, then turns for the nearer side of
/// the room and flies off it, and is gone in its 45th step, when `fled` runs.
struct loreSpook : engine::Object<loreSpook> {
    static constexpr int life = 22, blinkBelow = 10;
    static constexpr double rise = 10;
    static constexpr int fleeingLife = 45, turnsAt = 37;
    static constexpr double fleeingSpeed = 25;

    enum class Phase { rising, fleeing };

    int hp = life;
    bool flees = false;
    Phase phase = Phase::rising;
    double spookSpeed = fleeingSpeed;
    double targetx = 0, targety = 0;
    void step() override;

    /// At creation: its depth and its sound (none for a silent one); the pad shakes unless
    /// `shakes` is false.
    void startSpook(double atDepth, engine::SoundId sound, bool shakes = true);
    /// At creation, for the fleeing form.
    void startFleeing(double atDepth);
    /// What the mode does as a fleeing spirit leaves the room.
    virtual void fled() {}
    /// What the mode does in a rising spirit's last step, before it is gone.
    virtual void ended() {}

private:
    void stepFleeing();
    void chooseExit();
};

} // namespace kit
