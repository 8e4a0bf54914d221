/*
 * Describes each of John's deaths as a row of data that the kit's kill road carries out. Other
 * files add to two lists what must go with him; the rows draw on those lists and on the shared
 * death record for their body rules. The death room's start then resets views and input and plays
 * its tune.
 */
#include "chapter1/death.hpp"

#include "chapter1/john.hpp"
#include "chapter1/pause.hpp"
#include "chapter1/state.hpp"

#include "kit/player.hpp"

#include "shell/settings.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sfx.hpp"
#include "assets/chapter1/sprites.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

/// Where the body falls below the place of the death.
constexpr double generalBelow = 32, girlBelow = 50, shadowBelow = 20;
/// The splat lies on the road, under everything that stands on it.
constexpr double splatDepth = 5;

// Being `constinit`, both lists are ready before any dynamic initialisation, so other files can
// add to them from their own static objects in whatever order those run.
constinit shell::HookList<void (*)(engine::World&)> takenDown{
    "what chapter 1's general death takes down"};
constinit shell::HookList<engine::Type> gone{"what goes with John at chapter 1's deaths"};
const shell::Needed needed[] = {shell::Needed(takenDown), shell::Needed(gone)};

void removeWarpsAndLinks(engine::World& w) {
    // The list is read at each general death, unlike `gone`, which is copied into the rows once.
    for (auto takeDown : takenDown.entries()) takeDown(w);
}

/// The pause menu goes with John, and the woods grids with him wherever the rooms rebuild them.
std::vector<engine::Type> pauseAndGrids() {
    // Runs while the rows of `killRoad` are first built, so a type added to `gone` after that
    // first call is not removed at any death.
    std::vector<engine::Type> types{engine::Type::of<CH1_pauseHANDLER>()};
    for (const engine::Type t : gone.entries()) types.push_back(t);
    return types;
}

/// The body after Mike's catch lies the way John faced: down, up, right, left.
int deadFrame(int deadDir) {
    // A direction of 180 gives frame 3. Values other than 90, 0 and 180, such as 270, fall through
    // to 0, the body facing down.
    switch (deadDir) {
    case 90:
        return 1;
    case 0:
        return 2;
    case 180:
        return 3;
    default:
        return 0;
    }
}

} // namespace

shell::HookList<void (*)(engine::World&)>& takenDownAtDeath() { return takenDown; }
shell::HookList<engine::Type>& goneWithJohn() { return gone; }

const kit::DeathRoad& CH1_death() {
    // `generalBelow` stands both here and in the general row below; the two should change
    // together.
    static const kit::DeathRoad death{{.deathRoom = rm_CH1_mortem,
                                       .loadSave = &CH1_loadSave,
                                       .killed = sfx_CH1_killed,
                                       .removed = {engine::Type::of<CH1_pauseHANDLER>()},
                                       .body = spr_CH1_deadjohn,
                                       .splat = spr_CH1_splat,
                                       .below = generalBelow,
                                       .sortsFromFirstStep = true,
                                       .splatDepth = splatDepth},
                                      engine::Type::of<CH1_johnkill>()};
    return death;
}

const kit::KillRoad& killRoad(Death death) {
    using engine::Type;
    using kit::BodyKind;
    const kit::DeathRoad& d = CH1_death();
    // The enum value is the index, so the rows must keep the order of `Death`: `Death::truck` is 2
    // and picks the splat. A new way to die needs its row at the same place. Only the general row
    // takes down warps and links, and the last two remove just the pause menu, leaving the grids.
    static const kit::KillRoad roads[] = {
        {.body = Type::of<CH1_johnkill>(),
         .dy = generalBelow,
         .sound = sfx_CH1_killed,
         .removed = pauseAndGrids(),
         .removeWarps = &removeWarpsAndLinks,
         .rules = d.rules(BodyKind::fallen)},
        {.body = Type::of<CH1_deadjohn>(),
         .rounded = false,
         .sound = sfx_CH1_killed,
         .removed = pauseAndGrids(),
         .rules = d.rules(BodyKind::laid)},
        {.body = Type::of<CH1_splat>(),
         .rounded = false,
         .sound = sfx_CH1_killed,
         .stops = tunes_CH1_moonlight,
         .removed = pauseAndGrids(),
         .rules = d.rules(BodyKind::splat)},
        {.body = Type::of<CH1_johnkill>(),
         .dy = girlBelow,
         .sound = sfx_CH1_killed,
         .removed = {Type::of<CH1_pauseHANDLER>()},
         .rules = d.rules(BodyKind::fallen)},
        {.body = Type::of<CH1_johnkill>(),
         .dy = shadowBelow,
         .atPlayerDepth = true,
         .sound = sfx_CH1_killed,
         .removed = {Type::of<CH1_pauseHANDLER>()},
         .rules = d.rules(BodyKind::fallen)},
    };
    return roads[static_cast<int>(death)];
}

void CH1_killJohn(engine::World& w) { kit::runKillRoad(w, killRoad(Death::general)); }

void CH1_deadjohn::created() {
    Body::created();
    // Set after the base's `created`, so nothing done there can replace the chosen frame.
    frame = deadFrame(ch1(world()).CH1_DEADDIR);
}

const engine::RoomStart mortemStart{rm_CH1_mortem, [](engine::World& w) {
                                        shell::views(w);
                                        // Cleared so that a press made before the death room is
                                        // not taken for the confirm it waits for.
                                        w.input().clear();
                                        w.sound().play(tunes_mortem);
                                        kit::marathonDeath(w);
                                    }};

VORSA_OBJECT(CH1_johnkill);
VORSA_OBJECT(CH1_deadjohn);
VORSA_OBJECT(CH1_splat);
VORSA_OBJECT(CH1_mortemroom);

} // namespace chapter1
