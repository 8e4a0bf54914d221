#pragma once
// The road from the boot to the main menu: the console splash, the maker's logo, the publisher's
// logo drawn on from the top, and the title intro, John's drive north with the title coming up
// out of the dark. A single press skips any of them.

#include "engine/object.hpp"
#include "engine/timeline.hpp"

#include <string>

namespace hub {

/// The press that skips a screen of the road; a key held over from the screen before does not.
bool skipPressed(const engine::World& world);
/// Leaves a screen of the road: the press must not act again on the next one.
void leaveRoad(engine::World& world, engine::RoomId next);

struct ZQ_QMR : engine::Object<ZQ_QMR> {
    static constexpr int length = 75;
    void created() override;
    void step() override;
    int timer = 0;
};

struct ZQ_Kolvest : engine::Object<ZQ_Kolvest> {
    void created() override;
};

struct ZQ_KolvestHANDLER : engine::Object<ZQ_KolvestHANDLER> {
    static constexpr int length = 75;
    void step() override;
    void draw() override {}
    int timer = 0;
};

struct ZQ_RKHANDLER : engine::Object<ZQ_RKHANDLER> {
    static constexpr int length = 120;
    void step() override;
    void draw() override {}
    int timer = 0;
};

/// The publisher's mark, inked from the top down.
struct RK_logoFB : engine::Object<RK_logoFB> {
    static constexpr double rowsPerStep = 2.35;
    static constexpr int backgroundAt = 80;
    void created() override;
    void step() override;
    void draw() override;
    double t = 0;
    int i = 0;
};

/// The ground behind the mark, arriving with a one-step swell.
struct RK_logoBG1 : engine::Object<RK_logoBG1> {
    void created() override;
    void step() override;
    int t = 0;
};

struct RK_logoBG2 : engine::Object<RK_logoBG2> {
    void created() override;
};

struct CH1_introHANDLER : engine::Object<CH1_introHANDLER> {
    void created() override;
    void step() override;
    void draw() override;

    int treeTimer = 0;
    int treeInterval = 15;
    std::string line = " ";

    /// The black sheet over the drive, when chapter 1 provides it.
    void setFade(double opacity);
    void setTitle(double opacity);
};

} // namespace hub
