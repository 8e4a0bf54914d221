/*
 * Runs the prologue's rooms outside play from entry to exit. The function for a room's start
 * clears the input and creates one handler, and the handler's own timer decides when to leave:
 * step acts on its value, then endStep lowers it. The title cards lead back to play, while the
 * ending room leads to the score screen and from there to handOver. CH2P_ENDING02 must be settled
 * before the ending room starts, because it decides whether a line is spoken there and which
 * statistic the score screen records.
 */
#include "chapter2/prologue/endings.hpp"

#include "chapter2/prologue/cinematics.hpp"
#include "chapter2/prologue/figures.hpp"
#include "chapter2/prologue/john.hpp"
#include "chapter2/prologue/names.hpp"
#include "chapter2/prologue/overlays.hpp"
#include "chapter2/prologue/pause.hpp"
#include "chapter2/prologue/state.hpp"

#include "chapter2/lines.hpp"
#include "chapter2/state.hpp"

#include "kit/languages.hpp"

#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/cards.hpp"
#include "assets/chapter2/rooms.hpp"

#include <string>

namespace chapter2::prologue {

namespace {

constexpr int voicePriority = 10;

/// A title card's room: the input cleared, a black wipe, the card, and the Japanese layer with
/// Japanese text.
template <class Handler> void cardRoom(engine::World& w, std::string_view japaneseLayer) {
    shell::views(w);
    w.input().clear();
    w.create<CH2P_blackScrn>(0, 0);
    // A second handler would run a second countdown and call onward again, so one that already
    // exists is kept.
    if (!w.exists<Handler>()) w.create<Handler>(0, 0);
    if (kit::japaneseText(w))
        if (auto* layer = w.layer(japaneseLayer)) layer->visible = true;
}

/// Space, Enter, the pad's start or its confirm.
bool confirmPressed(const engine::World& w) {
    using engine::Key;
    const auto& g = shell::globals(w);
    // The cast is needed because the world is const here while input() is called on a mutable one;
    // the input is only read.
    const auto& in = const_cast<engine::World&>(w).input();
    return in.pressed(Key::space) || in.pressed(Key::enter) ||
           in.padPressed(g.GPSLOT, engine::PadButton::start) || in.padPressed(g.GPSLOT, g.GP_cross);
}

// When first finds no John this does nothing, so the card still moves on.
void showAndFree(engine::World& w) {
    if (auto* john = w.first<CH2P_john>()) {
        john->alpha = 1;
        john->canmove = 1;
    }
}

void stopPad(engine::World& w) { shell::ZQ_rumble(w, 0); }

} // namespace

// ---- The title cards -------------------------------------------------------------------------

void CH2P_cardHANDLER::created() { frameSpeed = 0; }

// The timer starts at 45 and drops after each step, so the 46th step is the one that reads 0.
// Later steps read negative values, which keeps onward to a single call.
void CH2P_cardHANDLER::step() {
    if (timer == 0) onward();
}

void CH2P_cardHANDLER::draw() {
    drawSelf();
    if (kit::japaneseText(world())) drawSprite(japanese(), 0, 0, 0);
}

engine::SpriteId CH2P_deathAwaitsHANDLER::japanese() const { return bg_CH2JP_deathAwaits; }
void CH2P_deathAwaitsHANDLER::created() {
    sprite = spr_CH2P_deathAwaits;
    CH2P_cardHANDLER::created();
}
void CH2P_deathAwaitsHANDLER::onward() {
    auto& w = world();
    showAndFree(w);
    w.goTo(rm_CH2P_churchEntrance);
    w.create<CH2P_blackScrn>(0, 0);
}

engine::SpriteId CH2P_darknessSurroundsTheeHANDLER::japanese() const {
    return bg_CH2JP_darknessSurroundsThee;
}
void CH2P_darknessSurroundsTheeHANDLER::created() {
    sprite = spr_CH2_darknessSurroundsThee;
    CH2P_cardHANDLER::created();
}
void CH2P_darknessSurroundsTheeHANDLER::onward() {
    auto& w = world();
    showAndFree(w);
    w.goTo(rm_CH2P_basement);
    ch2p(w).CH2P_ENTERBASEMENT = 1;
    w.create<CH2P_blackScrn>(0, 0);
}

// ---- The ending's room -----------------------------------------------------------------------

namespace {

constexpr int johnsLastWords = 122;

void endingRoom(engine::World& w) {
    shell::views(w);
    w.input().clear();
    w.create<CH2P_plainBlack>(0, 0);
    // Deactivated rather than destroyed, John stays in the world until handOver wakes and removes
    // him.
    w.deactivate<CH2P_john>();
    // CH2P_ENDING02 is still 0 when the witch's timer in rm_CH2P_notRoom led here without the
    // other ending being reached; only then is the line spoken.
    if (ch2p(w).CH2P_ENDING02 == 0) w.sound().play(voice(w, johnsLastWords), false, voicePriority);
    w.each<CH2P_wretch>([](CH2P_wretch& wretch) { wretch.alpha = 0; });
    if (!w.exists<CH2P_demoEnding01HANDLER>()) w.create<CH2P_demoEnding01HANDLER>(0, 0);
}

} // namespace

// The timer starts at 24 and runs on below zero. At 15 steps a second the black cover goes after
// 24 steps, or 1.6 seconds, and the room is left at -45, which is 69 steps or 4.6 seconds in.
void CH2P_demoEnding01HANDLER::step() {
    auto& w = world();
    // With no player the step rate is the hub's.
    w.setStepRate(15);
    constexpr double underTheWords = 0.75;
    // The strength is set anew on each step, so the pad falls still as soon as the line ends, and
    // stays still if it was not started.
    shell::ZQ_rumble(w, w.sound().playing(voice(w, johnsLastWords)) ? underTheWords : 0);
    if (ending01timer == 0) w.destroy<CH2P_plainBlack>();
    constexpr int onward = -45;
    if (ending01timer == onward) {
        auto& g = shell::globals(w);
        // Set before ZQ_writeSP, which would otherwise write the old value.
        g.endings.SP_CH2P = 1;
        shell::ZQ_writeSP(w);
        w.goTo(rm_CH2P_vorsa2Title);
        stopPad(w);
    }
}

// ---- The end screen ------------------------------------------------------------------------

void CH2P_vorsa2TitleHANDLER::created() {
    auto& w = world();
    holdPicture(*this, spr_CH2P_vorsa2Title);
    constexpr int musicPriority = 2;
    w.sound().play(tunes_haunter, false, musicPriority);
    shell::ZQ_gimmeCheev(w, "CHEEV_CH2P_anyEnding");
    auto& g = shell::globals(w);
    g.unlocks.UNLOCK_CBG4 = 1;
    shell::ZQ_writeUnlocks(w);
    // Without STEAM_API only the ending statistics are skipped, so the unlock has to be written
    // above this line.
    if (!g.STEAM_API) return;
    const bool second = ch2p(w).CH2P_ENDING02 == 1;
    shell::ZQ_recordEndingStat(w, {.endingStat = second ? "STAT_CH2P_ending2" : "STAT_CH2P_ending1",
                                   .countStat = "STAT_CH2P_endings",
                                   .allEndingsCheev = "CHEEV_CH2P_allEndings",
                                   .endings = 2});
}

// titleTimer runs down from 30. The voice comes at -75, 105 steps in, and a confirm first counts
// at -159, 189 steps in, or 12.6 seconds at 15 steps a second.
void CH2P_vorsa2TitleHANDLER::step() {
    auto& w = world();
    w.setStepRate(15);
    if (titleTimer >= 0) return;
    if (titleTimer == voiceAt) {
        // Silence comes before the line, since the same call made afterwards would cut the line
        // off too.
        w.sound().stopAll();
        constexpr int theLastWord = 115;
        constexpr double quiet = 0.6;
        w.sound().setGain(w.sound().play(voice(w, theLastWord), false, voicePriority), quiet);
    }
    // The rest runs once for each accepted confirm. A full score therefore passes here at least
    // twice: once to open the picture and once to leave.
    if (titleTimer >= confirmBelow || !confirmPressed(w)) return;
    const int score = ch2p(w).CH2P_CURRENTSCORE;
    // The best score lives only in the storefront, and only ever rises.
    if (score > shell::ZQ_getStat(w, "STAT_CH2P_score"))
        shell::ZQ_setStat(w, "STAT_CH2P_score", score);
    if (score < topScore) {
        handOver(w);
        return;
    }
    const auto* picture = w.first<CH2P_CL_topScore>();
    if (!picture) {
        // The statistic is read back after the write above, so the achievement follows the stored
        // best and not this run's score alone.
        if (shell::ZQ_getStat(w, "STAT_CH2P_score") >= topScore)
            shell::ZQ_gimmeCheev(w, "CHEEV_CH2P_topScore");
        shell::globals(w).unlocks.UNLOCK_CBG5 = 1;
        shell::ZQ_writeUnlocks(w);
        w.input().clear();
        w.create<CH2P_CL_topScore>(w.roomWidth() / 2, w.roomHeight() / 2);
        return;
    }
    constexpr int shownLongEnough = 30;
    // A confirm while the picture's counter is 30 or less does nothing; from 31 on it hands over.
    if (picture->counter > shownLongEnough) handOver(w);
}

// In the step that reads -159, endStep leaves -160, and -160 + 1 = -159 is below -158, so the
// score is drawn. One step earlier, -159 + 1 = -158 still returns.
void CH2P_vorsa2TitleHANDLER::draw() {
    auto& w = world();
    drawSelf();
    // The score shows from the step that first takes a confirm: the step read the timer before
    // this step's end counted it down.
    if (titleTimer + 1 >= confirmBelow) return;
    auto& text = drawText(shell::textFont(w), scoreLine(w), w.roomWidth() / 2.0, scoreY);
    text.halign = engine::HAlign::centre;
    text.colour = engine::white;
}

void handOver(engine::World& w) {
    // Deactivated by the ending's room, John and his aura would come back with chapter 2's
    // first wake of the world.
    w.activate<CH2P_john>();
    w.activate<CH2P_holy>();
    w.activate<CH2P_wretch>();
    w.destroy<CH2P_john>();
    w.destroy<CH2P_holy>();
    w.destroy<CH2P_wretch>();
    w.sound().stopAll();
    w.input().clear();
    // The save is looked for first, so a run without one is handed over all the same.
    if (shell::userFileExists(w, saveFile)) w.services().user->remove(saveFile);
    CH2_initGlobals(w);
    w.goTo(rm_CH2_gameStart);
}

namespace {

const engine::RoomStart deathAwaitsRoom{
    rm_CH2P_deathAwaits,
    [](engine::World& w) { cardRoom<CH2P_deathAwaitsHANDLER>(w, "LYR_BG_JP_DEATHAWAITS"); }};
const engine::RoomStart darknessRoom{
    rm_CH2P_darknessSurroundsThee,
    [](engine::World& w) { cardRoom<CH2P_darknessSurroundsTheeHANDLER>(w, "LYR_BG_JP_DARKNESS"); }};
const engine::RoomStart endingRoomStart{rm_CH2P_demoEnding01, &endingRoom};
const engine::RoomStart titleRoom{rm_CH2P_vorsa2Title, [](engine::World& w) {
                                      shell::views(w);
                                      w.input().clear();
                                      stopPad(w);
                                      if (!w.exists<CH2P_vorsa2TitleHANDLER>())
                                          w.create<CH2P_vorsa2TitleHANDLER>(0, 0);
                                  }};

} // namespace

VORSA_OBJECT(CH2P_cardHANDLER);
VORSA_OBJECT(CH2P_deathAwaitsHANDLER);
VORSA_OBJECT(CH2P_darknessSurroundsTheeHANDLER);
VORSA_OBJECT(CH2P_demoEnding01HANDLER);
VORSA_OBJECT(CH2P_vorsa2TitleHANDLER);

} // namespace chapter2::prologue
