#include "platform/renderer.hpp"

#include "engine/text.hpp"
#include "platform/glsl_words.hpp"
#include "platform/kept_programs.hpp"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC // ours alone: another part of the game may carry its own copy
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <numbers>
#include <unordered_map>

namespace platform {

using engine::canvasHeight;
using engine::canvasWidth;

CanvasPlacement placeCanvas(int windowWidth, int windowHeight, engine::FitMode fit) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    if (fit == engine::FitMode::stretch) return {0, 0, windowWidth, windowHeight};
    const double scale = std::min(static_cast<double>(windowWidth) / canvasWidth,
                                  static_cast<double>(windowHeight) / canvasHeight);
    const int w = std::max(1, static_cast<int>(std::lround(canvasWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(canvasHeight * scale)));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

namespace {

// The game's pictures are held as indices into one row of colours, a byte a pixel: the palette,
// then the colours of the stripes laid together (see `ColourRow`). Only the picture that the
// canvas is copied into for drawing back holds colours, and is drawn by a program of its own.
constexpr const char* batchVertex = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
out vec2 v_uv;
flat out vec4 v_colour; // one colour to a quad
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    // Canvas pixels, top row first in memory.
    gl_Position = vec4(a_pos.x / 960.0 - 1.0, a_pos.y / 540.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* batchFragment = R"(#version 330 core
in vec2 v_uv;
flat in vec4 v_colour;
uniform usampler2D u_texture;
uniform sampler2D u_colours;
out vec4 o_colour;
void main() {
    vec4 c = texelFetch(u_colours, ivec2(int(texture(u_texture, v_uv).r), 0), 0) * v_colour;
    o_colour = vec4(c.rgb * c.a, c.a);
}
)";

constexpr const char* colourFragment = R"(#version 330 core
in vec2 v_uv;
flat in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_colour;
    o_colour = vec4(c.rgb * c.a, c.a);
}
)";

/// The texture units of the batch: the picture drawn, and the row of colours its indices name.
constexpr GLint pictureUnit = 0, colourUnit = 1;

// The whole-canvas passes: the filter (canvas to canvas) and the window (flipped: the window's
// first row in memory is its bottom), with where each pixel lies on the canvas under the name
// its fragment shader reads. Screen filters are data: they read `uv`, `canvas`, `canvasSize`,
// `time` and `strength` and write `colour` (see the source formats). Flipped, a filter writes
// straight into a window.
//
// What the passes read besides the canvas lies in one block of storage that the renderer
// writes (`PassValues`). A driver may copy loose values into storage of its own at each draw
// that reads them, and hold a megabyte of it for as long as the game runs; the batch reads
// none. A filter's own declarations of `canvasSize`, `time` and `strength` give way to the
// block's.
constexpr const char* passBlock = R"(layout(std140) uniform Pass {
    vec2 u_texelFirst;
    vec2 u_texelStep;
    vec2 canvasSize;
    float u_flip;
    float time;
    float strength;
};
)";
/// The block as it lies in storage (std140), and a word more: the storage stays the size it
/// has always had.
struct PassValues {
    std::array<float, 2> texelFirst{}, texelStep{}, canvasSize{};
    float flip = 0;
    float time = 0, strength = 0;
    float spare = 0;
};
static_assert(sizeof(PassValues) == 40);
constexpr GLuint passBinding = 0;

std::string passVertex(const std::string& out) {
    return std::string("#version 330 core\n") + passBlock + R"(layout(location = 0) in vec2 a_pos;
out vec2 )" +
           out + R"(;
void main() {
    )" + out +
           R"( = vec2(a_pos.x * 0.5 + 0.5, u_flip > 0.5 ? 0.5 - a_pos.y * 0.5 : 0.5 + a_pos.y * 0.5);
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";
}

// A filter that can be run straight into a scaled window has its `uv` input made a plain
// variable and its main renamed, and this main round it: in a window, each pixel finds the
// canvas pixel that the window would show there and sets `uv` to the very value that the filter
// met at that pixel in a pass over the canvas. The window then shows what the filtered canvas
// would have shown it, pixel for pixel, for one filter pass over the window's pixels in place of
// one over the whole canvas and a copy. The filter's alpha is not used: the window gets an
// opaque one, so the pass writes its pixels whole rather than reading each back to keep the
// alpha there.
//
// A pass over the canvas meets the same `uv.x` all down a column and the same `uv.y` all along a
// row. On the software rasteriser they are, to the bit, (column + 0.5 - 1/8192) / 1920 and
// (row + 0.5) / 1080, each a sum and then a product by the step in single precision, which is
// what the window's pass works out (`u_texelFirst`, `u_texelStep`): no table to draw or fetch. A
// driver that rounds otherwise meets values a last bit away, which no picture shows.
//
// The filter is built twice over, each pass as cheap as it can be: for a window that shows the
// canvas one to one (and a pass over the canvas) `uv` is the pass's own, and for a scaled window
// it is worked out as above, with no branch between them for every pixel to take. The window's
// pixel centres all lie inside the canvas, so the column and row need no clamping, and are
// whole numbers as they are floored.
constexpr const char* filterOneToOne = R"(
in vec2 v_at;
void main() {
    uv = v_at;
    filterMain();
    colour.a = 1.0;
}
)";
constexpr const char* filterAtTexel = R"(
in vec2 v_at;
void main() {
    uv = (floor(v_at * vec2(1920.0, 1080.0)) + u_texelFirst) * u_texelStep;
    filterMain();
    colour.a = 1.0;
}
)";

const GlslWords::Slot precision{{"highp", "mediump", "lowp"}, true};

/// Whether a filter's source reads one of its values (the clock, the strength), its comments and
/// its own declaration aside. (The block's members are all there to be read, so the driver
/// cannot tell.)
bool readsValue(const std::string& source, const std::string& name) {
    const GlslWords words(source);
    return words.count(name,
                       words.find({{{"uniform"}}, precision, {{"float"}}, {{name}}, {{";"}}})) > 0;
}

/// A filter's source reading the passes' block, after its version line.
std::string withPassBlock(const std::string& source) {
    const GlslWords words(source);
    std::vector<GlslWords::Edit> own;
    for (const auto& pattern :
         {std::vector<GlslWords::Slot>{
              {{"uniform"}}, precision, {{"vec2"}}, {{"canvasSize"}}, {{";"}}},
          std::vector<GlslWords::Slot>{
              {{"uniform"}}, precision, {{"float"}}, {{"time", "strength"}}, {{";"}}}})
        for (const auto& s : words.find(pattern)) own.push_back({s, ""});
    std::string out = words.edited(std::move(own));
    const auto versionEnd = out.find('\n', out.find("#version"));
    out.insert(versionEnd == std::string::npos ? 0 : versionEnd + 1, passBlock);
    return out;
}

/// A filter's source with its `uv` input, its main and its `colour` as the window's pass needs
/// them, for a window that shows the canvas one to one or, `atTexel`, scaled; none when the source
/// does not declare them plainly, and then it is run over the canvas.
std::optional<std::string> filterInWindow(const std::string& source, bool atTexel) {
    const GlslWords words(source);
    const auto input = words.find({{{"in"}}, precision, {{"vec2"}}, {{"uv"}}, {{";"}}});
    const auto entry = words.find({{{"void"}}, {{"main"}}, {{"("}}, {{"void"}, true}, {{")"}}});
    const auto output = words.find({{{"out"}}, precision, {{"vec4"}}, {{"colour"}}, {{";"}}});
    if (input.size() != 1 || entry.size() != 1 || output.size() != 1) return std::nullopt;
    return words.edited({{input[0], "vec2 uv;"}, {entry[0], "void filterMain()"}}) +
           (atTexel ? filterAtTexel : filterOneToOne);
}

/// How far round each pixel a filter reads the canvas, as its source declares it: `const ivec2
/// reach = ivec2(ACROSS, DOWN);`, in canvas pixels. A pixel's colour then hangs on no canvas
/// pixel farther from it than that, and where a picture changed in a few boxes only the window
/// round them is filtered again. None when the source does not say so plainly: every pixel may
/// read any other, and the window is filtered whole.
std::optional<std::array<int, 2>> declaredReach(const std::string& source) {
    const GlslWords words(source);
    const auto at =
        words.find({{{"const"}}, {{"ivec2"}}, {{"reach"}}, {{"="}}, {{"ivec2"}}, {{"("}}});
    if (at.size() != 1) return std::nullopt;
    std::size_t i = at[0].to;
    const auto spaces = [&] {
        while (i < source.size() && std::isspace(static_cast<unsigned char>(source[i]))) ++i;
    };
    const auto number = [&]() -> std::optional<int> {
        spaces();
        int n = 0, digits = 0;
        for (;
             i < source.size() && std::isdigit(static_cast<unsigned char>(source[i])) && digits < 4;
             ++i, ++digits)
            n = n * 10 + (source[i] - '0');
        if (digits == 0 ||
            (i < source.size() && std::isalnum(static_cast<unsigned char>(source[i]))))
            return std::nullopt;
        return n;
    };
    const auto mark = [&](char c) {
        spaces();
        return i < source.size() && source[i++] == c;
    };
    const auto across = number();
    if (!across || !mark(',')) return std::nullopt;
    const auto down = number();
    if (!down || !mark(')') || !mark(';')) return std::nullopt;
    return std::array<int, 2>{*across, *down};
}

constexpr const char* plainFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_canvas;
out vec4 o_colour;
void main() { o_colour = vec4(texture(u_canvas, v_uv).rgb, 1.0); }
)";

struct Vertex {
    float x, y, u, v;
    std::uint32_t rgba;
};

constexpr int pageSize = 2048;
// A page starts this many rows high and doubles as pictures fill it, up to pageGrowth rows: the
// driver holds every row of it from the start, so a page made whole would hold mostly nothing.
// Beyond pageGrowth a new page is begun, so that a page's growth never holds its old and new
// rows at once for more than a few megabytes. The heights are powers of two, so a picture's
// texture coordinates on a grown page are its old ones halved exactly.
constexpr int firstPageHeight = 128;
constexpr int pageGrowth = 1024;
// Pictures are kept once drawn. A long play sees far more of them than it needs at once, so
// past this many bytes of them they are all let go and made again as they are drawn.
constexpr std::size_t keptBudget = std::size_t{32} << 20;
constexpr int maxQuads = 16384; // 65536 vertices: indices fit 16 bits
constexpr int firstQuads = 1024;
constexpr int maxTiles = 20000;
/// Canvas pixels added round what changed, beyond the rounding at a quad's edges.
constexpr int changedMargin = 2;
/// What changed is drawn again in at most this many boxes, each of which costs a pass over the
/// picture's draws; past this many changed quads, in one box round them all.
constexpr std::size_t mostChangedBoxes = 4, mostChangedQuads = 64;

template <class GetLog> std::string infoLog(GLuint object, GetLog get) {
    char buf[2048];
    GLsizei n = 0;
    get(object, sizeof buf, &n, buf);
    return std::string(buf, static_cast<std::size_t>(n));
}

