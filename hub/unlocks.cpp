/*
 * Compares what the player has unlocked with the totals already announced and shows a row for each
 * kind that grew. created() takes the new totals once, step() gives each kind its moment through
 * announce(), and draw() stacks the rows that were filled. end() then stores those same totals,
 * writes them out and moves on by the room it is in.
 */
#include "hub/unlocks.hpp"
#include "engine/assets.hpp"

#include "shell/controller.hpp"
#include "shell/progress.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/text.hpp"

#include "assets/hub/rooms.hpp"
#include "assets/hub/sfx.hpp"
#include "assets/hub/sprites.hpp"

namespace hub {

VORSA_OBJECT(ZQ_unlocksHANDLER);
VORSA_OBJECT(ZQ_newUnlocksIcon);

namespace {

constexpr double artScale = 6.75;
constexpr engine::Colour announceYellow = 65535;
constexpr int bootStepRate = 15;

/// A kind of unlock: the total announced so far, and its texts for one new item and for more.
struct Kind {
    int shell::Unlocks::*announced;
    int oneNew, severalNew;
};
// The order matters: announce() pairs these rows by index with its own list of new totals.
constexpr Kind kinds[] = {
    {&shell::Unlocks::UNLOCK_CBG_TOTAL, 192, 193},
    {&shell::Unlocks::UNLOCK_SHADERS_TOTAL, 194, 195},
    {&shell::Unlocks::UNLOCK_MODES_TOTAL, 196, 197},
    {&shell::Unlocks::UNLOCK_OPTIONS_TOTAL, 198, 199},
};

const engine::RoomStart onTheBootRoad{shell::road::rm_ZQ_newUnlocks, [](engine::World& world) {
                                          shell::views(world);
                                          world.setStepRate(bootStepRate);
                                      }};
const engine::RoomStart onTheWayBack{shell::road::rm_ZQ_newUnlocks2,
                                     [](engine::World& world) { shell::views(world); }};

} // namespace

void ZQ_unlocksHANDLER::created() {
    auto& w = world();
    w.sound().stopAll();
    play(sfx_ZQ_unlock);
    const auto sums = shell::unlockSums(shell::globals(w).unlocks);
    newTotals_CBG = sums.backgrounds;
    newTotals_shaders = sums.filters;
    newTotals_modes = sums.modes;
    newTotals_options = sums.options;
    // Set for the boot road alone; in the other room end() restarts the game and never reads
    // nextRoom.
    if (w.room() == shell::road::rm_ZQ_newUnlocks) nextRoom = shell::road::rm_ZQ_Kolvest;
}

void ZQ_unlocksHANDLER::step() {
    // The kinds' moments are 18, 28, 38 and 48. If the first two did not grow, t jumps from 18 to
    // 28 to 38 within one step and the third is announced at once. If none grew, t reaches 48 in
    // that step and the screen still runs on to 88.
    ++t;
    // A kind that did not grow is passed over at once, so the next is looked at in this step.
    for (int kind = 0; kind < 4; ++kind)
        if (t == firstMoment + rowDelay * kind) announce(kind);
    if (t >= endsAt) end();
}

void ZQ_unlocksHANDLER::announce(int kind) {
    const auto k = static_cast<std::size_t>(kind);
    const int sums[] = {newTotals_CBG, newTotals_shaders, newTotals_modes, newTotals_options};
    // With 5 now and 3 announced, grown is 2 and the text for several is used. A stored total
    // above the real one gives a negative number and counts as no growth.
    const int grown = sums[k] - shell::globals(world()).unlocks.*kinds[k].announced;
    if (grown > 0) {
        line[k] =
            shell::LOC_gimmeUIText(world(), grown == 1 ? kinds[k].oneNew : kinds[k].severalNew);
        play(sfx_itempickup);
        unlock[k] = 1;
    } else if (kind < 3) {
        t = firstMoment + rowDelay * (kind + 1);
    }
    drawTexts[k] = line[k];
}

void ZQ_unlocksHANDLER::end() {
    // t stays at or past endsAt, so step() can call this again before the room changes; the flag
    // keeps the saving and the move to one time.
    if (ended_) return;
    ended_ = true;
    auto& w = world();
    auto& u = shell::globals(w).unlocks;
    // Lower as well as higher: an edited file that claims more than there is is put right.
    u.UNLOCK_CBG_TOTAL = newTotals_CBG;
    u.UNLOCK_SHADERS_TOTAL = newTotals_shaders;
    u.UNLOCK_MODES_TOTAL = newTotals_modes;
    u.UNLOCK_OPTIONS_TOTAL = newTotals_options;
    shell::ZQ_writeUnlocks(w);
    if (w.room() == shell::road::rm_ZQ_newUnlocks)
        w.goTo(nextRoom);
    else
        shell::ZQ_restartGame(w);
}

void ZQ_unlocksHANDLER::draw() {
    auto& w = world();
    const double centre = w.roomWidth() / 2.0;
    for (const double at : {centre - iconGap, centre, centre + iconGap}) {
        auto& icon = drawSprite(spr_ZQ_newUnlocks, 0, at, iconsY);
        icon.xscale = icon.yscale = artScale;
    }
    int shownBefore = 0;
    for (std::size_t k = 0; k < drawTexts.size(); ++k) {
        if (!drawTexts[k].empty()) {
            auto& text = drawText(shell::textFont(w), shell::lineBreaks(drawTexts[k]), centre,
                                  rowTop + rowPitch * shownBefore);
            text.halign = engine::HAlign::centre;
            text.colour = announceYellow;
        }
        // Adds 1 only for a shown row, so rows close up: if the first and third kinds grew, they
        // stand at 425 and 545.
        shownBefore += unlock[k];
    }
}

void ZQ_newUnlocksIcon::created() {
    xscale = yscale = artScale;
    depth = -10;
}

void ZQ_newUnlocksIcon::setting(const engine::RoomSetting& s) {
    if (s.key != "sprite") return;
    // A name that no sprite has leaves the picture as it was.
    if (const auto* info = world().assets().spriteNamed(s.text))
        sprite = engine::SpriteId(info->name);
}

} // namespace hub
