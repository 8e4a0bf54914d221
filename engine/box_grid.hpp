#pragma once
// Boxes filed by the square cells of a room that they cover, so that the boxes a box may meet
// are found without trying every other one. A box that reaches outside the room is filed in the
// room's edge cells: nothing is ever missed, it is only tried more often.

#include "engine/geometry.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class BoxGrid {
public:
    /// Files the boxes over a room of this size; box k is item k. Empty boxes are never found.
    void build(std::vector<Box> boxes, double roomWidth, double roomHeight);
    /// Box k has moved, or changed its size.
    void move(std::size_t k, const Box& box);
    /// Calls `fn(k)` once for each filed box k that overlaps `box`, in no particular order.
    /// Answers how many boxes it tried.
    template <class Fn> std::size_t overlapping(const Box& box, Fn&& fn);

private:
    /// Side of a cell in world px: about the size of a figure, so a crowd spreads over many.
    static constexpr double cell = 64;
    /// So few boxes are simply all tried.
    static constexpr std::size_t fewBoxes = 16;

    struct Span {
        int first, last; ///< cells, both included
    };
    Span cellsAlong(double lo, double hi, int count) const;
    /// Lays the boxes out in their cells.
    void file();

    std::vector<Box> boxes_;
    int cols_ = 0, rows_ = 0;           ///< 0 when the boxes are few and not filed
    std::vector<std::uint32_t> starts_; ///< where each cell's items begin in `items_`
    std::vector<std::uint32_t> items_;
    std::vector<std::pair<Span, Span>> spans_; ///< each box's cells, while laying them out
    std::vector<std::uint32_t> next_;
    std::vector<std::uint32_t> seen_;  ///< the query that last found each box
    std::vector<std::uint32_t> moved_; ///< boxes that moved since they were laid out: tried always
    std::vector<char> isMoved_;
    std::uint32_t query_ = 0;
};

template <class Fn> std::size_t BoxGrid::overlapping(const Box& box, Fn&& fn) {
    if (box.empty()) return 0;
    if (cols_ == 0) {
        for (std::size_t k = 0; k < boxes_.size(); ++k)
            if (overlaps(boxes_[k], box)) fn(k);
        return boxes_.size();
    }
    // A box that covers several cells is met in each; it is offered once.
    if (++query_ == 0) {
        seen_.assign(seen_.size(), 0);
        query_ = 1;
    }
    std::size_t tried = 0;
    const auto tryBox = [&](std::uint32_t k) {
        if (seen_[k] == query_) return;
        seen_[k] = query_;
        ++tried;
        if (overlaps(boxes_[k], box)) fn(std::size_t(k));
    };
    const Span xs = cellsAlong(box.left, box.right, cols_);
    const Span ys = cellsAlong(box.top, box.bottom, rows_);
    for (int row = ys.first; row <= ys.last; ++row) {
        for (int col = xs.first; col <= xs.last; ++col) {
            const auto c = static_cast<std::size_t>(row * cols_ + col);
            for (std::uint32_t n = starts_[c]; n < starts_[c + 1]; ++n) tryBox(items_[n]);
        }
    }
    for (std::uint32_t k : moved_) tryBox(k);
    return tried;
}

} // namespace engine
