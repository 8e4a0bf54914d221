/*
 * Plays the first visit to the Vuvudu house, from Allred's walk up the path to the shots of Amy in
 * her chair. CH3_allred leads: his step() picks a routine by room, and the family and the barriers
 * watch his phase to know when to move or give way. Two flags in CH3State mark the hall and
 * kitchen scenes as played, and created() methods read them so that neither runs twice. In the
 * cellar he follows John until the ritual room hands over to the chair shots. Each shot creates
 * the next and destroys itself, ending in FB1_amySneakPeek and John's waking.
 */
#include "chapter3/flashbacks/visit.hpp"

#include "chapter3/house/morning.hpp"

#include "chapter3/core/pause.hpp"
#include "chapter3/core/rooms.hpp"
#include "chapter3/core/state.hpp"

#include "shell/overlays.hpp"
#include "shell/pad.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"

#include "kit/languages.hpp"
#include "kit/zone.hpp"

#include "engine/steering.hpp"
#include "engine/world.hpp"

#include "assets/chapter3/flashbacks.hpp"

#include <cmath>

namespace chapter3 {

namespace {

/// Allred after John in the cellar: he may turn right round in a step and looks well ahead.
constexpr engine::SteerSettings afterJohn{
    .maxTurn = 180, .turnStep = 10, .lookAhead = 4, .turnOnSpot = true};
/// Where he stops behind John.
constexpr double keepsBack = 70;

/// Figures going out through a doorway into the dark beyond it are not seen there.
void goneIntoTheDark(engine::Instance& figure) {
    constexpr double topDoor = 100, bottomDoor = 945;
    // Only alpha changes, so a hidden figure keeps stepping and its phase can still be read.
    // Nothing here turns alpha up again: once past y 99 a figure stays unseen, even if it comes
    // back.
    if (figure.y < topDoor || figure.y > bottomDoor) figure.alpha = 0;
}

} // namespace

// ---- Allred ----------------------------------------------------------------------------------

void CH3_allred::created() {
    auto& w = world();
    const CH3State& s = ch3(w);
    const auto room = w.room();
    // Each flag is set when his lines in that room are over, so on a later visit he removes
    // himself before anything is set up.
    if ((room == rm_1986_1F_entrance && s.FB1_1FENTRANCE == 1) ||
        (room == rm_1986_kitchen && s.FB1_1FKITCHEN == 1)) {
        destroy();
        return;
    }
    sprite = spr_AllredDOWN;
    frame = 1;
    frameSpeed = 0;
    moveSpeed = moveSpeed0;
    follow = false;
    phase = 0;
    j = 0;
    targetX = 0;
    // His own height is the starting targetY because street() at first sets only targetX, which
    // makes him walk level until he reaches the path.
    targetY = y;
}

void CH3_allred::roomStart() {
    // The way round whatever stood in the last room does not lead anywhere in this one.
    steerAfresh();
}

// Takes the distance really covered in the step, not the direction wanted, so that he stands when
// something holds him up instead of walking on the spot. Standing keeps the last sprite and shows
// its frame 1. Equal distances count as vertical: (3, 3) gives spr_AllredDOWN, while (-4, 3) gives
// the side picture, mirrored.
void CH3_allred::face(double dx, double dy) {
    if (std::abs(dx) < 0.01 && std::abs(dy) < 0.01) {
        frameSpeed = 0;
        frame = 1;
        return;
    }
    frameSpeed = 0.2;
    if (std::abs(dx) > std::abs(dy)) {
        sprite = spr_AllredSIDE_a;
        xscale = dx < 0 ? -1 : 1;
    } else {
        sprite = dy < 0 ? spr_AllredUP : spr_AllredDOWN;
        xscale = 1;
    }
}

// Goes one step towards the target and tells whether he is there. Within one step's length he is
// put exactly on it, so he cannot overshoot and swing to and fro; from farther off stepToward()
// steers him with regard to COLL. The callers here go by his position, not by the result.
bool CH3_allred::walk() {
    const double fromX = x, fromY = y;
    bool there = false;
    if (std::hypot(targetX - x, targetY - y) <= moveSpeed) {
        x = targetX;
        y = targetY;
        there = true;
    } else {
        there = stepToward(targetX, targetY, moveSpeed, afterJohn, engine::Type::of<COLL>());
    }
    face(x - fromX, y - fromY);
    return there;
}

void CH3_allred::street() {
    // Up the path to the porch, where he waits for John.
    constexpr double stopY = 508, turnX = 700, pathX = 650, porchY = 400;
    if (y <= stopY) {
        face(0, 0);
        return;
    }
    // Right of x 700 he goes left first; from there he goes straight up, with targetX kept at his
    // own x. The target height, 400, lies beyond stopY, 508, so it is the y test above that ends
    // the walk.
    if (x <= turnX) {
        targetX = x;
        targetY = porchY;
    } else {
        targetX = pathX;
    }
    walk();
}

// Runs in two stages. In phase 0 he walks to his place, then j counts steps and starts the lines.
// At 180 the flag and phase 1 are set together: phase 1 releases the family and the barrier now,
// the flag keeps the scene from playing again later.
void CH3_allred::entrance() {
    auto& w = world();
    constexpr double standX = 539, standY = 574, stopBelow = 580;
    if (phase == 0) {
        // standY, 574, lies just past stopBelow, 580, so arriving makes this test fail and starts
        // the count. With a target at 580 or more he would never begin to speak.
        if (y >= stopBelow) {
            targetX = standX;
            targetY = standY;
            walk();
            return;
        }
        face(0, 0);
        sprite = spr_AllredUP;
        ++j;
        // The cues leave room for the line lengths set further down: 60 steps from 1 run to 61,
        // 52.5 from 75 to 127.5, and 37.5 from 135 to 172.5, before the scene closes at 180. A
        // longer line needs later cues.
        if (j == 1) say<FB1_Allred_GoodEvening>();
        if (j == 75) say<FB1_Allred_thisIsFatherWard>();
        if (j == 135) say<FB1_Allred_shallWeBegin>();
        if (j == 180) {
            ch3(w).FB1_1FENTRANCE = 1;
            phase = 1;
        }
        return;
    }
    // Into the kitchen ahead of John, through the doorway at the top of the hall.
    const double fromX = x, fromY = y;
    // moveToward() sets a speed, which is added by hand here and then cleared; left standing, it
    // would move him a second time. This is a straight line without the steering of walk(), and
    // the goal lies 200 above the room so that he does not halt in the doorway.
    moveToward(w.roomWidth() / 2.0, -200, moveSpeed);
    x += hspeed();
    y += vspeed();
    setSpeed(0);
    face(x - fromX, y - fromY);
    goneIntoTheDark(*this);
}

// Has the same two stages as entrance(), and his counter times Bob's lines as well as his own.
// Here it is x that decides whether he has arrived: standX, 1024, lies just past 1020.
void CH3_allred::kitchen() {
    auto& w = world();
    constexpr double standX = 1024, standY = 608, stopRightOf = 1020, stairsX = 1072;
    if (phase == 0) {
        sprite = spr_AllredDOWN;
        if (x <= stopRightOf) {
            targetX = standX;
            targetY = standY;
            walk();
            return;
        }
        face(0, 0);
        sprite = spr_AllredUP;
        ++j;
        const bool jp = kit::japaneseVoice(w);
        // With the Japanese voice the three later cues all come 15 steps later, as 45 becomes 60.
        // The gaps between them stay the same, 45 and then 105 steps.
        const int understandAt = jp ? 60 : 45, afraidAt = jp ? 105 : 90, goAt = jp ? 210 : 195;
        if (j == 1) say<FB1_Bob_shesInTheBack>();
        if (j == understandAt) say<FB1_Allred_iUnderstand>();
        if (j == afraidAt) say<FB1_Allred_DontBeAfraid>();
        if (j == goAt) {
            phase = 1;
            ch3(w).FB1_1FKITCHEN = 1;
            // The walk out uses j as a second clock, on whose 45th step Bob answers. Without this
            // reset j would already be past 45 and his line would never come.
            j = 0;
        }
        return;
    }
    // Down the cellar stairs in the corner, Bob's answer behind him.
    const double fromX = x, fromY = y;
    moveToward(stairsX, w.roomHeight() + 200, moveSpeed);
    x += hspeed();
    y += vspeed();
    setSpeed(0);
    face(x - fromX, y - fromY);
    goneIntoTheDark(*this);
    if (++j == 45) say<FB1_Bob_ifYouSaySo>();
}

// Here phase 1 means that he is following. John left of 989 starts it and right of 1023 ends it;
// in between, the state stays as it was, so John standing at 1000 does not make him switch to and
// fro. While following he is persistent, so he goes with John into the next room; when he gives
// up, he stays behind.
void CH3_allred::basement() {
    const john* jn = world().first<john>();
    if (!jn) return;
    constexpr double goesAheadLeftOf = 989, givesUpRightOf = 1023;
    if (phase == 0) {
        follow = false;
        face(0, 0);
        if (jn->x < goesAheadLeftOf) {
            phase = 1;
            persistent = true;
        }
        return;
    }
    follow = true;
    if (jn->x > givesUpRightOf) {
        phase = 0;
        follow = false;
        persistent = false;
    }
}

void CH3_allred::ritualRoom() {
    auto& w = world();
    follow = false;
    constexpr double standX = 672, standY = 544, walksWhileAbove = 540;
    if (y <= walksWhileAbove) {
        targetX = standX;
        targetY = standY;
        walk();
    } else {
        face(0, 0);
    }
    john* jn = w.first<john>();
    constexpr double nearAmy = 500, reach = 200;
    // John must be both below y 500 and within 200 of Allred's box, so coming near him at the top
    // of the room does not yet start the chair scene.
    if (jn && jn->y > nearAmy && engine::World::boxDistance(*this, jn->x, jn->y) <= reach) {
        // No longer persistent, he is left in this room instead of turning up among the chair
        // shots. John is frozen here, and the fade in chairRoom does not free him.
        persistent = false;
        ZQ_freezeJohn(w, true);
        w.goTo(rm_FB1_amyInChair);
    }
}

// The room routines come first because they set follow, which the block after them reads in the
// same step. ritualRoom() clears it, so there his own target counts and not John's position.
void CH3_allred::step() {
    auto& w = world();
    const auto room = w.room();
    if (room == rm_1986_houseEXT) street();
    if (room == rm_1986_1F_entrance) entrance();
    if (room == rm_1986_kitchen) kitchen();
    if (room == rm_1986_B1_entrance) basement();
    if (room == rm_1986_B1_underkitchen || room == rm_1986_B1_underliving) follow = true;
    if (room == rm_1986_ritualroom) ritualRoom();
    // Following, he keeps a little behind John and goes round what stands in the way.
    if (follow) {
        if (const john* jn = w.first<john>()) {
            targetX = jn->x;
            targetY = jn->y;
            if (std::hypot(targetX - x, targetY - y) > keepsBack)
                walk();
            else
                face(0, 0);
        }
    }
    // Whoever stands lower on the screen gets the smaller depth and is drawn in front: y 600 gives
    // -600, y 500 gives -500.
    depth = -y;
}

// ---- The Vuvudus -------------------------------------------------------------------------------

void vuvudu::created() {
    // Once Allred has passed the entrance, the family have gone on ahead of him.
    auto& w = world();
    if (w.room() == rm_1986_1F_entrance && ch3(w).FB1_1FENTRANCE == 1) {
        destroy();
        return;
    }
    sprite = looks().front;
    xscale = yscale = 6.75;
    frameSpeed = 0;
}

// Only notes the goal; step() does the walking from then on. Nothing here clears leaving again, so
// a departure is final.
void vuvudu::leave(double toX, double toY) {
    leaving = true;
    goalX = toX;
    goalY = toY;
}

// Until leave() has been called only the depth is kept up. After that the figure goes straight for
// its goal, the movement added by hand and the speed cleared as in Allred's own way out.
void vuvudu::step() {
    depth = -y;
    if (!leaving) return;
    const double fromX = x, fromY = y;
    moveToward(goalX, goalY, leaveSpeed);
    x += hspeed();
    y += vspeed();
    setSpeed(0);
    const double dx = x - fromX, dy = y - fromY;
    frameSpeed = 0.2;
    if (std::abs(dx) > std::abs(dy)) {
        sprite = looks().side;
        // The size is held in xscale too, so mirroring may change only its sign; a plain -1 would
        // shrink the figure.
        xscale = dx < 0 ? -6.75 : 6.75;
    } else {
        sprite = dy < 0 ? looks().back : looks().front;
        xscale = 6.75;
    }
    goneIntoTheDark(*this);
}

vuvudu::Looks cindyVuvudu::looks() const {
    return {spr_cindy_FRONT, spr_cindy_BACK, spr_cindy_SIDEa};
}
vuvudu::Looks BobVuvudu::looks() const { return {spr_bob_FRONT, spr_bob_BACK, spr_bob_SIDEa}; }

// She waits until Allred is more than 100 above her: from y 500 she sets off once he is above 400.
// The base step comes last, so she already moves in the step in which she decides to go.
void cindyVuvudu::step() {
    auto& w = world();
    if (!leaving && w.room() == rm_1986_1F_entrance) {
        const CH3_allred* allred = w.first<CH3_allred>();
        constexpr double behindHim = 100;
        if (allred && allred->phase == 1 && allred->y < y - behindHim)
            leave(w.roomWidth() / 2.0, -200);
    }
    vuvudu::step();
}

void BobVuvudu::step() {
    auto& w = world();
    const CH3_allred* allred = w.first<CH3_allred>();
    // In a kitchen whose scene has been played Allred removes himself in created(), and his
    // absence tells Bob to go too.
    if (w.room() == rm_1986_kitchen && !allred) {
        destroy();
        return;
    }
    if (!leaving && allred && allred->phase == 1) {
        constexpr double afterHim = 150;
        // In the hall Bob leaves as soon as Allred's phase changes, without Cindy's wait. In the
        // kitchen he lets Allred get 150 below him, then makes for the same point beyond the
        // bottom edge that Allred walks to.
        if (w.room() == rm_1986_1F_entrance) leave(w.roomWidth() / 2.0, -200);
        if (w.room() == rm_1986_kitchen && allred->y > y + afterHim)
            leave(1072, w.roomHeight() + 200);
    }
    vuvudu::step();
}

// ---- The barriers and the sounds ---------------------------------------------------------------

void FB1_barrier::created() {
    kit::takeZoneShape(*this);
    auto& w = world();
    const CH3State& s = ch3(w);
    if ((w.room() == rm_1986_1F_entrance && s.FB1_1FENTRANCE == 1) ||
        (w.room() == rm_1986_kitchen && s.FB1_1FKITCHEN == 1))
        destroy();
}

void FB1_barrier::step() {
    auto& w = world();
    // In other rooms this step leaves the barrier standing. In these two it goes once Allred has
    // finished his lines, and also when he is not there, since then no scene would come to remove
    // it.
    if (w.room() != rm_1986_1F_entrance && w.room() != rm_1986_kitchen) return;
    const CH3_allred* allred = w.first<CH3_allred>();
    if (!allred || allred->phase == 1) destroy();
}

// Looks at each step whether the flashback's sound group is loaded and its two loops are running,
// and starts what is missing. A loop that already plays is left alone, so its gain is not reset in
// the middle of a fade.
void FB1_audioCheck::step() {
    auto& w = world();
    constexpr int flashbackGroup = 2, musicPriority = 2;
    if (!w.sound().groupLoaded(audioGroupNamed(flashbackGroup))) {
        ch3(w).CH3_AUDIOGROUP = flashbackGroup;
        loadAudioGroup(w, flashbackGroup);
    }
    if (!w.sound().playing(bgm_FB1)) {
        w.sound().setGain(bgm_FB1, 1);
        w.sound().play(bgm_FB1, true, musicPriority);
    }
    if (!w.sound().playing(bgm_thunderousLoop)) {
        // The thunder loop runs silent from here, so that a later change of gain alone can bring
        // it in.
        w.sound().setGain(bgm_thunderousLoop, 0);
        w.sound().play(bgm_thunderousLoop, true, musicPriority);
    }
}

// ---- The lines -------------------------------------------------------------------------------

namespace {

using kit::LineEnd;
constexpr auto waited = LineEnd::waited;
constexpr kit::LineRules ride(int n, engine::Colour c, kit::LineCount count) {
    return tallLine(spokenLine(n, c, waited, count), false);
}
constexpr kit::LineRules visit(int n, engine::Colour c, double steps) {
    return spokenLine(n, c, waited, kit::lineSteps(steps));
}

/// Allred's first line runs 15 steps a second for 4.25 seconds, 5.25 with the Japanese voice.
constexpr kit::LineRules allredA =
    ride(1, allredColour, kit::byVoiceLanguage(15 * 4.25, 15 * 5.25));
// The counts need not be whole: at 15 steps a second, 48.75 steps are 3.25 seconds and 37.5 are
// 2.5.
constexpr kit::LineRules johnA = ride(2, johnColour, kit::lineSteps(30));
constexpr kit::LineRules allredB = ride(3, allredColour, kit::lineSteps(60));
constexpr kit::LineRules allredC = ride(4, allredColour, kit::lineSteps(48.75));
constexpr kit::LineRules allredD = ride(5, allredColour, kit::lineSteps(45));
constexpr kit::LineRules allredE = ride(6, allredColour, kit::lineSteps(30));
constexpr kit::LineRules johnB = ride(7, johnColour, kit::lineSteps(30));
constexpr kit::LineRules allredF = ride(8, allredColour, kit::lineSteps(37.5));
constexpr kit::LineRules allredG = ride(9, allredColour, kit::lineSteps(45));
constexpr kit::LineRules allredH = ride(10, allredColour, kit::lineSteps(60));
constexpr kit::LineRules allredI = ride(11, allredColour, kit::lineSteps(67.5));

constexpr kit::LineRules goodEvening = visit(12, allredColour, 60);
constexpr kit::LineRules fatherWard = visit(13, allredColour, 52.5);
constexpr kit::LineRules shallWeBegin = visit(14, allredColour, 37.5);
constexpr kit::LineRules shesInTheBack = visit(15, bobColour, 45);
constexpr kit::LineRules iUnderstand = visit(16, allredColour, 37.5);
constexpr kit::LineRules dontBeAfraid = [] {
    kit::LineRules r = tallLine(visit(17, allredColour, 82.5));
    r.boxSprite = spr_textbox; // three rows are needed only in Japanese
    return r;
}();
constexpr kit::LineRules ifYouSaySo = visit(18, bobColour, 37.5);
constexpr kit::LineRules helloAmy = visit(19, allredColour, 52.5);
constexpr kit::LineRules canYouHearMe = visit(20, allredColour, 52.5);
constexpr kit::LineRules respice = [] {
    kit::LineRules r = visit(21, allredColour, 60);
    r.fixedVoice = sfx_FB1_respice;
    return r;
}();
constexpr kit::LineRules helloPriest = visit(22, amyColour, 30);
constexpr kit::LineRules joinAllred = thought(23);

/// The recordings of the ride and the visit. Slot 21 has none: Allred's Latin at the chair is
/// one recording for both voice languages, and slot 23 is John's thought, unvoiced.
constexpr shell::VoiceLine fb1Voices[] = {
    {1, vo_CH3_01, vo_JP_CH3_01},  {2, vo_CH3_02, vo_JP_CH3_02},  {3, vo_CH3_03, vo_JP_CH3_03},
    {4, vo_CH3_04, vo_JP_CH3_04},  {5, vo_CH3_05, vo_JP_CH3_05},  {6, vo_CH3_06, vo_JP_CH3_06},
    {7, vo_CH3_07, vo_JP_CH3_07},  {8, vo_CH3_08, vo_JP_CH3_08},  {9, vo_CH3_09, vo_JP_CH3_09},
    {10, vo_CH3_10, vo_JP_CH3_10}, {11, vo_CH3_11, vo_JP_CH3_11}, {12, vo_CH3_12, vo_JP_CH3_12},
    {13, vo_CH3_13, vo_JP_CH3_13}, {14, vo_CH3_14, vo_JP_CH3_14}, {15, vo_CH3_15, vo_JP_CH3_15},
    {16, vo_CH3_16, vo_JP_CH3_16}, {17, vo_CH3_17, vo_JP_CH3_17}, {18, vo_CH3_18, vo_JP_CH3_18},
    {19, vo_CH3_19, vo_JP_CH3_19}, {20, vo_CH3_20, vo_JP_CH3_20}, {22, vo_CH3_22, vo_JP_CH3_22},
};
const VoiceFill fb1Recordings{fb1Voices};

} // namespace

// These methods return references, so the rules must outlive the call. The constants above last as
// long as the program; a reference to the result of ride() or visit() made on the spot would
// dangle.
const kit::LineRules& FB1_Allred_a::rules() const { return allredA; }
const kit::LineRules& FB1_John_a::rules() const { return johnA; }
const kit::LineRules& FB1_Allred_b::rules() const { return allredB; }
const kit::LineRules& FB1_Allred_c::rules() const { return allredC; }
const kit::LineRules& FB1_Allred_d::rules() const { return allredD; }
const kit::LineRules& FB1_Allred_e::rules() const { return allredE; }
const kit::LineRules& FB1_John_b::rules() const { return johnB; }
const kit::LineRules& FB1_Allred_f::rules() const { return allredF; }
const kit::LineRules& FB1_Allred_g::rules() const { return allredG; }
const kit::LineRules& FB1_Allred_h::rules() const { return allredH; }
const kit::LineRules& FB1_Allred_i::rules() const { return allredI; }
const kit::LineRules& FB1_Allred_GoodEvening::rules() const { return goodEvening; }
const kit::LineRules& FB1_Allred_thisIsFatherWard::rules() const { return fatherWard; }
const kit::LineRules& FB1_Allred_shallWeBegin::rules() const { return shallWeBegin; }
const kit::LineRules& FB1_Bob_shesInTheBack::rules() const { return shesInTheBack; }
const kit::LineRules& FB1_Allred_iUnderstand::rules() const { return iUnderstand; }
const kit::LineRules& FB1_Allred_DontBeAfraid::rules() const { return dontBeAfraid; }
const kit::LineRules& FB1_Bob_ifYouSaySo::rules() const { return ifYouSaySo; }
const kit::LineRules& FB1_Allred_helloAmy::rules() const { return helloAmy; }
const kit::LineRules& FB1_Allred_canYouHearMe::rules() const { return canYouHearMe; }
const kit::LineRules& FB1_Allred_respice::rules() const { return respice; }
const kit::LineRules& FB1_Amy_helloPriest::rules() const { return helloPriest; }
const kit::LineRules& john_FB1JoinFatherAllred::rules() const { return joinAllred; }

void FB1_Amy_helloPriest::step() {
    // The pad shakes while she speaks; the line's own step may end it.
    if (kit::SpokenLine::played) shell::ZQ_rumble(world(), rumble);
    // This must come after the rumble: if the line ends in this call, ended() or destroyed() stops
    // the pad, and a rumble set afterwards would start it again.
    FB1_chairLine::step();
}
// The pad is stilled both here and in destroyed(), so that it stops whether the line runs out or
// is removed early.
void FB1_Amy_helloPriest::ended() { shell::ZQ_rumble(world(), 0); }
void FB1_Amy_helloPriest::destroyed() { shell::ZQ_rumble(world(), 0); }

engine::Type johnJoinFatherAllredTrig::text() const {
    return engine::Type::of<john_FB1JoinFatherAllred>();
}

// ---- The door ----------------------------------------------------------------------------------

namespace {
/// The cutscenes lie just under the pale scanlines.
double cineDepth(const engine::World& w, double above) {
    // A larger value lies further back, so the door at 10 is nearer the scanlines than the chair
    // shots at 30. The depth is worked out once, when a picture is created.
    return shell::scanlineDepthNow(w) + above;
}

/// At the door John stands out of sight on the step while it opens: the fade holds him and
/// does not let him go, so that he comes into the hall where he stood whatever keys are held.
const engine::RoomStart doorRoom{rm_FB1_openDoor, [](engine::World& w) {
                                     shell::views(w);
                                     screenLayers(w);
                                     w.create<shell::fadeFromBlackFAST>(0, 0).unfreeze = 0;
                                     addPauseMenu(w);
                                 }};

const engine::RoomStart chairRoom{rm_FB1_amyInChair, [](engine::World& w) {
                                      shell::views(w);
                                      screenLayers(w);
                                      constexpr double over = 5000;
                                      // The music sinks and the thunder rises over the same span.
                                      // The thunder can only be heard if its loop is already
                                      // running, as no play() is called here.
                                      w.sound().setGain(bgm_FB1, 0, over);
                                      w.sound().setGain(bgm_thunderousLoop, 1, over);
                                      w.create<shell::fadeFromBlack>(0, 0).unfreeze = 0;
                                      addPauseMenu(w);
                                  }};
} // namespace

void CINE_openDoor::created() {
    sprite = spr_CINE_openDoor;
    xscale = yscale = 6.75;
    depth = cineDepth(world(), 10);
}

void CINE_FB1_openDoor::created() { armSkip(); }

void CINE_FB1_openDoor::step() {
    auto& w = world();
    // t goes up at each step, and either the set time or a held skip lets the rest run.
    if (++t != hallAt && !skipHeld()) return;
    // The black screen is persistent so that it still covers the picture when the hall opens.
    // John, hidden while the door opened, is made visible again before the change of room.
    w.create<shell::blackScrn>(0, 0).persistent = true;
    if (john* j = w.first<john>()) j->alpha = 1;
    w.goTo(rm_1986_1F_entrance);
    destroy();
}

// ---- Amy in the chair --------------------------------------------------------------------------

void amyInChairShot::beginShot(engine::SpriteId picture, double speed) {
    sprite = picture;
    frameSpeed = speed;
    xscale = yscale = 6.75;
    depth = cineDepth(world(), 30);
    // Each shot is an object of its own, so the skip is armed anew for each.
    armSkip();
}

// On true the shot has been destroyed, so the caller must return at once. The cleanup covers
// whatever any of the three shots may have left running: lines, rumble and sounds.
bool amyInChairShot::skippedNow() {
    if (!skipHeld()) return false;
    auto& w = world();
    kit::endLineGroup(w, engine::Type::of<FB1_chairLine>());
    shell::ZQ_rumble(w, 0);
    w.sound().stopAll();
    // The first shot sets this sound's gain to 0 and lets it swell. A skip on the way would leave
    // it quiet for later use, so full gain is put back.
    w.sound().setGain(sfx_cinegirl, 1);
    w.create<FB1_amySneakPeek>(0, 0);
    destroy();
    return true;
}

void amyInChairShot::draw() { drawSelf(); }

void CINE_amyInChair_a::created() {
    beginShot(spr_CINE_amyInChair_a, 0.125);
    alpha = 0.25;
}

// t is compared before it is raised, so t == 15 holds on the 16th step. The lines fit between
// their cues: 52.5 steps from 60 run to 112.5, another 52.5 from 150 to 202.5, and 60 from 240 to
// 300, where the next shot takes over.
void CINE_amyInChair_a::step() {
    if (skippedNow()) return;
    auto& w = world();
    // The picture comes up out of the dark in quarters.
    if (t == 15) alpha = 0.5;
    if (t == 30) alpha = 0.75;
    if (t == 45) alpha = 1;
    if (t == 60) w.create<FB1_Allred_helloAmy>(0, 0);
    if (t == 150) w.create<FB1_Allred_canYouHearMe>(0, 0);
    if (t == 240) w.create<FB1_Allred_respice>(0, 0);
    if (t == 255) {
        constexpr double swell = 8000;
        constexpr int priority = 2;
        // The gain goes to 0 before play(), or the sound would start at its old loudness; only
        // then does the slow swell begin.
        w.sound().setGain(sfx_cinegirl, 0);
        w.sound().play(sfx_cinegirl, false, priority);
        w.sound().setGain(sfx_cinegirl, 1, swell);
    }
    if (t == 300) {
        w.create<CINE_amyInChair_b>(0, 0);
        destroy();
        return;
    }
    ++t;
}

void CINE_amyInChair_b::created() {
    beginShot(spr_CINE_amyInChair_b, 1);
    world().sound().play(sfx_johnInAgony);
}

// This shot is timed by its picture, not by a step counter, and ends when frame 14 is reached. The
// sprite must therefore have that frame, or the next shot would not come without a skip.
void CINE_amyInChair_b::step() {
    if (skippedNow()) return;
    // John's cry: the picture lurches, then slows as it sinks in.
    constexpr int slowAt = 9, slowerAt = 14;
    const int shown = static_cast<int>(frame);
    if (shown >= slowAt) frameSpeed = 0.5;
    if (shown >= slowerAt) frameSpeed = 0.25;
    if (shown >= slowerAt) {
        world().create<CINE_amyInChair_c>(0, 0);
        destroy();
    }
}

void CINE_amyInChair_c::created() {
    // Cuts off the cry and the swelling sound from the shots before, along with the loops.
    world().sound().stopAll();
    beginShot(spr_CINE_amyInChair_c, 0.125);
}

// Unlike the first shot, t is raised before it is compared, so t == 1 would hold on the first
// step.
void CINE_amyInChair_c::step() {
    if (skippedNow()) return;
    auto& w = world();
    ++t;
    if (t == lineAt) w.create<FB1_Amy_helloPriest>(0, 0);
    if (t >= musicFrom) {
        const auto* amy = w.first<FB1_Amy_helloPriest>();
        // The closing sound waits for her voice, not for a fixed step. If musicFrom comes while
        // the recording still plays, it starts on the first step after that; if her line is
        // already gone, it starts at once.
        const bool speaking = amy && amy->kit::SpokenLine::played && w.sound().playing(amy->voice);
        constexpr int priority = 1;
        if (!speaking && !w.sound().playing(sfx_ending01))
            w.sound().play(sfx_ending01, false, priority);
    }
    if (t == peekAt) {
        w.create<FB1_amySneakPeek>(0, 0);
        destroy();
    }
}

void FB1_amySneakPeek::created() {
    sprite = spr_FB1_amySneakPeek;
    frame = firstFrame;
    xscale = yscale = 6.75;
    depth = cineDepth(world(), 30);
}

// This picture does not ask for the skip, so a skip from any chair shot still shows it in full. It
// runs from firstFrame to lastFrame and then hands over once, as destroy() ends its steps.
void FB1_amySneakPeek::step() {
    if (static_cast<int>(frame) < lastFrame) return;
    // John wakes in his own bed on the morning of October 28.
    world().create<FB1_johnWakeUp>(0, 0);
    destroy();
}

void FB1_amySneakPeek::draw() { drawSelf(); }

// The list takes in the shared bases as well, such as FB1_chairLine, by which skippedNow() ends
// the chair's lines as a group.
VORSA_OBJECT(CH3_allred);
VORSA_OBJECT(vuvudu);
VORSA_OBJECT(cindyVuvudu);
VORSA_OBJECT(BobVuvudu);
VORSA_OBJECT(FB1_barrier);
VORSA_OBJECT(FB1_audioCheck);
VORSA_OBJECT(FB1_rideLine);
VORSA_OBJECT(FB1_chairLine);
VORSA_OBJECT(FB1_houseLine);
VORSA_OBJECT(FB1_Allred_a);
VORSA_OBJECT(FB1_John_a);
VORSA_OBJECT(FB1_Allred_b);
VORSA_OBJECT(FB1_Allred_c);
VORSA_OBJECT(FB1_Allred_d);
VORSA_OBJECT(FB1_Allred_e);
VORSA_OBJECT(FB1_John_b);
VORSA_OBJECT(FB1_Allred_f);
VORSA_OBJECT(FB1_Allred_g);
VORSA_OBJECT(FB1_Allred_h);
VORSA_OBJECT(FB1_Allred_i);
VORSA_OBJECT(FB1_Allred_GoodEvening);
VORSA_OBJECT(FB1_Allred_thisIsFatherWard);
VORSA_OBJECT(FB1_Allred_shallWeBegin);
VORSA_OBJECT(FB1_Bob_shesInTheBack);
VORSA_OBJECT(FB1_Allred_iUnderstand);
VORSA_OBJECT(FB1_Allred_DontBeAfraid);
VORSA_OBJECT(FB1_Bob_ifYouSaySo);
VORSA_OBJECT(FB1_Allred_helloAmy);
VORSA_OBJECT(FB1_Allred_canYouHearMe);
VORSA_OBJECT(FB1_Allred_respice);
VORSA_OBJECT(FB1_Amy_helloPriest);
VORSA_OBJECT(johnJoinFatherAllredTrig);
VORSA_OBJECT(john_FB1JoinFatherAllred);
VORSA_OBJECT(CINE_openDoor);
VORSA_OBJECT(CINE_FB1_openDoor);
VORSA_OBJECT(amyInChairShot);
VORSA_OBJECT(CINE_amyInChair_a);
VORSA_OBJECT(CINE_amyInChair_b);
VORSA_OBJECT(CINE_amyInChair_c);
VORSA_OBJECT(FB1_amySneakPeek);

} // namespace chapter3
