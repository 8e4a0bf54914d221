/*
 * Moves and removes the figures John meets or becomes: the fire on him, the children, the scare
 * pair, the wretch, the witch and the brief sights of the final fight. Many of them pick their
 * behaviour by room, so one type may run past in the fight and follow John elsewhere. In the fight
 * they last for a countdown, and several also give way when the demon is near. The fire and the
 * wretch copy John's position at the end of the step. The witch leads to both endings, through a
 * room change or through shared state.
 */
#include "chapter2/prologue/figures.hpp"
#include "engine/assets.hpp"

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/final_demon.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/props.hpp"
#include "chapter2/prologue/state.hpp"

#include "chapter2/lines.hpp"

#include "kit/death.hpp"
#include "kit/player.hpp"

#include "shell/pad.hpp"

#include "assets/chapter2/prologue.hpp"
#include "assets/chapter2/sprites.hpp"
namespace chapter2::prologue {

namespace {

/// Near: within this many px of the demon, a figure has no room to stand.
constexpr double clearOfDemon = 75;

// With no demon in the room the answer is false. A gap of exactly 75 px between the boxes still
// counts as near.
bool nearDemon(const engine::Instance& self) {
    const auto* demon = self.world().first<CH2P_basementDemon>();
    return demon && engine::World::boxDistance(self, *demon) <= clearOfDemon;
}

bool inFight(const engine::Instance& self) { return self.world().room() == rm_CH2P_finalDemon; }

} // namespace

// ---- The burning John ------------------------------------------------------------------------

void CH2P_johnFlames::created() {
    sprite = spr_CH2P_johnFlames;
    // It touches what John touches.
    mask = spr_CH2P_johnDOWN;
    frameSpeed = 0.5;
    constexpr double roar = 0.5;
    auto& sound = world().sound();
    sound.setGain(sound.play(sfx_CH2P_carSwerve, true), roar);
}

void CH2P_johnFlames::beginStep() {
    // Where he is now is where the fire touches, also in a room just entered.
    if (const kit::Player* j = kit::player(world())) {
        x = j->x;
        y = j->y;
    }
}

// Copies John's place a second time, after the step's movement, so the fire does not trail behind
// him. The copy in beginStep serves the touches.
void CH2P_johnFlames::endStep() {
    auto& w = world();
    if (burnTimer == 0) {
        shell::ZQ_rumble(w, 0);
        destroy();
        kit::killPlayer(w);
        return;
    }
    // Once the effigy is alight the countdown stands still, so the fire cannot kill John during
    // that scene.
    if (effigy == 0) --burnTimer;
    kit::Player* j = kit::player(world());
    if (j) {
        x = j->x;
        y = j->y;
        depth = j->depth - 5;
    }
    constexpr double burning = 0.75;
    // This has to come before the scarecrow check below, whose 0 must be the last strength written
    // in the step.
    if (burnTimer > 0) shell::ZQ_rumble(w, burning);
    // The shake stops while the effigy burns.
    if (w.room() == rm_CH2P_scarecrow && j && j->canmove == 0) shell::ZQ_rumble(w, 0);
}

// The touch can repeat while the two overlap, so both branches guard against a second fire, one by
// the effigy field and the other by looking for the fake flames. With CH2P_EFFIGY at 0 John can
// still move and burnTimer keeps running.
void CH2P_johnFlames::touch(CH2P_scarecrow&) {
    auto& w = world();
    if (ch2p(w).CH2P_EFFIGY == 1 && effigy == 0) {
        effigy = 1;
        w.create<CH2P_effigyFlames>(effigyX, effigyY);
        if (auto* j = kit::player(world())) j->canmove = 0;
    } else if (ch2p(w).CH2P_EFFIGY == 0 && !w.exists<CH2P_fakeEffigyFlames>()) {
        w.create<CH2P_fakeEffigyFlames>(effigyX, effigyY);
    }
}

// ---- The running children --------------------------------------------------------------------

void CH2P_runningChild::created() {
    sprite = spr_CH2P_runningChild;
    frameSpeed = 0.5;
    depth = -y;
    auto& w = world();
    if (inFight(*this)) {
        if (nearDemon(*this)) {
            destroy();
            return;
        }
        // The course is set once, from where John stands and looks now; his later turns do not
        // change it.
        runAcross();
        return;
    }
    if (w.room() == rm_CH2P_scarecrow) {
        if (!kit::player(world())) destroy();
        moveSpeed = 4;
        return;
    }
    // This sends the child straight up the room, and step waits for it to pass the top.
    if (w.room() == rm_CH2P_killRoom) setMotion(30, 90);
}

/// Across the way John looks, from one side of his view to the other.
void CH2P_runningChild::runAcross() {
    const kit::Player* j = kit::player(world());
    if (!j) return;
    const auto way = j->way();
    // A null way counts as not looking along y, so the child then runs up or down.
    const bool lookingAlongY = way && way->dx == 0;
    constexpr double toward = 30, away = 35;
    // The child runs across John's line of sight and towards his side. If he looks along y at x
    // 300, a child at x 500 goes left at speed 30 and one at x 100 goes right at 35.
    if (lookingAlongY)
        j->x < x ? setMotion(toward, 180) : setMotion(away, 0);
    else
        j->y < y ? setMotion(toward, 90) : setMotion(away, 270);
}

void CH2P_runningChild::step() {
    auto& w = world();
    depth = -y;
    kit::Player* j = kit::player(world());
    if (inFight(*this)) {
        const bool outside =
            x < PlayBox::left || x > PlayBox::right || y < PlayBox::top || y > PlayBox::bottom;
        if (!j || nearDemon(*this) || outside || hp == 0) {
            destroy();
            return;
        }
        xscale = -xscale;
        // hp falls on every step, so in the fight it is a lifetime and not a measure of hits.
        --hp;
        return;
    }
    if (w.room() == rm_CH2P_killRoom) {
        xscale = -xscale;
        constexpr double gone = -100;
        if (y < gone) {
            // The flag is raised when the child is out of sight above the room, not when its run
            // begins.
            ch2p(w).CH2P_CHILDRUN = 1;
            destroy();
        }
        return;
    }
    if (w.room() == rm_CH2P_scarecrow) {
        if (!j) {
            setMotion(0, 0);
            return;
        }
        constexpr double reach = 50;
        // Nothing in step raises moveSpeed again, so a child that has come within 50 px stays
        // where it is even if John walks off.
        if (engine::World::boxDistance(*this, *j) <= reach) moveSpeed = 0;
        moveToward(j->x, j->y, moveSpeed);
        constexpr int mirrorEvery = 4;
        if (++animFrames % mirrorEvery == 0) xscale = -xscale;
    }
}

// ---- The scare pair ---------------------------------------------------------------------------

void CH2P_scarePair::created() {
    holdPicture(*this, spr_CH2P_scarePair);
    depth = -y;
    auto& w = world();
    if (inFight(*this) && nearDemon(*this)) {
        destroy();
        return;
    }
    // At the scarecrow the pair needs both CH2P_EFFIGY at 1 and a burning John, the same two
    // conditions under which his fire can light the real effigy.
    if (w.room() == rm_CH2P_scarecrow && !(ch2p(w).CH2P_EFFIGY == 1 && w.exists<CH2P_johnFlames>()))
        destroy();
}

void CH2P_scarePair::step() {
    auto& w = world();
    depth = -y;
    kit::Player* j = kit::player(world());
    if (inFight(*this)) {
        // In the fight John's approach dispels the pair too, at the same 75 px as the demon's.
        if (!j || lifeSpan == 0 || engine::World::boxDistance(*this, *j) <= clearOfDemon ||
            nearDemon(*this)) {
            destroy();
            return;
        }
        --lifeSpan;
        return;
    }
    if (w.room() != rm_CH2P_notRoom || !j) return;
    constexpr double reach = 100;
    // John may stay within reach on later steps, so the check for a witch keeps her to one.
    if (engine::World::boxDistance(*this, *j) <= reach && !w.exists<CH2P_witch>()) {
        j->canmove = 0;
        constexpr double rightX = 847, leftX = 474, atY = 449;
        // She appears on John's half of the room: at x 847 if he is past the middle, otherwise at
        // 474.
        w.create<CH2P_witch>(j->x > w.roomWidth() / 2 ? rightX : leftX, atY);
    }
}

namespace {

/// The wretch stands in for John: he hides him, once there is a wretch to be seen.
void hideJohn(const CH2P_wretch& wretch, kit::Player& j) {
    if (wretch.world().sprite(wretch.sprite)) j.alpha = 0;
}

} // namespace

// ---- The wretch --------------------------------------------------------------------------------

void CH2P_wretch::created() {
    holdPicture(*this, spr_CH2_wretch);
    auto& w = world();
    w.input().clear();
    if (auto* j = kit::player(world())) {
        hideJohn(*this, *j);
        x = j->x;
        y = j->y;
    }
    auto& sound = w.sound();
    if (!sound.playing(tunes_CH2_wretch)) sound.play(tunes_CH2_wretch, true);
    // The tune loops silently from here, and endStep raises its gain only while John walks. It is
    // therefore heard from wherever it has got to, not from its beginning each time he sets off.
    sound.setGain(tunes_CH2_wretch, 0);
}

void CH2P_wretch::endStep() {
    kit::Player* j = kit::player(world());
    if (!j) return;
    auto& w = world();
    x = j->x;
    y = j->y;
    depth = -y;
    hideJohn(*this, *j);
    // One test drives the animation, the pad and the tune, so all three stop together when John
    // stands still.
    const bool walking = j->moving > 0;
    frameSpeed = walking ? 1 : 0;
    constexpr double tread = 0.125;
    shell::ZQ_rumble(w, walking ? tread : 0);
    w.sound().setGain(tunes_CH2_wretch, walking ? 1 : 0);
}

// ---- The witch ---------------------------------------------------------------------------------

void CH2P_witch::created() {
    sprite = spr_CH2_witch;
    depth = -y;
    auto& w = world();
    if (w.room() == rm_CH2P_notRoom) {
        // The silence has to come first, or it would cut off her line as well.
        w.sound().stopAll();
        constexpr int sheComes = 121;
        w.sound().play(voice(w, sheComes));
    }
}

void CH2P_witch::step() {
    auto& w = world();
    depth = -y;
    if (w.room() == rm_CH2P_notRoom) {
        // This route leaves CH2P_ENDING02 as it is; the meeting in rm_CH2P_demoFinal sets it to 1.
        if (witchTimer == 0) w.goTo(rm_CH2P_demoEnding01);
        --witchTimer;
        return;
    }
    if (w.room() != rm_CH2P_demoFinal) return;
    kit::Player* j = kit::player(world());
    constexpr double reach = 50;
    // John can remain within reach once the scene has begun, so trigger stops it from being
    // started again.
    if (!j || trigger != 0 || engine::World::boxDistance(*this, *j) > reach) return;
    ch2p(w).CH2P_ENDING02 = 1;
    j->canmove = 0;
    w.create<CH2P_cineDemoEnding02>(0, 0, cinematicDepth);
    w.sound().stopAll();
    // endStep of the wretch writes this gain too, from whether John is moving.
    w.sound().setGain(tunes_CH2_wretch, 0);
    trigger = 1;
}

// ---- The fight's glimpses ---------------------------------------------------------------------

void CH2P_bossSymbols::created() {
    holdPicture(*this, spr_CH2_bossSymbols);
    constexpr int lastSymbol = 20;
    frame = world().random().range(0, lastSymbol);
}

void CH2P_bossSymbols::step() {
    depth = -1;
    if (!kit::player(world()) || dieout == 0) {
        destroy();
        return;
    }
    --dieout;
}

void CH2P_shadowcrawler::created() {
    holdPicture(*this, spr_CH2P_shadowcrawler);
    depth = -y;
    auto& w = world();
    const auto& s = ch2p(w);
    if (w.room() == rm_CH2P_thouRoom) {
        // The two rooms use different values of CH2P_THRALLATTACK, 1 here and 2 in the next, and
        // each has a flag of its own. Either condition is enough to keep the crawler away.
        if (s.CH2P_THRALLATTACK == 1 || s.CH2P_THOU == 1) destroy();
        frameSpeed = 0.5;
    } else if (w.room() == rm_CH2P_shaltRoom) {
        if (s.CH2P_THRALLATTACK == 2 || s.CH2P_SHALT == 1) destroy();
        depth = 50;
        frameSpeed = 0.5;
    } else if (const auto* j = kit::player(world())) {
        xscale = j->x < x ? -1 : 1;
    }
}

void CH2P_shadowcrawler::step() {
    const kit::Player* j = kit::player(world());
    constexpr int gone = 2;
    // Reaching frame 2 ends the crawler, so letting its picture run is what removes it: at 0.5 a
    // step, two frames take four steps.
    if (!j || frame >= gone) {
        destroy();
        return;
    }
    if (!inFight(*this)) return;
    if (hp == 0) {
        destroy();
        return;
    }
    constexpr double stirs = 75;
    // John coming within 75 px sets the picture running, and the frame test above then ends the
    // crawler. If he keeps away, hp runs out instead.
    if (engine::World::boxDistance(*this, *j) <= stirs) frameSpeed = 0.5;
    xscale = j->x < x ? -1 : 1;
    depth = -y;
    --hp;
}

void CH2P_potaThingy::created() {
    holdPicture(*this, spr_CH2_potaThingy);
    depth = -y;
    if (inFight(*this) && nearDemon(*this)) destroy();
}

void CH2P_potaThingy::step() {
    // Outside the fight it is plain scenery, and step neither ages nor removes it.
    if (!inFight(*this)) return;
    if (!kit::player(world()) || hp == 0) {
        destroy();
        return;
    }
    --hp;
}

VORSA_OBJECT(CH2P_johnFlames);
VORSA_OBJECT(CH2P_runningChild);
VORSA_OBJECT(CH2P_scarePair);
VORSA_OBJECT(CH2P_wretch);
VORSA_OBJECT(CH2P_witch);
VORSA_OBJECT(CH2P_bossSymbols);
VORSA_OBJECT(CH2P_shadowcrawler);
VORSA_OBJECT(CH2P_potaThingy);

} // namespace chapter2::prologue
