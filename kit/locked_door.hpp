#pragma once
// A locked door of every mode: the player walks up to it and, without its key, says that it is
// locked, once a visit, standing still while he says it; with the key in his hand it opens with
// its sound, takes the key and is gone. The door holds the player by its own step: while the
// mode's locked line lasts he cannot move, and otherwise he can, so it also lets go of any
// other hold in its room (a mode's doors have always done so). A mode's door is a row:
//
//     const kit::LockedDoorRow lisasDoor{.line = engine::Type::of<john_itslocked>(),
//                                        .hasKey = [](const engine::World& w) { ... },
//                                        .open = [](engine::World& w) { ... },
//                                        .sound = sfx_curtain};
//     struct obj_5Adoor : engine::Object<obj_5Adoor, kit::lockedDoor> {
//         const kit::LockedDoorRow& row() const override { return lisasDoor; }
//     };

#include "kit/player.hpp"
#include "kit/required.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace kit {

struct LockedDoorRow {
    /// The mode's line at a locked door; the door makes it and holds the player while it lasts.
    engine::Type line;
    /// Where the line stands among the overlays.
    double lineDepth = 0;
    /// Whether the player carries the door's key now.
    Required<bool (*)(const engine::World& world)> hasKey;
    /// The key turns: the mode uses it up and marks the door opened (its flags, its barriers).
    Required<void (*)(engine::World& world)> open;
    engine::SoundId sound{};
    int priority = 10;
    /// How the player comes to the door: at its foot, his box meeting the door's moved `reach`
    /// down, as the door steps; or against the lock itself, in the touches after he has moved.
    enum class Meets { atItsFoot, byTouch };
    Meets meets = Meets::atItsFoot;
    /// The player stands at the door when his box meets the door's moved this far down: at its
    /// foot, on the floor in front of it.
    double reach = 10;
};

struct lockedDoor : engine::Object<lockedDoor> {
    using touches = engine::Types<Player>;
    /// The locked line has been said on this visit of the room.
    int itslocked = 0;
    virtual const LockedDoorRow& row() const = 0;
    void created() override { itslocked = 0; }
    void step() override;
    void touch(Player&);
    void draw() override { drawSelf(); }

private:
    /// The player is at the door: without the key the line, once a visit; with it, it opens.
    void tried();
};

} // namespace kit
