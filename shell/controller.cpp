/*
 * Does the housekeeping that goes on in whatever room is shown: the storefront poll, the step
 * rate, screenshots and the pad in use. debugBoi takes these in turn in its step, while its pad
 * callbacks change the same GPSLOT in the shared globals. RESTARTING links the restart to the end
 * of the game: ZQ_restartGame raises it, and gameEnd reads it and lowers it again.
 */
#include "shell/controller.hpp"

#include "shell/mode.hpp"
#include "shell/notice.hpp"
#include "shell/pad.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include <fmt/format.h>

namespace shell {

VORSA_OBJECT(debugBoi);
VORSA_OBJECT(nobody);

namespace {

// The first mode in the list whose player exists and that has a say decides. One that sets its own
// rate keeps `current`; a factor of 2 gives 15 * 2 = 30. A mode whose speedFactor yields nothing
// is passed over.
double chosenStepRate(const engine::World& world, double current) {
    for (const Mode& m : modes()) {
        if (!m.player.valid() || !world.exists(m.player)) continue;
        if (m.setsOwnStepRate) return current;
        if (m.speedFactor)
            if (const auto factor = m.speedFactor(world)) return baseStepRate * *factor;
    }
    return baseStepRate;
}

/// More shots than any hand can ask for in one second.
constexpr int maxShotsASecond = 100;

void handScreenshot(engine::World& world) {
    auto* store = world.services().store;
    if (!store || !store->screenshotRequested()) return;
    world.log("Steam screenshot requested!!!");
    auto* clock = world.services().clock;
    auto* display = world.services().display;
    auto* user = world.services().user;
    if (!clock || !display) return;
    const auto now = clock->now();
    std::string name = screenshotName(now);
    // The plain name was the first shot, so copies start at 2 and end at 100. Without `user` no
    // name can be looked up, and the plain one is used.
    for (int copy = 2; user && user->occupied(name) && copy <= maxShotsASecond; ++copy)
        name = screenshotName(now, copy);
    // The loop also ends when the copies run out, so the last name is tested again before a
    // picture is written to it.
    if (user && user->occupied(name)) {
        world.log("the screenshot was not saved: every name for this second is taken");
        return;
    }
    if (!display->savePicture(name)) {
        world.log("the screenshot could not be saved");
        tellUnsaved(world, Unsaved::screenshot);
        return;
    }
    store->screenshot(user ? user->where(name) : name, display->windowWidth(),
                      display->windowHeight());
}

} // namespace

// Copy 2 of a shot taken at second 3 ends in "-3_2.png"; the numbers are not padded with zeros.
std::string screenshotName(const engine::LocalTime& t, int copy) {
    const std::string second =
        copy > 1 ? fmt::format("{}_{}", t.second, copy) : fmt::format("{}", t.second);
    return fmt::format("VORSA_{}-{}-{}-{}-{}-{}.png", t.year, t.month, t.day, t.hour, t.minute,
                       second);
}

void debugBoi::created() {
    auto& g = globals(world());
    g.STEAM_API = false;
    g.GPSLOT = -1;
    g.GP_cross = -1;
    g.GP_back = -1;
    g.RESTARTING = 0;
}

void debugBoi::step() {
    auto& w = world();
    auto& g = globals(w);
    if (w.services().platform != engine::Platform::console) ZQ_checkSteam(w);
    w.setStepRate(chosenStepRate(w, w.stepRate()));
    handScreenshot(w);
    showUntold(w);
    // With several pads the last one listed wins. With none the slot is left alone, and
    // padDisconnected is what puts it back to -1.
    for (int slot : w.input().connectedPads()) g.GPSLOT = slot;
}

void debugBoi::padConnected(int slot) {
    auto& w = world();
    auto& g = globals(w);
    g.GPSLOT = slot;
    w.input().setDeadZone(slot, g.settings.ZQ_CONFIG_DEADZONE);
    ZQ_GPprofile(w, slot >= 4 ? "dinput" : "xinput");
    w.log("Gamepad detected!");
    if (auto* display = w.services().display) w.log(display->padDescription(slot));
}

void debugBoi::padDisconnected(int) {
    world().log("No gamepad detected!");
    globals(world()).GPSLOT = -1;
}

void debugBoi::gameEnd() {
    auto& w = world();
    auto& g = globals(w);
    ZQ_rumble(w, 0);
    // A restart must leave the storefront up for the next run, so only an end without the flag
    // shuts it down.
    if (g.RESTARTING != 1)
        if (auto* store = w.services().store) store->shutdown();
    g.RESTARTING = 0;
}

void nobody::created() {
    world().setFilter({});
    destroy();
}

void ZQ_restartGame(engine::World& world) {
    globals(world).RESTARTING = 1;
    world.restart();
}

} // namespace shell
