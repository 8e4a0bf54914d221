/*
 * Gives the things John meets in the woods and on the road their effects: taking the key or the
 * nose, passing the cabin door, and being hit by the truck. Their touches write to the chapter
 * state, which other objects and room starts read; the cabin, for example, offers the key only
 * while CH1_HASKEY is 0. The steps of the large scenery compare John's y with a line on the object
 * and change its depth, so that he can pass behind it or in front.
 */
#include "chapter1/woods/props.hpp"
#include "engine/assets.hpp"

#include "chapter1/death.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/chaser.hpp"
#include "chapter1/woods/twins.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

/// Under the chime of something taken, the woods go quiet.
void quietUnderPickup(engine::Instance& self) {
    self.setGain(tunes_CH1_moonlight, self.playing(sfx_CH1_itempickup) ? 0 : 1);
}

void takeWithChime(engine::Instance& self) {
    // Mutes the tune at once, since the item is on its way out and cannot be relied on to do it in
    // a later step.
    if (self.playing(tunes_CH1_moonlight)) self.setGain(tunes_CH1_moonlight, 0);
    self.play(sfx_CH1_itempickup);
}

} // namespace

void CH1_key::created() {
    depth = 10;
    sprite = spr_CH1_key;
}
void CH1_key::step() { quietUnderPickup(*this); }
void CH1_key::touch(kit::Player&) {
    CH1State& s = ch1(world());
    s.CH1_HASKEY = 1;
    s.CH1_SPAWNBOYS = 0;
    // The count has to go back to zero along with the flag. A timer already past its limit would
    // set CH1_SPAWNBOYS to 1 again on its next step. From here the boys point to the house instead
    // of the cabin.
    each<CH1_woodsTimer>([](CH1_woodsTimer& timer) { timer.t = 0; });
    takeWithChime(*this);
    create<CH1_abeHANDLER>();
    destroy();
}

void CH1_nose::created() {
    depth = 10;
    sprite = spr_CH1_nose;
}
void CH1_nose::step() { quietUnderPickup(*this); }
void CH1_nose::touch(kit::Player&) {
    ch1(world()).CH1_HASNOSE = 1;
    world().destroy<CH1_nose>();
    takeWithChime(*this);
}

void CH1_shedwarp::created() { kit::takeZoneShape(*this); }

void CH1_shedwarp::touch(kit::Player& john) {
    auto& w = world();
    // Read before goTo, because the same answer also picks the spot where John comes out.
    const bool inside = w.room() == rm_CH1_cabinINSIDE;
    w.goTo(inside ? rm_CH1_cabinEXT : rm_CH1_cabinINSIDE);
    w.create<CH1_blackScrn>(0, 0, -9000);
    john.x = inside ? 678 : 546;
    john.y = inside ? 558 : 800;
}

void CH1_shedwarp::touch(CH1_abe&) {
    CH1_writeSave(world(), true);
    world().destroy<CH1_abe>();
}

void CH1_shedbox::created() { sprite = spr_CH1_shedbox; }

void CH1_shedINSIDE::created() {
    sprite = spr_CH1_shedINSIDE;
    depth = 15;
}

void CH1_cabinINSIDEoverlaycoll::created() {
    sprite = spr_CH1_cabinINSIDEoverlay;
    depth = -3000;
}

void CH1_houseEXT::created() {
    sprite = spr_CH1_houseEXT;
    frameSpeed = 0;
}

void CH1_shedbox::step() {
    const kit::Player* john = first<kit::Player>();
    const auto b = bounds();
    // The line lies 30 px above half the box's height, measured from y. With y at 500 and a height
    // of 200 it is 570: John at 560 is covered by the box, and at 580 he is drawn over it.
    depth = john && john->y < y + (b.bottom - b.top) / 2 - 30 ? -1500 : 7;
}

void CH1_houseEXT::step() {
    const kit::Player* john = first<kit::Player>();
    constexpr double doorstep = 445;
    const bool behind = john && john->y < y + doorstep;
    depth = behind ? -2000 : 20;
    // The doors stay 10 nearer than the house in both cases, or its picture would cover them.
    each<CH1_door>([&](CH1_door& d) { d.depth = behind ? -2010 : 10; });
    frame = ch1(world()).CH1_BOSSWIN == 1 ? 1 : 0;
}

void CH1_truck::created() {
    sprite = spr_CH1_truck;
    frameSpeed = 0.5;
    setMotion(80, 0);
    play(sfx_CH1_truck);
}

void CH1_truck::step() {
    const auto* info = world().sprite(sprite);
    // The truck goes a full scaled picture width past the edge before it is removed; without
    // picture data that margin is 0.
    if (x >=
        world().roomWidth() + (info ? info->width * static_cast<double>(info->pixelSize) : 0)) {
        destroy();
        return;
    }
    constexpr double lane = 762;
    if (const kit::Player* john = first<kit::Player>()) depth = john->y < lane ? -1500 : 10;
}

const engine::RoomStart cabinInside{rm_CH1_cabinINSIDE, [](engine::World& w) {
                                        shell::views(w);
                                        addPauseMenu(w);
                                        w.sound().stopAll();
                                        if (ch1(w).CH1_HASKEY == 0) w.create<CH1_key>(738, 432, 10);
                                    }};

VORSA_OBJECT(CH1_key);
VORSA_OBJECT(CH1_nose);
VORSA_OBJECT(CH1_shedwarp);
VORSA_OBJECT(CH1_shedbox);
VORSA_OBJECT(CH1_shedINSIDE);
VORSA_OBJECT(CH1_cabinINSIDEoverlaycoll);
VORSA_OBJECT(CH1_houseEXT);
void CH1_truck::touch(kit::Player& john) {
    if (john.spared()) return;
    auto& w = world();
    auto& endings = shell::globals(w).endings;
    // The statistic is counted only while the flag is still 0, so the test must come before the
    // flag is set. The flag in turn is set before the write, so that the write includes it.
    if (endings.SP_PENDEJO1 == 0) shell::ZQ_countStat(w, "STAT_GLOB_pendejo");
    endings.SP_PENDEJO1 = 1;
    shell::ZQ_writeSP(w);
    kit::runKillRoad(w, killRoad(Death::truck));
}

VORSA_OBJECT(CH1_truck);

} // namespace chapter1
