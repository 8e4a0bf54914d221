/*
 * Runs the attic fight from one health count and one stage. Entering the room or stepping on the
 * trigger calls startFight(), which makes the barrier and the controller; from then on the forms
 * call hurt() and beginStep() compares the health with the marks. Each mark that ends a stage
 * clears the old form away and makes a cinematic, which in turn brings the next form. CH1_GIRLBOSS
 * carries the stage across a death, and the controller's created() reads it to come back in at the
 * right place.
 */
#include "chapter1/attic/fight.hpp"

#include "chapter1/attic/boss_girl.hpp"
#include "chapter1/attic/cinematics.hpp"
#include "chapter1/attic/sheet.hpp"
#include "chapter1/attic/true_girl.hpp"
#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/pause.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "shell/settings.hpp"

#include "engine/timeline.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

VORSA_OBJECT(CH1_BOSSgirlHANDLER);
VORSA_OBJECT(CH1_bossTrig);
VORSA_OBJECT(CH1_bossBarrier);

namespace {

constexpr int bossMusicPriority = 5;

} // namespace

// A plain sum, so the result stays within 0 to 11 only while each mark is 0 or 1.
int noteBonus(const CH1State& s) {
    return s.CH1_LORE_TREE + s.CH1_LORE_PUDDLES + s.CH1_LORE_RUINS + s.CH1_LORE_GRAVE +
           s.CH1_LORE_BONES + s.CH1_LORE_WELL + s.CH1_LORE_PORTRAIT + s.CH1_LORE_DRAWING +
           s.CH1_LORE_CRIB + s.CH1_LORE_DUCKY + s.CH1_LORE_DOLL;
}

bool litCrossOn(const engine::Instance& thing) {
    const kit::Cross* cross = thing.touching<kit::Cross>();
    return cross && cross->shines();
}

void startFight(engine::World& w) {
    if (!w.exists<CH1_bossBarrier>()) w.create<CH1_bossBarrier>(0, 0);
    if (!w.exists<CH1_BOSSgirlHANDLER>()) w.create<CH1_BOSSgirlHANDLER>(0, 0);
}

void shadowKill(engine::Instance& shadow) {
    auto& w = shadow.world();
    // The blink may have hidden the shadow at this moment, so it is shown first. The mark set
    // below is the one CH1_shadow::step() reads to stand still.
    shadow.visible = true;
    shadow.alpha = 1;
    ch1(w).CH1_SHADOWKILL = 1;
    kit::runKillRoad(w, killRoad(Death::shadow));
}

// ---- The controller ---------------------------------------------------------------------------

void CH1_BOSSgirlHANDLER::created() {
    visible = false;
    CH1State& s = ch1(world());
    girlhealth = fullHealth;
    stage = Stage::sheet;
    // introRetryStep and bossIntro::sheIsMine are two constants with the same 164 and have to move
    // together, or a retry no longer enters on the line that holds John.
    if (s.CH1_GIRLBOSS == girlBoss::notBegun || s.CH1_GIRLBOSS == girlBoss::begun)
        startTimeline(tl_CH1_bossState0, s.CH1_SHEISMINE == 1 ? introRetryStep : 0);
    // Counted once, so the thresholds stay the same for the whole fight. Three notes give 654, 339
    // and 69.
    healthBonus = noteBonus(s);
    const BossThresholds at = bossThresholds(healthBonus);
    // A retry is set exactly on the threshold of the stage already won, so the next beginStep()
    // ends that stage again and its cinematic brings the form John had reached.
    if (s.CH1_GIRLBOSS == girlBoss::girlReached) girlhealth = at.sheet;
    if (s.CH1_GIRLBOSS == girlBoss::trueFormReached) {
        stage = Stage::girl;
        girlhealth = at.girl;
    }
}

void CH1_BOSSgirlHANDLER::hurt(engine::Instance& form) {
    --girlhealth;
    form.play(sfx_CH1_girlDamage);
}

