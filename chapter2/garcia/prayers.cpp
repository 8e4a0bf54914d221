// Garcia's scenes as timelines: his two monologues to John, and the three prayers with which he
// wears the witch down in her first battle. Each moment puts up his next line in place of the
// last; a prayer's moments also take from her strength every step that has passed since the
// one before, so that she weakens one point a step for as long as he prays.

#include "chapter2/garcia/garcia.hpp"

#include "chapter2/john.hpp"
#include "chapter2/tunnels/thrall.hpp"
#include "chapter2/words/garcia.hpp"

#include "engine/world.hpp"

#include "assets/chapter2/rooms.hpp"

namespace chapter2 {

namespace {

using Moment = engine::Timeline<CH2_coopGarcia>::Moment;

template <class Line> void say(CH2_coopGarcia& g) {
    g.world().destroy<CH2_garciaMonologue>();
    g.world().create<Line>(0, 0);
}

void monologueEnds(CH2_coopGarcia& g) {
    g.world().destroy<CH2_garciaMonologue>();
    if (auto* john = g.world().first<CH2_john>()) john->canmove = 1;
}

CH2_garciasFoe* witch(CH2_coopGarcia& g) { return g.world().first<CH2_garciasFoe>(); }

/// A prayer's line, and the steps it has worn from her since the last one.
template <class Line> void pray(CH2_coopGarcia& g, int since) {
    g.world().destroy<CH2_garciaPrayer>();
    g.world().create<Line>(0, 0);
    if (auto* w = witch(g)) w->prayedDown(since);
}

/// The end of the first and second prayers: she is driven to another place.
void driven(CH2_coopGarcia& g, int since) {
    g.world().destroy<CH2_garciaPrayer>();
    if (auto* w = witch(g)) {
        w->prayedDown(since);
        w->driven();
    }
}

void startsAt(CH2_coopGarcia& g, int hp) {
    if (auto* w = witch(g)) w->startsAt(hp);
}

/// The last words of the third prayer end her first battle.
void battleOneEnds(CH2_coopGarcia& g) {
    auto& w = g.world();
    w.destroy<CH2_thrall>(); // her thralls go with the battle
    w.destroy<CH2_garciaPrayer>();
    w.sound().stopAll();
    w.goTo(rm_CH2_sanct_final2);
}

// The monologues' moments: each line has the time its longer reading (the Japanese) needs,
// and a breath.
constexpr int mono1At[] = {0, 72, 162, 254, 346, 422, 484};
constexpr int mono2At[] = {0, 44, 119, 210, 286, 318};

// After the last timed line of a prayer, the steps until it is done with.
constexpr int lastLineSteps = 70;
constexpr int first7 = 375, firstJp7 = 390, second5 = 278, third3 = 180;

const shell::Fill filled{
    sanctumHooks(),
    SanctumHooks{.garciaDead = [](const engine::World& w) { return w.exists<CH2_deadGarcia>(); },
                 .holdWitchBack =
                     [](engine::World& w, double by) {
                         if (auto* witch = w.first<CH2_garciasFoe>()) witch->heldBack(by);
                     }}};

} // namespace

const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaMono01{
    "tl_CH2_garciaMono01",
    {
        Moment{mono1At[0], &say<CH2_garciaMono1_01>},
        Moment{mono1At[1], &say<CH2_garciaMono1_02>},
        Moment{mono1At[2], &say<CH2_garciaMono1_03>},
        Moment{mono1At[3], &say<CH2_garciaMono1_04>},
        Moment{mono1At[4], &say<CH2_garciaMono1_05>},
        Moment{mono1At[5], &say<CH2_garciaMono1_06>},
        Moment{mono1At[6], &monologueEnds},
    }};

const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaMono02{
    "tl_CH2_garciaMono02",
    {
        Moment{mono2At[0], &say<CH2_garciaMono2_01>},
        Moment{mono2At[1], &say<CH2_garciaMono2_02>},
        Moment{mono2At[2], &say<CH2_garciaMono2_03>},
        Moment{mono2At[3], &say<CH2_garciaMono2_04>},
        Moment{mono2At[4], &say<CH2_garciaMono2_05>},
        Moment{mono2At[5], &monologueEnds},
    }};

const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer01{
    "tl_CH2_garciaPrayer01",
    {
        Moment{0, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer00>(g, 0); }},
        Moment{75, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer01>(g, 75); }},
        Moment{105, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer02>(g, 30); }},
        Moment{165, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer03>(g, 60); }},
        Moment{210, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer04>(g, 45); }},
        Moment{270, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer05>(g, 60); }},
        Moment{315, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer06>(g, 45); }},
        Moment{first7, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer07>(g, 60); }},
        Moment{first7 + lastLineSteps, [](CH2_coopGarcia& g) { driven(g, lastLineSteps); }},
    }};

/// In Japanese his sixth and seventh lines come 15 steps later.
const engine::Timeline<CH2_coopGarcia> tl_JP_CH2_garciaPrayer01{
    "tl_JP_CH2_garciaPrayer01",
    {
        Moment{0, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer00>(g, 0); }},
        Moment{75, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer01>(g, 75); }},
        Moment{105, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer02>(g, 30); }},
        Moment{165, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer03>(g, 60); }},
        Moment{210, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer04>(g, 45); }},
        Moment{270, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer05>(g, 60); }},
        Moment{330, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer06>(g, 60); }},
        Moment{firstJp7, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer07>(g, 60); }},
        Moment{firstJp7 + lastLineSteps, [](CH2_coopGarcia& g) { driven(g, lastLineSteps); }},
    }};

const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer02{
    "tl_CH2_garciaPrayer02",
    {
        Moment{0,
               [](CH2_coopGarcia& g) {
                   startsAt(g, 680);
                   pray<CH2_garciaPrayer08>(g, 0);
               }},
        Moment{45, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer09>(g, 45); }},
        Moment{113, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer10>(g, 68); }},
        Moment{158, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer11>(g, 45); }},
        Moment{218, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer12>(g, 60); }},
        Moment{second5, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer13>(g, 60); }},
        Moment{second5 + lastLineSteps, [](CH2_coopGarcia& g) { driven(g, lastLineSteps); }},
    }};

const engine::Timeline<CH2_coopGarcia> tl_CH2_garciaPrayer03{
    "tl_CH2_garciaPrayer03",
    {
        Moment{0,
               [](CH2_coopGarcia& g) {
                   startsAt(g, 360);
                   pray<CH2_garciaPrayer14>(g, 0);
               }},
        Moment{45, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer15>(g, 45); }},
        Moment{90, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer16>(g, 45); }},
        Moment{third3, [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer17>(g, 90); }},
        Moment{third3 + lastLineSteps,
               [](CH2_coopGarcia& g) { pray<CH2_garciaPrayer18>(g, lastLineSteps); }},
        Moment{third3 + 2 * lastLineSteps, &battleOneEnds},
    }};

} // namespace chapter2
