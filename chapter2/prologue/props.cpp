/*
 * Gives the prologue's props their behaviour: many set themselves up from the CH2PState story
 * flags when created, then act through step and touch and write progress back to those flags. A
 * cursed prop's shared touch counts down under the lit cross and then calls the prop's own
 * cleanse, while open, yields and the frame methods let each prop bend that path. Commandment
 * flags set in one room decide which step answers in another and how far the staircase opens. The
 * second-death cutout starts a chant that the seated thralls listen for.
 */
#include "chapter2/prologue/props.hpp"

#include "engine/assets.hpp"

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/enemies.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/notes.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/thralls.hpp"
#include "chapter2/prologue/warps.hpp"

#include "kit/zone.hpp"

#include "shell/pad.hpp"
#include "shell/state.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunes.hpp"

#include <array>
#include <cmath>

namespace chapter2::prologue {

namespace {

constexpr int musicPriority = 2;

/// A close-look band: John stands just below the thing, within `reach` to either side of its
/// line (never on it) and `below` px under it, and in front of it.
bool inBand(const engine::Instance& prop, double lineX, double reach, double below) {
    const kit::Player* j = kit::player(prop.world());
    if (!j) return false;
    // John exactly on the line fails both halves. A relic at x = 100 has its line at 157, so he is
    // beside it from 127 up to just short of 157, and from just past 157 to 187.
    const bool beside =
        (lineX - reach <= j->x && j->x < lineX) || (lineX < j->x && j->x <= lineX + reach);
    // Smaller depths draw in front, so the last test wants John drawn over the prop. Standing
    // level with the prop's y does not count.
    return beside && prop.y < j->y && j->y <= prop.y + below && prop.depth > j->depth;
}

// Can be called each step, as it makes the picture only when none stands. The frame is handed over
// only then: a look already open keeps its frame until it is destroyed and made again.
template <class Look> void showLook(engine::World& w, bool wanted, int frame = 0) {
    if (wanted && !w.exists<Look>()) kit::lookAt<Look>(w, frame);
    if (!wanted) w.destroy<Look>();
}

/// The silver cross's picture shows while John stands before the cross or in its trigger: it
/// goes only once neither holds.
bool silverCrossWanted(const engine::World& w) {
    bool wanted = false;
    // One cross near John is enough. The cross and its trigger both ask this same question in
    // their steps; if each judged only its own area, one would destroy the picture the other wants
    // kept.
    w.each<CH2P_silverCross>([&](const CH2P_silverCross& c) {
        constexpr double reach = 30, below = 90;
        wanted = wanted || inBand(c, c.x, reach, below);
    });
    const kit::Player* j = kit::player(w);
    return wanted || (j && j->touching<CH2P_silverCrossTrig>());
}

} // namespace

// ---- Cleansing -------------------------------------------------------------------------------

void CH2P_cleansable::created() {
    // A derived created() replaces this one and has to call it. Since restingFrame() is virtual,
    // whatever it reads must be set before that call, as the scarecrow does with origImage.
    startCleansable(*this, startHp);
    frame = restingFrame();
}

void CH2P_cleansable::touch(kit::Cross& cross) {
    crossIsOn();
    const bool lit = cross.lit == 1;
    // With cleansed at 1 neither this branch nor the unlit one runs, so a finished prop no longer
    // answers the cross.
    if (lit && open() && cleansed == 0) {
        const int flash = flashFrame();
        if (flash == 0) {
            frameSpeed = 1;
        } else {
            // The flash is stepped by hand, so the animation must stand still. A commandment step
            // resting on 1 with flash 2 shows 2, 1, 2, 1 on successive lit steps.
            frameSpeed = 0;
            frame = static_cast<int>(frame) == flash ? restingFrame() : flash;
        }
        // Placed after the flashing and before the count, so a prop that does not yield still
        // flashes but loses no hp.
        if (!yields()) return;
        // Cleansing waits for a step that finds hp already at 0: with hp at 1, one lit step lowers
        // it and the next cleanses.
        if (hp > 0) {
            --hp;
            return;
        }
        // Marks the prop done before cleanse() runs. The spawn point must also be chosen first,
        // because the body's and the tomb's cleanse() read spawnX and spawnY.
        cleansed = 1;
        const bool a = CH2P_loreSpawnCheck(*this, world()) == "A";
        spawnX = a ? loreSpawnAX : loreSpawnBX;
        spawnY = a ? loreSpawnAY : loreSpawnBY;
        // Stopped before cleanse(), which may pick a final frame of its own that must then stay
        // put.
        frameSpeed = 0;
        cleanse();
        return;
    }
    // Lowering the cross throws away all progress, however close to 0 the count was.
    if (!lit && cleansed == 0) {
        frameSpeed = 0;
        frame = unlitFrame();
        hp = fullHp;
    }
}

void CH2P_cleansable::endStep() { restUnlessCrossed(*this, restingFrame()); }

void CH2P_cleansable::draw() {
    drawSelf();
    // The curse is drawn over the prop and ends as soon as it is cleansed or no longer open.
    if (cleansed == 0 && open()) drawCurse(*this);
}

void CH2P_cleansable::releaseSpook() { world().create<CH2P_loreSpook>(x + spookDX(), y); }

void CH2P_rott::created() {
    sprite = spr_CH2P_rott;
    CH2P_cleansable::created();
    // Two places for the note, in room coordinates: touch() takes (654, 690) when the spawn check
    // answers "A" and (642, 402) for any other answer.
    loreSpawnAX = 654, loreSpawnAY = 690, loreSpawnBX = 642, loreSpawnBY = 402;
}
// cleanse() does not set this flag itself; until it changes, cleansed is what prevents a second
// note.
bool CH2P_rott::open() const { return ch2p(world()).CH2P_LORE_ROTT == 0; }
void CH2P_rott::cleanse() {
    world().create<CH2P_lore_rott>(spawnX, spawnY);
    releaseSpook();
}

void CH2P_tomb::created() {
    sprite = spr_CH2P_tomb;
    CH2P_cleansable::created();
    // Sorts by height on the screen: a prop at y = 500 gets depth -500 and covers one at y = 400
    // with depth -400.
    depth = -y;
    loreSpawnAX = 474, loreSpawnAY = 846, loreSpawnBX = 630, loreSpawnBY = 660;
}
bool CH2P_tomb::open() const { return ch2p(world()).CH2P_LORE_TOMB == 0; }
void CH2P_tomb::cleanse() {
    world().create<CH2P_lore_tomb>(spawnX, spawnY);
    releaseSpook();
}

void CH2P_bloodChalice::created() {
    sprite = spr_CH2P_bloodChalice;
    CH2P_cleansable::created();
    depth = -y;
    // The chalice's open() is always true, so the story has to close it through cleansed, or it
    // could let the demon out again.
    if (ch2p(world()).CH2P_LOREDEMON == 1) cleansed = 1;
}
void CH2P_bloodChalice::cleanse() { world().create<CH2P_loreDemon>(x, y); }

bool CH2P_commandmentStep::waiting() const {
    const auto& s = ch2p(world());
    // The null test must come first, since reading through a null member pointer is undefined. Our
    // Lady has no step before her and passes here.
    const bool stepBeforeDone = !rule().before || s.*(rule().before) == 1;
    return stepBeforeDone && s.CH2P_SECRETSTAIR == 0;
}

void CH2P_commandmentStep::created() {
    sprite = rule().picture;
    CH2P_cleansable::created();
    depth = -y;
    // Out of its turn it stands as done, and gives way to nothing.
    if (!waiting()) {
        // Only the prop is marked, not the story: a relic met with CH2P_THOU at 0 leaves
        // CH2P_SHALT at 0, so the step can still be done on a later entry.
        cleansed = 1;
        frame = 0;
    }
}

bool CH2P_commandmentStep::open() const { return ch2p(world()).*(rule().done) == 0; }
int CH2P_commandmentStep::restingFrame() const { return waiting() ? 1 : 0; }
int CH2P_commandmentStep::unlitFrame() const { return open() ? 1 : 0; }

void CH2P_commandmentStep::cleanse() {
    // This flag closes open(), lets the next step wait its turn and moves the hidden staircase on.
    ch2p(world()).*(rule().done) = 1;
    // Matches restingFrame(), which stays 1 here because waiting() does not look at the step's own
    // flag.
    frame = 1;
    releaseSpook();
    afterStep();
}

const CommandmentStep& CH2P_ourLady::rule() const {
    static constexpr CommandmentStep thou{.picture = spr_CH2_ourLady,
                                          .done = &CH2PState::CH2P_THOU};
    return thou;
}

const CommandmentStep& CH2P_relic::rule() const {
    // lookDX serves twice: the spirit rises from the same line that John must stand beside to see
    // the close look.
    static constexpr CommandmentStep shalt{.picture = spr_CH2_relic,
                                           .done = &CH2PState::CH2P_SHALT,
                                           .before = &CH2PState::CH2P_THOU,
                                           .spookDX = lookDX};
    return shalt;
}

void CH2P_relic::step() {
    // Its picture goes the moment the cross starts on it, and comes back only if the count
    // fills again.
    constexpr double reach = 30, below = 60;
    showLook<CH2P_CL_relic>(world(), hp == startHp && inBand(*this, x + lookDX, reach, below),
                            static_cast<int>(frame) == 1 ? 1 : 0);
}

const CommandmentStep& CH2P_secondDeathCutout::rule() const {
    static constexpr CommandmentStep thouShaltNot{.picture = spr_CH2_secondDeathCutout,
                                                  .done = &CH2PState::CH2P_NOT,
                                                  .before = &CH2PState::CH2P_SHALT,
                                                  .spookDX = 30};
    return thouShaltNot;
}

void CH2P_secondDeathCutout::afterStep() {
    auto& w = world();
    // The chant is also a signal: CH2P_sittingThrall::step() checks whether this very sound is
    // playing, so the two must name the same one.
    w.sound().stop(tunes_church);
    constexpr double chantGain = 0.6;
    w.sound().setGain(w.sound().play(sfx_CH2P_inNomine, true), chantGain);
}

void CH2P_scarecrow::created() {
    sprite = spr_CH2P_scarecrow;
    // Has to precede the base created(), which sets the first frame from it through
    // restingFrame().
    origImage = ch2p(world()).CH2P_CORNDEMONSCORE;
    CH2P_cleansable::created();
    depth = -y;
}
void CH2P_scarecrow::step() {
    auto& w = world();
    // While John burns, nothing of this runs: the picture is no sight for a burning man.
    if (w.exists<CH2P_johnFlames>()) return;
    constexpr double reach = 30, below = 60;
    showLook<CH2P_CL_scarecrow>(w, inBand(*this, x, reach, below), ch2p(w).CH2P_CORNDEMONSCORE);
}
bool CH2P_scarecrow::open() const { return ch2p(world()).CH2P_EFFIGY == 0; }
bool CH2P_scarecrow::yields() const {
    const auto& s = ch2p(world());
    // With only one of the two flags set he flashes under the lit cross, but his count never
    // drops.
    return s.CH2P_LOREDEMON == 1 && s.CH2P_FINALDEMON == 1;
}
int CH2P_scarecrow::flashFrame() const {
    // His flash is his last picture; it shows on every other lit step.
    const auto* info = world().sprite(sprite);
    // A sprite of 9 frames gives 8. With no sprite info or a single frame, the resting picture
    // stands in for the flash.
    const int last = info ? info->frames - 1 : 0;
    return last > 0 ? last : origImage;
}
void CH2P_scarecrow::cleanse() {
    auto& w = world();
    auto& s = ch2p(w);
    // Picture and stored score go down together: created at 3, he shows 2 and the story holds 2.
    // The stored score stops at 0.
    frame = origImage - 1;
    s.CH2P_CORNDEMONSCORE = std::max(0, s.CH2P_CORNDEMONSCORE - 1);
    s.CH2P_EFFIGY = 1;
    constexpr int points = 6;
    addScore(w, points);
    releaseSpook();
}

// ---- The car and the effigy ------------------------------------------------------------------

void CH2P_carFlames::created() {
    // Leaves before taking a sprite unless the story says the car burns.
    if (ch2p(world()).CH2P_CARONFIRE != 1) {
        destroy();
        return;
    }
    sprite = spr_CH2P_carFlames;
    frameSpeed = 0.5;
    depth = -y;
}

void CH2P_carFlames::touch(kit::Player& player) {
    // touchJohn lets these flames set John alight once; without it, continued contact could make
    // new flames on him.
    if (touchJohn != 0 || player.debugInvincible != 0) return;
    world().create<CH2P_johnFlames>(player.x, player.y);
    constexpr double burningPace = 30;
    player.walkspeed = burningPace;
    touchJohn = 1;
}

namespace {

// With no scarecrow in the room the depth is left as it was. A scarecrow at depth -400 puts the
// flames at -450, in front of him.
void effigyDepth(engine::Instance& flames) {
    constexpr double inFront = 50;
    if (const auto* scarecrow = flames.world().first<CH2P_scarecrow>())
        flames.depth = scarecrow->depth - inFront;
}

/// Where the children come in while the effigy burns, by the countdown.
struct ChildWave {
    int at;
    // Only the first `count` entries are meant. The rest are zero-filled and still hold some Side
    // value, so looping over the whole array would send extra children.
    std::array<Side, 3> from;
    int count;
};
constexpr ChildWave childWaves[] = {
    {210, {Side::left, Side::right, Side::down}, 3},
    {180, {Side::right, Side::down}, 2},
    {135, {Side::left}, 1},
    {108, {Side::down}, 1},
    {75, {Side::down, Side::left}, 2},
};

void childFrom(engine::World& w, Side side) {
    // Keeps the random point along the edge at least 50 px from the corners.
    constexpr int margin = 50;
    const int width = static_cast<int>(w.roomWidth()), height = static_cast<int>(w.roomHeight());
    auto& r = w.random();
    switch (side) {
    case Side::left:
        w.create<CH2P_runningChild>(0, r.range(margin, height - margin));
        break;
    case Side::right:
        w.create<CH2P_runningChild>(width, r.range(margin, height - margin));
        break;
    default:
        w.create<CH2P_runningChild>(r.range(margin, width - margin), height);
        break;
    }
}

} // namespace

void CH2P_effigyFlames::created() {
    auto& w = world();
    if (!kit::player(w)) {
        destroy();
        return;
    }
    sprite = spr_CH2P_effigyFlames;
    // Must come before play(), or it would silence the ending's tune too.
    w.sound().stopAll();
    play(tunes_demoEnding02);
    frameSpeed = 0.5;
    effigyDepth(*this);
    // With its handler gone, the pause menu is not there during the burning.
    w.destroy<CH2P_pauseHANDLER>();
}

void CH2P_effigyFlames::step() {
    auto& w = world();
    kit::Player* j = kit::player(w);
    // John is looked up afresh and may be gone; the code below moves him and needs him to exist.
    if (!j) {
        destroy();
        return;
    }
    effigyDepth(*this);
    // Waves match the exact countdown value, which drops by one a step from 225: the wave at 210
    // comes on the 16th step, the one at 75 on the 151st.
    for (const ChildWave& wave : childWaves)
        if (wave.at == ending02timer)
            for (int k = 0; k < wave.count; ++k)
                childFrom(w, wave.from[static_cast<std::size_t>(k)]);
    // Reached on the 226th step. The decrement below then takes the timer to -1, so the move to
    // hell cannot run again.
    if (ending02timer == 0) {
        w.sound().stopAll();
        w.goTo(rm_CH2P_hell01);
        constexpr double hellX = 480, hellY = 570;
        j->x = hellX;
        j->y = hellY;
        w.destroy<CH2P_johnFlames>();
        j->canmove = 1;
    }
    --ending02timer;
}

void CH2P_fakeEffigyFlames::created() {
    sprite = spr_CH2P_effigyFlames;
    frameSpeed = 0.5;
    effigyDepth(*this);
}

void CH2P_fakeEffigyFlames::step() { effigyDepth(*this); }

// ---- The church's door, cross, box and stair -------------------------------------------------

void CH2P_churchEnterExit::created() { kit::takeZoneShape(*this); }

void CH2P_churchEnterExit::touch(kit::Player& player) {
    auto& w = world();
    auto& s = ch2p(w);
    if (w.room() == rm_CH2P_oldChurchEXT) {
        w.sound().stopAll();
        constexpr double inside = 216;
        // The sizes are read before goTo, so they are those of the churchyard room John is
        // leaving.
        player.x = w.roomWidth() / 2;
        player.y = w.roomHeight() - inside;
        if (s.CH2P_ENTERCHURCH == 1) {
            w.goTo(rm_CH2P_churchEntrance);
            w.create<CH2P_blackScrn>(0, 0);
            return;
        }
        // On the first entry John goes on frozen and invisible, and nothing here undoes that or
        // sets CH2P_ENTERCHURCH.
        player.canmove = 0;
        player.alpha = 0;
        constexpr int firstEntry = 100;
        addScore(w, firstEntry);
        w.goTo(rm_CH2P_deathAwaits);
        return;
    }
    if (w.room() == rm_CH2P_churchEntrance) {
        w.goTo(rm_CH2P_oldChurchEXT);
        constexpr double outX = 672, outY = 810;
        player.x = outX;
        player.y = outY;
        w.create<CH2P_blackScrn>(0, 0);
        // A layer already playing is left alone, so it is not started twice.
        for (const auto layer : {tunes_CH2_cornfieldA, tunes_CH2_cornfieldB})
            if (!w.sound().playing(layer)) w.sound().play(layer, true, musicPriority);
    }
}

void CH2P_wallcross::created() {
    holdPicture(*this, spr_CH2_wallCross);
    depth = -50;
}

void CH2P_wallcross::step() {
    auto& w = world();
    depth = -50;
    if (w.room() == rm_CH2P_crossRoom) {
        if (landed) {
            constexpr double settle[] = {0.5, 0.4, 0.3, 0.2, 0.1};
            // The first five steps after landing take 0.5 down to 0.1 from the table; the bound on
            // t keeps the index inside it, and after that the strength is 0.
            shell::ZQ_rumble(w, t < 5 ? settle[t] : 0);
            ++t;
            return;
        }
        // A solved puzzle keeps the cross up, before its timer or fall can start.
        if (ch2p(w).CH2P_SECRETSTAIR == 1) return;
        if (dropTimer > 0) {
            --dropTimer;
            return;
        }
        constexpr double fall = 25, floorY = 366;
        // The landing is not snapped to the floor line: from y = 350 it comes to rest at 375.
        y += fall;
        if (y >= floorY) {
            landed = true;
            play(sfx_CH2P_curtain);
        }
        return;
    }
    const kit::Player* j = kit::player(w);
    constexpr double upperPart = 485;
    // spinning is set once and never cleared here, so the sound starts once and the crosses keep
    // turning if John walks back down.
    if (spinning == 0 && j && j->y < upperPart) {
        play(sfx_CH2P_spinningCrosses);
        spinning = 1;
    }
    if (spinning == 1) {
        constexpr double turn = 30;
        // Crosses in the left half of the room turn one way and those in the right half the other.
        angle += x < w.roomWidth() / 2 ? -turn : turn;
    }
}

void CH2P_confessionBox::created() {
    holdPicture(*this, spr_CH2P_confessionBox);
    depth = -y;
}

void CH2P_confessionBox::step() {
    auto& w = world();
    const kit::Player* j = kit::player(w);
    if (open != 0 || !j) return;
    if (!j->touching<CH2P_confessionBoxTrig>()) return;
    const int shown = static_cast<int>(frame);
    // Pictures 0 and 1 have their drawn-curtain partners at 2 and 3; on any other picture the box
    // stays as it is.
    if (shown != 0 && shown != 1) return;
    frame = shown + 2;
    play(sfx_CH2P_curtain);
    open = 1;
}

void CH2P_confessionBoxTrig::created() { kit::takeZoneShape(*this); }

void CH2P_sittingThrall::created() {
    holdPicture(*this, spr_CH2P_sittingThrall);
    depth = -y;
    constexpr int mostOffset = 8;
    // Each thrall draws its own delay, so the seated ones need not rise on the same step.
    mobTimerOffset = world().random().range(0, mostOffset);
}

void CH2P_sittingThrall::step() {
    auto& w = world();
    // The timer moves only while the chant sounds; a silence holds it and does not reset it.
    if (!w.sound().playing(sfx_CH2P_inNomine)) return;
    constexpr int risesAfter = 150;
    // With an offset of 8 the thrall fidgets for 158 steps and rises on the next.
    if (mobTimer >= risesAfter + mobTimerOffset) {
        // It rises as the not room's chaser.
        w.create<CH2P_thrall>(x, y);
        destroy();
        return;
    }
    frame = w.random().range(0, 2);
    ++mobTimer;
}

void CH2P_hiddenStaircase::created() {
    sprite = spr_CH2_hiddenStaircase;
    const auto& s = ch2p(world());
    constexpr double opening = 0.5;
    struct Start {
        int frame;
        double speed;
        int maxImage;
    };
    // The default, for when the first step is not done: the stair closes from picture 3 down to 0.
    // Otherwise each stage plays from the previous stage's picture to its own.
    Start start{3, -opening, 0};
    if (s.CH2P_THOU == 1 && s.CH2P_SHALT == 0)
        start = {0, opening, 1};
    else if (s.CH2P_THOU == 1 && s.CH2P_SHALT == 1 && s.CH2P_NOT == 0)
        start = {1, opening, 2};
    else if (s.CH2P_SECRETSTAIR == 1)
        start = {3, 0, 3};
    else if (s.CH2P_THOU == 1 && s.CH2P_SHALT == 1 && s.CH2P_NOT == 1)
        start = {2, opening, 3};
    frame = start.frame;
    frameSpeed = start.speed;
    maxImage = start.maxImage;
}

void CH2P_hiddenStaircase::step() {
    const bool opening = frameSpeed > 0;
    // Works in both directions and corrects any overshoot. At 0.5 a step, one picture takes two
    // steps; once stopped, the second half keeps holding and rewrites the same values.
    if ((opening && frame >= maxImage) || (!opening && frame <= maxImage)) {
        frame = maxImage;
        frameSpeed = 0;
    }
}

void CH2P_hiddenStaircase::touch(kit::Player& player) {
    auto& w = world();
    constexpr int open = 3;
    // The frame alone is not enough: a closing stair also starts on picture 3, but it is moving.
    if (static_cast<int>(frame) != open || frameSpeed != 0) return;
    constexpr double downY = 350;
    w.input().clear();
    player.x = w.roomWidth() / 2;
    player.y = downY;
    // The first descent sends John on frozen and unseen, with 100 points, to a room between; later
    // ones go straight to the basement.
    if (ch2p(w).CH2P_ENTERBASEMENT == 0) {
        player.canmove = 0;
        player.alpha = 0;
        w.sound().stopAll();
        constexpr int firstDescent = 100;
        addScore(w, firstDescent);
        w.goTo(rm_CH2P_darknessSurroundsThee);
        return;
    }
    w.goTo(rm_CH2P_basement);
    w.create<CH2P_blackScrn>(0, 0);
}

// ---- Close looks -----------------------------------------------------------------------------

void CH2P_demoTruck::created() {
    holdPicture(*this, spr_CH2P_demoTruck);
    depth = -y;
    frame = ch2p(world()).CH2P_THRALLWRECK == 0 ? 0 : 1;
}

void CH2P_demoTruck::step() {
    constexpr double reach = 40, below = 100;
    showLook<CH2P_CL_thrallWreck>(world(), inBand(*this, x, reach, below),
                                  ch2p(world()).CH2P_THRALLWRECK == 0 ? 0 : 1);
}

void CH2P_silverCross::created() {
    holdPicture(*this, spr_CH2_silverCross);
    depth = -y;
}

void CH2P_silverCross::step() {
    showLook<CH2P_CL_silverCross>(world(), silverCrossWanted(world()));
}

void CH2P_lookTrig::created() { kit::takeZoneShape(*this); }

void CH2P_lookTrig::step() {
    auto& w = world();
    // The silver cross's trigger ignores which way John faces and leaves the answer to the
    // question it shares with the cross.
    if (!needsFacing()) {
        showLook<CH2P_CL_silverCross>(w, silverCrossWanted(w));
        return;
    }
    const kit::Player* j = kit::player(w);
    const bool here = j && overlaps(shape(), j->shape());
    const engine::Type picture = look();
    if (!here) {
        w.destroy(picture);
        return;
    }
    // He sees the window when he looks at it; once shown it stays while he stands there.
    if (!w.exists(picture) && j->sprite != spr_CH2P_johnDOWN) {
        int shown = 0;
        // This window has two pictures: the second shows if the cutout stands on frame 1 at the
        // moment the look opens.
        if (picture == engine::Type::of<CH2P_CL_secondDeath>()) {
            const auto* cutout = w.first<CH2P_secondDeathCutout>();
            shown = cutout && static_cast<int>(cutout->frame) == 1 ? 1 : 0;
        }
        if (auto* made = w.create(picture, w.roomWidth() / 2.0, w.roomHeight() / 2.0))
            made->frame = shown;
    }
}

engine::Type CH2P_silverCrossTrig::look() const { return engine::Type::of<CH2P_CL_silverCross>(); }
engine::Type CH2P_doveStainedGlassTrig::look() const {
    return engine::Type::of<CH2P_CL_doveStainedGlass>();
}
engine::Type CH2P_saintStainedGlassTrig::look() const {
    return engine::Type::of<CH2P_CL_saintStainedGlass>();
}
engine::Type CH2P_secondDeathStainedGlassTrig::look() const {
    return engine::Type::of<CH2P_CL_secondDeath>();
}
engine::Type CH2P_crossStainedGlassTrig::look() const {
    return engine::Type::of<CH2P_CL_crossStainedGlass>();
}

// ---- Decorations -----------------------------------------------------------------------------

void CH2P_bloodTrail::created() {
    holdPicture(*this, spr_CH2P_bloodTrail);
    // Sets the depth at once, so it is right before the first regular step.
    step();
}
void CH2P_bloodTrail::step() { depth = world().room() == rm_CH2P_thrallWreck ? 0 : -9000; }

void CH2P_symbolCircle::created() {
    const auto& s = ch2p(world());
    // Either demon's flag is enough for the circle to appear; with neither it removes itself.
    if (s.CH2P_LOREDEMON != 1 && s.CH2P_FINALDEMON != 1) {
        destroy();
        return;
    }
    holdPicture(*this, spr_CH2P_symbolCircle);
    depth = 10;
}

void CH2P_road::created() { depth = 1000; }

void CH2P_truck::created() {
    sprite = spr_CH2P_truck;
    constexpr double artScale = 6.75, pace = 80;
    xscale = yscale = artScale;
    frameSpeed = 0.5;
    setMotion(pace, 0);
    play(sfx_CH2P_truck);
}
void CH2P_truck::step() {
    auto& w = world();
    const auto* info = w.sprite(sprite);
    // Uses the scaled width: a sprite 100 px wide at 6.75 must go 675 px past the edge, so the
    // truck is fully out of view before it is destroyed.
    const double wide = info ? info->width * xscale : 0;
    if (x >= w.roomWidth() + wide) {
        destroy();
        return;
    }
    constexpr double farSide = 762;
    // With John above y = 762 the truck passes in front of him, otherwise behind.
    if (const auto* j = kit::player(w)) depth = j->y < farSide ? -5000 : 2000;
}

void CH2P_BEAUT_churchEntrance::created() {
    sprite = spr_CH2P_BEAUT_churchEntrance;
    xscale = yscale = 6.75;
    frameSpeed = 0;
    // The language number picks the picture, and the stopped animation keeps it from running on
    // into the others.
    frame = shell::globals(world()).languages.ZQ_TEXTLANGUAGE;
}

VORSA_OBJECT(CH2P_cleansable);
VORSA_OBJECT(CH2P_rott);
VORSA_OBJECT(CH2P_tomb);
VORSA_OBJECT(CH2P_bloodChalice);
VORSA_OBJECT(CH2P_commandmentStep);
VORSA_OBJECT(CH2P_ourLady);
VORSA_OBJECT(CH2P_relic);
VORSA_OBJECT(CH2P_secondDeathCutout);
VORSA_OBJECT(CH2P_scarecrow);
VORSA_OBJECT(CH2P_carFlames);
VORSA_OBJECT(CH2P_effigyFlames);
VORSA_OBJECT(CH2P_fakeEffigyFlames);
VORSA_OBJECT(CH2P_churchEnterExit);
VORSA_OBJECT(CH2P_wallcross);
VORSA_OBJECT(CH2P_confessionBox);
VORSA_OBJECT(CH2P_confessionBoxTrig);
VORSA_OBJECT(CH2P_sittingThrall);
VORSA_OBJECT(CH2P_hiddenStaircase);
VORSA_OBJECT(CH2P_demoTruck);
VORSA_OBJECT(CH2P_silverCross);
VORSA_OBJECT(CH2P_lookTrig);
VORSA_OBJECT(CH2P_silverCrossTrig);
VORSA_OBJECT(CH2P_doveStainedGlassTrig);
VORSA_OBJECT(CH2P_saintStainedGlassTrig);
VORSA_OBJECT(CH2P_secondDeathStainedGlassTrig);
VORSA_OBJECT(CH2P_crossStainedGlassTrig);
VORSA_OBJECT(CH2P_bloodTrail);
VORSA_OBJECT(CH2P_symbolCircle);
VORSA_OBJECT(CH2P_road);
VORSA_OBJECT(CH2P_truck);
VORSA_OBJECT(CH2P_BEAUT_churchEntrance);

} // namespace chapter2::prologue