// The tests are for equality, so health has to pass every mark one by one: losing more than 1
// between two tests could step over a threshold, and the stage would go on.
void CH1_BOSSgirlHANDLER::beginStep() {
    if (!exists<CH1_john>()) return;
    auto& w = world();
    const BossThresholds at = bossThresholds(healthBonus);
    // Health can rest on a mark for many steps, so the flag keeps the tune and the shadow from
    // starting again in each of them.
    if (stage == Stage::sheet && girlhealth == musicMark && !musicMarkDone) {
        musicMarkDone = true;
        w.sound().play(tunes_CH1_boss01, true, bossMusicPriority);
        create<CH1_shadowAttic>(w.roomWidth(), 0);
    }
    // With nine notes or more the sheet stage ends at 762 or higher, so this shadow never comes;
    // with eight it ends at 744, just after it.
    if (stage == Stage::sheet && girlhealth == secondShadowMark && !secondShadowDone) {
        secondShadowDone = true;
        create<CH1_shadowAttic>(0, 0);
    }
    if (stage == Stage::sheet && girlhealth == at.sheet) endSheetStage();
    if (stage == Stage::girl && girlhealth == at.girl) endGirlStage();
    if (stage == Stage::trueForm && girlhealth == at.trueForm) endFight();
}

void CH1_BOSSgirlHANDLER::endSheetStage() {
    auto& w = world();
    w.destroy<CH1_shadow>();
    w.destroy<CH1_shadow2>();
    w.destroy<CH1_sheetGirl>();
    nextForm<CH1_standIn>(Stage::girl, girlBoss::girlReached);
}

void CH1_BOSSgirlHANDLER::endGirlStage() {
    world().destroy<CH1_bossGirl>();
    nextForm<CH1_bossCine_02>(Stage::trueForm, girlBoss::trueFormReached);
}

template <class Cinematic> void CH1_BOSSgirlHANDLER::nextForm(Stage nextStage, int reached) {
    auto& w = world();
    w.each<CH1_john>([](CH1_john& john) { john.canmove = 0; });
    w.input().clear();
    create<Cinematic>(0, 0);
    stage = nextStage;
    // Written before the save, so that a death from here on leads back to this same cinematic.
    ch1(w).CH1_GIRLBOSS = reached;
    CH1_writeSave(w, false);
}

// Nothing is saved here: until the beaten girl has fled, the save still holds trueFormReached.
void CH1_BOSSgirlHANDLER::endFight() {
    auto& w = world();
    w.destroy<CH1_trueGirlShot>();
    w.destroy<CH1_bossSymbols>();
    // A dash still on its way would kill him after the win.
    w.destroy<CH1_shadow2>();
    // Her place has to be read before she is destroyed; the middle of the room stands in if she is
    // not there.
    double lastx = w.roomWidth() / 2.0, lasty = w.roomHeight() / 2.0;
    if (const CH1_trueGirl* girl = w.first<CH1_trueGirl>()) {
        lastx = girl->x;
        lasty = girl->y;
    }
    w.destroy<CH1_trueGirl>();
    w.deactivate<CH1_john>();
    w.deactivate<CH1_holy>();
    if (!w.exists<CH1_bossCine_03>()) {
        auto& cine = create<CH1_bossCine_03>(0, 0);
        cine.lastx = lastx;
        cine.lasty = lasty;
    }
    stage = Stage::beaten;
}

// ---- The way in and the barrier ---------------------------------------------------------------

void CH1_bossTrig::created() { kit::takeZoneShape(*this); }

void CH1_bossTrig::touch(kit::Player&) {
    ch1(world()).CH1_GIRLBOSS = girlBoss::begun;
    startFight(world());
    // Removed at once, so the fight is started by a single touch.
    destroy();
}

void CH1_bossBarrier::created() {
    sprite = spr_CH1_bossBarrier;
    x = atX;
    y = atY;
    xscale = stretch;
    depth = -y;
}

// ---- The room ---------------------------------------------------------------------------------

namespace {

void enterAttic(engine::World& w) {
    shell::views(w);
    addPauseMenu(w);
    CH1State& s = ch1(w);
    // Comes before the stages because CH1_GIRLBOSS keeps its last value after the win and would
    // start the fight again.
    if (s.CH1_BOSSWIN == 1) {
        w.destroy<CH1_sheetGirl>();
        w.destroy<CH1_bossTrig>();
        return;
    }
    switch (s.CH1_GIRLBOSS) {
    case girlBoss::notBegun:
        CH1_writeSave(w, true);
        break;
    case girlBoss::girlReached:
    case girlBoss::trueFormReached:
        startFight(w);
        w.destroy<CH1_bossTrig>();
        break;
    // A fight begun but still in its first stage is not resumed here: the trigger stays, and John
    // starts it again by stepping on it.
    default:
        break;
    }
}

const engine::RoomStart attic{rm_CH1_ATTIC_boss, &enterAttic};

} // namespace

} // namespace chapter1
