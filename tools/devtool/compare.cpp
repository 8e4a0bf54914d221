// devtool compare: two pictures pixel by pixel, for telling what a change to the drawing moved.
#include "tools/devtool/compare.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <zlib.h>

namespace {

/// Deflate for the PNG writer: a run writes thousands of side-by-side pictures, and zlib's
/// quickest level takes a fraction of the writer's own.
unsigned char* deflateQuickly(unsigned char* data, int length, int* outLength, int) {
    // compressBound gives the worst-case size, so the output always fits. compress2 reads `size`
    // as the room available and overwrites it with the length used, which is what goes into
    // `outLength`.
    uLongf size = compressBound(static_cast<uLong>(length));
    // The buffer has to come from malloc, because the PNG writer releases it with free. When
    // malloc fails, the compression is skipped and the null pointer goes back to the writer, which
    // then reports that the picture was not written.
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

} // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
// A copy of the writer of its own, with the quick deflate.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
// The writer picks this macro up as its implementation is compiled, so it must be defined before
// the include. The replacement has to keep the writer's own signature; its last argument, the
// quality, is ignored.
#define STBIW_ZLIB_COMPRESS deflateQuickly
#include <stb_image_write.h>

namespace devtool {

std::optional<Image> readPng(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the loader expand any PNG to RGBA, so the rest of the code can count on
    // four bytes a pixel. `channels` receives the file's own count and plays no further part.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

// Measures one pass over both pictures. A pixel counts once however many of its channels differ,
// and `most` keeps the largest single-channel step seen anywhere.
Difference compare(const Image& a, const Image& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.sameSize = false;
        return d;
    }
    // The box starts inside out, with left and top beyond the last pixel and right and bottom at
    // -1, so the first differing pixel sets all four edges. Differences at (3,5) and (7,6) give
    // 3,5 to 7,6.
    d.left = a.width;
    d.top = a.height;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int most = 0;
            // The bytes are promoted to int before the subtraction, so 10 against 250 gives -240
            // and then 240 rather than wrapping round.
            for (std::size_t c = 0; c < 4; ++c)
                most = std::max(most, std::abs(a.rgba[i + c] - b.rgba[i + c]));
            if (most == 0) continue;
            ++d.pixels;
            d.most = std::max(d.most, most);
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
        }
    // With no difference found, left and top would still hold the picture's width and height; a
    // fresh Difference puts the empty box back.
    if (d.pixels == 0) d = Difference{};
    return d;
}

// `d` must come from comparing these same two pictures: `b` is read with offsets worked out from
// the width of `a`, so a smaller `b` would be read past its end.
Image sideBySide(const Image& a, const Image& b, const Difference& d) {
    Image out;
    out.width = a.width * 2;
    out.height = a.height;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const auto inBoxOutline = [&](int x, int y) {
        // One pixel outside the box, so that the line covers none of the pixels it shows.
        const bool alongX = x >= d.left - 1 && x <= d.right + 1;
        const bool alongY = y >= d.top - 1 && y <= d.bottom + 1;
        // The test on `pixels` matters because the empty box, 0,0 to -1,-1, would otherwise mark
        // pixel (0,0). Where the box touches the picture's border, that side of the outline falls
        // outside and is not drawn.
        return d.pixels > 0 && ((alongX && (y == d.top - 1 || y == d.bottom + 1)) ||
                                (alongY && (x == d.left - 1 || x == d.right + 1)));
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            const bool differs = !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
            const bool outline = inBoxOutline(x, y);
            for (int side = 0; side < 2; ++side) {
                const auto& from = side == 0 ? a.rgba : b.rgba;
                // Both halves share a row of the output. With pictures 100 wide, pixel (3,2) lands
                // at pixel 403 for the left side and 503 for the right, each times 4 for its
                // bytes.
                const std::size_t o =
                    (static_cast<std::size_t>(y) * out.width + x + side * a.width) * 4;
                for (std::size_t c = 0; c < 3; ++c) {
                    const std::uint8_t magenta = c == 1 ? 0 : 255;
                    out.rgba[o + c] = outline   ? magenta
                                      : differs ? from[i + c]
                                                : static_cast<std::uint8_t>(from[i + c] / 4);
                }
                // The output is opaque throughout, so a pixel that differs only in opacity shows
                // undimmed but with no other sign of what changed.
                out.rgba[o + 3] = 255;
            }
        }
    return out;
}

bool writePng(const Image& image, const std::string& path) {
    // Each row's filter by its left neighbour, rather than the best of five tried.
    stbi_write_force_png_filter = 1;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

// The exit status tells the outcome: 0 for the same pixels, 1 for a difference in pixels or size,
// 2 for wrong arguments or a file that could not be read or written.
int compareCommand(const std::vector<std::string>& args) {
    if (args.size() != 2 && args.size() != 3) {
        std::fputs("usage: devtool compare A.png B.png [DIFF.png]\n", stderr);
        return 2;
    }
    std::string error;
    const auto a = readPng(args[0], error);
    // The second picture is read only when the first succeeded, so `error` still names the first
    // file that failed.
    const auto b = a ? readPng(args[1], error) : std::nullopt;
    if (!a || !b) {
        std::fprintf(stderr, "devtool: cannot read %s\n", error.c_str());
        return 2;
    }
    const Difference d = compare(*a, *b);
    if (!d.sameSize) {
        std::printf("%s: %d x %d, %s: %d x %d: the sizes differ\n", args[0].c_str(), a->width,
                    a->height, args[1].c_str(), b->width, b->height);
        return 1;
    }
    if (d.pixels == 0) {
        std::printf("%s: the same\n", args[1].c_str());
        return 0;
    }
    std::printf("%s: %ld pixels differ, by at most %d, within %d,%d to %d,%d\n", args[1].c_str(),
                d.pixels, d.most, d.left, d.top, d.right, d.bottom);
    // The picture is written only when pixels differ; for equal pictures or unequal sizes,
    // whatever stands at that path is left as it was. A failed write turns the status from 1 into
    // 2.
    if (args.size() == 3 && !writePng(sideBySide(*a, *b, d), args[2])) {
        std::fprintf(stderr, "devtool: cannot write %s\n", args[2].c_str());
        return 2;
    }
    return 1;
}

} // namespace devtool
