/*
 * Runs the extras menu and the credits scroll. The menu is a table of rows that the shared hub
 * menu code steps and draws, with functions here for the row actions, while the credits object
 * counts steps and leaves by itself when the count reaches its length. The credits serve two
 * rooms, and the current room decides both whether back works and where the end leads. The rooms
 * share one tune: extras starts it if it is silent, and the credits room reached from extras stops
 * it and plays its own.
 */
#include "hub/extras.hpp"
#include "engine/assets.hpp"

#include "hub/titles.hpp"

#include "shell/controller.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/hub/rooms.hpp"
#include "assets/hub/tunes.hpp"
#include "assets/shell/fonts.hpp"

namespace hub {

VORSA_OBJECT(ZQ_EXTRASHANDLER);
VORSA_OBJECT(ZQ_credits);

namespace {

constexpr double extrasMusicGain = 0.6;
/// The credits are the same words in both languages, one entry a line.
constexpr std::string_view creditsFile = "ZQ_CREDITS.csv";
constexpr engine::Colour creditsGrey = 8421504;
/// The chapter-1 sounds are let go when the player is back among the extras.
constexpr std::string_view chapter1Group = "CH1";

// Both tests matter: openSurvival uses the listed mode without a null check, and relies on the
// menu refusing a confirm on a row whose `available` returns false.
bool survivalOpen(const hubMenuLayout& s) {
    return shell::globals(s.world()).unlocks.UNLOCK_SURVIVAL != 0 && listedMode("SURV");
}

/// The survival launcher comes with the survival mode; its records are its own to prepare.
void openSurvival(hubMenuLayout& s) {
    auto& w = s.world();
    const auto* survival = listedMode("SURV");
    if (survival->initGlobals) survival->initGlobals(w);
    wipe(w);
    w.goTo(survival->entryRoom);
}

// The cursor position is the index into this table, so survivalRow in the header (1, the second
// row) has to follow any change of order.
constexpr MenuRow extrasRows[] = {
    {.highlighted = {35},
     .plain = {142},
     .hint = {143},
     .confirm = [](hubMenuLayout& s) { s.back(); }},
    {.highlighted = {144},
     .plain = {145},
     .hint = {146},
     .lockedHint = {147},
     .available = survivalOpen,
     .confirm = openSurvival},
    // Kept from an earlier plan for the extras: it shows, and does nothing.
    {.highlighted = {148},
     .plain = {149},
     .hint = {150},
     .available = [](const hubMenuLayout&) { return false; }},
    {.highlighted = {151},
     .plain = {152},
     .confirm =
         [](hubMenuLayout& s) {
             s.world().sound().stopAll();
             s.world().goTo(rm_CH1_intro);
         }},
    {.highlighted = {153},
     .plain = {154},
     .confirm =
         [](hubMenuLayout& s) {
             s.world().sound().stopAll();
             s.world().goTo(rm_ZQ_credits);
         }},
};

const engine::RoomStart extrasRoom{rm_ZQ_extras, [](engine::World& world) {
                                       shell::views(world);
                                       showTitle(world);
                                       auto& sound = world.sound();
                                       // A tune still playing from the main menu is left to run on
                                       // without a restart. The gain is set just when the tune
                                       // starts here, so a tune carried over keeps the gain it
                                       // had.
                                       if (!sound.playing(tunes_CH1_beThouMyVision)) {
                                           sound.play(tunes_CH1_beThouMyVision, true);
                                           sound.setGain(tunes_CH1_beThouMyVision, extrasMusicGain);
                                       }
                                       if (sound.groupLoaded(chapter1Group))
                                           sound.unloadGroup(chapter1Group);
                                   }};

const engine::RoomStart creditsRoom{rm_ZQ_credits, [](engine::World& world) {
                                        shell::views(world);
                                        // Stopping the menu tune means that extras finds it silent
                                        // on return and starts it afresh at its own gain.
                                        world.sound().stop(tunes_CH1_beThouMyVision);
                                        world.sound().play(bgm_CH3_unused1);
                                    }};

const engine::RoomStart lastCreditsRoom{rm_ZQ_credits2,
                                        [](engine::World& world) { shell::views(world); }};

} // namespace

std::span<const MenuRow> ZQ_EXTRASHANDLER::rows() const { return extrasRows; }

void ZQ_EXTRASHANDLER::back() {
    wipe(world());
    world().goTo(rm_ZQ_mainMenu);
}

void ZQ_credits::created() {
    auto& w = world();
    // Chosen once, from the room the object is created in: the credits after chapter 3 go on to
    // the unlocks, the others return to extras.
    nextRoom = w.room() == rm_ZQ_credits2 ? shell::road::rm_ZQ_newUnlocks2 : rm_ZQ_extras;
    credits.clear();
    // If the file is not found the text stays empty, but the room still ends on time because the
    // end depends on the step count and not on the text.
    if (const auto* text = w.assets().textNamed(creditsFile))
        for (const auto& line : text->lines) credits += line + "\n";
    setVspeed(-rise);
}

void ZQ_credits::step() {
    auto& w = world();
    const auto& in = w.input();
    const auto& g = shell::globals(w);
    const bool afterChapter3 = w.room() == rm_ZQ_credits2;
    const bool skipping = in.held(engine::Key::space) || in.held(engine::Key::enter) ||
                          in.padHeld(g.GPSLOT, g.GP_cross);
    const bool back = in.pressed(engine::Key::escape) || in.padPressed(g.GPSLOT, g.GP_back);
    // Back does nothing in the credits after chapter 3. Elsewhere t becomes 2563, the increment
    // below makes it 2564, and the following step reaches 2565 and leaves.
    if (back && !afterChapter3) t = backLeaves;
    // Set anew on each step, so letting go of the key brings the base rate back on the next one.
    // The count and the scroll both go by steps, so hurrying keeps them together.
    w.setStepRate(skipping ? hurriedStepRate : shell::baseStepRate);
    ++t;
    // Equality makes the ending run on the step that reaches the length, not again on later steps
    // as the count goes on.
    if (t != length) return;

    w.sound().stop(bgm_CH3_unused1);
    wipe(w);
    // There are three ways out: back to extras, on to the unlocks room when ZQ_checkNewUnlocks
    // reports something, or a restart of the game after sounds and input are cleared.
    if (!afterChapter3) {
        w.goTo(nextRoom);
    } else if (shell::ZQ_checkNewUnlocks(w)) {
        w.goTo(nextRoom);
    } else {
        w.sound().stopAll();
        w.input().clear();
        shell::ZQ_restartGame(w);
    }
}

void ZQ_credits::draw() {
    auto& text = drawText(fnt_zelda, credits, x, y);
    text.halign = engine::HAlign::centre;
    text.colour = creditsGrey;
}

} // namespace hub
