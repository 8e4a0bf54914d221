/*
 * Carries John from the cabin to the floor panel, through a ride and back. miniButtons opens the
 * panel's room, where elevatorHANDLER turns input into a destination and takes its doors through
 * closing, travelling, opening and lingering until backToCabin() ends the ride. LASTROOM and the
 * game's flags live in the chapter state, so they outlast the panel object. The door leaves are
 * moved by the panel, while the lit button and the display copy their frames from it on each step.
 * takeGameStep() settles where an unforced ride ends, and elevatorWoman reads the same flags when
 * she is created.
 */
#include "chapter3/apartments/elevator.hpp"

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/hooks.hpp"
#include "shell/menu.hpp"
#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/kit/sprites.hpp"
#include "assets/shell/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace chapter3 {

namespace {

// Ordered by floor: hallOf() and floorOf() both treat index plus one as the floor number, so a
// hall out of place would be wrong in both directions.
constexpr std::array<engine::RoomId, floorCount> halls{rm_1F, rm_2F, rm_3F, rm_4F, rm_5F,
                                                       rm_6F, rm_7F, rm_8F, rm_9F, rm_10F};

// Runs parallel to gameRides and stepWords: index k means the same ride in all three.
constexpr int CH3State::*stepFlags[gameRides.size()] = {
    &CH3State::ELEVATORGAME0, &CH3State::ELEVATORGAME1, &CH3State::ELEVATORGAME2,
    &CH3State::ELEVATORGAME3, &CH3State::ELEVATORGAME4, &CH3State::ELEVATORGAME5,
    &CH3State::ELEVATORGAME6};

/// What the building's lift engineer left in the log as each step of the game was taken.
constexpr std::string_view stepWords[gameRides.size()] = {
    "Step 1 complete!",
    "Step 2 complete!",
    "Step 3 complete!",
    "Step 4 complete!",
    "Step 5 complete!",
    "Step 6 complete! Almost there...",
    "Final step complete! Next stop: UNSEEN WORLD!"};
constexpr int womanStep = 5;

constexpr double roomScale = 6.75;
constexpr int panelColumns = 5;

/// The cursor's places on the panel: a column each, and the two rows, in either language.
constexpr double columnX[2][panelColumns] = {{150, 373, 601, 829, 1058},
                                             {166, 383, 599, 815, 1031}};
constexpr double rowY[2][2] = {{860, 950}, {860, 950}};
constexpr double promptX = 70, promptY = 780, buttonsY[2] = {860, 856};
/// The floors' two rows stand as far apart in either language, the second clear of the box's foot.
constexpr double buttonRowPitch = 90;
constexpr std::string_view prompt[2] = {"Which floor?", "何階？"};
// The # breaks the text after 5F, giving the two rows of five that the panel's row and column
// address.
constexpr std::string_view buttonRows[2] = {
    "   1F    2F    3F    4F    5F#   6F    7F    8F    9F    10F",
    "     1F      2F      3F      4F      5F#     6F      7F      8F      9F      10F"};

// A stick held past this reads as pressed on every step, so it is the panel's latch that keeps the
// cursor from running on.
constexpr double stickThreshold = 0.5;

/// Where the friend stands pressed to the doors, and where the fifth floor's woman waits.
constexpr double friendX = 397, friendY = 729;
constexpr double womanX = 398, womanY = 736;
/// The seventh floor's chime is pitched anew at each press.
constexpr double lowestChime = 0.75, chimeSpread = 0.45;

int language(const engine::World& w) {
    return shell::globals(w).languages.ZQ_TEXTLANGUAGE == shell::japanese ? 1 : 0;
}

bool allSet(const std::array<int, 7>& steps, std::size_t upTo) {
    // An empty range passes, which lets the first step be taken with nothing before it.
    return std::all_of(steps.begin(), steps.begin() + static_cast<long>(upTo),
                       [](int s) { return s == 1; });
}

/// The game's step `k` may be taken now: every earlier one taken, this one not.
bool stepOpen(const std::array<int, 7>& steps, std::size_t k) {
    return steps[k] == 0 && allSet(steps, k);
}

/// The woman of the fifth floor is in it: six steps taken, the seventh not, and she came.
bool womanComing(const engine::World& w) {
    const auto steps = gameSteps(w);
    return allSet(steps, 6) && steps[6] == 0 && ch3(w).STRANGEWOMAN == 1;
}

elevatorHANDLER* panel(const engine::World& w) { return w.first<elevatorHANDLER>(); }

/// The recordings of the elevator's voices: the friend's, and the cabin woman's one line.
constexpr shell::VoiceLine elevatorRecordings[] = {
    {279, vo_CH3_279, vo_JP_CH3_279}, {280, vo_CH3_280, vo_JP_CH3_280},
    {281, vo_CH3_281, vo_JP_CH3_281}, {282, vo_CH3_282, vo_JP_CH3_282},
    {283, vo_CH3_283, vo_JP_CH3_283}, {284, vo_CH3_284, vo_JP_CH3_284},
    {291, vo_CH3_291, vo_JP_CH3_291},
};
const VoiceFill elevatorVoices{elevatorRecordings};

/// Chapter 3's pause takes Escape as its key everywhere but on the open floor panel.
const shell::Fill panelTakesEscape{screensTakingEscape(), EscapeTest{&panelOpen}};

// The building's rules first: the screen, the pause menu, and the cabin's music.
const engine::RoomStart cabin{rm_INTelevator, &buildingRoomRules};

const engine::RoomStart floorPanel{rm_elevatorScrn, [](engine::World& w) {
                                       buildingRoomRules(w);
                                       // The fade lets him go as it ends unless told not to:
                                       // he stays held until the panel gives him back.
                                       w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
                                       ZQ_freezeJohn(w, true);
                                       // The roused elevatorWoman loops this sound and stops it
                                       // herself only on touching him, so leaving the cabin for
                                       // the panel has to end it here.
                                       w.sound().stop(sfx_carSwerve);
                                   }};

} // namespace

