#pragma once
// The neighbours' televisions. In the yards either side of John's, a set is on behind the big
// front window at every hour; standing at one, John sees the house front close, and on its
// screen whatever is on: the morning show on the first day, the wrestling on the second, on the
// third a set that will not hold a channel and hops through snow from one wrong programme to
// the next, and on the last morning nothing but the colour bars.

#include "kit/close_look.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Everything that is on a neighbour's screen, the snow included: it goes with the house.
struct CH3_CL_TVchans : engine::Object<CH3_CL_TVchans> {};

/// Snow between two programmes: a small window of the noise picture that jumps every step,
/// for 8 to 30 steps, and then the programme it drew at its start comes on in its place.
struct CH3_CL_TVstatic : engine::Object<CH3_CL_TVstatic, CH3_CL_TVchans> {
    /// The window of the noise picture shown, in its pixels, and the farthest it jumps.
    static constexpr int windowW = 20, windowH = 15, lastX = 140, lastY = 177;
    int count = 0;
    int windowX = 0, windowY = 0;
    engine::Type next{};
    void created() override;
    void step() override;
    void draw() override;
};

/// A programme that runs for 15 to 45 steps and gives way to the snow.
struct countedChannel : engine::Object<countedChannel, CH3_CL_TVchans> {
    int count = 0;
    void created() override;
    void step() override;
    /// Its picture and the speed of its frames.
    virtual engine::SpriteId picture() const = 0;
    virtual double frames() const { return 1; }
};

// The programmes of the first, second and last mornings: they stay on while John looks.
struct CH3_CL_JumpStreetChan : engine::Object<CH3_CL_JumpStreetChan, CH3_CL_TVchans> {
    void created() override;
};
struct CH3_CL_WMIII : engine::Object<CH3_CL_WMIII, CH3_CL_TVchans> {
    void created() override;
};
struct CH3_CL_signalLost : engine::Object<CH3_CL_signalLost, CH3_CL_TVchans> {
    void created() override;
};

/// Amy coming down a hall: she plays through once and the snow comes back.
struct CH3_CL_AmyChan : engine::Object<CH3_CL_AmyChan, CH3_CL_TVchans> {
    bool lastShown = false;
    void created() override;
    void step() override;
};

struct CH3_CL_motherChan : engine::Object<CH3_CL_motherChan, countedChannel> {
    engine::SpriteId picture() const override;
};
/// The cove, held on one picture: now and then someone stands in the water (1 step in 6).
struct CH3_CL_coveChan1 : engine::Object<CH3_CL_coveChan1, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0; }
    void step() override;
};
/// The cove from nearer: mostly the figure far out, now and then gone or close (1 in 7 each).
struct CH3_CL_coveChan2 : engine::Object<CH3_CL_coveChan2, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0; }
    void step() override;
};
struct CH3_CL_killChan : engine::Object<CH3_CL_killChan, countedChannel> {
    engine::SpriteId picture() const override;
};
struct CH3_CL_GaryChan : engine::Object<CH3_CL_GaryChan, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0.25; }
};
// Three more of the town's programmes that the hopping set passes through.
struct CH3_CL_newsChan : engine::Object<CH3_CL_newsChan, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0.5; }
};
struct CH3_CL_weatherChan : engine::Object<CH3_CL_weatherChan, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0.5; }
};
struct CH3_CL_preacherChan : engine::Object<CH3_CL_preacherChan, countedChannel> {
    engine::SpriteId picture() const override;
    double frames() const override { return 0.5; }
};

/// A neighbour's house front, close, with the day's programme on its screen; the last
/// morning's picture is its second frame. When it goes, whatever is on the screen goes too.
struct neighbourHouse : engine::Object<neighbourHouse, kit::closeLook> {
    virtual engine::SpriteId front() const = 0;
    /// The top left of its screen in the room, the house standing where it stands.
    virtual double screenX() const = 0;
    virtual double screenY() const = 0;
    void created() override;
    void destroyed() override;
};
struct CH3_CL_W_house : engine::Object<CH3_CL_W_house, neighbourHouse> {
    engine::SpriteId front() const override;
    double screenX() const override { return x - 128.25; }
    double screenY() const override { return y - 121.5; }
};
struct CH3_CL_E_house : engine::Object<CH3_CL_E_house, neighbourHouse> {
    engine::SpriteId front() const override;
    double screenX() const override { return 574; }
    double screenY() const override { return 365; }
};

/// The window John stands at, in the yard before it: within 30 px he sees the house close.
struct tvWindow : engine::Object<tvWindow, kit::inspectable> {
    static constexpr double reach = 30;
    void created() override;
    double band() const override { return reach; }
};
struct CH3_W_TVtrig : engine::Object<CH3_W_TVtrig, tvWindow> {
    engine::Type picture() const override;
};
struct CH3_E_TVtrig : engine::Object<CH3_E_TVtrig, tvWindow> {
    engine::Type picture() const override;
};

} // namespace chapter3
