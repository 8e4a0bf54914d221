#pragma once
// The overlays that every mode lays over its rooms: the two scanline layers, the fades, the
// sliding black sheet, the black cover of a warp, the black backdrop behind menus and readers,
// the saving icon, and the border picture around the game view.

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace shell {

/// The size of the game view in world pixels: a room, 192 x 160 art pixels at 6.75.
inline constexpr double gameViewWidth = 1296;
inline constexpr double gameViewHeight = 1080;
inline constexpr double scanlineDepth = -9800;

/// The dark scanlines over the whole picture, for the whole run.
struct scanlines : engine::Object<scanlines> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override;
};

/// The pale scanlines, faint by default.
struct scanlinesWhite : engine::Object<scanlinesWhite> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    void draw() override;
};

/// A slow fade from black over 45 steps. It holds the player still until it ends, unless its
/// creator clears `unfreeze` to free him itself.
struct fadeFromBlack : engine::Object<fadeFromBlack> {
    void created() override;
    void step() override;
    void draw() override;
    int count = 45;
    int unfreeze = 1;
};

/// The quick fade from black, 15 steps.
struct fadeFromBlackFAST : engine::Object<fadeFromBlackFAST> {
    void created() override;
    void step() override;
    void draw() override;
    int count = 15;
    int unfreeze = 1;
};

/// A fade to black over 45 steps that then stays black until its creator moves on.
struct fadeToBlack : engine::Object<fadeToBlack> {
    void created() override;
    void step() override;
    void draw() override;
    int count = 45;
};

/// A black sheet that slides down and away after a room change.
struct blackScrn : engine::Object<blackScrn> {
    void created() override;
    void step() override;
    void draw() override;
};

/// Hides the new room for 8 steps after a warp and keeps the player still for 15.
struct blackDelay : engine::Object<blackDelay> {
    void created() override;
    void step() override;
    void draw() override;
    int counter = 15;
};

/// Plain black behind menus and readers; whoever lays it removes it.
struct plainBlack : engine::Object<plainBlack> {
    void created() override;
    void draw() override;
};

/// The saving icon in the corner, for 20 steps.
struct saving : engine::Object<saving> {
    void created() override;
    void step() override;
    int counter = 20;
};

/// The border picture around the game view. It stands in the border view's region, far from
/// every room, and keeps its frame from room to room.
struct MOCK_customBG : engine::Object<MOCK_customBG> {
    static constexpr bool persistentByDefault = true;
    void created() override;
    /// The picture, with the game view's place left black: the game view shows the room over
    /// it, and a room at night lets nothing of the border through.
    void draw() override;
};

/// The depth of the scanline layer, which the topmost overlays take theirs from.
double scanlineDepthNow(const engine::World& world);

} // namespace shell
