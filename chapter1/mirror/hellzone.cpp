/*
 * Runs the fight in the pit. The demon goes through phases 0, 0.5, 1 and 2: starting, rising,
 * hunting and falling. Its step moves it, counts the timers and chooses the picture, while touches
 * of the shining cross wear down its health and start the fall. The invincible flag ties these
 * together, since it decides both whether the cross can hurt the demon and whether the demon can
 * kill. What a kill and a fall lead to comes from the binding, and the chapter's own pit sets one
 * in `CH1_hellzoneDemon`.
 */
#include "chapter1/mirror/hellzone.hpp"

#include "chapter1/lines.hpp"

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/moments.hpp"

#include "kit/player.hpp"

#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/voices.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

constexpr int defeatSlot = 55;
/// The frame of its breaking shown in the fall's last step: one a step from the first.
constexpr int lastFallFrame = 44;
/// The pit's music comes up at once when the hunt begins.
constexpr double musicRiseMs = 10;

} // namespace

const engine::RoomStart hellzone{rm_CH1_hellzone, [](engine::World& w) {
                                     shell::views(w);
                                     addPauseMenu(w);
                                     w.create<CH1_blackScrn>(0, 0);
                                     if (!w.exists<CH1_holy>()) w.create<CH1_holy>();
                                 }};

bool CH1_mirrorDemon::inWitchingHour() const {
    auto* clock = world().services().clock;
    return clock && clock->now().hour == witchingHour;
}

// The music's gain is set to 0 before it is first played, so that the hunt brings it up from
// silence.
void CH1_mirrorDemon::created() {
    auto& w = world();
    sprite = spr_CH1_mirrorDemon;
    w.sound().stopAll();
    w.sound().setGain(tunes_CH1_hellzone, 0);
}

void CH1_mirrorDemon::beginStep() { crossTouched = false; }

// The phase tests are separate ifs, not a chain, so one step can pass through two of them: the
// first step plays the intro and already rises, and the step that ends the rise already hunts.
// Without John it returns before any timer moves, so the fight waits.
void CH1_mirrorDemon::step() {
    auto& w = world();
    const kit::Player* john = first<kit::Player>();
    if (!john) {
        setSpeed(0);
        close = 0;
        return;
    }
    depth = -y;
    close = std::hypot(john->x - x, john->y - y) < closeWithin ? 1 : 0;
    blink = !blink;

    if (phase == 0) {
        play(inWitchingHour() ? sfx_CH1_mirrorIntro2 : sfx_CH1_mirrorIntro);
        phase = arriving;
    }
    if (phase == arriving) {
        invincible = 1;
        visible = blink;
        y -= riseSpeed;
        // The move comes before this test, so a timer of 30 gives 31 moves of 5, a rise of 155.
        if (phasePointFiveTimer == 0) {
            phase = hunting;
            if (!playing(tunes_CH1_hellzone)) {
                w.sound().play(tunes_CH1_hellzone, true);
                setGain(tunes_CH1_hellzone, 1, musicRiseMs);
            }
        } else {
            --phasePointFiveTimer;
        }
    }
    if (phase == hunting) {
        invincible = 0;
        visible = true;
        moveToward(john->x, john->y, aggroSpeed);
        if (teleportTimer == 0)
            jump(*john);
        else
            --teleportTimer;
    }
    if (phase == falling) {
        invincible = 1;
        setSpeed(0);
        if (phaseTwoTimer == 0) {
            fall(*john);
            return;
        }
        // Counting down first keeps the frames in range: 45 becomes 44 and shows frame 0, and 1
        // becomes 0 and shows frame 44.
        --phaseTwoTimer;
        // Its breaking is a picture of its own, one frame a step, seen on every other step.
        visible = blink;
        sprite = spr_CH1_mirrorDemonFall;
        frameSpeed = 0;
        frame = lastFallFrame - phaseTwoTimer;
        xscale = john->x > x ? -1 : 1;
        return;
    }

    sprite = damaged && blink ? spr_CH1_mirrorDemonDamaged : spr_CH1_mirrorDemon;
    xscale = john->x > x ? -1 : 1;
}

