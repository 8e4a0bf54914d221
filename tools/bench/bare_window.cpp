// The least a windowed game can be: SDL opens a window as large as the display, with the game's
// OpenGL 3.3 context, and clears it each picture, 15 pictures a second, the game's own rate at
// its title. The game's first picture, its memory and its CPU are measured beside this.
//
//     bench_bare [SECONDS] [--pixel | --draw | --canvas]
//
// draws for that long (3 by default), then prints its peak memory. With --pixel, each picture is
// one pixel of one colour drawn by a program that reads nothing: the least that asks the driver
// to build a program at all. With --draw, each picture is one small picture drawn by one program
// over the whole window, and no more: what the driver asks for drawing anything at all. With
// --canvas it is the least a game drawn as this one is can be: each picture, one small picture
// drawn over a canvas-sized target by one program, and one pass of a second program, three reads
// a pixel, from the canvas into the whole window.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr Uint32 pictureMs = 1000 / 15;

/// VmHWM of this process, in KiB.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

GLuint program(const char* fragment) {
    static const char* const vertex = "#version 330 core\n"
                                      "layout(location = 0) in vec2 a_pos;\n"
                                      "out vec2 v_uv;\n"
                                      "void main() { v_uv = a_pos * 0.5 + 0.5; "
                                      "gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
    const GLuint p = glCreateProgram();
    for (const auto& [kind, source] :
         {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
        const GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        glAttachShader(p, s);
        glDeleteShader(s);
    }
    glLinkProgram(p);
    GLint linked = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &linked);
    return linked ? p : 0;
}

GLuint nearestTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}

/// The small picture and its program, and for --canvas the canvas it is drawn into and the pass
/// that brings the canvas into the window.
struct CanvasDrawing {
    GLuint draw = 0, pass = 0, picture = 0, canvas = 0, target = 0, quad = 0;

    /// With `pass`, the canvas and the pass into the window besides the small picture; with
    /// `plain`, only a program of one colour, and no picture.
    bool make(bool withPass, bool plain = false) {
        draw = program(plain ? "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n"
                             : "#version 330 core\nuniform sampler2D t;\nin vec2 v_uv;\n"
                               "out vec4 o;\nvoid main() { o = texture(t, v_uv); }\n");
        if (withPass)
            pass = program("#version 330 core\nuniform sampler2D t;\nin vec2 v_uv;\nout vec4 o;\n"
                           "void main() {\n"
                           "    vec2 s = vec2(2.0 / 1920.0, 0.0);\n"
                           "    vec4 here = texture(t, v_uv);\n"
                           "    o = vec4(texture(t, v_uv - s).r, here.g,\n"
                           "             mix(here.b, texture(t, v_uv + s * 0.5).b, 0.35), 1.0);\n"
                           "}\n");
        if (!draw || (withPass && !pass)) return false;
        if (!plain) {
            std::vector<std::uint32_t> art(284 * 160);
            for (std::size_t i = 0; i < art.size(); ++i)
                art[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
            picture = nearestTexture(284, 160, art.data());
        }
        const float strip[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &quad);
        glBindBuffer(GL_ARRAY_BUFFER, quad);
        glBufferData(GL_ARRAY_BUFFER, sizeof strip, strip, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        if (!withPass) return true;
        canvas = nearestTexture(1920, 1080, nullptr);
        glGenFramebuffers(1, &target);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    /// One pixel of one colour, in the window's corner.
    void onePixel() const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
        glUseProgram(draw);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    /// The small picture alone, straight over the whole window.
    void pictureOnly(int windowWidth, int windowHeight) const {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glUseProgram(draw);
        glBindTexture(GL_TEXTURE_2D, picture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    void picturePass(int windowWidth, int windowHeight) const {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, 1920, 1080);
        glUseProgram(draw);
        glBindTexture(GL_TEXTURE_2D, picture);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glUseProgram(pass);
        glBindTexture(GL_TEXTURE_2D, canvas);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
};

} // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    enum class Drawing { clear, pixel, picture, canvas } drawing = Drawing::clear;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--pixel")
            drawing = Drawing::pixel;
        else if (std::string_view(argv[i]) == "--canvas")
            drawing = Drawing::canvas;
        else if (std::string_view(argv[i]) == "--draw")
            drawing = Drawing::picture;
        else
            seconds = std::atof(argv[i]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_bare: %s\n", SDL_GetError());
        return 1;
    }
    // The context the game's window asks for, so that both start alike.
    const std::pair<SDL_GLattr, int> context[] = {
        {SDL_GL_CONTEXT_MAJOR_VERSION, 3},
        {SDL_GL_CONTEXT_MINOR_VERSION, 3},
        {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE},
        {SDL_GL_DOUBLEBUFFER, 1},
        {SDL_GL_DEPTH_SIZE, 0},
        {SDL_GL_STENCIL_SIZE, 0}};
    for (const auto& [attribute, value] : context) SDL_GL_SetAttribute(attribute, value);
    SDL_DisplayMode display{};
    if (SDL_GetDesktopDisplayMode(0, &display) != 0) display = {0, 1280, 720, 0, nullptr};
    SDL_Window* window =
        SDL_CreateWindow("VORSA", 0, 0, display.w, display.h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::fprintf(stderr, "bench_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    CanvasDrawing canvas;
    if (drawing != Drawing::clear &&
        !canvas.make(drawing == Drawing::canvas, drawing == Drawing::pixel)) {
        std::fprintf(stderr, "bench_bare: the canvas drawing could not be made\n");
        return 1;
    }

    const Uint64 start = SDL_GetTicks64();
    bool open = true;
    while (open && static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        if (drawing != Drawing::clear) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            if (drawing == Drawing::canvas)
                canvas.picturePass(w, h);
            else if (drawing == Drawing::pixel)
                canvas.onePixel();
            else
                canvas.pictureOnly(w, h);
        } else {
            glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        SDL_GL_SwapWindow(window);
        SDL_Delay(pictureMs);
    }
    std::printf("bare window peak memory: %ld KiB\n", peakKiB());
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
