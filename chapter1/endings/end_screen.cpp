/*
 * Runs the end screen in two phases kept in epilogue: 0 shows the title, 1 the scrolling text.
 * Creation reads CH1_ENDING, saves the ending as seen and joins the texts; the step then takes the
 * confirm presses, the first granting the rewards and opening the text, a later one at its foot
 * leaving. Where leaving goes depends on the marathon flag: chapter 2 if it is listed, otherwise
 * the hub. An ending without a card records and draws nothing, and the step returns to the hub.
 */
#include "chapter1/endings/end_screen.hpp"

#include "chapter1/endings/scenes.hpp"
#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/grid.hpp"
#include "chapter1/woods/twins.hpp"

#include "kit/lore_note.hpp"

#include "shell/controller.hpp"
#include "shell/mode.hpp"
#include "shell/pad.hpp"
#include "shell/progress.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/text.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/pictures.hpp"
#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

// Red is in the low byte: 128 is 0x000080, a half-strength red, and 0x00FFFF is red plus green.
constexpr engine::Colour darkRed = 128, yellow = 0x00FFFF, grey = 0x808080, darkGrey = 0x404040,
                         white = 0xFFFFFF;

// Rows stand in ending order, since endingCard indexes by ending - 1 and draw finds the text by
// SP_flag - 1. Title numbers go up in twos because each title's second line is the next UI text.
// Ending 5 alone joins two notes, 26 and 27.
constexpr std::array<EndingCard, 5> cards{{
    {1, 21, 22, 70, 59, 216, darkRed, grey},
    {2, 23, 23, 39, 38, 218, darkRed, grey},
    {3, 24, 24, 32, 32, 220, darkRed, darkRed},
    {4, 25, 25, 46, 34, 222, darkRed, grey},
    {5, 26, 27, 61, 46, 224, yellow, grey},
}};

constexpr int endingMike = 5, endingFox = 3;
constexpr int flashlightMode = 1, lanternMode = 2;
constexpr int flashlightLine = 226, lanternLine = 227;
constexpr double titleY = 480, subtitleY = 550, modeY = 1024;
constexpr double fadeOutMs = 5000;
constexpr double bonusPriority = 10;
constexpr double pitchFall = 0.01;
/// The background layer of the room: the end card.
constexpr std::string_view cardLayer = "picture";
/// What chapter 2's prologue saves; a marathon starts chapter 2 without it.
constexpr std::string_view prologueSave = "sav_CH2P.csv";

// Any number outside 1 to 4 lands on ending 5's flag, so callers must check the ending first, as
// created does through its card.
int& seenFlag(shell::Endings& e, int ending) {
    switch (ending) {
    case 1:
        return e.SP_CH1E1;
    case 2:
        return e.SP_CH1E2;
    case 3:
        return e.SP_CH1E3;
    case 4:
        return e.SP_CH1E4;
    default:
        return e.SP_CH1E5;
    }
}

const shell::Mode* listedMode(std::string_view prefix) {
    for (const auto& m : shell::modes())
        if (m.prefix == prefix) return &m;
    return nullptr;
}

/// What the end screen leaves behind when it restarts the game for the hub.
void quietForTheHub(engine::World& w) {
    // The end screen may have faded these two sounds to nothing, so their gain is put back to 1,
    // after the stop so that neither is heard swelling up again.
    w.sound().stopAll();
    w.sound().setGain(tunes_CH1_twilightZoneFULL, 1);
    w.sound().setGain(sfx_CH1_cop, 1);
    w.input().clear();
}

} // namespace

const EndingCard* endingCard(int ending) {
    // Ending 0 or 6 gives null here, before the subtraction could index outside the table.
    if (ending < 1 || ending > static_cast<int>(cards.size())) return nullptr;
    return &cards[static_cast<std::size_t>(ending - 1)];
}

// The list is kept by hand: an object of this chapter that persists between rooms has to be named
// here, or it would follow the player into chapter 2.
void removeChapter1Travellers(engine::World& w) {
    w.destroyWithInactive<CH1_john>();
    w.destroyWithInactive<CH1_holy>();
    w.destroyWithInactive<CH1_lightOverlay>();
    w.destroyWithInactive<CH1_woodsnavHANDLER>();
    w.destroyWithInactive<CH1_ENDDEMO_woodsnavHANDLER>();
    w.destroyWithInactive<CH1_woodsTimer>();
    w.destroyWithInactive<CH1_runningBoy>();
    w.destroyWithInactive<CH1_runningBoy1>();
    w.destroyWithInactive<CH1_endingSkipper>();
}

