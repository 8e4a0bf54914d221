#pragma once
// The overlays that every mode lays over its rooms: the two scanline layers, the fades, the
// sliding black sheet, the black cover of a warp, the black backdrop behind menus and readers,
// the saving icon, and the border picture around the game view.
//
// A fade, a sheet or an icon is a row: how it counts, how its opacity steps, how it ends and
// what it holds still. The depth is the mode's: a mode that lays its own fades takes the shell's
// rows at the depths of its own ladder (`slowFadeIn.at(...)`), and each of its overlay types is
// a few lines that name the row.

#include "engine/object.hpp"
#include "engine/world.hpp"

#include "assets/shell.hpp"

#include <array>
#include <climits>

namespace shell {

/// The size of the game view in world pixels: a room, 192 x 160 art pixels at 6.75.
inline constexpr double gameViewWidth = 1296;
inline constexpr double gameViewHeight = 1080;
inline constexpr double scanlineDepth = -9800;

/// Where an overlay lies in the draw order: at a depth of its own, or a little under the
/// scanline layer wherever that lies. It is set again every step unless it is `onceOnly`.
struct OverlayDepth {
    double value = 0;
    bool underScanlines = false;
    bool onceOnly = false;
};
constexpr OverlayDepth fixedDepth(double value) { return {value}; }
/// `by` is how far under the scanlines (a positive number lies under them).
constexpr OverlayDepth underScanlines(double by, bool onceOnly = false) {
    return {by, true, onceOnly};
}

/// A change of an overlay's opacity on the step that finds its count at `at`.
struct AlphaStop {
    static constexpr int never = INT_MIN;
    int at = never;
    double alpha = 0;
};

/// How an overlay ends.
enum class OverlayEnd : std::uint8_t {
    /// At count 0 it frees what it holds (unless its creator cleared `unfreeze`) and goes.
    removed,
    /// It stays at its last opacity, its count falling on below 0.
    stays,
    /// It stays at its last opacity, and its count stops once it is past 0.
    staysStill,
    /// It falls a sheet's height every few steps and goes once past the room's bottom.
    fallsAway,
    /// It does nothing: whoever lays it removes it, or the room does.
    laidAndLeft,
    /// Its creator sets it moment by moment; while its sound plays it flickers, swapping black
    /// and clear after 1, 3 or 5 steps at random, and a press of Space, Escape or Enter lifts it.
    flickers,
};

/// What the overlay draws.
enum class OverlayLook : std::uint8_t {
    gameView, ///< black over the game view from its position
    room,     ///< black over the whole room from its position
    icon,     ///< its own sprite, frame held
};

struct OverlayRow {
    int count = 0;
    double alpha = 1;
    std::array<AlphaStop, 3> stops{};
    OverlayEnd end = OverlayEnd::laidAndLeft;
    OverlayDepth depth{};
    OverlayLook look = OverlayLook::gameView;
    /// px a step down, for a sheet that falls away.
    double fall = 0;
    /// The icon's picture.
    engine::SpriteId icon{};
    /// The sound under which a flickering sheet flickers.
    engine::SoundId flickersWhile{};
    /// Holds the players that the overlay holds: frozen at its creation, freed at its end.
    void (*hold)(engine::World&, bool frozen) = nullptr;
    /// The counter is lowered before the stops are tested, not after.
    bool lowersFirst = false;

    /// The same overlay at another depth: what a mode with a ladder of its own declares.
    constexpr OverlayRow at(OverlayDepth d) const {
        OverlayRow r = *this;
        r.depth = d;
        return r;
    }
    constexpr OverlayRow drawn(OverlayLook l) const {
        OverlayRow r = *this;
        r.look = l;
        return r;
    }
};

/// Each fade holds the players of the modes that its kind holds (see `Mode::fadeHold`).
void holdForSlowFade(engine::World& world, bool frozen);
/// The quick fade gives back only the first player in the list: chapter 3's before survival's.
void holdForQuickFade(engine::World& world, bool frozen);
void holdForCover(engine::World& world, bool frozen);

/// The shell's rows. The fades from black hold the player still until they end.
inline constexpr OverlayRow slowFadeIn{.count = 45,
                                       .alpha = 1,
                                       .stops = {{{30, 0.6}, {15, 0.3}}},
                                       .end = OverlayEnd::removed,
                                       .depth = fixedDepth(-8999),
                                       .hold = &holdForSlowFade};
inline constexpr OverlayRow quickFadeIn{.count = 15,
                                        .alpha = 1,
                                        .stops = {{{10, 0.6}, {5, 0.3}}},
                                        .end = OverlayEnd::removed,
                                        .depth = fixedDepth(-8999),
                                        .hold = &holdForQuickFade};
/// Black from its 46th step, and black it stays until its creator moves on.
inline constexpr OverlayRow slowFadeOut{.count = 45,
                                        .alpha = 0,
                                        .stops = {{{30, 0.3}, {15, 0.6}, {0, 1}}},
                                        .end = OverlayEnd::stays,
                                        .depth = underScanlines(5)};
/// Slides down and away after a room change.
inline constexpr OverlayRow slidingSheet{
    .end = OverlayEnd::fallsAway, .depth = underScanlines(5), .fall = 100};
/// Hides the new room for 8 steps after a warp and holds the player still for 15.
inline constexpr OverlayRow warpCover{.count = 15,
                                      .alpha = 1,
                                      .stops = {{{6, 0}}},
                                      .end = OverlayEnd::removed,
                                      .depth = fixedDepth(-3000),
                                      .hold = &holdForCover,
                                      .lowersFirst = true};
inline constexpr OverlayRow backdrop{.depth = fixedDepth(-5000)};
/// The saving icon, for 20 steps.
inline constexpr OverlayRow savingIcon{.count = 20,
                                       .end = OverlayEnd::removed,
                                       .depth = underScanlines(10, true),
                                       .look = OverlayLook::icon,
                                       .icon = spr_saving};

/// A fade, a sheet or an icon, as its row says. `count` is the steps left; a creator that
/// clears `unfreeze` right after making it keeps the player held when it ends.
struct overlay : engine::Object<overlay> {
    virtual const OverlayRow& row() const = 0;
    void created() override;
    void step() override;
    void draw() override;
    int count = 0;
    int unfreeze = 1;
    /// A flickering sheet's steps since its last swap, and the steps until the next.
    int flicker = 0;
    int flickerLimit = 1;
    /// Lays the overlay at its row's depth.
    void takeDepth();

private:
    void stepFlicker(const OverlayRow& row);
};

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

struct fadeFromBlack : engine::Object<fadeFromBlack, overlay> {
    const OverlayRow& row() const override { return slowFadeIn; }
};
struct fadeFromBlackFAST : engine::Object<fadeFromBlackFAST, overlay> {
    const OverlayRow& row() const override { return quickFadeIn; }
};
struct fadeToBlack : engine::Object<fadeToBlack, overlay> {
    const OverlayRow& row() const override { return slowFadeOut; }
};
struct blackScrn : engine::Object<blackScrn, overlay> {
    const OverlayRow& row() const override { return slidingSheet; }
};
struct blackDelay : engine::Object<blackDelay, overlay> {
    const OverlayRow& row() const override { return warpCover; }
};
/// Plain black behind menus and readers; whoever lays it removes it.
struct plainBlack : engine::Object<plainBlack, overlay> {
    const OverlayRow& row() const override { return backdrop; }
};
struct saving : engine::Object<saving, overlay> {
    const OverlayRow& row() const override { return savingIcon; }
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
