/*
 * Stages the building from the chapter's saved state: objects read the flags in `ch3` as they are
 * created, then lay themselves out or destroy themselves. The car and the maintenance door also
 * set flags, which the next visit reads back. Candles look at the lights every step, but the room
 * pictures change only when `lampsAsTheLightsAre` or `showTheDay` is called, so code that changes
 * LIGHTSOUT has to call the former for the pictures to follow.
 */
#include "chapter3/apartments/building.hpp"

#include "chapter3/apartments/apartments.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"

#include "kit/road_drive.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "engine/assets.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/house.hpp"

#include <optional>

namespace chapter3 {

namespace {

constexpr double artScale = 6.75;

/// The front doors of the parked car: a strip across it where John stands to get in, from the
/// pavement behind it or from the road before it.
constexpr double doorWidth = 80, fromThePavement = 27, fromTheRoad = 54;

} // namespace

// ---- The car ------------------------------------------------------------------------------

void aptEXTjohnCar::created() {
    auto& w = world();
    sprite = spr_aptCar;
    xscale = yscale = artScale;
    frameSpeed = 0;
    depth = -y;
    if (ch3(w).PARKOUTSIDEAPTS == 1) {
        x = parkedX;
        y = parkedY;
        standParked();
        return;
    }
    arrival.driveIn(*this, path_aptEXT, pace);
}

// Reached once for each car: from `created` when the flag is already set, or from `step` at the
// end of the drive, after which the flag makes `step` return early. A second call would make a
// second trigger. Frame 1 also ends the lamps, which `draw` throws only on frame 0.
void aptEXTjohnCar::standParked() {
    frame = 1;
    world().create<aptCarTrig>(x, y).overTheFrontDoors(*this, doorWidth, fromThePavement,
                                                       fromTheRoad);
}

void aptEXTjohnCar::draw() {
    drawSelf();
    // Its first frame has the lamps lit, at its nose on the right, the car's origin standing
    // this far behind the nose and below the top of its picture.
    constexpr double originToNose = 16 * artScale, originBelowTop = 11 * artScale;
    // At a scale of 6.75 the offsets come to 108 and 74.25, so a car at x 300 throws its light
    // from x 408.
    if (frame == 0) kit::drawHeadlamps(*this, x + originToNose, y - originBelowTop, true);
}

void aptEXTjohnCar::step() {
    depth = -y;
    auto& w = world();
    if (ch3(w).PARKOUTSIDEAPTS == 1) return;
    // The flag is set only once the arrival reports its end; a visit broken off before that plays
    // the drive again.
    if (!arrival.step(*this, johnX, johnY)) return;
    ch3(w).PARKOUTSIDEAPTS = 1;
    standParked();
}

void aptCarTrig::created() {
    carTrig::created();
    canApproach = 0;
}
engine::RoomId aptCarTrig::room() const { return rm_APText; }
engine::Type aptCarTrig::prompt() const { return engine::Type::of<aptLeavePrompt>(); }

void aptLeavePrompt::drive() {
    auto& w = world();
    if (ch3(w).ALU == 1) shell::ZQ_gimmeCheev(w, "CHEEV_CH3_apts");
    auto& unlocks = shell::globals(w).unlocks;
    // Only a 0 is raised to 1, so another value already there is kept. The write comes after it to
    // include the change.
    if (unlocks.UNLOCK_SHADER3 == 0) unlocks.UNLOCK_SHADER3 = 1;
    shell::ZQ_writeUnlocks(w);
    w.goTo(rm_roadOutro);
}

// ---- The front ----------------------------------------------------------------------------

void APText::created() {
    sprite = spr_APText;
    xscale = yscale = artScale;
    frameSpeed = 0;
}

void APText::step() {
    const kit::Player* j = world().first<kit::Player>();
    // A smaller depth is drawn in front, so the front goes 5 nearer than John: with him at depth
    // -300 it takes -305. With no John, or with him at y 341 or lower in the room, it returns to
    // 0.
    depth = j && j->y < doorwayBelow ? j->depth - 5 : 0;
}

// ---- Candles ------------------------------------------------------------------------------

namespace {
// The fewest must stay at 1 or more: a draw of 0 would be counted down to -1 in the same step, and
// the test for 0 would then be missed.
constexpr int fewestSteps = 2, mostSteps = 15;
}

void candle::created() {
    if (!kept()) {
        destroy();
        return;
    }
    depth = 0;
    frameSpeed = 0;
    xscale = yscale = artScale;
    showLight();
    flicker = world().random().range(fewestSteps, mostSteps);
}

void candle::step() {
    showLight();
    // The new count is lowered in the step that draws it, so the flame changes exactly that many
    // steps later: a draw of 2 goes to 1, then 0, and the next step flips the frame.
    if (flicker == 0) {
        frame = frame >= 1 ? 0 : 1;
        flicker = world().random().range(fewestSteps, mostSteps);
    }
    --flicker;
}

void candle::showLight() { sprite = dark() ? spr_unlitCandle : spr_johnCandle; }

bool candle::dark() const { return ch3(world()).LIGHTSOUT == 1; }

bool candle_preLightsOut::kept() const { return ch3(world()).SEALACTIVATED == 1; }
bool candle_preLightsOut::dark() const {
    const auto rule = buildingDarkness()->cameraDarkness;
    // The hook may be unfilled, so the pointer is tested before the call; without it LIGHTSOUT
    // alone decides.
    return candle::dark() || (rule && rule(world()));
}
bool candle_sacrifice::kept() const { return ch3(world()).SACRIFICE == 1; }
// Any value but 0 keeps this one, where the other kinds ask for exactly 1.
bool candle_sealB::kept() const { return ch3(world()).SEAL_b != 0; }
bool candle_lightsOn::kept() const { return ch3(world()).LIGHTSON == 1; }

// ---- The maintenance door -----------------------------------------------------------------

namespace {
const kit::LockedDoorRow maintenanceDoor{
    .line = engine::Type::of<john_itslocked>(),
    .lineDepth = lineDepth,
    .hasKey = [](const engine::World& w) { return ch3(w).MAINTKEY == 1; },
    .open =
        [](engine::World& w) {
            // The key is spent and the door's flag set together; the flag is what keeps `mainDoor`
            // from standing, or making its barrier, on later visits.
            auto& s = ch3(w);
            s.MAINTKEY = 0;
            s.MAINTDOOR = 1;
            w.destroy<barrierUP>();
        },
    .sound = sfx_curtain};
} // namespace

void mainDoor::created() {
    kit::lockedDoor::created();
    auto& w = world();
    depth = -y;
    if (ch3(w).MAINTDOOR == 1) {
        destroy();
        return;
    }
    sprite = spr_mainDoor;
    xscale = yscale = artScale;
    frameSpeed = 0;
    // Made only past the check above, so an opened door leaves no barrier behind. From x 672 and
    // 222 wide it reaches 894, a little past both edges of the recess at 675 and 891.
    auto& shut = w.create<barrierUP>(barrierX, barrierY);
    shut.xscale = barrierWidth;
    shut.yscale = barrierHeight;
}

const kit::LockedDoorRow& mainDoor::row() const { return maintenanceDoor; }

// ---- The barrier of the dark --------------------------------------------------------------

bool potaBarrierStands(const engine::World& world) {
    const auto& s = ch3(world);
    return s.SACRIFICE == 1 && s.LIGHTSON == 0;
}

void CHIIIdemoPotaBarrier::created() {
    if (!potaBarrierStands(world())) {
        destroy();
        return;
    }
    sprite = spr_potaBarrier;
    xscale = yscale = artScale;
    depth = -y;
}

void potaThingy::created() {
    auto& w = world();
    if (!potaBarrierStands(w)) {
        // The web makes the same check for itself; taking it away here as well covers either order
        // of creation.
        w.destroy<CHIIIdemoPotaBarrier>();
        destroy();
        return;
    }
    sprite = spr_potaThingy;
    xscale = yscale = artScale;
    frameSpeed = breath;
    depth = -y;
}

// ---- What hangs before the lifts ----------------------------------------------------------

engine::SpriteId BEAUT_4F::picture() const { return spr_BEAUT_4Fceiling; }
engine::SpriteId BEAUT_DEMO1F::picture() const { return spr_BEAUT_DEMO1F; }

void BEAUT_DEMO1F::step() {
    // The base's step runs first, and `over()` is read after it. While John is under the lamp the
    // thing goes to -1950, in front of the lamp's -1900; otherwise it gets back the -y it was
    // created with.
    depthSwapDecor::step();
    const bool under = over();
    world().each<potaThingy>(
        [under](potaThingy& thing) { thing.depth = under ? thingOverTheLamp : -thing.y; });
}

// ---- A room's own picture -----------------------------------------------------------------

void roomArt::created() {
    // No dark frame is chosen here, so `lampsAsTheLightsAre` has to run after the pictures exist.
    sprite = picture();
    frameSpeed = 0;
    depth = roomDepth;
}

// ---- The fourth floor's corridor ----------------------------------------------------------

void BEAUT_4B::created() {
    sprite = spr_BEAUT_4B;
    frameSpeed = 0;
    depth = roomDepth;
    showTheDay();
}

void BEAUT_4B::showTheDay() {
    auto& w = world();
    const auto& s = ch3(w);
    // The words come with the sacrifice, and the lights go out only after it: the two dark
    // frames are the words' two.
    enum Frame { asItWas, english, japanese, englishInTheDark, japaneseInTheDark };
    const bool japaneseText = shell::globals(w).languages.ZQ_TEXTLANGUAGE == shell::japanese;
    // Without the sacrifice the plain frame stays even if the lights are out. With it, lights out
    // and Japanese text give frame 4, and lights on with any other language gives frame 1.
    if (s.SACRIFICE != 1)
        frame = asItWas;
    else if (s.LIGHTSOUT == 1)
        frame = japaneseText ? japaneseInTheDark : englishInTheDark;
    else
        frame = japaneseText ? japanese : english;
}

// ---- The lamps ----------------------------------------------------------------------------

namespace {
/// The frame of a picture that shows its place with the lights out, or none.
std::optional<int> darkFrame(const engine::World& w, engine::SpriteId picture) {
    // An unknown sprite and one without a "dark" cue both give none, and the caller then leaves
    // the frame alone.
    const auto* info = w.sprite(picture);
    if (!info) return std::nullopt;
    const auto cue = info->cues.find("dark");
    if (cue == info->cues.end()) return std::nullopt;
    return cue->second;
}
} // namespace

void lampsAsTheLightsAre(engine::World& world) {
    // Pictures with a dark frame go back to frame 0 when the lights are on, so calling this again
    // with the lights unchanged does no harm.
    const bool out = ch3(world).LIGHTSOUT == 1;
    if (auto* layer = world.layer("room"))
        if (const auto dark = darkFrame(world, layer->sprite)) layer->frame = out ? *dark : 0;
    world.each<roomArt>([&](roomArt& art) {
        if (const auto dark = darkFrame(world, art.sprite)) art.frame = out ? *dark : 0;
    });
    // This corridor is not a `roomArt` and has two dark frames, one for each language, so it
    // chooses its own.
    world.each<BEAUT_4B>([](BEAUT_4B& corridor) { corridor.showTheDay(); });
}

VORSA_OBJECT(aptEXTjohnCar);
VORSA_OBJECT(aptCarTrig);
VORSA_OBJECT(aptLeavePrompt);
VORSA_OBJECT(APText);
VORSA_OBJECT(candle);
VORSA_OBJECT(candle_preLightsOut);
VORSA_OBJECT(candle_sacrifice);
VORSA_OBJECT(candle_sealB);
VORSA_OBJECT(candle_lightsOn);
VORSA_OBJECT(mainDoor);
VORSA_OBJECT(CHIIIdemoPotaBarrier);
VORSA_OBJECT(BEAUT_4B);
VORSA_OBJECT(potaThingy);
VORSA_OBJECT(BEAUT_4F);
VORSA_OBJECT(BEAUT_DEMO1F);
VORSA_OBJECT(roomArt);

} // namespace chapter3
