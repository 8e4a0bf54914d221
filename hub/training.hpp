#pragma once
// The training: a two-room lesson from the main menu. John walks to three treats in turn, then
// drives a harmless demon off three times with the cross, and is back at the main menu.

#include "kit/player.hpp"

#include "engine/object.hpp"

namespace hub {

struct CH1_treat;
struct ZQ_trainingExit;

/// The trainee: John as the lesson has him, walking and raising the cross and nothing more.
struct TUT_john : engine::Object<TUT_john, kit::Player> {
    using touches = engine::Types<CH1_treat, ZQ_trainingExit>;
    /// Rung 30 steps after the demon's last cleansing: the lesson is over.
    static constexpr int lessonOverAlarm = 2;

    const kit::PlayerRules& rules() const override;
    void created() override;
    void step() override;
    void alarm(int n) override;
    void touch(CH1_treat&);
    void touch(ZQ_trainingExit&);
    /// Back to the main menu, taking the cross along out of the world.
    void leave();
};

/// A treat to walk to; each one taken puts the next one somewhere else.
struct CH1_treat : engine::Object<CH1_treat> {
    using touches = engine::Types<TUT_john>;
    void created() override;
    void touch(TUT_john&);
};

/// The training demon: it stands and turns about, and a lit cross dissolves it. It comes back
/// twice at other places; it never hurts anyone.
struct CH1_demon : engine::Object<CH1_demon> {
    static constexpr int turnEvery = 6;
    /// The frame at which a cleansing is complete.
    static constexpr int cleansedFrame = 6;
    static constexpr int cleansings = 3;

    void created() override;
    void step() override;
    void destroyed() override;

    int framecycle = 0;
    int cleansed = 0;
    int deathAnim = 0;
    int invincible = 0;
};

/// Fades the first room in and puts the lesson's words on both rooms.
struct CH1_trainingHANDLER : engine::Object<CH1_trainingHANDLER> {
    void created() override;
    void draw() override;
};

/// The way out, open at any time.
struct ZQ_trainingExit : engine::Object<ZQ_trainingExit> {
    void created() override;
};

/// The arena's fence, drawn over everything that stands inside it.
struct CH1_trainingarena : engine::Object<CH1_trainingarena> {
    void created() override;
};

} // namespace hub
