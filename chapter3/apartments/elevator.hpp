#pragma once
// The Harrow Building's one elevator: its cabin, the floor panel that stands in for the cabin's
// buttons, the rides between the ten floors, and the game hidden in them. Seven rides in one
// fixed order, taken one after the other without stepping out of the cabin, open the way into
// the world behind the building; the friend that carries the seventh floor's boy flickers up at
// the panel when its button is pressed too often, and the woman of the fifth floor rides the
// last leg. While the lights-out chain runs, every ride goes to the fourth floor.

#include "chapter3/core/lines.hpp"

#include "shell/hooks.hpp"

#include "kit/cinematic.hpp"
#include "kit/player.hpp"

#include "engine/asset_id.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

#include <array>
#include <string_view>

namespace chapter3 {

// ---- The floors -----------------------------------------------------------------------------

inline constexpr int floorCount = 10;
/// The hall of floor n (1 to 10); an empty room for any other number.
engine::RoomId hallOf(int floor);
/// The floor of a hall by its room's name, 0 for a room that is no floor of the building.
int floorOf(std::string_view room);

/// Where the cabin leads once the game is won: the first room of the world behind the
/// building, which that world's area fills in. Until it does, the cabin leads to its floor.
struct OtherWorldDoor {
    engine::RoomId entry{};
};
extern constinit shell::Hook<OtherWorldDoor> otherWorldDoor;

/// The game starts over: no step of it taken, no woman in the cabin.
void resetElevatorGame(engine::World& world);

/// The seven rides of the game, in their order: from a floor, by a button, to a floor.
struct GameRide {
    int from, button, to;
};
inline constexpr std::array<GameRide, 7> gameRides{{
    {1, 4, 4},
    {4, 2, 2},
    {2, 6, 6},
    {6, 2, 2},
    {2, 10, 10},
    {10, 5, 5},
    // The last ride is taken by the first floor's button and goes to the top.
    {5, 1, 10},
}};
/// The steps of the game taken so far, each 0 or 1.
std::array<int, 7> gameSteps(const engine::World& world);
/// The game's part in a ride chosen on the panel from `from` by `button`: the step it takes
/// (its flag set, and at the sixth whether the woman comes), or the game reset. The floor the
/// ride goes to.
int takeGameStep(engine::World& world, int from, int button);

/// From the cross given up down the dumbwaiter until the lights come back, whatever floor is
/// chosen the cabin goes to the fourth, where the camera waits.
bool ridesForced(const engine::World& world);

/// The elevator tune slows through a forced ride, but never to a stop.
inline constexpr double forcedPitchStep = 0.01;
inline constexpr double lowestForcedPitch = 0.05;
double slowedPitch(double pitch);

// ---- The cabin ------------------------------------------------------------------------------

/// The cabin's little button panel on the wall right of the doors: John standing at it facing
/// it opens the floor panel. It shows the floor the cabin stands at.
struct miniButtons : engine::Object<miniButtons> {
    static constexpr double minX = 767, maxX = 821;
    /// He stands at it while the wall under it is within two of his strides: the wall stops
    /// him anywhere within a stride of it, and a press let go a stride short leaves him there
    /// at it all the same.
    static constexpr double reachStrides = 2;
    void created() override;
    void step() override;
};

/// The floor panel: the cursor, the choice, the ride and the elevator game.
struct elevatorHANDLER : engine::Object<elevatorHANDLER> {
    enum class Doors { open, closing, travelling, opening, lingering };
    static constexpr int stepsAFloor = 30;
    static constexpr int lingerSteps = 8;
    static constexpr int thrallWaits = 19;
    static constexpr double doorStep = 14;

    engine::RoomId destination{};
    int destinationFloor = 0;
    int currentFloor = 0;
    int rideLength = 0;
    int travelLeft = 0;
    bool arrived = false;
    bool forced = false;
    Doors doors = Doors::open;
    int row = 0, column = 0;
    double cursorX = 0, cursorY = 0;
    bool latchOpen = true;
    int sevenPresses = 0;
    int friendAfter = 0;
    double tunePitch = 1;
    int linger = lingerSteps;
    int thrallDelay = thrallWaits;

    void created() override;
    void step() override;
    void draw() override;

    bool travelling() const { return doors == Doors::travelling; }

private:
    struct Input {
        bool right = false, left = false, down = false, up = false, select = false, back = false;
    };
    Input read() const;
    bool moveCursor(const Input& in);
    /// True when the choice took him back to the cabin.
    bool pickFloor();
    void startRide();
    void travel();
    /// True when the ride is over and he is back in the cabin.
    bool moveDoors();
    void flicker();
    void placeCursor();
    int drawFriendCount() const;
};

/// The panel's input is its own while it is open: Escape is its Back, not the pause key.
bool panelOpen(const engine::World& world);

/// Back in the cabin, John by the panel.
void backToCabin(engine::World& world);

/// A leaf of the cabin's doors on the floor panel; it keeps itself between its open and its
/// closed place.
struct elevatorDoor : engine::Object<elevatorDoor> {
    virtual double openX() const = 0;
    virtual double closedX() const = 0;
    void created() override;
    void step() override;
    /// Moves it toward its closed place (or its open one) by `by` px.
    void slide(double by, bool closing);
    bool isClosed() const;
    bool isOpen() const;
};
struct L_elevatorDoor : engine::Object<L_elevatorDoor, elevatorDoor> {
    double openX() const override { return 26; }
    double closedX() const override { return 379; }
};
struct R_elevatorDoor : engine::Object<R_elevatorDoor, elevatorDoor> {
    double openX() const override { return 742; }
    double closedX() const override { return 384; }
};

/// The lit button beside the doors: the floor the ride goes to.
struct elevatorButtons : engine::Object<elevatorButtons> {
    void created() override;
    void step() override;
};
/// The floor display over the doors: the floor the cabin passes.
struct floorNumDisplay : engine::Object<floorNumDisplay> {
    void created() override;
    void step() override;
};

/// The friend's flicker at the seventh floor's button, there on the steps the black lets it be.
struct elevatorFriend : engine::Object<elevatorFriend> {
    static constexpr int staysFor = 8;
    int left = staysFor;
    void created() override;
    void step() override;
};

/// The woman standing in the fifth floor's hall when the doors open on the sixth ride.
struct elevatorStrangeWoman : engine::Object<elevatorStrangeWoman> {
    void created() override;
};

/// The thrall in the doorway after a forced ride: swaying until the doors have opened a while,
/// then coming at them.
struct CINE_elevatorThrall : engine::Object<CINE_elevatorThrall> {
    static constexpr int lastFrame = 15;
    void created() override;
    void step() override;
};

/// The woman in the cabin through the game's last ride. She walks in and stands; she speaks
/// once as John comes near; the cross's light rouses her for good, and then she runs him down.
struct elevatorWoman : engine::Object<elevatorWoman> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase { calm, roused, caught };
    static constexpr double standX = 642, standY = 534;
    static constexpr double walkSpeed = 4, rushSpeed = 18;
    Phase phase = Phase::calm;
    bool spoke = false;
    bool bit = false;
    int t = 0;
    void created() override;
    void step() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);
};

/// Her one line, said as John comes near her.
struct elevatorWomanLine : engine::Object<elevatorWomanLine, dialogueLine> {
    const kit::LineRules& rules() const override;
};

/// Her bite, over the whole screen; it cannot be cut short, and kills John at its end.
struct CINE_elevatorLadyAttack : engine::Object<CINE_elevatorLadyAttack, kit::cineObject> {
    void created() override;
    void finish() override;
};

} // namespace chapter3
