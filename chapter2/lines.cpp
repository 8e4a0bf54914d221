#include "chapter2/lines.hpp"

#include "shell/voices.hpp"

namespace chapter2 {

engine::SoundId voice(const engine::World& world, int slot) {
    return shell::voiceOf(world, voiceTable, slot);
}

void CH2_spokenLine::created() {
    speak(*this, rules());
    began();
}

void CH2_spokenLine::step() {
    if (!lasts(*this, rules())) return;
    ended();
    destroy();
}

void CH2_spokenLine::draw() { drawBox(*this, rules()); }

/// The chapter's recordings by their entries, in English and in Japanese; none are in yet.
std::span<const shell::VoiceLine> recordings() { return {}; }

} // namespace chapter2
