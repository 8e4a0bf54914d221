#pragma once
// The settings screen: fourteen rows over the hub's settings room or a paused game. Every
// change but the demons choice shows at once; saving writes and applies, leaving without saving
// reads the file again and so undoes the previews, and the defaults row restores the defaults.
// Saving and the defaults take two confirms.

#include "shell/menu.hpp"

#include "engine/object.hpp"

#include <array>
#include <string>

namespace shell {

struct configsHANDLER : engine::Object<configsHANDLER> {
    enum Row {
        backRow,
        volumeRow,
        darkScanlinesRow,
        whiteScanlinesRow,
        filterRow,
        viewModeRow,
        borderRow,
        fullScreenRow,
        windowScaleRow,
        rumbleRow,
        deadZoneRow,
        demonsRow,
        defaultsRow,
        saveRow,
        rowCount
    };
    // Cooldowns of a held direction, in steps, by what it changed.
    static constexpr int pickCooldown = 5, scaleCooldown = 10, fullScreenCooldown = 30;
    // Steps in whole units: percent for the volume and the dark scanlines, 1/2000 for the pale
    // scanlines (shown as percent of their 0.05 range), tenths for the window scale and
    // hundredths for the dead zone.
    static constexpr int whiteScanlineUnits = 2000;

    void created() override;
    void step() override;
    void draw() override;

    MenuCursor menu;
    armedConfirm confirm;
    int volume = 100, darkScanlines = 25, whiteScanlines = 40;
    int filter = 0, border = 0;
    int deadZone = 40;
    int demons = 1;
    int windowTenths = 10;
    bool fullScreenShown = true;
    /// The dead zone as the pad gave it back after the last change.
    double deadZoneShown = 0.4;
    int fullScreenWait = 0;
    bool resizePending = false;

    std::array<std::string, rowCount> labels;
    std::string hint;

private:
    void act(int direction);
    void confirmRow();
    void save();
    void leave(bool reload);
    bool inHub() const;
    bool padPresent() const;
    std::string valueText(int row) const;
    std::string hintText() const;
};

} // namespace shell
