/*
 * Plays the confession, the hand that reaches out of the box and the fight with the box's demon.
 * While CH2_CONFESSION is 0 the box leads John to the scene, whose timeline creates the spoken
 * lines; leave() ends it at the last moment or on a skip. Later the box's step sends out a hand
 * for the child and, once CH2_CHILDSACRIFICE is set, for John, whom it carries to the arena. There
 * the cross's touches lower the demon's hp and switch its phase, while its step runs the phase.
 * Its death sets CH2_CONFESSIONDEMON, which stops the hands.
 */
#include "chapter2/church/confession.hpp"

#include "chapter2/church/child.hpp"
#include "chapter2/death.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/notes.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

#include "engine/services.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/church.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"

#include <array>
#include <utility>

namespace chapter2 {

namespace {

/// The hour after one in the morning, when the demon of the box sounds other.
bool theBadHour(const engine::World& w) {
    constexpr int one = 1;
    // Without a clock service the answer is no; with one it is yes from 1:00 to 1:59.
    auto* clock = w.services().clock;
    return clock && clock->now().hour == one;
}

// A moment of the timeline is handed just the handler, so the line's class is a template argument:
// each instance is a function that creates that one line.
template <class Line> void say(CH2_confessionHANDLER& h) { h.create<Line>(0, 0); }
template <class Gone, class Line> void sayAfter(CH2_confessionHANDLER& h) {
    h.world().destroy<Gone>();
    say<Line>(h);
}

void darkInTheBox(CH2_confessionHANDLER& h) {
    auto& w = h.world();
    w.input().clear();
    if (auto* john = kit::player(w)) {
        john->canmove = 0;
        // leave() makes him visible again, on a skip as well as at the scene's end.
        john->visible = false;
    }
    auto& fade = w.create<CH2_fadeFromBlack>(0, 0);
    fade.unfreeze = 0;
}

void toBlack(CH2_confessionHANDLER& h) { h.create<CH2_fadeToBlack>(0, 0); }
void outOfTheBox(CH2_confessionHANDLER& h) { h.leave(); }

/// The scene's steps, each line given the time its voice takes in both languages.
// clang-format off
#define CH2_CONFESSION_MOMENTS                                                                  \
    {0, &darkInTheBox},                                                                          \
    {50, &say<CH2_john_prayForMe>},                                                              \
    {143, &say<CH2_demon_whatSins>},                                                             \
    {215, &say<CH2_john_tried2saveGirl>},                                                        \
    {311, &sayAfter<CH2_john_tried2saveGirl, CH2_john_butMyFears>},                             \
    {384, &say<CH2_john_turnedMyBack>},                                                          \
    {475, &sayAfter<CH2_john_turnedMyBack, CH2_john_andBrokeMyVows>},                           \
    {529, &say<CH2_john_aYearLater>},                                                            \
    {634, &say<CH2_john_butInTheEnd>},                                                           \
    {708, &say<CH2_john_leftHer2Die>},                                                           \
    {798, &say<CH2_john_iAmSorry>},                                                              \
    {858, &say<CH2_demon_thouHastSaidWell>},                                                     \
    {915, &say<CH2_demon_thyPenance>},                                                           \
    {990, &say<CH2_demon_bringTheChild>},                                                        \
    {1085, &say<CH2_demon_performThisAct>},                                                      \
    {1190, &sayAfter<CH2_demon_performThisAct, CH2_demon_thouShaltHavePeace>},                  \
    {1262, &say<CH2_demon_giveThanks>},                                                          \
    {1352, &say<CH2_john_forHisMercy>},                                                          \
    {1408, &toBlack},                                                                            \
    {1458, &outOfTheBox}
// clang-format on

const engine::Timeline<CH2_confessionHANDLER> english{"tl_CH2_insideConfessional",
                                                      {CH2_CONFESSION_MOMENTS}};
/// The Japanese scene keeps one more, empty moment at its end, as it always has.
const engine::Timeline<CH2_confessionHANDLER> japanese{
    "tl_JP_CH2_insideConfessional",
    {CH2_CONFESSION_MOMENTS, {1459, [](CH2_confessionHANDLER&) {}}}};
#undef CH2_CONFESSION_MOMENTS

/// The demon asks, and speaks the penance; John says the rest. Each line silences all else, and
/// its words stand in the dark of the box with no box drawn behind them. John's account of the
/// girl and the demon's penance are read through: their words stay after the voice until the
/// next line takes their place. The others go with their voices.
constexpr int firstLine = 11, lineCount = 17;
constexpr bool readThrough(int line) {
    constexpr int accountFrom = 13, accountTo = 18, penanceFrom = 21, penanceTo = 24;
    return (line >= accountFrom && line <= accountTo) || (line >= penanceFrom && line <= penanceTo);
}
constexpr kit::LineRules rulesFor(int line) {
    constexpr int demonAsks = 12, demonFrom = 21, demonTo = 26;
    // Colour and ending are chosen apart: 12 has the demon's colour but isn't read through, 15 is
    // John's and is, 22 is the demon's and is.
    const bool demon = line == demonAsks || (line >= demonFrom && line <= demonTo);
    constexpr bool box = false, silences = true;
    return spokenLine(line, demon ? demonColour : johnColour,
                      readThrough(line) ? kit::LineEnd::untilRemoved : kit::LineEnd::keptAfterVoice,
                      box, silences);
}
template <std::size_t... I> constexpr auto rulesTable(std::index_sequence<I...>) {
    return std::array{rulesFor(firstLine + static_cast<int>(I))...};
}
constexpr auto confessionRules = rulesTable(std::make_index_sequence<lineCount>{});

} // namespace

const engine::Timeline<CH2_confessionHANDLER>& tl_CH2_insideConfessional() { return english; }
const engine::Timeline<CH2_confessionHANDLER>& tl_JP_CH2_insideConfessional() { return japanese; }

// ---- The box ----------------------------------------------------------------------------------

void CH2_confessionBox::created() {
    sprite = spr_CH2_confessionBox;
    frameSpeed = 0;
    frame = curtainShut;
    depth = -y;
}

double CH2_confessionBox::handX() const {
    const auto b = bounds();
    return x + (b.right - b.left) / 2;
}

void CH2_confessionBox::reset() {
    // Called when a hand has missed: phase 0 lets the box reach for the child again, and a shut
    // curtain can open with its sound once more.
    frame = curtainShut;
    phase = 0;
}

void CH2_confessionBox::step() {
    auto& w = world();
    const CH2State& s = ch2(w);
    const auto* john = kit::player(w);
    // Hands come out just between two deaths: after that of the church's demon and before that of
    // the box's own.
    if (s.CH2_CHURCHDEMON == 1 && s.CH2_CONFESSIONDEMON == 0) {
        // John is reached for once the child has been given, and then whenever he stands at the
        // grille with no hand out.
        if (john && john->x >= grilleLeft && john->x <= grilleRight && !w.exists<CH2_demonHand>() &&
            s.CH2_CHILDSACRIFICE == 1) {
            w.create<CH2_demonHand>(handX(), handY());
            phase += 1;
        }
        const auto* child = w.first<CH2_followingChild>();
        constexpr double childTop = 759, childBottom = 966;
        // phase holds this to one hand for the child: it goes to 1 here, and reset() puts it back
        // after a miss.
        if (child && child->x <= handX() && child->y > childTop && child->y < childBottom &&
            phase == 0) {
            frame = curtainOpen;
            w.create<CH2_demonHand>(handX(), handY());
            phase = 1;
        }
    }
    constexpr double nearLeft = 294, nearRight = 350, nearBelow = 770;
    if (john && john->x > nearLeft && john->x < nearRight && john->y > nearBelow &&
        frame == curtainShut) {
        // The shut frame is part of the test, so the sound plays on opening and not on every step
        // he stands here.
        play(sfx_CH2_curtain);
        frame = curtainOpen;
    }
}

void CH2_confessionBoxTrig::created() { kit::takeZoneShape(*this); }

void CH2_confessionBoxTrig::touch(kit::Player& john) {
    auto& w = world();
    // The box and the chapel beyond stay closed to the child, as the aisle's way north does.
    if (followerTrailing(w, childTrails)) return;
    w.create<CH2_blackScrn>(0, 0);
    // Until the confession is heard the box leads into the scene; afterwards the same door leads
    // to the chapel.
    w.goTo(ch2(w).CH2_CONFESSION == 0 ? rm_CH2_insideConfessional : rm_CH2_A2_thouRoom);
    john.x = doorX;
    john.y = doorY;
}

// ---- The hand ---------------------------------------------------------------------------------

void CH2_demonHand::created() {
    auto& w = world();
    sprite = spr_CH2_demonHand;
    frameSpeed = 0;
    homeY = y;
    // No pausing while the hand is out. The pause controller is put back with addPauseMenu when
    // the child has been taken or the hand has missed.
    w.destroy<CH2_pauseHANDLER>();
    w.each<CH2_followingChild>([](CH2_followingChild& c) { c.canMove = 0; });
    if (auto* john = kit::player(w)) john->canmove = 0;
    shell::ZQ_rumble(w, rumble);
    play(sfx_CH2_demonDeer);
}

void CH2_demonHand::seize(Victim who) {
    // The first one caught is the one carried: a later touch of the other changes nothing.
    if (gotcha == 1) return;
    gotcha = 1;
    victim = who;
}

void CH2_demonHand::touch(kit::Player&) { seize(Victim::john); }

void CH2_demonHand::step() {
    auto& w = world();
    depth = -1200;
    if (gotcha == 0) {
        if (auto* child = w.first<CH2_followingChild>())
            if (engine::World::boxDistance(*this, *child) <= 0) seize(Victim::child);
    }
    // Asked again because the child may have been seized just above; the hand then starts up in
    // this same step.
    if (gotcha == 0) {
        // Nothing ends a hand that misses everyone but the floor's edge: past it, it is gone.
        if (bounds().top > w.roomHeight()) {
            lostItsWay();
            return;
        }
        setVspeed(speedOf);
        return;
    }
    setVspeed(-speedOf);
    carry();
    if (y > homeY) return;
    shell::ZQ_rumble(w, 0);
    if (victim == Victim::child) {
        w.destroy<CH2_followingChild>();
        // This flag is what lets the box reach for John the next time he stands at the grille.
        ch2(w).CH2_CHILDSACRIFICE = 1;
        if (auto* john = kit::player(w)) john->canmove = 1;
        addPauseMenu(w);
        destroy();
        return;
    }
    w.goTo(rm_CH2_hellishDemonArena);
    if (auto* john = kit::player(w)) {
        constexpr double arenaFoot = 900;
        john->canmove = 1;
        john->x = w.roomWidth() / 2.0;
        john->y = arenaFoot;
    }
    destroy();
}

void CH2_demonHand::carry() {
    auto& w = world();
    if (victim == Victim::child) {
        w.each<CH2_followingChild>([&](CH2_followingChild& c) {
            c.canMove = 0;
            c.x = x;
            c.y = y;
        });
    } else if (auto* john = kit::player(w)) {
        john->x = x;
        john->y = y;
    }
}

void CH2_demonHand::lostItsWay() {
    auto& w = world();
    // Undoes created() for those it held, since no one was caught. Leaving out a part would keep
    // the pad shaking, John or the child stuck, or the room without its pause menu.
    shell::ZQ_rumble(w, 0);
    w.each<CH2_followingChild>([](CH2_followingChild& c) { c.canMove = 1; });
    if (auto* john = kit::player(w)) john->canmove = 1;
    if (!w.exists<CH2_pauseHANDLER>()) addPauseMenu(w);
    w.each<CH2_confessionBox>([](CH2_confessionBox& box) { box.reset(); });
    destroy();
}

// ---- The lines --------------------------------------------------------------------------------

const kit::LineRules& CH2_CONFESSIONALDIALOGUE::rules() const {
    return confessionRules[static_cast<std::size_t>(line() - firstLine)];
}

void CH2_CONFESSIONALDIALOGUE::began() {
    world().each<CH2_CONFESSIONALDIALOGUE>([&](CH2_CONFESSIONALDIALOGUE& other) {
        // Clearing the others here is what ends the lines kept until removed; the test spares the
        // new line itself.
        if (&other != this) other.destroy();
    });
}

// ---- The scene --------------------------------------------------------------------------------

void CH2_confessionHANDLER::created() {
    armSkip();
    const bool japaneseVoice = shell::globals(world()).languages.ZQ_VOICELANGUAGE == 1;
    startTimeline(japaneseVoice ? japanese : english, 0);
}

void CH2_confessionHANDLER::step() {
    if (skipHeld()) {
        auto& w = world();
        w.each<CH2_CONFESSIONALDIALOGUE>([&](CH2_CONFESSIONALDIALOGUE& line) {
            // The voice handle lives in the line, so the sound has to be stopped before the line
            // is destroyed.
            if (line.voice.valid()) w.sound().stop(line.voice);
        });
        w.destroy<CH2_CONFESSIONALDIALOGUE>();
        leave();
        destroy();
    }
}

void CH2_confessionHANDLER::leave() {
    auto& w = world();
    w.create<CH2_blackScrn>(0, 0);
    if (auto* john = kit::player(w)) john->visible = true;
    // Cleared on both sides of the room change, so that the press held to skip isn't read again in
    // the chapel.
    w.input().clear();
    w.goTo(rm_CH2_A2_thouRoom);
    w.input().clear();
}

// ---- The demon of the box ---------------------------------------------------------------------

void CH2_confessionDemon::created() {
    sprite = spr_CH2_confessionDemon;
    depth = -y;
}

void CH2_confessionDemon::showArena(double handAlpha, double floorAlpha) {
    auto& w = world();
    // A negative value leaves that part as it is: (1, -1) shows the hands and doesn't touch the
    // floor.
    if (handAlpha >= 0) w.each<CH2_deadHand>([&](CH2_deadHand& h) { h.alpha = handAlpha; });
    if (floorAlpha >= 0)
        w.each<CH2_hellishDemonArenaFloor>(
            [&](CH2_hellishDemonArenaFloor& f) { f.alpha = floorAlpha; });
}

void CH2_confessionDemon::teleport(const kit::Player& john) {
    const auto& w = world();
    constexpr int left = 175, right = 1110, top = 210, bottom = 930;
    newX = randomInt(left, right);
    newY = randomInt(top, bottom);
    // A spot too near John isn't drawn again: the demon goes to the middle of the room's width
    // instead, its own height below the bottom edge.
    if (std::hypot(john.x - newX, john.y - newY) < notNear) {
        x = w.roomWidth() / 2.0;
        const auto b = bounds();
        y = w.roomHeight() + (b.bottom - b.top);
    } else {
        x = newX;
        y = newY;
    }
}

// The phases are separate ifs in the order they follow one another, so a change made in one block
// is acted on by the next in the same step. Entrance therefore lasts a single step, and the last
// step of emerging already chases.
void CH2_confessionDemon::step() {
    auto& w = world();
    depth = -y;
    // A touch raises touchedByCross and each step uses it up, so damage shows just while the cross
    // keeps touching.
    const bool crossOn = touchedByCross;
    touchedByCross = false;
    const auto* john = kit::player(w);
    if (!john) {
        sprite = spr_CH2_confessionDemon;
        setSpeed(0);
        close = 0;
        return;
    }
    close = engine::World::boxDistance(*this, john->x, john->y) < closeWithin ? 1 : 0;
    if (phase == Phase::entrance) {
        play(theBadHour(w) ? sfx_CH2_confessionDemonIntro2 : sfx_CH2_confessionDemonIntro);
        phase = Phase::emerging;
    }
    if (phase == Phase::emerging) {
        invincible = 1;
        if (phasePointFiveTimer > 0) {
            phasePointFiveTimer -= 1;
        } else {
            phase = Phase::chase;
            phasePointFiveTimer = phaseSteps;
        }
        alpha = -alpha;
        setHspeed(0);
        setVspeed(-rise);
    }
    if (phase == Phase::chase) {
        if (teleportTimer == 0) {
            teleport(*john);
            play(sfx_CH2_whoosh);
            // Counted down from this same step, so a draw of n gives the next jump n steps later,
            // at a new speed of 4, 6 or 8.
            teleportTimer = randomInt(teleportSoonest, teleportLatest);
            aggroSpeed = choose({4.0, 6.0, 8.0});
        }
        invincible = 0;
        alpha = 1;
        moveToward(john->x, john->y, aggroSpeed);
        teleportTimer -= 1;
    }
    if (phase == Phase::hidden) {
        // The rest of this block still runs on the step that moves on to lurking, and the block
        // below then brings the floor back.
        if (phaseOnePointTwoFiveTimer == 0) phase = Phase::lurking;
        invincible = 1;
        setSpeed(0);
        showArena(0, 0);
        phaseOnePointTwoFiveTimer -= 1;
    }
    if (phase == Phase::lurking) {
        // Above 0 it waits unharmed, at 0 the sound plays for one step, and below 0 it rushes John
        // and can be hurt; the timer goes on falling, so the sound doesn't repeat.
        if (phaseOnePointFiveTimer > 0) {
            invincible = 1;
            setSpeed(0);
        } else if (phaseOnePointFiveTimer == 0) {
            play(sfx_CH2_confessionDemonWarp);
        } else {
            invincible = 0;
            moveToward(john->x, john->y, rushSpeed);
        }
        constexpr int flickerFrom = 1, flickerTo = 8;
        // Counting 8 down to 1 flips alpha eight times, an even number, so it comes out with the
        // sign it went in with.
        if (phaseOnePointFiveTimer >= flickerFrom && phaseOnePointFiveTimer <= flickerTo)
            alpha = -alpha;
        else
            showArena(1, -1);
        showArena(-1, 1);
        phaseOnePointFiveTimer -= 1;
    }
    if (phase == Phase::dying) {
        if (phaseTwoTimer == 0) {
            constexpr double rightX = 409, rightY = 625, leftX = 815, leftY = 566;
            const bool johnRight = john->x > w.roomWidth() / 2.0;
            // With John in the right half the note goes to x 409, otherwise to 815, so that it
            // lies away from him.
            w.create<CH2_lore_confession>(johnRight ? rightX : leftX, johnRight ? rightY : leftY);
            play(sfx_CH2_carCrash);
            ch2(w).CH2_CONFESSIONDEMON = 1;
            destroy();
            return;
        }
        invincible = 1;
        setSpeed(0);
        alpha = -alpha;
        phaseTwoTimer -= 1;
    }
    looks(crossOn);
    xscale = john->x <= x ? 1 : -1;
}

// While the cross keeps hurting it, the sprite swaps every step between the damaged picture and
// the phase's own; the first step without the cross clears damaged and stops the swapping.
void CH2_confessionDemon::looks(bool crossOn) {
    const bool hiding = phase == Phase::hidden || phase == Phase::lurking;
    const engine::SpriteId rest = hiding ? spr_CH2_confessionDemonHiding : spr_CH2_confessionDemon;
    if (phase == Phase::dying) {
        sprite = spr_CH2_confessionDemon;
    } else if (damaged == 1 && crossOn) {
        if (phase == Phase::entrance)
            sprite = spr_CH2_confessionDemonDamaged;
        else
            sprite =
                sprite == spr_CH2_confessionDemonDamaged ? rest : spr_CH2_confessionDemonDamaged;
    } else {
        sprite = rest;
        damaged = 0;
    }
}

void CH2_confessionDemon::touch(kit::Player& player) {
    // Emerging, hidden, dying or waiting to rush, it can't hurt John either: one flag governs both
    // ways.
    if (invincible == 0) player.kill();
}

void CH2_confessionDemon::touch(kit::Cross& cross) {
    touchedByCross = true;
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    if (invincible != 0) return;
    auto& w = world();
    // hp is compared before the hit is taken off and falls by one at a time, so no threshold is
    // skipped. The hit that ends the fight is the one that lands at 0: with hp at 3, the fourth
    // kills.
    if ((hp == hideAt1 || hp == hideAt2) && phase != Phase::hidden) {
        // Set at once rather than left to step(), so that another touch before then takes no hp.
        invincible = 1;
        sprite = spr_CH2_confessionDemonHiding;
        phase = Phase::hidden;
        phaseOnePointTwoFiveTimer = phaseSteps;
        play(sfx_CH2_deerScare);
        w.sound().play(tunes_haunter, false, 10);
        if (const auto* john = kit::player(w)) teleport(*john);
    } else if ((hp == backAt1 || hp == backAt2) && phase != Phase::entrance) {
        if (w.sound().playing(tunes_haunter)) w.sound().stop(tunes_haunter);
        play(sfx_CH2_whoosh);
        sprite = spr_CH2_confessionDemon;
        phase = Phase::entrance;
        phaseOnePointFiveTimer = phaseSteps;
    } else if (hp == 0) {
        w.sound().stopAll();
        play(theBadHour(w) ? sfx_CH2_confessionDemonExit2 : sfx_CH2_confessionDemonExit);
        phase = Phase::dying;
    }
    play(sfx_CH2_girlDamage);
    damaged = 1;
    hp -= 1;
}

void CH2_hellishDemonArenaFloor::created() {
    sprite = spr_CH2_hellishDemonArenaFloor;
    frameSpeed = 0;
    // Far back, so that figures sorted by -y stand on it.
    depth = 900;
}

VORSA_OBJECT(CH2_confessionBox);
VORSA_OBJECT(CH2_confessionBoxTrig);
VORSA_OBJECT(CH2_demonHand);
VORSA_OBJECT(CH2_john_prayForMe);
VORSA_OBJECT(CH2_demon_whatSins);
VORSA_OBJECT(CH2_john_tried2saveGirl);
VORSA_OBJECT(CH2_john_butMyFears);
VORSA_OBJECT(CH2_john_turnedMyBack);
VORSA_OBJECT(CH2_john_andBrokeMyVows);
VORSA_OBJECT(CH2_john_aYearLater);
VORSA_OBJECT(CH2_john_butInTheEnd);
VORSA_OBJECT(CH2_john_leftHer2Die);
VORSA_OBJECT(CH2_john_iAmSorry);
VORSA_OBJECT(CH2_demon_thouHastSaidWell);
VORSA_OBJECT(CH2_demon_thyPenance);
VORSA_OBJECT(CH2_demon_bringTheChild);
VORSA_OBJECT(CH2_demon_performThisAct);
VORSA_OBJECT(CH2_demon_thouShaltHavePeace);
VORSA_OBJECT(CH2_demon_giveThanks);
VORSA_OBJECT(CH2_john_forHisMercy);
VORSA_OBJECT(CH2_confessionHANDLER);
VORSA_OBJECT(CH2_confessionDemon);
VORSA_OBJECT(CH2_hellishDemonArenaFloor);

} // namespace chapter2
