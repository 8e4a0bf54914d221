#include "engine/box_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// The most cells along a side: the far reaches of a huge room share its last cells.
constexpr int mostCells = 256;
} // namespace

BoxGrid::Span BoxGrid::cellsAlong(double lo, double hi, int count) const {
    // Clamping keeps the order of the edges, so two boxes that overlap share a cell even when
    // both lie far outside the room.
    const auto at = [&](double v) {
        const double c = std::floor(v * (1 / cell));
        return c < 0 ? 0 : c >= count ? count - 1 : static_cast<int>(c);
    };
    return {at(lo), at(hi)};
}

void BoxGrid::build(std::vector<Box> boxes, double roomWidth, double roomHeight) {
    boxes_ = std::move(boxes);
    seen_.assign(boxes_.size(), 0);
    query_ = 0;
    moved_.clear();
    if (boxes_.size() <= fewBoxes) {
        cols_ = rows_ = 0;
        return;
    }
    const auto side = [](double length) {
        const double cells = std::ceil(length / cell);
        return cells >= mostCells ? mostCells : cells < 1 ? 1 : static_cast<int>(cells);
    };
    cols_ = side(roomWidth);
    rows_ = side(roomHeight);
    file();
}

void BoxGrid::move(std::size_t k, const Box& box) {
    boxes_[k] = box;
    if (cols_ == 0 || isMoved_[k]) return;
    // A moved box is tried by every query until there are enough of them to lay all out again.
    isMoved_[k] = 1;
    moved_.push_back(std::uint32_t(k));
    if (moved_.size() > fewBoxes + boxes_.size() / 4) file();
}

void BoxGrid::file() {
    moved_.clear();
    isMoved_.assign(boxes_.size(), 0);
    // Counted first, then laid out cell by cell.
    starts_.assign(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
    spans_.resize(boxes_.size());
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        const Box& b = boxes_[k];
        if (b.empty()) continue;
        auto& [xs, ys] = spans_[k];
        xs = cellsAlong(b.left, b.right, cols_);
        ys = cellsAlong(b.top, b.bottom, rows_);
        for (int row = ys.first; row <= ys.last; ++row)
            for (int col = xs.first; col <= xs.last; ++col)
                ++starts_[static_cast<std::size_t>(row * cols_ + col) + 1];
    }
    for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
    items_.resize(starts_.back());
    next_.assign(starts_.begin(), starts_.end() - 1);
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        if (boxes_[k].empty()) continue;
        const auto& [xs, ys] = spans_[k];
        for (int row = ys.first; row <= ys.last; ++row)
            for (int col = xs.first; col <= xs.last; ++col)
                items_[next_[static_cast<std::size_t>(row * cols_ + col)]++] = std::uint32_t(k);
    }
}

} // namespace engine
