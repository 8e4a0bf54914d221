#include "chapter3/flashbacks/kitchen.hpp"

#include "chapter3/flashbacks/ritual.hpp"
#include "chapter3/house/morning.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "kit/zone.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75;
constexpr double walkFrames = 0.25;

int textLanguage(const engine::World& w) { return shell::globals(w).languages.ZQ_TEXTLANGUAGE; }

/// Where Cindy stands and Bob walks when John comes up to the kitchen again.
constexpr double cindyStandsX = 244, cindyStandsY = 619, bobPacesX = 409, bobPacesY = 480;

const engine::RoomStart kitchen{rm_1986_kitchen2, [](engine::World& w) {
                                    shell::views(w);
                                    screenLayers(w);
                                    addPauseMenu(w);
                                    if (ch3(w).FB2_B == 1) {
                                        w.create<FB2_dummyCindy>(cindyStandsX, cindyStandsY);
                                        w.create<FB2_pacingBob>(bobPacesX, bobPacesY);
                                    }
                                }};

} // namespace

// ---- The kitchen
// ---------------------------------------------------------------------------------

void FB2_kitchenTrig::created() {
    if (ch3(world()).FB2_B == 1) {
        destroy();
        return;
    }
    kit::takeZoneShape(*this);
    triggered = 0;
    i = 0;
}

void FB2_kitchenTrig::touch(john&) {
    auto& w = world();
    // FB2_B goes up at the touch, not at the end of the talk, so leaving halfway still counts as
    // done. Touching again does not restart the talk, since i is left alone. fb2Vuvudu::step reads
    // triggered to stop the family following.
    triggered = 1;
    ch3(w).FB2_B = 1;
    // From now on they stay in the kitchen when John goes.
    w.each<fb2Vuvudu>([](fb2Vuvudu& parent) { parent.persistent = false; });
}

void FB2_kitchenTrig::step() {
    if (triggered == 0) return;
    auto& w = world();
    ++i;
    // The cues test for equality, so i must grow by exactly one a step or a line is missed: John
    // at 15, Bob at 60, John at 160 and 220, and the zone goes at 325.
    if (i == bestAt) w.create<FB2_JohnBest>(0, 0);
    if (i == thatThingAt) w.create<FB2_BobThatThing>(0, 0);
    if (i == dontKnowAt) w.create<FB2_John_idk>(0, 0);
    if (i == goBackAt) w.create<FB2_JohnGottaBlast>(0, 0);
    if (i == overAt) destroy();
}

void FB2_dummyCindy::created() {
    sprite = spr_cindy_FRONT;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = -y;
}

void FB2_pacingBob::created() {
    // Raised here as well as in FB2_JohnGottaBlast::ended(), so the doors have their words on a
    // return even if John left before that line was over.
    ch3(world()).FB2_C = 1;
    sprite = spr_bob_SIDEa;
    xscale = yscale = fullScale;
    frameSpeed = walkFrames;
    setHspeed(pace);
    depth = -y;
}

void FB2_pacingBob::step() {
    depth = -y;
    // Thirty steps at a pace of 6 make a beat of about 180 units, from 409 to near 589 and back.
    // Speed and xscale flip together so that he faces the way he walks.
    if (++i < turnEvery) return;
    i = 0;
    setHspeed(-hspeed());
    xscale = -xscale;
}

void CH3FB2_cantLeaveTrig::created() { kit::takeZoneShape(*this); }
engine::Type CH3FB2_cantLeaveTrig::text() const { return engine::Type::of<CH3FB2_cantLeaveText>(); }
void CH3FB2_cantLeaveTrig1::created() { kit::takeZoneShape(*this); }
engine::Type CH3FB2_cantLeaveTrig1::text() const {
    return engine::Type::of<CH3FB2_cantLeaveText1>();
}
bool fb2CantLeave::shows() const { return ch3(world()).FB2_C == 1; }

// ---- The room after the rite
// ---------------------------------------------------------------------

void fb2AfterTheRite::created() {
    auto& w = world();
    // Only the ritual room waits for FB2_B; elsewhere the language alone decides. Text language 0
    // keeps AllredBlood1 and removes JP_AllredBlood, and 1 does the reverse.
    if ((w.room() == rm_1986_ritualroom2 && ch3(w).FB2_B == 0) ||
        !forThisLanguage(textLanguage(w))) {
        destroy();
        return;
    }
    sprite = picture();
    xscale = yscale = fullScale;
    frameSpeed = 0;
    // Figures sorted by -y are drawn over this as soon as their y passes 5: one at y 600 has depth
    // -600.
    depth = -5;
}
engine::SpriteId AllredKOd::picture() const { return spr_AllredKOd; }
engine::SpriteId AllredBlood1::picture() const { return spr_AllredBlood1; }
engine::SpriteId JP_AllredBlood::picture() const { return spr_JP_AllredBlood; }

void CH3_FB2_cross::created() {
    const CH3State& s = ch3(world());
    // The ritual room's start clears HASCROSS before the rite, which lets the cross appear later.
    // Once taken, HASCROSS is 1 and a second one cannot.
    if (s.FB2_B != 1 || s.HASCROSS != 0) {
        destroy();
        return;
    }
    sprite = spr_CH3_FB2_cross;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = -y;
}

