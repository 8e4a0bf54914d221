/*
 * Carries the witch through her encounter room, her wait and her first battle, and holds the step,
 * touch and drawing code that the later battles share. created() picks the battle from the room,
 * step() dispatches on it, and beginBattleOne() moves her from waiting to fighting. In battle 1
 * the phase passes control along: a cross or Garcia sets it to between, and warpAway() finds her a
 * new place and sets it back to still. Her shape is written both to morph and to the chapter
 * state, from which the next room's instance takes it.
 */
#include "chapter2/witch/witch.hpp"

#include "chapter2/demons/family.hpp"
#include "chapter2/garcia/garcia.hpp"
#include "chapter2/john.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/sanctum/props.hpp"
#include "chapter2/tunnels/thrall.hpp"
#include "chapter2/state.hpp"
#include "chapter2/witch/cinematics.hpp"
#include "chapter2/witch/sounds.hpp"
#include "chapter2/words/garcia.hpp"

#include "shell/pad.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/clearing.hpp"
#include "assets/chapter2/witch.hpp"

#include <algorithm>
#include <cmath>

namespace chapter2 {

namespace {

/// Her greeting, and where she shows herself behind John once he has come up past the line.
constexpr int greetingVoice = 99;
// Smaller y is further up the room: John sets her off by passing above 560, and she appears 180
// below that line, at 740.
constexpr double encounterLine = 560, encounterY = 740;

/// Battle 1's six doors for her thralls.
struct Door {
    double x, y;
};
constexpr std::array<Door, 6> thrallDoors{
    {{286, 270}, {1010, 270}, {1120, 498}, {1120, 768}, {174, 768}, {174, 498}}};

/// The flicker of the coming shape quickens as her change draws near: by steps left, its period.
struct FlickerBand {
    double from, to;
    int period;
};
// The bands leave gaps, such as 120 to 135, where none matches and the last period simply stays.
// The limits are doubles because morphTimer can hold fractions: a lit cross adds 1.5 to it.
constexpr std::array<FlickerBand, 5> flickerBands{
    {{135, 1e9, 32}, {105, 120, 16}, {75, 90, 8}, {45, 60, 4}, {1e-9, 30, 2}}};

} // namespace

// Indexed by the enumerator's position, so the list must keep the order of Phase: star is the
// seventh and gives 1.5.
double CH2_witch::number(Phase p) {
    constexpr std::array numbers{0.0, 0.5, 1.1, 1.2, 1.3, 1.4, 1.5, 2.0, 2.5};
    return numbers[static_cast<std::size_t>(p)];
}

engine::SpriteId witchShape(int morph) {
    constexpr std::array shapes{spr_CH2_witch, spr_CH2_witch2, spr_CH2_witch3};
    return shapes[static_cast<std::size_t>(std::clamp(morph, 0, 2))];
}

void removeThralls(engine::World& world) { world.destroy<CH2_thrall>(); }

bool CH2_witch::inBattleRoom() const {
    const auto room = world().room();
    return room == rm_CH2_sanct_final || room == rm_CH2_sanct_final2 || room == rm_CH2_sanct_final3;
}

void CH2_witch::created() {
    auto& w = world();
    auto& s = ch2(w);
    frameSpeed = 0;
    frame = 1;
    if (w.room() == rm_CH2_sanct_MiriamEncounter) {
        sprite = spr_CH2_witch;
        // Once the encounter has been played, an instance made in this room removes itself at
        // once, so the scene does not repeat.
        if (s.CH2_MIRIAMENCOUNTER != 0) return destroy();
        alpha = 0; // unseen until she greets him
        return;
    }
    morph = std::clamp(s.CH2_MIRIAMMORPH, 0, 2);
    sprite = witchShape(morph);
    phasePointFiveTimer = randomInt(0, 30);
    swoiseX = randomInt(200, w.roomWidth() - 200);
    swoiseY = randomInt(400, 840);
    phaseOnePointFourTimer = randomInt(15, 45);
    target = engine::Type::of<kit::Player>();
    // Her rooms say which battle she fights there; the first she starts dormant.
    if (w.room() == rm_CH2_sanct_final2) {
        battle = 2;
        frame = 0;
    } else if (w.room() == rm_CH2_sanct_final3) {
        battle = 3;
        phase = Phase::still;
        phaseZeroTimer = openingDark;
        frame = 0;
    }
}

void CH2_witch::beginBattleOne() {
    battle = 1;
    damaged = 0;
    frame = 0;
}

// In battle 2 the room stays lit only while she is still with time left on phaseZeroTimer; leaving
// that phase early darkens it too.
bool CH2_witch::darkensRoom() const {
    return battle == 2 && (phase != Phase::still || phaseZeroTimer <= 0);
}

// ---- The frame of every step ----------------------------------------------------------------

void CH2_witch::step() {
    depth = -y;
    if (world().room() == rm_CH2_sanct_MiriamEncounter) return encounter();
    if (!inBattleRoom()) return;
    kit::Player* p = john();
    // With no John she stops where she is. White is set here because flash() no longer runs and
    // could otherwise leave her red.
    if (!p) {
        frameSpeed = 0;
        setSpeed(0);
        colour = engine::white;
        return;
    }
    switch (battle) {
    case 0:
        dormant();
        break;
    case 1:
        battleOne();
        break;
    case 2:
        battleTwo();
        break;
    case 3:
        battleThree();
        break;
    default:
        break;
    }
    // The battle's own step may have destroyed her, and John may be gone as well, so he is looked
    // up afresh below instead of reusing p.
    if (!alive()) return;
    ++tellSteps;
    if (!placeMeeting<kit::Cross>(x, y)) damaged = 0;
    if (kit::Player* still = john()) faceTarget(still->x);
}

void CH2_witch::faceTarget(double px) { xscale = px > x ? -1 : 1; }

void CH2_witch::flash() {
    constexpr engine::Colour red = 255;
    // While damaged stays set the colour alternates, red one step and white the next. From red the
    // result is white whatever damaged says, so she cannot be left red when the cross moves off.
    colour = damaged != 0 && colour == engine::white ? red : engine::white;
    if (!placeMeeting<kit::Cross>(x, y)) damaged = 0;
}

// The bounds here and in scream() are indices into the eight cries and the three screams, and must
// change with those arrays.
void CH2_witch::cryOut() { play(witchCries[static_cast<std::size_t>(randomInt(0, 7))]); }
void CH2_witch::scream() { play(witchScreams[static_cast<std::size_t>(randomInt(0, 2))]); }

void CH2_witch::roomArt(bool shown) {
    auto& w = world();
    w.each<CH2_BEAUT_sanct_final>([&](CH2_BEAUT_sanct_final& b) { b.alpha = shown ? 1 : 0; });
    w.each<CH2_WALLS_sanct_final>([&](CH2_WALLS_sanct_final& b) { b.alpha = shown ? 1 : 0; });
    w.each<CH2_sanctTorch>([&](CH2_sanctTorch& torch) { torch.visible = shown; });
}

bool CH2_witch::inside(double px, double py) const {
    const double width = world().roomWidth();
    constexpr double margin = 200, top = 340, bottom = 860;
    return px > margin && px < width - margin && py > top && py < bottom;
}

// Tests her box as it would lie at the point, without moving her. If her right edge would be at
// 300 and the other's left edge is at 300, that counts as standing on him; an empty box on either
// side never does.
bool CH2_witch::wouldStandOn(double px, double py, const engine::Instance& other) const {
    const Bounds a = boundsAt(px, py), b = other.bounds();
    if (a.empty() || b.empty()) return false;
    // Flush against him counts: the least step he takes while she winds up would be a touch.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Measured box to box; when she has no box of her own, the bare point is measured against the
// other's box.
double CH2_witch::gapAt(double px, double py, const engine::Instance& other) const {
    const Bounds a = boundsAt(px, py), b = other.bounds();
    if (a.empty()) return engine::World::boxDistance(other, px, py);
    return engine::distance(engine::Box{a.left, a.top, a.right, a.bottom},
                            engine::Box{b.left, b.top, b.right, b.bottom});
}

CH2_coopGarcia* CH2_witch::garcia() const { return world().first<CH2_coopGarcia>(); }

void CH2_witch::draw() {
    drawSelf();
    drawTell();
}

double CH2_witch::spriteHeight() const { return spriteSize(world(), sprite).height; }

// The turn runs rush, flank, streak, teleport, star and round again. Both star and between, the
// value of attack before the first one, reach rush through the default.
CH2_witch::Phase CH2_witch::upNext() const {
    switch (attack) {
    case Phase::rush:
        return Phase::flank;
    case Phase::flank:
        return Phase::streak;
    case Phase::streak:
        return Phase::teleport;
    case Phase::teleport:
        return Phase::star;
    default:
        return Phase::rush;
    }
}

void CH2_witch::drawTell() {
    // Her eight signs: the three of the dark, then the five of the last battle in their turn.
    constexpr int darkSigns = 0, lastSigns = 3;
    // Relies on rush to star standing next to each other in Phase. Streak is 2 places after rush,
    // so it draws picture 2 in battle 2 and picture 3 + 2 = 5 in battle 3.
    const auto attackIndex = [](Phase p) {
        return static_cast<int>(p) - static_cast<int>(Phase::rush);
    };
    int sign = -1;
    if (battle == 2 && phase >= Phase::rush && phase <= Phase::streak && tellSteps < tellShown)
        sign = darkSigns + attackIndex(phase);
    // In the pause attack still names the one just finished, so the sign has to come from
    // upNext(). The timer test keeps it hidden while that count is still running.
    if (battle == 3 && phase == Phase::between && phaseZeroTimer <= 0)
        sign = lastSigns + attackIndex(upNext());
    if (battle == 3 && phase >= Phase::rush && phase <= Phase::star && tellSteps < tellShown)
        sign = lastSigns + attackIndex(phase);
    if (sign < 0) return;
    constexpr double above = 6; // just over her head, so that it is hers and no decoy's
    drawSprite(spr_CH2_witchTell, sign, x, y - spriteHeight() - above);
}

// ---- The encounter room -------------------------------------------------------------------

void CH2_witch::encounter() {
    auto& w = world();
    auto* p = w.first<CH2_john>();
    if (!p || ch2(w).CH2_MIRIAMENCOUNTER != 0) return;
    if (witchEncounterTrig == 0) {
        if (p->y >= encounterLine) return;
        x = w.roomWidth() / 2.0;
        y = encounterY;
        alpha = 1;
        faceTarget(p->x);
        // Silence first: stopping the sounds after the greeting had started would cut it off too.
        w.sound().stopAll();
        play(voice(w, greetingVoice));
        p->canmove = 0;
        witchEncounterTrig = 1;
        return;
    }
    // The count starts on the step after she appears. From 30 it returns 29 times, and the
    // thirtieth step starts the cinematic.
    if (--witchEncounterTimer > 0) return;
    w.create<CH2_cine_witchEncounter>(0, 0);
    ch2(w).CH2_MIRIAMENCOUNTER = 1;
    destroy();
}

// ---- Battle 0: she waits --------------------------------------------------------------------

void CH2_witch::dormant() {
    frameSpeed = 0;
    frame = 1;
    kit::Player* p = john();
    if (trigger == 0 && p && engine::World::boxDistance(*this, *p) < wakeGap) wakes(true);
}

// Reached in two ways, both guarded by trigger so that the ending cinematic is created once: John
// coming within 50 of her, which also puts the stored shape back to 0, or a shining cross touching
// her, which leaves the stored shape as it is.
void CH2_witch::wakes(bool resetShape) {
    auto& w = world();
    if (resetShape) ch2(w).CH2_MIRIAMMORPH = 0;
    shell::ZQ_freezeJohn<kit::Player>(w, true);
    w.create<CH2_cineDemoEnding02>(0, 0);
    w.sound().stopAll();
    w.sound().setGain(tunes_CH2_wretch, 0);
    trigger = 1;
}

// ---- Battle 1: Garcia prays her down ------------------------------------------------------

void CH2_witch::battleOne() {
    auto& w = world();
    shell::ZQ_rumble(w, 0);
    frameSpeed = fightFrames;
    // The music holds its breath while Garcia is being killed.
    const bool killing =
        w.sound().playing(sfx_CH2_killed) && w.sound().playing(tunes_basementDemon);
    // musicHeld_ remembers that the music was paused here, so pause and resume each come once per
    // killing and music paused elsewhere is not resumed.
    if (killing && !musicHeld_) {
        w.sound().pause(tunes_basementDemon);
        musicHeld_ = true;
    } else if (!killing && musicHeld_) {
        w.sound().resume(tunes_basementDemon);
        musicHeld_ = false;
    }
    // The morph test also protects changeShape(), which asks for shape morph + 1. At shape 2 she
    // just stands until a warp is due.
    if (phase == Phase::still && morph < 2)
        changeShape();
    else if (phase == Phase::between)
        warpAway();
    callThralls();
    flash();
}

// Counts down to the next shape while flickering. With a period of 32 she shows her present shape
// for 31 steps and the coming one on the 32nd; near the end, with a period of 2, they alternate. A
// new period takes hold only when spriteCount next runs out.
void CH2_witch::changeShape() {
    if (morphTimer > 0) {
        alpha = 1;
        for (const FlickerBand& band : flickerBands)
            if (morphTimer >= band.from && morphTimer <= band.to) maxSpriteCount = band.period;
        if (spriteCount > 0) {
            sprite = witchShape(morph);
            --spriteCount;
            if (spriteCount == 0) {
                sprite = witchShape(morph + 1); // the coming shape shows through for a step
                spriteCount = maxSpriteCount;
            }
        }
        morphTimer -= 1;
        return;
    }
    play(sfx_CH2_handReveal);
    auto& shape = ch2(world()).CH2_MIRIAMMORPH;
    // The second shape restarts the count at 150 and the flicker at 32. The third needs neither,
    // because battleOne() stops calling this at shape 2.
    if (morph == 0) {
        morph = shape = 1;
        sprite = witchShape(1);
        morphTimer = morphSteps;
        spriteCount = fullFlicker;
    } else {
        morph = shape = 2;
        sprite = witchShape(2);
    }
}

// Makes one random try per step. A point outside the inner room, or within 90 of John's or
// Garcia's figure, is dropped and the phase stays between, so the next step draws again. For
// example, y may be drawn from 300 but inside() wants more than 340, so a draw of 320 is refused.
void CH2_witch::warpAway() {
    auto& w = world();
    const double wx = randomInt(200, w.roomWidth() - 200);
    const double wy = randomInt(300, 860);
    warpX = wx;
    warpY = wy;
    constexpr double keepOff = 90;
    kit::Player* p = john();
    if (!inside(wx, wy) || (p && gapAt(wx, wy, *p) <= keepOff)) return;
    CH2_coopGarcia* g = garcia();
    if (g && gapAt(wx, wy, *g) <= keepOff) return;
    x = wx;
    y = wy;
    ++timesWarped;
    if (g) g->haveTarget = 0;
    cryOut();
    phase = Phase::still;
}

void CH2_witch::callThralls() {
    auto& w = world();
    // Forgets thralls that no longer exist, so that the front entry is the oldest one still out.
    std::erase_if(called_, [&](const Called& c) { return w.find(c.id) == nullptr; });
    if (thrallSpawn > 0) {
        --thrallSpawn;
        return;
    }
    const Door door = thrallDoors[static_cast<std::size_t>(randomInt(0, 5))];
    thrallSpawnX = door.x;
    thrallSpawnY = door.y;
    // Never two out of one door at once: only the oldest one out is asked.
    const bool doorTaken =
        !called_.empty() && (called_.front().x == door.x || called_.front().y == door.y);
    // A refusal leaves thrallSpawn at 0, so another door is drawn on the next step. Sharing either
    // coordinate is enough to refuse: with the oldest thrall out of (1120, 498), the doors at
    // (1120, 768) and (174, 498) are refused too.
    if (thralls >= maxThralls || doorTaken) return;
    const auto& called = w.create<CH2_thrall>(door.x, door.y);
    called_.push_back({called.id(), door.x, door.y});
    ++thralls;
    thrallSpawn = randomInt(15, 75);
}

void CH2_witch::endBattleOne() {
    auto& w = world();
    removeThralls(w);
    w.sound().stopAll();
    w.goTo(rm_CH2_sanct_final2);
}

void CH2_witch::crossInBattleOne(const kit::Cross& cross) {
    if (phase != Phase::still) return;
    if (!cross.shines()) {
        damaged = 0;
        return;
    }
    damaged = 1;
    // Each lit touch adds 1.5 against the 1 that changeShape() takes off, so holding the cross on
    // her gains half a step at a time. The test stops the gain once the timer is back at 150 or
    // just over.
    if (morphTimer < morphSteps) morphTimer += morphHeld;
    play(sfx_CH2_girlDamage);
    if (garcia()) return; // while he lives, his prayers carry the fight
    // Tested before the subtraction, so the touch that brings hp to 0 does not end the battle; the
    // next lit one does. Since hp falls by 1 here, the equality tests below cannot skip a warp
    // mark.
    if (hp <= 0) return endBattleOne();
    --hp;
    if (hp == firstWarpAt || hp == secondWarpAt) phase = Phase::between;
}

// ---- Touches --------------------------------------------------------------------------------

void CH2_witch::touch(kit::Player& player) {
    if (!inBattleRoom()) return;
    // While she waits she harms nobody. In battles 2 and 3 the pause between attacks is harmless
    // too, and a lunge kills only when noKill is 0.
    const bool kills = [&] {
        switch (battle) {
        case 1:
            return true;
        case 2:
            return phase == Phase::rush || phase == Phase::flank;
        case 3:
            return (phase >= Phase::rush && phase <= Phase::star) ||
                   (phase == Phase::lunge && noKill == 0);
        default:
            return false;
        }
    }();
    if (kills) player.kill();
}

void CH2_witch::touch(kit::Cross& cross) {
    if (!inBattleRoom() || !alive()) return;
    switch (battle) {
    case 0:
        if (trigger == 0 && cross.shines()) wakes(false);
        break;
    case 1:
        crossInBattleOne(cross);
        break;
    case 2:
        crossInBattleTwo(cross);
        break;
    case 3:
        crossInBattleThree(cross);
        break;
    default:
        break;
    }
}

void CH2_witch::touch(CH2_coopGarcia& g) {
    // Only the dash of her special can kill him. Going back to between ends that dash at once, and
    // the target returns to John, since Garcia can no longer be aimed at.
    if (battle != 3 || phase != Phase::lunge || !g.alive()) return;
    g.killed();
    phase = Phase::between;
    target = engine::Type::of<kit::Player>();
}

VORSA_OBJECT(CH2_witch);

// ---- The room's art, which the dark of battles 2 and 3 takes away ---------------------------

void CH2_BEAUT_sanct_final::created() {
    sprite = spr_CH2_BEAUT_sanct_final;
    frameSpeed = 0;
    // Figures sort by -y, so 1000 puts the floor behind everyone, while the walls' -2000 stays in
    // front of any figure whose y is below 2000.
    depth = floorDepth;
}
void CH2_WALLS_sanct_final::created() {
    sprite = spr_CH2_WALLS_sanct_final;
    frameSpeed = 0;
    depth = overDepth;
}
VORSA_OBJECT(CH2_BEAUT_sanct_final);
VORSA_OBJECT(CH2_WALLS_sanct_final);

} // namespace chapter2