// Sets the place, the wait and the speed for the next stretch of the hunt. A draw exactly 100 away
// is still too near: with John at (500, 500), a draw of (560, 580) is refused.
void CH1_mirrorDemon::jump(const kit::Player& john) {
    auto& w = world();
    newX = randomInt(jumpLeft, jumpRight);
    newY = randomInt(jumpTop, jumpBottom);
    if (std::hypot(john.x - newX, john.y - newY) <= jumpClearance) {
        // Never on top of him: it comes up from below the pit's lower edge instead.
        const auto b = bounds();
        x = w.roomWidth() / 2.0;
        y = w.roomHeight() + (b.bottom - b.top);
    } else {
        x = newX;
        y = newY;
    }
    play(sfx_CH1_mirrorWarp);
    teleportTimer = randomInt(30, 105);
    aggroSpeed = choose({4.0, 6.0, 8.0});
}

// The hook runs before destroy because it is handed the demon, and `pitBeaten` reaches the world
// through it.
void CH1_mirrorDemon::fall(const kit::Player& john) {
    if (binding->fell) binding->fell(*this, john);
    world().sound().play(sfx_CH1_carCrash);
    destroy();
}

const MirrorDemonBinding& ownMirrorDemonBinding() {
    static const MirrorDemonBinding own{};
    return own;
}

namespace {

/// The pit beaten: the note across from John, the mark, the achievement and the first filter.
void pitBeaten(CH1_mirrorDemon& demon, const kit::Player& john) {
    auto& w = demon.world();
    // In a room 1296 wide, John at 900 is right of the middle, 648, so the note goes to the left
    // place.
    const bool johnRight = john.x > w.roomWidth() / 2.0;
    w.create<CH1_lore_mirror>(johnRight ? CH1_mirrorDemon::noteLeftX : CH1_mirrorDemon::noteRightX,
                              johnRight ? CH1_mirrorDemon::noteLeftY : CH1_mirrorDemon::noteRightY);
    ch1(w).CH1_MIRRORDEMON = 1;
    shell::ZQ_gimmeCheev(w, "CHEEV_CH1_secretBoss");
    auto& unlocks = shell::globals(w).unlocks;
    if (unlocks.UNLOCK_SHADER1 == 0) unlocks.UNLOCK_SHADER1 = 1;
    shell::ZQ_writeUnlocks(w);
}

const MirrorDemonBinding pit{
    .kills = [](engine::Instance& demon, kit::Player&) { CH1_killJohn(demon.world()); },
    .fell = &pitBeaten};

} // namespace

void CH1_hellzoneDemon::created() {
    binding = &pit;
    CH1_mirrorDemon::created();
}

// The fall begins on a hit that finds hp at 0, so 150 hits of a shining cross empty it and the
// 151st fells it. A cross that does not shine still counts as touching, but ends the damaged look.
void CH1_mirrorDemon::touch(kit::Cross& cross) {
    auto& w = world();
    crossTouched = true;
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    if (invincible == 1) return;
    if (hp == 0) {
        // Silence comes first, or it would cut off the cry played below.
        w.sound().stopAll();
        const engine::SoundId voice = chapter1::voice(w, defeatSlot);
        if (inWitchingHour() && voice.valid())
            play(voice);
        else
            play(sfx_CH1_mirrorExit);
        phase = falling;
        invincible = 1; // from the first step of its fall it can neither be hurt nor kill
    }
    play(sfx_CH1_girlDamage);
    damaged = 1;
    hp -= 1;
}

void CH1_mirrorDemon::touch(kit::Player& player) {
    if (invincible == 0) kit::killBy(binding->kills, *this, player);
}

// Ends the damaged look after a step without the cross. It relies on `beginStep` having cleared
// the flag before the step's touches.
void CH1_mirrorDemon::endStep() {
    if (!crossTouched) damaged = 0;
}

VORSA_OBJECT(CH1_mirrorDemon);
VORSA_OBJECT(CH1_hellzoneDemon);

namespace {
const shell::Fill hellzoneScare{areaMoments(), Moment{[](const engine::World& w) {
                                    const CH1_mirrorDemon* demon = w.first<CH1_mirrorDemon>();
                                    return demon && demon->close == 1;
                                }}};
} // namespace

} // namespace chapter1