// ---- The floors and the game ------------------------------------------------------------------

engine::RoomId hallOf(int floor) {
    // floorOf() answers 0 for a room that is no hall, and the panel passes that on to here, so the
    // range is checked before indexing.
    if (floor < 1 || floor > floorCount) return {};
    return halls[static_cast<std::size_t>(floor - 1)];
}

int floorOf(std::string_view room) {
    for (std::size_t i = 0; i < halls.size(); ++i)
        if (halls[i].name == room) return static_cast<int>(i) + 1;
    return 0;
}

std::array<int, 7> gameSteps(const engine::World& world) {
    std::array<int, 7> steps{};
    const auto& s = ch3(world);
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = s.*stepFlags[i];
    return steps;
}

void resetElevatorGame(engine::World& world) {
    auto& s = ch3(world);
    for (auto flag : stepFlags) s.*flag = 0;
    s.STRANGEWOMAN = 0;
    // She reads the flags only when she is created, so one already in the cabin has to be removed
    // by hand.
    world.destroy<elevatorWoman>();
    world.log("ELEVATOR GAME RESET!");
}

// Looks for the one ride that matches both floor and button and is next in order. With nothing
// taken, button 4 on floor 1 sets step 0 and returns 4. Button 3 there matches nothing, so the
// game resets and the ride simply goes to 3. A ride already taken also resets it. The result can
// differ from the button: the last ride is button 1 on floor 5 and returns 10.
int takeGameStep(engine::World& world, int from, int button) {
    const auto steps = gameSteps(world);
    auto& s = ch3(world);
    for (std::size_t k = 0; k < gameRides.size(); ++k) {
        const GameRide& ride = gameRides[k];
        if (ride.from != from || ride.button != button || !stepOpen(steps, k)) continue;
        s.*stepFlags[k] = 1;
        world.log(std::string(stepWords[k]));
        // The index counts from 0, so this is the sixth ride. The draw is stored rather than
        // repeated, because the panel's arrival and the cabin both ask womanComing() later and
        // must get the same answer.
        if (k == womanStep) {
            s.STRANGEWOMAN = world.random().range(0, 1);
            if (s.STRANGEWOMAN == 1) world.log("Here she comes...");
        }
        return ride.to;
    }
    resetElevatorGame(world);
    return button;
}

bool ridesForced(const engine::World& world) {
    const auto& s = ch3(world);
    return s.SACRIFICE == 1 && s.LIGHTSON == 0;
}

// From a pitch of 1 the floor of 0.05 is reached after about 95 steps, and further calls leave it
// there.
double slowedPitch(double pitch) { return std::max(lowestForcedPitch, pitch - forcedPitchStep); }

