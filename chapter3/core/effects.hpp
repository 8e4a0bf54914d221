#pragma once
// Small things of chapter 3 that its areas share: where a cleansed prop drops its note and the
// spirit that rises from it, John's trail of blood and the blood of wounded demons, the symbols
// daubed where the Quorvane have been, the candles of their rooms that never go out, the picture
// whose colours shake apart, and John's words at a locked door.
//
// A spirit let go in some rooms leads on to a scene of their area (Lisa's door, the seals of the
// nowhere maze) or must not shake the pad (the Other World's fight); the area says so from its
// own file:
//
//     const shell::Fill lisasDoor{chapter3::spookRooms(),
//                                 chapter3::SpookRoom{.here = &inLisasRooms, .holdsJohn = true,
//                                                     .ended = &toLisasDoor}};

#include "kit/cleansable.hpp"
#include "kit/spoken_line.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <string_view>

namespace chapter3 {

/// Where a cleansed prop drops its note: "A" or "B", whichever of its two points is farther
/// from John's box; "B" when they are as far, and when John is not there.
std::string_view loreSpawnCheck(const engine::World& world, const kit::Cleansable& prop);

/// A thing of the room drawn at the rooms' scale, standing still on its first frame (and at a
/// depth).
void lay(engine::Instance& self, engine::SpriteId picture);
void lay(engine::Instance& self, engine::SpriteId picture, double atDepth);

/// What a room of an area does with a spirit that rises in it.
struct SpookRoom {
    bool (*here)(const engine::World& world) = nullptr;
    /// The pad does not shake for it.
    bool still = false;
    /// John stands still from its first step.
    bool holdsJohn = false;
    /// What its last step leads on to; null for nothing.
    void (*ended)(engine::World& world) = nullptr;
};
shell::HookList<SpookRoom>& spookRooms();

/// The spirit that rises from a cleansed prop, an expelled demon or a finished seal: 22 steps
/// up at 10 px a step, blinking through the last nine, with its sound and a shake of the pad.
struct loreSpook : engine::Object<loreSpook, kit::loreSpook> {
    void created() override;
    void ended() override;

private:
    const SpookRoom* room_ = nullptr;
};

/// John's trail of blood while he bleeds: it keeps 60 px below him and lets a drop fall every
/// one to three steps, each a little off his line; it is gone with him.
struct bloodEmitter : engine::Object<bloodEmitter> {
    static constexpr double below = 60;
    static constexpr int spread = 7;
    int bleedTimer = 0;
    void created() override;
    void step() override;
    void draw() override {}

private:
    void follow();
};

/// John's trail begun (once) and stopped, as the camera's flashes do it, and whether it runs.
void startBleeding(engine::World& world);
void stopBleeding(engine::World& world);
bool bleeding(const engine::World& world);

/// A drop of blood on the floor, dry and gone after a minute.
struct bloodDrop : engine::Object<bloodDrop> {
    static constexpr int lasts = 900;
    int hp = lasts;
    void created() override;
    void step() override;
};

/// The black blood of a wounded demon, thrown one way or another; it stays until the room ends.
struct demonBloodSplat : engine::Object<demonBloodSplat> {
    void created() override;
};

/// A symbol of the Quorvane's daubed on a wall or a floor, one of 21, fading after five
/// seconds; the camera's lights coming on wipe them all.
struct symbols : engine::Object<symbols> {
    static constexpr int lasts = 75;
    int dieout = lasts;
    void created() override;
    void step() override;
};

/// A candle of the cult's that never goes out: its flame leans one way and the other, never in
/// time.
struct candleAlwaysLit : engine::Object<candleAlwaysLit> {
    int flicker = 0;
    void created() override;
    void step() override;

private:
    void drawFlicker();
};

/// A moment of an area's that shakes the picture's colours apart (a demon's cry, the worst of a
/// scene); each area adds its own:
///     const shell::Fill shakes{splitMoments(), SplitMoment{&demonCrying}};
using SplitMoment = bool (*)(const engine::World& world);
shell::HookList<SplitMoment>& splitMoments();

/// The picture's colours pulled apart: its red laid again a few pixels to the right of its green
/// and blue, the shift shaking while John is about or something terrible is at hand and resting
/// at two pixels otherwise, and while the game is paused. Rooms place it.
struct split : engine::Object<split> {
    static constexpr int leastShift = 2, mostShift = 12;
    int splitFactor = leastShift;
    void created() override;
    void step() override;
    void draw() override {}
    void drawScreen() override;

private:
    bool shaking() const;
};

/// John at a locked door: his words from the first night at the house, said again. The door
/// holds him still while the line lasts and makes it once a visit.
struct john_itslocked : engine::Object<john_itslocked, kit::spokenLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter3
