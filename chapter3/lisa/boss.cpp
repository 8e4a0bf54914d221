// Lisa's back room: her greeting in the dark, then Alu, its pots and its false ones, and the
// turns of the fight until it is beaten and she runs, or she is dead.

#include "chapter3/lisa/lisa.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/effects.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/lisa.hpp"

#include <array>
#include <cmath>

namespace chapter3 {

namespace {

// Runs the fight as two state machines, Lisa's phase and Alu's, each of which sets the other's at
// the turning points. A timeline plays the greeting and sets her hunting; enough lit touches of
// the cross drive Alu out, and it flies to a random pot and hides. Cleansing that pot in time
// forces it into the open, where it can be hurt and then returns to her; otherwise it comes out
// hunting John by itself. At zero health Alu is beaten, the chapter's flags are set, and she runs
// out and opens the way down.
constexpr double scale = 6.75;
constexpr int effectPriority = 10, musicPriority = 2;

/// Her back room: entered the first time, the game is saved there.
const engine::RoomStart bossRoom{rm_boss, [](engine::World& w) {
                                     shell::views(w);
                                     w.sound().stopAll();
                                     addPauseMenu(w);
                                     auto& s = ch3(w);
                                     // The flag is raised before the save so that the saved game
                                     // already holds it, and coming in again with 1 or 2 writes
                                     // nothing.
                                     if (s.BOSSROOMSAVE == 0) {
                                         s.BOSSROOMSAVE = 1;
                                         CH3_writeSave(w, true);
                                     }
                                 }};

/// Once the fight is over, one way or the other, the way down out of her room stands open.
const BarrierFill finishedRoomOpens{[](const barrier& b) {
    auto& w = b.world();
    if (w.room() != rm_boss || !b.is<barrierDOWN>()) return false;
    const auto& s = ch3(w);
    if (s.ALU != 1 && s.LISADEAD != 1) return false;
    auto& way = w.create<scrnwarpDOWN>(b.x, b.y);
    way.xscale = b.xscale;
    way.yscale = b.yscale;
    return true;
}};

// ---- The greeting -------------------------------------------------------------------------------

template <class Line> void say(lisa& l) { l.world().create<Line>(0, 0); }
void greetingBegins(lisa& l) {
    auto& w = l.world();
    w.input().clear();
    kit::lowerCross(w);
    ZQ_freezeJohn(w, false);
    say<john_LisaThankGod>(l);
}
// A saved 2 makes lisa::step start the timeline at retryFrom instead of 0, so a retry skips the
// greeting.
void greetingHeard(lisa& l) {
    ch3(l.world()).BOSSROOMSAVE = 2;
    CH3_writeSave(l.world(), false);
}
// The greeting's last act: John, frozen since its start, moves again, stale input is dropped, and
// her phase leaves standing.
void fightBegins(lisa& l) {
    auto& w = l.world();
    ZQ_unfreezeJohn(w);
    if (kit::Player* j = w.first<kit::Player>()) j->alpha = 1;
    w.input().clear();
    l.phase = lisa::Phase::hunting;
}

/// A retry from the save of the greeting comes in here: past the greeting, still before her
/// last words, which start the fight's music.
constexpr int retryFrom = 250;
// Started at 250, the timeline has 240 behind it, so the save is not written again, and the fight
// begins 50 counts later.
const engine::Timeline<lisa> tl_CHIIIdemo_Lisa{"tl_CHIIIdemo_Lisa",
                                               {{0, &greetingBegins},
                                                {40, &say<lisa_john>},
                                                {80, &say<lisa_itsSoDark>},
                                                {135, &say<john_IGotHere>},
                                                {185, &say<john_letsGoLisa>},
                                                {240, &greetingHeard},
                                                {retryFrom, &say<lisa_ImNotLisa>},
                                                {300, &fightBegins}}};

bool litTouch(const engine::World& w) { return HOLYON(w) == 1; }

} // namespace

// Swaps each living barrier for a warp. Place and scale are copied out first because the barrier
// is destroyed before the warp is made.
void openTheWayDown(engine::World& w) {
    for (engine::Instance* b : w.all(engine::Type::of<barrierDOWN>())) {
        if (!b->alive()) continue;
        const double bx = b->x, by = b->y, sx = b->xscale, sy = b->yscale;
        b->destroy();
        auto& way = w.create<scrnwarpDOWN>(bx, by);
        way.xscale = sx;
        way.yscale = sy;
    }
}

// ---- Lisa ---------------------------------------------------------------------------------------

void lisa::created() {
    const auto& s = ch3(world());
    if (world().room() == rm_boss && (s.ALU == 1 || s.LISADEAD == 1)) {
        destroy();
        return;
    }
    sprite = spr_Lisa;
    frameSpeed = 0;
    depth = -y;
}

void lisa::flip() {
    if (++i >= 2) {
        i = 0;
        xscale = -xscale;
    }
}
// Negates alpha on every second call, so 1 becomes -1 and back; from 0 it would never change.
void lisa::blink() {
    if (++j >= 2) {
        j = 0;
        alpha = -alpha;
    }
}

// Each axis is tested by itself, so she slides along a wall: at speed (3, 2) with a wall to the
// right only the 3 is dropped.
void lisa::keepOutOfWalls() {
    if (placeMeeting<COLL>(x + hspeed(), y)) setHspeed(0);
    if (placeMeeting<COLL>(x, y + vspeed())) setVspeed(0);
}

void lisa::step() {
    auto& w = world();
    kit::Player* jo = w.first<kit::Player>();
    if (!jo) {
        visible = true;
        colour = engine::white;
        invincible = false;
        sprite = spr_LisaRunning;
        flip();
        setSpeed(0);
        return;
    }
    // Until John comes far enough up the room she cannot be hurt; itson then keeps the timeline
    // from being started twice.
    if (!itson) {
        invincible = true;
        if (jo->y < greetsAbove) {
            ZQ_freezeJohn(w, false);
            startTimeline(tl_CHIIIdemo_Lisa, ch3(w).BOSSROOMSAVE == 2 ? retryFrom : 0);
            itson = true;
        }
    }
    switch (phase) {
    case Phase::standing:
        sprite = spr_Lisa;
        visible = true;
        frameSpeed = 0;
        setSpeed(0);
        break;
    case Phase::hunting:
        visible = true;
        alpha = 1;
        invincible = false;
        sprite = spr_LisaRunning;
        frameSpeed = 1;
        flip();
        moveToward(jo->x, jo->y, 4);
        break;
    case Phase::leaving:
        invincible = true;
        sprite = spr_Lisa;
        frameSpeed = 0;
        setSpeed(0);
        blink();
        // She waits until Alu has finished rising and is on its way to a pot. Alpha is set back to
        // 1 because the blinking may have stopped at -1.
        if (const alu* a = w.first<alu>(); a && a->phase == alu::Phase::flying) {
            i = 0;
            alpha = 1;
            targetX = w.random().range(0, w.roomWidth());
            targetY = w.random().range(0, w.roomHeight());
            phase = Phase::wandering;
        }
        break;
    case Phase::wandering:
        visible = true;
        invincible = true;
        sprite = spr_LisaRunning;
        frameSpeed = 1;
        flip();
        // A new point is drawn every 7 to 30 steps, whether or not she has reached the last one.
        if (--t <= 0) {
            targetX = w.random().range(0, w.roomWidth());
            targetY = w.random().range(0, w.roomHeight());
            t = w.random().range(7, 30);
        }
        moveToward(targetX, targetY, 6);
        if (w.exists<CINE_possession>()) phase = Phase::standingBy;
        break;
    // Nothing here ends this phase: Alu sets her hunting when it returns, or running out when it
    // is beaten.
    case Phase::standingBy:
        invincible = true;
        sprite = spr_Lisa;
        frameSpeed = 0;
        alpha = 1;
        setSpeed(0);
        break;
    case Phase::runningOut: {
        visible = true;
        alpha = 1;
        invincible = false;
        sprite = spr_LisaRunning;
        frameSpeed = 1;
        flip();
        constexpr double band = 16, pace = 16;
        const double middle = w.roomWidth() / 2.0;
        // The band is as wide as one stride, so she cannot keep stepping over the middle. With the
        // middle at 640 and x at 600 she goes to 616, then 632, which is 8 off, and turns down.
        if (std::abs(x - middle) >= band)
            moveToward(middle, y, pace);
        else {
            setHspeed(0);
            setVspeed(pace);
        }
        if (y > outBelow) {
            openTheWayDown(w);
            w.setRoomPersistent(true);
            destroy();
            return;
        }
        break;
    }
    }
    depth = -y;
    if (phase != Phase::runningOut) keepOutOfWalls();
    // The cross's flash on her: white and dark red by turns while it burns her.
    constexpr engine::Colour burnt = rgb(128, 0, 0);
    if (!placeMeeting<holy>(x, y)) damaged = false;
    // While damaged holds, white gives burnt and burnt gives white, a change every step; once the
    // cross is off her she is white again.
    colour = damaged && colour == engine::white ? burnt : engine::white;
}

void lisa::touch(holy&) {
    auto& w = world();
    if (!litTouch(w) || invincible) {
        damaged = false;
        return;
    }
    // Health is tested before it is lowered: the touch that takes it from 1 to 0 only hurts, and
    // the next lit one drives Alu out.
    if (hp <= 0) {
        // Driven out: Alu leaves her, and she stands blinking.
        w.sound().play(sfx_deerScare, false, effectPriority);
        if (alu* a = w.first<alu>()) a->phase = alu::Phase::rising;
        phase = Phase::leaving;
        hp = maxhp;
    }
    w.sound().play(sfx_girlDamage, false, effectPriority);
    damaged = true;
    --hp;
}

void lisa::touch(john&) {
    if (phase == Phase::hunting) killJohn(world());
}

// ---- Alu ----------------------------------------------------------------------------------------

double alu::outSpeed(int hp) {
    if (hp >= 150) return 6;
    if (hp >= 100) return 8;
    if (hp >= 50) return 10;
    return 12;
}

void alu::created() {
    sprite = spr_alu;
    xscale = yscale = scale;
    depth = -3000;
    alpha = 0;
    frameSpeed = 0;
}

namespace {

/// The five pots, in the order their decoys are named.
constexpr std::array<engine::Type (*)(), 5> pots = {
    [] { return engine::Type::of<bossPotaThingy01>(); },
    [] { return engine::Type::of<bossPotaThingy02>(); },
    [] { return engine::Type::of<bossPotaThingy03>(); },
    [] { return engine::Type::of<bossPotaThingy04>(); },
    [] { return engine::Type::of<bossPotaThingy05>(); }};
// Index n here must stand for the same pot as index n above: choosePot uses the one number for
// both.
constexpr std::array<engine::Type (*)(), 5> decoys = {
    [] { return engine::Type::of<fakeAlu01>(); }, [] { return engine::Type::of<fakeAlu02>(); },
    [] { return engine::Type::of<fakeAlu03>(); }, [] { return engine::Type::of<fakeAlu04>(); },
    [] { return engine::Type::of<fakeAlu05>(); }};

} // namespace

// Draws one of the five pots and sends a decoy out for each of the others. If 2 is drawn,
// bossPotaThingy03 becomes the target and decoys 01, 02, 04 and 05 start from Alu's place. All
// pots are made uncleansed again, so each can be tried this round.
void alu::choosePot() {
    auto& w = world();
    const int chosen = w.random().range(0, 4);
    engine::Instance* pot = w.first(pots[chosen]());
    potaTarget = pot ? pot->as<bossPota>() : nullptr;
    for (int n = 0; n < 5; ++n) {
        if (n != chosen) w.create(decoys[n](), x, y);
        for (engine::Instance* p : w.all(pots[n]()))
            if (auto* each = p->as<bossPota>()) each->cleansed = false;
    }
    w.sound().play(sfx_whoosh, false, effectPriority);
}

void alu::step() {
    auto& w = world();
    if (++i >= 2) {
        i = 0;
        xscale = -xscale;
    }
    auto blinkOn = [&] {
        if (++b >= 2) {
            b = 0;
            alpha = -alpha;
        }
    };
    kit::Player* jo = w.first<kit::Player>();
    if (!jo) {
        setSpeed(0);
        phase = Phase::inside;
        return;
    }
    switch (phase) {
    case Phase::inside:
        // It follows her unseen, so that it rises from where she stands when she is driven out.
        if (const lisa* her = w.first<lisa>()) {
            invincible = true;
            alpha = 0;
            x = her->x;
            y = her->y;
        }
        break;
    case Phase::rising:
        invincible = true;
        alpha = 1;
        frame = 0;
        setHspeed(0);
        setVspeed(-4);
        if (--t <= 0) {
            choosePot();
            phase = Phase::flying;
            t = riseSteps;
        }
        break;
    case Phase::flying: {
        invincible = true;
        alpha = 1;
        bossPota* pot = potaTarget.get();
        if (!pot) break;
        moveToward(pot->x, pot->y, 30);
        // 30 is one step of flight, so being nearer than that counts as arrived and it cannot
        // shoot past and back for ever. Touching counts only for its own pot, not for another on
        // the way.
        if (placeMeeting<bossPota>(x, y) == pot || std::hypot(x - pot->x, y - pot->y) < 30)
            phase = Phase::hidden;
        break;
    }
    case Phase::hidden:
        if (const bossPota* pot = potaTarget.get()) {
            x = pot->x;
            y = pot->y;
        }
        setSpeed(0);
        alpha = 0;
        invincible = true;
        // John has hideSteps to cleanse the right pot; bossPota::touch then sends Alu out. If the
        // count runs out first, it comes hunting.
        if (--k <= 0) {
            w.sound().play(sfx_whoosh, false, effectPriority);
            phase = Phase::hunting;
            k = hideSteps;
        }
        break;
    case Phase::hunting:
        alpha = 1;
        invincible = false;
        moveToward(jo->x, jo->y, 24);
        break;
    case Phase::riding:
        alpha = 0;
        invincible = true;
        setSpeed(0);
        if (const possessedJohn* body = w.first<possessedJohn>()) {
            x = body->x;
            y = body->y;
        }
        break;
    case Phase::returning: {
        invincible = true;
        blinkOn();
        lisa* her = w.first<lisa>();
        if (!her) break;
        constexpr double pace = 22;
        moveToward(her->x, her->y, pace);
        // Arrival is touching her or being within one stride of 22. She takes up the hunt in the
        // same step.
        if (placeMeeting<lisa>(x, y) || std::hypot(x - her->x, y - her->y) < pace) {
            phase = Phase::inside;
            alpha = 0;
            her->phase = lisa::Phase::hunting;
        }
        break;
    }
    case Phase::out:
        // The decoys go once the true one is found, and the hiding time is refilled because the
        // count was cut short by the cleansing.
        w.destroy<fakeAlu>();
        k = hideSteps;
        invincible = false;
        alpha = 1;
        phaseFourSpeed = outSpeed(hp);
        // A new random point each step makes it jitter about instead of crossing the room, faster
        // as its health falls.
        moveToward(w.random().range(0, w.roomWidth()), w.random().range(0, w.roomHeight()),
                   phaseFourSpeed);
        if (--l <= 0) {
            w.sound().play(sfx_whoosh, false, effectPriority);
            phase = Phase::returning;
            l = outSteps;
        }
        break;
    case Phase::beaten:
        invincible = true;
        frameSpeed = 0;
        frame = 1;
        setSpeed(0);
        blinkOn();
        if (--m <= 0) {
            auto& snd = w.sound();
            snd.play(sfx_carCrash, false, effectPriority);
            auto& s = ch3(w);
            if (s.LORE_APTSECRET == 1) {
                // The building's tunes are muted rather than stopped, then the sad tune starts at
                // gain 0 and rises to 1 over ten seconds.
                for (const auto stem : buildingStems()) snd.setGain(stem, 0);
                constexpr double overTenSeconds = 10000;
                snd.play(bgm_CHIII_sad, true, musicPriority);
                snd.setGain(bgm_CHIII_sad, 0);
                snd.setGain(bgm_CHIII_sad, 1, overTenSeconds);
            }
            s.DEMOENDING = 1;
            s.ALU = 1;
            if (lisa* her = w.first<lisa>()) her->phase = lisa::Phase::runningOut;
            destroy();
            return;
        }
        return;
    }
    // It writhes while the cross burns it.
    if (phase == Phase::beaten) return;
    if (damaged && placeMeeting<holy>(x, y))
        frameSpeed = 1;
    else {
        damaged = false;
        frameSpeed = 0;
        frame = 0;
    }
}

void alu::touch(john&) {
    auto& w = world();
    if (phase == Phase::hunting) {
        ZQ_freezeJohn(w, true);
        kit::lowerCross(w);
        // One possession at a time: the scene is created only if none exists, and riding then
        // makes further touches do nothing.
        if (!w.exists<CINE_possession>()) {
            if (const kit::Player* jo = w.first<kit::Player>())
                w.create<CINE_possession>(jo->x, jo->y);
        }
        phase = Phase::riding;
    } else if (phase == Phase::out) {
        killJohn(w);
    }
}

void alu::touch(holy&) {
    auto& w = world();
    if (!litTouch(w)) {
        damaged = false;
        return;
    }
    // It can be burnt only while hunting or out, the two phases whose step clears invincible.
    if (invincible) return;
    if (hp <= 0) {
        // Silence comes first, since stopAll after the defeat sound would cut that off too.
        w.sound().stopAll();
        kit::lowerCross(w);
        w.sound().play(sfx_aluDefeated, false, effectPriority);
        if (lisa* her = w.first<lisa>()) her->phase = lisa::Phase::standingBy;
        phase = Phase::beaten;
    }
    w.sound().play(sfx_girlDamage, false, effectPriority);
    damaged = true;
    --hp;
}

// ---- The pots -----------------------------------------------------------------------------------

void bossPota::created() {
    sprite = spr_bossPota;
    frameSpeed = 0;
    depth = -y;
}

void bossPota::step() {
    if (cleansed || !placeMeeting<holy>(x, y)) {
        frame = 0;
        if (cleansed) frameSpeed = 0;
    }
}

// Cleansing counts only while Alu is hidden and the cross is lit. A dark touch gives back full hp;
// taking the lit cross away does not. With hp at 60, sixty touches bring it to 0 and the next one
// cleanses.
void bossPota::touch(holy&) {
    auto& w = world();
    if (cleansed) return;
    if (!litTouch(w)) {
        frame = 0;
        frameSpeed = 0;
        hp = fullHp;
        return;
    }
    const alu* a = w.first<alu>();
    if (!a || a->phase != alu::Phase::hidden) return;
    if (hp > 0) {
        frameSpeed = 1;
        --hp;
        return;
    }
    cleansed = true;
    frameSpeed = 0;
    frame = 0;
    // The right pot forces Alu out before its hiding time ends; a wrong one stays cleansed and
    // lets out a loreSpook instead.
    if (a->potaTarget.get() == this) {
        auto& snd = w.sound();
        if (!snd.playing(sfx_alu)) snd.play(sfx_alu, false, effectPriority);
        constexpr int low = 90, high = 110;
        snd.setPitch(sfx_alu, w.random().range(low, high) / 100.0);
        if (alu* out = w.first<alu>()) out->phase = alu::Phase::out;
    } else {
        w.create<loreSpook>(x, y);
    }
}

// ---- The false ones -----------------------------------------------------------------------------

void fakeAlu::created() {
    sprite = spr_alu;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -3000;
    // Each kind of decoy heads for the pot its own pot() names, not for Alu's.
    engine::Instance* mine = world().first(pot());
    target = mine ? mine->as<bossPota>() : nullptr;
}

void fakeAlu::step() {
    if (++i >= 2) {
        i = 0;
        xscale = -xscale;
    }
    bossPota* pot = target.get();
    if (!pot) {
        destroy();
        return;
    }
    constexpr double pace = 16;
    moveToward(pot->x, pot->y, pace);
    if (placeMeeting<bossPota>(x, y) == pot || std::hypot(x - pot->x, y - pot->y) < pace) destroy();
}

// ---- The lines ----------------------------------------------------------------------------------

namespace {

constexpr double fixedDepth = -5000;

// Rules for the lines spoken over the timeline: they end with the voice, have waitsFor emptied and
// silences set, which lisa_ImNotLisa turns off again.
constexpr kit::LineRules greeting(int n, engine::Colour colour) {
    kit::LineRules r = voiceGated(spokenLine(n, colour, kit::LineEnd::removedAfterVoice));
    r.depth = fixedDepth;
    r.waitsFor = {};
    r.silences = true;
    return r;
}
// Ends by a count of steps, which may be fractional, such as 66.3, instead of with the voice.
constexpr kit::LineRules afterwards(int n, engine::Colour colour, double steps) {
    kit::LineRules r =
        voiceGated(spokenLine(n, colour, kit::LineEnd::immediate, kit::lineSteps(steps)));
    r.depth = fixedDepth;
    r.waitsFor = {};
    return r;
}

} // namespace

const kit::LineRules& john_LisaThankGod::rules() const {
    static constexpr auto r = greeting(57, johnColour);
    return r;
}
const kit::LineRules& lisa_john::rules() const {
    static constexpr auto r = greeting(58, lisaColour);
    return r;
}
const kit::LineRules& lisa_itsSoDark::rules() const {
    static constexpr auto r = greeting(59, lisaColour);
    return r;
}
const kit::LineRules& john_IGotHere::rules() const {
    static constexpr auto r = greeting(60, johnColour);
    return r;
}
const kit::LineRules& john_letsGoLisa::rules() const {
    static constexpr auto r = greeting(61, johnColour);
    return r;
}
const kit::LineRules& lisa_ImNotLisa::rules() const {
    static constexpr auto r = [] {
        kit::LineRules rules = greeting(62, garyColour);
        rules.silences = false;
        return rules;
    }();
    return r;
}
void lisa_ImNotLisa::began() {
    auto& snd = world().sound();
    if (world().room() == rm_boss) {
        // Gain is put to 0 before play so the tune starts unheard; step() begins raising it once,
        // on its second call.
        snd.setGain(tunes_basementDemon, 0);
        snd.play(tunes_basementDemon, true, musicPriority);
    }
}
void lisa_ImNotLisa::step() {
    if (++steps == 2) {
        constexpr double overSixSeconds = 6000;
        world().sound().setGain(tunes_basementDemon, 1, overSixSeconds);
    }
    dialogueLine::step();
}

const kit::LineRules& john_ohNoLisa::rules() const {
    static constexpr auto r = afterwards(64, johnColour, 66.3);
    return r;
}
void john_ohNoLisa::ended() { world().create<john_theDevil>(0, 0); }

const kit::LineRules& john_theDevil::rules() const {
    static constexpr auto r = tallLine(afterwards(65, theDevilColour, 81.6), false);
    return r;
}
// The way down is opened here as well, for the ending in which Lisa does not run out to open it.
void john_theDevil::ended() {
    openTheWayDown(world());
    if (world().room() == rm_boss) world().setRoomPersistent(true);
}

VORSA_OBJECT(lisa);
VORSA_OBJECT(alu);
VORSA_OBJECT(bossPota);
VORSA_OBJECT(bossPotaThingy01);
VORSA_OBJECT(bossPotaThingy02);
VORSA_OBJECT(bossPotaThingy03);
VORSA_OBJECT(bossPotaThingy04);
VORSA_OBJECT(bossPotaThingy05);
VORSA_OBJECT(fakeAlu);
VORSA_OBJECT(fakeAlu01);
VORSA_OBJECT(fakeAlu02);
VORSA_OBJECT(fakeAlu03);
VORSA_OBJECT(fakeAlu04);
VORSA_OBJECT(fakeAlu05);
VORSA_OBJECT(lisaBossLine);
VORSA_OBJECT(john_LisaThankGod);
VORSA_OBJECT(lisa_john);
VORSA_OBJECT(lisa_itsSoDark);
VORSA_OBJECT(john_IGotHere);
VORSA_OBJECT(john_letsGoLisa);
VORSA_OBJECT(lisa_ImNotLisa);
VORSA_OBJECT(john_ohNoLisa);
VORSA_OBJECT(john_theDevil);

} // namespace chapter3
