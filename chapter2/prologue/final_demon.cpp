#include "chapter2/prologue/final_demon.hpp"

#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/state.hpp"
#include "chapter2/prologue/warps.hpp"

#include "chapter2/lines.hpp"

#include "assets/chapter2/tunes.hpp"
#include "assets/chapter2/sprites.hpp"

#include <array>

namespace chapter2::prologue {

namespace {

CH2P_john* john(const engine::World& w) { return w.first<CH2P_john>(); }

void playLine(engine::World& w, int slot) { w.sound().play(voice(w, slot)); }

} // namespace

// ---- The flashlight and the rooms' art -------------------------------------------------------

void CH2P_flashlight::created() {
    auto& w = world();
    if (w.room() == rm_CH2P_basement && ch2p(w).CH2P_HASLIGHT == 1) {
        destroy();
        return;
    }
    holdPicture(*this, spr_CH2_flashlight);
    depth = 0;
}

void CH2P_flashlight::touch(kit::Player& player) {
    auto& w = world();
    if (!player.is<CH2P_john>()) return;
    w.create<CH2P_BEAUT_basement>(0, 0, 0);
    w.create<CH2P_WALLS_basement>(0, 0, -2000);
    w.create<CH2P_COLL_basement>(0, -69, 0);
    w.create<CH2P_potaThingy>(539, 843);
    w.create<CH2P_potaThingy>(766, 853);
    play(sfx_CH2_itempickup);
    w.destroy<CH2P_barrierLEFT>();
    w.destroy<CH2P_barrierRIGHT>();
    w.destroy<CH2P_barrierDOWN>();
    ch2p(w).CH2P_HASLIGHT = 1;
    addFlashlightCone(w);
    constexpr int points = 10;
    addScore(w, points);
    destroy();
}

void CH2P_roomArt::created() {
    sprite = picture();
    frameSpeed = 0;
}

engine::SpriteId CH2P_BEAUT_basement::picture() const { return spr_CH2P_BEAUT_basement; }
engine::SpriteId CH2P_WALLS_basement::picture() const { return spr_CH2P_WALLS_basement; }
engine::SpriteId CH2P_BEAUT_finalDemon::picture() const { return spr_CH2P_BEAUT_finalDemon; }
engine::SpriteId CH2P_WALLS_finalDemon::picture() const { return spr_CH2P_WALLS_finalDemon; }

// ---- The final demon -------------------------------------------------------------------------

void CH2P_basementDemon::created() {
    auto& w = world();
    if (ch2p(w).CH2P_FINALDEMON == 1) {
        destroy();
        return;
    }
    sprite = spr_CH2P_basementDemon;
    frameSpeed = 0.5;
    constexpr int soonest = 30, latest = 100;
    aggroWarpTimer = w.random().range(soonest, latest);
}

void CH2P_basementDemon::jump(bool cornerRule) {
    auto& r = world().random();
    x = r.range(static_cast<int>(PlayBox::left), static_cast<int>(PlayBox::right));
    y = r.range(static_cast<int>(PlayBox::top), static_cast<int>(PlayBox::bottom));
    const CH2P_john* j = john(world());
    constexpr double tooNear = 100;
    if (!cornerRule || !j || engine::World::boxDistance(*this, *j) > tooNear) return;
    x = r.range(0, 1) == 0 ? PlayBox::left : PlayBox::right;
    y = r.range(0, 1) == 0 ? PlayBox::top : PlayBox::bottom;
}

void CH2P_basementDemon::startTheFight() {
    if (startFight != 0) return;
    auto& sound = world().sound();
    constexpr int itBegins = 114;
    playLine(world(), itBegins);
    sound.play(tunes_basementDemon, true);
    sound.pause(tunes_basementDemon);
    sound.setGain(tunes_basementDemon, 0);
    startFight = 1;
}

void CH2P_basementDemon::step() {
    auto& w = world();
    depth = -y;
    CH2P_john* j = john(w);
    if (!j) {
        alpha = 1;
        sprite = spr_CH2P_basementDemon;
        setMotion(0, 0);
        return;
    }
    // The first wound brings the fight's music in, over ten seconds.
    if (hp == maxhp - 1) {
        constexpr double swellMs = 10000;
        w.sound().resume(tunes_basementDemon);
        w.sound().setGain(tunes_basementDemon, 1, swellMs);
    }
    if (hp == 0 && phase != dying) {
        w.sound().stopAll();
        constexpr int itDies = 108;
        playLine(w, itDies);
        phase = dying;
    }
    auto& r = w.random();
    if (phase == standing) {
        alpha = 1;
        if (phase0timer == 0) {
            constexpr std::array taunts{111, 112, 113};
            playLine(w, taunts[static_cast<std::size_t>(r.range(0, 2))]);
            phase = flickering;
            phase0timer = 90;
        }
        invincible = 0;
        setMotion(0, 0);
        if (startFight == 1) --phase0timer;
    }
    if (phase == flickering) {
        invincible = 1;
        if (flickerTimer == 0) {
            alpha = 1;
            jump(true);
            constexpr int itComes = 107;
            playLine(w, itComes);
            phase = chasing;
            flickerTimer = 30;
        }
        alpha = -alpha;
        --flickerTimer;
    } else if (phase == hidden) {
        if (phase1timer == 0) {
            jump(false);
            phase = standing;
            phase1timer = 50;
        }
        setMotion(0, 0);
        invincible = 1;
        --phase1timer;
    } else if (phase == chasing) {
        alpha = 1;
        invincible = 0;
        if (phase2timer == 0) {
            x = 0;
            y = 0;
            constexpr std::array hides{109, 110};
            playLine(w, hides[static_cast<std::size_t>(r.range(0, 1))]);
            phase = hidden;
            phase2timer = 150;
        }
        if (aggroWarpTimer == 0) {
            jump(true);
            constexpr int soonest = 30, latest = 100;
            aggroWarpTimer = r.range(soonest, latest);
        }
        moveToward(j->x, j->y, aggroSpeed);
        --phase2timer;
        --aggroWarpTimer;
    } else if (phase == dying) {
        if (phase3timer == 0) {
            w.sound().stopAll();
            play(sfx_CH2_carCrash);
            w.destroy<CH2P_demoBossHANDLER>();
            w.destroy<CH2P_barrierUP>();
            auto& s = ch2p(w);
            s.CH2P_FINALDEMON = 1;
            constexpr int points = 50, afterTheDemon = 4;
            addScore(w, points);
            s.CH2P_CORNDEMONSCORE = afterTheDemon;
            destroy();
            return;
        }
        if (const auto* cone = w.first<CH2P_flashlightOverlay>()) depth = cone->depth - 10;
        invincible = 1;
        setMotion(0, 0);
        aggroSpeed = 0;
        sprite = spr_CH2P_basementDemon;
        colour = 0x0000FF;
        alpha = -alpha;
        --phase3timer;
        return;
    }
    if (!placeMeeting<kit::Cross>(x, y)) damaged = 0;
    if (damaged == 1 && invincible == 0) {
        damagewait = 1 - damagewait;
        sprite = damagewait == 0 ? spr_CH2P_basementDemonDamaged : spr_CH2P_basementDemon;
    } else {
        sprite = spr_CH2P_basementDemon;
    }
    xscale = j->x < x ? 1 : -1;
    constexpr double nearJohn = 100;
    close = phase == chasing && engine::World::boxDistance(*this, *j) <= nearJohn ? 1 : 0;
}

void CH2P_basementDemon::touch(kit::Cross& cross) {
    if (cross.lit == 1 && invincible == 0) {
        play(sfx_CH2_girlDamage);
        damaged = 1;
        --hp;
    } else if (cross.lit == 0) {
        startTheFight();
        damaged = 0;
    }
}

void CH2P_basementDemon::touch(kit::Player& player) {
    auto& w = world();
    if (!player.is<CH2P_john>() || player.debugInvincible != 0) return;
    if (phase != standing && phase != chasing) return;
    w.sound().stopAll();
    w.destroy<CH2P_BEAUT_finalDemon>();
    w.destroy<CH2P_WALLS_finalDemon>();
    w.destroy<CH2P_COLL_finalDemon>();
    CH2P_killJohn(w);
}

// ---- The spawner -----------------------------------------------------------------------------

void CH2P_demoBossHANDLER::created() {
    if (ch2p(world()).CH2P_FINALDEMON == 1) destroy();
}

void CH2P_demoBossHANDLER::step() {
    auto& w = world();
    CH2P_john* j = john(w);
    if (!j) {
        destroy();
        return;
    }
    constexpr double cameDown = 320, barrierY = 132;
    if (j->y > cameDown && !w.exists<CH2P_barrierUP>())
        if (const auto* way = w.first<CH2P_scrnwarpUP>()) {
            auto& barrier = w.create<CH2P_barrierUP>(way->x, barrierY);
            barrier.xscale = way->xscale;
            barrier.yscale = way->yscale;
        }
    if (spookTimer == 0) {
        auto& r = w.random();
        const double s = r.range(0, 1) == 0 ? -1 : 1;
        const auto way = j->way();
        const double px = j->x, py = j->y;
        constexpr double behind = 270, ahead = 250, aside = 225;
        if (!way || way->dy != 0) {
            const double dy = way && way->dy < 0 ? -1 : 1;
            spawnx = px, spawny = py - dy * behind;
            runChildx = px + aside * s, runChildy = py + dy * ahead;
        } else {
            const double dx = way->dx > 0 ? 1 : -1;
            spawnx = px - dx * behind, spawny = py;
            runChildx = px + dx * ahead, runChildy = py + aside * s;
        }
        spawn = r.range(1, 5);
        const std::array<engine::Type, 5> spawnBois{
            engine::Type::of<CH2P_scarePair>(), engine::Type::of<CH2P_bossSymbols>(),
            engine::Type::of<CH2P_shadowcrawler>(), engine::Type::of<CH2P_potaThingy>(),
            engine::Type::of<CH2P_runningChild>()};
        const engine::Type kind = spawnBois[static_cast<std::size_t>(spawn - 1)];
        constexpr int childSlot = 5;
        if (!w.exists(kind)) {
            if (spawn == childSlot) {
                if (PlayBox::left < runChildx && runChildx < PlayBox::right &&
                    PlayBox::top < runChildy && runChildy < PlayBox::bottom)
                    w.create(kind, runChildx, runChildy);
            } else {
                constexpr double left = 230, right = 1066, top = 372, bottom = 924;
                if (left < spawnx && spawnx <= right && top < spawny && spawny <= bottom)
                    w.create(kind, spawnx, spawny);
            }
        }
        spookTimer = r.range(0, 2) * 15 + 30;
    }
    --spookTimer;
}

VORSA_OBJECT(CH2P_flashlight);
VORSA_OBJECT(CH2P_roomArt);
VORSA_OBJECT(CH2P_roomWalls);
VORSA_OBJECT(CH2P_BEAUT_basement);
VORSA_OBJECT(CH2P_WALLS_basement);
VORSA_OBJECT(CH2P_COLL_basement);
VORSA_OBJECT(CH2P_BEAUT_finalDemon);
VORSA_OBJECT(CH2P_WALLS_finalDemon);
VORSA_OBJECT(CH2P_COLL_finalDemon);
VORSA_OBJECT(CH2P_basementDemon);
VORSA_OBJECT(CH2P_demoBossHANDLER);

} // namespace chapter2::prologue
