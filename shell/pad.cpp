#include "shell/pad.hpp"

#include "shell/filters.hpp"
#include "shell/overlays.hpp"
#include "shell/state.hpp"

#include "assets/shell/sfx.hpp"
#include "assets/shell/sprites.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace shell {

VORSA_OBJECT(skipCine);
VORSA_OBJECT(skipFX);
VORSA_OBJECT(ZQ_rumbleFade);

namespace {
constexpr int faceButton(int n) { return static_cast<int>(engine::PadButton::face1) + n - 1; }

bool hatIs(const engine::World& world, std::initializer_list<int> values) {
    const int slot = globals(world).GPSLOT;
    if (slot < 0) return false;
    const int hat = world.input().padHat(slot);
    return std::find(values.begin(), values.end(), hat) != values.end();
}
} // namespace

void ZQ_GPprofile(engine::World& world, std::string_view profile) {
    auto& g = globals(world);
    if (profile == "xinput") {
        g.GP_cross = faceButton(1);
        g.GP_back = faceButton(2);
    } else if (profile == "dinput") {
        g.GP_cross = faceButton(2);
        g.GP_back = faceButton(3);
    }
}

bool ZQ_checkHatU(const engine::World& world) { return hatIs(world, {1, 3, 9}); }
bool ZQ_checkHatD(const engine::World& world) { return hatIs(world, {4, 6, 12}); }
bool ZQ_checkHatL(const engine::World& world) { return hatIs(world, {8, 9, 12}); }
bool ZQ_checkHatR(const engine::World& world) { return hatIs(world, {2, 3, 6}); }

bool padConfirmPressed(const engine::World& world) {
    const auto& g = globals(world);
    return world.input().padPressed(g.GPSLOT, g.GP_cross);
}

bool padBackPressed(const engine::World& world) {
    const auto& g = globals(world);
    return world.input().padPressed(g.GPSLOT, g.GP_back);
}

bool ZQ_skipCine(const engine::World& world) {
    const auto& g = globals(world);
    return world.input().held(engine::Key::enter) || world.input().padHeld(g.GPSLOT, g.GP_back);
}

// ---- Skipping a cinematic -------------------------------------------------------------------

cineSkipper::cineSkipper(const engine::World& world) : canSkip(ZQ_skipCine(world) ? 0 : 1) {}

void cineSkipper::step(engine::World& world) {
    const auto& g = globals(world);
    if (world.input().released(engine::Key::enter) ||
        world.input().padReleased(g.GPSLOT, g.GP_back))
        canSkip = 1;
    if (canSkip != 1) return;
    if (ZQ_skipCine(world)) {
        if (!world.exists<skipCine>()) world.create<skipCine>(36, 36);
        ++skip;
    } else {
        world.destroy<skipCine>();
        skip = 0;
    }
}

void skipCine::created() {
    depth = -9799;
    sprite = spr_skipCine;
    xscale = yscale = 6.75;
}

void skipCine::step() {
    if (t >= cineSkipper::stepsToSkip) {
        create<skipFX>(0, 0);
        destroy();
    }
    ++t;
}

void skipFX::created() {
    depth = -9800;
    play(sfx_skipFX);
}

void skipFX::step() {
    if (t > 2) destroy();
    ++t;
}

void skipFX::draw() {
    constexpr engine::Colour lightGrey = 12632256;
    const int w = world().roomWidth(), h = world().roomHeight();
    const int bars = randomInt(12, 18);
    for (int i = 0; i < bars; ++i) {
        const double bx = randomInt(0, w);
        const double by = randomInt(0, 1) == 0 ? randomInt(0, h / 4) : randomInt(h * 3 / 4, h);
        drawRect(bx, by, bx + 24, by + 12, lightGrey);
    }
}

// ---- Rumble ---------------------------------------------------------------------------------

void ZQ_rumble(engine::World& world, double strength) {
    const auto& g = globals(world);
    if (g.settings.ZQ_CONFIG_RUMBLE == 0 || g.GPSLOT < 0) return;
    if (auto* display = world.services().display) display->rumble(g.GPSLOT, strength);
}

void ZQ_rumbleFade::step() {
    if (t < length) {
        ZQ_rumble(world(), std::cos(0.15 * t));
        ++t;
    } else {
        destroy();
    }
}

void ZQ_rumbleFade::destroyed() { ZQ_rumble(world(), 0); }
void ZQ_rumbleFade::roomEnd() { ZQ_rumble(world(), 0); }

// ---- Freezing -------------------------------------------------------------------------------

void freezeWorld(engine::World& world, engine::Instance& keep) {
    world.deactivateAllBut(keep);
    ZQ_rumble(world, 0);
    world.activate<scanlines>();
    world.activate<scanlinesWhite>();
    world.activate<SCREENEFFECT>();
    world.activate<MOCK_customBG>();
}

} // namespace shell
