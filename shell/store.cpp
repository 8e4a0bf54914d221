/*
 * Reaches the storefront client through the world and does nothing while it is absent or not
 * ready. ZQ_checkSteam has to run first: it updates the client and raises STEAM_API, the flag that
 * grants and ending records wait for. Plain statistics ask the client itself on each call.
 */
#include "shell/store.hpp"

#include "shell/state.hpp"

#include <limits>

namespace shell {

namespace {
engine::Storefront* client(engine::World& world) { return world.services().store; }

bool statsReady(engine::World& world) {
    auto* store = client(world);
    return store && store->initialised() && store->statsReady();
}
} // namespace

void ZQ_checkSteam(engine::World& world) {
    auto* store = client(world);
    if (!store || !store->initialised()) return;
    store->update();
    if (store->statsReady()) globals(world).STEAM_API = true;
}

void ZQ_gimmeCheev(engine::World& world, std::string_view id) {
    if (!globals(world).STEAM_API) return;
    auto* store = client(world);
    if (store && !store->achieved(id)) store->grant(id);
}

std::int64_t ZQ_getStat(engine::World& world, std::string_view id) {
    return statsReady(world) ? client(world)->stat(id) : 0;
}

void ZQ_setStat(engine::World& world, std::string_view id, std::int64_t value) {
    if (statsReady(world)) client(world)->setStat(id, value);
}

void ZQ_countStat(engine::World& world, std::string_view id) {
    const std::int64_t now = ZQ_getStat(world, id);
    // At the maximum, now + 1 would be signed overflow.
    if (now < std::numeric_limits<std::int64_t>::max()) ZQ_setStat(world, id, now + 1);
}

void ZQ_recordEndingStat(engine::World& world, const EndingRecord& record) {
    if (!globals(world).STEAM_API) return;
    // The ending's own statistic marks it as seen: a second viewing reads 1 and skips the count,
    // so countStat counts distinct endings.
    if (ZQ_getStat(world, record.endingStat) == 0) {
        ZQ_setStat(world, record.endingStat, 1);
        ZQ_countStat(world, record.countStat);
    }
    // Outside the block above, so a repeat viewing can still earn the achievement.
    if (ZQ_getStat(world, record.countStat) >= record.endings)
        ZQ_gimmeCheev(world, record.allEndingsCheev);
}

} // namespace shell
