#pragma once
// The storefront, as the game uses it: achievements granted once, statistics read and written
// by name, and the ending records of the end screens. The game runs the same without a client.

#include "engine/world.hpp"

#include <cstdint>
#include <string_view>

namespace shell {

/// Keeps the client's per-step update running and notes when its statistics are ready.
void ZQ_checkSteam(engine::World& world);
/// Grants an achievement once, only while the client is up. Nothing retries a grant that came
/// too early: the event that earns it must happen again.
void ZQ_gimmeCheev(engine::World& world, std::string_view id);
/// A statistic; 0 while the client is absent or its statistics are not ready yet.
std::int64_t ZQ_getStat(engine::World& world, std::string_view id);
/// Writes a statistic. Dropped until the statistics are ready: a 0 read too early must never
/// be written back over the player's real count.
void ZQ_setStat(engine::World& world, std::string_view id, std::int64_t value);
/// Raises a count by one. A count already at the most a statistic holds stays there.
void ZQ_countStat(engine::World& world, std::string_view id);

/// How an end screen records an ending of a chapter with `endings` endings: the ending's
/// statistic ("STAT_CH1_ending3"), the chapter's count ("STAT_CH1_endings") and its
/// all-endings achievement. Does nothing while the client is down.
struct EndingRecord {
    std::string_view endingStat, countStat, allEndingsCheev;
    int endings = 0;
};
void ZQ_recordEndingStat(engine::World& world, const EndingRecord& record);

} // namespace shell
