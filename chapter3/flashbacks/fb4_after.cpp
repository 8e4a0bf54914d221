#include "chapter3/flashbacks/fb4_after.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75;
constexpr int musicPriority = 1;
/// The underworld's sounds, and those of the night of the third ending.
constexpr int underworldGroup = 16, october31Group = 15, lastNightGroup = 17;
constexpr int lastDay = 4;

/// The second gates: the room of the underworld John wakes in after the trip.
const engine::RoomStart gates2{rm_GL10_gates2, [](engine::World& w) {
                                   shell::views(w);
                                   screenLayers(w);
                                   addPauseMenu(w);
                               }};

/// His bedroom on the last night: the cross is gone from him, and it is October 31.
const engine::RoomStart lastNight{rm_CH3E3_JohnRoom, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      addPauseMenu(w);
                                      w.sound().unloadGroup(audioGroupNamed(october31Group));
                                      takeAudioGroup(w, lastNightGroup);
                                      ch3(w).HASCROSS = 0;
                                      ch3(w).DAY = lastDay;
                                  }};

/// Gary's room: John is brought in out of sight, for Gary to speak first.
const engine::RoomStart garysRoom{rm_GaryConvo, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      addPauseMenu(w);
                                  }};

} // namespace

void JohnSlumped::created() {
    sprite = spr_JohnSlumped;
    xscale = yscale = fullScale;
    frameSpeed = 0;
}

void JohnSlumped::step() {
    depth = -y;
    auto& w = world();
    john* j = w.first<john>();
    if (!j) return;
    if (t < liesFor) {
        j->canmove = 0;
        j->alpha = 0;
        ++t;
        return;
    }
    ch3(w).CH3_AUDIOGROUP = underworldGroup;
    j->canmove = 1;
    j->alpha = 1;
    j->sprite = j->lastdir = spr_johnDOWN;
    if (!w.sound().playing(bgm_GaryLand)) w.sound().play(bgm_GaryLand, true, musicPriority);
    destroy();
    CH3_writeSave(w, true);
}

VORSA_OBJECT(JohnSlumped);

} // namespace chapter3