bool panelOpen(const engine::World& world) { return world.exists<elevatorHANDLER>(); }

// Undoes the hold put on John when the panel's room started. Whoever calls this from the panel's
// step must end that step at once, as the doors, cursor and flicker belong to a panel he has left.
void backToCabin(engine::World& world) {
    world.goTo(rm_INTelevator);
    constexpr double byThePanelX = 800, byThePanelY = 400;
    if (kit::Player* j = world.first<kit::Player>()) {
        j->x = byThePanelX;
        j->y = byThePanelY;
    }
    ZQ_unfreezeJohn(world);
}

// ---- The cabin's buttons ------------------------------------------------------------------------

void miniButtons::created() {
    sprite = spr_miniButtons;
    depth = -10;
    // The frame is the floor number itself, so the sprite must not animate; a LASTROOM that is no
    // hall shows frame 0.
    frameSpeed = 0;
    frame = floorOf(ch3(world()).LASTROOM);
}

void miniButtons::step() {
    auto& w = world();
    const auto& s = ch3(w);
    frame = floorOf(s.LASTROOM);
    const kit::Player* j = w.first<kit::Player>();
    if (!j) return;
    // While the rides are forced, the panel lets him choose only until the first has gone to
    // the fourth floor; once the lights are back it is his again.
    const bool mayChoose = (w.room() == rm_INTelevator && s.FOURTHFLOOR == 0) || s.LIGHTSON == 1;
    // Tests his box two strides further up the screen against the walls without moving him. He
    // must also be between minX and maxX and wear the upward-facing sprite, so merely passing
    // below does not open the panel.
    const bool atIt =
        w.placeMeeting(*j, j->x, j->y - reachStrides * j->walkspeed, j->rules().walls);
    if (j->x > minX && j->x < maxX && atIt && j->sprite == spr_johnUP && mayChoose)
        w.goTo(rm_elevatorScrn);
}

// ---- The floor panel ----------------------------------------------------------------------------

int elevatorHANDLER::drawFriendCount() const { return choose({7, 10, 15}); }

void elevatorHANDLER::created() {
    auto& w = world();
    depth = -20;
    const auto& s = ch3(w);
    currentFloor = floorOf(s.LASTROOM);
    // Starting with the destination on the current floor keeps the lit button on that floor until
    // a ride is chosen.
    destinationFloor = currentFloor;
    destination = hallOf(currentFloor);
    friendAfter = drawFriendCount();
    placeCursor();
    w.log("You are on floor " + std::to_string(currentFloor) + ".");
    if (currentFloor == 1) w.log("You may now start the Elevator Game!");
}

elevatorHANDLER::Input elevatorHANDLER::read() const {
    using engine::Key;
    using engine::PadAxis;
    using engine::PadButton;
    const auto& w = world();
    const auto& in = w.input();
    const int pad = shell::globals(w).GPSLOT;
    // A negative slot leaves both axes at 0, so the stick tests below fail and the keyboard still
    // works.
    const double sx = pad >= 0 ? in.padAxis(pad, PadAxis::leftX) : 0;
    const double sy = pad >= 0 ? in.padAxis(pad, PadAxis::leftY) : 0;
    Input i;
    i.right = in.pressed(Key::right) || in.pressed(Key::d) ||
              in.padPressed(pad, PadButton::padRight) || sx > stickThreshold ||
              shell::ZQ_checkHatR(w);
    i.left = in.pressed(Key::left) || in.pressed(Key::a) ||
             in.padPressed(pad, PadButton::padLeft) || sx < -stickThreshold ||
             shell::ZQ_checkHatL(w);
    i.down = in.pressed(Key::down) || in.pressed(Key::s) ||
             in.padPressed(pad, PadButton::padDown) || sy > stickThreshold ||
             shell::ZQ_checkHatD(w);
    i.up = in.pressed(Key::up) || in.pressed(Key::w) || in.padPressed(pad, PadButton::padUp) ||
           sy < -stickThreshold || shell::ZQ_checkHatU(w);
    i.select = in.pressed(Key::space) || in.pressed(Key::enter) || shell::padConfirmPressed(w);
    i.back = in.pressed(Key::escape) || shell::padBackPressed(w);
    return i;
}

