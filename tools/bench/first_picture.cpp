// Loaded before a program starts (LD_PRELOAD): writes the wall-clock time of its first window
// swap, in nanoseconds, to the file named by VORSA_BENCH_FIRST_PICTURE. The picture is on screen
// from that swap, so the time from launch to it is the time to the first picture.

#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool first = true;
    real(window);
    if (!first) return;
    first = false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("VORSA_BENCH_FIRST_PICTURE"))
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
}
