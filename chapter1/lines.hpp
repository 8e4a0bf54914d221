#pragma once
// Chapter 1's voice table, and the spoken lines of the woods and the house: the locked front
// door, the fox, the girl's room at the end of the nightmare, and the door that opens after her
// last flight.

#include "kit/spoken_line.hpp"
#include "kit/voice_tables.hpp"

#include "shell/mode.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// The chapter's table, which chapter 2 also speaks from (kit/).
inline constexpr const shell::VoiceTableShape& voiceTable = kit::firstNightVoices;

/// Mike's cries, by their slots: as he hunts, and as the cross drives him off.
enum MikeCry : int {
    huntCry1 = 25,
    huntCry2 = 26,
    huntCry3 = 27,
    huntCry4 = 28,
    huntCry5 = 29,
    fleeCry1 = 30,
    fleeCry2 = 31,
    fleeCry3 = 32,
    fleeCry4 = 33,
    huntCry6 = 34,
    huntCry7 = 56,
    fleeCry5 = 57,
};

/// The sound in a slot of chapter 1's table now.
engine::SoundId voice(const engine::World& world, int slot);

/// John's words, red in the low byte.
inline constexpr engine::Colour johnColour = 1 | 34 << 8 | 124 << 16;

/// John at the locked front door.
struct CH1_itslocked : engine::Object<CH1_itslocked>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
};

/// The hidden fox, touched.
struct CH1_chaosreigns : engine::Object<CH1_chaosreigns>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
};

/// John in the girl's room as the nightmare lets him go: everything else holds its breath.
struct CH1_sheishere : engine::Object<CH1_sheishere>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
    void destroyed() override;
};

/// John, as a door opens somewhere in the house after the girl's last flight.
struct CH1_dooropens : engine::Object<CH1_dooropens>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
    void destroyed() override;
    const kit::LineRules* rules = nullptr;
    engine::SoundId sfx;
};

} // namespace chapter1