// The order matters. Back is tried first, then the cursor, then the choice; moving the cursor
// shuts the latch, so one step cannot both move and pick. travel() runs before moveDoors(), so the
// doors begin to open in the same step the cabin arrives. Wherever a call reports that he is back
// in the cabin, the step returns at once.
void elevatorHANDLER::step() {
    auto& w = world();
    const Input in = read();
    const bool choosing = doors == Doors::open;

    if (choosing && latchOpen && !in.select && in.back) {
        backToCabin(w);
        return;
    }
    if (choosing) moveCursor(in);
    // No choice is taken while the opening fade is still there, so a button held from the cabin
    // cannot start a ride under the black.
    if (choosing && latchOpen && in.select && !in.left && !in.right &&
        !w.exists<shell::fadeFromBlackFAST>()) {
        latchOpen = false;
        if (pickFloor()) return;
    }
    if (doors == Doors::travelling) travel();
    // The tune slows from the moment the doors have shut until he is back in the cabin, and only
    // on a forced ride.
    if (forced && doors != Doors::open && doors != Doors::closing &&
        w.sound().playing(bgm_elevator_a)) {
        tunePitch = slowedPitch(tunePitch);
        w.sound().setPitch(bgm_elevator_a, tunePitch);
    }
    if (moveDoors()) return;
    placeCursor();
    flicker();
    // Up and down do not hold the latch shut: with only two rows, a held press has nowhere further
    // to go. Left, right and select must be let go first, so holding one counts once.
    if (!in.left && !in.right && !in.select) latchOpen = true;
}

bool elevatorHANDLER::moveCursor(const Input& in) {
    if (!latchOpen) return false;
    // From the fifth floor's button the cursor runs on to the sixth's below, and back; at
    // either end it stays, though the click is heard.
    if (in.right) {
        play(sfx_menusel);
        if (row == 0 && column == panelColumns - 1) {
            row = 1;
            column = 0;
        } else {
            ++column;
        }
    } else if (in.left) {
        play(sfx_menusel);
        if (row == 1 && column == 0) {
            row = 0;
            column = panelColumns - 1;
        } else {
            --column;
        }
    } else if (in.down) {
        if (row == 0) {
            play(sfx_menusel);
            row = 1;
        }
    } else if (in.up) {
        if (row == 1) {
            play(sfx_menusel);
            row = 0;
        }
    } else {
        return false;
    }
    latchOpen = false;
    // The steps above may leave the column at 5 from the tenth floor's button or at -1 from the
    // first's; this brings it back to 4 or 0.
    column = std::clamp(column, 0, panelColumns - 1);
    return true;
}

bool elevatorHANDLER::pickFloor() {
    auto& w = world();
    auto& s = ch3(w);
    // Comes before everything else, so the button under the cursor does not matter and the game's
    // steps are neither taken nor reset. Setting FOURTHFLOOR makes miniButtons refuse him in the
    // cabin until LIGHTSON is 1. From the fourth floor itself the ride has length 0: the doors
    // just close and open again.
    if (ridesForced(w)) {
        forced = true;
        destination = rm_4F;
        destinationFloor = 4;
        s.FOURTHFLOOR = 1;
        startRide();
        return false;
    }
    // Row 1, column 1 gives 5 + 1 + 1 = 7.
    const int button = row * panelColumns + column + 1;
    const engine::RoomId chosen = hallOf(button);
    w.log("Calculating destination based on button choice...");
    w.log("Your chosen floor is " + std::string(chosen.name) + "!");
    // Checked before takeGameStep(), so pressing the floor he is already on costs him no progress
    // in the game.
    if (chosen.name == s.LASTROOM) {
        w.log("You chose the current floor! Returning...");
        backToCabin(w);
        return true;
    }
    constexpr int friendsFloor = 7;
    // This button never starts a ride: the doors stay open and the game is untouched. When the
    // draw was 7, the seventh press brings the friend, and the count starts over with a new draw.
    // If ELEVATORFRIEND is already 1 the count still restarts, but no friend is made.
    if (button == friendsFloor) {
        if (++sevenPresses == friendAfter) {
            if (s.ELEVATORFRIEND != 1) w.create<elevatorFriend>(friendX, friendY);
            friendAfter = drawFriendCount();
            sevenPresses = 0;
        }
        auto& snd = w.sound();
        if (snd.playing(sfx_elevator7F)) snd.stop(sfx_elevator7F);
        snd.play(sfx_elevator7F);
        snd.setPitch(sfx_elevator7F, lowestChime + w.random().real(chimeSpread));
        // Each press lays another of these; flicker() removes them all together when the chime
        // ends.
        w.create<shell::plainBlack>(0, 0);
        return false;
    }
    destinationFloor = takeGameStep(w, currentFloor, button);
    destination = hallOf(destinationFloor);
    startRide();
    return false;
}

