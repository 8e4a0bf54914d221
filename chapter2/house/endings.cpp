/*
 * Plays the three endings: two drives told in timed spoken lines, and a walk in the yard that
 * closes with a cinematic. In a drive the handler waits for the opening fade, then runs a timeline
 * whose last moment sets the car off; vehicles leaving on the left bring the fade to black, and
 * once that has run out the handler goes to the end screen. In the yard each figure calls up the
 * next: John stops and the creature descends, the creature stops and the cinematic begins. The
 * skipper, made as each room opens, can cut any of this short.
 */
#include "chapter2/house/endings.hpp"

#include "chapter2/moments.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/tunes.hpp"

#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter2/house.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"

#include <array>

namespace chapter2 {

namespace {

constexpr double fadeOutMs = 3000;
constexpr double unspeakableX = 648, unspeakableY = -400, unspeakableScale = 7;

/// Where each of John's lines begins on the drive, and (last) the moment after them; each
/// leaves the take of its own language time to finish before the next.
constexpr std::array<int, 11> ending01English{0, 81, 166, 247, 310, 367, 463, 539, 597, 654, 706};
// The slots match the English table one for one: the fifth line begins at 310 there and at 366
// here.
constexpr std::array<int, 11> ending01Japanese{0, 84, 173, 261, 366, 430, 523, 605, 659, 734, 781};
// Six line starts, then two closing moments: the last line goes at 406 and the car sets off at
// 430, leaving 24 steps of silence.
constexpr std::array<int, 8> ending02English{0, 85, 154, 220, 295, 347, 406, 430};
constexpr std::array<int, 8> ending02Japanese{0, 96, 178, 256, 336, 381, 427, 450};

// The line to remove is named by its exact type, so putting a new line into a timeline also means
// changing the Previous of the entry after it.
template <class Handler, class Next, class Previous> void nextLine(Handler& h) {
    h.template create<Next>(0, 0, lineDepth);
    h.world().template destroy<Previous>();
}
template <class Handler, class Line> void firstLine(Handler& h) {
    h.template create<Line>(0, 0, lineDepth);
}
template <class Handler, class Last> void lastLineGoes(Handler& h) {
    h.world().template destroy<Last>();
}
// The rest of the drive hangs on this: without a car in the room nothing leads to the fade to
// black, and the drive would end only by a skip.
template <class Handler> void carSetsOff(Handler& h) {
    h.world().template each<CH2_endingCar>([](CH2_endingCar& c) { c.start(); });
}

using H1 = CH2_ending01HANDLER;
using H2 = CH2_ending02HANDLER;

// The table is a template argument with its length in the type, so a table of the wrong size does
// not compile, and one list of moments serves both languages.
template <const std::array<int, 11>& At> engine::Timeline<H1> ending01(std::string_view name) {
    return {name,
            {
                {At[0], &firstLine<H1, CH2_johnEnding01_01>},
                {At[1], &nextLine<H1, CH2_johnEnding01_02, CH2_johnEnding01_01>},
                {At[2], &nextLine<H1, CH2_johnEnding01_03, CH2_johnEnding01_02>},
                {At[3], &nextLine<H1, CH2_johnEnding01_04, CH2_johnEnding01_03>},
                {At[4], &nextLine<H1, CH2_johnEnding01_05, CH2_johnEnding01_04>},
                {At[5], &nextLine<H1, CH2_johnEnding01_06, CH2_johnEnding01_05>},
                {At[6], &nextLine<H1, CH2_johnEnding01_07, CH2_johnEnding01_06>},
                {At[7], &nextLine<H1, CH2_johnEnding01_08, CH2_johnEnding01_07>},
                {At[8], &nextLine<H1, CH2_johnEnding01_09, CH2_johnEnding01_08>},
                {At[9], &nextLine<H1, CH2_johnEnding01_10, CH2_johnEnding01_09>},
                {At[10],
                 [](H1& h) {
                     // Here the last line's end and the car's start share one moment, 706 in
                     // English; the second drive keeps them apart.
                     lastLineGoes<H1, CH2_johnEnding01_10>(h);
                     carSetsOff(h);
                 }},
            }};
}

template <const std::array<int, 8>& At> engine::Timeline<H2> ending02(std::string_view name) {
    return {name,
            {
                {At[0], &firstLine<H2, CH2_johnEnding02_01>},
                {At[1], &nextLine<H2, CH2_johnEnding02_02, CH2_johnEnding02_01>},
                {At[2], &nextLine<H2, CH2_johnEnding02_03, CH2_johnEnding02_02>},
                {At[3], &nextLine<H2, CH2_johnEnding02_04, CH2_johnEnding02_03>},
                {At[4], &nextLine<H2, CH2_johnEnding02_05, CH2_johnEnding02_04>},
                {At[5], &nextLine<H2, CH2_johnEnding02_06, CH2_johnEnding02_05>},
                {At[6], &lastLineGoes<H2, CH2_johnEnding02_06>},
                {At[7], &carSetsOff<H2>},
            }};
}

void openDrive(engine::World& w, engine::SoundId tune) {
    shell::views(w);
    w.sound().play(tune, false);
    w.create<CH2_fadeFromBlack>(0, 0);
    // The test keeps a second skipper from being made beside one that already exists.
    if (!w.exists<CH2_endingSkipper>()) w.create<CH2_endingSkipper>(0, 0);
}

const engine::RoomStart ending01Room{rm_CH2_ending01,
                                     [](engine::World& w) { openDrive(w, tunes_CH2_ending01); }};
const engine::RoomStart ending02Room{rm_CH2_ending02,
                                     [](engine::World& w) { openDrive(w, tunes_CH2_ending02); }};
const engine::RoomStart ending03Room{rm_CH2_ending03, [](engine::World& w) {
                                         shell::views(w);
                                         if (!w.exists<CH2_pauseHANDLER>())
                                             w.create<CH2_pauseHANDLER>(0, 0);
                                         // A tune still playing on arrival is faded to nothing
                                         // over three seconds. The yard's own tune waits until
                                         // John has stopped.
                                         if (w.sound().playing(tunes_CH1_endDemo))
                                             w.sound().setGain(tunes_CH1_endDemo, 0, fadeOutMs);
                                         w.create<CH2_fadeFromBlack>(0, 0);
                                         if (!w.exists<CH2_endingSkipper>())
                                             w.create<CH2_endingSkipper>(0, 0);
                                     }};

/// The end of an ending that was watched to its close.
void watchedToTheEnd(engine::World& w) {
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2_anyEnding");
    CH2_openPrologue(w);
    w.goTo(rm_CH2_gameOver);
}

} // namespace

// The tables are constexpr, so they already hold their values when these timelines are built from
// them at start-up.
const engine::Timeline<H1> tl_CH2_ending01 = ending01<ending01English>("tl_CH2_ending01");
const engine::Timeline<H1> tl_JP_CH2_ending01 = ending01<ending01Japanese>("tl_JP_CH2_ending01");
const engine::Timeline<H2> tl_CH2_ending02 = ending02<ending02English>("tl_CH2_ending02");
const engine::Timeline<H2> tl_JP_CH2_ending02 = ending02<ending02Japanese>("tl_JP_CH2_ending02");

void CH2_openPrologue(engine::World& w) {
    auto& u = shell::globals(w).unlocks;
    // Any value but 0 is left as it is, so the several paths that call this write the unlocks only
    // on the first opening.
    if (u.UNLOCK_CH2P != 0) return;
    u.UNLOCK_CH2P = 1;
    shell::ZQ_writeUnlocks(w);
}

// ---- The drives --------------------------------------------------------------------------------

void CH2_endingHANDLER::step() {
    auto& w = world();
    // tlTrig lets the timeline start once only. While the opening fade still counts down the step
    // returns early; with no fade in the room the drive begins at once.
    if (tlTrig == 0) {
        const auto* fade = first<CH2_fadeFromBlack>();
        if (fade && fade->count > 0) return;
        tlTrig = 1;
        startTimeline(drive(shell::globals(w).languages.ZQ_VOICELANGUAGE == shell::japanese));
    }
    // The fade to black is made only after the vehicles have gone, so for most of the drive there
    // is none to find and this test fails.
    if (const auto* black = first<CH2_fadeToBlack>(); black && black->count <= 0)
        watchedToTheEnd(w);
}

const engine::TimelineBase& CH2_ending01HANDLER::drive(bool japaneseVoices) const {
    return japaneseVoices ? tl_JP_CH2_ending01 : tl_CH2_ending01;
}
const engine::TimelineBase& CH2_ending02HANDLER::drive(bool japaneseVoices) const {
    return japaneseVoices ? tl_JP_CH2_ending02 : tl_CH2_ending02;
}

void CH2_endingCar::created() {
    // John's own car, as on Larch Road, driving with its lamps lit.
    sprite = spr_CH1_car;
    frame = 1;
    frameSpeed = 0;
    depth = -y;
}

void CH2_endingCar::step() {
    // The car drives left, so x falls until it passes the line. What follows runs once, because
    // the car destroys itself at the end.
    if (x >= goneLeftOf) return;
    auto& w = world();
    if (w.room() == rm_CH2_ending01 && !w.exists<CH2_fadeToBlack>())
        w.create<CH2_fadeToBlack>(0, 0);
    // In the second drive the car makes no fade. It sends the bronco after it, and the bronco's
    // own step brings the fade when it has left in turn.
    if (w.room() == rm_CH2_ending02)
        w.each<CH2_bronco>([](CH2_bronco& b) {
            b.started = true;
            b.setHspeed(CH2_endingCar::drivePace);
        });
    destroy();
}

void CH2_bronco::created() {
    sprite = spr_CH2_bronco;
    frameSpeed = 0;
    depth = -y;
}

void CH2_bronco::step() {
    // Until the car has started it, the bronco's position is not looked at, so a waiting bronco
    // cannot end the drive.
    if (!started || x >= CH2_endingCar::goneLeftOf) return;
    if (!exists<CH2_fadeToBlack>()) create<CH2_fadeToBlack>(0, 0);
    destroy();
}

void CH2_treeSpawn::alarm(int n) {
    // The inherited alarm runs first, so that trees standing still after it are caught by the loop
    // below. Trees already moving keep their motion.
    CH1_treeSpawn::alarm(n);
    each<kit::CH1_tree>([](kit::CH1_tree& t) {
        if (t.speed() == 0) t.setMotion(kit::CH1_tree::drivePace, 0);
    });
}

// ---- The yard ----------------------------------------------------------------------------------

void CH2_ending03John::created() {
    sprite = spr_CH2_johnUP;
    frameSpeed = 0.25;
    depth = -y;
    setVspeed(-walkPace);
}

void CH2_ending03John::step() {
    depth = -y;
    // He walks up the screen, so y shrinks towards the stopping line. The flag makes the tune and
    // the creature below a matter of one step.
    if (stopped || y > stopsAtY) return;
    stopped = true;
    setVspeed(0);
    frameSpeed = 0;
    frame = 0;
    auto& w = world();
    if (!w.sound().playing(tunes_CH2_ending03)) w.sound().play(tunes_CH2_ending03, false);
    if (!w.exists<CH2_unspeakable>()) w.create<CH2_unspeakable>(unspeakableX, unspeakableY);
}

void CH2_unspeakable::created() {
    sprite = spr_CH2_unspeakable;
    xscale = yscale = unspeakableScale;
    frameSpeed = 0.125;
    setVspeed(descentPace);
    depth = -2000;
}

void CH2_unspeakable::step() {
    // moving() serves as the state here: the countdown does not begin until the descent is over,
    // and endingScare reads the same thing.
    if (moving()) {
        if (y < stopsAtY) return;
        // A step of the descent can carry it past the line, so it is set back exactly onto it.
        y = stopsAtY;
        setVspeed(0);
        return;
    }
    // From 2, one step leaves 1 and returns; the next reaches 0, falls through and creates the
    // cinematic. The -1 set then fails both tests, so it is never created twice.
    if (countdown > 0 && --countdown > 0) return;
    if (countdown == 0 && !exists<CH2_cine_ending03>()) {
        create<CH2_cine_ending03>(0, 0);
        countdown = -1;
    }
}

void CH2_cine_ending03::created() {
    begin(spr_CH2_cine_ending03, pictureScale, ownDepth);
    auto& fade = create<CH2_fadeFromBlackFAST>(0, 0);
    fade.unfreeze = 0;
}

void CH2_cine_ending03::step() {
    // Set again before the inherited step, so that a depth changed since the last step does not
    // last.
    depth = ownDepth;
    cineObject::step();
}

void CH2_cine_ending03::finish() {
    auto& w = world();
    // Cut short, the ending skipper takes it from here, and nothing is earned.
    if (skipped) return;
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2_anyEnding");
    CH2_openPrologue(w);
    w.sound().stopAll();
    w.goTo(rm_CH2_gameOver);
}

// ---- The skip ----------------------------------------------------------------------------------

void CH2_endingSkipper::step() {
    auto& w = world();
    // An ending watched to its close also arrives here, with the skipper still unused, so it
    // removes itself.
    if (w.room() == rm_CH2_gameOver) {
        destroy();
        return;
    }
    if (!skipHeld()) return;
    // Every sound of the ending's rooms; none of them sounds on the end screen.
    w.sound().stopAll();
    const auto stopLine = [](CH2_spokenLine& line) {
        if (line.voice.valid()) line.stop(line.voice);
    };
    // The lines are silenced while they still exist, because the handle of the voice is held in
    // the line and goes with it. Lines without a valid voice are passed over.
    w.each<CH2_ENDING01DIAL>(stopLine);
    w.each<CH2_ENDING02DIAL>(stopLine);
    w.destroy<CH2_ENDING01DIAL>();
    w.destroy<CH2_ENDING02DIAL>();
    w.sound().stop(tunes_CH2_ending03);
    // A skipped ending opens the prologue too, as a watched one does.
    CH2_openPrologue(w);
    w.goTo(rm_CH2_gameOver);
    destroy();
}

// True only during the descent: not before the creature exists, and not once it stands still.
bool endingScare(const engine::World& w) {
    const auto* u = w.first<CH2_unspeakable>();
    return u && u->moving();
}

// Hands the test to the playerlessScares hook at start-up; nothing else in this file calls it.
const shell::Fill endingScares{playerlessScares(), &endingScare};

VORSA_OBJECT(CH2_ENDING01DIAL);
VORSA_OBJECT(CH2_ENDING02DIAL);
VORSA_OBJECT(CH2_johnEnding01_01);
VORSA_OBJECT(CH2_johnEnding01_02);
VORSA_OBJECT(CH2_johnEnding01_03);
VORSA_OBJECT(CH2_johnEnding01_04);
VORSA_OBJECT(CH2_johnEnding01_05);
VORSA_OBJECT(CH2_johnEnding01_06);
VORSA_OBJECT(CH2_johnEnding01_07);
VORSA_OBJECT(CH2_johnEnding01_08);
VORSA_OBJECT(CH2_johnEnding01_09);
VORSA_OBJECT(CH2_johnEnding01_10);
VORSA_OBJECT(CH2_johnEnding02_01);
VORSA_OBJECT(CH2_johnEnding02_02);
VORSA_OBJECT(CH2_johnEnding02_03);
VORSA_OBJECT(CH2_johnEnding02_04);
VORSA_OBJECT(CH2_johnEnding02_05);
VORSA_OBJECT(CH2_johnEnding02_06);
VORSA_OBJECT(CH2_ending01HANDLER);
VORSA_OBJECT(CH2_ending02HANDLER);
VORSA_OBJECT(CH2_endingCar);
VORSA_OBJECT(CH2_bronco);
VORSA_OBJECT(CH2_treeSpawn);
VORSA_OBJECT(CH2_ending03John);
VORSA_OBJECT(CH2_unspeakable);
VORSA_OBJECT(CH2_cine_ending03);
VORSA_OBJECT(CH2_endingSkipper);

} // namespace chapter2
