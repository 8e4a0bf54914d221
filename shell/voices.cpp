/*
 * Keeps one table of sounds per voice table name in the globals, and answers which slots a table
 * may fill. LOC_initDub rebuilds them all in two passes over the modes, sizing first and filling
 * second; voiceOf then reads whatever language was filled last.
 */
#include "shell/voices.hpp"

#include "shell/state.hpp"

#include <algorithm>

namespace shell {

namespace {

bool within(std::span<const SlotRange> ranges, int slot) {
    // Both ends belong to a range: 3 to 5 covers slots 3, 4 and 5.
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](SlotRange r) { return slot >= r.first && slot <= r.last; });
}

} // namespace

int voiceSlots(const VoiceTableShape& table) { return table.slots; }

bool filledSlot(const VoiceTableShape& table, int slot) {
    return slot >= 0 && slot < table.slots && !within(table.neverFilled, slot);
}

bool voicedSlot(const VoiceTableShape& table, int slot) {
    return filledSlot(table, slot) && !within(table.runOn, slot);
}

void LOC_initDub(engine::World& world, int voiceLanguage) {
    // Returns before the clear below, so an unknown code leaves the tables filled.
    if (voiceLanguage != 0 && voiceLanguage != 1) return;
    const bool inJapanese = voiceLanguage == 1;
    world.log(inJapanese ? "日本語に切り替えています..." : "SWITCHING TO ENGLISH...");
    auto& tables = globals(world).voices;
    // Without this, slots that no mode fills now would keep the other language's sound.
    tables.clear();
    for (const Mode& mode : modes())
        if (mode.voiceTable)
            tables[std::string(mode.voiceTable->name)].resize(
                static_cast<std::size_t>(std::max(0, mode.voiceTable->slots)));
    for (const Mode& mode : modes()) {
        if (!mode.voiceTable) {
            if (!mode.voices.empty())
                world.log(std::string(mode.name) + " brings voices but plays from no table");
            continue;
        }
        auto& table = tables[std::string(mode.voiceTable->name)];
        for (const VoiceLine& line : mode.voices) {
            // Besides turning away placeholders and run-on slots, this keeps the slot within 0 to
            // slots - 1 before it becomes an index.
            if (!voicedSlot(*mode.voiceTable, line.slot)) {
                world.log(std::string(mode.name) + " brings a voice for slot " +
                          std::to_string(line.slot) + ", which has none of its own");
                continue;
            }
            table[static_cast<std::size_t>(line.slot)] = inJapanese ? line.japanese : line.english;
        }
    }
    world.log(inJapanese ? "日本語でもご利用いただけるようになりました！"
                         : "ENGLISH DUB INITIALIZED!");
}

engine::SoundId voiceOf(const engine::World& world, const VoiceTableShape& table, int slot) {
    const auto& tables = globals(world).voices;
    const auto found = tables.find(table.name);
    // Checked against the table's real size, so asking before LOC_initDub has run gives an empty
    // sound.
    if (found == tables.end() || slot < 0 || slot >= static_cast<int>(found->second.size()))
        return {};
    return found->second[static_cast<std::size_t>(slot)];
}

} // namespace shell