GLuint compile(GLenum kind, const std::string& source, std::string& log) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = infoLog(s, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

/// With `keepable`, the driver is told that the linked program will be asked for to be kept.
GLuint compileAndLink(const std::string& vertex, const std::string& fragment, bool keepable,
                      std::string& log) {
    const GLuint v = compile(GL_VERTEX_SHADER, vertex, log);
    if (!v) return 0;
    const GLuint f = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    if (keepable) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // Let go now: a shader still attached lives as long as its program, with all that the
    // compiler made of it, and the linked program needs none of that.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        log = infoLog(p, glGetProgramInfoLog);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

/// What a texture's pixels hold: colours, four bytes each, or indices into the row of colours,
/// one byte each.
enum class Texels : std::uint8_t { colours, indices };

GLuint makeTexture(int w, int h, const void* pixels, Texels texels = Texels::colours) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pixel art stays crisp at any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (texels == Texels::indices)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, w, h, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

/// A picture to draw into, the canvas's size unless told, left bound.
bool makeTarget(GLuint& fbo, GLuint& tex, int width = canvasWidth, int height = canvasHeight) {
    tex = makeTexture(width, height, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::uint32_t packColour(engine::Colour c, double alpha) {
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (c & 0xFFFFFFu) | (a << 24);
}

/// The row of colours that the pictures' indices name, a texel each: index 0 clear, the
/// palette's colours at their own indices, a white for the solid shapes (the palette's own, or
/// past its colours), and in the slots left the colours of the stripes laid together, each
/// stripe holding slots of its own while it is kept.
class ColourRow {
public:
    explicit ColourRow(const std::vector<std::uint32_t>& palette)
        : paletteEnd_(static_cast<int>(std::min<std::size_t>(palette.size(), entries))) {
        for (int i = 1; i < paletteEnd_; ++i) colours_[static_cast<std::size_t>(i)] = palette[i];
        for (int i = entries - 1; i >= std::max(paletteEnd_, 1); --i)
            free_.push_back(static_cast<std::uint8_t>(i));
        const auto own = std::find(colours_.begin() + 1,
                                   colours_.begin() + std::max(paletteEnd_, 1), opaqueWhite);
        if (own != colours_.begin() + std::max(paletteEnd_, 1)) {
            white_ = static_cast<std::uint8_t>(own - colours_.begin());
        } else {
            // A palette of every index but white gives its last colour up to it.
            white_ = free_.empty() ? std::uint8_t{entries - 1} : free_.back();
            if (!free_.empty()) free_.pop_back();
            colours_[white_] = opaqueWhite;
        }
    }

    static constexpr int entries = 256;
    static constexpr std::uint32_t opaqueWhite = 0xFFFFFFFFu;

    const std::array<std::uint32_t, entries>& colours() const { return colours_; }
    std::uint8_t white() const { return white_; }
    /// A picture's index as the row holds it: one past the palette's colours is clear.
    std::uint8_t index(std::uint8_t paletteIndex) const {
        return paletteIndex < paletteEnd_ ? paletteIndex : std::uint8_t{0};
    }
    /// Each index's opacity, 0 to 255.
    std::uint8_t alpha(std::uint8_t i) const {
        return static_cast<std::uint8_t>(colours_[i] >> 24);
    }

    /// Indices for a stripe's colours, a slot taken for each colour that neither the palette
    /// nor an earlier row of it has; `taken` gets the slots. None when too few are free.
    std::optional<std::vector<std::uint8_t>> take(const std::vector<std::uint32_t>& wanted,
                                                  std::vector<std::uint8_t>& taken) {
        std::vector<std::uint8_t> indices;
        std::vector<std::uint8_t> mine;
        for (const std::uint32_t c : wanted) {
            const auto at = [&](std::uint8_t i) { return colours_[i] == c; };
            std::optional<std::uint8_t> found;
            if (c == 0) found = 0;
            for (int i = 1; !found && i < paletteEnd_; ++i)
                if (at(static_cast<std::uint8_t>(i))) found = static_cast<std::uint8_t>(i);
            for (std::size_t k = 0; !found && k < mine.size(); ++k)
                if (at(mine[k])) found = mine[k];
            if (!found) {
                if (free_.empty()) {
                    giveBack(mine);
                    return std::nullopt;
                }
                found = free_.back();
                free_.pop_back();
                colours_[*found] = c;
                mine.push_back(*found);
            }
            indices.push_back(*found);
        }
        taken = std::move(mine);
        return indices;
    }
    /// Gives slots back once nothing laid down still draws with their colours.
    void giveBack(const std::vector<std::uint8_t>& taken) {
        for (const std::uint8_t i : taken) colours_[i] = 0;
        free_.insert(free_.end(), taken.begin(), taken.end());
    }

private:
    int paletteEnd_;
    std::array<std::uint32_t, entries> colours_{};
    std::vector<std::uint8_t> free_; ///< the next to take last
    std::uint8_t white_ = 0;
};

/// Where a picture lies in a texture, in texels, and the part of it that is not wholly clear.
/// Clear pixels change nothing under any blend, so drawing them is fill spent for nothing.
struct TexRect {
    GLuint texture = 0;
    int x = 0, y = 0, w = 0, h = 0;
    float invW = 1, invH = 1;                                     ///< of the whole texture
    int seenLeft = 0, seenTop = 0, seenRight = 0, seenBottom = 0; ///< picture pixels, exclusive
    /// The seen part more closely, as rectangles of picture pixels that leave out the clear
    /// middle of a frame-shaped picture (a room's walls round its floor).
    std::vector<std::array<int, 4>> seen;
    bool opaque = false; ///< every pixel wholly solid
    Texels texels = Texels::indices;

    // A pixel of the canvas whose centre falls on the edge between two art pixels (every other
    // edge at a pixel size of 6.75) takes the art pixel right of or below the edge: left to
    // rounding, it would take either, by where the picture lies in its texture and where its
    // quad starts. So each coordinate is a 64th of a texel on.
    /// Where a picture's column and row `u`, `v` begin in its texture.
    float texU(double u) const {
        return static_cast<float>((x + u) * static_cast<double>(invW)) + invW / 64;
    }
    float texV(double v) const {
        return static_cast<float>((y + v) * static_cast<double>(invH)) + invH / 64;
    }

    bool empty() const { return seenRight <= seenLeft || seenBottom <= seenTop; }
    /// Narrows a rectangle of picture pixels to the part that is seen; false when none is.
    bool clip(double& u0, double& v0, double& u1, double& v1) const {
        u0 = std::max(u0, static_cast<double>(seenLeft));
        v0 = std::max(v0, static_cast<double>(seenTop));
        u1 = std::min(u1, static_cast<double>(seenRight));
        v1 = std::min(v1, static_cast<double>(seenBottom));
        return u1 > u0 && v1 > v0;
    }
};

struct Point {
    double x, y;
};

/// World to canvas for one view.
struct Xform {
    double sx = 1, sy = 1, ox = 0, oy = 0;
    Point apply(Point p) const { return {p.x * sx + ox, p.y * sy + oy}; }
};

struct Region {
    double left = 0, top = 0, right = canvasWidth, bottom = canvasHeight;
};

/// Art rows looked at together when the seen part of a picture is found, the narrowest clear
/// gap between two seen stretches of a band that is left out, and the most pieces a picture is
/// drawn in (past that, a scatter of dots is drawn as its box).
constexpr int seenBand = 8, seenGap = 8;
constexpr std::size_t mostSeenPieces = 48;

/// Finds the part of a picture that is not wholly clear: its box, and rectangles that leave out
/// the clear stretches of each band of rows.
void findSeen(TexRect& t, const std::vector<std::uint8_t>& indices, const ColourRow& row, int w,
              int h) {
    const auto solid = [&](int x, int y) {
        return row.alpha(indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x)]);
    };
    t.seen.clear();
    t.opaque = true;
    t.seenLeft = w;
    t.seenTop = h;
    t.seenRight = t.seenBottom = 0;
    std::vector<char> column(static_cast<std::size_t>(w));
    for (int bandTop = 0; bandTop < h; bandTop += seenBand) {
        const int bandBottom = std::min(h, bandTop + seenBand);
        std::fill(column.begin(), column.end(), 0);
        int top = bandBottom, bottom = bandTop;
        for (int y = bandTop; y < bandBottom; ++y)
            for (int x = 0; x < w; ++x) {
                const auto a = solid(x, y);
                if (a != 255) t.opaque = false;
                if (!a) continue;
                column[static_cast<std::size_t>(x)] = 1;
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        if (bottom <= top) continue;
        // Stretches of seen columns, joined across gaps too narrow to be worth a quad.
        for (int x = 0; x < w;) {
            if (!column[static_cast<std::size_t>(x)]) {
                ++x;
                continue;
            }
            int end = x + 1, clear = 0;
            for (int k = end; k < w && clear < seenGap; ++k) {
                if (column[static_cast<std::size_t>(k)]) {
                    end = k + 1;
                    clear = 0;
                } else {
                    ++clear;
                }
            }
            t.seen.push_back({x, top, end, bottom});
            t.seenLeft = std::min(t.seenLeft, x);
            t.seenRight = std::max(t.seenRight, end);
            x = end;
        }
        t.seenTop = std::min(t.seenTop, top);
        t.seenBottom = std::max(t.seenBottom, bottom);
    }
    // Bands that are seen across the same columns are one rectangle.
    std::vector<std::array<int, 4>> joined;
    for (const auto& r : t.seen) {
        auto above = std::find_if(joined.rbegin(), joined.rend(), [&](const auto& j) {
            return j[0] == r[0] && j[2] == r[2] && j[3] == r[1];
        });
        if (above != joined.rend())
            (*above)[3] = r[3];
        else
            joined.push_back(r);
    }
    t.seen = std::move(joined);
    if (t.seen.size() > mostSeenPieces)
        t.seen = {{t.seenLeft, t.seenTop, t.seenRight, t.seenBottom}};
}

/// Whole canvas pixels, right and bottom exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

double area(const Rect& r) {
    return r.empty() ? 0.0 : static_cast<double>(r.right - r.left) * (r.bottom - r.top);
}

Rect within(const Rect& r, const Rect& clip) {
    return {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
            std::min(r.bottom, clip.bottom)};
}

/// Whether `r`, not empty, lies wholly in `over`.
bool inside(const Rect& r, const Rect& over) {
    return r.left >= over.left && r.top >= over.top && r.right <= over.right &&
           r.bottom <= over.bottom;
}

/// A scissor's pixels, as x, y, width and height.
Rect clipOf(const std::array<int, 4>& s) { return {s[0], s[1], s[0] + s[2], s[1] + s[3]}; }

/// Every pixel whose centre may fall in the box (more than do).
Rect reachOf(double minX, double minY, double maxX, double maxY) {
    return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
            static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
}

/// Only pixels whose centre falls in the box, well inside it (fewer than do).
Rect coveredBy(double minX, double minY, double maxX, double maxY) {
    return {static_cast<int>(std::ceil(minX)), static_cast<int>(std::ceil(minY)),
            static_cast<int>(std::floor(maxX)), static_cast<int>(std::floor(maxY))};
}

/// Whether four corners make a rectangle upright on the canvas.
bool upright(const std::array<Point, 4>& c) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

/// An opaque rectangle covering less than this many canvas pixels takes nothing away: looking
/// beneath costs more than the little it could save.
constexpr double hidingArea = 1920.0 * 1080.0 / 64;

/// The pixels that a port touches at all: the clip of what is drawn through it.
Rect scissorOf(double x, double y, double w, double h) {
    const auto at = [](double v, int most, bool up) {
        return std::clamp(static_cast<int>(up ? std::ceil(v) : std::floor(v)), 0, most);
    };
    return {at(x, canvasWidth, false), at(y, canvasHeight, false), at(x + w, canvasWidth, true),
            at(y + h, canvasHeight, true)};
}

/// The pixels the canvas is drawn in: its own 1920 x 1080, or fewer where the window shows it
/// smaller. Its picture is laid down in the canvas's own coordinates either way, and the
/// rasteriser takes one point of each drawn pixel: drawn smaller, a pixel is what the canvas
/// would hold at (p + 0.5) * 1920 / width, a point within the very canvas pixel that the window
/// showed there when it was given the whole canvas.
struct CanvasSize {
    int width = canvasWidth, height = canvasHeight;
    bool whole() const { return width == canvasWidth && height == canvasHeight; }
    bool operator==(const CanvasSize&) const = default;
};

/// The canvas drawn for a window that shows it at `at`: a pixel for each the window shows
/// where it shows fewer than the canvas holds, else the canvas's own.
CanvasSize drawnFor(const CanvasPlacement& at) {
    if (at.width <= 0 || at.height <= 0) return {};
    return {std::min(at.width, canvasWidth), std::min(at.height, canvasHeight)};
}

/// The first of `drawn` pixels across the canvas's `whole` whose point lies at or past the
/// canvas's pixel edge `edge`: a clip cut there takes, drawn smaller, the very pixels whose
/// canvas pixels it took.
int drawnEdge(int edge, int drawn, int whole) {
    if (drawn == whole) return edge;
    // (p + 0.5) * whole / drawn >= edge
    const long long over = 2LL * edge * drawn - whole;
    if (over <= 0) return 0;
    return static_cast<int>(std::min<long long>((over + 2LL * whole - 1) / (2LL * whole), drawn));
}

/// A clip of the canvas (x, y, width, height) as the pixels of a canvas drawn at `size`.
std::array<int, 4> drawnClip(const std::array<int, 4>& s, CanvasSize size) {
    const int left = drawnEdge(s[0], size.width, canvasWidth);
    const int top = drawnEdge(s[1], size.height, canvasHeight);
    return {left, top, drawnEdge(s[0] + s[2], size.width, canvasWidth) - left,
            drawnEdge(s[1] + s[3], size.height, canvasHeight) - top};
}

/// How far inside a canvas pixel's edges a point of it may be drawn: at its centre in a canvas
/// of its own size, anywhere in it in a smaller one (by a little less than the rasteriser's
/// rounding, at the closest; a quarter of a pixel at 1280 x 720).
double pointInset(bool smaller) { return smaller ? 1.0 / 64 : 0.5 - 1.0 / 16; }

/// Drawn smaller, the canvas pixels across `whole` from `from` to `to` that only drawn points
/// inside the span [from, to) fall in, by a margin that the rasteriser's rounding of the span's
/// edges cannot cross: a canvas pixel holds one drawn point at most, or none.
std::pair<int, int> drawnWithin(double from, double to, int drawn, int whole) {
    const double step = static_cast<double>(whole) / drawn; // canvas pixels a drawn one
    const double margin = step / 128;
    // The first and last drawn points inside, and the canvas pixels of the points beside them.
    const double first = std::ceil((from + margin) / step - 0.5);
    const double last = std::floor((to - margin) / step - 0.5);
    if (last < first) return {0, 0};
    const auto pixelOf = [&](double point) {
        return std::clamp(static_cast<int>(std::floor((point + 0.5) * step)), -1, whole);
    };
    return {std::clamp(pixelOf(first - 1) + 1, 0, whole), std::clamp(pixelOf(last + 1), 0, whole)};
}

/// The pixels that a view's opaque ground surely covers: those whose drawn points lie in its
/// port (their centres, or drawn smaller the one point of each that is drawn, if any). A point
/// that lies on an edge is left to the view beneath: rounding may put it either side.
Rect coveredBy(const engine::View& v, CanvasSize drawn) {
    if (!drawn.whole()) {
        const auto [left, right] =
            drawnWithin(v.portX, v.portX + v.portWidth, drawn.width, canvasWidth);
        const auto [top, bottom] =
            drawnWithin(v.portY, v.portY + v.portHeight, drawn.height, canvasHeight);
        return {left, top, right, bottom};
    }
    constexpr double margin = 1e-6;
    const auto at = [](double edge, int most) {
        return std::clamp(static_cast<int>(std::ceil(edge)), 0, most);
    };
    return {at(v.portX - 0.5 + margin, canvasWidth), at(v.portY - 0.5 + margin, canvasHeight),
            at(v.portX + v.portWidth - 0.5 - margin, canvasWidth),
            at(v.portY + v.portHeight - 0.5 - margin, canvasHeight)};
}

/// What is left of the rectangles once a hole is cut out of them.
std::vector<Rect> without(const std::vector<Rect>& rects, const Rect& hole) {
    std::vector<Rect> left;
    for (const Rect& r : rects) {
        const Rect cut{std::max(r.left, hole.left), std::max(r.top, hole.top),
                       std::min(r.right, hole.right), std::min(r.bottom, hole.bottom)};
        if (cut.empty()) {
            left.push_back(r);
            continue;
        }
        // Above and below the cut at full width, then beside it.
        for (const Rect& piece :
             {Rect{r.left, r.top, r.right, cut.top}, Rect{r.left, cut.bottom, r.right, r.bottom},
              Rect{r.left, cut.top, cut.left, cut.bottom},
              Rect{cut.right, cut.top, r.right, cut.bottom}})
            if (!piece.empty()) left.push_back(piece);
    }
    return left;
}

/// Whether an edge at `at` (canvas pixels) between art pixels of `size` canvas pixels keeps
/// clear of the pixels' centres by more than the rasteriser's rounding and the nudge that
/// settles a centre on an edge, so that a quad may end there.
bool edgeClearOfCentres(double at, double size) {
    const double fraction = at - std::floor(at);
    return std::fabs(fraction - 0.5) > std::max(1.0 / 16, std::fabs(size) / 40);
}

/// Whether the edges at `first`, `first + step`, `first + 2 step`... (canvas pixels) all keep
/// clear of the pixels' centres, with room for the rasteriser's rounding. A quad may then start
/// or end at any of them and still cover exactly the pixels it covered as part of a larger quad,
/// each showing the same art pixel.
bool clearOfCentres(double first, double step) {
    if (step == 0 || std::fabs(step - std::round(step)) > 1e-9) return false;
    const double fraction = first - std::floor(first);
    return std::fabs(fraction - 0.5) > 1.0 / 16;
}

} // namespace

struct Renderer::Impl {
    const engine::AssetCatalog& assets;
    engine::Log& log;

    /// The batch draws pictures of indices; the colour program, made when first needed, the
    /// one picture of colours (the canvas copied, to be drawn back).
    GLuint batchProgram = 0, colourProgram = 0, plainProgram = 0;
    ColourRow colourRow{assets.palette().rgba};
    GLuint colourRowTexture = 0; ///< on its own unit, bound again at each picture
    GLuint passUbo = 0;          ///< the passes' block
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint passVao = 0, passVbo = 0;
    GLuint canvasFbo = 0, canvasTex = 0;
    CanvasSize drawnAt; ///< the canvas's texture, and so the pixels its pictures are drawn in
    /// The window's drawable size that the pictures are drawn for, once it is known.
    std::optional<std::pair<int, int>> windowSize;
    /// What the picture being laid down is drawn at, when it is drawn.
    CanvasSize laidFor;
    // Made when first needed: the filtered picture only for a window that does not show the
    // canvas one to one (or a screenshot), the copy only for a picture drawn over itself.
    GLuint filteredFbo = 0, filteredTex = 0;
    GLuint scratchTex = 0;
    CanvasSize scratchSize{0, 0}; ///< what the copy's texture holds
    /// The clip the picture being laid down last copied, if it has copied the canvas yet.
    std::optional<std::array<int, 4>> copiedClip;
    engine::PostFilter filter; ///< of the last render
    GLuint filterNow = 0;      ///< its program; 0: the canvas is shown plainly
    bool filterNowInWindow = false;
    bool filterNowReadsTime = false;
    bool filterNowReadsStrength = false;
    bool filteredFresh = false;

    struct Page {
        GLuint texture = 0;
        int height = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    std::vector<Page> pages;
    /// Whether the driver copies between textures as they are held (a grown page's old rows).
    bool copyImage = false;
    std::vector<GLuint> ownTextures; ///< pictures too big for a page
    std::size_t ownBytes = 0;
    TexRect white;
    std::unordered_map<std::uint64_t, std::vector<TexRect>> frames; ///< by sprite, then frame
    /// Streamed frames, kept only while each render still draws them: a frame held for
    /// several pictures is read once, and a cinematic's frames go as it moves on.
    std::unordered_map<std::uint64_t, std::vector<TexRect>> streamed;
    std::unordered_map<GLuint, std::uint64_t> streamedDrawnIn; ///< by texture: the render
    std::uint64_t renders = 0;
    struct FilterProgram {
        GLuint program = 0;    ///< 0: failed to build, shown plainly
        bool inWindow = false; ///< can be run straight into a scaled window
        /// Its build for a scaled window, made when first wanted; 0 until then, or if it did
        /// not build, and the filtered canvas is scaled into the window instead.
        GLuint atTexel = 0;
        bool atTexelTried = false;
        std::string source; ///< as it is built, for its scaled window's build
        bool rehearsed = false, atTexelRehearsed = false;
        bool readsTime = false;                  ///< changes as the clock runs, still canvas or not
        bool readsStrength = false;              ///< changes with its strength
        std::optional<std::array<int, 2>> reach; ///< as its source declares it
    };
    std::unordered_map<std::uint64_t, FilterProgram> filters;
    /// A picture of the canvas's kind for a filter's rehearsal (see `rehearseFilter`).
    GLuint standIn = 0;
    /// Stripe layers laid together, as one repeating column each: by the layers' pictures,
    /// frames and colours.
    struct StripeColumn {
        GLuint texture = 0;
        std::vector<std::uint8_t> slots; ///< of the row of colours, its own
    };
    std::map<std::vector<std::uint64_t>, StripeColumn> stripes;
    /// Slots of stripes let go while the picture that may draw them is still being laid down.
    std::vector<std::uint8_t> doomedSlots;

    // A picture is laid down whole before any of it is drawn: its vertices go to the driver
    // in one write to storage kept from picture to picture, and then its draws follow one
    // another with no write in between to hold them up. A driver that draws in software would
    // otherwise zero fresh storage for every draw, or stop to finish the draws that still
    // read the old.
    std::vector<Vertex> vertices; ///< the picture's, in drawing order
    /// One draw: a run of quads with the same picture, blend and clip; or, with no quads, the
    /// copy of the clip's pixels that a command drawing the canvas reads.
    struct Draw {
        GLuint texture = 0;
        Texels texels = Texels::indices;
        engine::Blend blend = engine::Blend::normal;
        bool opaque = false; ///< drawn over what lies beneath without blending
        std::array<int, 4> scissor{};
        GLint first = 0; ///< vertex
        GLsizei quads = 0;
        std::uint64_t made = 0; ///< when the texture was made (see `textureMade`)
        Rect box;               ///< the canvas pixels its quads reach, within the clip
        double fill = 0;

        /// Draws the same pixels as another, each from its own vertices.
        bool same(const Draw& o, GLint base, GLint otherBase) const {
            return texture == o.texture && made == o.made && blend == o.blend &&
                   opaque == o.opaque && scissor == o.scissor && quads == o.quads &&
                   first - base == o.first - otherBase;
        }
    };
    std::vector<Draw> draws;
    /// Each texture's serial, so that a name let go and given again is not taken for the old.
    std::unordered_map<GLuint, std::uint64_t> textureMade;
    std::uint64_t texturesMade = 0;
    GLuint newTexture(int w, int h, const void* pixels, Texels texels = Texels::indices) {
        const GLuint t = makeTexture(w, h, pixels, texels);
        textureMade[t] = ++texturesMade;
        return t;
    }

    // A view's part whose draws are the very ones of the last picture, over the same cleared
    // canvas, with nothing else drawn into it then or before it now, holds the same pixels: it
    // is kept as it is, neither cleared nor drawn again (the border round the room, mostly).
    struct Part {
        Rect clip;
        std::size_t firstDraw = 0, endDraw = 0;
        /// Its first command lays opaque pixels over all of it, so that what was there before
        /// is never seen.
        bool covered = false;
    };
    std::vector<Part> pictureParts; ///< this picture's, as laid down
    /// The last picture's parts that only their own draws reached, with those draws.
    struct KeptPart {
        Rect clip;
        engine::Colour background = 0;
        std::vector<Draw> draws;
        std::vector<Vertex> vertices;
    };
    std::vector<KeptPart> kept;
    /// The last picture drawn into the canvas, whole, as it was laid down: a picture laid down
    /// the same way again would leave every pixel of the canvas as it is, and is not drawn.
    std::vector<Draw> lastDraws;
    std::vector<Vertex> lastVertices;
    std::optional<engine::Colour> lastBackground;
    bool canvasChanged = true; ///< since the window last showed it
    /// Where the canvas changed since the window last showed it, in boxes of canvas pixels;
    /// none held: anywhere.
    std::optional<std::vector<Rect>> changedSinceShown;
    /// Whether the window holds what it was given from one picture to the next: one with no
    /// back buffer, drawn straight into, does (asked of the driver once).
    std::optional<bool> windowKeeps;
    bool windowKeepsPixels() {
        if (!windowKeeps) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            GLboolean doubled = GL_TRUE;
            glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
            windowKeeps = doubled == GL_FALSE;
        }
        return *windowKeeps;
    }
    bool canvasRedrawn = false; ///< by the last render
    /// What the filter makes of the canvas: its program, and the values of it that it reads.
    /// A value it never reads changes nothing the player sees.
    struct FilterLook {
        GLuint filter = 0;
        float strength = 0, time = 0;
        bool operator==(const FilterLook&) const = default;
    };
    FilterLook filterLook() const {
        return {filterNow, filterNow && filterNowReadsStrength ? filter.strength : 0.0f,
                filterNow && filterNowReadsTime ? filter.time : 0.0f};
    }
    std::optional<FilterLook> lastLook; ///< of the last render
    /// What the window was last given, as far as it decides what the window shows.
    struct WindowPicture {
        int width = 0, height = 0;
        engine::FitMode fit = engine::FitMode::fit;
        FilterLook look;
        bool operator==(const WindowPicture&) const = default;
    };
    std::optional<WindowPicture> windowShows;
    /// Draws the last picture into the window; with `only`, over a window that shows the
    /// picture before it and holds its pixels, only round those boxes of the canvas.
    void show(int drawableWidth, int drawableHeight, const std::vector<Rect>* only);
    std::size_t batchFirst = 0; ///< the first vertex of the run not yet closed into a draw
    GLsizeiptr vertexBytes = 0; ///< the storage's size
    /// Textures let go while the picture that may draw them is still being laid down.
    std::vector<GLuint> doomed;
    /// Whether every picture the last one drew is still held, so that it can be drawn again.
    bool lastRedrawable = false;
    /// Whether the canvas holds the last picture laid down, drawn whole at the canvas's size.
    bool canvasHoldsLast = false;
    GLuint batchTexture = 0;
    Texels batchTexels = Texels::indices;
    engine::Blend batchBlend = engine::Blend::normal;
    bool batchOpaque = false;
    Rect batchBox{canvasWidth, canvasHeight, 0, 0};
    double batchFill = 0;
    std::array<int, 4> scissor{0, 0, canvasWidth, canvasHeight};
    Xform xform;
    Region region; ///< the view's region of the world, for culling and tiles
    Region port;   ///< on the canvas
    Counts counts, lastCounts;
    Renderer::Tally tally;
    bool changeUnshown = false; ///< a changed picture is laid that no present has shown yet
    engine::FitMode fit = engine::FitMode::fit;

    engine::UserFiles* programFiles = nullptr;
    KeptPrograms programs;
    /// The room whose pictures are held, as the last room change made them ready.
    const engine::RoomInfo* preparedRoom = nullptr;

    Impl(const engine::AssetCatalog& a, engine::Log& l, engine::UserFiles* p)
        : assets(a), log(l), programFiles(p) {}

    bool init(std::string& error);
    ~Impl();
    void makeWhite();
    /// Forgets every kept picture; each is made again when next drawn.
    void dropTextures();
    std::size_t keptBytes() const {
        std::size_t bytes = ownBytes;
        for (const Page& p : pages) bytes += std::size_t{pageSize} * p.height;
        return bytes;
    }
    void keepToBudget() {
        if (keptBytes() <= keptBudget) return;
        dropTextures();
        makeWhite();
    }
    /// Lets go of the streamed frames that the last render did not draw.
    void dropUnshownFrames();

    // ---- textures -----------------------------------------------------------------------
    /// A picture of indices into the row of colours, on a page if kept.
    TexRect upload(int w, int h, const std::vector<std::uint8_t>& indices, bool keep);
    /// Binds the row of colours to its unit: another renderer in the same context (a test's)
    /// binds its own there.
    void bindColourRow();
    /// Writes the row of colours as it now stands into its texture, and binds it.
    void writeColourRow();
    /// Makes the page at least `rows` high, its pictures copied over and pointed at it anew.
    void growPage(Page& page, int rows);
    const TexRect* frameTexture(engine::SpriteId id, const engine::SpriteInfo& info, int frame);

    // ---- the batch ----------------------------------------------------------------------
    /// Closes the run of quads laid down so far into one draw.
    void flush();
    /// Draws the picture laid down over the room's colour: its vertices in one write, then its
    /// draws in order, but for the parts kept from the last picture.
    void submit(engine::Colour background);
    /// Readies the batch for the next picture.
    void endPicture();
    /// Draws laid-down draws from storage that holds their vertices into the bound canvas,
    /// but those to skip.
    /// Writes a picture's vertices into the storage, grown if they need more room.
    void writeVertices(const std::vector<Vertex>& laid);
    /// Lays a quad of the room's colour over canvas pixels `r`, after the picture's vertices.
    void layGround(const Rect& r, engine::Colour background);
    /// With `within`, only its pixels are drawn (canvas pixels).
    void drawLaid(const std::vector<Draw>& laid, const std::vector<bool>& skip,
                  const Rect* within = nullptr);
    /// The canvas pixels that may differ between the last picture laid down and this one, each
    /// drawn whole over the same ground, as a few boxes: round the quads that are not in a run
    /// that both pictures begin or end with. None when a picture copies the canvas, whose pixels
    /// then hang on others.
    std::optional<std::vector<Rect>> changedSinceLast() const;
    /// Draws only the boxes `changed` of the picture laid down, over the canvas holding the
    /// last: in each, its ground in the room's colour, then every draw cut to it, in order.
    void drawChanged(const std::vector<Rect>& changed, engine::Colour background);
    /// Makes the canvas's texture hold `size` pixels; what it held is gone.
    void resizeCanvas(CanvasSize size);
    /// Draws the last picture laid down again, whole, into a canvas of `size`; false, with the
    /// canvas as it was, when a picture it drew has been let go since.
    bool redrawAt(CanvasSize size);
    /// What a window of this drawable size and fit is shown from, with this filter: fewer
    /// pixels only where the filter can be run straight into the window from them.
    CanvasSize canvasFor(int drawableWidth, int drawableHeight, engine::FitMode fitMode,
                         bool filterInWindow) const {
        return filterInWindow ? drawnFor(placeCanvas(drawableWidth, drawableHeight, fitMode))
                              : CanvasSize{};
    }
    /// Which of this picture's parts hold their pixels from the last.
    std::vector<bool> partsKept(engine::Colour background) const;
    /// Notes the parts that only their own draws reached, for the next picture.
    void keepParts(engine::Colour background);
    void setBlend(engine::Blend b);
    void quad(const std::array<Point, 4>& canvasCorners, const TexRect& t, double u0, double v0,
              double u1, double v1, std::uint32_t rgba, engine::Blend blend);
    void worldQuad(const std::array<Point, 4>& worldCorners, const TexRect& t, double u0, double v0,
                   double u1, double v1, std::uint32_t rgba, engine::Blend blend);
    void solid(const std::array<Point, 4>& worldCorners, std::uint32_t rgba);

    // ---- what a picture hides -----------------------------------------------------------
    // A large opaque rectangle (a curtain over a reveal, a box over the room) takes away the
    // quads laid before it that it leaves no pixel of, and one in the room's own colour laid
    // over canvas that nothing has reached yet is not drawn at all: the canvas holds that
    // colour there as it is cleared. The picture's pixels are the same either way.
    engine::Colour roomColour = 0; ///< the colour the canvas is cleared to
    /// A box in the room's colour was left out of the picture being laid down: its pixels are
    /// the clear's.
    bool leftToTheClear = false;
    /// Takes away the quads laid so far that leave no pixel outside `over`.
    void hideBeneath(const Rect& over);
    /// Whether a quad laid so far may reach a pixel of `r`.
    bool anyReaches(const Rect& r) const;

    // ---- commands -----------------------------------------------------------------------
    void draw(const engine::DrawCommand& command);
    /// Where a sprite's picture goes: its seen pieces and, for a layer, its repeats.
    struct SpriteLayout {
        const TexRect* tex = nullptr;
        bool drawn = false, tiled = false, exactX = false;
        double left = 0, top = 0, width = 0, height = 0; ///< the part drawn, art pixels
        double kx = 1, ky = 1, cs = 1, sn = 0, fromX = 0, fromY = 0, x = 0, y = 0;
        std::vector<std::array<double, 4>> pieces; ///< art-pixel rectangles to draw
        Region area;                               ///< where the repeats may lie
        double tw = 0, th = 0, x0 = 0, y0 = 0, startX = 0, startY = 0, endX = 0, endY = 0;

        /// Counterclockwise on a screen whose y grows downward.
        Point place(double ax, double ay, double dx, double dy) const {
            const double lx = (fromX + ax) * kx, ly = (fromY + ay) * ky;
            return Point{x + dx + lx * cs + ly * sn, y + dy - lx * sn + ly * cs};
        }
    };
    SpriteLayout layout(const engine::DrawSprite& s);
    /// Whether a command leaves nothing beneath it to be seen in the clip: solid and over all of
    /// it, a sheet at full opacity or an opaque picture or layer, upright and seamless.
    bool hidesClip(const engine::DrawCommand& command);
    void draw(const engine::DrawSprite& s);
    void draw(const engine::DrawRect& r);
    void draw(const engine::DrawLine& l);
    void draw(const engine::DrawText& t);
    void draw(const engine::DrawCanvas& c);
    /// Draws the commands from `first` on, in order.
    void drawAll(const std::vector<engine::DrawCommand>& commands, std::size_t first);
    /// Two or more stripe layers in a row from `at` (pictures one pixel wide, repeated upright
    /// over the whole view on the same rows, as the scanlines are): drawn as one quad over a
    /// repeating column that holds them all laid together. Drawn row by row instead, each
    /// layer costs about as much as a pass over the whole view, however few its rows. Returns
    /// how many commands it drew, 0 when they are not such a run.
    std::size_t drawStripes(const std::vector<engine::DrawCommand>& commands, std::size_t at);
    GLuint stripeTexture(const std::vector<const engine::DrawSprite*>& layers);
    void setView(const Xform& x, const Region& worldRegion, const Region& portRect);

    /// With `atTexel`, into a window that scales the canvas, each of its pixels filtered as the
    /// canvas pixel it shows.
    /// With `only`, the pass writes those rectangles of the window alone (window pixels, GL's
    /// rows from the bottom).
    void runFilter(bool flipped, bool atTexel = false, const std::vector<Rect>* only = nullptr);
    /// Readies a pass of the filter into the window before the canvas is drawn, the first time
    /// it is run so.
    void rehearseFilter(GLuint program);
    /// The filter's build for a window that scales the canvas, made when first asked for; 0 if
    /// it cannot be.
    GLuint atTexelProgram(FilterProgram& f);
    FilterProgram* filterNowMade = nullptr; ///< the filter of the last render, as made
    /// The last picture as shown, filter included, as a texture and as a framebuffer.
    std::pair<GLuint, GLuint> shownPicture();
    bool makePlainProgram();
    bool makeColourProgram();
    /// The program of these sources: as it was kept from an earlier run, else built and kept.
    GLuint link(const std::string& vertex, const std::string& fragment, std::string& why);
    /// A whole-canvas pass's program, its block bound to the passes' storage.
    GLuint linkPass(const std::string& vertex, const std::string& fragment, std::string& why);
    /// Writes the block for the next pass. Fresh storage each time: a pass still waiting to be
    /// drawn keeps the values it was given.
    void setPassValues(const PassValues& values);
    /// The filter's program, made ready for the window that the picture is drawn for:
    /// `scaledWindow` if it scales the canvas.
    GLuint filterProgram(engine::ShaderId id, bool scaledWindow);
    /// Whether the canvas is shown through this filter, or none, by a pass straight into the
    /// window: as it was made, or for one not made yet (it is made once the picture is drawn),
    /// as its source reads.
    bool runsInWindow(engine::ShaderId id) const;
    void passQuad();
};

bool Renderer::Impl::init(std::string& error) {
    programs = KeptPrograms(programFiles);
    std::string why;
    batchProgram = link(batchVertex, batchFragment, why);
    if (!batchProgram) {
        error = "the renderer's shaders did not build: " + why;
        return false;
    }
    glUseProgram(batchProgram);
    glUniform1i(glGetUniformLocation(batchProgram, "u_texture"), pictureUnit);
    glUniform1i(glGetUniformLocation(batchProgram, "u_colours"), colourUnit);
    // Rows of indices are any number of bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0 + colourUnit);
    colourRowTexture = makeTexture(ColourRow::entries, 1, colourRow.colours().data());
    glActiveTexture(GL_TEXTURE0 + pictureUnit);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Room for a title's picture; a picture of more grows it, and it stays grown.
    vertexBytes = static_cast<GLsizeiptr>(sizeof(Vertex) * 4 * firstQuads);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    std::vector<std::uint16_t> indices;
    indices.reserve(6 * maxQuads);
    for (int q = 0; q < maxQuads; ++q) {
        const auto b = static_cast<std::uint16_t>(q * 4);
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<std::uint16_t>(b + k));
    }
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));

    glGenVertexArrays(1, &passVao);
    glBindVertexArray(passVao);
    const float strip[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &passVbo);
    glBindBuffer(GL_ARRAY_BUFFER, passVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof strip, strip, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    // A pixel until the first picture is drawn, at the size it is drawn at: the canvas is not
    // held whole for a window that shows it smaller.
    drawnAt = {1, 1};
    if (!makeTarget(canvasFbo, canvasTex, 1, 1)) {
        error = "the canvas could not be made";
        return false;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenBuffers(1, &passUbo);
    setPassValues({});
    copyImage = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image");
    makeWhite();
    return glGetError() == GL_NO_ERROR || (error = "OpenGL reported an error at start", false);
}

void Renderer::Impl::bindColourRow() {
    glActiveTexture(GL_TEXTURE0 + colourUnit);
    glBindTexture(GL_TEXTURE_2D, colourRowTexture);
    glActiveTexture(GL_TEXTURE0 + pictureUnit);
}

void Renderer::Impl::writeColourRow() {
    glActiveTexture(GL_TEXTURE0 + colourUnit);
    glBindTexture(GL_TEXTURE_2D, colourRowTexture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ColourRow::entries, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    colourRow.colours().data());
    glActiveTexture(GL_TEXTURE0 + pictureUnit);
}

void Renderer::Impl::makeWhite() {
    const std::vector<std::uint8_t> opaque(4 * 4, colourRow.white());
    white = upload(4, 4, opaque, true);
    white.x += 1; // sample the middle of the block, well away from its neighbours
    white.y += 1;
    white.w = white.seenRight = 2;
    white.h = white.seenBottom = 2;
    white.seen = {{0, 0, 2, 2}};
    white.opaque = true;
}

void Renderer::Impl::dropTextures() {
    lastRedrawable = false;
    for (auto& p : pages) glDeleteTextures(1, &p.texture);
    pages.clear();
    if (!ownTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(ownTextures.size()), ownTextures.data());
    ownTextures.clear();
    ownBytes = 0;
    frames.clear();
    // Nothing laid down draws them: a picture is begun only once they are gone.
    for (auto& [key, column] : stripes) {
        glDeleteTextures(1, &column.texture);
        colourRow.giveBack(column.slots);
    }
    stripes.clear();
}

void Renderer::Impl::dropUnshownFrames() {
    for (auto table = streamed.begin(); table != streamed.end();) {
        bool anyLeft = false;
        for (TexRect& slot : table->second) {
            if (!slot.texture) continue;
            const auto drawn = streamedDrawnIn.find(slot.texture);
            if (drawn != streamedDrawnIn.end() && drawn->second == renders) {
                anyLeft = true;
                continue;
            }
            if (drawn != streamedDrawnIn.end()) streamedDrawnIn.erase(drawn);
            glDeleteTextures(1, &slot.texture);
            slot = {};
        }
        table = anyLeft ? std::next(table) : streamed.erase(table);
    }
}

Renderer::Impl::~Impl() {
    dropTextures();
    if (!doomed.empty()) glDeleteTextures(static_cast<GLsizei>(doomed.size()), doomed.data());
    ++renders; // none of the streamed frames is drawn in it
    dropUnshownFrames();
    for (auto& [id, f] : filters)
        for (const GLuint program : {f.program, f.atTexel})
            if (program) glDeleteProgram(program);
    const GLuint textures[] = {canvasTex, filteredTex, scratchTex, standIn};
    glDeleteTextures(4, textures);
    const GLuint fbos[] = {canvasFbo, filteredFbo};
    glDeleteFramebuffers(2, fbos);
    const GLuint buffers[] = {vbo, ibo, passVbo, passUbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {vao, passVao};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &colourRowTexture);
    glDeleteProgram(batchProgram);
    glDeleteProgram(colourProgram);
    glDeleteProgram(plainProgram);
}

// Each picture goes into a shared page with its edge pixels repeated once around it, so that
// neighbours never bleed in when a tile is scaled by a fraction.
TexRect Renderer::Impl::upload(int w, int h, const std::vector<std::uint8_t>& indices, bool keep) {
    const int ew = w + 2, eh = h + 2;
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(ew) * eh);
    for (int y = 0; y < eh; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < ew; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            padded[static_cast<std::size_t>(y) * ew + x] =
                indices[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    TexRect r;
    r.w = w;
    r.h = h;
    r.seenRight = w;
    r.seenBottom = h;
    r.seen = {{0, 0, w, h}};
    if (!keep || ew > pageSize || eh > pageSize) {
        r.texture = newTexture(ew, eh, padded.data());
        r.x = 1;
        r.y = 1;
        r.invW = 1.0f / static_cast<float>(ew);
        r.invH = 1.0f / static_cast<float>(eh);
        if (keep) {
            ownTextures.push_back(r.texture);
            ownBytes += static_cast<std::size_t>(ew) * eh;
        } else {
            streamedDrawnIn[r.texture] = renders;
        }
        return r;
    }
    Page* page = pages.empty() ? nullptr : &pages.back();
    if (page && page->shelfX + ew > pageSize) {
        page->shelfY += page->shelfH;
        page->shelfX = 0;
        page->shelfH = 0;
    }
    if (page && page->shelfY + eh > std::max(page->height, pageGrowth)) page = nullptr;
    if (!page) {
        int height = firstPageHeight;
        while (height < eh) height *= 2;
        pages.push_back({newTexture(pageSize, height, nullptr), height, 0, 0, 0});
        page = &pages.back();
    }
    if (page->shelfY + eh > page->height) growPage(*page, page->shelfY + eh);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, page->shelfX, page->shelfY, ew, eh, GL_RED_INTEGER,
                    GL_UNSIGNED_BYTE, padded.data());
    r.texture = page->texture;
    r.x = page->shelfX + 1;
    r.y = page->shelfY + 1;
    r.invW = 1.0f / pageSize;
    r.invH = 1.0f / static_cast<float>(page->height);
    page->shelfX += ew;
    page->shelfH = std::max(page->shelfH, eh);
    return r;
}

void Renderer::Impl::growPage(Page& page, int rows) {
    int height = page.height;
    while (height < rows) height *= 2;
    const GLuint old = page.texture;
    const GLuint grown = newTexture(pageSize, height, nullptr);
    if (copyImage) {
        // Copied as it is held: no draw, so the driver builds no program for it.
        glCopyImageSubData(old, GL_TEXTURE_2D, 0, 0, 0, 0, grown, GL_TEXTURE_2D, 0, 0, 0, 0,
                           pageSize, page.height, 1);
    } else {
        // The old rows are read through a framebuffer of their own; the canvas stays bound to
        // draw.
        GLint reading = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        GLuint from = 0;
        glGenFramebuffers(1, &from);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
        glBindTexture(GL_TEXTURE_2D, grown);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, pageSize, page.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
        glDeleteFramebuffers(1, &from);
    }
    const float invH = 1.0f / static_cast<float>(height);
    const auto moved = [&](TexRect& t) {
        if (t.texture != old) return;
        t.texture = grown;
        t.invH = invH;
    };
    moved(white);
    for (auto& [sprite, table] : frames)
        for (TexRect& t : table) moved(t);
    // Draws of this picture laid down before now still read the old page.
    doomed.push_back(old);
    page.texture = grown;
    page.height = height;
}

const TexRect* Renderer::Impl::frameTexture(engine::SpriteId id, const engine::SpriteInfo& info,
                                            int frame) {
    if (info.width <= 0 || info.height <= 0 || info.frames <= 0) return nullptr;
    frame = ((frame % info.frames) + info.frames) % info.frames;
    auto& table = (info.streamed ? streamed : frames)[id.hash];
    if (table.empty()) table.resize(static_cast<std::size_t>(info.frames));
    auto& slot = table[static_cast<std::size_t>(frame)];
    if (slot.texture) {
        if (info.streamed) streamedDrawnIn[slot.texture] = renders;
        return &slot;
    }

    const auto count = static_cast<std::size_t>(info.width) * info.height;
    const auto make = [&](TexRect& into, const std::vector<std::uint8_t>& indices) {
        if (indices.size() != count) return false;
        std::vector<std::uint8_t> held(count);
        for (std::size_t i = 0; i < count; ++i) held[i] = colourRow.index(indices[i]);
        into = upload(info.width, info.height, held, !info.streamed);
        findSeen(into, held, colourRow, info.width, info.height);
        return true;
    };
    if (info.streamed) return make(slot, assets.framePixels(id, frame)) ? &slot : nullptr;
    // A kept picture's frames are all made from one reading of its file, which nobody keeps.
    const auto all = assets.allFramePixels(id);
    for (std::size_t f = 0; f < all.size() && f < table.size(); ++f)
        if (!table[f].texture) make(table[f], all[f]);
    return slot.texture ? &slot : nullptr;
}

void Renderer::Impl::setBlend(engine::Blend b) {
    switch (b) {
    case engine::Blend::normal:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case engine::Blend::additive:
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case engine::Blend::screen:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

void Renderer::Impl::flush() {
    if (vertices.size() <= batchFirst) return;
    const auto quads = static_cast<GLsizei>((vertices.size() - batchFirst) / 4);
    draws.push_back({batchTexture, batchTexels, batchBlend, batchOpaque, scissor,
                     static_cast<GLint>(batchFirst), quads, textureMade[batchTexture], batchBox,
                     batchFill});
    batchFirst = vertices.size();
    batchBox = {canvasWidth, canvasHeight, 0, 0};
    batchFill = 0;
}

namespace {
bool meet(const Rect& a, const Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

/// The quad's pixels, at the corners of one laid down from `first`; empty when it was taken
/// away (its corners drawn together).
Rect reachOfQuad(const Vertex* v, const Rect& clip) {
    const auto [minX, maxX] = std::minmax({v[0].x, v[1].x, v[2].x, v[3].x});
    const auto [minY, maxY] = std::minmax({v[0].y, v[1].y, v[2].y, v[3].y});
    if (minX == maxX || minY == maxY) return {};
    return within(reachOf(minX, minY, maxX, maxY), clip);
}
Rect reachOfQuad(const std::vector<Vertex>& v, std::size_t first, const Rect& clip) {
    return reachOfQuad(&v[first], clip);
}

/// The box round two rectangles, either of which may be empty.
Rect joined(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
} // namespace

void Renderer::Impl::hideBeneath(const Rect& over) {
    const auto hideIn = [&](std::size_t first, std::size_t end, const std::array<int, 4>& s,
                            double& fill) {
        const Rect clip = clipOf(s);
        for (std::size_t q = first; q + 4 <= end; q += 4) {
            const Rect r = reachOfQuad(vertices, q, clip);
            if (r.empty() || !inside(r, over)) continue;
            fill = std::max(0.0, fill - area(r));
            for (std::size_t k = 1; k < 4; ++k) {
                vertices[q + k].x = vertices[q].x;
                vertices[q + k].y = vertices[q].y;
            }
        }
    };
    for (Draw& d : draws)
        if (d.quads > 0 && meet(d.box, over))
            hideIn(static_cast<std::size_t>(d.first),
                   static_cast<std::size_t>(d.first) + 4 * static_cast<std::size_t>(d.quads),
                   d.scissor, d.fill);
    if (meet(batchBox, over)) hideIn(batchFirst, vertices.size(), scissor, batchFill);
}

bool Renderer::Impl::anyReaches(const Rect& r) const {
    const auto reachesIn = [&](std::size_t first, std::size_t end, const std::array<int, 4>& s) {
        const Rect clip = clipOf(s);
        for (std::size_t q = first; q + 4 <= end; q += 4)
            if (meet(reachOfQuad(vertices, q, clip), r)) return true;
        return false;
    };
    for (const Draw& d : draws)
        if (d.quads > 0 && meet(d.box, r) &&
            reachesIn(static_cast<std::size_t>(d.first),
                      static_cast<std::size_t>(d.first) + 4 * static_cast<std::size_t>(d.quads),
                      d.scissor))
            return true;
    return meet(batchBox, r) && reachesIn(batchFirst, vertices.size(), scissor);
}

std::vector<bool> Renderer::Impl::partsKept(engine::Colour background) const {
    std::vector<bool> keep(pictureParts.size(), false);
    for (std::size_t i = 0; i < pictureParts.size(); ++i) {
        const Part& p = pictureParts[i];
        const auto was = std::find_if(kept.begin(), kept.end(), [&](const KeptPart& k) {
            return k.clip.left == p.clip.left && k.clip.top == p.clip.top &&
                   k.clip.right == p.clip.right && k.clip.bottom == p.clip.bottom &&
                   k.background == background;
        });
        if (was == kept.end() || was->draws.size() != p.endDraw - p.firstDraw) continue;
        const GLint base = p.firstDraw < p.endDraw ? draws[p.firstDraw].first : 0;
        bool same = true;
        for (std::size_t d = p.firstDraw; same && d < p.endDraw; ++d) {
            const Draw& now = draws[d];
            const Draw& then = was->draws[d - p.firstDraw];
            same = now.quads > 0 && now.same(then, base, 0) &&
                   std::memcmp(&vertices[static_cast<std::size_t>(now.first)],
                               &was->vertices[static_cast<std::size_t>(then.first)],
                               static_cast<std::size_t>(now.quads) * 4 * sizeof(Vertex)) == 0;
        }
        // Nothing drawn before it now reaches into it: it would lie under the part's pixels.
        for (std::size_t d = 0; same && d < p.firstDraw; ++d) same = !meet(draws[d].box, p.clip);
        keep[i] = same;
    }
    return keep;
}

void Renderer::Impl::keepParts(engine::Colour background) {
    kept.clear();
    for (const Part& p : pictureParts) {
        bool alone = true; // no copy of the canvas in it, and no other draw reaching into it
        for (std::size_t d = 0; alone && d < draws.size(); ++d)
            alone = d >= p.firstDraw && d < p.endDraw ? draws[d].quads > 0
                                                      : !meet(draws[d].box, p.clip);
        if (!alone) continue;
        KeptPart k{p.clip, background, {}, {}};
        for (std::size_t d = p.firstDraw; d < p.endDraw; ++d) {
            Draw copy = draws[d];
            copy.first = static_cast<GLint>(k.vertices.size());
            const auto from = vertices.begin() + draws[d].first;
            k.vertices.insert(k.vertices.end(), from, from + 4 * draws[d].quads);
            k.draws.push_back(copy);
        }
        kept.push_back(std::move(k));
    }
}

void Renderer::Impl::submit(engine::Colour background) {
    flush();
    bool same = lastBackground == background && lastDraws.size() == draws.size() &&
                lastVertices.size() == vertices.size() &&
                (vertices.empty() || std::memcmp(lastVertices.data(), vertices.data(),
                                                 vertices.size() * sizeof(Vertex)) == 0);
    for (std::size_t d = 0; same && d < draws.size(); ++d) same = draws[d].same(lastDraws[d], 0, 0);
    if (same) {
        endPicture();
        return;
    }
    // Over the canvas as the last picture left it, only what may have changed is drawn again.
    const std::optional<std::vector<Rect>> changed =
        canvasHoldsLast && laidFor == drawnAt && lastBackground == background ? changedSinceLast()
                                                                              : std::nullopt;
    lastBackground = background;
    lastDraws = draws;
    lastVertices = vertices;
    lastRedrawable = true;
    // Drawn at the size the window shows it at, which a picture drawn as the last one left as
    // it was: the window is given it from the canvas as it stands.
    resizeCanvas(laidFor);
    glViewport(0, 0, drawnAt.width, drawnAt.height);
    const std::vector<bool> keep = partsKept(background);
    std::vector<bool> skip(draws.size(), false);
    std::vector<Rect> clear{{0, 0, canvasWidth, canvasHeight}};
    for (std::size_t i = 0; i < pictureParts.size(); ++i) {
        if (!keep[i]) continue;
        clear = without(clear, pictureParts[i].clip);
        for (std::size_t d = pictureParts[i].firstDraw; d < pictureParts[i].endDraw; ++d)
            skip[d] = true;
    }
    if (changed) {
        // Whichever fills fewer pixels: the parts not kept, or what changed with its ground.
        double partsFill = 0, changedFill = 0;
        for (std::size_t d = 0; d < draws.size(); ++d)
            if (!skip[d]) partsFill += draws[d].fill;
        for (const Rect& box : *changed) {
            changedFill += area(box);
            for (const Draw& d : draws) changedFill += std::min(d.fill, area(within(d.box, box)));
        }
        if (changed->empty() || changedFill < partsFill) {
            // Laid down otherwise with every quad as before, not a pixel differs.
            if (!changed->empty()) drawChanged(*changed, background);
            keepParts(background);
            endPicture();
            return;
        }
    }
    canvasChanged = true;
    canvasRedrawn = true;
    changedSinceShown.reset();
    // Round kept parts the clear is laid on as quads, which cost as much as any other: a part
    // that its own first command covers whole is not cleared beneath it. (With none kept, the
    // whole canvas is cleared at once, which costs the driver next to nothing.)
    if (std::find(keep.begin(), keep.end(), true) != keep.end() && !leftToTheClear)
        for (const Part& p : pictureParts)
            if (p.covered) clear = without(clear, p.clip);
    // The whole canvas is cleared. What is left round the kept parts is laid on in the room's
    // colour as opaque quads after the picture's own vertices: a clear cut to a clip is drawn by
    // the driver as a quad of a program of its own, which it would build for it alone. Like the
    // clear, they are not counted as drawn.
    const bool wholeClear = clear.size() == 1 && clear[0].left == 0 && clear[0].top == 0 &&
                            clear[0].right == canvasWidth && clear[0].bottom == canvasHeight;
    if (wholeClear) {
        glClearColor(static_cast<float>(background & 0xFF) / 255.0f,
                     static_cast<float>((background >> 8) & 0xFF) / 255.0f,
                     static_cast<float>((background >> 16) & 0xFF) / 255.0f, 1.0f);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
    }
    const auto groundFirst = static_cast<GLint>(vertices.size());
    if (!wholeClear)
        for (const Rect& r : clear) layGround(r, background);
    for (std::size_t d = 0; d < draws.size(); ++d) {
        if (skip[d] || draws[d].quads == 0) continue;
        counts.drawCalls += 1;
        counts.quads += draws[d].quads;
        counts.fill += draws[d].fill;
    }
    writeVertices(vertices);
    if (!wholeClear && !clear.empty()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white.texture);
        glDisable(GL_BLEND);
        glScissor(0, 0, drawnAt.width, drawnAt.height);
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(clear.size()) * 6,
                                 GL_UNSIGNED_SHORT, nullptr, groundFirst);
    }
    drawLaid(draws, skip);
    canvasHoldsLast = true;
    keepParts(background);
    endPicture();
}

void Renderer::Impl::writeVertices(const std::vector<Vertex>& laid) {
    glBindVertexArray(vao);
    if (laid.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto bytes = static_cast<GLsizeiptr>(laid.size() * sizeof(Vertex));
    if (bytes > vertexBytes) {
        // Grown seldom, and then to room for twice as much.
        vertexBytes = std::max(bytes, 2 * vertexBytes);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, laid.data());
}

void Renderer::Impl::layGround(const Rect& r, engine::Colour background) {
    // The middle of the white block, whatever the corner.
    const float u = white.texU(1), v = white.texV(1);
    const std::uint32_t rgba = packColour(background, 1);
    const auto left = static_cast<float>(r.left), top = static_cast<float>(r.top);
    const auto right = static_cast<float>(r.right), bottom = static_cast<float>(r.bottom);
    vertices.insert(vertices.end(), {{left, top, u, v, rgba},
                                     {right, top, u, v, rgba},
                                     {right, bottom, u, v, rgba},
                                     {left, bottom, u, v, rgba}});
}

namespace {
/// Boxes round `rects`, at most `mostChangedBoxes` of them: those that meet are one, and then
/// the two whose box round both adds least, until few enough are left.
std::vector<Rect> fewBoxes(std::vector<Rect> rects) {
    if (rects.size() > mostChangedQuads) {
        Rect all;
        for (const Rect& r : rects) all = joined(all, r);
        return {all};
    }
    const auto joinAt = [&](std::size_t i, std::size_t j) {
        rects[i] = joined(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
    };
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !again; ++j)
                if (!within(rects[i], rects[j]).empty() || inside(rects[i], rects[j]) ||
                    inside(rects[j], rects[i])) {
                    joinAt(i, j);
                    again = true;
                }
    }
    while (rects.size() > mostChangedBoxes) {
        std::size_t bestI = 0, bestJ = 1;
        double least = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const double added =
                    area(joined(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (least < 0 || added < least) {
                    least = added;
                    bestI = i;
                    bestJ = j;
                }
            }
        joinAt(bestI, bestJ);
    }
    return rects;
}
} // namespace

std::optional<std::vector<Rect>> Renderer::Impl::changedSinceLast() const {
    struct Quad {
        const Draw* draw;
        const Vertex* corners;
    };
    const auto quadsOf = [](const std::vector<Draw>& laid, const std::vector<Vertex>& at,
                            std::vector<Quad>& out) {
        for (const Draw& d : laid) {
            if (d.quads == 0) return false;
            for (GLsizei q = 0; q < d.quads; ++q)
                out.push_back(
                    {&d, &at[static_cast<std::size_t>(d.first) + 4 * static_cast<std::size_t>(q)]});
        }
        return true;
    };
    std::vector<Quad> before, now;
    if (!quadsOf(lastDraws, lastVertices, before) || !quadsOf(draws, vertices, now))
        return std::nullopt;
    const auto same = [](const Quad& a, const Quad& b) {
        const Draw &x = *a.draw, &y = *b.draw;
        return x.texture == y.texture && x.made == y.made && x.texels == y.texels &&
               x.blend == y.blend && x.opaque == y.opaque && x.scissor == y.scissor &&
               std::memcmp(a.corners, b.corners, 4 * sizeof(Vertex)) == 0;
    };
    const std::size_t most = std::min(before.size(), now.size());
    std::size_t first = 0, last = 0;
    while (first < most && same(before[first], now[first])) ++first;
    while (last < most - first &&
           same(before[before.size() - 1 - last], now[now.size() - 1 - last]))
        ++last;
    // A pixel that no quad between the two runs reaches is drawn by the same quads in the same
    // order in both pictures: those of the runs.
    std::vector<Rect> changed;
    for (const auto* quads : {&before, &now})
        for (std::size_t q = first; q + last < quads->size(); ++q) {
            const Rect r = reachOfQuad((*quads)[q].corners, clipOf((*quads)[q].draw->scissor));
            // Room for the rasteriser's rounding at the quad's edges.
            if (!r.empty())
                changed.push_back(within({r.left - changedMargin, r.top - changedMargin,
                                          r.right + changedMargin, r.bottom + changedMargin},
                                         {0, 0, canvasWidth, canvasHeight}));
        }
    return fewBoxes(std::move(changed));
}

void Renderer::Impl::drawChanged(const std::vector<Rect>& changed, engine::Colour background) {
    canvasChanged = true;
    canvasRedrawn = true;
    if (changedSinceShown)
        changedSinceShown->insert(changedSinceShown->end(), changed.begin(), changed.end());
    glViewport(0, 0, drawnAt.width, drawnAt.height);
    // The ground, as the whole canvas would have been cleared: the middle of the white block.
    const auto groundFirst = static_cast<GLint>(vertices.size());
    for (const Rect& box : changed) {
        layGround(box, background);
        // The ground counts as the draw that it is, unlike a clear.
        counts.drawCalls += 1;
        counts.quads += 1;
        counts.fill += area(box);
        for (const Draw& d : draws) {
            const Rect cut = within(d.box, box);
            if (cut.empty()) continue;
            counts.drawCalls += 1;
            counts.quads += d.quads;
            counts.fill += std::min(d.fill, area(cut));
        }
    }
    writeVertices(vertices);
    // Each box is laid again from its ground up, so where two overlap it is drawn the same
    // twice.
    for (std::size_t b = 0; b < changed.size(); ++b) {
        const Rect& box = changed[b];
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, white.texture);
        glDisable(GL_BLEND);
        const auto c =
            drawnClip({box.left, box.top, box.right - box.left, box.bottom - box.top}, drawnAt);
        glScissor(c[0], c[1], c[2], c[3]);
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr,
                                 groundFirst + 4 * static_cast<GLint>(b));
        drawLaid(draws, std::vector<bool>(draws.size(), false), &box);
    }
    canvasHoldsLast = true;
}

void Renderer::Impl::drawLaid(const std::vector<Draw>& laid, const std::vector<bool>& skip,
                              const Rect* within) {
    glActiveTexture(GL_TEXTURE0 + pictureUnit);
    // Only what changes from one draw to the next is set.
    GLuint bound = 0, program = batchProgram;
    std::optional<std::array<int, 4>> clip;
    std::optional<std::pair<bool, engine::Blend>> blending; ///< opaque, and the blend
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const Draw& d = laid[i];
        if (skip[i]) continue;
        std::array<int, 4> cutTo = d.scissor;
        if (within) {
            const Rect cut = platform::within(clipOf(d.scissor), *within);
            if (cut.empty() || !meet(d.box, *within)) continue;
            cutTo = {cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top};
        }
        if (cutTo != clip) {
            const auto c = drawnClip(cutTo, drawnAt);
            glScissor(c[0], c[1], c[2], c[3]);
            clip = cutTo;
        }
        if (d.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, d.texture);
            bound = d.texture;
        }
        if (d.quads == 0) {
            // The copy holds as many pixels as the canvas, so that it is read back as the canvas.
            if (scratchSize != drawnAt) {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawnAt.width, drawnAt.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
                scratchSize = drawnAt;
            }
            const auto c = drawnClip(d.scissor, drawnAt);
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, c[0], c[1], c[0], c[1], c[2], c[3]);
            continue;
        }
        if (const GLuint wanted = d.texels == Texels::colours ? colourProgram : batchProgram;
            wanted != program) {
            glUseProgram(wanted);
            program = wanted;
        }
        // An opaque picture over everything beneath it leaves the same pixels blended or not;
        // unblended, the driver reads nothing back and may drop what it covers.
        const std::pair<bool, engine::Blend> wanted{d.opaque,
                                                    d.opaque ? engine::Blend::normal : d.blend};
        if (wanted != blending) {
            if (d.opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                setBlend(d.blend);
            }
            blending = wanted;
        }
        glDrawElementsBaseVertex(GL_TRIANGLES, d.quads * 6, GL_UNSIGNED_SHORT, nullptr, d.first);
    }
    if (program != batchProgram) glUseProgram(batchProgram);
    glEnable(GL_BLEND);
}