void elevatorHANDLER::startRide() {
    rideLength = std::abs(destinationFloor - currentFloor);
    // From floor 1 to floor 4 this is 30 * 3 = 90 steps.
    travelLeft = stepsAFloor * rideLength;
    arrived = false;
    doors = Doors::closing;
}

void elevatorHANDLER::travel() {
    auto& w = world();
    if (travelLeft > 0) {
        --travelLeft;
        // Counting down before the test puts the first change 30 steps into the ride. With 90 to
        // go, the display moves at 60, 30 and 0, showing 2, 3 and 4, so currentFloor already
        // equals the destination when the branch below runs.
        if (travelLeft % stepsAFloor == 0) {
            play(sfx_elevatorNewFloor);
            currentFloor += destinationFloor > currentFloor ? 1 : -1;
        }
        return;
    }
    if (!arrived) {
        arrived = true;
        if (ch3(w).ELEVATORGAME6 == 1) play(sfx_creepyReveal);
    }
    doors = Doors::opening;
    if (forced) w.create<CINE_elevatorThrall>(womanX, womanY);
    // She is made while the leaves are still shut, so their opening reveals her. After the sixth
    // ride the destination is the fifth floor, which is the only hall she waits in.
    if (womanComing(w) && destination == rm_5F && !w.exists<elevatorStrangeWoman>())
        w.create<elevatorStrangeWoman>(womanX, womanY);
}

