#include "chapter3/clinic/jeffrey.hpp"

#include "chapter3/clinic/clinic.hpp"

#include "chapter3/core/effects.hpp"
#include "chapter3/core/items.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/zone.hpp"

#include "shell/overlays.hpp"

#include "engine/world.hpp"

#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/sfx.hpp"
#include "assets/hub/sfx.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

/// He goes round the furniture and may turn right round in a step, trying every 2 degrees.
constexpr engine::SteerSettings aroundTheFurniture{
    .maxTurn = 180, .turnStep = 2, .lookAhead = 5, .turnOnSpot = true};

/// In the back corridor the stairwell lies behind its walls: there he and the dragged John are
/// drawn behind them.
constexpr double stairwellLeft = 957, stairwellFoot = 594;
constexpr double behindTheWalls = 5;

/// Where he comes through the boards, and how fast each trap's Jeffrey runs.
constexpr double boardsX = 999, boardsY = 627;
constexpr double boardsPace = 11, trapPace = 24;
/// In the waiting room he comes up from the ward's doorway at the bottom.
constexpr double fromTheWardY = 1044;

/// A drag ends this near its point.
constexpr double dragArrived = 20;
/// He pulls on the last three steps of each haul.
constexpr int pullSteps = 3;

constexpr int cryPriority = 10;
constexpr int stingerPriority = 3;

void letJeffreyOut(engine::World& w) {
    w.sound().play(bgm_CHIII_heresJeffrey, false, stingerPriority);
}

} // namespace

engine::SoundId jeffreyCry(engine::World& world) {
    switch (world.random().range(0, 3)) {
    case 0:
        return sfx_jeffrey01;
    case 1:
        return sfx_jeffrey02;
    case 2:
        return sfx_jeffrey03;
    default:
        return sfx_jeffrey04;
    }
}

void faceJohn(engine::Instance& self, const john& j) {
    self.xscale = j.x > self.x ? scale : -scale;
}

// ---- Jeffrey ------------------------------------------------------------------------------

void jeffrey::created() {
    sprite = spr_jeffrey;
    xscale = yscale = scale;
    frameSpeed = 0.5;
    depth = -y;
    cry = jeffreyCry(world());
    world().sound().play(cry, false, cryPriority);
}

void jeffrey::step() {
    auto& w = world();
    if (w.room() == rm_clinic03)
        depth = x > stairwellLeft && y < stairwellFoot ? behindTheWalls : -y;
    if (mode == Mode::drag) {
        drag();
        return;
    }
    if (john* him = w.first<john>()) {
        stepToward(him->x, him->y, aggroSpeed, aroundTheFurniture, engine::Type::of<COLL>());
        faceJohn(*this, *him);
    }
}

void jeffrey::drag() {
    auto& w = world();
    if (--j <= 0 || std::hypot(destX - x, destY - y) < dragArrived) {
        w.goTo(rm_CINE_captured);
    } else {
        if (++t > maxT - pullSteps)
            stepToward(destX, destY, dragSpeed, aroundTheFurniture, engine::Type::of<COLL>());
        if (t >= maxT) t = 0;
    }
    // John lies at his side as he is hauled.
    if (auto* him = w.first<johnCrawling>()) {
        if (w.room() == rm_clinic03) {
            him->x = x - 20;
            him->y = y + 10;
        } else if (w.room() == rm_clinic01) {
            him->x = x;
            him->y = y - 20;
        } else if (w.room() == rm_clinic04) {
            him->x = x - 50;
            him->y = y;
        }
    }
}

void jeffrey::touch(john& him) {
    if (mode != Mode::aggro) return;
    auto& w = world();
    const double W = w.roomWidth(), H = w.roomHeight();
    if (w.room() == rm_clinic03) {
        // Caught far from the stair door he hauls fast and often, near it slowly.
        constexpr double nearTheDoorX = 1008, nearTheDoorY = 666, farFromIt = 200;
        const bool far = std::hypot(x - nearTheDoorX, y - nearTheDoorY) > farFromIt;
        dragSpeed = far ? 16 : 8;
        maxT = far ? 12 : 20;
        // Into the stairwell when he is on its side, else to its door; first out of the
        // furniture he may have caught John across.
        constexpr double stairSide = 960;
        if (x > stairSide) {
            destX = 1007;
            destY = 500;
            constexpr double aboveTheDoor = 635, belowIt = 645;
            if (y < aboveTheDoor) y = belowIt;
        } else {
            destX = 1030;
            destY = 620;
            if (x >= 796 && x <= 886 && y >= 344 && y <= 505) {
                x = 770;
                y = 418;
            } else if (x >= 415 && x <= 469 && y >= 498 && y <= 613) {
                x = 502;
                y = 551;
            }
        }
    } else if (w.room() == rm_clinic01) {
        destX = W / 2;
        destY = H;
        dragSpeed = 10;
        maxT = 15;
    } else if (w.room() == rm_clinic04) {
        destX = W;
        destY = y;
        dragSpeed = 10;
        maxT = 15;
    } else {
        return;
    }
    him.canmove = 0;
    him.alpha = 0;
    w.sound().play(sfx_deerScare, false, cryPriority);
    w.create<johnCrawling>(him.x, him.y);
    him.x = 0;
    him.y = 0;
    mode = Mode::drag;
}

void johnCrawling::created() {
    sprite = world().room() == rm_clinic01 ? spr_crawlingJohnVertical : spr_crawlingJohn;
    frameSpeed = 0.5;
    depth = -y;
}

