#include "shell/voices.hpp"

#include "shell/state.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace shell {

namespace {

struct Range {
    int first, last;
};

bool within(std::initializer_list<Range> ranges, int slot) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](Range r) { return slot >= r.first && slot <= r.last; });
}

// Lines that are shown while the recording of an earlier slot runs on under them.
bool placeholder(VoiceTable table, int slot) {
    switch (table) {
    case VoiceTable::CH1:
        return within({{15, 22}}, slot);
    case VoiceTable::CH2:
        return within({{38, 38}, {54, 54}}, slot);
    case VoiceTable::CH3:
        return within(
            {{0, 0}, {21, 21}, {51, 51}, {63, 63}, {72, 72}, {89, 89}, {93, 93}, {105, 105}}, slot);
    }
    return false;
}

// Chapter 3's positions that no line ever took.
bool neverFilled(VoiceTable table, int slot) {
    if (table != VoiceTable::CH3) return false;
    return within({{23, 23},   {108, 116}, {125, 126}, {129, 129}, {131, 131}, {133, 133},
                   {142, 142}, {148, 148}, {151, 151}, {161, 161}, {164, 164}, {166, 166},
                   {173, 173}, {175, 175}, {183, 183}, {190, 190}, {201, 201}, {208, 208},
                   {213, 213}, {215, 215}, {220, 220}, {223, 232}, {241, 242}, {253, 253},
                   {261, 262}, {267, 274}},
                  slot);
}

std::span<engine::SoundId> tableOf(VoiceTables& t, VoiceTable table) {
    switch (table) {
    case VoiceTable::CH1:
        return t.LOC_CH1_LINES;
    case VoiceTable::CH2:
        return t.LOC_CH2_LINES;
    case VoiceTable::CH3:
        return t.LOC_CH3_LINES;
    }
    return {};
}

} // namespace

int voiceSlots(VoiceTable table) {
    VoiceTables shape;
    return static_cast<int>(tableOf(shape, table).size());
}

bool filledSlot(VoiceTable table, int slot) {
    return slot >= 0 && slot < voiceSlots(table) && !neverFilled(table, slot);
}

bool voicedSlot(VoiceTable table, int slot) {
    return filledSlot(table, slot) && !placeholder(table, slot);
}

void LOC_initDub(engine::World& world, int voiceLanguage) {
    if (voiceLanguage != 0 && voiceLanguage != 1) return;
    const bool inJapanese = voiceLanguage == 1;
    world.log(inJapanese ? "日本語に切り替えています..." : "SWITCHING TO ENGLISH...");
    auto& tables = globals(world).voices;
    tables = VoiceTables{};
    for (const Mode& mode : modes())
        for (const VoiceLine& line : mode.voices) {
            if (!voicedSlot(line.table, line.slot)) {
                world.log(std::string(mode.name) + " brings a voice for slot " +
                          std::to_string(line.slot) + ", which has none of its own");
                continue;
            }
            tableOf(tables, line.table)[static_cast<std::size_t>(line.slot)] =
                inJapanese ? line.japanese : line.english;
        }
    world.log(inJapanese ? "日本語でもご利用いただけるようになりました！"
                         : "ENGLISH DUB INITIALIZED!");
}

engine::SoundId voiceOf(const engine::World& world, VoiceTable table, int slot) {
    if (slot < 0 || slot >= voiceSlots(table)) return {};
    auto& tables = const_cast<VoiceTables&>(globals(world).voices);
    return tableOf(tables, table)[static_cast<std::size_t>(slot)];
}

} // namespace shell
