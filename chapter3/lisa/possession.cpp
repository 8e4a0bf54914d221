// A spirit riding John: the moment it takes him, his body while it is not his, Lisa where his
// hands left her, and the first time of all on the stairs down to the basement, with the
// pictures of what John sees while the thing that rides him looks out through his eyes.

#include "chapter3/lisa/lisa.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/player.hpp"
#include "kit/walker.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/text.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/chapter3/apartments.hpp"
#include "assets/chapter3/lisa.hpp"

#include <array>
#include <cmath>

namespace chapter3 {

namespace {

constexpr double scale = 6.75;
constexpr int effectPriority = 10, musicPriority = 2, voicePriority = 10;
/// The pictures stand just behind the white scanlines.
constexpr double pictureDepth = shell::scanlineDepth + 10;

bool onTheStairs(const engine::World& w) { return w.room() == rm_stairsToB1; }
bool inHerRoom(const engine::World& w) { return w.room() == rm_boss; }

/// The body is made where John stood when it took him.
void makeTheBody(engine::World& w) {
    // With no player in the room the body falls back to the middle of the screen, where the
    // seizure's picture ends its glide.
    double bx = CINE_possession::centreX, by = CINE_possession::centreY;
    if (const kit::Player* j = w.first<kit::Player>()) {
        bx = j->x;
        by = j->y;
    }
    w.create<possessedJohn>(bx, by);
}

/// How hard the pad shakes through the seizure: softly, then hard from the moment it is in him.
constexpr int hardFrom = 18, stillFrom = 44;
// Frames 0 to 17 give 0.25, 18 to 43 give 0.6, and from 44 on the pad is still, even if the
// picture has frames left to run.
double rumbleAt(int frame) {
    if (frame < hardFrom) return 0.25;
    if (frame < stillFrom) return 0.6;
    return 0;
}

/// The spirit on the stairs rushing in, the seizure once it is in him, the pictures of what rides
/// him, his body taken, and Alu's death cry.
bool possessionTearsAtThePicture(const engine::World& w) {
    constexpr double inHimFrom = 19;
    const auto& snd = w.sound();
    // The same whoosh plays when Alu leaves John in Lisa's room, so it counts here only while the
    // spirit of the stairs exists.
    if (w.exists<possessor>() && snd.playing(sfx_whoosh)) return true;
    if (const auto* seizure = w.first<CINE_possession>(); seizure && seizure->frame > inHimFrom)
        return true;
    return w.exists<CINE_1stPoss_John02>() || w.exists<CINE_1stPoss_Malph02>() ||
           w.exists<possessedJohn>() || snd.playing(sfx_aluDefeated);
}

const shell::Fill possessionSplits{splitMoments(), SplitMoment{&possessionTearsAtThePicture}};

} // namespace

std::array<engine::SoundId, 4> buildingStems() {
    return {bgm_apartments_a, bgm_apartments_b, bgm_apartments_c, bgm_apartments_d};
}

const DarkArtRow stairsDownFloor{spr_BEAUT_stairsToB1, floorArtDepth};
/// The walls lie just over the floor and its flight, still behind John going down between them.
const DarkArtRow stairsDownWalls{spr_WALLS_stairsToB1, floorArtDepth - 1};

// The art is made transparent rather than destroyed, so the same instances come back afterwards.
// In other rooms the call does nothing, which lets the shared paths call it without asking where
// they are.
void showTheStairs(engine::World& w, bool shown) {
    if (!onTheStairs(w)) return;
    const double alpha = shown ? 1 : 0;
    for (engine::Instance* art : w.all(engine::Type::of<BEAUT_stairs2B1>())) art->alpha = alpha;
    for (engine::Instance* art : w.all(engine::Type::of<WALLS_stairsToB1>())) art->alpha = alpha;
}

// ---- The seizure --------------------------------------------------------------------------------

void CINE_possession::created() {
    auto& w = world();
    // The silence has to come before the voice below, or it would cut that off too. The stairs'
    // music stays off until possessedJohn::giveBack starts it again.
    w.sound().stopAll();
    const bool japanese = shell::globals(w).languages.ZQ_VOICELANGUAGE == 1;
    w.sound().play(japanese ? sfx_JP_CH3_johnPossessed : sfx_johnPossessed, false, voicePriority);
    sprite = spr_CINE_possession;
    depth = pictureDepth;
    xscale = yscale = scale;
    frameSpeed = 1;
    // Measured once, from where John was taken, so that the glide keeps one speed. From 500 away
    // it is 500 / 5 = 100 a step.
    distanceToCenter = std::hypot(x - centreX, y - centreY);
    armSkip();
}

// The way out when the player skips. On the stairs this passes over the seizure alone: the
// pictures still follow, and they have a skip of their own.
void CINE_possession::handOver() {
    auto& w = world();
    w.sound().stopAll();
    if (inHerRoom(w))
        makeTheBody(w);
    else
        w.create<CINE_johnOpenEyes>(0, 0);
    destroy();
}

void CINE_possession::step() {
    auto& w = world();
    if (skipHeld()) {
        shell::ZQ_rumble(w, 0);
        handOver();
        return;
    }
    ++t;
    if (visible) shell::ZQ_rumble(w, rumbleAt(static_cast<int>(frame)));
    // Steps 1 to 4 glide, and step 5 puts the picture exactly on the centre, taking up whatever
    // distance is left.
    if (t < stopFrame)
        moveToward(centreX, centreY, distanceToCenter / stopFrame);
    else {
        setSpeed(0);
        x = centreX;
        y = centreY;
    }
    const auto* info = w.sprite(sprite);
    // Hiding the picture also closes this branch, so its end is handled once. In Lisa's room the
    // body takes over at once; elsewhere the demon's voice loops over an unseen, stopped picture
    // until the stairs' count runs out.
    if (visible && info && frame >= info->frames - 1) {
        shell::ZQ_rumble(w, 0);
        if (inHerRoom(w)) {
            w.sound().stopAll();
            makeTheBody(w);
            destroy();
            return;
        }
        if (!w.sound().playing(sfx_demonJohn)) w.sound().play(sfx_demonJohn, true, effectPriority);
        visible = false;
        frameSpeed = 0;
    }
    // The count runs from the seizure's creation, not from the moment it hides, so a longer
    // picture leaves a shorter wait in the dark.
    if (onTheStairs(w) && t >= stairsSteps) {
        w.sound().stop(sfx_demonJohn);
        w.create<CINE_johnOpenEyes>(0, 0);
        shell::ZQ_rumble(w, 0);
        destroy();
    }
}

// ---- The ridden body ----------------------------------------------------------------------------

void possessedJohn::created() {
    auto& w = world();
    ZQ_freezeJohn(w, true);
    sprite = spr_possessedJohn;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    // The stairs' ride has neither the words nor the looping voice; those belong to the fight.
    if (!onTheStairs(w)) {
        w.create<fightIt>(0, 0);
        w.sound().play(sfx_demonJohn, true, effectPriority);
    }
    // The first target is a random spot, never Lisa on purpose. It lasts until j runs out: a j of
    // 1 makes the very first step choose again through aim.
    j = w.random().range(1, 15);
    targx = w.random().range(0, w.roomWidth());
    targy = w.random().range(0, w.roomHeight());
}

void possessedJohn::aim() {
    auto& w = world();
    targLisa = false;
    // An even chance of 0 or 1 decides whether she is the target, and her place is copied now: if
    // she moves, the body keeps to the old spot until the next choice, 1 to 15 steps on.
    if (inHerRoom(w) && w.exists<lisa>()) targLisa = w.random().range(0, 1) == 1;
    if (const lisa* l = w.first<lisa>(); targLisa && l) {
        targx = l->x;
        targy = l->y;
    } else {
        targx = w.random().range(0, w.roomWidth());
        targy = w.random().range(0, w.roomHeight());
    }
    j = w.random().range(1, 15);
}

void possessedJohn::step() {
    auto& w = world();
    depth = -y;
    // Once Lisa is dead the body stops and the ride's countdown stops with it, so giveBack cannot
    // run as well: deadLisa returns John herself after her own wait.
    if (!w.exists<john>() || w.exists<deadLisa>()) {
        frameSpeed = 0;
        setSpeed(0);
        return;
    }
    if (--j <= 0) aim();
    // Toward where it wants to be, and the player's push on top.
    double h = 0, v = 0;
    // The step is capped by the distance left, so the body does not overshoot. A target 3 right
    // and 4 down is 5 away and gives h = 3, v = 4; at distance 0 the division is skipped.
    if (const double d = std::hypot(targx - x, targy - y); d > 0) {
        h = (targx - x) / d * std::min(drift, d);
        v = (targy - y) / d * std::min(drift, d);
    }
    const kit::WalkInput in = kit::readWalkInput(w);
    // Left wins over right and down over up when both are held. Against a full drift of 5 to the
    // right, holding left leaves 5 - 4.5 = 0.5, still to the right: the push slows the drift but
    // cannot turn it.
    hOffset = in.left ? -nudge : in.right ? nudge : 0;
    vOffset = in.down ? nudge : in.up ? -nudge : 0;
    h += hOffset;
    v += vOffset;
    // Walls and the ways out hold it in the room.
    auto blocked = [&](double px, double py) {
        return placeMeeting<COLL>(px, py) || placeMeeting<scrnwarpRIGHT>(px, py) ||
               placeMeeting<scrnwarpDOWN>(px, py);
    };
    // The two directions are tested apart, so a body stopped by a wall on one axis can still slide
    // along it on the other.
    if (blocked(x + h, y)) h = 0;
    if (blocked(x, y + v)) v = 0;
    setHspeed(h);
    setVspeed(v);
    constexpr int mirrorEvery = 8;
    if (++i >= mirrorEvery) {
        i = 0;
        xscale = -xscale;
    }
    // This comes last because giveBack destroys the body. The ride lasts 90 counted steps.
    if (--t <= 0) giveBack();
}

void possessedJohn::giveBack() {
    auto& w = world();
    auto& snd = w.sound();
    if (snd.playing(sfx_demonJohn)) snd.stop(sfx_demonJohn);
    // The seizure silenced the building, so its four stems are started again here, skipping one
    // that already plays.
    if (onTheStairs(w))
        for (const auto stem : buildingStems())
            if (!snd.playing(stem)) snd.play(stem, true, musicPriority);
    if (inHerRoom(w)) {
        if (!snd.playing(tunes_basementDemon)) snd.play(tunes_basementDemon, true, musicPriority);
        // Alu becomes visible again and goes into its returning phase; the ride's end is what
        // sends the fight on.
        if (alu* a = w.first<alu>()) {
            snd.play(sfx_whoosh, false, effectPriority);
            a->alpha = 1;
            a->phase = alu::Phase::returning;
        }
    }
    // John is set down where the body ended, clear of obstacles, before he can move and before the
    // save on the stairs. By then FIRSTPOSSESSION is 1, the flag that keeps the spirit from
    // appearing again.
    if (kit::Player* jo = w.first<kit::Player>()) kit::placeClear(*jo, x, y);
    ZQ_unfreezeJohn(w);
    if (onTheStairs(w)) CH3_writeSave(w, false);
    destroy();
}

// Contact at any time in the ride kills her, whether or not the body was aiming at her. Her place
// is read before she is destroyed, and the body itself stays, held still by its step, until
// deadLisa's count is over.
void possessedJohn::touch(lisa& her) {
    auto& w = world();
    if (w.exists<deadLisa>()) return;
    w.destroy<fightIt>();
    w.sound().stopAll();
    for (const auto stem : buildingStems()) w.sound().setGain(stem, 0);
    w.create<deadLisa>(her.x, her.y);
    ch3(w).LISADEAD = 1;
    her.destroy();
}

// ---- Fight it -----------------------------------------------------------------------------------

void fightIt::created() {
    auto& w = world();
    myJohn = w.first<possessedJohn>();
    if (!myJohn) {
        destroy();
        return;
    }
    depth = -5000;
    line = shell::LOC_gimmeDialogueText(w, 3, 63);
}

void fightIt::step() {
    // The body can end by giveBack or by Lisa's death, so the reference is tested before use here
    // and in draw.
    if (!myJohn) {
        destroy();
        return;
    }
    // Four steps of words, then four of a single space. The box is still drawn while the words are
    // out.
    if (--t <= 0) {
        t = 4;
        line = line == " " ? shell::LOC_gimmeDialogueText(world(), 3, 63) : std::string(" ");
    }
}

void fightIt::draw() {
    if (!myJohn) return;
    auto& w = world();
    const double mid = w.roomWidth() / 2.0;
    drawSprite(spr_textbox, 0, mid, kit::lineBoxY);
    auto& text = drawText(shell::textFont(w), shell::lineBreaks(line), mid, lineTextY);
    text.halign = engine::HAlign::centre;
    text.colour = captionColour;
}

// ---- Lisa, dead ---------------------------------------------------------------------------------

void deadLisa::created() {
    auto& w = world();
    sprite = spr_deadLisa;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -y;
    // Silence first, then the killing sound, or the sound would be lost with the rest.
    if (inHerRoom(w)) w.sound().stopAll();
    w.sound().play(sfx_killed, false, effectPriority);
}

void deadLisa::step() {
    // After the 45th step t stays at 0, so what follows happens once.
    if (t <= 0) return;
    if (--t > 0) return;
    auto& w = world();
    if (!inHerRoom(w)) return;
    ch3(w).DEMOENDING = 2;
    for (engine::Instance* body : w.all(engine::Type::of<possessedJohn>())) {
        if (!body->alive()) continue;
        // John takes the body's place before it is destroyed and can move again as his line
        // begins. The ending is already recorded above, even if no body is found.
        if (kit::Player* jo = w.first<kit::Player>()) kit::placeClear(*jo, body->x, body->y);
        ZQ_unfreezeJohn(w);
        w.create<john_ohNoLisa>(0, 0);
        body->destroy();
    }
}

// ---- The spirit on the stairs -------------------------------------------------------------------

void possessor::created() {
    const auto& s = ch3(world());
    // It appears only with the lights back on and the first possession still to come.
    if (s.LIGHTSON != 1 || s.FIRSTPOSSESSION == 1) {
        destroy();
        return;
    }
    sprite = spr_possessor;
    xscale = yscale = scale;
    frameSpeed = 0;
    alpha = 0;
    depth = -y;
}

void possessor::step() {
    auto& w = world();
    const kit::Player* j = w.first<kit::Player>();
    if (!j) return;
    xscale = -xscale;
    depth = -y;
    if (!aggro) {
        setSpeed(0);
        // The waking step only sounds and marks it awake. It becomes visible and moves from the
        // next step on, aiming afresh at John each time.
        if (j->x > wakesPast) {
            w.sound().play(sfx_whoosh, false, effectPriority);
            aggro = true;
        }
        return;
    }
    alpha = 1;
    constexpr double rush = 25;
    moveToward(j->x, j->y, rush);
}

void possessor::touch(john& j) {
    // Asleep, it ignores John even if he walks into it. Awake, it holds him, hides the stairs and
    // starts the seizure at his place, so that the glide sets out from him.
    if (!aggro) return;
    auto& w = world();
    ZQ_freezeJohn(w, true);
    showTheStairs(w, false);
    w.create<CINE_possession>(j.x, j.y);
    ch3(w).FIRSTPOSSESSION = 1;
    destroy();
}

// ---- What John sees ----------------------------------------------------------------------------

void firstPossessionPicture::created() {
    sprite = row().picture;
    xscale = yscale = scale;
    depth = pictureDepth;
    frameSpeed = row().speed;
}

void firstPossessionPicture::step() {
    // The next picture is made before this one goes. A row of 30 steps ends on its 30th.
    if (++t < row().steps) return;
    ended();
    destroy();
}

void firstPossessionPicture::ended() {
    if (row().next.valid()) world().create(row().next, 0, 0);
}

void CINE_johnOpenEyes::created() {
    firstPossessionPicture::created();
    world().sound().play(sfx_possession, false, effectPriority);
    // Made with the first picture, the skipper serves the whole chain.
    world().create<CINE_1stPossSkipper>(0, 0);
}

void CINE_johnOpenEyes::step() {
    // His eyes open, and then only flutter between the last two frames.
    constexpr int lastOpen = 11, halfOpen = 10;
    constexpr double flutter = 0.5;
    // The frame climbs by 1 to 11, then goes 10.5, 10, 10.5, 11 and so on. Halves are exact in a
    // double, so these equality tests do hit.
    if (frame == lastOpen)
        frameSpeed = -flutter;
    else if (frame == halfOpen)
        frameSpeed = flutter;
    firstPossessionPicture::step();
}

const firstPossessionPicture::Row& CINE_johnOpenEyes::row() const {
    static const Row r{spr_CINE_johnOpenEyes, 1, 30, engine::Type::of<CINE_1stPoss_Malph01>()};
    return r;
}
const firstPossessionPicture::Row& CINE_1stPoss_Malph01::row() const {
    static const Row r{spr_CINE_1stPoss_Malph01, 0.5, 30, engine::Type::of<CINE_1stPoss_John01>()};
    return r;
}
const firstPossessionPicture::Row& CINE_1stPoss_John01::row() const {
    static const Row r{spr_CINE_1stPoss_John01, 0.5, 37, engine::Type::of<CINE_1stPoss_Malph01a>()};
    return r;
}
const firstPossessionPicture::Row& CINE_1stPoss_Malph01a::row() const {
    static const Row r{spr_CINE_1stPoss_Malph01a, 0.5, 30, engine::Type::of<CINE_1stPoss_John02>()};
    return r;
}
const firstPossessionPicture::Row& CINE_1stPoss_John02::row() const {
    static const Row r{spr_CINE_1stPoss_John02, 0.5, 30, engine::Type::of<CINE_1stPoss_Malph02>()};
    return r;
}
const firstPossessionPicture::Row& CINE_1stPoss_Malph02::row() const {
    // No next type: the chain ends here, after 30 + 30 + 37 + 30 + 30 + 10 = 167 steps unskipped,
    // and the override of ended does the rest.
    static const Row r{spr_CINE_1stPoss_Malph02, 1, 10, {}};
    return r;
}

void CINE_1stPoss_Malph02::ended() {
    auto& w = world();
    showTheStairs(w, true);
    makeTheBody(w);
    // Left alive, the skipper could answer a later hold by making a second body.
    w.destroy<CINE_1stPossSkipper>();
}

void CINE_1stPossSkipper::created() { armSkip(); }

void CINE_1stPossSkipper::step() {
    if (!skipHeld()) return;
    auto& w = world();
    w.sound().stopAll();
    showTheStairs(w, true);
    makeTheBody(w);
    // The pictures call ended from their own step, so destroying them here starts no further
    // picture and makes no second body.
    w.destroy<firstPossessionPicture>();
    destroy();
}

VORSA_OBJECT(CINE_possession);
VORSA_OBJECT(possessedJohn);
VORSA_OBJECT(fightIt);
VORSA_OBJECT(deadLisa);
VORSA_OBJECT(possessor);
VORSA_OBJECT(BEAUT_stairs2B1);
VORSA_OBJECT(WALLS_stairsToB1);
VORSA_OBJECT(firstPossessionPicture);
VORSA_OBJECT(CINE_johnOpenEyes);
VORSA_OBJECT(CINE_1stPoss_Malph01);
VORSA_OBJECT(CINE_1stPoss_John01);
VORSA_OBJECT(CINE_1stPoss_Malph01a);
VORSA_OBJECT(CINE_1stPoss_John02);
VORSA_OBJECT(CINE_1stPoss_Malph02);
VORSA_OBJECT(CINE_1stPossSkipper);

} // namespace chapter3
