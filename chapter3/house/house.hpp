#pragma once
// John's house on Alder Street, where each of the four days begins: his bedroom, the hall, the
// living room, the kitchen and the basement, and outside the street with his car at the kerb
// between the neighbours' yards. He walks out of the front door, gets into the car and is asked
// whether he leaves; yes starts the drive to the day's place.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/warp.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// In the street and the yards he keeps close to the side he comes in by.
inline constexpr kit::ArrivalRule outdoors{.afterUp = kit::far(216),
                                           .afterDown = kit::near(216),
                                           .afterLeft = kit::far(42),
                                           .afterRight = kit::near(42)};

/// Goes to a place of the days to come; while that place is not in the game, back to the title
/// as quitting there does.
void goOnToComing(engine::World& world, engine::RoomId room);

/// The front door, from the street into the living room. Another John who walks the street (the
/// calm walk's) goes in by a rule that his area adds, as `EntranceFill` below.
struct johnHouseEXT_entrance : engine::Object<johnHouseEXT_entrance> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};
/// The way in at the door for a player who is not the chapter's John: true when it took him in.
struct EntranceFill {
    explicit EntranceFill(bool (*enter)(engine::World&, kit::Player&));
};

/// The door of the night's living room out to the street before the true house.
struct CH3E3_livingWarpToEXT : engine::Object<CH3E3_livingWarpToEXT> {
    using touches = engine::Types<john>;
    void created() override;
    void draw() override {}
    void touch(john&);
};

/// A shut door of the hall on the last night: John opens it with the key of that night's house
/// when he stands at it.
struct CH3_JohnHallDoor : engine::Object<CH3_JohnHallDoor, COLL> {
    /// How far below the door he may stand and still be at it.
    static constexpr double atTheDoor = 10;
    void created() override;
    void step() override;
    void draw() override;
    /// The key is kept for the next door.
    virtual void opened() {}
};
/// The last such door: the key stays in it.
struct CH3_JohnHallDoor1 : engine::Object<CH3_JohnHallDoor1, CH3_JohnHallDoor> {
    void opened() override;
};
/// The back door, gone once he holds that key.
struct CH3_johnBackDoor1 : engine::Object<CH3_johnBackDoor1, COLL> {
    void created() override;
    void draw() override;
};
/// The house's wall along the top of the street, laid 68 px above where it is placed.
struct CH3_COLL_johnHouse : engine::Object<CH3_COLL_johnHouse, COLL> {
    static constexpr double laidAt = -68;
    void created() override;
};

/// John's car, parked at the kerb with its lights off.
struct johnCarParked1 : engine::Object<johnCarParked1> {
    void created() override;
};

/// The shut door at the end of the hall: John turns back from it each time he comes into the
/// hall and first reaches it.
struct johnHallDoorTrig : engine::Object<johnHallDoorTrig> {
    using touches = engine::Types<john>;
    bool said = false;
    void created() override;
    void draw() override {}
    void touch(john&);
};

/// John at the back room's door in the hall: he will not go in, and stands until he has said so.
struct john_notGoingInThere : engine::Object<john_notGoingInThere, dialogueLine> {
    const kit::LineRules& rules() const override;
    void began() override;
    void ended() override;
};

} // namespace chapter3
