#pragma once
// The witch's star: the mark she lays on the floor under the player, and the points she runs
// through to draw it round him. Chapter 2's witch and the survival run's both trace it; each
// binds the mark to herself.

#include "engine/object.hpp"

#include <array>

namespace kit {

/// The star's corners, then the first again to close it.
inline constexpr int starPoints = 6;
struct StarPoints {
    std::array<double, starPoints> x{}, y{};
};

/// The points she runs through round (px, py). The right top corner is 5 px nearer the middle
/// than the left: the star has always been drawn a little crooked.
StarPoints starAround(double px, double py);

/// The mark under the player while she traces the star. It lies under the figures and goes
/// when its witch is gone or has stopped tracing.
struct pentagramMark : engine::Object<pentagramMark> {
    static constexpr double underFigures = -5;
    /// Its witch is still in the room and tracing the star.
    virtual bool witchTracing() const = 0;
    /// Its picture.
    virtual engine::SpriteId picture() const = 0;
    void created() override;
    void step() override;
};

} // namespace kit