void CH1_gameOver::created() {
    auto& w = world();
    auto& s = w.sound();
    auto& g = shell::globals(w);
    const int ending = ch1(w).CH1_ENDING;
    depth = 0;
    if (s.playing(sfx_CH1_cop)) s.setGain(sfx_CH1_cop, 0, fadeOutMs);
    if (s.playing(tunes_CH1_twilightZoneFULL) && ending != endingMike) {
        s.setGain(tunes_CH1_twilightZoneFULL, 0, fadeOutMs);
        // The wind-down in step starts from the pitch now playing, so there is no audible jump.
        pitch = s.pitch(tunes_CH1_twilightZoneFULL);
    }
    epilogue = 0;
    scroll = 0;
    bonusBGM = bonusAfter;

    // No ending was chosen: there is nothing to record, and the step hands back to the hub.
    const EndingCard* card = endingCard(ending);
    if (card) {
        // The line count comes from the table and is not measured from the text, so a change to an
        // epilogue's length needs its count changed too. Every language but Japanese uses the
        // English count.
        lines = g.languages.ZQ_TEXTLANGUAGE == shell::japanese ? card->linesJapanese
                                                               : card->linesEnglish;
        // Counted before ZQ_writeSP, so that this and the seen flag go out in the same save.
        if (ending == endingMike && g.endings.SP_MARATHON == 1 && g.endings.SP_MARATHONKOS == 0)
            ++g.endings.SP_GCB;
        seenFlag(g.endings, ending) = 1;
        shell::ZQ_writeSP(w);
    }

    for (std::size_t i = 0; i < cards.size(); ++i) {
        epilogues[i].clear();
        for (int n = cards[i].firstNote; n <= cards[i].lastNote; ++n)
            epilogues[i] += shell::LOC_gimmeNoteText(w, shell::textChapter1, n);
    }
}

// Needs an ending from 1 to 5, because ending - 1 indexes the stat names; step has checked that
// already. Setting epilogue to 1 at the end keeps it from running twice on one screen.
void CH1_gameOver::firstConfirm() {
    auto& w = world();
    auto& g = shell::globals(w);
    const int ending = ch1(w).CH1_ENDING;
    const int mode = ch1(w).CH1_GAMEMODE;
    shell::ZQ_gimmeCheev(w, "CHEEV_CH1_anyEnd");
    g.unlocks.UNLOCK_CH1MODES = 1;
    shell::ZQ_writeUnlocks(w);
    if (mode == flashlightMode || mode == lanternMode) {
        g.unlocks.UNLOCK_SHADER4 = 1;
        shell::ZQ_writeUnlocks(w);
    }
    if (mode == flashlightMode) shell::ZQ_gimmeCheev(w, "CHEEV_CH1_flashlight");
    if (mode == lanternMode) shell::ZQ_gimmeCheev(w, "CHEEV_CH1_lantern");
    static constexpr std::array<std::string_view, 5> endingStats{
        "STAT_CH1_ending1", "STAT_CH1_ending2", "STAT_CH1_ending3", "STAT_CH1_ending4",
        "STAT_CH1_ending5"};
    if (g.STEAM_API)
        shell::ZQ_recordEndingStat(w,
                                   {.endingStat = endingStats[static_cast<std::size_t>(ending - 1)],
                                    .countStat = "STAT_CH1_endings",
                                    .allEndingsCheev = "CHEEV_CH1_allEndings",
                                    .endings = 5});
    epilogue = 1;
}

void CH1_gameOver::leave() {
    auto& w = world();
    const shell::Mode* next = listedMode("CH2");
    // With no CH2 mode listed, even a marathon falls through to the hub.
    if (shell::globals(w).endings.SP_MARATHON == 1 && next) {
        // Straight on into chapter 2, at its own beginning: nothing of this chapter comes along.
        removeChapter1Travellers(w);
        w.sound().stopAll();
        if (shell::userFileExists(w, prologueSave)) w.services().user->remove(prologueSave);
        // Options are chosen after the globals are set up, so the set-up cannot overwrite them.
        // Either hook may be null.
        if (next->initGlobals) next->initGlobals(w);
        if (next->chooseOptions) next->chooseOptions(w, {.gameMode = 0, .turbo = 1});
        w.goTo(next->entryRoom);
        if (!next->audioGroup.empty()) w.sound().loadGroup(next->audioGroup);
        return;
    }
    shell::ZQ_returnToHub(w, &quietForTheHub);
}