void Renderer::Impl::resizeCanvas(CanvasSize size) {
    if (size == drawnAt) return;
    glDeleteTextures(1, &canvasTex);
    canvasTex = makeTexture(size.width, size.height, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, canvasFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvasTex, 0);
    drawnAt = size;
    changedSinceShown.reset();
    kept.clear(); // none of its pixels is left
    canvasHoldsLast = false;
    filteredFresh = false;
}

bool Renderer::Impl::redrawAt(CanvasSize size) {
    if (!lastRedrawable || !lastBackground) return false;
    resizeCanvas(size);
    glViewport(0, 0, drawnAt.width, drawnAt.height);
    const engine::Colour background = *lastBackground;
    glClearColor(static_cast<float>(background & 0xFF) / 255.0f,
                 static_cast<float>((background >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((background >> 16) & 0xFF) / 255.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    writeVertices(lastVertices);
    glUseProgram(batchProgram);
    bindColourRow();
    drawLaid(lastDraws, std::vector<bool>(lastDraws.size(), false));
    canvasHoldsLast = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    canvasChanged = true;
    changedSinceShown.reset();
    filteredFresh = false;
    return true;
}

void Renderer::Impl::endPicture() {
    leftToTheClear = false;
    vertices.clear();
    draws.clear();
    copiedClip.reset();
    pictureParts.clear();
    batchFirst = 0;
    batchTexture = 0;
    colourRow.giveBack(doomedSlots);
    doomedSlots.clear();
    if (!doomed.empty()) {
        // What the picture drew from them is not held any longer: it is not drawn again.
        glDeleteTextures(static_cast<GLsizei>(doomed.size()), doomed.data());
        doomed.clear();
        lastRedrawable = false;
    }
}

void Renderer::Impl::quad(const std::array<Point, 4>& c, const TexRect& t, double u0, double v0,
                          double u1, double v1, std::uint32_t rgba, engine::Blend blend) {
    // Nothing of it falls in the view's port: it costs nothing.
    const auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    if (maxX <= port.left || minX >= port.right || maxY <= port.top || minY >= port.bottom) return;

    // Solid over all it covers: a wholly opaque picture at full opacity, laid on as it is.
    const bool opaque = t.opaque && blend == engine::Blend::normal && (rgba >> 24) == 0xFF;
    if (opaque && upright(c)) {
        const Rect clip = clipOf(scissor);
        const Rect covered = within(coveredBy(minX, minY, maxX, maxY), clip);
        if (area(covered) >= hidingArea) {
            hideBeneath(covered);
            if (&t == &white && rgba == packColour(roomColour, 1) &&
                !anyReaches(within(reachOf(minX, minY, maxX, maxY), clip))) {
                leftToTheClear = true;
                return;
            }
        }
    }
    if (t.texture != batchTexture || blend != batchBlend || opaque != batchOpaque ||
        vertices.size() - batchFirst >= static_cast<std::size_t>(maxQuads) * 4) {
        flush();
        batchTexture = t.texture;
        batchTexels = t.texels;
        batchBlend = blend;
        batchOpaque = opaque;
    }
    const auto tu = [&](double u) { return t.texU(u); };
    const auto tv = [&](double v) { return t.texV(v); };
    const std::array<std::pair<double, double>, 4> uv{{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
    {
        const double w = std::min(maxX, static_cast<double>(scissor[0] + scissor[2])) -
                         std::max(minX, static_cast<double>(scissor[0]));
        const double h = std::min(maxY, static_cast<double>(scissor[1] + scissor[3])) -
                         std::max(minY, static_cast<double>(scissor[1]));
        if (w > 0 && h > 0) {
            batchFill += w * h;
            batchBox.left =
                std::min(batchBox.left, std::max(static_cast<int>(std::floor(minX)), scissor[0]));
            batchBox.top =
                std::min(batchBox.top, std::max(static_cast<int>(std::floor(minY)), scissor[1]));
            batchBox.right = std::max(batchBox.right, std::min(static_cast<int>(std::ceil(maxX)),
                                                               scissor[0] + scissor[2]));
            batchBox.bottom = std::max(batchBox.bottom, std::min(static_cast<int>(std::ceil(maxY)),
                                                                 scissor[1] + scissor[3]));
        }
    }
    for (int k = 0; k < 4; ++k)
        vertices.push_back({static_cast<float>(c[static_cast<std::size_t>(k)].x),
                            static_cast<float>(c[static_cast<std::size_t>(k)].y),
                            tu(uv[static_cast<std::size_t>(k)].first),
                            tv(uv[static_cast<std::size_t>(k)].second), rgba});
}

void Renderer::Impl::worldQuad(const std::array<Point, 4>& w, const TexRect& t, double u0,
                               double v0, double u1, double v1, std::uint32_t rgba,
                               engine::Blend blend) {
    quad({xform.apply(w[0]), xform.apply(w[1]), xform.apply(w[2]), xform.apply(w[3])}, t, u0, v0,
         u1, v1, rgba, blend);
}

void Renderer::Impl::solid(const std::array<Point, 4>& w, std::uint32_t rgba) {
    worldQuad(w, white, 0, 0, white.w, white.h, rgba, engine::Blend::normal);
}

void Renderer::Impl::setView(const Xform& x, const Region& worldRegion, const Region& portRect) {
    flush();
    xform = x;
    region = worldRegion;
    port = portRect;
    const int left = std::clamp(static_cast<int>(std::floor(portRect.left)), 0, canvasWidth);
    const int top = std::clamp(static_cast<int>(std::floor(portRect.top)), 0, canvasHeight);
    const int right = std::clamp(static_cast<int>(std::ceil(portRect.right)), 0, canvasWidth);
    const int bottom = std::clamp(static_cast<int>(std::ceil(portRect.bottom)), 0, canvasHeight);
    scissor = {left, top, right - left, bottom - top};
}

void Renderer::Impl::draw(const engine::DrawCommand& command) {
    std::visit([this](const auto& c) { draw(c); }, command);
}

Renderer::Impl::SpriteLayout Renderer::Impl::layout(const engine::DrawSprite& s) {
    SpriteLayout l;
    if (!(s.alpha > 0)) return l;
    const auto* info = assets.find(s.sprite);
    if (!info) return l;
    l.tex = frameTexture(s.sprite, *info, s.frame);
    if (!l.tex || l.tex->empty()) return l;

    // The picture's rectangle in art pixels, and where its top left sits from the position.
    l.left = 0, l.top = 0, l.width = info->width, l.height = info->height;
    double fromX = -info->originX, fromY = -info->originY;
    if (s.part) {
        l.left = std::clamp(s.partLeft, 0, info->width);
        l.top = std::clamp(s.partTop, 0, info->height);
        l.width = std::clamp(s.partWidth, 0, info->width - static_cast<int>(l.left));
        l.height = std::clamp(s.partHeight, 0, info->height - static_cast<int>(l.top));
        fromX = 0; // a part is drawn with its own top left at the position
        fromY = 0;
    }
    if (l.width <= 0 || l.height <= 0) return l;
    double u0 = l.left, v0 = l.top, u1 = l.left + l.width, v1 = l.top + l.height;
    if (!l.tex->clip(u0, v0, u1, v1)) return l; // nothing of it is seen
    const double pixel = info->pixelSize;
    l.kx = pixel * s.xscale;
    l.ky = pixel * s.yscale;
    const double rad = s.angle * std::numbers::pi / 180.0;
    l.cs = std::cos(rad);
    l.sn = std::sin(rad);
    l.fromX = fromX;
    l.fromY = fromY;
    l.x = s.x;
    l.y = s.y;
    // The clear stretches are left out where that leaves every pixel as it was: upright, and
    // each piece's edges clear of the pixels' centres (or the picture's own edges), so that
    // the pixels it covers are those the whole picture covered there, showing the same art
    // pixels. A repeat must then land each piece on the same fractions of a pixel.
    const Point origin = xform.apply(l.place(0, 0, 0, 0));
    const double kcx = l.kx * xform.sx, kcy = l.ky * xform.sy;
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-9; };
    const bool repeats = s.tileX || s.tileY;
    l.exactX = s.angle == 0 && clearOfCentres(origin.x, kcx);
    bool trim = s.angle == 0 && (!repeats || (whole(l.width * kcx) && whole(l.height * kcy)));
    const auto edge = [&](double& p, double start, double k, double from, double to, int out) {
        const auto fits = [&](double q) {
            return q == from || q == to || edgeClearOfCentres(start + (q - from) * k, k);
        };
        if (fits(p)) return true;
        p += out; // one art pixel further out lands clear of the centres at any size above 1
        return p >= from && p <= to && fits(p);
    };
    if (trim) {
        const double right = l.left + l.width, bottom = l.top + l.height;
        for (const auto& r : l.tex->seen) {
            double p0 = std::max(l.left, static_cast<double>(r[0]));
            double q0 = std::max(l.top, static_cast<double>(r[1]));
            double p1 = std::min(right, static_cast<double>(r[2]));
            double q1 = std::min(bottom, static_cast<double>(r[3]));
            if (p1 <= p0 || q1 <= q0) continue;
            trim = edge(p0, origin.x, kcx, l.left, right, -1) &&
                   edge(p1, origin.x, kcx, l.left, right, 1) &&
                   edge(q0, origin.y, kcy, l.top, bottom, -1) &&
                   edge(q1, origin.y, kcy, l.top, bottom, 1);
            if (!trim) break;
            l.pieces.push_back({p0, q0, p1, q1});
        }
        // Pieces moved out may meet: then the picture is drawn whole.
        for (std::size_t i = 0; trim && i < l.pieces.size(); ++i)
            for (std::size_t j = i + 1; trim && j < l.pieces.size(); ++j) {
                const auto &a = l.pieces[i], &b = l.pieces[j];
                trim = a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
            }
        if (trim && l.pieces.empty()) return l;
    }
    if (!trim) l.pieces = {{l.left, l.top, l.left + l.width, l.top + l.height}};
    l.drawn = true;
    if (!s.tileX && !s.tileY) return l;

    // A background layer repeats across the region the view looks at, kept to its own area.
    l.tw = std::fabs(l.width * l.kx);
    l.th = std::fabs(l.height * l.ky);
    l.drawn = false;
    if (l.tw < 0.5 || l.th < 0.5) return l;
    Region area = region;
    if (s.tileRight > s.tileLeft && s.tileBottom > s.tileTop) {
        area.left = std::max(area.left, s.tileLeft);
        area.top = std::max(area.top, s.tileTop);
        area.right = std::min(area.right, s.tileRight);
        area.bottom = std::min(area.bottom, s.tileBottom);
        if (area.right <= area.left || area.bottom <= area.top) return l;
    }
    l.area = area;
    const Point a = l.place(0, 0, 0, 0), b = l.place(l.width, l.height, 0, 0);
    l.x0 = std::min(a.x, b.x);
    l.y0 = std::min(a.y, b.y);
    l.startX = s.tileX ? l.x0 - std::ceil((l.x0 - area.left) / l.tw) * l.tw : l.x0;
    l.startY = s.tileY ? l.y0 - std::ceil((l.y0 - area.top) / l.th) * l.th : l.y0;
    l.endX = s.tileX ? area.right : l.x0 + 1;
    l.endY = s.tileY ? area.bottom : l.y0 + 1;
    l.tiled = true;
    l.drawn = true;
    return l;
}

bool Renderer::Impl::hidesClip(const engine::DrawCommand& command) {
    // The clip's pixels, each of whose drawn points must lie inside by more than the rounding.
    const double inset = pointInset(!laidFor.whole());
    const double left = scissor[0] + inset, top = scissor[1] + inset;
    const double right = scissor[0] + scissor[2] - inset;
    const double bottom = scissor[1] + scissor[3] - inset;
    const auto over = [&](Point a, Point b) {
        return std::min(a.x, b.x) < left && std::max(a.x, b.x) > right &&
               std::min(a.y, b.y) < top && std::max(a.y, b.y) > bottom;
    };
    if (const auto* r = std::get_if<engine::DrawRect>(&command))
        return !r->outline && r->alpha >= 1 &&
               over(xform.apply({r->x1, r->y1}), xform.apply({r->x2, r->y2}));
    const auto* s = std::get_if<engine::DrawSprite>(&command);
    if (!s || s->alpha < 1 || s->blend != engine::Blend::normal || s->angle != 0) return false;
    const SpriteLayout l = layout(*s);
    if (!l.drawn || !l.tex->opaque || l.pieces.size() != 1) return false;
    if (!l.tiled)
        return over(xform.apply(l.place(0, 0, 0, 0)),
                    xform.apply(l.place(l.width, l.height, 0, 0)));
    // Repeats both ways over the whole clip, no more of them than are drawn, and their seams
    // clear of the pixels' centres so that no pixel falls between two.
    if (!s->tileX || !s->tileY) return false;
    const double across = std::ceil((l.endX - l.startX) / l.tw);
    const double down = std::ceil((l.endY - l.startY) / l.th);
    if (across * down > maxTiles) return false;
    const Point origin = xform.apply({l.startX, l.startY});
    return clearOfCentres(origin.x, l.tw * xform.sx) && clearOfCentres(origin.y, l.th * xform.sy) &&
           over(xform.apply({l.area.left, l.area.top}), xform.apply({l.area.right, l.area.bottom}));
}

void Renderer::Impl::draw(const engine::DrawSprite& s) {
    const SpriteLayout l = layout(s);
    if (!l.drawn) return;
    const std::uint32_t rgba = packColour(s.colour, s.alpha);
    // Each seen piece where it sat in the whole picture, moved by (dx, dy) for a repeat.
    const auto piece = [&](const std::array<double, 4>& p, double dx, double dy) {
        const double a0 = p[0] - l.left, b0 = p[1] - l.top, a1 = p[2] - l.left, b1 = p[3] - l.top;
        worldQuad({l.place(a0, b0, dx, dy), l.place(a1, b0, dx, dy), l.place(a1, b1, dx, dy),
                   l.place(a0, b1, dx, dy)},
                  *l.tex, p[0], p[1], p[2], p[3], rgba, s.blend);
    };
    if (!l.tiled) {
        for (const auto& p : l.pieces) piece(p, 0, 0);
        return;
    }
    // A picture one pixel wide, upright and unmirrored (the scanlines), repeats along a row as
    // the same column: one quad stretched over the row draws the very same pixels.
    const bool oneColumn = s.tileX && l.width == 1 && l.exactX && l.kx > 0 && l.ky > 0;
    int tiles = 0;
    for (double ty = l.startY; ty < l.endY && tiles < maxTiles; ty += l.th) {
        const double dy = ty - l.y0;
        if (oneColumn) {
            double last = l.startX;
            for (double tx = l.startX + l.tw; tx < l.endX; tx += l.tw) last = tx;
            for (const auto& p : l.pieces) {
                const double b0 = p[1] - l.top, b1 = p[3] - l.top;
                const double first = l.startX - l.x0, end = last - l.x0;
                worldQuad({l.place(0, b0, first, dy), l.place(1, b0, end, dy),
                           l.place(1, b1, end, dy), l.place(0, b1, first, dy)},
                          *l.tex, p[0], p[1], p[2], p[3], rgba, s.blend);
            }
            ++tiles;
            continue;
        }
        for (double tx = l.startX; tx < l.endX && tiles < maxTiles; tx += l.tw, ++tiles)
            for (const auto& p : l.pieces) piece(p, tx - l.x0, dy);
    }
}

void Renderer::Impl::drawAll(const std::vector<engine::DrawCommand>& commands, std::size_t first) {
    for (std::size_t c = first; c < commands.size();) {
        if (const std::size_t drawn = drawStripes(commands, c)) {
            c += drawn;
            continue;
        }
        draw(commands[c++]);
    }
}

std::size_t Renderer::Impl::drawStripes(const std::vector<engine::DrawCommand>& commands,
                                        std::size_t at) {
    const auto whole = [](double v) { return v >= 1 && std::fabs(v - std::round(v)) < 1e-9; };
    struct Stripe {
        const engine::DrawSprite* sprite;
        SpriteLayout layout;
        int height;
    };
    // A layer whose rows land on whole rows of the canvas, each row the same all across.
    const auto stripe = [&](const engine::DrawCommand& command) -> std::optional<Stripe> {
        const auto* s = std::get_if<engine::DrawSprite>(&command);
        if (!s || !s->tileX || !s->tileY || s->part || s->angle != 0 || !(s->xscale > 0) ||
            !(s->yscale > 0) || s->blend != engine::Blend::normal ||
            (s->tileRight > s->tileLeft && s->tileBottom > s->tileTop))
            return std::nullopt;
        const auto* info = assets.find(s->sprite);
        if (!info || info->width != 1) return std::nullopt;
        Stripe st{s, layout(*s), info->height};
        const SpriteLayout& l = st.layout;
        if (!l.drawn || !l.tiled || !l.exactX || !whole(l.ky * xform.sy) ||
            !whole(l.th * xform.sy) ||
            !clearOfCentres(xform.apply({0, l.startY}).y, l.ky * xform.sy))
            return std::nullopt;
        return st;
    };
    std::vector<Stripe> run;
    for (std::size_t c = at; c < commands.size(); ++c) {
        auto st = stripe(commands[c]);
        if (!st) break;
        if (!run.empty() && (st->height != run[0].height || st->layout.ky != run[0].layout.ky ||
                             st->layout.startY != run[0].layout.startY))
            break;
        run.push_back(std::move(*st));
    }
    if (run.size() < 2) return 0;
    std::vector<const engine::DrawSprite*> layers;
    for (const Stripe& st : run) layers.push_back(st.sprite);
    TexRect column;
    column.texture = stripeTexture(layers);
    if (!column.texture) return 0;
    column.w = 1;
    column.h = column.seenRight = column.seenBottom = run[0].height;
    column.invW = 1;
    column.invH = 1.0f / static_cast<float>(run[0].height);
    // Over the whole region the view looks at; the column repeats down it from the layers'
    // first row, as their rows did.
    const SpriteLayout& l = run[0].layout;
    const double v0 = (region.top - l.startY) / l.ky, v1 = (region.bottom - l.startY) / l.ky;
    worldQuad({Point{region.left, region.top}, Point{region.right, region.top},
               Point{region.right, region.bottom}, Point{region.left, region.bottom}},
              column, 0, v0, 1, v1, 0xFFFFFFFFu, engine::Blend::normal);
    return run.size();
}

GLuint Renderer::Impl::stripeTexture(const std::vector<const engine::DrawSprite*>& layers) {
    std::vector<std::uint64_t> key;
    for (const auto* s : layers)
        key.insert(key.end(), {s->sprite.hash, static_cast<std::uint64_t>(s->frame),
                               packColour(s->colour, s->alpha)});
    if (const auto found = stripes.find(key); found != stripes.end()) return found->second.texture;
    // Each row as the layers leave it, drawn one over the other onto nothing: premultiplied, as
    // the batch draws them.
    const int height = assets.find(layers[0]->sprite)->height;
    std::vector<std::array<double, 4>> rows(static_cast<std::size_t>(height), {0, 0, 0, 0});
    const auto& palette = assets.palette().rgba;
    for (const auto* s : layers) {
        const auto* info = assets.find(s->sprite);
        const int count = std::max(info->frames, 1);
        const int frame = ((s->frame % count) + count) % count;
        const auto pixels =
            info->streamed ? assets.framePixels(s->sprite, frame)
                           : assets.allFramePixels(s->sprite).at(static_cast<std::size_t>(frame));
        if (pixels.size() != static_cast<std::size_t>(height)) return 0;
        const std::uint32_t tint = packColour(s->colour, s->alpha);
        for (int y = 0; y < height; ++y) {
            const auto index = pixels[static_cast<std::size_t>(y)];
            const std::uint32_t texel = index != 0 && index < palette.size() ? palette[index] : 0;
            const auto channel = [](std::uint32_t c, int shift) {
                return static_cast<double>((c >> shift) & 0xFF) / 255.0;
            };
            const double a = channel(texel, 24) * channel(tint, 24);
            auto& row = rows[static_cast<std::size_t>(y)];
            for (int k = 0; k < 3; ++k)
                row[k] = channel(texel, 8 * k) * channel(tint, 8 * k) * a + (1 - a) * row[k];
            row[3] = a + (1 - a) * row[3];
        }
    }
    // Back to the straight colours a picture holds.
    std::vector<std::uint32_t> column(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(y)];
        if (row[3] <= 0) continue;
        std::uint32_t packed = static_cast<std::uint32_t>(std::lround(row[3] * 255)) << 24;
        for (int k = 0; k < 3; ++k)
            packed |=
                static_cast<std::uint32_t>(std::lround(std::clamp(row[k] / row[3], 0.0, 1.0) * 255))
                << (8 * k);
        column[static_cast<std::size_t>(y)] = packed;
    }
    // Setting alphas come and go; a handful of them is all a play sees.
    if (stripes.size() >= 16) {
        for (auto& [k, old] : stripes) {
            doomed.push_back(old.texture);
            doomedSlots.insert(doomedSlots.end(), old.slots.begin(), old.slots.end());
        }
        stripes.clear();
    }
    StripeColumn made;
    const auto indices = colourRow.take(column, made.slots);
    if (!indices) return 0; // its layers are drawn one by one
    if (!made.slots.empty()) writeColourRow();
    made.texture = newTexture(1, height, indices->data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return stripes.emplace(std::move(key), std::move(made)).first->second.texture;
}

void Renderer::Impl::draw(const engine::DrawRect& r) {
    if (!(r.alpha > 0)) return;
    const double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
    const double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
    const std::uint32_t rgba = packColour(r.colour, r.alpha);
    const auto box = [&](double l, double t, double rr, double b) {
        solid({Point{l, t}, Point{rr, t}, Point{rr, b}, Point{l, b}}, rgba);
    };
    if (!r.outline) {
        box(x1, y1, x2, y2);
        return;
    }
    // A one-pixel frame inside the rectangle's bounds.
    const double t = std::min({1.0, x2 - x1, y2 - y1});
    box(x1, y1, x2, y1 + t);
    box(x1, y2 - t, x2, y2);
    box(x1, y1 + t, x1 + t, y2 - t);
    box(x2 - t, y1 + t, x2, y2 - t);
}

void Renderer::Impl::draw(const engine::DrawLine& l) {
    if (!(l.alpha > 0)) return;
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double length = std::hypot(dx, dy);
    if (length <= 0) return;
    const double half = std::max(l.width, 1.0) / 2;
    const double nx = -dy / length * half, ny = dx / length * half;
    solid({Point{l.x1 + nx, l.y1 + ny}, Point{l.x2 + nx, l.y2 + ny}, Point{l.x2 - nx, l.y2 - ny},
           Point{l.x1 - nx, l.y1 - ny}},
          packColour(l.colour, l.alpha));
}

void Renderer::Impl::draw(const engine::DrawText& t) {
    if (!(t.alpha > 0) || t.utf8.empty()) return;
    const auto* font = assets.find(t.font);
    if (!font) return;
    const auto* atlas = assets.spriteNamed(font->atlas);
    if (!atlas) return;
    const auto* tex = frameTexture(engine::SpriteId{atlas->name}, *atlas, 0);
    if (!tex || tex->empty()) return;

    // Laid out by the same rules the engine measures with, so boxes and centring agree.
    const auto lines = engine::wrapLines(*font, t.utf8, t.wrapWidth);
    const double pitch = t.lineSpacing > 0 ? t.lineSpacing : font->lineHeight;
    const double block = pitch * static_cast<double>(lines.size());
    const double top = t.valign == engine::VAlign::top      ? 0
                       : t.valign == engine::VAlign::middle ? -block / 2
                                                            : -block;
    const double px = font->atlasPixel;

    const auto letters = [&](double offX, double offY, std::uint32_t rgba) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            const double width = engine::lineWidth(*font, line);
            double pen = t.halign == engine::HAlign::left     ? 0
                         : t.halign == engine::HAlign::centre ? -width / 2
                                                              : -width;
            const double y = top + pitch * static_cast<double>(i) + offY;
            for (std::size_t pos = 0; pos < line.size();) {
                const auto found = font->glyphs.find(engine::nextCodePoint(line, pos));
                if (found == font->glyphs.end()) continue; // takes no room, as when measured
                const auto& g = found->second;
                const double gx = pen + g.offsetX + offX, gy = y + g.offsetY;
                pen += g.advance;
                if (g.width <= 0 || g.height <= 0) continue;
                const double x1 = t.x + gx * t.xscale, y1 = t.y + gy * t.yscale;
                const double x2 = x1 + g.width * px * t.xscale, y2 = y1 + g.height * px * t.yscale;
                worldQuad({Point{x1, y1}, Point{x2, y1}, Point{x2, y2}, Point{x1, y2}}, *tex,
                          g.atlasX, g.atlasY, g.atlasX + g.width, g.atlasY + g.height, rgba,
                          engine::Blend::normal);
            }
        }
    };
    if (t.hasKeyline) {
        // One letter pixel of pale outline all round, under every letter.
        const auto ring = packColour(t.keyline, t.alpha);
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (ox || oy) letters(ox * px, oy * px, ring);
    }
    letters(0, 0, packColour(t.colour, t.alpha));
}

void Renderer::Impl::draw(const engine::DrawCanvas& c) {
    if (!(c.alpha > 0)) return;
    flush();
    if (!makeColourProgram()) return;
    // Given its pixels when the copy is made, as many as the canvas is drawn in.
    if (!scratchTex) scratchTex = newTexture(1, 1, nullptr, Texels::colours);
    // Only what the view's clip lets through is drawn back, so only that is copied, when the
    // picture is drawn and has come this far; a command that asks for the copy before it
    // draws that again, when it was of the same clip.
    if (!c.again || copiedClip != scissor) {
        draws.push_back({scratchTex,
                         Texels::colours,
                         c.blend,
                         false,
                         scissor,
                         0,
                         0,
                         textureMade[scratchTex],
                         {},
                         0});
        copiedClip = scissor;
    }
    TexRect whole;
    whole.texture = scratchTex;
    whole.texels = Texels::colours;
    whole.w = canvasWidth;
    whole.h = canvasHeight;
    whole.invW = 1.0f / canvasWidth;
    whole.invH = 1.0f / canvasHeight;
    // The picture lies over the canvas as it is (or moved along), whatever view is being drawn.
    const double left = c.x, right = left + canvasWidth;
    quad({Point{left, 0}, Point{right, 0}, Point{right, canvasHeight}, Point{left, canvasHeight}},
         whole, 0, 0, canvasWidth, canvasHeight, packColour(c.colour, c.alpha), c.blend);
    flush();
}

void Renderer::Impl::passQuad() {
    glBindVertexArray(passVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    counts.drawCalls += 1;
}

namespace {
/// A filter's source as it is built: with a version line.
std::string filterSource(const engine::ShaderInfo& info) {
    std::string source = info.fragment;
    if (source.find("#version") == std::string::npos) source = "#version 330 core\n" + source;
    return source;
}
} // namespace

bool Renderer::Impl::runsInWindow(engine::ShaderId id) const {
    if (!id.valid()) return true;
    if (const auto made = filters.find(id.hash); made != filters.end())
        return made->second.inWindow || !made->second.program;
    const auto* info = assets.find(id);
    return !info || filterInWindow(filterSource(*info), false).has_value();
}

GLuint Renderer::Impl::filterProgram(engine::ShaderId id, bool scaledWindow) {
    auto it = filters.find(id.hash);
    if (it == filters.end()) {
        FilterProgram f;
        if (const auto* info = assets.find(id)) {
            const std::string source = filterSource(*info);
            std::string why;
            if (const auto inWindow = filterInWindow(source, false)) {
                f.program = linkPass(passVertex("v_at"), withPassBlock(*inWindow), why);
                f.inWindow = f.program != 0;
                if (f.inWindow) f.source = source;
            }
            // As it was written, when it cannot be run into a window (or did not build so).
            if (!f.program) f.program = linkPass(passVertex("uv"), withPassBlock(source), why);
            if (!f.program)
                log.line("Filter " + info->name + " did not build; shown plainly: " + why);
            f.readsTime = f.program && readsValue(source, "time");
            f.readsStrength = f.program && readsValue(source, "strength");
            if (f.program) f.reach = declaredReach(source);
        } else {
            log.line("Filter " + std::string(id.name) + " is not in the pack; shown plainly");
        }
        it = filters.emplace(id.hash, f).first;
    }
    FilterProgram& f = it->second;
    filterNowMade = &f;
    filterNowInWindow = f.inWindow;
    filterNowReadsTime = f.readsTime;
    filterNowReadsStrength = f.readsStrength;
    if (filterNowInWindow && scaledWindow) {
        if (const GLuint scaled = atTexelProgram(f); scaled && !f.atTexelRehearsed) {
            f.atTexelRehearsed = true;
            rehearseFilter(scaled);
        }
    } else if (filterNowInWindow && !f.rehearsed) {
        f.rehearsed = true;
        rehearseFilter(f.program);
    }
    return f.program;
}

GLuint Renderer::Impl::atTexelProgram(FilterProgram& f) {
    if (!f.atTexelTried) {
        f.atTexelTried = true;
        std::string why;
        if (const auto inWindow = filterInWindow(f.source, true))
            f.atTexel = linkPass(passVertex("v_at"), withPassBlock(*inWindow), why);
        if (!f.atTexel) {
            // The canvas is then drawn whole, filtered over itself and scaled into the window.
            log.line("A filter's pass into a scaled window did not build: " + why);
            f.inWindow = false;
            if (&f == filterNowMade) filterNowInWindow = false;
        }
        f.source.clear();
    }
    return f.atTexel;
}

// A driver may build the code that runs a program only when the program first draws, and for
// the kind of picture it reads and writes; the filter's first pass into the window, which must
// wait for the canvas to be drawn, would then build its code after that wait. Rehearsed with
// the canvas still being drawn (a software rasteriser draws it on threads of its own once
// handed the picture), the pass is drawn with nothing in its clip, from a picture of the
// canvas's kind: its format and sampling, and like the canvas not a power of two on either
// side. No pixel is written. On a software rasteriser the game's first picture is shown 7 ms
// sooner for it, of 88.
void Renderer::Impl::rehearseFilter(GLuint program) {
    if (!standIn) {
        const std::vector<std::uint32_t> black(3 * 3, 0);
        standIn = makeTexture(3, 3, black.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, standIn);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    glBindVertexArray(passVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_SCISSOR_TEST);
}

// The filter reads the canvas and writes the shown picture into the bound framebuffer's
// viewport: the filtered picture, or flipped, a window that shows the canvas one to one.
void Renderer::Impl::runFilter(bool flipped, bool atTexel, const std::vector<Rect>* only) {
    const GLuint program = atTexel ? atTexelProgram(*filterNowMade) : filterNow;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    PassValues values;
    values.flip = flipped ? 1.0f : 0.0f;
    values.texelFirst = {static_cast<float>(0.5 - 1.0 / 8192), 0.5f};
    values.texelStep = {1.0f / static_cast<float>(canvasWidth),
                        1.0f / static_cast<float>(canvasHeight)};
    values.canvasSize = {static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)};
    values.time = filter.time;
    values.strength = filter.strength;
    setPassValues(values);
    glUniform1i(glGetUniformLocation(program, "canvas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, canvasTex);
    if (!only) {
        passQuad();
        return;
    }
    // Each pixel is worked out as in a whole pass: the clip only leaves the others as they are.
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& r : *only) {
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        passQuad();
    }
    glDisable(GL_SCISSOR_TEST);
}

std::pair<GLuint, GLuint> Renderer::Impl::shownPicture() {
    if (!filterNow && drawnAt.whole()) return {canvasTex, canvasFbo};
    if (!filteredFresh) {
        if (!filteredFbo && !makeTarget(filteredFbo, filteredTex)) {
            log.line("The filtered picture could not be made; shown plainly");
            filters[filter.shader.hash] = {};
            filterNow = 0;
            return {canvasTex, canvasFbo};
        }
        glBindFramebuffer(GL_FRAMEBUFFER, filteredFbo);
        glViewport(0, 0, canvasWidth, canvasHeight);
        if (filterNow) {
            runFilter(false);
        } else if (makePlainProgram()) {
            // A canvas drawn smaller, whose pictures were let go: each of its pixels as large
            // as the window showed it.
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
            glUseProgram(plainProgram);
            setPassValues({});
            glUniform1i(glGetUniformLocation(plainProgram, "u_canvas"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, canvasTex);
            passQuad();
        }
        filteredFresh = true;
    }
    return {filteredTex, filteredFbo};
}

bool Renderer::Impl::makeColourProgram() {
    if (colourProgram) return true;
    std::string why;
    colourProgram = link(batchVertex, colourFragment, why);
    if (!colourProgram) {
        log.line("The canvas cannot be drawn back into itself: " + why);
        return false;
    }
    glUseProgram(colourProgram);
    glUniform1i(glGetUniformLocation(colourProgram, "u_texture"), pictureUnit);
    glUseProgram(batchProgram);
    return true;
}

bool Renderer::Impl::makePlainProgram() {
    if (plainProgram) return true;
    std::string why;
    plainProgram = linkPass(passVertex("v_uv"), plainFragment, why);
    if (!plainProgram) {
        log.line("The picture cannot be shown in the window: " + why);
        return false;
    }
    return true;
}

GLuint Renderer::Impl::link(const std::string& vertex, const std::string& fragment,
                            std::string& why) {
    if (const GLuint loaded = programs.load(vertex, fragment)) return loaded;
    const GLuint program = compileAndLink(vertex, fragment, programs.keeps(), why);
    if (program) programs.keep(program, vertex, fragment);
    return program;
}

GLuint Renderer::Impl::linkPass(const std::string& vertex, const std::string& fragment,
                                std::string& why) {
    const GLuint program = link(vertex, fragment, why);
    if (!program) return 0;
    const GLuint block = glGetUniformBlockIndex(program, "Pass");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, passBinding);
    return program;
}

void Renderer::Impl::setPassValues(const PassValues& values) {
    // Bound at each pass: another renderer in the same context (a test's) binds its own there.
    glBindBufferBase(GL_UNIFORM_BUFFER, passBinding, passUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof values, &values, GL_STREAM_DRAW);
}

Renderer::Renderer(const engine::AssetCatalog& assets, engine::Log& log,
                   engine::UserFiles* programs)
    : impl_(std::make_unique<Impl>(assets, log, programs)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const engine::AssetCatalog& assets, engine::Log& log,
                                           std::string& error, engine::UserFiles* programs) {
    std::unique_ptr<Renderer> r(new Renderer(assets, log, programs));
    if (!r->impl_->init(error)) return nullptr;
    return r;
}

void Renderer::render(const engine::DrawList& list) {
    auto& m = *impl_;
    m.counts = {};
    ++m.renders;
    ++m.tally.laid;
    m.keepToBudget();
    m.roomColour = list.background;
    // Drawn for the window it is to be shown in, once that is known, and with a filter that is
    // run straight into it.
    m.laidFor = {};
    if (m.windowSize)
        m.laidFor = m.canvasFor(m.windowSize->first, m.windowSize->second, list.fit,
                                m.runsInWindow(list.filter.shader));
    glBindFramebuffer(GL_FRAMEBUFFER, m.canvasFbo);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(m.batchProgram);
    m.bindColourRow();

    const Region wholeCanvas{};
    const auto shown = [](const engine::View& v) {
        return v.visible && v.width > 0 && v.height > 0 && v.portWidth > 0 && v.portHeight > 0;
    };
    bool anyView = false;
    std::vector<Rect> drawnParts; ///< the clips of the views' parts drawn so far
    for (std::size_t i = 0; i < list.views.size(); ++i) {
        const auto& v = list.views[i];
        if (!shown(v)) continue;
        anyView = true;
        // A later view lays the room's colour over its whole port first, so what this one
        // would draw there is never seen (the border view around the game view): only the
        // parts of its port left uncovered are drawn.
        std::vector<Rect> parts{scissorOf(v.portX, v.portY, v.portWidth, v.portHeight)};
        for (std::size_t j = i + 1; j < list.views.size(); ++j)
            if (shown(list.views[j])) parts = without(parts, coveredBy(list.views[j], m.laidFor));
        const double sx = v.portWidth / v.width, sy = v.portHeight / v.height;
        for (const Rect& part : parts) {
            m.setView({sx, sy, v.portX - v.x * sx, v.portY - v.y * sy},
                      {v.x, v.y, v.x + v.width, v.y + v.height},
                      {std::max(v.portX, static_cast<double>(part.left)),
                       std::max(v.portY, static_cast<double>(part.top)),
                       std::min(v.portX + v.portWidth, static_cast<double>(part.right)),
                       std::min(v.portY + v.portHeight, static_cast<double>(part.bottom))});
            const auto& clip = m.scissor;
            m.pictureParts.push_back(
                {{clip[0], clip[1], clip[0] + clip[2], clip[1] + clip[3]}, m.draws.size(), 0});
            // Each view starts from the room's own colour, so nothing of a view beneath shows
            // through where the room draws nothing; but what lies under a floor or a picture
            // that hides the whole part is never seen, so drawing starts there.
            std::size_t first = list.world.size();
            while (first > 0 && !m.hidesClip(list.world[first - 1])) --first;
            // Where no view has drawn yet, the canvas holds the room's colour as it was
            // cleared, and laying it on again would change no pixel.
            const bool fresh =
                std::none_of(drawnParts.begin(), drawnParts.end(), [&](const Rect& r) {
                    return std::max(r.left, part.left) < std::min(r.right, part.right) &&
                           std::max(r.top, part.top) < std::min(r.bottom, part.bottom);
                });
            drawnParts.push_back(part);
            if (first > 0) {
                --first;
                m.pictureParts.back().covered = true;
            } else if (!fresh) {
                engine::DrawRect ground;
                ground.x1 = v.x;
                ground.y1 = v.y;
                ground.x2 = v.x + v.width;
                ground.y2 = v.y + v.height;
                ground.colour = list.background;
                m.draw(ground);
            }
            m.drawAll(list.world, first);
            m.flush();
            m.pictureParts.back().endDraw = m.draws.size();
        }
    }
    if (!anyView) {
        // No view: the room is drawn as it is, one world pixel to one canvas pixel.
        m.setView({}, wholeCanvas, wholeCanvas);
        m.drawAll(list.world, 0);
    }
    m.setView({}, wholeCanvas, wholeCanvas);
    m.drawAll(list.screen, 0);
    m.submit(list.background);
    // Handed over now, the picture is drawn while the filter is made ready.
    glFlush();

    // The filter runs when the picture is shown: straight into a window that shows the canvas
    // one to one, so the filtered picture is not made and copied out again.
    m.filter = list.filter;
    const bool scaledWindow = m.windowSize && [&] {
        const auto at = placeCanvas(m.windowSize->first, m.windowSize->second, list.fit);
        return at.width != canvasWidth || at.height != canvasHeight;
    }();
    m.filterNow =
        list.filter.shader.valid() ? m.filterProgram(list.filter.shader, scaledWindow) : 0;
    m.filteredFresh = false;
    // A picture has changed when its canvas has, or when the filter makes another picture of
    // the same canvas (stronger, or as its clock runs): the player sees either as a new one.
    if (m.canvasRedrawn || m.lastLook != m.filterLook()) {
        ++m.tally.changed;
        if (m.changeUnshown) ++m.tally.dropped;
        m.changeUnshown = true;
    }
    m.canvasRedrawn = false;
    m.lastLook = m.filterLook();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    m.dropUnshownFrames();
    m.lastCounts = m.counts;
    m.fit = list.fit;
}

bool Renderer::present(int drawableWidth, int drawableHeight) {
    auto& m = *impl_;
    showIn(drawableWidth, drawableHeight);
    // A filter that reads the clock changes the picture as time goes, still canvas or not.
    const Impl::WindowPicture now{drawableWidth, drawableHeight, m.fit, m.filterLook()};
    if (!m.canvasChanged && m.windowShows == now) return false;
    // The whole canvas shows in any window; one drawn smaller only in a window of its size.
    // (One whose pictures were let go since is shown as it is.)
    const auto wanted =
        m.canvasFor(drawableWidth, drawableHeight, m.fit, !m.filterNow || m.filterNowInWindow);
    if (!m.drawnAt.whole() && m.drawnAt != wanted) m.redrawAt(wanted);
    // A window that shows the picture before this one, the same way, needs only what changed.
    m.show(drawableWidth, drawableHeight,
           m.windowShows == now && m.changedSinceShown ? &*m.changedSinceShown : nullptr);
    ++m.tally.shown;
    m.changeUnshown = false;
    m.canvasChanged = false;
    m.changedSinceShown.emplace();
    m.windowShows = now;
    return true;
}

void Renderer::forgetWindow() { impl_->windowShows.reset(); }

void Renderer::showIn(int drawableWidth, int drawableHeight) {
    if (drawableWidth > 0 && drawableHeight > 0)
        impl_->windowSize = std::pair{drawableWidth, drawableHeight};
}

namespace {
/// The window's pixels whose filtered colour may hang on the canvas pixels of `boxes`, for a
/// filter that reads `reach` canvas pixels round each, in a few rectangles with GL's rows (from
/// the bottom). Room is left for a canvas drawn smaller, whose pixels each stand for more than
/// one, and for the window's scaling; a pixel filtered again that did not change is written as
/// it was.
std::vector<Rect> windowRound(const std::vector<Rect>& boxes, std::array<int, 2> reach,
                              const CanvasPlacement& at, CanvasSize drawn, int drawableHeight) {
    const int acrossBy = reach[0] + (canvasWidth + drawn.width - 1) / drawn.width + 2;
    const int downBy = reach[1] + (canvasHeight + drawn.height - 1) / drawn.height + 2;
    const auto scaled = [](int v, int size, int whole, bool up) {
        const double x = static_cast<double>(v) * size / whole;
        return static_cast<int>(up ? std::ceil(x) : std::floor(x)) + (up ? 1 : -1);
    };
    std::vector<Rect> round;
    for (const Rect& b : boxes) {
        const Rect r = within({at.x + scaled(b.left - acrossBy, at.width, canvasWidth, false),
                               at.y + scaled(b.top - downBy, at.height, canvasHeight, false),
                               at.x + scaled(b.right + acrossBy, at.width, canvasWidth, true),
                               at.y + scaled(b.bottom + downBy, at.height, canvasHeight, true)},
                              {at.x, at.y, at.x + at.width, at.y + at.height});
        if (!r.empty()) round.push_back(r);
    }
    round = fewBoxes(std::move(round));
    for (Rect& r : round) r = {r.left, drawableHeight - r.bottom, r.right, drawableHeight - r.top};
    return round;
}
} // namespace

void Renderer::Impl::show(int drawableWidth, int drawableHeight, const std::vector<Rect>* only) {
    auto& m = *this;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    const auto at = placeCanvas(drawableWidth, drawableHeight, m.fit);
    // The window gets the filter straight into it, at any size: the filtered canvas is neither
    // made nor scaled into the window after it. A filter as it was written is run so only into
    // a window that shows the canvas one to one.
    const bool oneToOne = at.width == canvasWidth && at.height == canvasHeight;
    const bool filterInWindow =
        m.filterNow && at.width > 0 && at.height > 0 &&
        (oneToOne || (m.filterNowInWindow && m.atTexelProgram(*m.filterNowMade)));
    // Every pass below writes each pixel it covers, opaque, but a filter as it was written,
    // whose alpha the window must not take: only the bars round the canvas, and the window
    // under such a filter, are cleared.
    const bool opaque = !filterInWindow || m.filterNowInWindow;
    // Over a window that holds the last picture, shown the same way, a filter that says how far
    // it reads is run again only round what changed: the bars and the rest are as they were.
    std::optional<std::vector<Rect>> round;
    if (only && filterInWindow && opaque && m.filterNowMade && m.filterNowMade->reach &&
        m.windowKeepsPixels()) {
        round = windowRound(*only, *m.filterNowMade->reach, at, m.drawnAt, drawableHeight);
        double covered = 0;
        for (const Rect& r : *round) covered += area(r);
        if (covered >= static_cast<double>(at.width) * at.height) round.reset();
    }
    if (round) {
        glViewport(at.x, drawableHeight - at.y - at.height, at.width, at.height);
        if (!round->empty()) m.runFilter(true, !oneToOne, &*round);
        ++m.tally.shownInPart;
        return;
    }
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0, 0, 0, 1);
    if (!opaque) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // The bars alone: the picture's pass writes every pixel between them.
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& r : without({{0, 0, drawableWidth, drawableHeight}},
                                     {at.x, at.y, at.x + at.width, at.y + at.height})) {
            glScissor(r.left, drawableHeight - r.bottom, r.right - r.left, r.bottom - r.top);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    if (at.width <= 0 || at.height <= 0) return;
    if (filterInWindow) {
        // GL counts window rows from the bottom. The window keeps its opaque alpha.
        glViewport(at.x, drawableHeight - at.y - at.height, at.width, at.height);
        if (!opaque) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        m.runFilter(true, !oneToOne);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    // With no filter, a canvas drawn at the size the window shows it is shown as it stands, a
    // pixel for a pixel, rather than made whole and scaled back down.
    const bool asItStands = !m.filterNow && m.drawnAt == drawnFor(at);
    const GLuint shown = asItStands ? m.canvasTex : m.shownPicture().first;
    if (!m.makePlainProgram()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(at.x, drawableHeight - at.y - at.height, at.width, at.height);
    glUseProgram(m.plainProgram);
    PassValues flipped;
    flipped.flip = 1.0f;
    m.setPassValues(flipped);
    glUniform1i(glGetUniformLocation(m.plainProgram, "u_canvas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shown);
    m.passQuad();
}

std::vector<std::uint8_t> Renderer::readCanvas() const {
    // Drawn smaller for the window, the picture is drawn again whole.
    if (!impl_->drawnAt.whole()) impl_->redrawAt({});
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(canvasWidth) * canvasHeight * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->shownPicture().second);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, canvasWidth, canvasHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

std::vector<std::uint8_t> Renderer::readWindow(int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    const auto row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(y),
                    pixels.data() + row * static_cast<std::size_t>(h - 1 - y), row);
    return flipped;
}

std::optional<std::string> Renderer::picturePng() const {
    const auto pixels = readCanvas();
    std::string png;
    const auto sink = [](void* user, void* data, int size) {
        static_cast<std::string*>(user)->append(static_cast<const char*>(data),
                                                static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &png, canvasWidth, canvasHeight, 4, pixels.data(),
                                canvasWidth * 4))
        return std::nullopt;
    return png;
}

void Renderer::prepare(const engine::World& world) {
    auto& m = *impl_;
    // The room that goes takes its pictures with it: what the new one shows is made again, and
    // only that is held. Going to the same room again keeps them.
    const engine::RoomInfo* room = world.roomInfo();
    if (room != m.preparedRoom) {
        m.dropTextures();
        m.makeWhite();
        m.preparedRoom = room;
    }
    m.keepToBudget();
    // Making one frame of a kept picture makes them all. Cinematics are read a frame at a time
    // as they play, never ahead.
    const auto make = [&](engine::SpriteId id, int frame) {
        const auto* info = m.assets.find(id);
        if (info && !info->streamed) m.frameTexture(id, *info, frame);
    };
    if (room) {
        for (const auto& layer : room->layers) make(layer.sprite, 0);
        for (const auto& stamp : room->stamps) make(stamp.sprite, stamp.frame);
    }
    for (const auto* i : world.all())
        if (i->visible) make(i->sprite, 0);
}

Renderer::Counts Renderer::lastCounts() const { return impl_->lastCounts; }

Renderer::Tally Renderer::tally() const { return impl_->tally; }

std::size_t Renderer::keptBytes() const { return impl_->keptBytes(); }

} // namespace platform
