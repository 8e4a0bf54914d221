/*
 * Plays the chapter's opening in two rooms and moves the car through them. The start of the first
 * room prepares sound, save, John and the lights; the handler then runs that room's timeline. The
 * car ends the first shot itself by changing the room when its speed runs out, and the second
 * timeline ends the opening by placing John on the road and unfreezing him. John stays frozen from
 * the first room's start until then.
 */
#include "chapter1/road/start.hpp"

#include "chapter1/john.hpp"
#include "chapter1/overlays.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "shell/pad.hpp"
#include "shell/road.hpp"
#include "shell/settings.hpp"

#include "engine/assets.hpp"
#include "engine/timeline.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

/// The chapter's sound group: 10 is its number in the save.
constexpr int chapterAudioGroup = 10;
constexpr double introMusicGain = 0.5;
constexpr double carEntryX = 1344, carEntryY = 576, carDepth = 10, overPlayerDepth = -1500;
// John and CH1_holy are created here, outside the room's top left corner, so they are not seen
// during the opening.
constexpr double offstage = -100;

// Does nothing if no cover exists, so the timeline has to create one before its first change.
void setCover(CH1_STARTINTROHANDLER& h, double alpha) {
    h.world().each<CH1_fadey>([&](CH1_fadey& f) { f.alpha = alpha; });
}

/// The first shot: three seconds of black under the music, the road coming out of the dark,
/// then the car. It rolls for fifty steps and the room changes as it stops.
const engine::Timeline<CH1_STARTINTROHANDLER> tl_CH1_STARTintro{
    "tl_CH1_STARTintro",
    {
        {0,
         [](CH1_STARTINTROHANDLER& h) {
             h.create<CH1_fadey>(0, 0, -9000).alpha = 1;
             h.play(tunes_CH1_STARTINTRO);
             h.setGain(tunes_CH1_STARTINTRO, introMusicGain);
         }},
        {45, [](CH1_STARTINTROHANDLER& h) { setCover(h, 0.6); }},
        {70, [](CH1_STARTINTROHANDLER& h) { setCover(h, 0.3); }},
        {95,
         [](CH1_STARTINTROHANDLER& h) {
             // The cover is made clear, not destroyed; its alpha has gone from 1 to 0.6 at step
             // 45, 0.3 at 70 and 0 here.
             setCover(h, 0);
             h.create<CH1_car>(carEntryX, carEntryY, carDepth);
         }},
    }};

/// The second shot holds on the stopped car while the music dies away, then John is on the road.
const engine::Timeline<CH1_STARTINTROHANDLER> tl_CH1_STARTintro2{
    "tl_CH1_STARTintro2",
    {
        {75, [](CH1_STARTINTROHANDLER& h) { h.world().sound().stopAll(); }},
        {76,
         [](CH1_STARTINTROHANDLER& h) {
             auto& w = h.world();
             w.goTo(rm_CH1_START);
             w.each<CH1_john>([](CH1_john& j) {
                 j.x = roadStartX;
                 j.y = roadStartY;
             });
             // Ends the freeze set at the start of the first room; without this John would stand
             // on the road unable to move.
             shell::ZQ_unfreezeJohn<CH1_john>(w);
         }},
    }};

} // namespace

// Any room other than the first gets the second timeline. The flags below are cleared in both
// rooms.
void CH1_STARTINTROHANDLER::created() {
    if (world().room() == rm_CH1_STARTINTRO)
        startTimeline(tl_CH1_STARTintro);
    else
        startTimeline(tl_CH1_STARTintro2);
    // The hidden clown and fox are to be found again in a new run.
    CH1State& s = ch1(world());
    s.CH1_FOUNDCLOWN = 0;
    s.CH1_FOUNDFOX = 0;
}

void CH1_car::created() {
    sprite = spr_CH1_car;
    frameSpeed = 0;
    frame = 0;
}

void CH1_car::step() {
    auto& w = world();
    // The car is drawn over John while he is above its lower edge and under him once he is below
    // it. For a picture 60 high with a pixelSize of 2 and a yscale of 1, that edge lies 60 below
    // y. If the sprite is not found, y itself is the line.
    if (const CH1_john* john = first<CH1_john>()) {
        double halfHeight = 0;
        if (const auto* info = w.sprite(sprite)) halfHeight = info->height * info->pixelSize / 2;
        depth = john->y < y + halfHeight * yscale ? overPlayerDepth : carDepth;
    }

    const auto room = w.room();
    if (room == shell::road::rm_CH1_intro) {
        frame = 1;
        // Tested with <= because the car moves introPace at a time and may step over the exact
        // place.
        if (x <= introRestX)
            setSpeed(0);
        else
            setMotion(introPace, 180);
    } else if (room == rm_CH1_STARTINTRO) {
        frame = 1;
        // The shot ends when the speed runs out, not when the car reaches stopX, stopY, so
        // starting speed, braking and distance have to be matched. The return keeps the car from
        // being moved again after the room change is asked for.
        if (carspeed <= stoppedBelow) {
            w.goTo(rm_CH1_STARTINTRO2);
            return;
        }
        moveToward(stopX, stopY, carspeed);
        // Lowered after the move, so the first step goes at full speed.
        carspeed -= braking;
    } else {
        frame = room == rm_CH1_STARTINTRO2 ? 1 : 0;
        setSpeed(0);
    }
}

void CH1_mainMenuMusicHANDLER::created() {
    auto& sound = world().sound();
    // Keeps a second handler from starting the tune again on top of itself.
    if (!sound.playing(tunes_CH1_beThouMyVision))
        sound.setGain(sound.play(tunes_CH1_beThouMyVision, true), 0.6);
}

const engine::RoomStart startIntro{rm_CH1_STARTINTRO, [](engine::World& w) {
                                       shell::views(w);
                                       CH1State& s = ch1(w);
                                       // The group number goes into the state only when the group
                                       // still has to be loaded.
                                       if (!w.sound().groupLoaded(audioGroup)) {
                                           s.CH1_AUDIOGROUP = chapterAudioGroup;
                                           w.sound().loadGroup(audioGroup);
                                       }
                                       addPauseMenu(w);
                                       s.CH1_MIKESPEED = 18;
                                       // The handler goes as well as the tune, so that the menu
                                       // music does not carry on into the opening.
                                       w.destroy<CH1_mainMenuMusicHANDLER>();
                                       w.sound().stop(tunes_CH1_beThouMyVision);
                                       // Saved before John exists, so the save holds no place
                                       // for him and continuing it plays the opening again.
                                       CH1_writeSave(w, true);
                                       // A John who is already there is kept where he is; only a
                                       // new one is put offstage.
                                       if (!w.exists<CH1_john>())
                                           w.create<CH1_john>(offstage, offstage);
                                       shell::ZQ_freezeJohn<CH1_john>(w, true);
                                       if (!w.exists<CH1_holy>())
                                           w.create<CH1_holy>(offstage, offstage);
                                       w.each<CH1_lightOverlay>(
                                           [](CH1_lightOverlay& o) { o.alpha = 0; });
                                   }};

// Sets up only the view and this room's own pause menu. Creating and freezing John is left to the
// first room's start.
const engine::RoomStart startIntro2{rm_CH1_STARTINTRO2, [](engine::World& w) {
                                        shell::views(w);
                                        addPauseMenu(w);
                                    }};

VORSA_OBJECT(CH1_STARTINTROHANDLER);
VORSA_OBJECT(CH1_mainMenuMusicHANDLER);
VORSA_OBJECT(CH1_car);

} // namespace chapter1
