#include "chapter2/tunnels/demon.hpp"

#include "chapter2/demons/family.hpp"
#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/pause.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/light.hpp"
#include "chapter2/warps.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"
#include "engine/world.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace chapter2 {

namespace {

constexpr int overMusic = 10;
/// The watcher's laugh as it comes; its first sight of John; and the tunnel demon's cries.
constexpr int giggle = 84, firstSight = 83;
constexpr int demonWakes = 91, demonReturns = 92, demonDies = 98;

void say(engine::World& w, int entry) { w.sound().play(voice(w, entry), false, overMusic); }

double halfHeight(const engine::Instance& self) {
    const auto b = self.bounds();
    return b.empty() ? 0 : (b.bottom - b.top) / 2;
}

} // namespace

bool moves(const kit::Player& john) { return john.moving > 0 || john.Key_Cross; }

// ---- The watcher ----------------------------------------------------------------------------

void CH2_peekaboo::created() {
    auto& w = world();
    sprite = spr_CH2_peekaboo;
    frameSpeed = 0;
    w.sound().stopAll();
    const bool hunting = w.room() == rm_CH2_tunn_clues || w.room() == rm_CH2_tunn_openPipe;
    if (w.room() == rm_CH2_tunn_peekaboo)
        play(sfx_CH2_demon);
    else
        say(w, giggle);
    phase = hunting ? Phase::attack : Phase::look;
    depth = -y;
}

void CH2_peekaboo::attack() {
    auto& w = world();
    w.sound().stopAll();
    say(w, giggle);
    phase = Phase::attack;
}

void CH2_peekaboo::step() {
    depth = -y;
    kit::Player* john = kit::player(world());
    if (!john) {
        setSpeed(0);
        frameSpeed = 0;
        return;
    }
    switch (phase) {
    case Phase::look:
        look(*john);
        break;
    case Phase::approach:
        approach(*john);
        break;
    case Phase::withdraw:
        withdraw(*john);
        break;
    case Phase::attack:
        rushAt(*john);
        break;
    }
}

void CH2_peekaboo::look(kit::Player& john) {
    setSpeed(0);
    frameSpeed = 0;
    if (--phaseZeroTimer > 0) return;
    phaseZeroTimer = lookFor;
    if (moves(john))
        attack();
    else
        world().create<CH2_cine_peekaboo01>(0, 0);
}

void CH2_peekaboo::approach(kit::Player& john) {
    frameSpeed = creepFrames;
    moveToward(john.x, john.y, creep);
    if (moves(john)) {
        attack();
        return;
    }
    if (engine::World::boxDistance(*this, john.x, john.y) < staresWithin) {
        setSpeed(0);
        world().create<CH2_cine_peekaboo02>(0, 0);
    }
}

void CH2_peekaboo::withdraw(kit::Player& john) {
    auto& w = world();
    frameSpeed = creepFrames;
    moveToward(w.roomWidth() / 2.0, -w.roomHeight(), creep);
    if (moves(john) && y > blindAbove) {
        setSpeed(0);
        w.create<CH2_cine_peekaboo03>(0, 0);
        return;
    }
    if (y < -halfHeight(*this)) {
        ch2(w).CH2_PEEKABOO = 1;
        ch2(w).CH2_ISEEYOU = 0;
        destroy();
    }
}

void CH2_peekaboo::rushAt(kit::Player& john) {
    auto& w = world();
    if (!w.sound().playing(sfx_CH2_carSwerve)) w.sound().play(sfx_CH2_carSwerve, true);
    ch2(w).CH2_ISEEYOU = 1;
    frameSpeed = rushFrames;
    moveToward(john.x, john.y, rush);
}

// ---- Its scenes -----------------------------------------------------------------------------

void CH2_peekabooScene::created() {
    auto& w = world();
    w.deactivate<CH2_peekaboo>();
    w.deactivate<CH2_pauseHANDLER>();
    if (auto* john = kit::player(w)) john->canmove = 0;
    opening();
    begin(picture(), scale, sceneDepth, Skip::never);
}

void CH2_peekabooScene::step() {
    depth = sceneDepth;
    shakes();
    ++t;
    cineObject::step();
}

void CH2_peekabooScene::finish() {
    auto& w = world();
    if (auto* john = kit::player(w)) john->canmove = 1;
    w.activate<CH2_peekaboo>();
    w.activate<CH2_pauseHANDLER>();
    shell::ZQ_rumble(w, 0);
    if (auto* watcher = w.first<CH2_peekaboo>()) watcher->phase = next();
    stopIfPlaying(w, tunes_haunter);
}