void johnCrawling::step() {
    if (world().room() != rm_clinic03) return;
    constexpr double left = 956, foot = 595;
    depth = x > left && y < foot ? behindTheWalls : -y;
}

// ---- What lets him out --------------------------------------------------------------------

void trig_boards::created() {
    kit::takeZoneShape(*this);
    if (world().room() == rm_clinic03 && ch3(world()).JEFFREY == 1) destroy();
}

void trig_boards::step() {
    if (ch3(world()).JEFFREYBATTLE == 1) destroy();
}

void trig_boards::touch(john& him) {
    auto& w = world();
    auto& s = ch3(w);
    if (s.HASCROWBAR == 1) {
        if (w.room() == rm_clinic03)
            if (auto* boards = w.first<clinic03_boards>()) {
                w.sound().play(sfx_carCrash, false, cryPriority);
                w.sound().play(sfx_glassBreaking, false, cryPriority);
                w.create<jeffrey>(boardsX, boardsY).aggroSpeed = boardsPace;
                letJeffreyOut(w);
                boards->breakThrough();
            }
        // Elsewhere boards come off and let nobody out, and still he counts as loose.
        s.JEFFREY = 1;
    } else {
        him.canmove = 0;
        w.create<john_boardsOverDoor>(0, 0);
    }
    destroy();
}

void clinic01JeffreyTrig::created() {
    kit::takeZoneShape(*this);
    if (ch3(world()).JEFFREY == 1) destroy();
}

void clinic01JeffreyTrig::touch(john& him) {
    auto& w = world();
    auto& s = ch3(w);
    if (s.HASCROWBAR == 1) {
        w.create<jeffrey>(him.x, fromTheWardY).aggroSpeed = trapPace;
        letJeffreyOut(w);
        s.JEFFREY = 1;
    }
    destroy();
}

void clinic04JeffreyTrig::created() {
    kit::takeZoneShape(*this);
    const auto& s = ch3(world());
    if (s.RESCUED == 1 || s.JEFFREY == 0) destroy();
}

void clinic04JeffreyTrig::touch(john& him) {
    auto& w = world();
    if (ch3(w).HASCROWBAR == 1) w.create<jeffrey>(w.roomWidth(), him.y).aggroSpeed = trapPace;
    destroy();
}

void clinic03_boards::created() {
    sprite = spr_clinic03_boards;
    xscale = yscale = scale;
    frameSpeed = 0;
    depth = -1;
    frame = whole;
    if (ch3(world()).JEFFREY == 1) breakThrough();
}

void clinic03_boards::breakThrough() {
    frame = broken;
    world().destroy<barrierDOWN>();
}

// ---- John's lines ------------------------------------------------------------------------

namespace {
constexpr int boardsLine = 26, crowbarTakenLine = 27;
/// John's words as he takes the crowbar, and the item holds him until they end.
const shell::Fill crowbarSaid{crowbarLine,
                              ItemLine{[](engine::World& w) { w.create<john_crowbar>(0, 0); }}};

/// Jeffrey's cry as he runs at John, and the knife going in.
bool jeffreyTearsAtThePicture(const engine::World& w) {
    if (w.sound().playing(sfx_knife)) return true;
    bool crying = false;
    w.each<jeffrey>([&](const jeffrey& him) {
        crying = crying || (him.mode == jeffrey::Mode::aggro && him.cry.valid() &&
                            w.sound().playing(him.cry));
    });
    return crying;
}
const shell::Fill jeffreySplits{splitMoments(), SplitMoment{&jeffreyTearsAtThePicture}};
} // namespace

const kit::LineRules& john_boardsOverDoor::rules() const {
    static constexpr kit::LineRules boards = voiceGated(
        chapter3::spokenLine(boardsLine, johnColour, kit::LineEnd::waited, kit::lineSteps(45)));
    return boards;
}
void john_boardsOverDoor::ended() {
    if (john* j = world().first<john>()) j->canmove = 1;
}

const kit::LineRules& john_crowbar::rules() const {
    static constexpr kit::LineRules crowbar = voiceGated(chapter3::spokenLine(
        crowbarTakenLine, johnColour, kit::LineEnd::waited, kit::lineSteps(60)));
    return crowbar;
}
void john_crowbar::ended() {
    if (john* j = world().first<john>()) j->canmove = 1;
}

// ---- The capture ---------------------------------------------------------------------------

namespace {
/// Where the basement's start code lays him on the gurney.
constexpr double gurneyX = 280, gurneyY = 392;
} // namespace

void CINE_captured::created() { begin(spr_CINE_captured, scale, cineDepth); }

void CINE_captured::reached(int shown) {
    auto& snd = world().sound();
    if (shown == cue("stairs")) snd.play(sfx_deerScare, false, cryPriority);
    if (shown == cue("cry")) snd.play(jeffreyCry(world()), false, cryPriority);
}

void CINE_captured::finish() {
    auto& w = world();
    if (john* j = w.first<john>()) {
        j->x = gurneyX;
        j->y = gurneyY;
    }
    w.goTo(rm_clinicB1b);
}

VORSA_OBJECT(jeffrey);
VORSA_OBJECT(johnCrawling);
VORSA_OBJECT(trig_boards);
VORSA_OBJECT(clinic01JeffreyTrig);
VORSA_OBJECT(clinic04JeffreyTrig);
VORSA_OBJECT(clinic03_boards);
VORSA_OBJECT(john_boardsOverDoor);
VORSA_OBJECT(john_crowbar);
VORSA_OBJECT(CINE_captured);

} // namespace chapter3
