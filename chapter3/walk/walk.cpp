/*
 * Wires the calm walk into the chapter and moves its John through the rooms. A crossing at a
 * room's side reaches walkChain, which picks the house or the street table and hands the rest to
 * the kit; the front door has its own way in, frontDoor. John reads the exit key, walks and opens
 * the leave question in his step, while the little scenes stop and release him through
 * freezeWalker and freeWalker. A new room needs a row in one of the two tables and a RoomStart to
 * lay out its screen.
 */
#include "chapter3/walk/walk.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/warps.hpp"
#include "chapter3/mode.hpp"
#include "chapter3/house/house.hpp"
#include "chapter3/walk/prompt.hpp"

#include "kit/warp.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/walk.hpp"

namespace chapter3 {

namespace {

bool exitPressed(const engine::World& w) {
    const auto& g = shell::globals(w);
    return w.input().pressed(engine::Key::escape) ||
           w.input().padPressed(g.GPSLOT, engine::PadButton::start);
}

// ---- The walk's ways from room to room --------------------------------------------------------

void wipe(kit::Crossing& c) { c.bring<NDW_blackScrn>(); }

/// Below the kitchen's left part lie the basement stairs; the rest of its bottom edge opens on
/// the living room.
constexpr double basementStairsEnd = 454;
// At x 453 he goes down to the basement, at x 454 already to the living room.
engine::RoomId downFromKitchen(kit::Crossing& c) {
    return c.player.x < basementStairsEnd ? rm_NDW_JohnB1 : rm_NDW_johnLiving;
}
// The kitchen's one downward cell serves two rooms, so the target is checked first: only the
// basement has this fixed landing place.
void intoBasement(kit::Crossing& c) {
    if (c.to != rm_NDW_JohnB1) return;
    c.player.x = 204;
    c.player.y = 216;
}

constexpr double roomW = 1296, roomH = 1080;

// A row is found by the room being left, so the way out to the street stands here, while the way
// back in is frontDoor's. No row leads into rm_NDW_ForbiddenRoom; the table only has its way out.
const kit::WarpRow houseRows[] = {
    {.room = rm_NDW_johnRoom, .right = kit::WarpCell(rm_NDW_johnHall)},
    {.room = rm_NDW_johnHall,
     .left = kit::WarpCell(rm_NDW_johnRoom),
     .right = kit::WarpCell(rm_NDW_johnLiving)},
    {.room = rm_NDW_johnLiving,
     .up = kit::WarpCell(rm_NDW_johnKitchen),
     .down = kit::WarpCell(rm_NDW_johnHouseEXT).at(704, 448).doing(&wipe),
     .left = kit::WarpCell(rm_NDW_johnHall)},
    {.room = rm_NDW_johnKitchen,
     .up = kit::WarpCell(rm_NDW_JohnBackyard).at(roomW / 2, 931),
     .down = kit::WarpCell().choosing(&downFromKitchen).doing(&intoBasement)},
    {.room = rm_NDW_JohnB1,
     .up = kit::WarpCell(rm_NDW_johnKitchen).at(270, roomH - 216).doing(&wipe)},
    {.room = rm_NDW_JohnBackyard,
     .down = kit::WarpCell(rm_NDW_johnKitchen).at(540, 451).doing(&wipe)},
    {.room = rm_NDW_ForbiddenRoom, .down = kit::WarpCell(rm_NDW_johnHall).at(834, 658)},
};
// Three rooms side by side, with John's house in the middle; the two outer ones lead only back to
// it.
const kit::WarpRow streetRows[] = {
    {.room = rm_NDW_johnHouseEXT,
     .left = kit::WarpCell(rm_NDW_W_houseEXT),
     .right = kit::WarpCell(rm_NDW_E_houseEXT)},
    {.room = rm_NDW_W_houseEXT, .right = kit::WarpCell(rm_NDW_johnHouseEXT)},
    {.room = rm_NDW_E_houseEXT, .left = kit::WarpCell(rm_NDW_johnHouseEXT)},
};
constexpr kit::WarpTable house{.rows = houseRows, .arrival = indoors, .moveWithoutRow = false};
constexpr kit::WarpTable street{.rows = streetRows, .arrival = outdoors, .moveWithoutRow = false};

/// The walk's chain: one group, no companions, no flags, no facing, no sound.
const WalkChainFill walkChain{[](engine::World& w, Side side, kit::Player& p) {
    if (!p.is<NODEMONS_john>()) return;
    // A house row wins: a room listed in both tables would never use its street row.
    kit::cross(w, house.rowOf(w.room()) ? house : street, side, p);
}};

// Asks the same two tables as walkChain, so a room that gains a row there is covered here too.
const kit::ZoneRows walkZones{"the calm walk's ways", engine::Type::of<scrnwarp>(),
                              [](engine::RoomId r) { return house.rowOf(r) || street.rowOf(r); }};

/// In at the front door: the living room, by its bottom doorway.
const EntranceFill frontDoor{[](engine::World& w, kit::Player& p) {
    // False leaves the entrance unhandled, for another kind of player or from any room but the
    // front of the house.
    if (!p.is<NODEMONS_john>() || w.room() != rm_NDW_johnHouseEXT) return false;
    w.goTo(rm_NDW_johnLiving);
    p.x = 648;
    p.y = w.roomHeight() - 216;
    // Persistent, so that the sheet made here lasts through the change of room.
    w.create<NDW_blackScrn>(0, 0).persistent = true;
    return true;
}};

// ---- Rooms that do something as they start ----------------------------------------------------

const engine::RoomStart bedroom{rm_NDW_johnRoom, [](engine::World& w) {
                                    shell::views(w);
                                    // The opening card asks for this room and creates the slippers
                                    // scene in the same step, so John is already still and unseen
                                    // when the room starts under it.
                                    if (w.exists<NDW_CINE_slippersIntro>()) freezeWalker(w, true);
                                }};
const engine::RoomStart basement{rm_NDW_JohnB1, [](engine::World& w) {
                                     shell::views(w);
                                     // The kitchen's way down runs intoBasement and not wipe, so
                                     // the black sheet for this room is made here.
                                     w.create<NDW_blackScrn>(0, 0);
                                 }};
// The other rooms only lay out the screen as the settings say.
const engine::RoomStart hall{rm_NDW_johnHall, &shell::views};
const engine::RoomStart living{rm_NDW_johnLiving, &shell::views};
const engine::RoomStart kitchen{rm_NDW_johnKitchen, &shell::views};
const engine::RoomStart backyard{rm_NDW_JohnBackyard, &shell::views};
const engine::RoomStart backRoom{rm_NDW_ForbiddenRoom, &shell::views};
const engine::RoomStart front{rm_NDW_johnHouseEXT, &shell::views};
const engine::RoomStart east{rm_NDW_E_houseEXT, &shell::views};
const engine::RoomStart west{rm_NDW_W_houseEXT, &shell::views};

// The first number is the entry prompt.cpp asks for; its thoughts and voicedSlots must name the
// same entries as this list.
const shell::VoiceLine thoughtVoices[] = {
    {275, vo_CH3_275, vo_JP_CH3_275},
    {276, vo_CH3_276, vo_JP_CH3_276},
    {277, vo_CH3_277, vo_JP_CH3_277},
    {278, vo_CH3_278, vo_JP_CH3_278},
};

/// The walk's part of its mode record.
const WalkModeFill walkMode{{.player = engine::Type::of<NODEMONS_john>(),
                             .holdPlayer =
                                 [](engine::Instance& p, bool frozen) {
                                     // Touches only canmove; unlike freezeWalker it neither stops
                                     // a speed already set nor hides him.
                                     if (auto* j = p.as<NODEMONS_john>())
                                         j->canmove = frozen ? 0 : 1;
                                 },
                             .voices = thoughtVoices}};

} // namespace

const kit::Facings& walkFacings() {
    // No cross on the walk, so no pose.
    static const kit::Facings f{.down = spr_NDW_johnDOWN,
                                .up = spr_NDW_johnUP,
                                .right = spr_NDW_johnRIGHT,
                                .left = spr_NDW_johnLEFT,
                                .cross = {}};
    return f;
}

const kit::PlayerRules& NODEMONS_john::rules() const {
    static const kit::PlayerRules r{.facings = walkFacings(), .walls = engine::Type::of<COLL>()};
    return r;
}

void NODEMONS_john::created() {
    walkspeed = pace;
    canmove = 1;
    setDirection(270);
    lastdir = spr_NDW_johnDOWN;
    sprite = lastdir;
    frameSpeed = 0;
    animCycle = 0;
    cyclelim = 2;
}

void NODEMONS_john::step() {
    auto& w = world();
    Key_Exit = exitPressed(w);
    walkOn(false);
    // The question opens neither over one of the two scenes nor a second time over itself.
    if (Key_Exit && !w.exists<NDW_CINE_pingPong>() && !w.exists<NDW_CINE_slippersIntro>() &&
        !w.exists<NDW_exitPrompt>())
        w.create<NDW_exitPrompt>(0, 0);
    // The further down the screen he stands, the smaller his depth: -500 at y 500, -600 at y 600.
    depth = -y;
    stopAtWalls();
}

void freezeWalker(engine::World& world, bool hide) {
    if (auto* j = world.first<NODEMONS_john>()) {
        j->canmove = 0;
        // Clearing canmove does not itself touch the speed he already has, so that is set to zero
        // as well.
        j->setSpeed(0);
        if (hide) j->alpha = 0;
    }
}

void freeWalker(engine::World& world) {
    if (auto* j = world.first<NODEMONS_john>()) {
        // Undoes both halves of freezeWalker, so it serves whether or not he was hidden. A scene
        // that freezes him has to call it when it finishes, or he stays stuck.
        j->canmove = 1;
        j->alpha = 1;
    }
}

const shell::OverlayRow& NDW_blackScrn::row() const { return shell::slidingSheet; }

VORSA_OBJECT(NODEMONS_john);
VORSA_OBJECT(NDW_blackScrn);

} // namespace chapter3
