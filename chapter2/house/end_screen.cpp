/*
 * Shows the title of the ending just reached, records it, and waits for confirm to leave. The
 * number in CH2_ENDING steers it all: creation writes the save, unlock and statistics from it, and
 * drawing looks it up again for the titles. A number outside 1 to 3 records and draws nothing, yet
 * confirm still leaves the room. Leaving first destroys the chapter's remaining objects, then goes
 * on to chapter 3 in a marathon or back to the hub.
 */
#include "chapter2/house/end_screen.hpp"

#include "chapter2/house/endings.hpp"
#include "chapter2/john.hpp"
#include "chapter2/overlays.hpp"
#include "chapter2/state.hpp"

#include "kit/lore_note.hpp"

#include "shell/mode.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/text.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter2/rooms.hpp"

#include <array>
#include <string_view>

namespace chapter2 {

namespace {

constexpr engine::Colour yellow = 65535, grey = 8421504, darkRed = 128, white = 16777215;

// The numbers step by two because each title's subtitle is the text after it: ending 2 uses 209
// and 210.
constexpr std::array<EndingTitle, 3> titles{{{207, yellow}, {209, grey}, {211, darkRed}}};
constexpr std::array<std::string_view, 3> endingStats{"STAT_CH2_ending1", "STAT_CH2_ending2",
                                                      "STAT_CH2_ending3"};

// Numbers other than 1 and 2 all land on the third flag, so the ending must be checked before the
// call, as created() does through endingTitle.
int& seenFlag(shell::Endings& e, int ending) {
    switch (ending) {
    case 1:
        return e.SP_CH2E1;
    case 2:
        return e.SP_CH2E2;
    default:
        return e.SP_CH2E3;
    }
}

/// Nothing of the chapter goes on past its end screen: not into chapter 3, and not into the
/// announcement, which would otherwise run at the chapter's speed.
void removeTravellers(engine::World& w) {
    w.destroyWithInactive<CH2_john>();
    w.destroyWithInactive<CH2_holy>();
    w.destroyWithInactive<CH2_endingSkipper>();
}

void quietForTheHub(engine::World& w) {
    w.sound().stopAll();
    w.input().clear();
}

const engine::RoomStart gameOverRoom{rm_CH2_gameOver, [](engine::World& w) {
                                         shell::views(w);
                                         // Earlier input is dropped because a single confirm read
                                         // in step() leaves this screen.
                                         w.input().clear();
                                         w.create<CH2_fadeFromBlack>(0, 0);
                                         w.destroy<CH2_endingSkipper>();
                                     }};

} // namespace

const EndingTitle* endingTitle(int ending) {
    // The range is tested before the subtraction: 0 would otherwise become a huge unsigned index.
    // Ending 3 reads entry 2.
    if (ending < 1 || ending > static_cast<int>(titles.size())) return nullptr;
    return &titles[static_cast<std::size_t>(ending - 1)];
}

void CH2_gameOver::created() {
    auto& w = world();
    auto& g = shell::globals(w);
    const int ending = ch2(w).CH2_ENDING;
    if (!endingTitle(ending)) return;
    // This count and the seen flag are both changed before ZQ_writeSP is called, so that the write
    // comes after them.
    if (ending == 1 && g.endings.SP_MARATHON == 1 && g.endings.SP_MARATHONKOS == 0)
        ++g.endings.SP_GCB;
    seenFlag(g.endings, ending) = 1;
    w.log(ending == 1   ? "Writing CH2 Ending 1 to file..."
          : ending == 2 ? "Writing CH2 Ending 2 to file..."
                        : "Writing CH2 Ending 3 to file...");
    shell::ZQ_writeSP(w);
    // The prologue's unlock does not hang on this test alone: the ways here in endings.cpp have
    // already called CH2_openPrologue.
    if (!g.STEAM_API) return;
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2_anyEnding");
    g.unlocks.UNLOCK_CH2P = 1;
    shell::ZQ_writeUnlocks(w);
    shell::ZQ_recordEndingStat(w, {.endingStat = endingStats[static_cast<std::size_t>(ending - 1)],
                                   .countStat = "STAT_CH2_endings",
                                   .allEndingsCheev = "CHEEV_CH2_allEndings",
                                   .endings = 3});
}

void CH2_gameOver::leave() {
    auto& w = world();
    removeTravellers(w);
    // If chapter 3 is not listed, even a marathon falls through to the hub.
    const shell::Mode* next = shell::listedMode("CH3");
    if (shell::globals(w).endings.SP_MARATHON == 1 && next) {
        // Straight on into chapter 3, from its first day.
        w.sound().stopAll();
        if (next->chooseOptions) next->chooseOptions(w, {.gameMode = 0, .turbo = 1, .needles = 1});
        if (next->initGlobals) next->initGlobals(w);
        w.goTo(next->entryRoom);
        return;
    }
    shell::ZQ_returnToHub(w, &quietForTheHub);
}

void CH2_gameOver::step() {
    if (kit::readReaderInput(world()).confirm) leave();
}

void CH2_gameOver::draw() {
    auto& w = world();
    const auto* t = endingTitle(ch2(w).CH2_ENDING);
    if (!t) return;
    const auto font = shell::textFont(w);
    const double mid = w.roomWidth() / 2.0;
    // This follows the text language, while the drives choose their timeline by the voice
    // language.
    if (shell::globals(w).languages.ZQ_TEXTLANGUAGE == shell::japanese)
        drawSprite(bg_JP_endOfChapter, 0, 0, 0);
    const auto line = [&](int n, double atY, engine::Colour ink) {
        auto& text = drawText(font, shell::lineBreaks(shell::LOC_gimmeUIText(w, n)), mid, atY);
        text.halign = engine::HAlign::centre;
        text.colour = ink;
    };
    // Ending 3, for example, puts text 211 in dark red at 480 and text 212 in white at 550.
    line(t->title, titleY, t->colour);
    line(t->title + 1, subtitleY, white);
}

VORSA_OBJECT(CH2_gameOver);

} // namespace chapter2
