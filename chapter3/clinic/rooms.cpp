// The clinic's rooms as they start: the screen laid out and the pause menu made in each, and in
// the few that change with the day, what the flags say is there now.

#include "chapter3/clinic/clinic.hpp"
#include "chapter3/clinic/cops.hpp"
#include "chapter3/clinic/gurney.hpp"
#include "chapter3/clinic/props.hpp"

#include "chapter3/core/cards.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/settings.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/town.hpp"
#include "assets/chapter3/flashbacks.hpp"

namespace chapter3 {

namespace {

constexpr int musicPriority = 2;

void clinicRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

/// Where John wakes: on the gurney under the bulb, until the cop has found him.
constexpr double gurneyX = 280, gurneyY = 392;

/// After the rescue and until the battle, the cop is with John in the waiting room and at the
/// foot of the basement stairs, come along or not.
bool copAlong(const engine::World& w) {
    const auto& s = ch3(w);
    return s.RESCUED == 1 && s.JEFFREYBATTLE == 0;
}
void copHere(engine::World& w, double x, double y) {
    if (copAlong(w) && !w.exists<CH3_cop>()) w.create<CH3_cop>(x, y);
}

const engine::RoomStart waitingRoom{rm_clinic01, [](engine::World& w) {
                                        clinicRoom(w);
                                        // The side door froze him as it let him in.
                                        if (john* j = w.first<john>()) j->canmove = 1;
                                        constexpr double copX = 648, copY = 851;
                                        copHere(w, copX, copY);
                                        if (copAlong(w)) CH3_writeSave(w, true);
                                    }};
const engine::RoomStart ward{rm_clinic02, &clinicRoom};
const engine::RoomStart backCorridor{rm_clinic03, [](engine::World& w) {
                                         clinicRoom(w);
                                         constexpr double glimpseX = 249, glimpseY = 505;
                                         if (ch3(w).RESCUED == 1 && ch3(w).JEFFREYGLIMPSE2 == 0)
                                             w.create<JeffreyGlimpseClinic03>(glimpseX, glimpseY);
                                     }};
const engine::RoomStart examinationRoom{rm_clinic04, &clinicRoom};
const engine::RoomStart capture{rm_CINE_captured, &shell::views};

const engine::RoomStart gurneys{rm_clinicB1a, [](engine::World& w) {
                                    shell::views(w);
                                    screenLayers(w);
                                    // The wall that keeps the gurney in stays while he rides it.
                                    if (!w.exists<johnGurney>()) w.destroy<barrierDOWN>();
                                    addPauseMenu(w);
                                    const auto& s = ch3(w);
                                    constexpr double copX = 1000, copY = 785;
                                    copHere(w, copX, copY);
                                    if (auto* empty = w.first<gurneySP>()) {
                                        constexpr double placeX = 784, placeY = 728;
                                        empty->x = placeX;
                                        empty->y = placeY;
                                        if (s.RESCUED == 0 || s.GURNEYCRASH == 1 ||
                                            w.exists<johnGurney>())
                                            empty->destroy();
                                    }
                                    if (s.JEFFREYKILLED == 0) creepyClinicMusic(w);
                                }};

const engine::RoomStart whereHeWakes{rm_clinicB1b, [](engine::World& w) {
                                         clinicRoom(w);
                                         w.sound().stop(bgm_CHIII_heresJeffrey);
                                         auto& s = ch3(w);
                                         if (s.RESCUED == 1 && s.JEFFREYKILLED == 0 &&
                                             s.JEFFREYGLIMPSE == 0) {
                                             constexpr double glimpseX = 904, glimpseY = 168;
                                             w.create<JeffreyGlimpseB1b>(glimpseX, glimpseY);
                                             s.JEFFREYGLIMPSE = 1;
                                         }
                                         if (s.RESCUED == 0 && !w.exists<johnGurney>()) {
                                             w.create<johnGurney>(gurneyX, gurneyY);
                                             creepyClinicMusic(w);
                                             w.create<shell::blackScrn>(0, 0);
                                             if (john* j = w.first<john>()) j->alpha = 0;
                                         }
                                         if (s.GURNEY == 0) {
                                             s.GURNEY = 1;
                                             CH3_writeSave(w, false);
                                         }
                                     }};

/// The recordings of the clinic's lines.
constexpr shell::VoiceLine clinicRecordings[] = {
    {26, vo_CH3_26, vo_JP_CH3_26}, {27, vo_CH3_27, vo_JP_CH3_27}, {28, vo_CH3_28, vo_JP_CH3_28},
    {25, vo_CH3_25, vo_JP_CH3_25}, {29, vo_CH3_29, vo_JP_CH3_29}, {30, vo_CH3_30, vo_JP_CH3_30},
    {31, vo_CH3_31, vo_JP_CH3_31}, {32, vo_CH3_32, vo_JP_CH3_32}, {42, vo_CH3_42, vo_JP_CH3_42},
};
const VoiceFill clinicVoices{clinicRecordings};

/// The clinic's card: from the street to the waiting room, with the clinic's own few bars.
const shell::Fill clinicCard{
    cardRoomsOf(CardArea::clinic),
    CardRooms{.from = rm_clinicEXT01, .to = rm_clinic01, .arriving = [](engine::World& w) {
                  w.sound().play(bgm_CHIII_enterClinic, false, musicPriority);
              }}};

} // namespace

void B1aOutroHANDLER::step() {
    auto& w = world();
    ++t;
    if (t == fadesAt) w.create<shell::fadeToBlack>(0, 0);
    if (t != dreamsAt) return;
    // The night's sounds load as the day's stop; the second day is saved here, before the way
    // to the dream is asked for, so the save names this room and a continue plays this again.
    constexpr int driveHomeGroup = 11;
    auto& s = ch3(w);
    s.CH3_AUDIOGROUP = driveHomeGroup;
    loadAudioGroup(w, driveHomeGroup);
    w.sound().stopAll();
    s.DAY = 2;
    CH3_writeSave(w, false);
    w.goTo(rm_1986_ritualroom2);
}

void creepyClinicMusic(engine::World& world) {
    auto& snd = world.sound();
    if (!snd.playing(bgm_CHIII_creepyClinic)) snd.play(bgm_CHIII_creepyClinic, true, musicPriority);
}

VORSA_OBJECT(B1aOutroHANDLER);

} // namespace chapter3
