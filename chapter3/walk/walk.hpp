#pragma once
// The calm walk: John on an ordinary afternoon in a world that never had demons. He wakes, puts
// on his slippers, wanders his house, his backyard and his street, thinks a thought in most rooms
// and sees his neighbours go about their day. Nothing hunts him, nothing is saved, and there is
// no pause: Escape asks whether to leave, and leaving starts the whole game again.

#include "kit/cinematic.hpp"
#include "kit/player.hpp"

#include "shell/mode.hpp"
#include "shell/overlays.hpp"

#include "engine/object.hpp"

#include <span>
#include <string>

namespace chapter3 {

/// His four walking sprites.
const kit::Facings& walkFacings();

/// John on the walk. He comes with his bedroom and goes with him from room to room.
struct NODEMONS_john : engine::Object<NODEMONS_john, kit::Player> {
    static constexpr bool persistentByDefault = true;
    static constexpr double pace = 15;
    /// Escape or the pad's start, pressed in this step.
    bool Key_Exit = false;

    const kit::PlayerRules& rules() const override;
    void created() override;
    void step() override;
};

/// Freezes the walk's John (and hides him), or frees and shows him; nothing when he is absent.
void freezeWalker(engine::World& world, bool hide);
void freeWalker(engine::World& world);

/// The walk's own black sheet, falling away after a change of scene.
struct NDW_blackScrn : engine::Object<NDW_blackScrn, shell::overlay> {
    const shell::OverlayRow& row() const override;
};

/// The opening card: a line typed out over black, then John's bedroom.
struct NDW_intro : engine::Object<NDW_intro> {
    /// The card leaves by itself in this step.
    static constexpr int lastStep = 489;
    std::string line;
    double i = 0;
    int t = 0;
    void created() override;
    void step() override;
    void draw() override;
};

/// John sits up on the edge of his bed and finds his slippers with his feet.
struct NDW_CINE_slippersIntro : engine::Object<NDW_CINE_slippersIntro, kit::cineObject> {
    static constexpr bool persistentByDefault = true;
    static constexpr int lastFrame = 50;
    void created() override;
    void step() override;
    void finish() override;
};

/// Where the backyard's table stands: stepping up to it starts a game with the neighbour's boy.
struct NDW_pingPongTrig : engine::Object<NDW_pingPongTrig> {
    using touches = engine::Types<NODEMONS_john>;
    void created() override;
    void draw() override {}
    void touch(NODEMONS_john&);
};

/// A rally across the backyard table, and the ball that gets away.
struct NDW_CINE_pingPong : engine::Object<NDW_CINE_pingPong, kit::cineObject> {
    /// The rally's last frame, where the ball gets away.
    static constexpr int rallyEnds = 28;
    /// The scene ends in its 46th step.
    static constexpr int lastStep = 45;
    int t = 0;
    void created() override;
    void step() override;
    void finish() override;
};

} // namespace chapter3
