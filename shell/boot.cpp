/*
 * Takes the shell from its first room to the logos or what stands in for them. The boot room loads
 * the settings, applies them to the view, window and overlays, and goes on to the loader room.
 * There ZQ_initLoad shows a listing that moves through its phases one step at a time, while the
 * records and the hub's sounds load, and then hands over to the next room. Settings, unlocks and
 * endings are shared through globals(world).
 */
#include "shell/boot.hpp"

#include "shell/controller.hpp"
#include "shell/filters.hpp"
#include "shell/language_screen.hpp"
#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"

#include "assets/shell/fonts.hpp"
#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"

#include <algorithm>

namespace shell {

VORSA_OBJECT(ZQ_initLoad);

namespace {

constexpr double fastStepRate = 60;

/// After the listing: the unlock announcement when something waits, else the logos. Rooms of
/// the hub that are not built yet are passed over.
void handOver(engine::World& world) {
    bool gone = false;
    // Asked before the platform, so a waiting announcement comes first on a console too, and
    // rm_ZQ_QMR is then not among the rooms tried.
    if (ZQ_checkNewUnlocks(world))
        gone = road::goOn(world, {road::rm_ZQ_newUnlocks, road::rm_ZQ_Kolvest, road::rm_ZQ_RK});
    else if (world.services().platform == engine::Platform::console)
        gone = road::goOn(world, {road::rm_ZQ_QMR, road::rm_ZQ_Kolvest, road::rm_ZQ_RK});
    else
        gone = road::goOn(world, {road::rm_ZQ_Kolvest, road::rm_ZQ_RK});
    if (!gone) road::afterLogos(world);
}

// The order matters: the configs are loaded before their values are copied, VIEWMODE is set before
// views() and WINSCALE before scaleWindow().
const engine::RoomStart bootRoom{rm_TEST, [](engine::World& world) {
                                     auto& g = globals(world);
                                     world.setBackground(0);
                                     ZQ_loadConfigs(world);
                                     ZQ_loadLOC(world);
                                     g.VIEWMODE = g.settings.ZQ_CONFIG_DISPMODE;
                                     views(world);
                                     g.WINSCALE = g.settings.ZQ_CONFIG_WINSCALE;
                                     scaleWindow(world);
                                     // An overlay that already exists is neither doubled nor given
                                     // the configured opacity again.
                                     if (!world.exists<scanlines>())
                                         world.create<scanlines>(0, 0).alpha =
                                             g.settings.ZQ_CONFIG_SCANSOPACITY1;
                                     if (!world.exists<scanlinesWhite>())
                                         world.create<scanlinesWhite>(0, 0).alpha =
                                             g.settings.ZQ_CONFIG_SCANSOPACITY2;
                                     if (g.CURRENTSHADER.valid() && !world.exists(g.CURRENTSHADER))
                                         world.create(g.CURRENTSHADER, 0, 0);
                                     world.goTo(rm_ZQ_initLoad);
                                     world.setStepRate(baseStepRate);
                                     g.SURVIVAL = 0;
                                 }};

const engine::RoomStart loaderRoom{rm_ZQ_initLoad, [](engine::World& world) {
                                       views(world);
                                       world.create<blackScrn>(0, 0);
                                       // Sounds already loaded mean a restart. The rate set here
                                       // lasts until ZQ_initLoad::step, which sets it anew.
                                       if (world.sound().groupLoaded(hubAudioGroup))
                                           world.setStepRate(fastStepRate);
                                   }};

const engine::RoomStart languageRoom{rm_ZQ_languageOptions,
                                     [](engine::World& world) { views(world); }};

const engine::RoomStart settingsRoom{rm_ZQ_config, [](engine::World& world) {
                                         views(world);
                                         world.create<blackScrn>(0, 0);
                                     }};

} // namespace

// Skips the listing only if all three record files load and the sounds are in. The tests stop at
// the first that fails, so later files may still be unread; runPhase reads them.
void ZQ_initLoad::created() {
    auto& w = world();
    // On the game's first start nothing is written before the listing's first picture shows.
    if (!w.sound().groupLoaded(hubAudioGroup)) holdFreshProgress(w);
    // After a restart the files are there and the hymns are loaded: no listing.
    if (ZQ_loadNotes(w) == 1 && ZQ_loadUnlocks(w) == 1 && ZQ_loadSP(w) == 1 &&
        w.sound().groupLoaded(hubAudioGroup))
        handOver(w);
    globals(w).SURVIVAL = 0;
    ZQ_loadNotes(w);
}

void ZQ_initLoad::step() {
    auto& w = world();
    const auto& gl = globals(w);
    const bool hurried =
        w.input().held(engine::Key::space) || w.input().padHeld(gl.GPSLOT, gl.GP_cross);
    // The listing counts in steps, not seconds, so the rate alone sets its pace. Set at each step,
    // it falls back as soon as the key is let go.
    w.setStepRate(hurried ? fastStepRate : baseStepRate);

    if (i == 0)
        ZQ_loadNotes(w);
    else
        makeHeldProgress(w); // the first picture is on screen
    // The number flickers at random for openingSteps steps, then settles on freeBytes. The last of
    // these steps already runs the first phase, and i stays at openingSteps from then on.
    if (i < openingSteps) {
        bytes = w.random().range(0, freeBytes);
        ++i;
    }
    if (i == openingSteps) {
        bytes = freeBytes;
        const Phase before = phase;
        runPhase();
        if (phase != before) return;
    }
    if (g >= 8) endListing();
}

// Does one step of the current phase. A load that does not answer 1 is tried again at the next
// step, with the phase unchanged and a dot added at every fifth count of j. The first two phases
// do not reset j, so the count carries over.
void ZQ_initLoad::runPhase() {
    auto& w = world();
    const auto countDots = [&](std::string& dots) {
        ++j;
        if (j % 5 == 0) dots += ".";
    };
    switch (phase) {
    case Phase::scriptures:
        line8 = "LOADING SCRIPTURES";
        countDots(dots8);
        if (ZQ_loadNotes(w) == 1) {
            dots8.clear();
            ZQ_loadUnlocks(w);
            ZQ_loadSP(w);
            phase = Phase::blessings;
        }
        break;
    case Phase::blessings:
        line9 = "LOADING BLESSINGS";
        countDots(dots9);
        if (ZQ_loadUnlocks(w) == 1) {
            dots9.clear();
            phase = Phase::hymns;
            // Started only once the unlocks are in; the next phase just polls it.
            w.sound().loadGroup(hubAudioGroup);
        }
        break;
    case Phase::hymns:
        // Shows the progress polled a step earlier.
        line10 = "LOADING HYMNS: " + std::to_string(hymnsProg) + "%";
        // The fraction is cut, not rounded: 0.375 shows as 37. The phase ends on groupLoaded, not
        // on this number.
        hymnsProg = static_cast<int>(w.sound().groupProgress(hubAudioGroup) * 100);
        if (w.sound().groupLoaded(hubAudioGroup)) {
            hymnsProg = 100;
            line10 = "LOADING HYMNS: 100%";
            phase = Phase::summoning;
        }
        break;
    case Phase::summoning:
        line11 = "SUMMONING QUORVANE";
        countDots(dots11);
        // With the one in countDots, j rises by two a step here. Entered with j at 2, the phase
        // reaches 30 after 14 steps, not 28.
        ++j;
        if (j >= 30) {
            phase = Phase::summoned;
            play(sfx_ZQ_bootup);
            j = 0;
        }
        break;
    case Phase::summoned:
        line13 = "QUORVANE SUMMONED";
        dots11.clear();
        ++j;
        if (j >= 8) {
            phase = Phase::gary;
            j = 0;
        }
        break;
    case Phase::gary:
        // Counts the steps of this last phase: draw() adds a row for each, and step() ends the
        // listing at 8.
        ++g;
        garyLine = "GARY LOVES YOU";
        break;
    }
}

void ZQ_initLoad::endListing() {
    auto& w = world();
    auto& gl = globals(w);
    // The storefront remembers endings that a lost endings file forgot.
    const auto prologue1 = ZQ_getStat(w, "STAT_CH2P_ending1");
    const auto prologue2 = ZQ_getStat(w, "STAT_CH2P_ending2");
    if (prologue1 == 1 || prologue2 >= 1) {
        gl.endings.SP_CH2P = 1;
        ZQ_writeSP(w);
    }
    // The two CH2P endings count as one: 1 + 1 + 1 + max(1, 0) is 4, and max(1, 1) still gives 4.
    const auto goodEndings = ZQ_getStat(w, "STAT_CH1_ending5") + ZQ_getStat(w, "STAT_CH2_ending1") +
                             ZQ_getStat(w, "STAT_CH3_ending2") + std::max(prologue1, prologue2);
    if (goodEndings == 4) {
        gl.unlocks.UNLOCK_SURVIVAL = 1;
        ZQ_writeUnlocks(w);
        ZQ_gimmeCheev(w, "CHEEV_ZQ_SURVIVAL");
    }
    // Comes last, so that an unlock set above is in place when handOver asks ZQ_checkNewUnlocks.
    handOver(w);
}

void ZQ_initLoad::draw() {
    constexpr engine::Colour grey = 8421504;
    constexpr double pitch = 54, left = 32;
    const double centre = world().roomWidth() / 2.0;
    const auto line = [&](int n, const std::string& text, engine::HAlign align, double at) {
        auto& t = drawText(fnt_zelda, text, at, pitch * n);
        t.halign = align;
        t.colour = grey;
    };
    const auto withDots = [](const std::string& text, const std::string& dots) {
        // An empty text means its phase has not begun, so no lone dots are drawn.
        return text.empty() ? text : text + " " + dots;
    };
    line(1, "+++ VORSA GAME PROGRAM v1.666 +++", engine::HAlign::centre, centre);
    // Three strings laid over one another read as one line of 28 letters.
    line(2, "666K RAM" + std::string(20, ' '), engine::HAlign::centre, centre);
    // Each string is padded to the same length so that centring lines them up: 8 + 20, 9 + 8 + 11
    // and 18 + 10 are all 28, the middle one when the number has eight digits.
    line(2, std::string(9, ' ') + std::to_string(bytes) + std::string(11, ' '),
         engine::HAlign::centre, centre);
    line(2, std::string(18, ' ') + "BYTES FREE", engine::HAlign::centre, centre);
    line(4, "I SAW A STAR FALL FROM HEAVEN:\nAND TO HIM WAS GIVEN THE\nKEY OF THE BOTTOMLESS PIT.",
         engine::HAlign::left, left);
    line(8, withDots(line8, dots8), engine::HAlign::left, left);
    line(9, withDots(line9, dots9), engine::HAlign::left, left);
    line(10, line10, engine::HAlign::left, left);
    line(11, withDots(line11, dots11), engine::HAlign::left, left);
    line(13, line13, engine::HAlign::left, left);
    line(14, garyLine, engine::HAlign::left, left);
    // With g at 3 this fills rows 15 to 17. From 6 on it stops at row 20, though the listing stays
    // up until g is 8.
    for (int n = 15; n <= std::min(14 + g, 20); ++n) line(n, garyLine, engine::HAlign::left, left);
}

} // namespace shell
