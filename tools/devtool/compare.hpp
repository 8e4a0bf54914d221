#pragma once
// Two pictures of the same moment, from two builds of the game: which pixels differ, by how much
// and where, and a picture of the two side by side that shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devtool {

/// A picture as read from a PNG: RGBA, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A PNG read into RGBA; nothing, with the reason in `error`, when it cannot be read.
std::optional<Image> readPng(const std::string& path, std::string& error);

struct Difference {
    bool sameSize = true; ///< false: nothing else is measured
    long pixels = 0;      ///< pixels whose colour or opacity differ in any channel
    int most = 0;         ///< the largest difference of one channel, 0 to 255
    /// The box round the differing pixels, edges included; meaningful when `pixels` > 0.
    int left = 0, top = 0, right = -1, bottom = -1;
};

Difference compare(const Image& a, const Image& b);

/// The two side by side, `a` on the left: the pixels they share dimmed, those that differ at
/// their own colours, and the box round them outlined in magenta on both. Same sizes only.
Image sideBySide(const Image& a, const Image& b, const Difference& d);

bool writePng(const Image& image, const std::string& path);

int compareCommand(const std::vector<std::string>& args);

} // namespace devtool
