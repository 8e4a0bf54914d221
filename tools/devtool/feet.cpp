#include "tools/devtool/feet.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace devtool {

namespace {

/// World pixels in one art pixel of a room.
constexpr double roomPixel = 6.75;
/// How far the wall's lowest edge may stand off the lowest drawn row, in room art pixels.
constexpr double footSlack = 1;
/// The rows above the lowest one that count as the foot.
constexpr int footRows = 3;

} // namespace

std::string footFault(const engine::SpriteInfo& sprite, const std::vector<std::uint8_t>& pixels,
                      const std::vector<Footprint>& footprint) {
    if (footprint.empty() || sprite.width <= 0 || sprite.height <= 0 ||
        pixels.size() < static_cast<std::size_t>(sprite.width * sprite.height))
        return {};
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y * sprite.width + x)] != 0;
    };
    int lowest = -1;
    for (int y = sprite.height - 1; y >= 0 && lowest < 0; --y)
        for (int x = 0; x < sprite.width; ++x)
            if (at(x, y)) {
                lowest = y;
                break;
            }
    if (lowest < 0) return "its picture is empty";
    int left = sprite.width, right = -1;
    for (int y = std::max(0, lowest - footRows + 1); y <= lowest; ++y)
        for (int x = 0; x < sprite.width; ++x)
            if (at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The sprite's own pixels in room art pixels, from its origin.
    const double scale = double(sprite.pixelSize) / roomPixel;
    const double originX = sprite.originX, originY = sprite.originY;
    const double footBottom = (lowest + 1 - originY) * scale;
    const double footLeft = (left - originX) * scale;
    const double footRight = (right + 1 - originX) * scale;

    double wallLeft = footprint.front()[0], wallRight = footprint.front()[2];
    double wallBottom = footprint.front()[3];
    for (const Footprint& f : footprint) {
        wallLeft = std::min(wallLeft, f[0]);
        wallRight = std::max(wallRight, f[2]);
        wallBottom = std::max(wallBottom, f[3]);
    }
    const double wallMiddle = (wallLeft + wallRight) / 2;
    if (std::abs(wallBottom - footBottom) > footSlack)
        return fmt::format("its wall ends at {} but its picture's foot at {} (art pixels below "
                           "its origin)",
                           wallBottom, footBottom);
    if (wallMiddle < footLeft || wallMiddle > footRight)
        return fmt::format("its wall's middle {} lies beside its drawn foot, {} to {} (art pixels "
                           "from its origin)",
                           wallMiddle, footLeft, footRight);
    return {};
}

} // namespace devtool
