#pragma once
// Chapter 1's own fades, black sheets, saving icon and the darkness of its two lighting modes.
// They sit at fixed depths of their own.

#include "engine/object.hpp"

namespace chapter1 {

/// Black over the whole room; the fades and sheets are drawn as it.
void drawBlack(engine::Instance& self, double alpha);

/// Black after 11 steps, and black it stays.
struct CH1_fadeToBlack : engine::Object<CH1_fadeToBlack> {
    void created() override;
    void step() override;
    void draw() override { drawBlack(*this, alpha); }
    int count = 10;
};

/// Clear after 46 steps; it stays in its room, clear.
struct CH1_fadeFromBlack : engine::Object<CH1_fadeFromBlack> {
    void created() override;
    void step() override;
    void draw() override { drawBlack(*this, alpha); }
    int count = 45;
};

/// A black cover that scenes set moment by moment; it flickers while the scare music plays.
struct CH1_fadey : engine::Object<CH1_fadey> {
    void created() override;
    void step() override;
    void draw() override { drawBlack(*this, alpha); }
    int flicker = 0;
    int flickerLimit = 1;
};

/// The black sheet that slides down off a room just entered.
struct CH1_blackScrn : engine::Object<CH1_blackScrn> {
    static constexpr double slide = 100;
    void created() override;
    void step() override;
    void draw() override;
};

/// Black behind reading screens.
struct CH1_plainBlack : engine::Object<CH1_plainBlack> {
    void created() override { depth = -5000; }
    void draw() override { drawBlack(*this, 1); }
};

struct CH1_black : engine::Object<CH1_black> {
    void created() override { depth = -9000; }
    void draw() override { drawBlack(*this, 1); }
};

/// The saving icon, for 20 steps.
struct CH1_saving : engine::Object<CH1_saving> {
    void created() override;
    void step() override;
    int count = 20;
};

/// The darkness of the flashlight and lantern modes, carried with John and turned his way.
struct CH1_lightOverlay : engine::Object<CH1_lightOverlay> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void step() override;
    void endStep() override;
};
struct CH1_flashlightOverlay : engine::Object<CH1_flashlightOverlay, CH1_lightOverlay> {
    void created() override;
};
struct CH1_lanternOverlay : engine::Object<CH1_lanternOverlay, CH1_lightOverlay> {
    void created() override;
};

/// Adds the light of the game mode, unless one is already there.
void addLightOverlay(engine::World& world, double depth = -4000);

} // namespace chapter1
