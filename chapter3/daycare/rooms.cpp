// The daycare's rooms as they start: the screen laid out and the pause menu made in each, the
// lot's save and its tune, the daycare's own tune once John is inside, and the play room as
// the stair left it; the gates below, which save while they stand open; and the two pictures
// of the night at home that end the day.

#include "chapter3/daycare/daycare.hpp"

#include "chapter3/house/house.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "assets/chapter3/daycare.hpp"
#include "assets/chapter3/house.hpp"
#include "assets/chapter3/town.hpp"

namespace chapter3 {

namespace {

void daycareRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

void playLooped(engine::World& w, engine::SoundId tune, int priority) {
    if (!w.sound().playing(tune)) w.sound().play(tune, true, priority);
}

/// The lot: the day is the third; coming in by car the game is saved and John waits in it.
const engine::RoomStart lot{rm_DC_start, [](engine::World& w) {
                                daycareRoom(w);
                                auto& s = ch3(w);
                                s.DAY = 3;
                                if (s.DCPARK == 0) ZQ_freezeJohn(w, true);
                                auto& snd = w.sound();
                                if (!snd.playing(bgm_CHIII_sad)) {
                                    snd.setGain(bgm_CHIII_overworld, 1);
                                    playLooped(w, bgm_CHIII_overworld, 1);
                                }
                                if (s.DCPARK == 0) CH3_writeSave(w, true);
                            }};

const engine::RoomStart standoff{rm_DC_standoff, [](engine::World& w) {
                                     daycareRoom(w);
                                     w.sound().stop(bgm_DC);
                                 }};

const engine::RoomStart behind{rm_DC_behind, [](engine::World& w) {
                                   daycareRoom(w);
                                   w.sound().stop(bgm_DC);
                                   playLooped(w, bgm_CHIII_overworld, 2);
                               }};

/// The cubby room: the daycare's tune, and the first time in, a save.
const engine::RoomStart cubbies{rm_DC1, [](engine::World& w) {
                                    daycareRoom(w);
                                    playLooped(w, bgm_DC, 2);
                                    if (ch3(w).DCMM == 0) {
                                        ch3(w).DCMM = 1;
                                        CH3_writeSave(w, true);
                                    }
                                }};

/// The play room built afresh after the stair was taken: open, and the boards as they stood.
const engine::RoomStart playRoom{rm_DC2, [](engine::World& w) {
                                     daycareRoom(w);
                                     if (ch3(w).DCEXITTOGL != 1) return;
                                     if (auto* stair = w.first<DC_secretStair>()) stair->showOpen();
                                     w.each<symbolBoard>([](engine::Instance& i) {
                                         auto& board = static_cast<symbolBoard&>(i);
                                         board.state = board.openingState();
                                         board.colour = symbolBoard::tintOf(board.state);
                                     });
                                 }};
const engine::RoomStart artRoom{rm_DC3, &daycareRoom};
const engine::RoomStart frontHall{rm_DC4, &daycareRoom};
const engine::RoomStart napRoom{rm_DC5, &daycareRoom};
const engine::RoomStart lunchRoom{rm_DC6, &daycareRoom};

/// The gates below: saved while they stand open.
const engine::RoomStart gates{rm_GL1_gates, [](engine::World& w) {
                                  daycareRoom(w);
                                  if (ch3(w).GL1gateClosed == 0) CH3_writeSave(w, true);
                              }};

void nightRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
}
const engine::RoomStart nightA{rm_CH3_day3Night1, &nightRoom};
const engine::RoomStart nightB{rm_CH3_day3Night2, &nightRoom};

/// The last night of 1986, in the attic of the house.
constexpr engine::RoomId atticEntrance{"rm_FB4_ATTIC_entrance"};
constexpr int nightGroup = 13;
constexpr std::array<int, 2> daysGroups{12, 16};

} // namespace

void GL_outroHANDLER::created() { takeAudioGroup(world(), nightGroup); }

void GL_outroHANDLER::step() {
    auto& w = world();
    ++t;
    if (t == fadesAt) w.create<shell::fadeToBlack>(0, 0);
    if (t < endsAt) return;
    for (const int group : daysGroups) w.sound().unloadGroup(audioGroupNamed(group));
    w.sound().stopAll();
    if (john* j = w.first<john>()) {
        j->x = atticX;
        j->y = atticY;
    }
    ch3(w).DAY = 4;
    goOnToComing(w, atticEntrance);
    destroy();
}

VORSA_OBJECT(GL_outroHANDLER);

} // namespace chapter3
