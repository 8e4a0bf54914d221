/*
 * Runs the rooms of the dreamt house: a room's start sets up the screen and pause menu, and from
 * then on the objects act by themselves, those that need John looking him up and doing without him
 * if he is not there. What must outlast a room is kept in CH3State: the storm's count, the ghost
 * already met, the calls already made and the scene outside. Objects made again on a later visit
 * read it to carry on, keep quiet or remove themselves. A scene that freezes John also has to see
 * him freed, either itself or through the scene it starts next.
 */
#include "chapter3/flashbacks/fb3house.hpp"

#include "chapter3/flashbacks/fb3attic.hpp"
#include "chapter3/flashbacks/fb3john.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/mode.hpp"

#include "kit/reflection.hpp"
#include "kit/zone.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sprites.hpp"
#include "assets/chapter3/flashbacks.hpp"
#include "assets/chapter3/sprites.hpp"
#include "assets/chapter3/trip.hpp"

namespace chapter3 {

namespace {

constexpr double fullScale = 6.75;

/// John comes to in the cleared room here; below this line is where he came to, above it he
/// came back down into the room from the cellar above.
constexpr double cameToBelowY = 600;

// The start shared by the rooms of the house; the two that need more call it first and then add
// their own.
void dreamRoom(engine::World& w) {
    shell::views(w);
    screenLayers(w);
    addPauseMenu(w);
}

/// The cleared room, where the dream begins: John free, in his 1986 look, and the game saved
/// as he comes to (not when he comes back down into the room, which puts him at its top).
const engine::RoomStart ritualRoom{rm_FB3_ritualroom, [](engine::World& w) {
                                       // The figure of 1986 is made before John is freed, because
                                       // freeJohnInTheDream keeps him hidden only if it finds that
                                       // figure. His height decides the save: at y 650 the game is
                                       // saved, at exactly 600 it is not.
                                       dreamRoom(w);
                                       dreamFigure(w);
                                       freeJohnInTheDream(w);
                                       const john* j = w.first<john>();
                                       if (j && j->y > cameToBelowY) CH3_writeSave(w, false);
                                   }};
const engine::RoomStart clearing{rm_FB3_houseEXT, [](engine::World& w) {
                                     dreamRoom(w);
                                     w.create<shell::blackScrn>(0, 0);
                                 }};
// The rest of the house has nothing of its own at the start but the pause menu.
const engine::RoomStart plainStarts[] = {
    {rm_FB3_B1_underliving, &dreamRoom}, {rm_FB3_B1_underkitchen, &dreamRoom},
    {rm_FB3_B1_entrance, &dreamRoom},    {rm_FB3_kitchen, &dreamRoom},
    {rm_FB3_living, &dreamRoom},         {rm_FB3_masterbedroom, &dreamRoom},
    {rm_FB3_1Fentrance, &dreamRoom},     {rm_FB3_2F_entrance, &dreamRoom},
    {rm_FB3_2F_boysroom, &dreamRoom},    {rm_FB3_2F_girlsroom, &dreamRoom},
    {rm_FB3_2F_bathroom, &dreamRoom},    {rm_FB3_ATTIC_entrance, &dreamRoom},
    {rm_FB3_ATTIC_boss, &dreamRoom},
};

/// Cindy's face and the window scene light the screen filter's shudder while their sounds run.
bool amyAtTheWindow(const engine::World& w) {
    // The sound alone would not do: thunderLit plays the same thunder for its flashes, and the
    // filter would then shudder with every clap in the house.
    return w.exists<CINE_FB3_AmyInWindow>() && w.sound().playing(sfx_fb3thunder);
}
const shell::Fill windowScare{areaScares(), Scare{&amyAtTheWindow}};

/// The glass of the dreamt bedrooms shows the raised cross in the pose of 1986.
engine::SpriteId poseOf1986(engine::SpriteId s) {
    return s == spr_johnCROSS ? spr_CH1_johnCROSS : s;
}

} // namespace

// ---- The lightning --------------------------------------------------------------------------

void thunderLit::created() {
    sprite = lit();
    xscale = yscale = fullScale;
    frameSpeed = 0;
    alpha = 0;
    // Over the room's floor and furniture, under the figures in it.
    depth = -1;
    // Only the flash is reset. THUNDERTIMER is left alone, so walking into a room does not start
    // the wait again.
    thunder = 0;
    i = 0;
}

// While thunder is 0 the picture is clear and the shared count climbs; the step that brings it to
// 121 arms the flash, which begins on the next. Then i runs from 1 to 16 with a new random alpha
// each step, the sound at 14 and the reset at 16. The count is not cleared before that reset, so
// if John leaves in mid-flash, the next such room arms its own flash on its first step.
void thunderLit::step() {
    auto& w = world();
    CH3State& s = ch3(w);
    if (thunder == 0) {
        alpha = 0;
        ++s.THUNDERTIMER;
        if (s.THUNDERTIMER > thunderLim) thunder = 1;
        return;
    }
    ++i;
    alpha = w.random().range(0, 1);
    if (i == thunderAt) {
        constexpr double lowest = 0.75;
        const auto voice = w.sound().play(sfx_fb3thunder);
        // The draw is added to the lowest pitch, so a draw of 0.1 plays the clap at 0.85.
        w.sound().setPitch(voice, lowest + w.random().real(1 - lowest));
    }
    if (i > flashSteps) {
        s.THUNDERTIMER = 0;
        i = 0;
        thunder = 0;
    }
}

engine::SpriteId obj_1FentranceLit::lit() const { return spr_1FentranceLit; }
engine::SpriteId masterLit::lit() const { return spr_masterLit; }
engine::SpriteId atticLit::lit() const { return spr_atticLit; }
void atticLit::step() {
    // Asked before the base step, which is then passed over, so that no more flashes or thunder
    // come from here once John lifts the cross. The shared count stays where it stood.
    if (world().exists<CINE_FB3_JohnLiftCross>()) {
        destroy();
        return;
    }
    thunderLit::step();
}

// ---- Cindy in the cellar -------------------------------------------------------------------

void ghostCindy::created() {
    // The flag is set by seen() when John comes near, so a ghost he has met removes herself here
    // on later visits.
    if (ch3(world()).CINDYINBASEMENT == 1) {
        destroy();
        return;
    }
    appear();
}

void ghostCindy::appear() {
    sprite = spr_ghostCindy;
    xscale = yscale = fullScale;
    frameSpeed = 0.25;
    t = 0;
}

void ghostCindy2::created() {
    // She shows on five visits in twelve.
    constexpr int sevenOfTwelve = 6;
    // The draw takes in both ends: 0 to 6 are the seven values that remove her, 7 to 11 the five
    // that let her stay. CINDYINBASEMENT has no say, since this does not call the base created().
    if (world().random().range(0, 11) <= sevenOfTwelve) {
        destroy();
        return;
    }
    appear();
}

void ghostCindy::seen() { ch3(world()).CINDYINBASEMENT = 1; }

// Nothing happens until John is within near(), 200 for the first ghost and 150 for the second. The
// first such step opens the close picture, which freezes him, so he stays in reach while t counts
// to 3 and she goes. seen() runs on each of these steps, but its flag is read only when a ghost is
// created and does not cut this one short.
void ghostCindy::step() {
    auto& w = world();
    depth = -y;
    const john* j = w.first<john>();
    if (!j || engine::World::boxDistance(*this, j->x, j->y) > near()) return;
    if (t == 0) w.create<CINE_1986_creepyMrsVuvudu>(0, 0);
    ++t;
    if (t == goneAt) destroy();
    seen();
}

void CINE_1986_creepyMrsVuvudu::created() {
    auto& w = world();
    begin(spr_CINE_1986_creepyMrsVuvudu, fullScale, shell::scanlineDepthNow(w) + 10, Skip::never);
    w.sound().play(sfx_TRIP_hands);
    ZQ_freezeJohn(w, true);
}

// Frames count from 0, so 16 is the seventeenth picture. Ending there leads to finish(), which
// gives John back the movement that created() took from him.
void CINE_1986_creepyMrsVuvudu::reached(int at) {
    if (at == lastAt) end();
}

void CINE_1986_creepyMrsVuvudu::finish() {
    // Freed, he stays under the figure of 1986 that draws him.
    freeJohnInTheDream(world());
}

// ---- Bob in the mirror ---------------------------------------------------------------------

void FB3_mirrorBob::created() {
    sprite = spr_bob_FRONT;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = 120;
}

// With flee at 0 he follows John, his y being 480 less John's: John at 300 puts him at 180, and
// John walking down the room sends him up the glass. With flee at 1 he no longer follows; from 180
// he climbs 20 a step and is gone on the tenth, at -20.
void FB3_mirrorBob::step() {
    auto& w = world();
    const john* j = w.first<john>();
    if (!j) {
        destroy();
        return;
    }
    if (flee == 0) {
        x = j->x;
        y = behindJohn - j->y;
        // t grows only on steps when John is moving, because the left side is tested first. The
        // sway stops when he stops and takes up its count where it left off.
        if (j->moving == 1 && ++t % swayEvery == 0) xscale = -xscale;
    }
    // Tested after x and y are set, so the light is measured against where he stands on this step.
    // The rise then begins at once, in the test below.
    if (flee == 0 && HOLYON(w) == 1 && w.placeMeeting(*this, x, y, engine::Type::of<holy>()))
        flee = 1;
    if (flee == 1) {
        visible = !visible;
        y -= riseSpeed;
        if (y < 0) destroy();
    }
}

void mirrorJohn::created() {
    sprite = spr_johnUP;
    frameSpeed = 0;
}

// Done at the end of the step, so the glass follows John after he has moved. The change of pose is
// handed over only in the two dreamt bedrooms; any other glass gets none.
void mirrorJohn::endStep() {
    auto& w = world();
    const john* j = w.first<john>();
    if (!j) return;
    kit::moveAcross(*this, *j);
    const bool dreamt =
        w.room() == rm_FB3_masterbedroom || w.room() == engine::RoomId{"rm_FB4_masterbedroom"};
    kit::reflect(*this, *j, dreamt ? &poseOf1986 : nullptr);
}

// ---- What he finds, and what he says ----------------------------------------------------------

namespace {

// n is also the key of the recording in houseRecordings below, so a call given a new number needs
// it changed in both places.
constexpr kit::LineRules call(int n, double steps, bool tall) {
    kit::LineRules r = spokenLine(n, johnColour, kit::LineEnd::waited, kit::lineSteps(steps));
    return tall ? tallLine(r, false) : r;
}
constexpr kit::LineRules mrMrsVuvudu = call(88, 45, true);
constexpr kit::LineRules hello = call(90, 30, false);
constexpr kit::LineRules helloLonger = call(91, 45, false);
constexpr kit::LineRules amyRUHere = call(92, 45, true);
constexpr kit::LineRules glassesThought = thought(89);
constexpr kit::LineRules cantRemember = thought(93);

} // namespace

void BobsGlasses::created() {
    sprite = spr_BobsGlasses;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = -5;
}

// Asking whether the text exists keeps it to one: without that, a new one would be made on every
// step John stands near. At a distance of exactly 50 he still counts as near.
void BobsGlasses::step() {
    auto& w = world();
    const john* j = w.first<john>();
    if (!j) return;
    const bool near = engine::World::boxDistance(*this, j->x, j->y) <= within;
    if (near && !w.exists<john_BobsGlasses>())
        w.create<john_BobsGlasses>(0, 0);
    else if (!near && w.exists<john_BobsGlasses>())
        w.destroy<john_BobsGlasses>();
}

const kit::LineRules& john_BobsGlasses::rules() const { return glassesThought; }
void cantRememberTrig::created() { kit::takeZoneShape(*this); }
engine::Type cantRememberTrig::text() const { return engine::Type::of<john_FB3cantRemember>(); }
const kit::LineRules& john_FB3cantRemember::rules() const { return cantRemember; }

void fb3Call::created() { kit::takeZoneShape(*this); }

// Each kind of call supplies just a flag and a line. flag() is a pointer to a member, so said
// refers to the count in CH3State itself, and the 1 written there outlives this trigger. If the
// call was made before, or its line is still up, the trigger stays and does nothing.
void fb3Call::touch(john&) {
    auto& w = world();
    int& said = ch3(w).*flag();
    if (said != 0 || w.exists(line())) return;
    w.create(line(), 0, 0);
    said = 1;
    destroy();
}

int CH3State::*FB3_MrMrsVuvuduTrig::flag() const { return &CH3State::JOHNLINE1; }
engine::Type FB3_MrMrsVuvuduTrig::line() const { return engine::Type::of<FB3_MrMrsVuvudu>(); }
int CH3State::*FB3_HelloTrig::flag() const { return &CH3State::JOHNLINE2; }
engine::Type FB3_HelloTrig::line() const { return engine::Type::of<FB3_hello>(); }
int CH3State::*FB3_HelloLongerTrig::flag() const { return &CH3State::JOHNLINE3; }
engine::Type FB3_HelloLongerTrig::line() const { return engine::Type::of<FB3_helloLonger>(); }
int CH3State::*FB3_AmyRUHereTrig::flag() const { return &CH3State::JOHNLINE4; }
engine::Type FB3_AmyRUHereTrig::line() const { return engine::Type::of<FB3_AmyRUHere>(); }

const kit::LineRules& FB3_MrMrsVuvudu::rules() const { return mrMrsVuvudu; }
const kit::LineRules& FB3_hello::rules() const { return hello; }
const kit::LineRules& FB3_helloLonger::rules() const { return helloLonger; }
const kit::LineRules& FB3_AmyRUHere::rules() const { return amyRUHere; }

// ---- Outside ---------------------------------------------------------------------------------

namespace {
/// The window scenes lie just under the pale scanlines.
double outsideShotDepth(const engine::World& w) { return shell::scanlineDepthNow(w) + 30; }
} // namespace

void FB3_amyOutside::created() {
    sprite = spr_FB1_amyInAttic;
    // Flipped left to right, and left at the picture's own size instead of fullScale.
    xscale = -1;
    frameSpeed = 0;
    depth = 0;
}

void FB3_outsideCINEtrig::created() {
    if (ch3(world()).FB3_OUTSIDECINE == 1) {
        destroy();
        return;
    }
    kit::takeZoneShape(*this);
}

// The flag is set before the scene plays, so one cut short still counts as seen. John stays frozen
// across both scenes: the look back frees him only if skipped, otherwise the window scene does so
// when it is destroyed.
void FB3_outsideCINEtrig::touch(john&) {
    auto& w = world();
    ch3(w).FB3_OUTSIDECINE = 1;
    ZQ_freezeJohn(w, true);
    w.create<CINE_FB3_JohnLookBack>(0, 0);
    destroy();
}

void CINE_FB3_JohnLookBack::created() {
    auto& w = world();
    begin(spr_CINE_FB3_JohnLookBack, fullScale, outsideShotDepth(w));
    w.create<shell::blackScrn>(0, 0);
}

void CINE_FB3_JohnLookBack::finish() {
    auto& w = world();
    if (skipped) {
        if (john* j = w.first<john>()) j->canmove = 1;
        w.create<shell::blackScrn>(0, 0);
        return;
    }
    w.create<CINE_FB3_AmyInWindow>(0, 0);
}

void CINE_FB3_AmyInWindow::created() {
    auto& w = world();
    sprite = spr_CINE_FB3_AmyInWindowNoLit;
    xscale = yscale = fullScale;
    frameSpeed = 0;
    depth = outsideShotDepth(w);
    t = 0;
    armSkip();
    w.create<shell::blackScrn>(0, 0);
}

// The thunder starts at step 25. While it sounds the pad shakes, and up to step 54 a lit picture
// is drawn anew each step; from 55 the glass is dark even if the thunder still rolls, and 90 ends
// the scene.
void CINE_FB3_AmyInWindow::step() {
    auto& w = world();
    if (skipHeld()) {
        end();
        return;
    }
    if (t <= endsAt) ++t;
    if (t == thunderAt) w.sound().play(sfx_fb3thunder);
    if (w.sound().playing(sfx_fb3thunder)) {
        shell::ZQ_rumble(w, rumble);
        // The first lit picture is twice as likely as the second.
        if (t < litUntil)
            sprite = w.random().range(0, 2) < 2 ? spr_CINE_FB3_AmyInWindowLit1
                                                : spr_CINE_FB3_AmyInWindowLit2;
        else
            sprite = spr_CINE_FB3_AmyInWindowNoLit;
    } else {
        shell::ZQ_rumble(w, 0);
    }
    if (t == endsAt) end();
}

// A skip comes through here as well as the clock. The shaking has to be stopped now, as no later
// step of this scene will do it.
void CINE_FB3_AmyInWindow::end() {
    auto& w = world();
    shell::ZQ_rumble(w, 0);
    w.create<shell::blackScrn>(0, 0);
    destroy();
}

// Freeing John here and not in end() means he is also released if other code destroys the scene.
void CINE_FB3_AmyInWindow::destroyed() {
    if (john* j = world().first<john>()) j->canmove = 1;
}

/// The lines of the house, in both voice languages.
constexpr shell::VoiceLine houseRecordings[] = {
    {88, vo_CH3_88, vo_JP_CH3_88},
    {90, vo_CH3_90, vo_JP_CH3_90},
    {91, vo_CH3_91, vo_JP_CH3_91},
    {92, vo_CH3_92, vo_JP_CH3_92},
};
// Only the four calls have recordings here; the thoughts 89 and 93 have no entry.
const VoiceFill houseVoices{houseRecordings};

VORSA_OBJECT(thunderLit);
VORSA_OBJECT_NAMED(obj_1FentranceLit, "1FentranceLit");
VORSA_OBJECT(masterLit);
VORSA_OBJECT(atticLit);
VORSA_OBJECT(ghostCindy);
VORSA_OBJECT(ghostCindy2);
VORSA_OBJECT(CINE_1986_creepyMrsVuvudu);
VORSA_OBJECT(FB3_mirrorBob);
VORSA_OBJECT(mirrorJohn);
VORSA_OBJECT(BobsGlasses);
VORSA_OBJECT(john_BobsGlasses);
VORSA_OBJECT(cantRememberTrig);
VORSA_OBJECT(john_FB3cantRemember);
VORSA_OBJECT(fb3Call);
VORSA_OBJECT(FB3_MrMrsVuvuduTrig);
VORSA_OBJECT(FB3_HelloTrig);
VORSA_OBJECT(FB3_HelloLongerTrig);
VORSA_OBJECT(FB3_AmyRUHereTrig);
VORSA_OBJECT(FB3_MrMrsVuvudu);
VORSA_OBJECT(FB3_hello);
VORSA_OBJECT(FB3_helloLonger);
VORSA_OBJECT(FB3_AmyRUHere);
VORSA_OBJECT(FB3_amyOutside);
VORSA_OBJECT(FB3_outsideCINEtrig);
VORSA_OBJECT(CINE_FB3_JohnLookBack);
VORSA_OBJECT(CINE_FB3_AmyInWindow);

} // namespace chapter3