engine::SpriteId CH2_cine_peekaboo01::picture() const { return spr_CH2_cine_peekaboo01; }
engine::SpriteId CH2_cine_peekaboo02::picture() const { return spr_CH2_cine_peekaboo02; }
engine::SpriteId CH2_cine_peekaboo03::picture() const { return spr_CH2_cine_peekaboo03; }

void CH2_cine_peekaboo01::opening() {
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(tunes_haunter, false, overMusic);
    say(w, firstSight);
    w.create<CH2_blackScrn>(0, 0);
}

void CH2_cine_peekaboo02::opening() { world().sound().play(tunes_haunter, false, overMusic); }

void CH2_cine_peekaboo02::shakes() {
    // A breath: the pad swells and sinks once a second, a little weaker each time round.
    const int k = (2 * t) % 30;
    shell::ZQ_rumble(world(), 0.6 - 0.6 * std::cos(0.6 * k) - 0.05 * (k + 1));
}

void CH2_cine_peekaboo03::opening() {
    auto& w = world();
    w.sound().stopAll();
    say(w, giggle);
}

void CH2_cine_peekaboo03::shakes() { shell::ZQ_rumble(world(), 1); }

// ---- The tunnel demon -----------------------------------------------------------------------

void CH2_basementDemon::created() {
    if (ch2(world()).CH2_TUNNDEMON == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2_basementDemon;
    frameSpeed = 0.5;
    aggroWarpTimer = randomInt(jumpsFrom, jumpsTo);
    depth = -y;
}

void CH2_basementDemon::cry(std::initializer_list<int> entries) { say(world(), choose(entries)); }

void CH2_basementDemon::touch(kit::Cross& cross) {
    auto& w = world();
    touchedThisStep = true;
    if (startFight == 0) {
        // Its first sight of the cross, lit or not: the fight begins, and its music waits,
        // silent, for the first wound.
        say(w, demonWakes);
        const auto voice = w.sound().play(basementDemonTune, true, musicPriority);
        w.sound().pause(voice);
        w.sound().setGain(basementDemonTune, 0);
        startFight = 1;
        return;
    }
    if (cross.lit == 0) {
        damaged = 0;
        return;
    }
    if (invincible != 0 || hp <= 0) return;
    play(sfx_CH2_girlDamage);
    damaged = 1;
    hp -= 1;
}

void CH2_basementDemon::touch(kit::Player& player) {
    if (phase != Phase::stand && phase != Phase::chase) return;
    auto& w = world();
    w.sound().stopAll();
    for (const char* scenery :
         {"CH2_BEAUT_finalDemon", "CH2_WALLS_finalDemon", "CH2_COLL_finalDemon"})
        if (const auto* type = engine::typeNamed(scenery)) w.destroy(engine::Type(*type));
    player.kill();
}

void CH2_basementDemon::step() {
    auto& w = world();
    const bool touched = touchedThisStep;
    touchedThisStep = false;
    const kit::Player* john = kit::player(w);
    if (!john) {
        alpha = 1;
        sprite = spr_CH2_basementDemon;
        setSpeed(0);
        return;
    }
    if (hp <= 0 && phase != Phase::dying) {
        w.sound().stopAll();
        say(w, demonDies);
        phase = Phase::dying;
    }
    if (hp == maxhp - 1) {
        w.sound().resume(basementDemonTune);
        w.sound().setGain(basementDemonTune, 1, 10000);
    }
    switch (phase) {
    case Phase::stand:
        stand();
        break;
    case Phase::vanish:
        vanish(*john);
        break;
    case Phase::gone:
        gone();
        break;
    case Phase::chase:
        chase(*john);
        break;
    case Phase::dying:
        dying();
        break;
    }
    if (!alive() || phase == Phase::dying) return;
    if (!touched) damaged = 0;
    looks(*john);
    close = phase == Phase::chase && engine::World::boxDistance(*this, john->x, john->y) < keepsOff
                ? 1
                : 0;
}

void CH2_basementDemon::stand() {
    invincible = 0;
    alpha = 1;
    setSpeed(0);
    if (startFight == 0) return;
    if (--phase0timer > 0) return;
    cry({93, 94, 95});
    phase = Phase::vanish;
    phase0timer = standFor;
}

void CH2_basementDemon::vanish(const kit::Player& john) {
    invincible = 1;
    setSpeed(0);
    alpha = -alpha;
    if (--flickerTimer > 0) return;
    alpha = 1;
    jump(&john);
    say(world(), demonReturns);
    phase = Phase::chase;
    flickerTimer = vanishFor;
}

void CH2_basementDemon::gone() {
    invincible = 1;
    setSpeed(0);
    if (--phase1timer > 0) return;
    jump(nullptr);
    phase = Phase::stand;
    phase1timer = goneFor;
}

void CH2_basementDemon::chase(const kit::Player& john) {
    invincible = 0;
    alpha = 1;
    moveToward(john.x, john.y, aggroSpeed);
    if (--aggroWarpTimer <= 0) {
        jump(&john);
        aggroWarpTimer = randomInt(jumpsFrom, jumpsTo);
    }
    if (--phase2timer > 0) return;
    // It goes off into the dark for a while, out of reach.
    setSpeed(0);
    x = 0;
    y = 0;
    cry({96, 97});
    phase = Phase::gone;
    phase2timer = chaseFor;
}

void CH2_basementDemon::dying() {
    auto& w = world();
    invincible = 1;
    setSpeed(0);
    sprite = spr_CH2_basementDemon;
    colour = 255;
    depth = CH2_flashlightOverlay::coneDepth - overDark;
    alpha = alpha > 0 ? -1 : 1;
    if (--phase3timer > 0) return;
    w.sound().stopAll();
    w.sound().play(sfx_CH2_carCrash, false, overMusic);
    w.destroy<CH2_demoBossHANDLER>();
    w.destroy<CH2_barrierUP>();
    ch2(w).CH2_TUNNDEMON = 1;
    destroy();
}

void CH2_basementDemon::looks(const kit::Player& john) {
    depth = -y;
    const bool hurt = damaged != 0 && invincible == 0;
    damagewait = hurt ? 1 - damagewait : 0;
    sprite = damagewait != 0 ? spr_CH2_basementDemonDamaged : spr_CH2_basementDemon;
    xscale = john.x > x ? -1 : 1;
}

void CH2_basementDemon::jump(const kit::Player* keepOff) {
    x = randomInt(static_cast<int>(left), static_cast<int>(right));
    y = randomInt(static_cast<int>(top), static_cast<int>(bottom));
    if (keepOff && engine::World::boxDistance(*this, keepOff->x, keepOff->y) < keepsOff) {
        x = choose({left, right});
        y = choose({top, bottom});
    }
}

// ---- The scares round the fight -------------------------------------------------------------

void CH2_demoBossHANDLER::created() {
    if (ch2(world()).CH2_FINALDEMON == 1) destroy();
}

namespace {

/// A figure of the sanctum's scares, by name: they come with the sanctum.
engine::Type figure(std::string_view name) {
    const auto* type = engine::typeNamed(name);
    return type ? engine::Type(*type) : engine::Type{};
}

} // namespace

void CH2_demoBossHANDLER::step() {
    auto& w = world();
    const kit::Player* john = kit::player(w);
    if (!john) {
        destroy();
        return;
    }
    if (john->y > sealsBelow && !w.exists<CH2_barrierUP>()) {
        const auto* edge = w.first<CH2_scrnwarpUP>();
        w.create<CH2_barrierUP>(edge ? edge->x : w.roomWidth() / 2.0, sealAtY);
    }
    if (--spookTimer > 0) return;
    spookTimer = choose({30, 45, 60});
    const auto way = john->way().value_or(kit::Way{270, 0, 1});
    const double side = choose({-1.0, 1.0});
    constexpr double behind = 270, ahead = 250, aside = 225;
    spawnx = john->x - way.dx * behind;
    spawny = john->y - way.dy * behind;
    runChildx = john->x + (way.dx != 0 ? way.dx * ahead : side * aside);
    runChildy = john->y + (way.dy != 0 ? way.dy * ahead : side * aside);
    static constexpr std::array<std::string_view, 5> figures{"CH2_scarePair", "CH2_sittingThrall",
                                                             "CH2_runningChild", "CH2_scarePair",
                                                             "CH2_potaThingy"};
    spawn = randomInt(1, 5);
    const engine::Type drop = figure(figures[spawn - 1]);
    if (!drop.valid() || w.exists(drop)) return;
    if (spawn == 3) {
        if (runChildx > CH2_basementDemon::left && runChildx < CH2_basementDemon::right &&
            runChildy > CH2_basementDemon::top && runChildy < CH2_basementDemon::bottom)
            w.create(drop, runChildx, runChildy);
        return;
    }
    if (spawnx > 230 && spawnx <= 1066 && spawny > 372 && spawny <= 924)
        w.create(drop, spawnx, spawny);
}

bool tunnelScare(const engine::World& world) {
    if (world.exists<CH2_peekabooScene>()) return true;
    const auto* demon = world.first<CH2_basementDemon>();
    return demon && demon->close == 1;
}

VORSA_OBJECT(CH2_peekaboo);
VORSA_OBJECT(CH2_cine_peekaboo01);
VORSA_OBJECT(CH2_cine_peekaboo02);
VORSA_OBJECT(CH2_cine_peekaboo03);
VORSA_OBJECT(CH2_basementDemon);
VORSA_OBJECT(CH2_demoBossHANDLER);

} // namespace chapter2
