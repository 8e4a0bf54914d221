// What each room of the house sets out when John walks in.
#include "chapter1/house/haunting.hpp"
#include "chapter1/house/props.hpp"

#include "chapter1/finale/gun.hpp"
#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/mirror/mirror.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/road/clown.hpp"
#include "chapter1/state.hpp"

#include "shell/settings.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

void houseStart(engine::World& w) {
    shell::views(w);
    addPauseMenu(w);
}

/// The rooms she may haunt: the usual start, then whether it is her turn here.
void hauntedStart(engine::World& w) {
    houseStart(w);
    applyGirlRule(w);
}

/// The front door froze John on the step; inside, he walks again.
void letJohnWalk(engine::World& w) {
    if (auto* john = w.first<CH1_john>()) john->canmove = 1;
}

/// One night in seven before the nightmare, a clown stands in the living room.
constexpr int clownOdds = 7, clownDraw = 4;
constexpr double clownX = 766, clownY = 256, clownDepth = 25;
/// One visit in three, the doll sits in the corner under the kitchen.
constexpr int dollOdds = 3, dollDraw = 2;
constexpr double dollX = 245, dollY = 656, dollDepth = -1;
constexpr double atticDoorX = 202, atticDoorY = 318;
/// Where the nightmare leaves John in her room; coming in at exactly this x, he says so again.
constexpr double nightmareExitX = 520;

/// After the attic: the writing across the north wall, over the picture and the doorway, and
/// the gun lying by the front door.
constexpr double writingX = 590, writingY = 66, gunX = 777, gunY = 859;

constexpr int atticOpens = 6; ///< repels of the girl that leave the attic door open

} // namespace

const engine::RoomStart entranceHall{rm_CH1_1F_entrance, [](engine::World& w) {
                                         houseStart(w);
                                         letJohnWalk(w);
                                         CH1State& s = ch1(w);
                                         if (s.CH1_HOUSE == 0) {
                                             w.sound().play(tunes_CH1_enterhouse);
                                             s.CH1_HOUSE = 1;
                                             CH1_writeSave(w, true);
                                         }
                                         applyGirlRule(w);
                                         if (s.CH1_BOSSWIN != 1) return;
                                         w.create<CH1_KILLHER>(writingX, writingY, -1);
                                         if (s.CH1_HASGUN == 0) {
                                             w.create<CH1_gunPickUp>(gunX, gunY);
                                             if (s.CH1_MIRRORSTATE == 2) CH1_writeSave(w, false);
                                         }
                                         if (s.CH1_ENDENTRANCE == 0) {
                                             s.CH1_ENDENTRANCE = 1;
                                             CH1_writeSave(w, true);
                                         }
                                     }};

/// The mirror shows him on every visit, until the glass is gone.
const engine::RoomStart masterBedroom{rm_CH1_masterbedroom, [](engine::World& w) {
                                          hauntedStart(w);
                                          w.create<CH1_mirrorjohn>(0, 0, CH1_mirrorjohn::ownDepth);
                                      }};

const engine::RoomStart livingRoom{rm_CH1_living, [](engine::World& w) {
                                       hauntedStart(w);
                                       if (ch1(w).CH1_GIRLUP == 0 &&
                                           w.random().range(1, clownOdds) == clownDraw)
                                           w.create<CH1_clown>(clownX, clownY, clownDepth);
                                   }};

const engine::RoomStart kitchen{rm_CH1_kitchen, &hauntedStart};
const engine::RoomStart cellarFoot{rm_CH1_B1_entrance, &hauntedStart};

const engine::RoomStart underKitchen{rm_CH1_B1_underkitchen, [](engine::World& w) {
                                         hauntedStart(w);
                                         if (w.random().range(1, dollOdds) == dollDraw)
                                             w.create<CH1_underKitchenDoll>(dollX, dollY,
                                                                            dollDepth);
                                     }};

/// Down here the girl's cries from the ritual room stop at last, if John ran before she came.
const engine::RoomStart underLiving{rm_CH1_B1_underliving, [](engine::World& w) {
                                        hauntedStart(w);
                                        w.sound().stop(tunes_haunter);
                                        w.sound().stop(sfx_CH1_cinegirl);
                                    }};

const engine::RoomStart mannequins{rm_CH1_B1_mannequinScare, [](engine::World& w) {
                                       houseStart(w);
                                       w.sound().play(sfx_CH1_mannequins);
                                   }};

const engine::RoomStart ritualRoom{rm_CH1_ritualroom, &hauntedStart};

const engine::RoomStart upperLanding{rm_CH1_2F_entrance, [](engine::World& w) {
                                         hauntedStart(w);
                                         if (ch1(w).CH1_GIRLSCORE < atticOpens)
                                             w.create<CH1_atticdoor>(atticDoorX, atticDoorY);
                                         if (ch1(w).CH1_BOSSWIN == 1 && storyNotesTaken(w))
                                             w.create<CH1_lore_secret>(w.roomWidth() / 2.0,
                                                                       w.roomHeight() / 2.0);
                                     }};

const engine::RoomStart bathroom{rm_CH1_2F_bathroom, &hauntedStart};

const engine::RoomStart girlsRoom{rm_CH1_2F_girlsroom, [](engine::World& w) {
                                      houseStart(w);
                                      const CH1_john* john = w.first<CH1_john>();
                                      if (john && john->x == nightmareExitX)
                                          w.create<CH1_sheishere>(0, 0, -7500);
                                  }};

/// The boys' room sets out nothing of its own; it pauses like its neighbours.
const engine::RoomStart boysRoom{rm_CH1_2F_boysroom, [](engine::World& w) {
                                     shell::views(w);
                                     if (!w.exists<CH1_pauseHANDLER>()) addPauseMenu(w);
                                 }};

/// At the foot of the attic stairs the house falls silent.
const engine::RoomStart atticFoot{rm_CH1_ATTIC_entrance, [](engine::World& w) {
                                      houseStart(w);
                                      w.sound().stopAll();
                                  }};

} // namespace chapter1
