// The storm tunnels under the fields, from the candy tunnel to the last pipe before the
// sanctum: their music, their saves, the watcher that hunts John from room to room once it has
// seen him move, the way up that caves in behind the tunnel demon, and the dark rooms, bare
// until he holds the torch.

#include "chapter2/lines.hpp"
#include "chapter2/music.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/demons/family.hpp"
#include "chapter2/state.hpp"
#include "chapter2/tunnels/demon.hpp"
#include "chapter2/tunnels/light.hpp"

#include "kit/player.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

void tunnelMusic(engine::World& w) { keepPlaying(w, candyTunnelTune); }

const engine::RoomStart entrance{rm_CH2_tunn_entrance, [](engine::World& w) {
                                     tunnelMusic(w);
                                     opening(w);
                                     saveOnce(w, ch2(w).CH2_CANDYTUNNEL, true);
                                 }};

const engine::RoomStart toFirstPipe{rm_CH2_tunn_toFirstPipe, [](engine::World& w) {
                                        opening(w);
                                        tunnelMusic(w);
                                    }};

/// Where the watcher comes in after John: from the right on his row, or from below in his
/// column.
enum class Enters { fromRight, fromBelow };

/// Seen by the watcher, John hears it giggle as it comes for him; the music starts over.
void watched(engine::World& w, Enters way) {
    if (ch2(w).CH2_ISEEYOU != 0) {
        w.sound().stopAll();
        constexpr int giggle = 84, overMusic = 10;
        w.sound().play(voice(w, giggle), false, overMusic);
        if (const auto* john = kit::player(w)) {
            const double W = w.roomWidth(), H = w.roomHeight();
            auto& watcher = way == Enters::fromRight ? w.create<CH2_peekaboo>(W, john->y)
                                                     : w.create<CH2_peekaboo>(john->x, H);
            watcher.phase = CH2_peekaboo::Phase::attack;
        }
    }
    tunnelMusic(w);
}

const engine::RoomStart clues{rm_CH2_tunn_clues, [](engine::World& w) {
                                  opening(w);
                                  watched(w, Enters::fromRight);
                              }};

const engine::RoomStart openPipe{rm_CH2_tunn_openPipe, [](engine::World& w) {
                                     opening(w);
                                     watched(w, Enters::fromBelow);
                                     CH2State& s = ch2(w);
                                     if (s.CH2_PEEKABOO == 1 && s.CH2_ISEEYOU == 0 &&
                                         s.CH2_PEEKABOOSAVE == 0) {
                                         s.CH2_PEEKABOOSAVE = 1;
                                         CH2_writeSave(w, true);
                                     }
                                 }};

/// Down the pipes it is still.
void pipe(engine::World& w) {
    opening(w);
    w.sound().stopAll();
}
const engine::RoomStart pipe01{rm_CH2_tunn_pipe01, &pipe};
const engine::RoomStart pipe02{rm_CH2_tunn_pipe02, &pipe};
const engine::RoomStart pipe03{rm_CH2_tunn_pipe03, &pipe};

const engine::RoomStart section2start{rm_CH2_tunn_section2start, [](engine::World& w) {
                                          opening(w);
                                          tunnelMusic(w);
                                          // The way back up caved in as the demon died.
                                          constexpr double caveX = 653, caveY = 251;
                                          if (ch2(w).CH2_TUNNDEMON == 1)
                                              w.create<CH2_barrierUP>(caveX, caveY);
                                          saveOnce(w, ch2(w).CH2_SECTION2SAVE, true);
                                      }};

const engine::RoomStart beforeDemon{rm_CH2_tunn_beforeDemon, [](engine::World& w) {
                                        tunnelMusic(w);
                                        opening(w);
                                    }};

/// The dark rooms: bare without the torch.
void dark(engine::World& w) {
    opening(w);
    bareDarkRoom(w);
}
const engine::RoomStart demon{rm_CH2_tunn_demon, &dark};
const engine::RoomStart pipe04{rm_CH2_tunn_pipe04, [](engine::World& w) {
                                   dark(w);
                                   w.sound().stopAll();
                               }};
const engine::RoomStart pipe05{rm_CH2_tunn_pipe05, &dark};
const engine::RoomStart pipe06{rm_CH2_tunn_pipe06, &dark};

const engine::RoomStart nwLore{rm_CH2_tunn_NWlore, &plainOpening};
const engine::RoomStart eastLore{rm_CH2_tunn_eastLore, &plainOpening};
const engine::RoomStart thrallPipes{rm_CH2_tunn_thrallPipes, &plainOpening};
const engine::RoomStart peekaboo{rm_CH2_tunn_peekaboo, &plainOpening};
const engine::RoomStart secretPipe{rm_CH2_tunn_secretPipe, &plainOpening};
const engine::RoomStart openPipe02{rm_CH2_tunn_openPipe02, &plainOpening};
const engine::RoomStart section2lore{rm_CH2_tunn_section2lore, &plainOpening};

} // namespace

} // namespace chapter2
