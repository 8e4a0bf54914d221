#include "chapter1/death.hpp"

#include "chapter1/finale/road.hpp"
#include "chapter1/house/links.hpp"
#include "chapter1/john.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/grid.hpp"

#include "shell/settings.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

#include <cmath>

namespace chapter1 {

namespace {

constexpr kit::KillRules johnkillRules{.deathRoom = rm_CH1_mortem};
constexpr kit::KillRules deadjohnRules{.deathRoom = rm_CH1_mortem, .quietsEveryStep = false};
constexpr kit::KillRules splatRules{
    .deathRoom = rm_CH1_mortem, .clearsInput = false, .quietsEveryStep = false};

/// The body after Mike's catch lies the way John faced: down, up, right, left.
int deadFrame(int deadDir) {
    switch (deadDir) {
    case 90:
        return 1;
    case 0:
        return 2;
    case 180:
        return 3;
    default:
        return 0;
    }
}

bool johnMayDie(engine::World& w) {
    const CH1_john* john = w.first<CH1_john>();
    return john && !john->spared();
}

} // namespace

void removeJohnAndHisThings(engine::World& w) {
    w.destroy<CH1_john>();
    w.destroy<CH1_pauseHANDLER>();
    w.destroy<CH1_holy>();
}

void removeWoodsGrids(engine::World& w) {
    w.destroy<CH1_woodsnavHANDLER>();
    w.destroy<CH1_ENDDEMO_woodsnavHANDLER>();
}

void CH1_killJohn(engine::World& w) {
    if (!johnMayDie(w)) return;
    removeEdgeWarps(w);
    removeHouseLinks(w);
    removeWoodsGrids(w);
    w.sound().stopAll();
    w.sound().play(sfx_CH1_killed);
    const CH1_john& john = *w.first<CH1_john>();
    w.create<CH1_johnkill>(std::round(john.x), std::round(john.y + 32));
    removeJohnAndHisThings(w);
}

void CH1_mikeyKillJohn(engine::World& w) {
    if (!johnMayDie(w)) return;
    w.sound().stopAll();
    w.sound().play(sfx_CH1_killed);
    const CH1_john& john = *w.first<CH1_john>();
    const auto& f = johnFacings();
    CH1State& s = ch1(w);
    if (john.lastdir == f.down)
        s.CH1_DEADDIR = 270;
    else if (john.lastdir == f.up)
        s.CH1_DEADDIR = 90;
    else if (john.lastdir == f.right)
        s.CH1_DEADDIR = 0;
    else if (john.lastdir == f.left)
        s.CH1_DEADDIR = 180;
    double bodyX = john.x, bodyY = john.y;
    // The Mike of the woods when there is one, else the Mike of the road.
    const engine::Instance* mike = w.first<CH1_abe>();
    if (!mike) mike = w.first<CH1_endMike>();
    if (mike) {
        bodyX = mike->x;
        bodyY = mike->y;
    }
    const bool woodsMike = w.exists<CH1_abe>();
    removeWoodsGrids(w);
    removeJohnAndHisThings(w);
    w.create<CH1_deadjohn>(bodyX, bodyY);
    if (woodsMike)
        w.destroy<CH1_abe>();
    else
        w.destroy<CH1_endMike>();
}

void CH1_johnkill::created() {
    sprite = spr_CH1_deadjohn;
    frameSpeed = 0;
    clock.start(world());
}

void CH1_johnkill::step() {
    depth = -y;
    clock.step(world(), johnkillRules);
}

void CH1_deadjohn::created() {
    sprite = spr_CH1_deadjohn;
    frameSpeed = 0;
    frame = deadFrame(ch1(world()).CH1_DEADDIR);
    depth = -y;
    clock.start(world());
}

void CH1_deadjohn::step() { clock.step(world(), deadjohnRules); }

void CH1_splat::created() {
    sprite = spr_CH1_splat;
    frameSpeed = 0;
    depth = 5;
    clock.start(world());
}

void CH1_splat::step() {
    ++i;
    clock.step(world(), splatRules);
}

void CH1_mortemroom::created() { kit::countDeath(world()); }

void CH1_mortemroom::step() { kit::continueFromDeath(world(), &CH1_loadSave); }

const engine::RoomStart mortemStart{rm_CH1_mortem, [](engine::World& w) {
                                        shell::views(w);
                                        w.input().clear();
                                        w.sound().play(tunes_mortem);
                                        kit::marathonDeath(w);
                                    }};

VORSA_OBJECT(CH1_johnkill);
VORSA_OBJECT(CH1_deadjohn);
VORSA_OBJECT(CH1_splat);
VORSA_OBJECT(CH1_mortemroom);

} // namespace chapter1
