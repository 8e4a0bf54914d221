/*
 * Defines the main menu and chapter select as row tables, with the actions their rows call and the
 * start functions of their rooms; the shared hub menu code does the input and drawing. The demons
 * setting decides whether Start opens chapter select or goes straight into the calm walk. Entering
 * chapter select clears the marathon flag, its save and the chapter to load, and startMarathon
 * sets the flag again before it enters chapter 1, so a marathon has to begin from that screen's
 * row.
 */
#include "hub/main_menu.hpp"

#include "hub/titles.hpp"

#include "chapter1/state.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/shell/rooms.hpp"
#include "assets/shell/sfx.hpp"

namespace hub {

VORSA_OBJECT(ZQ_mainMenuHANDLER);
VORSA_OBJECT(ZQ_beginHANDLER);

namespace {

/// The marathon's save; it lives only as long as the marathon.
constexpr std::string_view marathonSave = "sav_MM.csv";

bool demonsOn(const engine::World& w) { return shell::globals(w).settings.ZQ_CONFIG_DEMONS != 0; }

/// The calm walk, once it has rooms to walk in.
const shell::Mode* walkMode() {
    const auto* walk = listedMode("NDW");
    return walk && walk->entryRoom.valid() ? walk : nullptr;
}

/// With the demons switched off, the Start row leads to the calm walk instead.
bool startAvailable(const hubMenuLayout& s) { return demonsOn(s.world()) || walkMode() != nullptr; }

// The way to chapter select leaves the music playing. The calm walk stops all sound and prepares
// its globals before its entry room opens.
void start(hubMenuLayout& s) {
    auto& w = s.world();
    if (demonsOn(w)) {
        w.goTo(rm_ZQ_begin);
        return;
    }
    const auto* walk = walkMode();
    // The row is already unavailable in this case; the test keeps the pointer uses below valid if
    // start is called some other way.
    if (!walk) return;
    w.sound().stopAll();
    if (walk->initGlobals) walk->initGlobals(w);
    w.goTo(walk->entryRoom);
}

// A row's index is its cursor position. Quit is the sixth row, index 5, which quitRow in the
// header repeats for back(), so a row added above it means changing that constant too.
constexpr MenuRow mainRows[] = {
    {.highlighted = {87}, .plain = {88}, .available = startAvailable, .confirm = start},
    {.highlighted = {89},
     .plain = {90},
     .confirm =
         [](hubMenuLayout& s) {
             chapter1::ch1(s.world()).CH1_HASTREAT = 0;
             s.world().goTo(rm_CH1_training00);
         }},
    {.highlighted = {10},
     .plain = {11},
     .confirm = [](hubMenuLayout& s) { s.world().goTo(rm_ZQ_config); }},
    {.highlighted = {91},
     .plain = {92},
     .confirm =
         [](hubMenuLayout& s) {
             // The sheet is created here because the extras room's start function does not make
             // one itself.
             wipe(s.world());
             s.world().goTo(rm_ZQ_extras);
         }},
    {.highlighted = {.literal = "LANGUAGE", .japaneseLine = 234},
     .plain = {.literal = "LINGUA", .japaneseLine = 234},
     .confirm = [](hubMenuLayout& s) { s.world().goTo(rm_ZQ_languageOptions); }},
    {.highlighted = {17},
     .plain = {18},
     .hint = {94},
     .armedHint = {16},
     .armed = true,
     .confirm = [](hubMenuLayout& s) { s.world().quit(); }},
};

/// Chapter 1 in normal mode at normal speed, with the marathon's counts from nothing.
void startMarathon(hubMenuLayout& s) {
    auto& w = s.world();
    auto& g = shell::globals(w);
    // Not checked for null because the marathon row is available only while CH1 is listed, and the
    // menu does not confirm an unavailable row.
    const auto* ch1 = listedMode("CH1");
    g.SURVIVAL = 0;
    g.endings.SP_MARATHON = 1;
    g.endings.SP_MARATHONKOS = 0;
    g.endings.SP_GCB = 0;
    // Comes after the flags above are set, so that what is written holds the marathon as on and
    // its counts at zero.
    shell::ZQ_writeSP(w);
    if (ch1->initGlobals) ch1->initGlobals(w);
    // Default options leave out whatever mode or turbo was picked on chapter 1's own new game
    // screen.
    if (ch1->chooseOptions) ch1->chooseOptions(w, shell::NewGameOptions{});
    w.goTo(ch1->entryRoom);
}

void toPage(hubMenuLayout& s, engine::RoomId page) {
    s.world().goTo(page);
    wipe(s.world());
}

// Chapter select leaves armingEndsStep false, so the first confirm on the marathon row still
// refreshes the labels and the hint in that same step. cursorFrame gives chapters 2 and 3 their
// own cursor pictures; the other rows keep frame 0.
constexpr MenuRow beginRows[] = {
    {.highlighted = {35},
     .plain = {142},
     .hint = {143},
     .confirm = [](hubMenuLayout& s) { s.world().goTo(rm_ZQ_mainMenu); }},
    {.highlighted = {96}, .plain = {97}, .confirm = [](hubMenuLayout& s) { toPage(s, rm_ZQ_CH1); }},
    {.highlighted = {98},
     .plain = {99},
     .cursorFrame = 1,
     .confirm = [](hubMenuLayout& s) { toPage(s, rm_ZQ_CH2); }},
    {.highlighted = {100},
     .plain = {101},
     .cursorFrame = 2,
     .confirm = [](hubMenuLayout& s) { toPage(s, rm_ZQ_CH3); }},
    {.highlighted = {102},
     .plain = {103},
     .hint = {105},
     .armedHint = {104},
     .armed = true,
     .available = [](const hubMenuLayout&) { return listedMode("CH1") != nullptr; },
     .confirm = startMarathon},
};

const engine::RoomStart mainMenuRoom{rm_ZQ_mainMenu, [](engine::World& world) {
                                         shell::views(world);
                                         showTitle(world);
                                         world.create<shell::fadeFromBlackFAST>(0, 0);
                                         // Coming back from extras or another screen that left the
                                         // tune running does not start it over; after a chapter
                                         // has silenced it, it begins again, looped.
                                         if (!world.sound().playing(tunes_CH1_beThouMyVision))
                                             world.sound().play(tunes_CH1_beThouMyVision, true);
                                     }};

/// Opening chapter select ends any marathon: a marathon is never continued from the hub.
const engine::RoomStart chapterSelectRoom{rm_ZQ_begin, [](engine::World& world) {
                                              shell::views(world);
                                              showTitle(world);
                                              wipe(world);
                                              // Cleared before the write, so the stored state no
                                              // longer shows a marathon either. Its save file goes
                                              // next, which leaves nothing to resume.
                                              shell::globals(world).endings.SP_MARATHON = 0;
                                              shell::ZQ_writeSP(world);
                                              removeUserFile(world, marathonSave);
                                              hubState(world).CHAPTERTOLOAD = 0;
                                          }};

} // namespace

std::span<const MenuRow> ZQ_mainMenuHANDLER::rows() const { return mainRows; }

// Back does not leave the game; it puts the cursor on the quit row, which still needs its two
// confirms. backEndsStep is true here, so a confirm pressed in the same step is not read, and the
// labels and hint catch up on the next step.
void ZQ_mainMenuHANDLER::back() {
    play(sfx_menusel);
    cursor.cursor_spot = quitRow;
}

std::span<const MenuRow> ZQ_beginHANDLER::rows() const { return beginRows; }

void ZQ_beginHANDLER::back() { world().goTo(rm_ZQ_mainMenu); }

} // namespace hub
