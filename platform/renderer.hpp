#pragma once
// The one renderer of the game, its tests and its screenshots, drawn by the processor. A
// DrawList is drawn into a 1920 x 1080 canvas through its views, passed through the screen
// filter and fitted to the window; for a window that shows it smaller, the canvas is drawn at
// that size, each pixel as the whole canvas would hold it at that pixel's point. A picture the
// window already shows is not drawn again, and one that changed in a few places is drawn again
// only there. Needs no display: the window is handed the pixels to put on the screen.

#include "engine/assets.hpp"
#include "engine/draw_list.hpp"
#include "engine/services.hpp"
#include "engine/world.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Where the canvas lands in a window of the given size: fitted with black bars, or stretched.
struct CanvasPlacement {
    int x = 0, y = 0, width = 0, height = 0; ///< window pixels, top left
};
CanvasPlacement placeCanvas(int windowWidth, int windowHeight, engine::FitMode fit);

class Renderer {
public:
    static std::unique_ptr<Renderer> create(const engine::AssetCatalog& assets, engine::Log& log,
                                            std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws a step's picture into the canvas and runs its filter.
    void render(const engine::DrawList& list);
    /// Makes ready the pictures that the world's room begins with (its layers, its stamps and
    /// what its instances show), so that its first picture has none left to read and upload.
    /// For the step that ends in a room change, which shows no picture of its own: the pictures
    /// kept for the room left are let go first.
    void prepare(const engine::World& world);
    /// The window's picture: its drawable area's pixels (0xAARRGGBB, blue in the low byte, top
    /// row first), and the rectangles of them that the last present changed.
    struct WindowPicture {
        const std::uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        std::size_t stride = 0; ///< words from one row to the next
        struct Box {
            int x = 0, y = 0, width = 0, height = 0;
        };
        std::vector<Box> changed;
    };
    /// Brings the window's picture, at the drawable area's size (pixels, not screen points), to
    /// the last picture drawn. A picture the window already shows, at the same size, fit and
    /// filter, is not drawn again: none is returned, and the screen need not be touched.
    const WindowPicture* present(int drawableWidth, int drawableHeight);
    /// Pixels held elsewhere, such as the window's own, that a present can draw into in place
    /// of the renderer's: 0xAARRGGBB as above.
    struct Into {
        std::uint32_t* pixels = nullptr;
        int width = 0, height = 0; ///< the drawable area's
        std::size_t stride = 0;    ///< words from one row to the next
        bool operator==(const Into&) const = default;
    };
    /// As above, drawn straight into `into`, which is taken to hold what the last present put
    /// there; other pixels, or of another size, than the last present's are drawn whole.
    const WindowPicture* present(const Into& into);
    /// The window's drawable area that the next pictures are to be shown in: where it shows the
    /// canvas smaller than it is, they are drawn at that size, each pixel as the window would
    /// have shown it from the whole canvas. Each present tells it too. Until either does, or
    /// where the filter cannot be run straight into the window, the canvas is drawn whole.
    void showIn(int drawableWidth, int drawableHeight);
    /// The window has lost what it showed (uncovered, resized, shown again, moved to another
    /// display): the next present gives it whole.
    void forgetWindow();

    /// The last picture as shown, filter included: RGBA, 1920 x 1080, top row first.
    std::vector<std::uint8_t> readCanvas() const;
    /// What the window's picture holds: RGBA, top row first.
    std::vector<std::uint8_t> readWindow(int drawableWidth, int drawableHeight) const;
    /// The last picture as a PNG file's bytes.
    std::optional<std::string> picturePng() const;

    struct Counts {
        int drawCalls = 0;
        int quads = 0;
        double fill = 0; ///< canvas pixels inside the quads drawn, each within its view's clip
    };
    /// What the last render cost, for benchmarks.
    Counts lastCounts() const;

    /// The pictures laid down and shown since the renderer was made, for benchmarks. A changed
    /// picture laid over another that the window never showed is dropped: the player never saw
    /// it.
    struct Tally {
        std::uint64_t laid = 0; ///< renders
        std::uint64_t changed =
            0;                   ///< renders whose picture, filter included, differed from the last
        std::uint64_t shown = 0; ///< presents that drew into the window
        /// of them, those that drew only round what changed, the rest of the window kept
        std::uint64_t shownInPart = 0;
        std::uint64_t dropped = 0; ///< changed pictures laid over before any present showed them
    };
    Tally tally() const;
    /// The bytes of the pictures kept to be drawn again, for benchmarks and tests.
    std::size_t keptBytes() const;

private:
    Renderer(const engine::AssetCatalog& assets, engine::Log& log);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
