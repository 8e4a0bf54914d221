// The way into the clinic's secret from the basement, and the ways between the rooms below:
// the chained stair at the basement's lower left up to the secret stair, the stair down to the
// cellar at its foot, the cellar up to the old nursery and the nursery up to Mommy's room.

#include "chapter3/secret/secret.hpp"

#include "chapter3/clinic/gurney.hpp"

#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "shell/overlays.hpp"
#include "shell/state.hpp"

#include "engine/world.hpp"

#include "assets/chapter1/sfx.hpp"
#include "assets/chapter3/clinic.hpp"
#include "assets/chapter3/secret.hpp"

namespace chapter3 {

namespace {

constexpr double scale = 6.75;

/// The curtain hangs across the chained stair's mouth; the writing is on the wall above it.
constexpr double curtainX = 216, curtainY = 540;
constexpr double writingX = 148, writingY = 202;

/// The chained stair lies left of this in the basement; its zone is the only one there.
constexpr double chainedStairLeftOf = 400;
bool atTheChainedStair(double x, double, double, double) { return x < chainedStairLeftOf; }

/// Where the ways bring John: the top of the secret stair, its foot, the foot of the chained
/// stair in the basement, and the cellar at the stair's foot.
constexpr double stairTopX = 648, stairTopY = 230, stairFootY = 880;
constexpr double chainedFootX = 270, chainedFootY = 700;
constexpr double cellarX = 285, cellarY = 860;

/// On the gurney, before the crash, the chained stair leads into the dance; on foot, once the
/// gurney has crashed, up the secret stair. Before either it leads nowhere.
engine::RoomId upTheChainedStair(kit::Crossing& c) {
    const auto& s = ch3(c.world);
    const bool riding = c.world.exists<johnGurney>();
    if (riding)
        return s.JEFFREYKILLED == 1 && s.GURNEYCRASH == 0 ? rm_CINE_demonDance : engine::RoomId{};
    return s.GURNEYCRASH == 1 ? rm_clinicSecretStairs : engine::RoomId{};
}
void intoTheDance(kit::Crossing& c) {
    if (c.to != rm_CINE_demonDance) {
        c.bring<shell::blackDelay>();
        return;
    }
    ZQ_freezeJohn(c.world, true);
    c.world.destroy<johnGurney>();
    c.bring<shell::blackScrn>();
}
void coverTheWay(kit::Crossing& c) { c.bring<shell::blackDelay>(); }

/// Going up into Mommy's room stops every sound until she is beaten: the crying ends there.
void intoHerRoom(kit::Crossing& c) {
    if (ch3(c.world).MOMMY == 0) c.world.sound().stopAll();
}

const kit::WarpRow secretRows[] = {
    {.room = rm_clinicB1a,
     .through = &atTheChainedStair,
     .up = kit::WarpCell()
               .choosing(&upTheChainedStair)
               .at(stairTopX, stairTopY)
               .doing(&intoTheDance)},
    {.room = rm_clinicSecretStairs,
     .up = kit::WarpCell(rm_clinicB1a).at(chainedFootX, chainedFootY).doing(&coverTheWay),
     .down = kit::WarpCell(rm_clinicSecret01).at(cellarX, cellarY).doing(&coverTheWay)},
    {.room = rm_clinicSecret01,
     .through = [](double x, double, double W, double) { return x < W / 4; },
     .up = kit::WarpCell(rm_clinicSecretStairs).at(stairTopX, stairFootY).doing(&coverTheWay)},
    {.room = rm_clinicSecret01, .up = rm_clinicSecret02},
    {.room = rm_clinicSecret02,
     .up = kit::WarpCell(rm_clinicBoss).doing(&intoHerRoom),
     .down = rm_clinicSecret01},
    {.room = rm_clinicBoss, .down = rm_clinicSecret02},
};
/// Inside, as in the clinic above: 216 px from the top or the bottom.
constexpr kit::ArrivalRule below{.afterUp = kit::far(216),
                                 .afterDown = kit::near(216),
                                 .afterLeft = kit::far(176),
                                 .afterRight = kit::near(174)};
constexpr kit::WarpTable secret{.rows = secretRows, .arrival = below, .moveWithoutRow = false};
const WarpFill secretWays{WarpGroup::second, secret};

/// The watch comes along once the riot is over, from John's first crossing after it.
void watchForTheSecret(engine::World& w, Side, const john&) {
    if (ch3(w).COPRIOT == 1 && !w.exists<secretWatch>()) w.create<secretWatch>(0, 0);
}
const CompanionFill secretWatcher{&watchForTheSecret};

} // namespace

void secretWatch::roomStart() {
    auto& w = world();
    if (w.room() != rm_clinicB1a) return;
    const auto& s = ch3(w);
    canApproach = s.JEFFREYKILLED == 1 ? 1 : 0;
    // The empty gurney stands where the rescue left it until it has gone down the stair.
    constexpr double emptyX = 784, emptyY = 728;
    if (s.RESCUED == 1 && s.GURNEYCRASH == 0 && !w.exists<gurneySP>() && !w.exists<johnGurney>())
        w.create<gurneySP>(emptyX, emptyY);
    if (!w.exists<clinicSecretDoor>()) w.create<clinicSecretDoor>(curtainX, curtainY);
    if (!w.exists<joinUs>()) w.create<joinUs>(writingX, writingY);
}

void secretWatch::step() {
    auto& w = world();
    if (w.room() != rm_clinicB1a) return;
    const john* j = w.first<john>();
    const gurneySP* empty = w.first<gurneySP>();
    const auto& s = ch3(w);
    if (!j || !empty || s.COPRIOT == 0) return;
    // The question comes once each time he walks up to it, and never after the sacrifice.
    const double away = engine::World::boxDistance(*empty, *j);
    if (away < askWithin) {
        if (s.SACRIFICE == 0 && canApproach == 1) {
            canApproach = 0;
            if (!w.exists<gurneySPprompt>())
                w.create<gurneySPprompt>(w.roomWidth() / 2.0, w.roomHeight() / 2.0);
        }
    } else {
        canApproach = 1;
    }
}

const kit::PromptRow& gurneySPprompt::row() const {
    static constexpr kit::PromptRow getBackOn = question("Get back on?", "乗りますか？");
    return getBackOn;
}

void gurneySPprompt::yes() {
    auto& w = world();
    if (john* j = w.first<john>()) {
        j->alpha = 0;
        j->canmove = 1;
    }
    if (gurneySP* empty = w.first<gurneySP>()) {
        w.create<johnGurney>(empty->x, empty->y);
        empty->destroy();
    }
    destroy();
}

void clinicSecretDoor::created() {
    if (ch3(world()).CLINICSECRET == 1) {
        destroy();
        return;
    }
    sprite = spr_clinicSecretDoor;
    xscale = yscale = scale;
    depth = 0;
}

void clinicSecretDoor::step() {
    if (ch3(world()).CLINICSECRET == 0) return;
    constexpr int curtainPriority = 10;
    world().sound().play(sfx_curtain, false, curtainPriority);
    destroy();
}

void joinUs::created() {
    if (shell::globals(world()).languages.ZQ_TEXTLANGUAGE != 0) {
        destroy();
        return;
    }
    sprite = spr_joinUs;
    xscale = yscale = scale;
    depth = 0;
}

void joinUs::step() {
    const bool english = shell::globals(world()).languages.ZQ_TEXTLANGUAGE == 0;
    alpha = ch3(world()).COPRIOT == 0 && !english ? 0 : 1;
}

VORSA_OBJECT(secretWatch);
VORSA_OBJECT(gurneySPprompt);
VORSA_OBJECT(clinicSecretDoor);
VORSA_OBJECT(joinUs);

} // namespace chapter3