void CH1_gameOver::step() {
    auto& w = world();
    const int ending = ch1(w).CH1_ENDING;
    if (!endingCard(ending)) {
        shell::ZQ_returnToHub(w, &quietForTheHub);
        return;
    }

    const auto in = kit::readReaderInput(w);
    if (in.confirm) {
        // Tested before the first confirm, so one press cannot both open the text and leave it.
        // With 20 lines on screen, ending 3's 32 lines are at their end from scroll 12.
        if (epilogue == 1 && atEnd()) {
            leave();
            return;
        }
        const auto* fade = first<CH1_fadeFromBlack>();
        // A press while the fade still covers the title is ignored.
        if (epilogue == 0 && (!fade || fade->alpha <= 0)) firstConfirm();
    }

    auto* card = w.layer(cardLayer);
    if (epilogue == 1) {
        if (card) card->visible = false;
        // Lower depths are drawn on top: the text covers the room but stays under the fade at
        // -9000.
        depth = -7500;
        kit::scrollReader(w, in, scroll, lines, window);
    } else {
        if (card) card->visible = true;
        depth = 0;
    }

    // After the fox the music winds down to nothing.
    if (ending == endingFox && w.sound().playing(tunes_CH1_twilightZoneFULL)) {
        // From a pitch of 1 this takes about a hundred steps. At zero the music is stopped instead
        // of being given a pitch of nothing, and the block then no longer runs.
        pitch -= pitchFall;
        if (pitch <= 0)
            w.sound().stop(tunes_CH1_twilightZoneFULL);
        else
            w.sound().setPitch(tunes_CH1_twilightZoneFULL, pitch);
    }

    if (bonusBGM > 0) {
        --bonusBGM;
    } else if (bonusBGM == 0) {
        // After 900 steps of counting down, -1 marks the wait as over, so the bonus tune starts at
        // most once.
        bonusBGM = -1;
        if (ending == endingFox) w.sound().play(tunes_CH1_enochian, false, bonusPriority);
    }
}

void CH1_gameOver::draw() {
    auto& w = world();
    const auto* card = endingCard(ch1(w).CH1_ENDING);
    if (!card) return;
    const auto& g = shell::globals(w);
    const auto font = shell::textFont(w);
    const double W = w.roomWidth();
    if (epilogue == 0) {
        if (g.languages.ZQ_TEXTLANGUAGE == shell::japanese) drawSprite(bg_JP_endOfChapter, 0, 0, 0);
        const auto title = [&](int line, double atY, engine::Colour ink) {
            auto& t =
                drawText(font, shell::lineBreaks(shell::LOC_gimmeUIText(w, line)), W / 2, atY);
            t.halign = engine::HAlign::centre;
            t.colour = ink;
        };
        title(card->title, titleY, card->titleColour);
        title(card->title + 1, subtitleY, white);
        const int mode = ch1(w).CH1_GAMEMODE;
        if (mode == flashlightMode) title(flashlightLine, modeY, darkGrey);
        if (mode == lanternMode) title(lanternLine, modeY, darkGrey);
        return;
    }
    kit::NotePage page;
    page.lines = lines;
    page.loreText = epilogues[static_cast<std::size_t>(card->SP_flag - 1)];
    page.textColour = card->epilogueColour;
    kit::drawNotePage(*this, page, scroll, atEnd());
}

namespace {
const engine::RoomStart gameOverRoom{rm_CH1_gameOver, [](engine::World& w) {
                                         shell::views(w);
                                         // Drops input left from the scene before, such as the
                                         // held skip, so it does not act on this screen.
                                         w.input().clear();
                                         w.create<CH1_fadeFromBlack>(0, 0, -9000);
                                     }};
} // namespace

VORSA_OBJECT(CH1_gameOver);

} // namespace chapter1
