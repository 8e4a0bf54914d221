/*
 * Looks up the chapter's voices by slot and joins the recordings the areas add into one list.
 */
#include "chapter3/core/lines.hpp"

#include "shell/hooks.hpp"
#include "shell/voices.hpp"

#include <vector>

namespace chapter3 {

namespace {

constinit shell::HookList<std::span<const shell::VoiceLine>, 32> areaVoices{
    "chapter 3's areas' recordings"};

} // namespace

engine::SoundId voice(const engine::World& world, int slot) {
    return shell::voiceOf(world, voiceTable, slot);
}

VoiceFill::VoiceFill(std::span<const shell::VoiceLine> lines) { areaVoices.add(lines); }

std::span<const shell::VoiceLine> recordings() {
    // The join runs on the first call and is kept, so an area added later would be missing from
    // the span.
    static const std::vector<shell::VoiceLine> all = [] {
        std::vector<shell::VoiceLine> lines;
        for (const auto& area : areaVoices.entries())
            lines.insert(lines.end(), area.begin(), area.end());
        return lines;
    }();
    return all;
}

VORSA_OBJECT(dialogueLine);

} // namespace chapter3
