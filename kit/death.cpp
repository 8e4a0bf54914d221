/*
 * Carries a death from the killing to the reload. runKillRoad clears what its road names, quiets
 * the sound and swaps the player for a body; KillClock counts steps, drives the pad and changes to
 * the death room. countDeath and marathonDeath record the death, and continueFromDeath turns a
 * press into a loaded save or a way out.
 */
#include "kit/death.hpp"

#include "kit/player.hpp"

#include "shell/pad.hpp"
#include "shell/menu.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"
#include "shell/store.hpp"
#include "shell/text.hpp"

namespace kit {

void killPlayer(engine::World& world) {
    if (Player* p = player(world)) p->kill();
}

// A hook replaces kill() rather than adding to it, so the player's death is then wholly the hook's
// business.
void killBy(KillHook hook, engine::Instance& killer, Player& player) {
    if (hook)
        hook(killer, player);
    else
        player.kill();
}

engine::Instance* runKillRoad(engine::World& w, const KillRoad& road,
                              std::optional<DeathPlace> at) {
    Player* player = kit::player(w);
    // Tested before anything is removed or silenced: a null from here means the world was left as
    // it was.
    if (!player || player->spared()) return nullptr;
    if (road.removeWarps) road.removeWarps(w);
    for (const engine::Type removed : road.removed) w.destroy(removed);
    if (road.stops.valid())
        w.sound().stop(road.stops);
    else
        w.sound().stopAll();
    // Must follow the stop above, since stopAll would cut this sound off too.
    if (road.sound.valid()) w.sound().play(road.sound);
    const DeathPlace place = at.value_or(DeathPlace{player->x, player->y, std::nullopt});
    double bx = place.x + road.dx, by = place.y + road.dy;
    // Halves round away from zero: 100.5 becomes 101.
    if (road.rounded) bx = std::round(bx), by = std::round(by);
    engine::Instance* body =
        place.depth ? w.create(road.body, bx, by, *place.depth) : w.create(road.body, bx, by);
    if (body) {
        // A depth given in `at` wins over the player's.
        if (road.atPlayerDepth && !place.depth) body->depth = player->depth;
        // The body keeps a pointer, so the road must outlive it.
        if (KillBody* b = body->as<KillBody>()) b->road = &road;
    }
    player->destroy();
    w.destroy<Cross>();
    return body;
}

// Members are built in the order the class declares them, so row_ has to be declared ahead of
// rules_ and road_, which read it.
DeathRoad::DeathRoad(DeathRow row, engine::Type fallenBody)
    : row_(std::move(row)), rules_{KillRules{.deathRoom = row_.deathRoom},
                                   KillRules{.deathRoom = row_.deathRoom, .quietsEveryStep = false},
                                   KillRules{.deathRoom = row_.deathRoom,
                                             .clearsInput = false,
                                             .quietsEveryStep = false}},
      road_{.body = fallenBody,
            .dy = row_.below,
            .sound = row_.killed,
            .removed = row_.removed,
            .rules = rules(BodyKind::fallen)} {}

void KillClock::start(engine::World& world) { shell::ZQ_rumble(world, 1); }

bool KillClock::step(engine::World& world, const KillRules& rules) {
    ++age;
    // With steps at 60 and age starting from 0, the first 59 calls return false and the 60th
    // changes room. The pad is stilled first, as no later branch runs in that call.
    if (age >= rules.steps) {
        shell::ZQ_rumble(world, 0);
        if (rules.clearsInput) world.input().clear();
        world.goTo(rules.deathRoom);
        return true;
    }
    // t indexes the rumble strengths apart from age. Once they run out, a false quietsEveryStep
    // means the pad is not written here again until the room change.
    if (t < killRumbleSteps)
        shell::ZQ_rumble(world, killRumble(t++));
    else if (rules.quietsEveryStep)
        shell::ZQ_rumble(world, 0);
    return false;
}

void drawContinueHint(engine::Instance& self, int line) {
    if (line < 0) return;
    // Grey enough to read on the night under the picture, and set where the menus' hints are.
    constexpr engine::Colour hintGrey = 0x808080;
    constexpr double hintY = 1024;
    auto& w = self.world();
    shell::drawMenuText(self, shell::LOC_gimmeUIText(w, line), w.roomWidth() / 2.0, hintY,
                        engine::HAlign::centre, hintGrey);
}

void countDeath(engine::World& world) {
    world.input().clear();
    shell::ZQ_gimmeCheev(world, "CHEEV_GLOB_mortis");
    for (const char* stat : {"STAT_GLOB_playerMortis", "STAT_GLOB_globalMortis"})
        shell::ZQ_countStat(world, stat);
    // Read after the counting above, so the present death is included.
    if (shell::ZQ_getStat(world, "STAT_GLOB_playerMortis") >= 100)
        shell::ZQ_gimmeCheev(world, "CHEEV_GLOB_hundredDeaths");
}

void marathonDeath(engine::World& world) {
    auto& e = shell::globals(world).endings;
    if (e.SP_MARATHON != 1) return;
    e.SP_MARATHONKOS += 1;
    e.SP_GCB = 0;
    // Written last, so that the raised count and the cleared SP_GCB are already in place.
    shell::ZQ_writeSP(world);
}

bool continueFromDeath(engine::World& world, bool (*loadSave)(engine::World&),
                       engine::RoomId unreadable) {
    using engine::Key;
    const auto& g = shell::globals(world);
    const auto& in = world.input();
    if (!(in.pressed(Key::space) || in.pressed(Key::enter) ||
          in.padPressed(g.GPSLOT, engine::PadButton::start) || in.padPressed(g.GPSLOT, g.GP_cross)))
        return false;
    world.sound().stopAll();
    // Cleared before loading, so the press that continues is not read again afterwards.
    world.input().clear();
    if (loadSave(world)) return true;
    if (unreadable.valid())
        world.goTo(unreadable);
    else
        shell::ZQ_returnToHub(world);
    // True says the press was taken, not that the save loaded: a failed load leads to
    // `unreadable`, or to the hub when that room is not valid.
    return true;
}

} // namespace kit
