#pragma once
// What the picture lets the player see. A box of colour drawn opaque over the room (a fade at its
// blackest, the sheet that hides a room as he enters it, the black behind a page of reading)
// hides whole what lies under it. The darkness of a carried light is a picture like any other,
// drawn over the room at its depth: black but for the cone ahead of him and the pool round his
// feet. What lies under either is not on the screen, whatever the draw list still holds.

#include "engine/assets.hpp"
#include "engine/draw_list.hpp"

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace route {

/// The frames of pictures, read once from the pack and kept (a picture read while it is shown,
/// a cinematic's, is read again each time).
class Pictures {
public:
    explicit Pictures(const engine::AssetCatalog& assets) : assets_(assets) {}
    const engine::AssetCatalog& assets() const { return assets_; }
    /// Palette indices of the frame, width*height; empty for a frame the pack lacks.
    const std::vector<std::uint8_t>& frame(engine::SpriteId sprite, int frame);
    /// The art box (left, top, right, bottom, inclusive) round the pixels of a darkness's frame
    /// that let light through at an opacity, kept once `made` says it has been filled.
    struct ClearBox {
        bool made = false, any = false;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    ClearBox& clearBox(engine::SpriteId sprite, int frame, double alpha) {
        return clear_[{sprite.hash, frame, alpha}];
    }

private:
    const engine::AssetCatalog& assets_;
    std::map<std::pair<std::uint64_t, int>, std::vector<std::uint8_t>> kept_;
    std::map<std::tuple<std::uint64_t, int, double>, ClearBox> clear_;
    std::vector<std::uint8_t> streamed_;
};

/// A darkness hides what lies under it where it is this opaque or more: a thing under a tenth
/// of the light is not seen.
inline constexpr double darknessHides = 0.9;

/// A box of colour drawn this opaque or more is a cover: nothing under it shows through.
inline constexpr double coverHides = darknessHides;

/// For each of the picture's world commands, whether any of it is seen past the darkness drawn
/// over it. A command drawn before a picture of `darkness` (under it) is seen only where a pixel
/// of its own lands where the darkness leaves light: its clear pixels, the cone and the pool,
/// a darkness drawn less opaque than `darknessHides`, or past the edge of its field. Each is
/// judged from the pictures as the renderer lays them out (origin, part, scale and turn) and only
/// within the views. Commands drawn after the darkness, and the darkness itself, are seen; so is
/// a layer that repeats over the view, which shows in whatever light there is.
/// Whether a darkness picture, as drawn, lies black over a point of the room.
bool hidesPoint(const engine::DrawSprite& darkness, double x, double y, Pictures& pictures);

std::vector<bool> seenPastDarkness(const engine::DrawList& list,
                                   std::span<const engine::SpriteId> darkness, Pictures& pictures);

/// The picture's commands that are on the screen, the world's and the screen pass's.
struct Seen {
    std::vector<bool> world, screen;
};
/// What of the picture the player sees: every command but those an opaque cover drawn after it
/// hides whole (a cover of the world pass over the room, one of the screen pass over the views
/// it lies on) and those under the darkness past its light (`seenPastDarkness`). A command only
/// partly under a cover still shows.
Seen seenOnScreen(const engine::DrawList& list, std::span<const engine::SpriteId> darkness,
                  Pictures& pictures);

} // namespace route
