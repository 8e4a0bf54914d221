// What every ending shares: the rooms' openings, the skip, the car, the trees going by and John's
// voice on the drive home.

#include "chapter1/lines.hpp"
#include "chapter1/endings/scenes.hpp"

#include "chapter1/overlays.hpp"
#include "chapter1/road/start.hpp"

#include "kit/road_drive.hpp"
#include "kit/spoken_line.hpp"

#include "shell/settings.hpp"
#include "shell/text.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <array>

namespace chapter1 {

namespace {

constexpr int musicPriority = 10, voicePriority = 20;
constexpr int epilogueSlot = 14, closingSlotA = 23, closingSlotB = 24, swerveCrySlot = 33;
constexpr int lastEpilogueLine = 22;

void playOnce(engine::World& w, engine::SoundId sound, int priority) {
    if (sound.valid()) w.sound().play(sound, false, priority);
}

/// The twilight music from its start, at full gain and its own pitch.
void playTwilight(engine::World& w, int priority) {
    w.sound().stop(tunes_CH1_twilightZoneFULL);
    w.sound().play(tunes_CH1_twilightZoneFULL, false, priority);
    w.sound().setGain(tunes_CH1_twilightZoneFULL, 1);
    w.sound().setPitch(tunes_CH1_twilightZoneFULL, 1);
}

enum class Opening { twilight, epilogueThenTwilight, twilightLoud, twilightThenEpilogue, ambient };

struct EndingRoom {
    engine::RoomId room;
    Opening opening;
    bool skipper;
    /// The last line of the epilogue John says here: where the night ends badly he falls
    /// silent before he speaks of Mike.
    int lastSpoken = lastEpilogueLine;
    /// John comes to in the wreck: the dark lifts from its first grey, not from black, so that
    /// the dark of the strike runs straight into his waking.
    bool comesTo = false;
};

constexpr int beforeMike = 16;

constexpr std::array endingRooms{
    EndingRoom{rm_CH1_ending01, Opening::twilight, true},
    EndingRoom{rm_CH1_ending02, Opening::epilogueThenTwilight, true, beforeMike},
    EndingRoom{rm_CH1_ending03, Opening::twilightLoud, true},
    EndingRoom{rm_CH1_ending04, Opening::epilogueThenTwilight, true, beforeMike},
    EndingRoom{rm_CH1_demonDeer, Opening::ambient, false, lastEpilogueLine, true},
    EndingRoom{rm_CH1_ending05, Opening::twilightThenEpilogue, true},
};

const EndingRoom* endingRoom(engine::RoomId room) {
    for (const auto& e : endingRooms)
        if (e.room == room) return &e;
    return nullptr;
}

void openEnding(engine::World& w) {
    shell::views(w);
    auto& fade = w.create<CH1_fadeFromBlack>(0, 0, -9000);
    if (const auto* e = endingRoom(w.room())) {
        if (e->comesTo) {
            fade.count = fadeIn.stops[0].at;
            fade.alpha = fadeIn.stops[0].alpha;
        }
        switch (e->opening) {
        case Opening::twilight:
            playTwilight(w, musicPriority);
            break;
        case Opening::epilogueThenTwilight:
            playOnce(w, voice(w, epilogueSlot), voicePriority);
            playTwilight(w, musicPriority);
            break;
        case Opening::twilightLoud:
            playTwilight(w, voicePriority);
            break;
        case Opening::twilightThenEpilogue:
            playTwilight(w, musicPriority);
            playOnce(w, voice(w, epilogueSlot), voicePriority);
            break;
        case Opening::ambient:
            playOnce(w, tunes_CH1_creepyAmbient, musicPriority);
            break;
        }
        if (e->skipper && !w.exists<CH1_endingSkipper>()) w.create<CH1_endingSkipper>(0, 0);
    }
}

const engine::RoomStart ending01{rm_CH1_ending01, openEnding};
const engine::RoomStart ending02{rm_CH1_ending02, openEnding};
const engine::RoomStart ending03{rm_CH1_ending03, openEnding};
const engine::RoomStart ending04{rm_CH1_ending04, openEnding};
const engine::RoomStart demonDeer{rm_CH1_demonDeer, openEnding};
const engine::RoomStart ending05{rm_CH1_ending05, openEnding};

/// Windows of the long recording: from this count on, this line (to the next row). The words
/// begin at once, under the fade from black, and each line shows a moment before it is said.
struct Window {
    int from, line;
};
constexpr std::array epilogueWindows{
    Window{0, 14},   Window{75, 15},  Window{119, 16}, Window{170, 17}, Window{220, 18},
    Window{286, 19}, Window{337, 20}, Window{379, 21}, Window{437, 22}, Window{534, -1},
};

/// The count from which a line of the recording shows; -1 for the count at which it is over.
constexpr int windowFrom(int line) {
    for (const auto& win : epilogueWindows)
        if (win.line == line) return win.from;
    return epilogueWindows.back().from;
}

static_assert(windowFrom(-1) < CH1_epilogueMonologue::line23At,
              "the closing lines wait for the recording to end");

} // namespace

// ---- The skip ----------------------------------------------------------------------------------

void CH1_endingSkipper::step() {
    auto& w = world();
    if (w.room() == rm_CH1_gameOver) {
        destroy();
        return;
    }
    if (!skipHeld()) return;
    for (const auto sound : {voice(w, epilogueSlot), voice(w, swerveCrySlot)})
        if (sound.valid()) w.sound().stop(sound);
    for (const auto sound : {sfx_CH1_carSwerve, sfx_CH1_carCrash, sfx_CH1_deerAppear,
                             tunes_CH1_creepyAmbient, sfx_CH1_demonDeer})
        w.sound().stop(sound);
    // Cut during the swerve or the demon's shaking, the pad would go on shaking into the end
    // screen.
    shell::ZQ_rumble(w, 0);
    w.goTo(rm_CH1_gameOver);
    destroy();
}

// ---- The monologue -----------------------------------------------------------------------------

int CH1_epilogueMonologue::lineAt(int count) {
    int line = -1;
    for (const auto& win : epilogueWindows)
        if (count >= win.from) line = win.line;
    return line;
}

void CH1_epilogueMonologue::created() { depth = overTheFades; }

void CH1_epilogueMonologue::step() {
    auto& w = world();
    if (const auto* here = endingRoom(w.room());
        here && here->lastSpoken < lastEpilogueLine && dur == windowFrom(here->lastSpoken + 1))
        if (const auto v = voice(w, epilogueSlot); v.valid()) w.sound().stop(v);
    switch (closing) {
    case Closing::recording:
        if (dur == line23At) {
            playOnce(w, voice(w, closingSlotA), voicePriority);
            closing = Closing::lineA;
        }
        break;
    case Closing::lineA:
        afterBreath(voice(w, closingSlotA), voice(w, closingSlotB), Closing::lineB);
        break;
    case Closing::lineB:
        afterBreath(voice(w, closingSlotB), {}, Closing::home);
        break;
    case Closing::home:
        break;
    }
    ++dur;
    if (const auto* fade = first<CH1_fadeToBlack>(); fade && fade->alpha >= 1)
        w.goTo(rm_CH1_gameOver);
}

void CH1_epilogueMonologue::afterBreath(engine::SoundId sound, engine::SoundId next, Closing then) {
    if (sound.valid() && playing(sound)) return;
    if (++quiet < breath) return;
    quiet = 0;
    playOnce(world(), next, voicePriority);
    closing = then;
}

void CH1_epilogueMonologue::draw() {
    auto& w = world();
    int line = -1;
    if (const auto v = voice(w, epilogueSlot); v.valid() && playing(v))
        line = lineAt(dur);
    else if (const auto a = voice(w, closingSlotA); a.valid() && playing(a))
        line = closingSlotA;
    else if (const auto b = voice(w, closingSlotB); b.valid() && playing(b))
        line = closingSlotB;
    if (line < 0) return;
    auto& text =
        drawText(shell::textFont(w),
                 shell::lineBreaks(shell::LOC_gimmeDialogueText(w, shell::textChapter1, line)),
                 w.roomWidth() / 2.0, kit::lineTextY);
    text.halign = engine::HAlign::centre;
    text.colour = johnColour;
    kit::keylineIfDark(text);
}

// ---- The car and the trees ---------------------------------------------------------------------

void CH1_endingCar::created() {
    sprite = kit::roadCarPicture();
    depth = 10;
    frame = kit::RoadCar::driving;
    frameSpeed = 0;
    if (lampsLit()) create<CH1_headlamps>(x, y);
}

void CH1_endingCar::step() {
    if (const auto* words = first<CH1_epilogueMonologue>(); words && words->homeward())
        setMotion(driveOffPace, 180);
    if (x < goneLeftOf) {
        if (!exists<CH1_fadeToBlack>()) create<CH1_fadeToBlack>(0, 0);
        destroy();
    }
}

bool CH1_endingCar::lampsLit() const {
    const auto room = world().room();
    return room == rm_CH1_ending03 || room == rm_CH1_ending04;
}

void CH1_headlamps::created() { depth = lightDepth; }

void CH1_headlamps::draw() {
    const auto* car = first<CH1_endingCar>();
    if (!car) return;
    kit::drawHeadlamps(*this, car->x, car->y, false);
}

void CH1_dawnShots::draw() {
    // Lines 18 and 19 from high over the road; line 22 beside John.
    static constexpr std::array shots{
        Shot{windowFrom(18), windowFrom(20), spr_CH1_dawnWide},
        Shot{windowFrom(22), windowFrom(-1), spr_CH1_dawnClose},
    };
    const auto* words = first<CH1_epilogueMonologue>();
    if (!words) return;
    for (const auto& shot : shots)
        if (words->dur >= shot.from && words->dur < shot.until)
            drawSprite(shot.picture, words->dur - shot.from, 0, 0);
}

VORSA_OBJECT(CH1_endingSkipper);
VORSA_OBJECT(CH1_epilogueMonologue);
VORSA_OBJECT(CH1_endingCar);
VORSA_OBJECT(CH1_headlamps);
VORSA_OBJECT(CH1_dawnShots);

} // namespace chapter1
