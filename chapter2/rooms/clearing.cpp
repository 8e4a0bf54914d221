// Out of the church by its back stair: the trail to the clearing where the bodies were found,
// and the hell that the clearing's scene drops John into, whose way out is down, right, up, up.

#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/clipping.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"

#include "shell/state.hpp"

namespace chapter2 {

namespace {

/// The back stair puts John at x 351: only that arrival is kept.
bool offTheBackStair(const kit::Player& john) {
    constexpr double from = 340, to = 360;
    return john.x > from && john.x < to;
}

const engine::RoomStart churchExit{rm_CH2_churchExit, [](engine::World& w) {
                                       opening(w);
                                       if (!w.sound().playing(tunes_CH1_moonlight)) {
                                           if (w.sound().gain(tunes_CH1_moonlight) < 1)
                                               gainNow(w, tunes_CH1_moonlight, 1);
                                           constexpr int overLines = 10;
                                           w.sound().play(tunes_CH1_moonlight, true, overLines);
                                       }
                                       auto* john = w.first<CH2_john>();
                                       if (john && offTheBackStair(*john)) CH2_writeSave(w, true);
                                   }};
const engine::RoomStart trailToBodies{rm_CH2_trailToBodies, &plainOpening};
// The clipping lies in the middle of the clearing on every entry, in the text's language.
const engine::RoomStart bodies{rm_CH2_bodies, [](engine::World& w) {
                                   plainOpening(w);
                                   constexpr double clippingX = 636, clippingY = 540;
                                   if (shell::globals(w).languages.ZQ_TEXTLANGUAGE == 1)
                                       w.create<CH2_lore_bodiesJP>(clippingX, clippingY);
                                   else
                                       w.create<CH2_lore_bodies>(clippingX, clippingY);
                               }};

void hell(engine::World& w) { opening(w, {.pauseDepth = 0}); }

const engine::RoomStart hell01{rm_CH2_hell01, [](engine::World& w) {
                                   hell(w);
                                   CH2_writeSave(w, false);
                               }};
const engine::RoomStart hell02{rm_CH2_hell02, &hell};
const engine::RoomStart hell03{rm_CH2_hell03, &hell};
const engine::RoomStart demoFinal{rm_CH2_demoFinal, &hell};

} // namespace

} // namespace chapter2
