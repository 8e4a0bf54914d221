// The least a windowed game can be: SDL opens a window as large as the display, with the game's
// OpenGL 3.3 context, and clears it each picture, 15 pictures a second, the game's own rate at
// its title. The game's first picture, its memory and its CPU are measured beside this.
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

constexpr Uint32 pictureMs = 1000 / 15;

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

    const Uint64 start = SDL_GetTicks64();
    bool open = true;
    while (open && static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        SDL_Delay(pictureMs);
    }
    std::printf("bare window peak memory: %ld KiB\n", peakKiB());
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
