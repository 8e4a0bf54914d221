// St. Ivar's: its grounds and the scarecrow's corn, the seven rooms of the church on their grid,
// the confession box and the hell of the demon's hand. The ghost, its kamikaze and its counter
// of screens, the child's phantom and the box's scene come with their own types.

#include "chapter2/church/child.hpp"
#include "chapter2/church/ghost.hpp"
#include "chapter2/john.hpp"
#include "chapter2/music.hpp"
#include "chapter2/rooms/opening.hpp"
#include "chapter2/state.hpp"
#include "chapter2/warps.hpp"

#include "shell/pad.hpp"

#include "assets/chapter1/tunes.hpp"
#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

/// Under the vault the church's music drops back a little.
constexpr double naveGain = 0.75;
constexpr double boxFadeMs = 3000;

const engine::RoomStart churchEXT2{rm_CH2_churchEXT2, [](engine::World& w) {
                                       opening(w);
                                       stopIfPlaying(w, churchTune);
                                       CH2State& s = ch2(w);
                                       if (s.CH2_CHURCHEXTCHILD == 0) s.CH2_CHURCHEXTCHILD = 1;
                                   }};
const engine::RoomStart scarecrow2{rm_CH2_scarecrow2, &plainOpening};

/// THOU: out of the confession box, John stands at its door and may walk again; the first time
/// the play is kept.
const engine::RoomStart thouRoom{rm_CH2_A2_thouRoom, [](engine::World& w) {
                                     opening(w);
                                     constexpr double doorX = 264, doorY = 768;
                                     if (auto* john = w.first<CH2_john>()) {
                                         john->x = doorX;
                                         john->y = doorY;
                                         john->canmove = 1;
                                     }
                                     gainNow(w, churchTune, 1);
                                     keepPlaying(w, churchTune);
                                     CH2_kamikazeRule(w);
                                     if (!w.exists<CH2_church2HANDLER>())
                                         w.create<CH2_church2HANDLER>(0, 0);
                                     saveOnce(w, ch2(w).CH2_CONFESSION, true);
                                 }};

/// The rooms where crossing too fast brings the charger.
void hauntedOpening(engine::World& w) {
    opening(w);
    CH2_kamikazeRule(w);
}

/// SHALT: while the child follows, a girl runs across by the box.
const engine::RoomStart shaltRoom{rm_CH2_A3_shaltRoom, [](engine::World& w) {
                                      hauntedOpening(w);
                                      const auto* child = w.first<CH2_followingChild>();
                                      if (child && child->spooked == 0)
                                          w.create<CH2_phantomGirl>(CH2_phantomGirl::startX,
                                                                    CH2_phantomGirl::startY);
                                  }};
const engine::RoomStart notRoom{rm_CH2_B1_notRoom, &hauntedOpening};

void nave(engine::World& w) {
    keepPlaying(w, churchTune);
    gainNow(w, churchTune, naveGain);
}

const engine::RoomStart killRoom{rm_CH2_B2_killRoom, [](engine::World& w) {
                                     hauntedOpening(w);
                                     nave(w);
                                     shell::ZQ_rumble(w, 0);
                                 }};

/// Through the church's door (or its card) John comes in low and to the right of the door's
/// line; the edge links come in at x 174 or y 216 and do not count.
bool byTheDoor(const kit::Player& john) {
    constexpr double belowY = 800, rightOfX = 400;
    return john.y > belowY && john.x > rightOfX;
}

const engine::RoomStart entrance{rm_CH2_B3_entrance, [](engine::World& w) {
                                     hauntedOpening(w);
                                     nave(w);
                                     const bool unbanished = ch2(w).CH2_CHURCHDEMON == 0;
                                     if (unbanished && !w.exists<CH2_screenSwitchHANDLER>())
                                         w.create<CH2_screenSwitchHANDLER>(-10, -10);
                                     if (unbanished && !w.exists<CH2_church2HANDLER>())
                                         w.create<CH2_church2HANDLER>(0, 0);
                                     auto* john = w.first<CH2_john>();
                                     if (!john || !byTheDoor(*john)) return;
                                     if (auto* h = w.first<CH2_church2HANDLER>())
                                         h->demonRoom = rm_CH2_C1_crossRoom;
                                     if (kit::Follower* child = followerTrailing(w, childTrails)) {
                                         child->x = john->x;
                                         child->y = john->y + childTrails;
                                         CH2_writeSave(w, false);
                                     } else if (ch2(w).CH2_ENTERCHURCH != 1) {
                                         ch2(w).CH2_ENTERCHURCH = 1;
                                         CH2_writeSave(w, true);
                                     }
                                 }};

const engine::RoomStart crossRoom{rm_CH2_C1_crossRoom, &plainOpening};
const engine::RoomStart loreDemonRoom{rm_CH2_C2_loreDemonRoom, &plainOpening};

const engine::RoomStart confessional{rm_CH2_insideConfessional, [](engine::World& w) {
                                         opening(w, {.pauseMenu = false});
                                         w.sound().setGain(churchTune, 0, boxFadeMs);
                                     }};

const engine::RoomStart demonArena{rm_CH2_hellishDemonArena, [](engine::World& w) {
                                       opening(w);
                                       w.sound().play(tunes_CH1_hellzone, true, musicPriority);
                                   }};

} // namespace

} // namespace chapter2