void CH3_FB2_cross::touch(john& j) {
    auto& w = world();
    ch3(w).HASCROSS = 1;
    // Silence first: stopAll() after the next line would cut off the new music too.
    w.sound().stopAll();
    w.sound().play(bgm_FB2_getCross);
    j.canmove = 0;
    j.alpha = 0;
    w.create<johnCROSSsp>(j.x, j.y);
    destroy();
}

void johnCROSSsp::created() {
    sprite = spr_johnCROSSsp;
    frameSpeed = 1;
    depth = -y;
}

void johnCROSSsp::step() {
    auto& w = world();
    ++t;
    // Tested with >= so that the frame is pinned on each step from 30 on, while the cues below
    // fire once, at 60, 115 and 190.
    if (t >= raisedAt) {
        // He holds it up, still.
        frameSpeed = 0;
        frame = 0;
    }
    if (t == speaksAt) w.create<FB2_JohnDontWorryAmy>(0, 0);
    if (t == countdownAt) w.sound().play(tunes_B3countDown);
    if (t == wakesAt) w.create<FB1_johnWakeUp>(0, 0);
}

// ---- The lines
// -----------------------------------------------------------------------------------

namespace {

constexpr kit::LineRules big(int n, engine::Colour c, double steps, bool japaneseTaller = false) {
    return tallLine(spokenLine(n, c, kit::LineEnd::waited, kit::lineSteps(steps)), japaneseTaller);
}
constexpr kit::LineRules best = big(47, johnColour, 30);
constexpr kit::LineRules thatThing = big(48, bobColour, 60);
constexpr kit::LineRules dontKnow = big(49, johnColour, 45);
constexpr kit::LineRules goBack = big(50, johnColour, 90, true);
constexpr kit::LineRules dontWorry = big(52, johnColour, 75);
constexpr kit::LineRules cantLeave = tallLine(thought(51), false);

/// The living-room door: no line of the dialogue file, so its words are its own.
constexpr kit::LineRules otherDoor(std::string_view words) {
    kit::LineRules r = tallLine(thought(0), false);
    r.fixedText = words;
    return r;
}
constexpr kit::LineRules otherDoorEnglish = otherDoor("Not that way. He needs me#downstairs.");
constexpr kit::LineRules otherDoorJapanese = otherDoor("そっちじゃない。#神父様が下で待っている。");

/// The night's recordings, in their slots of the chapter's table.
constexpr shell::VoiceLine fb2Voices[] = {
    {43, vo_CH3_43, vo_JP_CH3_43}, {44, vo_CH3_44, vo_JP_CH3_44}, {45, vo_CH3_45, vo_JP_CH3_45},
    {46, vo_CH3_46, vo_JP_CH3_46}, {47, vo_CH3_47, vo_JP_CH3_47}, {48, vo_CH3_48, vo_JP_CH3_48},
    {49, vo_CH3_49, vo_JP_CH3_49}, {50, vo_CH3_50, vo_JP_CH3_50}, {52, vo_CH3_52, vo_JP_CH3_52},
};
const VoiceFill fb2Recordings{fb2Voices};

} // namespace

const kit::LineRules& CH3FB2_cantLeaveText::rules() const { return cantLeave; }
const kit::LineRules& CH3FB2_cantLeaveText1::rules() const {
    return textLanguage(world()) == 1 ? otherDoorJapanese : otherDoorEnglish;
}
const kit::LineRules& FB2_JohnBest::rules() const { return best; }
const kit::LineRules& FB2_BobThatThing::rules() const { return thatThing; }
const kit::LineRules& FB2_John_idk::rules() const { return dontKnow; }
const kit::LineRules& FB2_JohnGottaBlast::rules() const { return goBack; }
void FB2_JohnGottaBlast::ended() { ch3(world()).FB2_C = 1; }
const kit::LineRules& FB2_JohnDontWorryAmy::rules() const { return dontWorry; }

VORSA_OBJECT(FB2_kitchenTrig);
VORSA_OBJECT(FB2_dummyCindy);
VORSA_OBJECT(FB2_pacingBob);
VORSA_OBJECT(CH3FB2_cantLeaveTrig);
VORSA_OBJECT(CH3FB2_cantLeaveTrig1);
VORSA_OBJECT(fb2CantLeave);
VORSA_OBJECT(CH3FB2_cantLeaveText);
VORSA_OBJECT(CH3FB2_cantLeaveText1);
VORSA_OBJECT(fb2AfterTheRite);
VORSA_OBJECT(AllredKOd);
VORSA_OBJECT(AllredBlood1);
VORSA_OBJECT(JP_AllredBlood);
VORSA_OBJECT(CH3_FB2_cross);
VORSA_OBJECT(johnCROSSsp);
VORSA_OBJECT(FB2_kitchenLine);
VORSA_OBJECT(FB2_JohnBest);
VORSA_OBJECT(FB2_BobThatThing);
VORSA_OBJECT(FB2_John_idk);
VORSA_OBJECT(FB2_JohnGottaBlast);
VORSA_OBJECT(FB2_JohnDontWorryAmy);

} // namespace chapter3
