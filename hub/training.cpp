/*
 * Runs the two training rooms. In the first, TUT_john and CH1_treat share the count CH1_HASTREAT:
 * each take raises it, the next treat places itself by it, and at three the second room opens.
 * There CH1_demon waits for a shining cross, is cleansed three times, and when destroyed sets the
 * alarm that makes John leave. Touching the exit calls the same leave(), and CH1_trainingHANDLER
 * picks its words by room.
 */
#include "hub/training.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "engine/timeline.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/hub/pictures.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/hub/sprites.hpp"

namespace hub {

VORSA_OBJECT(TUT_john);
VORSA_OBJECT(CH1_treat);
VORSA_OBJECT(CH1_demon);
VORSA_OBJECT(CH1_trainingHANDLER);
VORSA_OBJECT(ZQ_trainingExit);
VORSA_OBJECT(CH1_trainingarena);

namespace {

using chapter1::ch1;
constexpr double artScale = 6.75;
constexpr double demonRumble = 0.5;
constexpr engine::Colour red = 255, white = 0xFFFFFF;
constexpr int treatsInTheLesson = 3;
constexpr int lessonOverDelay = 30;

/// The lesson's words on each room: a title, what to do, how, and the way out.
struct Words {
    int what, how, wayOut;
};
constexpr int titleLine = 90;
constexpr Words walkingWords{135, 136, 137}, crossWords{138, 139, 140};

void setFade(engine::World& w, double opacity) {
    // Does nothing when no fade object stands.
    w.each<chapter1::CH1_fadey>([&](chapter1::CH1_fadey& f) { f.alpha = opacity; });
}

/// The first room comes up out of black, as chapter 1's rooms do.
const engine::Timeline<CH1_trainingHANDLER> tl_CH1_fadein{
    "tl_CH1_fadein",
    {
        {0, [](CH1_trainingHANDLER& h) { h.world().create<chapter1::CH1_fadey>(0, 0, -9000); }},
        {5, [](CH1_trainingHANDLER& h) { setFade(h.world(), 0.6); }},
        {10, [](CH1_trainingHANDLER& h) { setFade(h.world(), 0.3); }},
        {15, [](CH1_trainingHANDLER& h) { setFade(h.world(), 0); }},
        {20, [](CH1_trainingHANDLER& h) { h.world().destroy<chapter1::CH1_fadey>(); }},
    }};

/// The lesson's rooms have no start code of their own but the views.
const engine::RoomStart firstLesson{rm_CH1_training00, [](engine::World& w) { shell::views(w); }};
const engine::RoomStart secondLesson{rm_CH1_training01, [](engine::World& w) { shell::views(w); }};

} // namespace

// ---- The trainee -----------------------------------------------------------------------------

/// He walks as John does in chapter 1's rooms, and nothing in the lesson can kill him.
const kit::PlayerRules& TUT_john::rules() const {
    static const kit::PlayerRules trainee{.facings = chapter1::johnFacings(),
                                          .walls = engine::Type::of<chapter1::CH1_COLL>(),
                                          .blocked = &chapter1::CH1_coldircheck};
    return trainee;
}

void TUT_john::created() {
    lastdir = spr_CH1_johnDOWN;
    sprite = spr_CH1_johnDOWN;
    frameSpeed = 0;
    walkspeed = 10;
    cyclelim = 4;
}

void TUT_john::step() {
    // Walking comes before stopAtWalls(), which has to deal with the position the step has just
    // reached.
    walkOn(true);
    depth = -y;
    stopAtWalls();
}

void TUT_john::alarm(int n) {
    if (n == lessonOverAlarm) leave();
}

void TUT_john::touch(CH1_treat&) {
    // The count goes up before the new treat is made, because CH1_treat::created() reads it to
    // choose a place. The position given here lasts only for counts without a place of their own:
    // after the first take the count is 1 and the treat moves to (384, 320).
    ++ch1(world()).CH1_HASTREAT;
    world().create<CH1_treat>(x, y);
}

void TUT_john::touch(ZQ_trainingExit&) { leave(); }

void TUT_john::leave() {
    auto& w = world();
    w.destroy<kit::Cross>();
    w.goTo(rm_ZQ_mainMenu);
    destroy();
}

// ---- Treats ----------------------------------------------------------------------------------

void CH1_treat::created() {
    depth = 10;
    sprite = spr_CH1_treat;
    auto& w = world();
    switch (ch1(w).CH1_HASTREAT) {
    case 0:
        x = 1024;
        y = 512;
        break;
    case 1:
        x = 384;
        y = 320;
        break;
    case 2:
        x = w.roomWidth() / 2.0;
        y = w.roomHeight() / 2.0 - 30;
        break;
    default: // the last one stays where it was taken
        break;
    }
}

void CH1_treat::touch(TUT_john&) {
    play(sfx_CH1_itempickup);
    // Relies on TUT_john::touch having raised the count for this same contact: the third take
    // makes it 3 and opens the second room. After the first and second takes this treat goes, and
    // the one John created stands in its stead.
    if (ch1(world()).CH1_HASTREAT == treatsInTheLesson)
        world().goTo(rm_CH1_training01);
    else
        destroy();
}

// ---- The demon -------------------------------------------------------------------------------

void CH1_demon::created() {
    sprite = spr_CH1_demon;
    frameSpeed = 0;
    depth = -y;
}

void CH1_demon::step() {
    auto& w = world();
    // While deathAnim is 1 the demon dissolves and the cross is not looked at. It faces one way,
    // since xscale is held at 1, and the turning count waits.
    if (deathAnim == 1) {
        shell::ZQ_rumble(w, demonRumble);
        invincible = 1;
        frameSpeed = 1;
        xscale = 1;
        // The first two times the demon moves to a new place and goes back to standing, so it must
        // be lit again there. The third time it is destroyed, and the return keeps the rest of the
        // step from running on it.
        if (frame >= cleansedFrame) {
            ++cleansed;
            frame = 0;
            deathAnim = 0;
            if (cleansed == 1) {
                x = 864;
                y = 480;
            } else if (cleansed == 2) {
                x = 1088;
                y = 636;
            } else {
                shell::ZQ_rumble(w, 0);
                destroy();
                return;
            }
        }
    } else {
        shell::ZQ_rumble(w, 0);
        frame = 0;
        frameSpeed = 0;
        invincible = 0;
        // Counts idle steps only: the sixth brings framecycle to 6, which flips the picture and
        // starts the count again.
        if (++framecycle >= turnEvery) {
            framecycle = 0;
            xscale = -xscale;
        }
        if (kit::Cross* cross = touching<kit::Cross>(); cross && cross->shines()) {
            // Skips the cry if it is still sounding, so that it does not overlap itself.
            if (!w.sound().playing(sfx_CH1_demon)) play(sfx_CH1_demon);
            cross->lit = 0; // each cleansing wants a fresh press of the cross
            deathAnim = 1;
        }
    }
    // Set last so that a move made in this step counts at once: at y 636 the depth becomes -636.
    depth = -y;
}

// Stops the rumble, then gives John 30 steps before his alarm calls leave(). With no TUT_john in
// the world, nothing is set.
void CH1_demon::destroyed() {
    shell::ZQ_rumble(world(), 0);
    world().each<TUT_john>(
        [](TUT_john& j) { j.alarms[TUT_john::lessonOverAlarm] = lessonOverDelay; });
}

// ---- The lesson's words, the way out and the fence ------------------------------------------

void CH1_trainingHANDLER::created() {
    // The second room gets no fade, only its words.
    if (world().room() == rm_CH1_training00) startTimeline(tl_CH1_fadein);
}

void CH1_trainingHANDLER::draw() {
    auto& w = world();
    const auto& words = w.room() == rm_CH1_training00 ? walkingWords : crossWords;
    const auto font = shell::textFont(w);
    const double width = w.roomWidth();
    // atX is the edge or middle that the alignment refers to, so the right-aligned way out ends 32
    // short of the room's width.
    const auto say = [&](int line, double atX, double atY, engine::HAlign align,
                         engine::Colour tint) {
        auto& text = drawText(font, shell::lineBreaks(shell::LOC_gimmeUIText(w, line)), atX, atY);
        text.halign = align;
        text.colour = tint;
    };
    say(titleLine, width / 2, 32, engine::HAlign::centre, red);
    say(words.what, width / 2, 122, engine::HAlign::centre, white);
    say(words.how, 32, 832, engine::HAlign::left, white);
    say(words.wayOut, width - 32, 952, engine::HAlign::right, white);
}

void ZQ_trainingExit::created() {
    sprite = spr_ZQ_trainingExit;
    xscale = yscale = artScale;
}

void CH1_trainingarena::created() {
    sprite = spr_CH1_trainingarena;
    // John and the demon use -y as their depth, so the fence stays in front of them as long as y
    // is below 1000.
    depth = -1000;
}

} // namespace hub
