/*
 * Turns John's place in a room into what the church shows him and where it sends him. Objects with
 * a close look work out in their step whether it is wanted, and showLook creates or destroys the
 * picture; a fighting ghost makes churchAtPeace refuse the windows, the cursed things and the
 * silver cross's trigger. The door and the stair act on touch, placing John before they call goTo.
 * C1's crosses form a chain: one falls, then wakes the others through their active field. The
 * table of cursed things goes to cleansableTables() at start-up.
 */
#include "chapter2/church/props.hpp"

#include "chapter2/church/child.hpp"
#include "chapter2/church/ghost.hpp"
#include "chapter2/demons/stalker.hpp"
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "kit/zone.hpp"

#include "shell/state.hpp"

#include "engine/world.hpp"

#include <cmath>

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"

namespace chapter2 {

namespace {

/// The story's pictures are drawn at art size and scaled to the screen.
constexpr double lookScale = 6.75;

// The sides are strict and the depth is half open: for a thing at y 400 with below 150, John's y
// must be over 400 and may be 550 itself. Standing level with the thing does not count.
bool inFrontOf(const engine::Instance& thing, const kit::Player& john, double across,
               double below) {
    const double dy = john.y - thing.y;
    return john.x > thing.x - across && john.x < thing.x + across && dy > 0 && dy <= below;
}

int churchRest(const engine::World&) { return 1; }
/// The church's ghost on the hunt holds its cursed things back.
bool churchFight(const engine::World& w) { return !churchAtPeace(w); }
constexpr int churchWearFrame = 2;
constexpr double churchSpookDX = 57;

/// The painting, the relic and the stained glass of the second death.
const std::array<CleansableRow, 3>& rows() {
    using engine::Type;
    using S = CH2State;
    // Static, so the list is built on the first call and outlives the span that churchRows takes
    // of it. In each row gate and sets name the same state field, so the two must be changed
    // together.
    static const std::array<CleansableRow, 3> list{{
        {.type = Type::of<CH2_ourLady>(),
         .gate = &S::CH2_PAINTING,
         .ax = 834,
         .ay = 669,
         .bx = 706,
         .by = 669,
         .note = Type::of<CH2_lore_churchIntA2>(),
         .sets = &S::CH2_PAINTING,
         .spookDX = churchSpookDX,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
        {.type = Type::of<CH2_relic>(),
         .gate = &S::CH2_RELIC,
         .ax = 525,
         .ay = 574,
         .bx = 637,
         .by = 448,
         .note = Type::of<CH2_lore_churchIntA3>(),
         .sets = &S::CH2_RELIC,
         .spookDX = churchSpookDX,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
        {.type = Type::of<CH2_secondDeathCutout>(),
         .gate = &S::CH2_STAINEDGLASS,
         .ax = 726,
         .ay = 342,
         .bx = 600,
         .by = 480,
         .note = Type::of<CH2_lore_churchIntB1>(),
         .sets = &S::CH2_STAINEDGLASS,
         .spookDX = 30,
         .spookDY = -50,
         .sorted = false,
         .wearing = Wearing::alternating,
         .restFrame = &churchRest,
         .wearFrame = churchWearFrame,
         .heldBack = &churchFight},
    }};
    return list;
}
const shell::Fill churchRows{cleansableTables(), std::span<const CleansableRow>(rows())};

/// The two that show the silver cross: the cross's own zone, and the trigger before it.
bool silverCrossWanted(const engine::World& w) {
    // Both kinds are asked before anything is shown, because they share one close look. If each
    // acted on its own answer, the one John is not near would destroy the picture the other had
    // just made.
    bool want = false;
    w.each<CH2_silverCross>([&](const CH2_silverCross& c) { want = want || c.wants(); });
    w.each<CH2_silverCrossTrig>([&](const CH2_silverCrossTrig& t) { want = want || t.wants(); });
    return want;
}

} // namespace

// Meant to be called every step with the current wish: a repeated true leaves the standing picture
// alone, and a false removes it.
void showLook(engine::World& w, engine::Type look, bool want) {
    if (!want) {
        w.destroy(look);
        return;
    }
    if (!w.exists(look)) w.create(look, w.roomWidth() / 2.0, w.roomHeight() / 2.0);
}

// ---- Close looks ------------------------------------------------------------------------------

engine::SpriteId CH2_CL_silverCross::picture() const { return spr_CH2_CL_silverCross; }
engine::SpriteId CH2_CL_doveStainedGlass::picture() const { return spr_CH2_CL_doveStainedGlass; }
engine::SpriteId CH2_CL_saintStainedGlass::picture() const { return spr_CH2_CL_saintStainedGlass; }
engine::SpriteId CH2_CL_crossStainedGlass::picture() const { return spr_CH2_CL_crossStainedGlass; }
engine::SpriteId CH2_CL_virginPainting::picture() const { return spr_CH2_CL_virginPainting; }
engine::SpriteId CH2_CL_relic::picture() const { return spr_CH2_CL_relic; }

// ---- The door ---------------------------------------------------------------------------------

void CH2_churchEnterExit::created() { kit::takeZoneShape(*this); }

// The current room tells the direction: from rm_CH2_churchEXT2 John goes in, from anywhere else he
// comes out. Going in depends on CH2_ENTERCHURCH: at 1 he goes straight to the entrance, otherwise
// through rm_CH2_MM first, unable to move and with alpha 0.
void CH2_churchEnterExit::touch(kit::Player& john) {
    auto& w = world();
    w.destroy<CH2_stalkerDemon>();
    CH2State& s = ch2(w);
    if (w.room() == rm_CH2_churchEXT2) {
        constexpr double aboveFoot = 216;
        w.sound().stopAll();
        john.x = w.roomWidth() / 2.0;
        // Measured up from the bottom edge, so it follows the room's size: a room 1080 high would
        // put him at y 864.
        john.y = w.roomHeight() - aboveFoot;
        if (s.CH2_ENTERCHURCH == 1) {
            w.create<CH2_blackScrn>(0, 0);
            w.goTo(rm_CH2_B3_entrance);
            return;
        }
        // Hidden as the card hides him, so that the card's end shows him again.
        john.canmove = 0;
        john.alpha = 0;
        s.CH2_LASTROOM = std::string(w.roomName());
        w.goTo(rm_CH2_MM);
        return;
    }
    endHaunting(w);
    john.x = outsideX;
    john.y = outsideY;
    // A trailing child has to be moved along with John, or it would keep its coordinates from
    // inside; it is set childTrails above him.
    if (kit::Follower* child = followerTrailing(w, childTrails)) {
        child->x = john.x;
        child->y = john.y - childTrails;
    }
    w.create<CH2_blackScrn>(0, 0);
    cornfieldLayers(w);
    w.goTo(rm_CH2_churchEXT2);
}

// ---- C1's crosses -------------------------------------------------------------------------------

void CH2_wallcross::created() {
    sprite = spr_CH2_wallCross;
    frameSpeed = 0;
    depth = -y;
}

// Three stages, one per step at most: count down, fall, then lie on the floor as a trigger. Each
// earlier stage returns, so John cannot wake the other crosses until this one has landed.
void CH2_wallcross::step() {
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john || w.room() != rm_CH2_C1_crossRoom) return;
    CH2State& s = ch2(w);
    if (dropTimer > 0) {
        // Once CH2_ONEOFFSCARE02 is 1 the countdown stands still, so a cross that had not begun to
        // fall stays on the wall.
        if (s.CH2_ONEOFFSCARE02 != 1) dropTimer -= 1;
        return;
    }
    if (!fallen) {
        if (y < floorY) {
            // The clamp keeps the last move from passing the floor. With 10 left and a fallSpeed
            // of 25, y moves by 10; the sound and the fallen frame follow on the next step.
            y = std::min(floorY, y + fallSpeed);
            return;
        }
        fallen = true;
        frame = 1;
        s.CH2_ONEOFFSCARE02 = 1;
        play(sfx_CH2_curtain);
        return;
    }
    constexpr double across = 100, above = 50, below = 150;
    if (john->x > x - across && john->x < x + across && john->y > y - above && john->y < y + below)
        w.each<CH2_wallCross02>([](CH2_wallCross02& c) {
            // This runs on every step John spends in the box, so crosses already armed or fallen
            // are left out.
            if (c.active == 0 && !c.fallen) c.active = 1;
        });
}

void CH2_wallCross02::created() {
    sprite = spr_CH2_wallCross;
    frameSpeed = 0;
    depth = -y;
    constexpr int soonest = 1, latest = 15;
    // The draw starts at 1 because an unwoken cross has active 0, and with dropTimer also 0 it
    // would fall at once. The spread of delays keeps the crosses from dropping together.
    dropTimer = randomInt(soonest, latest);
}

void CH2_wallCross02::step() {
    if (fallen) return;
    if (active == 1 && dropTimer > 0) {
        dropTimer -= 1;
        return;
    }
    // Clearing active here lets the test below pass in the same step. The fallen cross may set it
    // again while this one is in the air, and that costs no time. A dropTimer of 3 means three
    // steps of waiting and the first movement on the fourth.
    if (active == 1 && dropTimer == 0) active = 0;
    if (active == 0 && dropTimer == 0) {
        if (y < CH2_wallcross::floorY) {
            y = std::min(CH2_wallcross::floorY, y + CH2_wallcross::fallSpeed);
            return;
        }
        fallen = true;
        frame = 1;
        play(sfx_CH2_curtain);
    }
}

// ---- The silver cross -------------------------------------------------------------------------

void CH2_silverCross::created() {
    sprite = spr_CH2_silverCross;
    frameSpeed = 0;
    depth = -y;
}

bool CH2_silverCross::wants() const {
    const auto* john = kit::player(world());
    return john && inFrontOf(*this, *john, across, below);
}

void CH2_silverCross::step() {
    auto& w = world();
    if (!kit::player(w)) return;
    showLook(w, engine::Type::of<CH2_CL_silverCross>(), silverCrossWanted(w));
}

void CH2_silverCrossTrig::created() { kit::takeZoneShape(*this); }

void CH2_silverCrossTrig::step() {
    // The touches of the last step decide this one: whether John stands in the zone and the
    // church is quiet.
    auto& w = world();
    touchedLast = touched && churchAtPeace(w);
    // Cleared after it is read, so John must touch the zone again before the next step for the
    // picture to stay.
    touched = false;
    if (!kit::player(w)) return;
    showLook(w, engine::Type::of<CH2_CL_silverCross>(), silverCrossWanted(w));
}

// ---- The windows ------------------------------------------------------------------------------

void CH2_stainedGlassTrig::created() { kit::takeZoneShape(*this); }

void CH2_stainedGlassTrig::touch(kit::Player& john) {
    touched = true;
    // Any sprite but the downward one counts as facing away, sideways ones included. The value is
    // left over after John leaves, which is why step() reads it only together with touched.
    facingAway = john.sprite != spr_CH2_johnDOWN;
}

void CH2_stainedGlassTrig::step() {
    auto& w = world();
    // Must be worked out before touched is cleared on the next line.
    const bool want = touched && facingAway && churchAtPeace(w);
    touched = false;
    if (!kit::player(w)) return;
    showLook(w, cl(), want);
}

engine::Type CH2_doveStainedGlassTrig::cl() const {
    return engine::Type::of<CH2_CL_doveStainedGlass>();
}
engine::Type CH2_saintStainedGlassTrig::cl() const {
    return engine::Type::of<CH2_CL_saintStainedGlass>();
}
engine::Type CH2_secondDeathStainedGlassTrig::cl() const {
    return engine::Type::of<CH2_CL_secondDeath>();
}
engine::Type CH2_crossStainedGlassTrig::cl() const {
    return engine::Type::of<CH2_CL_crossStainedGlass>();
}

// ---- The cursed things ------------------------------------------------------------------------

void CH2_churchCleansable::created() {
    sprite = look();
    CH2_cleansable::created();
}

// After the base's own step, decides the close look. A kind whose closeLook() is not valid stops
// there and shows no picture.
void CH2_churchCleansable::step() {
    CH2_cleansable::step();
    const engine::Type cl = closeLook();
    if (!cl.valid()) return;
    auto& w = world();
    const auto* john = kit::player(w);
    if (!john) return;
    // Partly worn means neither untouched nor finished: with a fullHp of 10, hp 1 to 9 hides the
    // picture, while 10 and 0 allow it.
    const bool midway = hp > 0 && hp < fullHp;
    if (midway || !churchAtPeace(w)) {
        w.destroy(cl);
        return;
    }
    showLook(w, cl, inLookZone(*john));
}

engine::SpriteId CH2_ourLady::look() const { return spr_CH2_ourLady; }
engine::Type CH2_ourLady::closeLook() const { return engine::Type::of<CH2_CL_virginPainting>(); }
bool CH2_ourLady::inLookZone(const kit::Player& john) const {
    return engine::World::boxDistance(*this, john) < within;
}

engine::SpriteId CH2_relic::look() const { return spr_CH2_relic; }
engine::Type CH2_relic::closeLook() const { return engine::Type::of<CH2_CL_relic>(); }
bool CH2_relic::inLookZone(const kit::Player& john) const {
    const double dy = john.y - y;
    // The zone is centred on a point centreDX away from x, so across is measured from there and
    // not from the relic's origin.
    const double mid = x + centreDX;
    return john.x > mid - across && john.x < mid + across && dy > 0 && dy <= below;
}

engine::SpriteId CH2_secondDeathCutout::look() const { return spr_CH2_secondDeathCutout; }

// ---- The stair --------------------------------------------------------------------------------

void openStaircase(engine::World& w) {
    w.each<CH2_hiddenStaircase>([](CH2_hiddenStaircase& s) {
        // Only the target and the speed change; the frame runs on from where it stands, and step()
        // halts it at the target.
        s.maxImage = CH2_hiddenStaircase::open;
        s.frameSpeed = 0.5;
    });
}

void CH2_hiddenStaircase::created() {
    sprite = spr_CH2_hiddenStaircase;
    depth = 500;
    // The starting frame is the opposite end from the target, so the stair is seen moving as the
    // room begins: closing while CH2_CHURCHDEMON is 0, opening otherwise.
    if (ch2(world()).CH2_CHURCHDEMON == 0) {
        maxImage = shut;
        frame = open;
        frameSpeed = -0.5;
    } else {
        maxImage = open;
        frame = shut;
        frameSpeed = 0.5;
    }
}

void CH2_hiddenStaircase::step() {
    // The cast alone would stop too early on the way down: with maxImage 0, a frame of 0.5 already
    // casts to 0. The floor test waits for the whole frame, and steps of 0.5 add up exactly, so
    // the equality is met.
    if (static_cast<int>(frame) == maxImage && frame == std::floor(frame)) frameSpeed = 0;
}

void CH2_hiddenStaircase::touch(kit::Player& john) {
    // An exact match, so a stair still opening does not take John down until its last frame.
    if (frame != open) return;
    auto& w = world();
    w.destroy<CH2_followingChild>();
    john.x = w.roomWidth() / 2.0;
    john.y = downY;
    john.lastdir = spr_CH2_johnDOWN;
    john.sprite = spr_CH2_johnDOWN;
    w.input().clear();
    // While CH2_ENTERBASEMENT is 0 the way leads through another room first, with John hidden,
    // held still and the sound stopped; otherwise he arrives in the basement directly.
    if (ch2(w).CH2_ENTERBASEMENT == 0) {
        john.canmove = 0;
        john.alpha = 0;
        w.sound().stopAll();
        w.goTo(rm_CH2_darknessSurroundsThee);
        return;
    }
    w.goTo(rm_CH2_basement);
    w.create<CH2_blackScrn>(0, 0);
}

void CH2_C1_BEAUT_crossRoom::created() {
    sprite = spr_CH2_C1_BEAUT_crossRoom;
    frameSpeed = 0;
    // The language number picks the frame, and frameSpeed 0 keeps it there. It is read once, so a
    // language changed later shows only when the object is created again.
    frame = shell::globals(world()).languages.ZQ_TEXTLANGUAGE;
    depth = 900;
}

VORSA_OBJECT(CH2_CL_silverCross);
VORSA_OBJECT(CH2_CL_doveStainedGlass);
VORSA_OBJECT(CH2_CL_saintStainedGlass);
VORSA_OBJECT(CH2_CL_crossStainedGlass);
VORSA_OBJECT(CH2_CL_virginPainting);
VORSA_OBJECT(CH2_CL_relic);
VORSA_OBJECT(CH2_churchEnterExit);
VORSA_OBJECT(CH2_wallcross);
VORSA_OBJECT(CH2_wallCross02);
VORSA_OBJECT(CH2_silverCross);
VORSA_OBJECT(CH2_silverCrossTrig);
VORSA_OBJECT(CH2_stainedGlassTrig);
VORSA_OBJECT(CH2_doveStainedGlassTrig);
VORSA_OBJECT(CH2_saintStainedGlassTrig);
VORSA_OBJECT(CH2_secondDeathStainedGlassTrig);
VORSA_OBJECT(CH2_crossStainedGlassTrig);
VORSA_OBJECT(CH2_ourLady);
VORSA_OBJECT(CH2_relic);
VORSA_OBJECT(CH2_secondDeathCutout);
VORSA_OBJECT(CH2_hiddenStaircase);
VORSA_OBJECT(CH2_C1_BEAUT_crossRoom);

} // namespace chapter2
