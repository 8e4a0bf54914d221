/*
 * Plays the car ride as a timed scene: the background object doubles as the director, handing over
 * one of two timelines by voice language, and the moments on it create the spoken lines one after
 * another. A fade and then the change of room close the timeline. A skip leaves by the same last
 * step, so both endings free John and lead to the house. The tree loops on its own, apart from the
 * talk.
 */
#include "chapter3/flashbacks/car.hpp"

#include "chapter3/flashbacks/visit.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/settings.hpp"

#include "engine/timeline.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"

namespace chapter3 {

namespace {

// Shared by the background, both priests and the front so that the four stay in proportion; the
// tree doesn't use it.
constexpr double carScale = 6.75;

const engine::RoomStart carRoom{rm_FB1_car, [](engine::World& w) {
                                    shell::views(w);
                                    screenLayers(w);
                                    w.create<shell::fadeFromBlackFAST>(0, 0);
                                    addPauseMenu(w);
                                }};

// One function per line type, so the tables below can hold plain pointers. Each call makes a new
// instance, which lets FB1_John_a be said twice.
template <class Line> void say(CH3_FB1_carBG& bg) { bg.world().create<Line>(0, 0); }
void fade(CH3_FB1_carBG& bg) { bg.world().create<shell::fadeToBlack>(0, 0); }
void arrive(CH3_FB1_carBG& bg) { bg.arrive(); }

// The ride's moments, spaced so that every line has run its steps before the next begins: the
// English voice first, then the Japanese, whose lines run longer.
const engine::Timeline<CH3_FB1_carBG> tl_CH3_FB1_car{"tl_CH3_FB1_car",
                                                     {{10, &say<FB1_Allred_a>},
                                                      {76, &say<FB1_John_a>},
                                                      {108, &say<FB1_Allred_b>},
                                                      {170, &say<FB1_Allred_c>},
                                                      {221, &say<FB1_Allred_d>},
                                                      {268, &say<FB1_John_a>},
                                                      {300, &say<FB1_Allred_e>},
                                                      {332, &say<FB1_John_b>},
                                                      {364, &say<FB1_Allred_f>},
                                                      {404, &say<FB1_Allred_g>},
                                                      {451, &say<FB1_Allred_h>},
                                                      {513, &say<FB1_Allred_i>},
                                                      {583, &fade},
                                                      {630, &arrive}}};
// The same fourteen moments in the same order. Only the first gap differs, 81 steps against 66,
// and everything after it falls 15 later: 91 against 76, down to 645 against 630. A changed gap
// must move all the moments after it.
const engine::Timeline<CH3_FB1_carBG> tl_CH3_FB1_car_JP{"tl_CH3_FB1_car_JP",
                                                        {{10, &say<FB1_Allred_a>},
                                                         {91, &say<FB1_John_a>},
                                                         {123, &say<FB1_Allred_b>},
                                                         {185, &say<FB1_Allred_c>},
                                                         {236, &say<FB1_Allred_d>},
                                                         {283, &say<FB1_John_a>},
                                                         {315, &say<FB1_Allred_e>},
                                                         {347, &say<FB1_John_b>},
                                                         {379, &say<FB1_Allred_f>},
                                                         {419, &say<FB1_Allred_g>},
                                                         {466, &say<FB1_Allred_h>},
                                                         {528, &say<FB1_Allred_i>},
                                                         {598, &fade},
                                                         {645, &arrive}}};

} // namespace

void FB1carTree::created() {
    sprite = spr_FB1carTree;
    // Deeper than the background's 500, so the tree shows only where that picture leaves it
    // uncovered.
    depth = 750;
    setHspeed(passing);
    setVspeed(sinking);
}

// From backX at 80 a step, x is -1984 after 46 steps and -2064 after 47, which is past the limit
// and sends the tree back. By then y has changed by 235, so it's reset too, or each pass would
// drift further. The vertical speed carries over from created().
void FB1carTree::step() {
    if (x >= goneLeftOf) return;
    x = backX;
    y = backY;
    setHspeed(passing);
}

void CH3_FB1_carBG::created() {
    sprite = spr_CH3_FB1_carBG;
    xscale = yscale = carScale;
    depth = 500;
    // The override replaces the director's own created(), so its set-up runs only through this
    // call.
    kit::conversationDirector::created();
}

// Both timelines are constants of the namespace, so the returned reference stays valid.
const engine::TimelineBase& CH3_FB1_carBG::timeline(bool japaneseVoice) const {
    if (japaneseVoice) return tl_CH3_FB1_car_JP;
    return tl_CH3_FB1_car;
}

engine::Type CH3_FB1_carBG::lines() const { return engine::Type::of<FB1_rideLine>(); }

// A skip goes without the fade, to which the timeline gives 47 steps before arriving. Audio group
// 2 is stopped first so that none of it is still playing as the room changes.
void CH3_FB1_carBG::skipped() {
    world().sound().stopGroup(audioGroupNamed(2));
    arrive();
}

void CH3_FB1_carBG::arrive() {
    ZQ_unfreezeJohn(world());
    world().goTo(rm_1986_houseEXT);
}

void CH3_FB1_allred::created() {
    sprite = spr_CH3_FB1_allred;
    xscale = yscale = carScale;
    frameSpeed = 0.125;
    depth = 250;
}
void CH3_FB1_john::created() {
    sprite = spr_CH3_FB1_john;
    xscale = yscale = carScale;
    frameSpeed = 0.125;
    depth = 0;
}
// The lowest depth of the scene, in front of John at 0 and Allred at 250.
void CH3_FB1_carFG::created() {
    sprite = spr_CH3_FB1_carFG;
    xscale = yscale = carScale;
    depth = -500;
}

VORSA_OBJECT(FB1carTree);
VORSA_OBJECT(CH3_FB1_carBG);
VORSA_OBJECT(CH3_FB1_allred);
VORSA_OBJECT(CH3_FB1_john);
VORSA_OBJECT(CH3_FB1_carFG);

} // namespace chapter3