bool elevatorHANDLER::moveDoors() {
    auto& w = world();
    auto* left = w.first<L_elevatorDoor>();
    auto* right = w.first<R_elevatorDoor>();
    // A missing leaf counts as done; otherwise a ride without one could never leave the closing
    // state.
    const auto all = [&](bool (elevatorDoor::*test)() const) {
        return (!left || (left->*test)()) && (!right || (right->*test)());
    };
    const auto slide = [&](bool closing) {
        if (left) left->slide(doorStep, closing);
        if (right) right->slide(doorStep, closing);
    };
    switch (doors) {
    case Doors::closing:
        // At 14 px a step the left leaf needs 26 steps for its 353 px and the right one 26 for its
        // 358, so both finish together. The state changes only when both are there.
        slide(true);
        if (all(&elevatorDoor::isClosed)) doors = Doors::travelling;
        break;
    case Doors::opening:
        slide(false);
        // Counted on every ride but read only by CINE_elevatorThrall. It runs out after 19 steps
        // of opening, before the leaves are fully apart, which leaves the thrall about 15 steps to
        // come on before the panel closes.
        --thrallDelay;
        if (all(&elevatorDoor::isOpen)) doors = Doors::lingering;
        break;
    case Doors::lingering:
        if (--linger <= 0) {
            auto& s = ch3(w);
            // Until now LASTROOM still named the floor he left. It is written before the return to
            // the cabin because miniButtons takes its frame from it, and the next ride starts from
            // it.
            s.DESTINATION = s.LASTROOM = std::string(destination.name);
            backToCabin(w);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void elevatorHANDLER::placeCursor() {
    column = std::clamp(column, 0, panelColumns - 1);
    const int lang = language(world());
    cursorX = columnX[lang][column];
    cursorY = rowY[lang][row];
}

void elevatorHANDLER::flicker() {
    auto& w = world();
    // pickFloor() starts the chime in the same step it makes the friend, so this test holds and
    // the friend is not swept away at once by the clean-up below.
    if (w.sound().playing(sfx_elevator7F)) {
        // Black two steps in three: the friend is there only in the gaps.
        w.each<shell::plainBlack>(
            [&](shell::plainBlack& b) { b.visible = w.random().range(0, 2) != 0; });
        return;
    }
    w.destroy<shell::plainBlack>();
    w.destroy<elevatorFriend>();
}

void elevatorHANDLER::draw() {
    if (doors != Doors::open && doors != Doors::closing) return;
    auto& w = world();
    const int lang = language(w);
    drawSprite(spr_garciaCrossCursor, 0, cursorX, cursorY);
    shell::drawMenuText(*this, prompt[lang], promptX, promptY, engine::HAlign::left,
                        shell::menuWhite);
    // The 90 px line spacing equals the gap between the cursor's two rows, 860 and 950; change one
    // and the cursor drifts off the numbers.
    shell::drawMenuText(*this, shell::lineBreaks(buttonRows[lang]), promptX, buttonsY[lang],
                        engine::HAlign::left, shell::menuWhite)
        .lineSpacing = buttonRowPitch;
}

// ---- The doors, the lit button and the display
// ---------------------------------------------------

void elevatorDoor::created() {
    depth = 20;
    frameSpeed = 0;
    sprite = is<L_elevatorDoor>() ? spr_L_elevatorDoor : spr_R_elevatorDoor;
}

void elevatorDoor::step() {
    // Slides of 14 px overshoot the ends. The bounds go through min and max because the left leaf
    // closes toward greater x and the right one toward smaller x.
    x = std::clamp(x, std::min(openX(), closedX()), std::max(openX(), closedX()));
}

void elevatorDoor::slide(double by, bool closing) {
    // Only the sign is used: closing gives 353 for the left leaf, so it moves by +14, and -358 for
    // the right one, so it moves by -14.
    const double toward = closing ? closedX() - openX() : openX() - closedX();
    x += toward > 0 ? by : -by;
}

bool elevatorDoor::isClosed() const {
    // Compares past the place, not for equality: from 26 the left leaf goes from 376 to 390 and
    // never lands on 379. The side to test follows from which way the leaf closes.
    return closedX() > openX() ? x >= closedX() : x <= closedX();
}

bool elevatorDoor::isOpen() const { return openX() < closedX() ? x <= openX() : x >= openX(); }

void elevatorButtons::created() {
    sprite = spr_elevatorButtons;
    depth = -10;
    frameSpeed = 0;
    // Sets the frame at once, so the button does not begin on a default frame; without a panel it
    // shows frame 0.
    step();
}

void elevatorButtons::step() {
    const auto* p = panel(world());
    frame = p ? p->destinationFloor : 0;
}

void floorNumDisplay::created() {
    sprite = spr_floorNumDisplay;
    depth = 10;
    frameSpeed = 0;
    step();
}

void floorNumDisplay::step() {
    const auto* p = panel(world());
    frame = p ? p->currentFloor : 0;
}

// ---- What waits at the doors ------------------------------------------------------------------

void elevatorFriend::created() {
    // Besides keeping the panel from making another, this flag is what lets elevatorFriendAggro
    // and elevatorBoi exist elsewhere.
    ch3(world()).ELEVATORFRIEND = 1;
    sprite = spr_elevatorFriend;
    xscale = yscale = roomScale;
    depth = -2500;
}

void elevatorFriend::step() {
    if (--left <= 0) destroy();
}

void elevatorStrangeWoman::created() {
    sprite = spr_elevatorStrangeWoman;
    xscale = yscale = roomScale;
    constexpr double framesAStep = 1.0 / 8;
    // One frame every eight steps.
    frameSpeed = framesAStep;
    depth = 500;
}

void CINE_elevatorThrall::created() {
    sprite = spr_CINE_elevatorThrall;
    xscale = yscale = roomScale;
    frameSpeed = 0;
    constexpr double behindTheLeaves = 10;
    const auto* leaf = world().first<L_elevatorDoor>();
    // Greater depth lies farther back, so the leaves cover it until they part. The fallback of 20
    // is the depth elevatorDoor gives itself.
    depth = (leaf ? leaf->depth : 20) + behindTheLeaves;
}

void CINE_elevatorThrall::step() {
    const auto* p = panel(world());
    // It sways in the hall until the doors have stood open a while, then comes on.
    if (p && p->thrallDelay > 0)
        frame = frame >= 1 ? 0 : 1;
    else
        frame = std::min<double>(lastFrame, frame + 1);
}

// ---- The woman in the cabin ------------------------------------------------------------------

void elevatorWoman::created() {
    // Three cases. With the last ride still to come she stays where she was placed and walks in;
    // with all seven taken she is already at her standing place; otherwise she removes herself,
    // and the return keeps the set-up below from running.
    const auto steps = gameSteps(world());
    const bool came = ch3(world()).STRANGEWOMAN == 1;
    if (womanComing(world())) {
        // She walks in at the doors.
    } else if (allSet(steps, steps.size()) && came) {
        x = standX;
        y = standY;
    } else {
        destroy();
        return;
    }
    sprite = spr_elevatorWoman;
    xscale = yscale = roomScale;
    frameSpeed = 0;
}

void elevatorWoman::step() {
    auto& w = world();
    const kit::Player* him = w.first<kit::Player>();
    if (!him) return;
    depth = -y;
    ++t;
    const auto towards = [this](double tx, double ty, double speed) {
        const double dx = tx - x, dy = ty - y, d = std::hypot(dx, dy);
        // Landing exactly on the target when it is within one stride avoids overshooting, and also
        // keeps a distance of 0 out of the division below.
        if (d <= speed) {
            x = tx;
            y = ty;
        } else {
            x += dx / d * speed;
            y += dy / d * speed;
        }
    };
    constexpr int calmMirror = 8, rushMirror = 2;
    constexpr double nearX = 745, nearY = 375;
    switch (phase) {
    case Phase::calm:
        if (std::hypot(standX - x, standY - y) <= walkSpeed + 2) {
            x = standX;
            y = standY;
            // Both limits must hold. backToCabin() sets him down at 800, 400, outside both, so she
            // does not speak until he comes closer.
            if (!spoke && him->x < nearX && him->y < nearY) {
                spoke = true;
                w.create<elevatorWomanLine>(0, 0);
            }
        } else {
            towards(standX, standY, walkSpeed);
        }
        if (t % calmMirror == 0) {
            xscale = -xscale;
            frame = frame >= 1 ? 0 : 1;
        }
        break;
    case Phase::roused:
        towards(him->x, him->y, rushSpeed);
        // Flips four times as often as when calm, and swaps frames 2 and 3 instead of 0 and 1.
        if (t % rushMirror == 0) {
            xscale = -xscale;
            frame = frame >= 3 ? 2 : 3;
        }
        // The check keeps the loop from being started afresh on every step of the chase.
        if (!w.sound().playing(sfx_carSwerve)) w.sound().play(sfx_carSwerve, true);
        break;
    case Phase::caught:
        break;
    }
}

// Only the calm phase can change here, so light reaching her after the catch does not send her
// running again.
void elevatorWoman::touch(kit::Cross&) {
    // The light's edge is enough; he need not raise it.
    if (phase == Phase::calm) {
        phase = Phase::roused;
        frame = 2;
    }
}

// Her phase is not asked, so walking into her while she is calm is as deadly as being run down. He
// is held and hidden here but dies only when the attack scene finishes; the bit flag keeps further
// touches from starting a second scene.
void elevatorWoman::touch(kit::Player& player) {
    auto& w = world();
    w.sound().stop(sfx_carSwerve);
    phase = Phase::caught;
    player.canmove = 0;
    player.alpha = 0;
    if (bit) return;
    bit = true;
    constexpr int biteCry = 10;
    w.sound().play(sfx_elevatorLadyAttack, false, biteCry);
    w.create<CINE_elevatorLadyAttack>(0, 0);
}

const kit::LineRules& elevatorWomanLine::rules() const {
    constexpr int dontLook = 291;
    constexpr engine::Colour paleDress = rgb(200, 200, 200);
    static constexpr kit::LineRules line =
        voiceGated(chapter3::spokenLine(dontLook, paleDress, kit::LineEnd::removedAfterVoice));
    return line;
}

void CINE_elevatorLadyAttack::created() {
    constexpr double overEverything = -7000;
    // A lower depth draws nearer the front, so this lies above the friend at -2500.
    begin(spr_CINE_elevatorLadyAttack, roomScale, overEverything, Skip::never);
}

void CINE_elevatorLadyAttack::finish() { killJohn(world()); }

VORSA_OBJECT(miniButtons);
VORSA_OBJECT(elevatorHANDLER);
VORSA_OBJECT(elevatorDoor);
VORSA_OBJECT(L_elevatorDoor);
VORSA_OBJECT(R_elevatorDoor);
VORSA_OBJECT(elevatorButtons);
VORSA_OBJECT(floorNumDisplay);
VORSA_OBJECT(elevatorFriend);
VORSA_OBJECT(elevatorStrangeWoman);
VORSA_OBJECT(CINE_elevatorThrall);
VORSA_OBJECT(elevatorWoman);
VORSA_OBJECT(elevatorWomanLine);
VORSA_OBJECT(CINE_elevatorLadyAttack);

} // namespace chapter3
