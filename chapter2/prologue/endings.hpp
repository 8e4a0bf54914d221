#pragma once
// The prologue's screens that are not play: the two title cards on the way into the church and
// into the basement, the room both endings pass through, and the end screen that records the
// ending, shows the score out of 666, rewards a full score and hands over to chapter 2.

#include "engine/object.hpp"

namespace chapter2::prologue {

/// A title card: its picture for 45 steps (the Japanese one over it with Japanese text), then
/// John is shown and freed in the room beyond.
struct CH2P_cardHANDLER : engine::Object<CH2P_cardHANDLER> {
    int timer = 45;
    virtual engine::SpriteId japanese() const = 0;
    virtual void onward() = 0;
    void created() override;
    void step() override;
    void endStep() override { --timer; }
    void draw() override;
};
struct CH2P_deathAwaitsHANDLER : engine::Object<CH2P_deathAwaitsHANDLER, CH2P_cardHANDLER> {
    engine::SpriteId japanese() const override;
    void created() override;
    void onward() override;
};
struct CH2P_darknessSurroundsTheeHANDLER
    : engine::Object<CH2P_darknessSurroundsTheeHANDLER, CH2P_cardHANDLER> {
    engine::SpriteId japanese() const override;
    void created() override;
    void onward() override;
};

/// The room of both endings: black for 24 steps, the picture, and on to the end screen.
struct CH2P_demoEnding01HANDLER : engine::Object<CH2P_demoEnding01HANDLER> {
    int ending01timer = 24;
    void step() override;
    void endStep() override { --ending01timer; }
    void draw() override {}
};

/// The end screen.
struct CH2P_vorsa2TitleHANDLER : engine::Object<CH2P_vorsa2TitleHANDLER> {
    static constexpr int voiceAt = -75, confirmBelow = -158;
    static constexpr double scoreY = 872;
    int titleTimer = 30;
    void created() override;
    void step() override;
    void endStep() override { --titleTimer; }
    void draw() override;
};

/// The prologue is over: John, his aura and the wretch go, active or not, the prologue's save
/// is deleted and chapter 2 begins.
void handOver(engine::World& world);

} // namespace chapter2::prologue
