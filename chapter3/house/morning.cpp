#include "chapter3/house/morning.hpp"
#include "chapter3/house/house.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "assets/chapter3/house.hpp"

#include <iterator>

namespace chapter3 {

namespace {

/// The waking lies over the game, under the white scanlines; the cross over it.
constexpr double wakeDepth = shell::scanlineDepth + 30;
constexpr double crossDepth = shell::scanlineDepth + 20;
constexpr double fullScale = 6.75;

/// In his room after the card: by the bed, free, with the cross.
constexpr double byTheBedX = 786, byTheBedY = 429;
constexpr int musicPriority = 1;

constexpr engine::RoomId cardRooms[] = {rm_October28, rm_October29, rm_October30, rm_October31};

/// The card rooms: John held out of sight, a wipe, the day's tune once, and a save that brings
/// a continued game back to the card.
void cardRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    ZQ_freezeJohn(w, true);
    w.create<shell::blackScrn>(0, 0);
    w.sound().play(bgm_apartments_a, false, musicPriority);
    CH3_writeSave(w, false);
}
const engine::RoomStart october28{rm_October28, &cardRoom};
const engine::RoomStart october29{rm_October29, &cardRoom};
const engine::RoomStart october30{rm_October30, &cardRoom};

/// The sounds of October 31, and of the night of the third ending in the house.
constexpr int october31Group = 15, lastNightGroup = 17;
constexpr int lastNightDay = 4;

/// The last card's room: the last day's sounds, a wipe and the day's tune once. The card itself
/// saves as it moves on.
const engine::RoomStart october31{rm_October31, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      takeAudioGroup(w, october31Group);
                                      w.create<shell::blackScrn>(0, 0);
                                      w.sound().play(bgm_apartments_a, false, musicPriority);
                                  }};

/// What follows the last card: the night of the third ending in John's own house, or Gary.
constexpr engine::RoomId theNightInTheHouse{"rm_CH3E3_JohnRoom"};
constexpr engine::RoomId garyWaits{"rm_GaryConvo"};

} // namespace

void FB1_johnWakeUp::created() {
    auto& w = world();
    w.sound().stopAll();
    w.sound().play(sfx_wakeUpJohn);
    begin(spr_FB1_johnWakeUp, fullScale, wakeDepth);
}

void FB1_johnWakeUp::reached(int at) {
    auto& w = world();
    if (at == crossAt) {
        w.create(dreamtCross(), crossX, crossY);
        return;
    }
    // A skip before the cross came leaves none to fade.
    auto* cross = w.first(dreamtCross());
    if (!cross) return;
    constexpr double dim1 = 0.75, dim2 = 0.5, dim3 = 0.25;
    if (at == dimAt1) cross->alpha = dim1;
    if (at == dimAt2) cross->alpha = dim2;
    if (at == dimAt3) cross->alpha = dim3;
    if (at == crossGoneAt) cross->destroy();
}

void FB1_johnWakeUp::finish() {
    auto& w = world();
    const int day = ch3(w).DAY;
    if (day >= 1 && day <= static_cast<int>(std::size(cardRooms))) w.goTo(cardRooms[day - 1]);
}

engine::Type FB1_johnWakeUp::dreamtCross() const {
    return engine::Type::of<CINE_CH3E3_wakeUpCross>();
}

void CINE_CH3E3_wakeUpCross::created() {
    sprite = spr_CINE_CH3E3_wakeUpCross;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = crossDepth;
}

void morningCard::turned() {
    auto& w = world();
    w.create<shell::blackScrn>(0, 0).persistent = true;
    auto& snd = w.sound();
    snd.setGain(bgm_CHIII_sad, 1);
    snd.play(bgm_CHIII_sad, true, musicPriority);
    w.goTo(rm_CH3_johnRoom);
    if (john* j = w.first<john>()) {
        j->canmove = 1;
        j->alpha = 1;
        j->x = byTheBedX;
        j->y = byTheBedY;
    }
    ch3(w).HASCROSS = 1;
}

engine::SpriteId Oct31_timer::date() const { return MM_Oct31; }

void Oct31_timer::created() {
    dayCard::created();
    auto& w = world();
    ZQ_freezeJohn(w, true);
    const int group = ch3(w).DAY == lastNightDay ? lastNightGroup : october31Group;
    takeAudioGroup(w, group);
}

void Oct31_timer::turned() {
    auto& w = world();
    john* j = w.first<john>();
    // Gary may have taken John before the fifth flashback: then no one is placed.
    if (ch3(w).GL1gateClosed == 0) {
        if (j) {
            j->x = inTheNightX;
            j->y = inTheNightY;
            j->alpha = 1;
            j->canmove = 1;
        }
        w.create<shell::blackScrn>(0, 0).persistent = true;
        CH3_writeSave(w, false);
        goOnToComing(w, theNightInTheHouse);
        return;
    }
    if (j) {
        j->x = w.roomWidth() / 2.0;
        j->y = beforeGaryY;
    }
    CH3_writeSave(w, false);
    goOnToComing(w, garyWaits);
}

engine::SpriteId Oct28_timer::date() const { return MM_Oct28; }
engine::SpriteId Oct29_timer::date() const { return MM_Oct29; }
engine::SpriteId Oct30_timer::date() const { return MM_Oct30; }

VORSA_OBJECT(FB1_johnWakeUp);
VORSA_OBJECT(CINE_CH3E3_wakeUpCross);
VORSA_OBJECT(morningCard);
VORSA_OBJECT(Oct28_timer);
VORSA_OBJECT(Oct29_timer);
VORSA_OBJECT(Oct30_timer);
VORSA_OBJECT(Oct31_timer);

} // namespace chapter3
