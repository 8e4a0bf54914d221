#include "platform/runner.hpp"

#include "engine/world.hpp"
#include "platform/clock.hpp"
#include "platform/desktop.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/pacer.hpp"
#include "platform/speakers.hpp"
#include "platform/storefront.hpp"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <future>

namespace platform {

namespace {

constexpr int failed = 1;

/// SDL's parts that the game needs beside the window, for as long as the game runs.
/// Controllers are looked for once the first picture is on screen: finding them walks the
/// machine's devices, which the window need not wait for, and the pads already plugged in
/// arrive then as if just plugged.
struct SdlParts {
    bool ok = SDL_Init(SDL_INIT_EVENTS) == 0;
    ~SdlParts() { SDL_Quit(); }
};

/// Starts reading controllers. A machine whose devices cannot be read still plays by keys.
void startControllers(engine::Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log.line(std::string("Controllers cannot be read here (") + SDL_GetError() +
                 "); the keyboard plays the game");
}

} // namespace

int run() {
#if defined(__GLIBC__)
    // One heap for every thread: each thread's own would keep its freed pages apart, and the
    // game's few threads do not contend for it.
    mallopt(M_ARENA_MAX, 1);
#endif
    StderrLog log;
    SdlParts sdl;
    if (!sdl.ok) {
        log.line(std::string("VORSA could not start: ") + SDL_GetError());
        return failed;
    }
    // The display is reached first, before any thread starts, and without its table of
    // composed letters. Reaching it reads the keyboard's tables a letter at a time, which the C
    // library locks once a second thread runs (begun beside the pack's index it took 16 ms, not
    // 10); and the composed letters, most of that reading, serve a game that takes no typed
    // text nothing (3 ms without them). The window takes its own hold of the display (or says
    // why there is none) and this one is let go.
#if defined(__unix__)
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
    const bool displayReached = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;

    const auto packFolder = findPack();
    if (!packFolder) {
        log.line("VORSA could not find its data: there is no baked pack beside the program "
                 "(pack/ or ../share/vorsa/pack/). Build the game again to bake it.");
        return failed;
    }
    FolderFiles pack(*packFolder);
    std::string packError;
    // Beside the window's opening: the pack's index.
    auto indexReading =
        std::async(std::launch::async, [&] { return engine::AssetCatalog::load(pack, packError); });

    const auto userFolder = userDataFolder(log);
    if (!userFolder) {
        log.line("VORSA has nowhere to keep its settings and saves.");
        return failed;
    }
    UserFolder user(*userFolder, log);
    user.removeStaleTemporaries();

    std::string error;
    const auto window = Window::open({}, error);
    if (displayReached) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const auto assets = indexReading.get();
    if (!assets) {
        log.line("VORSA could not read its data in " + packFolder->string() + ": " + packError);
        return failed;
    }
    if (!window) {
        log.line("VORSA could not open its window: " + error);
        return failed;
    }
    const auto renderer = Renderer::create(*assets, log, error);
    if (!renderer) {
        log.line("VORSA could not draw: " + error);
        return failed;
    }
    Input input;
    // The sound device is looked for once the first picture is on screen, and taken when it
    // is ready: opening it loads the sound system's libraries, which would wait on the same
    // loader as the window's driver, and takes some 50 ms that the steps need not wait for. The
    // mixer follows what the world says is playing, so a sound begun before joins at its place.
    std::future<std::unique_ptr<Speakers>> speakersOpening;
    std::unique_ptr<Speakers> speakers;
    LocalClock clock;
    LocalStorefront store(user, log);
    DesktopDisplay display(*window, *renderer, input, user);

    engine::Services services;
    services.pack = &pack;
    services.user = &user;
    services.clock = &clock;
    services.store = &store;
    services.log = &log;
    services.display = &display;
    services.platform = buildPlatform();
    services.seed = static_cast<std::uint64_t>(SDL_GetPerformanceCounter());
    engine::World world(services, *assets);

    Pacer pacer;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT) renderer->forgetWindow();
            input.handle(event);
        }
        const auto frame = input.sample();
        if (frame.quitRequested) break;
        store.noteScreenshotKey(frame.screenshotKey);

        world.step(frame);
        // The picture is drawn for the window as it now is.
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->showIn(w, h);
        if (world.pictureReady())
            renderer->render(world.drawList());
        else
            renderer->prepare(world); // the new room's pictures, before its first is drawn
        window->present(*renderer);
        if (!speakersOpening.valid() && !speakers) {
            // The first picture is on screen.
            startControllers(log);
            speakersOpening = Speakers::openBeside(log);
#if defined(__GLIBC__)
            // What the first picture was made with is freed by now; its pages go back to the
            // system instead of staying in the game's memory.
            malloc_trim(0);
#endif
        }
        if (!speakers &&
            speakersOpening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            speakers = speakersOpening.get();
        if (speakers) speakers->follow(world.audio(), *assets);
        if (world.quitRequested()) break;

        pacer.wait(world.stepRate());
    }
    // Closing the window, or the game's own quit: the game-end event runs either way.
    world.gameEnd();
    return 0;
}

} // namespace platform
