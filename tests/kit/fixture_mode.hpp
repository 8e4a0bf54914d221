#pragma once
// A small mode of the tests' own over the game's pack: a player, a cross that also shines on a
// fresh 3 (the light rule of a mode whose aura comes up bright), walls, edge warps, a pause menu
// and a kill road whose rows a test chooses. Nothing of it is any chapter's: what the kit does
// for it, it does for every mode.

#include "kit/death.hpp"
#include "kit/player.hpp"

#include "shell/shell_fixture.hpp"

#include "assets/chapter1.hpp"
#include "assets/hub.hpp"

namespace fixture {

struct FIX_wall : engine::Object<FIX_wall> {
    void draw() override {}
};
struct FIX_warp : engine::Object<FIX_warp> {
    void draw() override {}
};
struct FIX_pause : engine::Object<FIX_pause> {
    void draw() override {}
};

/// The body of the fixture's road; it goes to the death room by the road's rules.
struct FIX_body : engine::Object<FIX_body, kit::KillBody> {
    void created() override {
        sprite = spr_CH1_deadjohn;
        KillBody::created();
    }
    const kit::KillRules& ownRules() const override {
        static const kit::KillRules rules{.deathRoom = rm_CH1_training00};
        return rules;
    }
};

inline int blockedRuns = 0;

inline void removeWarps(engine::World& w) { w.destroy<FIX_warp>(); }

/// The fixture mode's road: its body 14 px above the player, its sound, its pause menu gone
/// with him, and the choice of clearing input and removing the warps.
inline kit::KillRoad fixtureRoad(bool clearsInput, bool removesWarps) {
    return {.body = engine::Type::of<FIX_body>(),
            .dy = -14,
            .sound = sfx_CH1_killed,
            .removed = {engine::Type::of<FIX_pause>()},
            .removeWarps = removesWarps ? &removeWarps : nullptr,
            .rules = {.deathRoom = rm_CH1_training00, .clearsInput = clearsInput}};
}

/// The fixture's player: a few lines over the kit's.
struct FIX_player : engine::Object<FIX_player, kit::Player> {
    static constexpr bool persistentByDefault = true;
    kit::PlayerRules mine{.facings = {spr_CH1_johnDOWN, spr_CH1_johnUP, spr_CH1_johnRIGHT,
                                      spr_CH1_johnLEFT, spr_CH1_johnCROSS},
                          .walls = engine::Type::of<FIX_wall>(),
                          .blocked = [](engine::Instance&) { ++blockedRuns; },
                          .killRoad = nullptr};
    bool posing = true;

    const kit::PlayerRules& rules() const override { return mine; }
    void created() override {
        lastdir = sprite = spr_CH1_johnDOWN;
        frameSpeed = 0;
    }
    void step() override {
        walkOn(posing);
        depth = -y;
        stopAtWalls();
    }
};

/// The fixture's cross: its light also shines on a 3.
struct FIX_cross : engine::Object<FIX_cross, kit::Cross> {
    static constexpr bool persistentByDefault = true;
    void created() override { sprite = spr_CH1_holy; }
    bool shines() const override { return lit == 1 || lit == 3; }
};

/// A world over the game's pack with the fixture's room: the room's own instances are put to
/// sleep, so only what a test makes takes part.
struct FixtureMode : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        freshRoom();
    }
    /// A new run of the program in the fixture's room.
    void freshRoom() {
        startProgram();
        blockedRuns = 0;
        world->enter(rm_CH1_roadEAST);
        world->deactivateAll();
    }
    FIX_player& player(double x, double y, const kit::KillRoad* road = nullptr) {
        auto& p = world->create<FIX_player>(x, y);
        p.mine.killRoad = road;
        return p;
    }
    FIX_cross& cross() { return world->create<FIX_cross>(0, 0); }
};

inline Frame holding(std::initializer_list<Key> keys) {
    Frame f;
    for (Key k : keys) f.hold(k);
    return f;
}

} // namespace fixture
