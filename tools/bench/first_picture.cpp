// Loaded before a program starts (LD_PRELOAD): writes the wall-clock time of its first picture,
// in nanoseconds, to the file named by VORSA_BENCH_FIRST_PICTURE. A picture is on screen from
// the call that presents it, SDL_RenderPresent for the game's window and SDL_GL_SwapWindow for a
// GL window such as the bare one, so the time from launch to the first such call is the time to
// the first picture. With VORSA_BENCH_PICTURES set, it also keeps the number of pictures so far
// in that file, for the pictures a second.

#include <SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void notePicture() {
    // One write in place a picture: the count as a fixed-width line.
    static const int pictures = [] {
        const char* path = std::getenv("VORSA_BENCH_PICTURES");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    }();
    static long long shown = 0;
    if (pictures >= 0) {
        char line[24];
        const int n = std::snprintf(line, sizeof line, "%20lld\n", ++shown);
        if (pwrite(pictures, line, static_cast<std::size_t>(n), 0) != n) {
            // The count is only for the bench; a full disk leaves it behind, nothing else.
        }
    }
    static bool first = true;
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

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    notePicture();
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    notePicture();
}
