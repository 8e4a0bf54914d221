/*
 * Starts the chance meetings of the road and the woods: a touch sets off the fox's lines or the
 * roll for the truck, while the girl follows CH1_GIRLSCORE.
 */
#include "chapter1/woods/sightings.hpp"

#include "chapter1/john.hpp"
#include "chapter1/lines.hpp"
#include "chapter1/state.hpp"
#include "chapter1/woods/props.hpp"

#include "kit/player.hpp"
#include "kit/zone.hpp"

#include "assets/chapter1/sprites.hpp"

namespace chapter1 {

namespace {

/// The truck comes in from 130, 230 or 430 px west of the road, in its lane.
constexpr double truckStartX = -30, truckLaneY = 804, truckDepth = -5;

} // namespace

void CH1_fox::created() {
    sprite = spr_CH1_fox;
    frameSpeed = 0;
    depth = 15;
}

void CH1_fox::touch(kit::Player&) {
    // While the lines exist, further touches add no second copy.
    if (!exists<CH1_chaosreigns>()) create<CH1_chaosreigns>(0, 0, kit::lineDepth);
}

void CH1_thegirl::created() {
    sprite = spr_CH1_thegirl;
    depth = 30;
    if (ch1(world()).CH1_GIRLSCORE < repelsToEnd) setMotion(pace, 90);
}

void CH1_thegirl::step() {
    // From y 390 at 12 px a step she is at 234 after 13 moves, past the limit of 240.
    if (ch1(world()).CH1_GIRLSCORE < repelsToEnd && y <= goneAt) destroy();
}

void CH1_trucktrig::created() { kit::takeZoneShape(*this); }

void CH1_trucktrig::touch(kit::Player&) {
    CH1State& s = ch1(world());
    if (s.CH1_ENDDEMO == 1) return;
    if (s.CH1_TRUCK == 0) {
        truckchance = randomInt(1, 3);
        if (truckchance == 2) {
            // Set before the truck is made, so other triggers no longer roll.
            s.CH1_TRUCK = 1;
            create<CH1_truck>(truckStartX - choose({100.0, 200.0, 400.0}), truckLaneY, truckDepth);
        }
    }
    // The trigger goes whatever the roll gave, so it rolls at most once.
    destroy();
}

VORSA_OBJECT(CH1_fox);
VORSA_OBJECT(CH1_thegirl);
VORSA_OBJECT(CH1_trucktrig);

} // namespace chapter1
