// The least a windowed game can be: SDL opens the game's window with its OpenGL 3.3 context, as
// large as the default full screen makes it on a 1920 x 1080 display, and each picture is one
// full-screen blended pass over a 1920 x 1080 canvas, copied to the window.
// The game's first picture and its memory are measured against this.
//
//     bench_bare [SECONDS]    draws for that long (3 by default), then prints its peak memory

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace {

constexpr int canvasWidth = 1920, canvasHeight = 1080;

GLuint compile(GLenum kind, const char* source) {
    const GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

/// VmHWM of this process, in KiB.
long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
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
    SDL_Window* window = SDL_CreateWindow(
        "VORSA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, canvasWidth, canvasHeight,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        std::fprintf(stderr, "bench_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4 - 1, (gl_VertexID & 2) * 2 - 1);
    gl_Position = vec4(p, 0.0, 1.0);
})"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, R"(#version 330 core
out vec4 o_colour;
void main() { o_colour = vec4(0.5, 0.5, 0.5, 0.5); })"));
    glLinkProgram(program);
    GLuint vao = 0, canvas = 0, target = 0;
    glGenVertexArrays(1, &vao);
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, canvasWidth, canvasHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);

    const Uint64 start = SDL_GetTicks64();
    bool open = true;
    while (open && static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        // One blended pass over the whole canvas.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, canvasWidth, canvasHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The canvas into the window.
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, canvasWidth, canvasHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        SDL_GL_SwapWindow(window);
        SDL_Delay(66);
    }
    std::printf("bare window peak memory: %ld KiB\n", peakKiB());
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
