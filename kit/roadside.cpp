/*
 * Gives a roadside tree its picture and motion from the room it is made in, and runs the spawner
 * that feeds a drive. A tree asks its kind for the picture, and moves by itself only in the listed
 * drives. The spawner sets alarm 0 at creation and again at each firing, so trees keep coming
 * while it exists.
 */
#include "kit/roadside.hpp"

#include "kit/road_drive.hpp"

#include "shell/road.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"

namespace kit {

namespace {

/// The drives whose trees sweep past like the title intro's. Chapter 2's valley road sets its
/// own going as they come.
bool treesSweepPast(engine::RoomId room) {
    for (engine::RoomId drive : {shell::road::rm_CH1_intro, rm_CH1_ending01, rm_CH1_ending02,
                                 rm_CH1_ending03, rm_CH1_ending04, rm_CH1_ending05})
        if (room == drive) return true;
    return false;
}

} // namespace

void CH1_tree::created() {
    sprite = picture(world().room() == rm_CH1_ending05);
    frameSpeed = 0;
    // Rightwards at 40 a step: a tree planted at x -320 reaches x 0 after 8 steps.
    if (treesSweepPast(world().room())) setMotion(drivePace, 0);
}

// The lower a tree stands, the smaller its depth, so it is drawn over those behind it.
void CH1_tree::step() { depth = -y; }

engine::SpriteId CH1_tree00::picture(bool atDawn) const {
    return atDawn ? spr_CH1_tree00Dawn : spr_CH1_tree00;
}
engine::SpriteId CH1_tree01::picture(bool atDawn) const {
    return atDawn ? spr_CH1_tree01Dawn : spr_CH1_tree01;
}
engine::SpriteId CH1_tree02::picture(bool atDawn) const {
    return atDawn ? spr_CH1_tree02Dawn : spr_CH1_tree02;
}
engine::SpriteId CH1_tree03::picture(bool atDawn) const {
    return atDawn ? spr_CH1_tree03Dawn : spr_CH1_tree03;
}

void CH1_treeSpawn::created() { alarms[0] = firstTreeGap(world()); }

void CH1_treeSpawn::alarm(int) {
    static const RoadsideTrees trees{
        {engine::Type::of<CH1_tree00>(), engine::Type::of<CH1_tree01>(),
         engine::Type::of<CH1_tree02>(), engine::Type::of<CH1_tree03>()},
        spawnX};
    alarms[0] = treeGoesBy(world(), trees);
}

VORSA_OBJECT(CH1_tree00);
VORSA_OBJECT(CH1_tree01);
VORSA_OBJECT(CH1_tree02);
VORSA_OBJECT(CH1_tree03);
VORSA_OBJECT(CH1_treeSpawn);

} // namespace kit
