#include "shell/settings.hpp"

#include "shell/controller.hpp"
#include "shell/filters.hpp"
#include "shell/notice.hpp"
#include "shell/overlays.hpp"
#include "shell/user_files.hpp"

#include "assets/shell/pictures.hpp"

#include <array>
#include <cmath>

namespace shell {

namespace {

constexpr Field<Settings> settingsTable[] = {
    {"ZQ_CONFIG_MASTERVOL", &Settings::ZQ_CONFIG_MASTERVOL, 0, 1},
    {"ZQ_CONFIG_SCANSOPACITY1", &Settings::ZQ_CONFIG_SCANSOPACITY1, 0, 1},
    {"ZQ_CONFIG_SCANSOPACITY2", &Settings::ZQ_CONFIG_SCANSOPACITY2, 0, 0.05},
    {"ZQ_CONFIG_SHADER", &Settings::ZQ_CONFIG_SHADER, 0, filterCount - 1},
    {"ZQ_CONFIG_DISPMODE", &Settings::ZQ_CONFIG_DISPMODE, 0, 2},
    {"ZQ_CONFIG_BG", &Settings::ZQ_CONFIG_BG, 0, borderCount - 1},
    {"ZQ_CONFIG_FULLSCRN", &Settings::ZQ_CONFIG_FULLSCRN, 0, 1},
    {"ZQ_CONFIG_WINSCALE", &Settings::ZQ_CONFIG_WINSCALE, 0.1, 1},
    {"ZQ_CONFIG_RUMBLE", &Settings::ZQ_CONFIG_RUMBLE, 0, 1},
    {"ZQ_CONFIG_DEADZONE", &Settings::ZQ_CONFIG_DEADZONE, 0.01, 0.75},
    {"ZQ_CONFIG_DEMONS", &Settings::ZQ_CONFIG_DEMONS, 0, 1},
};

// The border view looks at a region far outside every room, where the border object stands.
constexpr double borderRegion = -10000;
// The game view sits in the middle of the canvas, 312 px from either side.
constexpr double gameViewPortX = (engine::canvasWidth - gameViewWidth) / 2;
// The window keeps the shape it always had: its height is the display's width over 1.78.
constexpr double windowShape = 1.78;

} // namespace

std::span<const Field<Settings>> settingsFields() { return settingsTable; }

void ZQ_loadConfigs(engine::World& world) {
    loadLineFile(world, settingsFile, settingsFields(), globals(world).settings);
    ZQ_setConfigs(world);
}

void ZQ_writeConfigs(engine::World& world) {
    if (!writeLineFile(world, settingsFile, settingsFields(), globals(world).settings))
        tellUnsaved(world, Unsaved::settings);
}

void ZQ_setDefaultConfigs(engine::World& world) {
    globals(world).settings = Settings{};
    ZQ_writeConfigs(world);
    ZQ_setConfigs(world);
}

void ZQ_setConfigs(engine::World& world) {
    auto& g = globals(world);
    const auto& s = g.settings;
    world.sound().setMasterGain(s.ZQ_CONFIG_MASTERVOL);
    world.each<scanlines>([&](scanlines& l) { l.alpha = s.ZQ_CONFIG_SCANSOPACITY1; });
    world.each<scanlinesWhite>([&](scanlinesWhite& l) { l.alpha = s.ZQ_CONFIG_SCANSOPACITY2; });
    g.CURRENTSHADER = filterList()[static_cast<std::size_t>(s.ZQ_CONFIG_SHADER)].type;
    showFilter(world, s.ZQ_CONFIG_SHADER);
    g.VIEWMODE = s.ZQ_CONFIG_DISPMODE;
    views(world);
    world.each<MOCK_customBG>([&](MOCK_customBG& b) { b.frame = s.ZQ_CONFIG_BG; });
    auto* display = world.services().display;
    if (display) display->setFullscreen(s.ZQ_CONFIG_FULLSCRN == 1);
    if (display && !display->fullscreen()) {
        g.WINSCALE = s.ZQ_CONFIG_WINSCALE;
        scaleWindow(world);
    }
    if (g.GPSLOT >= 0) world.input().setDeadZone(g.GPSLOT, s.ZQ_CONFIG_DEADZONE);
}

void views(engine::World& world) {
    const int mode = globals(world).VIEWMODE;
    auto& border = world.view(0);
    auto& game = world.view(1);
    game = {.visible = true, .x = 0, .y = 0, .width = gameViewWidth, .height = gameViewHeight};
    if (mode == 2) {
        // Stretched over the whole window, whatever its shape.
        border.visible = false;
        game.portX = game.portY = 0;
        game.portWidth = engine::canvasWidth;
        game.portHeight = engine::canvasHeight;
        world.setFit(engine::FitMode::stretch);
        auto* display = world.services().display;
        if (display && display->fullscreen())
            display->setWindowSize(display->displayWidth(), display->displayHeight());
        return;
    }
    const auto picture = mode == 1 ? spr_TEST_customBG2 : spr_TEST_customBG1;
    world.each<MOCK_customBG>([&](MOCK_customBG& b) { b.sprite = picture; });
    border = {.visible = true,
              .x = borderRegion,
              .y = borderRegion,
              .width = engine::canvasWidth,
              .height = engine::canvasHeight};
    game.portX = gameViewPortX;
    game.portY = 0;
    game.portWidth = gameViewWidth;
    game.portHeight = gameViewHeight;
    world.setFit(engine::FitMode::fit);
}

void scaleWindow(engine::World& world) {
    auto* display = world.services().display;
    if (!display) return;
    const double scale = globals(world).WINSCALE;
    const double width = display->displayWidth();
    display->setWindowSize(static_cast<int>(std::lround(width * scale)),
                           static_cast<int>(std::lround(std::round(width / windowShape) * scale)));
}

// ---- The filter and border lists ------------------------------------------------------------

// The names are the same in both languages; "none" is the text of the no-filter and
// no-border entries.
constexpr int lineNone = 41;

std::span<const FilterEntry> filterList() {
    static const std::array<FilterEntry, filterCount> list = {{
        {engine::Type::of<chromAb>(), 42, nullptr},
        {engine::Type::of<greyscale>(), 43, nullptr},
        {engine::Type::of<grayscale>(), 44, nullptr},
        {engine::Type::of<virtualboi>(), 45, &Unlocks::UNLOCK_SHADER1},
        {engine::Type::of<manzanaII>(), 46, &Unlocks::UNLOCK_SHADER3},
        {engine::Type::of<toiletColors>(), 47, &Unlocks::UNLOCK_SHADER2},
        {engine::Type::of<invertis>(), 48, &Unlocks::UNLOCK_SHADER4},
        {engine::Type::of<nobody>(), lineNone, nullptr},
    }};
    return list;
}

bool filterAvailable(const engine::World& world, int index) {
    const auto& entry = filterList()[static_cast<std::size_t>(index)];
    return !entry.unlock || globals(world).unlocks.*entry.unlock == 1;
}

void showFilter(engine::World& world, int index) {
    world.destroy<SCREENEFFECT>();
    if (index >= 0 && index < noFilter)
        world.create(filterList()[static_cast<std::size_t>(index)].type, 0, 0, -10000);
    else
        world.setFilter({});
}

std::span<const BorderEntry> borderList() {
    static constexpr std::array<BorderEntry, borderCount> list = {{
        {54, nullptr},
        {55, nullptr},
        {56, &Unlocks::UNLOCK_CBG8},
        {57, &Unlocks::UNLOCK_CBG1},
        {58, &Unlocks::UNLOCK_CBG6},
        {59, &Unlocks::UNLOCK_CBG7},
        {60, &Unlocks::UNLOCK_CBG3},
        {61, &Unlocks::UNLOCK_CBG2},
        {62, &Unlocks::UNLOCK_CBG5},
        {63, &Unlocks::UNLOCK_CBG4},
        {64, nullptr},
        {65, nullptr},
        {66, &Unlocks::UNLOCK_CBG9},
        {lineNone, nullptr},
    }};
    return list;
}

bool borderAvailable(const engine::World& world, int index) {
    const auto& entry = borderList()[static_cast<std::size_t>(index)];
    return !entry.unlock || globals(world).unlocks.*entry.unlock == 1;
}

} // namespace shell
