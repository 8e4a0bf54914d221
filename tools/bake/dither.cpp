/*
 * Turns full-colour pixels into palette indices, imitating missing shades by mixing two palette
 * colours in a fixed pattern. For each opaque pixel it finds the nearest few colours, tries each
 * of them with every other colour as a partner, and keeps the pair and share with the least error.
 * The pixel's place in the 4 x 4 tile then decides which of the two it gets. Pixels don't
 * influence one another, so equal input gives equal output.
 */
#include "tools/bake/dither.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace bake {

namespace {

constexpr std::size_t candidates = 3;
// Scales the cost of mixing unlike colours. At an even mix it adds 1/20 * 0.5 * 0.5, or 1/80, of
// the distance between the two.
constexpr double flickerWeight = 1.0 / 20;
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct Rgb {
    double r, g, b;
};

// Green weighs most, blue least, roughly as the eye sees the difference.
double distance(const Rgb& a, const Rgb& b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

std::vector<std::uint8_t> ditherToPalette(const std::vector<std::uint8_t>& rgba, int width,
                                          int height, const engine::Palette& palette) {
    std::vector<Rgb> colours;
    for (auto c : palette.rgba)
        colours.push_back({static_cast<double>(c & 0xff), static_cast<double>((c >> 8) & 0xff),
                           static_cast<double>((c >> 16) & 0xff)});
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width * height), 0);
    // Index 0 is kept for transparent, so a palette needs a second entry before there is anything
    // to draw with.
    if (colours.size() < 2) return out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            const auto* p = &rgba[i * 4];
            if (p[3] < 128) continue;
            const Rgb px{static_cast<double>(p[0]), static_cast<double>(p[1]),
                         static_cast<double>(p[2])};
            // The pair (one of the nearest few colours and any other) is chosen by how far its
            // blend lies from the pixel, and a little by how far apart the two are, so a grey
            // between two greys never borrows a speck of moss or rust.
            std::array<std::size_t, candidates> near{};
            std::array<double, candidates> nearD;
            nearD.fill(std::numeric_limits<double>::max());
            // Keeps the three nearest sorted by shifting the farther ones down. On a tie the lower
            // index stays ahead, and with fewer than three drawable colours the unused slots
            // remain 0.
            for (std::size_t k = 1; k < colours.size(); ++k) {
                const double d = distance(px, colours[k]);
                for (std::size_t n = 0; n < candidates; ++n) {
                    if (d >= nearD[n]) continue;
                    for (std::size_t m = candidates - 1; m > n; --m)
                        near[m] = near[m - 1], nearD[m] = nearD[m - 1];
                    near[n] = k, nearD[n] = d;
                    break;
                }
            }
            // Starts from the nearest colour unmixed; a pair has to be strictly better to replace
            // it.
            std::size_t a = near[0], b = near[0];
            double t = 0, bestError = nearD[0];
            for (std::size_t ia = 0; ia < candidates; ++ia) {
                for (std::size_t kb = 1; kb < colours.size(); ++kb) {
                    if (near[ia] == kb || near[ia] == 0) continue;
                    const auto &ca = colours[near[ia]], &cb = colours[kb];
                    const Rgb ab{cb.r - ca.r, cb.g - ca.g, cb.b - ca.b};
                    const double len = ab.r * ab.r + ab.g * ab.g + ab.b * ab.b;
                    // Two palette entries with the same colour span no line, and the division
                    // below would be by zero.
                    if (len <= 0) continue;
                    // The pixel's position on the line from ca to cb, held to at most half so that
                    // ca stays the main colour. Grey 25 between greys 0 and 100 gives 0.25: the
                    // blend is exact and the mixing cost is 843.75, against an error of 5625 for
                    // grey 0 alone, so the pair wins.
                    const double along = std::clamp(
                        ((px.r - ca.r) * ab.r + (px.g - ca.g) * ab.g + (px.b - ca.b) * ab.b) / len,
                        0.0, 0.5);
                    const Rgb blend{ca.r + ab.r * along, ca.g + ab.g * along, ca.b + ab.b * along};
                    const double error = distance(px, blend) +
                                         flickerWeight * along * (1 - along) * distance(ca, cb);
                    if (error < bestError) a = near[ia], b = kb, t = along, bestError = error;
                }
            }
            // Thresholds run from 0.5/16 to 15.5/16. A share of 0.25 exceeds four of the sixteen,
            // so a quarter of an even area takes b; a share of 0 exceeds none.
            const double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            const std::size_t chosen = t > threshold ? b : a;
            out[i] = static_cast<std::uint8_t>(chosen);
        }
    }
    return out;
}

} // namespace bake
