#pragma once
// The roadside trees of Larch Road and the valley road: they stand in the woods and on the
// road, and sweep past the car in the drives of the title intro and of both chapters' endings.
// The trees keep the names the rooms place them by.

#include "kit/road_drive.hpp"

#include "engine/object.hpp"

namespace kit {

/// A roadside tree. In the drives it sweeps past the standing car at the car's pace; at dawn
/// (chapter 1's last ending) it is the one lit from the east with its shadow laid west.
struct CH1_tree : engine::Object<CH1_tree> {
    static constexpr double drivePace = kit::drivePace;
    void created() override;
    void step() override;
    /// Its picture; at dawn, the one lit from the east.
    virtual engine::SpriteId picture(bool atDawn) const = 0;
};
struct CH1_tree00 : engine::Object<CH1_tree00, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree01 : engine::Object<CH1_tree01, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree02 : engine::Object<CH1_tree02, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};
struct CH1_tree03 : engine::Object<CH1_tree03, CH1_tree> {
    engine::SpriteId picture(bool atDawn) const override;
};

/// Sends roadside trees past the car, one of the four at a time at a random height of the
/// verge, as every drive does (kit/road_drive.hpp).
struct CH1_treeSpawn : engine::Object<CH1_treeSpawn> {
    static constexpr double spawnX = -320;
    static constexpr int topY = vergeTop, bottomY = vergeBottom;
    void created() override;
    void alarm(int) override;
    void draw() override {}
};

} // namespace kit
