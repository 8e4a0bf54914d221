/*
 * Plays a fixed chain of full-screen pictures from one table of rows. tripInit waits out the fade
 * in and makes the first picture; from there one tripSlide at a time sounds, shivers, judges its
 * own end from its row and makes its successor. On two rows the chain first leaves for another
 * room, and the successor waits in the kept trip room. The last row and the skip both lead to
 * tripFinish, which shows the caption, sends John on and releases him. Types and rows are tied
 * together only by index, so the table, slideType and the numbers in the header have to agree.
 */
#include "chapter3/trip/trip.hpp"

#include "chapter3/house/house.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/trip.hpp"

#include <array>

namespace chapter3 {

namespace {

/// The attic house of the last night, where the trip lets John go.
constexpr engine::RoomId lastNightsAttic{"rm_FB4_ATTIC_entrance"};
/// The sounds of the drive home on the third day, which that night plays to.
constexpr int lastNightGroup = 13;
/// The caption: the chapter's line, low on the screen.
constexpr int captionLine = 112;
// captionRight is no margin: it is added to a quarter of the room's width. In a room 1920 wide the
// words are centred on 480 + 60 = 540.
constexpr double captionY = 984, captionRight = 60;
constexpr int musicPriority = 2, effectPriority = 10;

// A row's place here is the index its TripSlide type carries, so a row put in or moved means
// renumbering those types and reordering slideType too. Fields left out take the defaults of
// SlideRow: depth -5000, one frame a step, and an end at the last frame.
constexpr SlideRow rows[tripSlides] = {
    {.picture = spr_CINE_TRIP_lilBlackSpot,
     .depth = -4000,
     .steps = 75,
     .startsMusic = true,
     .dropsSpeck = true},
    {.picture = spr_CINE_TRIP_KoP_blackHat, .speed = 0.25, .steps = 60},
    {.picture = spr_CINE_TRIP_creepyChurch, .speed = 0.5},
    {.picture = spr_CINE_TRIP_KoP_flag, .steps = 30},
    {.picture = spr_CINE_TRIP_trees1, .speed = 0.5},
    {.picture = spr_CINE_TRIP_KoP_fossil},
    {.picture = spr_CINE_TRIP_trees2, .speed = 0.5, .interlude = rm_FB4_ATTIC_boss},
    {.picture = spr_CINE_TRIP_KoP_salmon, .depth = -4000, .speed = 0.5},
    {.picture = spr_CINE_TRIP_effigies, .depth = -4000, .steps = 45},
    {.picture = spr_CINE_TRIP_KoP_whale, .depth = -4000, .speed = 0.5},
    {.picture = spr_CINE_TRIP_effigiesJohnLisa, .depth = -4000, .steps = 38},
    {.picture = spr_CINE_TRIP_KoP_buttefly,
     .depth = -4000,
     .cueSound = sfx_TRIP_butterfly,
     .cueFrame = everyFrame},
    {.picture = spr_CINE_TRIP_JohnRunning},
    {.picture = spr_TRIP_kingOnThrone, .depth = -4000, .reddens = true, .fromBottom = true},
    {.picture = spr_TRIP_blindMan, .depth = -4000, .reddens = true, .fromBottom = true},
    {.picture = spr_TRIP_richMan, .depth = -4000, .reddens = true, .fromBottom = true},
    {.picture = spr_CINE_TRIP_KoP_skeleton, .depth = -4000, .reddens = true, .fromBottom = true},
    {.picture = spr_TRIP_doorToGary, .depth = -4000, .steps = 45},
    {.picture = spr_CINE_TRIP_JohnCoverEyes1,
     .cueSound = sfx_TRIP_hands,
     .cueFrame = 2,
     .interlude = rm_FB4_ATTIC_boss1},
    {.picture = spr_CINE_TRIP_JohnCoverEyes2, .cueSound = sfx_TRIP_hands, .cueFrame = 11},
    {.picture = spr_TRIP_doorToGary2, .depth = -4000, .steps = 45},
    {.picture = spr_CINE_TRIP_Unspeakable,
     .onArrival = sfx_TRIP_UnspeakableGarble,
     .alsoOnArrival = sfx_TRIP_UnspeakableRoar,
     .fadeMs = 2500,
     .rumbles = true},
    {.picture = spr_CINE_TRIP_KoP_fox},
    {.picture = spr_CINE_KoP_blackWingedGull, .steps = 45, .last = true},
};

// Turns a row number into the type to create, in the same order as rows. The list is built once,
// on the first call. The index is not checked, so callers must stay within 0 to 23.
engine::Type slideType(int index) {
    static const std::array<engine::Type, tripSlides> types{
        engine::Type::of<CINE_TRIP_lilBlackSpot>(),
        engine::Type::of<CINE_TRIP_KoP_blackHat>(),
        engine::Type::of<CINE_TRIP_creepyChurch>(),
        engine::Type::of<CINE_TRIP_KoP_flag>(),
        engine::Type::of<CINE_TRIP_trees1>(),
        engine::Type::of<CINE_TRIP_KoP_fossil>(),
        engine::Type::of<CINE_TRIP_trees2>(),
        engine::Type::of<CINE_TRIP_KoP_salmon>(),
        engine::Type::of<CINE_TRIP_effigies>(),
        engine::Type::of<CINE_TRIP_KoP_whale>(),
        engine::Type::of<CINE_TRIP_effigiesJohnLisa>(),
        engine::Type::of<CINE_TRIP_KoP_buttefly>(),
        engine::Type::of<CINE_TRIP_JohnRunning>(),
        engine::Type::of<TRIP_kingOnThrone>(),
        engine::Type::of<TRIP_blindMan>(),
        engine::Type::of<TRIP_richMan>(),
        engine::Type::of<CINE_TRIP_KoP_skeleton>(),
        engine::Type::of<TRIP_doorToGary>(),
        engine::Type::of<CINE_TRIP_JohnCoverEyes1>(),
        engine::Type::of<CINE_TRIP_JohnCoverEyes2>(),
        engine::Type::of<TRIP_doorToGary2>(),
        engine::Type::of<CINE_TRIP_Unspeakable>(),
        engine::Type::of<CINE_TRIP_KoP_fox>(),
        engine::Type::of<CINE_KoP_blackWingedGull>(),
    };
    return types[static_cast<std::size_t>(index)];
}

/// The trip room: John stays held out of sight through it all, also when a save brings him
/// back to it.
const engine::RoomStart tripRoom{rm_CINE_theTrip1, [](engine::World& w) {
                                     shell::views(w);
                                     // John is released again in tripFinish::step, which both the
                                     // last picture and the skip lead to.
                                     ZQ_freezeJohn(w, true);
                                     w.create<pauseHANDLER>(0, 0);
                                     w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
                                 }};

/// The screen filter shudders while the trip is on the screen.
bool tripOnScreen(const engine::World& w) { return w.exists<TRIPDADDY>(); }
// The test goes by TRIPDADDY, so the filter rests while tripInit counts and while tripFinish shows
// its words, as neither derives from it.
const shell::Fill tripScares{areaScares(), &tripOnScreen};

} // namespace

std::span<const SlideRow> slideRows() { return rows; }

// ---- The start ---------------------------------------------------------------------------------

void tripInit::step() {
    // The pictures come on the 60th step. destroy() below ends the count, so the chain is started
    // once.
    if (++t < firstAt) return;
    auto& w = world();
    w.create<CINE_TRIP_lilBlackSpot>(0, 0);
    w.create<CINE_TRIP_lilBlackSpot1>(w.roomWidth(), 0);
    destroy();
}

// ---- The pictures ------------------------------------------------------------------------------

void tripSlide::created() {
    // Everything that differs between pictures is read from the row, so one body serves all the
    // types. It runs inside next() of the picture before, or inside tripInit::step for the first.
    auto& w = world();
    const SlideRow& s = row();
    sprite = s.picture;
    frame = 0;
    xscale = yscale = scale;
    frameSpeed = s.speed;
    depth = s.depth;
    t = 0;
    // True when next() has already asked for the attic; step() then winds the picture back to its
    // first frame. This is why next() calls goTo before it creates the picture.
    waitsForReturn_ = w.leavingRoom();
    armSkip();
    if (s.startsMusic) w.sound().play(bgm_CH3_TheTrip, false, musicPriority);
    if (s.onArrival.valid()) {
        // The voice is kept because the fade belongs to this one playing of the sound. A row with
        // fadeMs of 2500 starts at full gain and sinks to nothing over two and a half seconds,
        // while alsoOnArrival is left at its own level.
        const auto v = w.sound().play(s.onArrival, false, effectPriority);
        if (s.fadeMs > 0) w.sound().setGain(v, 0, s.fadeMs);
        cameWith(v);
    }
    if (s.alsoOnArrival.valid()) w.sound().play(s.alsoOnArrival, false, effectPriority);
    if (s.rumbles) w.create<shell::ZQ_rumbleFade>(0, 0);
}

void tripSlide::destroyed() {
    // Runs however the picture ends, by next() or by the skip, so the pad does not go on shaking
    // after it.
    if (row().rumbles) shell::ZQ_rumble(world(), 0);
}

void tripSlide::step() {
    auto& w = world();
    // The order matters: tripFinish is not a TRIPDADDY and so outlives the destroy, which takes
    // the speck and this very picture. The return keeps the rest of the step from running on a
    // picture that has ended and bringing on another.
    if (skipHeld()) {
        shell::ZQ_rumble(w, 0);
        w.sound().stopAll();
        w.create<tripFinish>(0, 0);
        w.destroy<TRIPDADDY>();
        return;
    }
    const SlideRow& s = row();
    // A picture made as the attic breaks in waits in the kept room: it starts on its first
    // frame once John is back.
    if (waitsForReturn_) {
        waitsForReturn_ = false;
        frame = 0;
    }
    ++t;
    // The shiver is added to the fixed scale afresh each step, so it never builds up.
    yscale = scale + w.random().real(shiver);
    // The frame is cut to a whole number before it is compared, so a cue sounds on each step that
    // shows that frame: once at speed 1, twice at speed 0.5. The rows with a cue frame run at
    // speed 1.
    if (s.cueSound.valid() && (s.cueFrame == everyFrame || static_cast<int>(frame) == s.cueFrame))
        w.sound().play(s.cueSound, false, effectPriority);
    // One of three ends applies, tried in this order: reddening, a count of steps, the last frame.
    // A row that reddens ignores its steps.
    bool over = false;
    if (s.reddens) {
        // Green and blue fall from 255 by 10 a step: 5 is left after 25 steps, and the 26th ends
        // the picture.
        g -= reddening;
        b -= reddening;
        colour = rgb(r, g, b);
        over = g <= 0;
    } else if (s.steps > 0) {
        over = t >= s.steps;
    } else {
        const auto* info = w.sprite(sprite);
        // Frames count from 0, so a picture of 10 frames is over once frame reaches 9. With no
        // sprite information it counts as one frame and ends at once, so the chain goes on.
        over = frame >= (info ? info->frames : 1) - 1;
    }
    if (over) next();
}

void tripSlide::next() {
    auto& w = world();
    const SlideRow& s = row();
    if (s.dropsSpeck) w.destroy<CINE_TRIP_lilBlackSpot1>();
    // Has to return before the lines below, since index() + 1 would be 24 here and rows ends at
    // 23.
    if (s.last) {
        w.create<tripFinish>(0, 0);
        destroy();
        return;
    }
    const int after = index() + 1;
    // The height comes from the row of the picture being made, not from the one that is ending.
    const double atY = rows[after].fromBottom ? w.roomHeight() : 0;
    if (s.interlude.valid()) {
        // The next picture waits in the trip room, which is kept until John comes back.
        w.setRoomPersistent(true);
        // The room is marked as kept before it is left, and the new picture is made after goTo, so
        // that its created() sees the room being left and waits.
        w.goTo(s.interlude);
        w.create(slideType(after), 0, atY);
        destroy();
        return;
    }
    w.create(slideType(after), 0, atY);
    destroy();
}

void CINE_TRIP_lilBlackSpot1::created() {
    sprite = spr_CINE_TRIP_lilBlackSpot1;
    xscale = yscale = tripSlide::scale;
    // In front of the first picture, whose depth is -4000.
    depth = -4100;
}

void CINE_TRIP_lilBlackSpot1::step() {
    yscale = tripSlide::scale + world().random().real(tripSlide::shiver);
    // The first picture lasts 75 steps, so the speck moves nine times, at steps 8 to 72, and
    // drifts 72 px in all.
    if (++i % every == 0) x += drift;
}

// ---- The words after ---------------------------------------------------------------------------

void tripFinish::created() {
    auto& w = world();
    // Taken as the words appear, 45 steps before the move to the attic that needs these sounds.
    takeAudioGroup(w, lastNightGroup);
    // Nothing of the trip waits for a return: the room begins afresh if it is ever come to again.
    w.setRoomPersistent(false);
}

void tripFinish::step() {
    if (++t < lasts) return;
    auto& w = world();
    w.sound().stopAll();
    goOnToComing(w, lastNightsAttic);
    // John is placed by hand at the spot in the attic before he is let go; until then he is still
    // frozen from the trip room.
    w.each<john>([](john& j) {
        j.x = arriveX;
        j.y = arriveY;
    });
    ZQ_unfreezeJohn(w);
    destroy();
}

void tripFinish::draw() {
    auto& w = world();
    auto& text = drawText(shell::textFont(w),
                          shell::lineBreaks(shell::LOC_gimmeDialogueText(w, 3, captionLine)),
                          w.roomWidth() * 0.25 + captionRight, captionY);
    text.halign = engine::HAlign::centre;
    text.colour = tripCaptionColour;
}

VORSA_OBJECT(TRIPDADDY);
VORSA_OBJECT(tripInit);
VORSA_OBJECT(tripSlide);
VORSA_OBJECT(CINE_TRIP_lilBlackSpot);
VORSA_OBJECT(CINE_TRIP_KoP_blackHat);
VORSA_OBJECT(CINE_TRIP_creepyChurch);
VORSA_OBJECT(CINE_TRIP_KoP_flag);
VORSA_OBJECT(CINE_TRIP_trees1);
VORSA_OBJECT(CINE_TRIP_KoP_fossil);
VORSA_OBJECT(CINE_TRIP_trees2);
VORSA_OBJECT(CINE_TRIP_KoP_salmon);
VORSA_OBJECT(CINE_TRIP_effigies);
VORSA_OBJECT(CINE_TRIP_KoP_whale);
VORSA_OBJECT(CINE_TRIP_effigiesJohnLisa);
VORSA_OBJECT(CINE_TRIP_KoP_buttefly);
VORSA_OBJECT(CINE_TRIP_JohnRunning);
VORSA_OBJECT(TRIP_kingOnThrone);
VORSA_OBJECT(TRIP_blindMan);
VORSA_OBJECT(TRIP_richMan);
VORSA_OBJECT(CINE_TRIP_KoP_skeleton);
VORSA_OBJECT(TRIP_doorToGary);
VORSA_OBJECT(CINE_TRIP_JohnCoverEyes1);
VORSA_OBJECT(CINE_TRIP_JohnCoverEyes2);
VORSA_OBJECT(TRIP_doorToGary2);
VORSA_OBJECT(CINE_TRIP_Unspeakable);
VORSA_OBJECT(CINE_TRIP_KoP_fox);
VORSA_OBJECT(CINE_KoP_blackWingedGull);
VORSA_OBJECT(CINE_TRIP_lilBlackSpot1);
VORSA_OBJECT(tripFinish);

} // namespace chapter3
