#pragma once
// A scene of chapter 2 over the game's pack: the chapter in the list of modes, and John and his
// aura carried into a room as the room before would hand them over.

#include "chapter2/john.hpp"
#include "chapter2/mode.hpp"
#include "chapter2/state.hpp"

#include "shell/voices.hpp"

#include "shell/shell_fixture.hpp"

namespace fixture {

struct SceneTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        static const std::array modes{chapter2::chapter2Mode()};
        shell::setModes(modes);
        shell::LOC_initDub(*world, 0);
    }
    /// Enters a room with John carried in, as the room before would hand him over.
    chapter2::CH2_john& enterWithJohn(RoomId room, double x, double y) {
        auto& john = world->create<chapter2::CH2_john>(x, y);
        world->create<chapter2::CH2_holy>(x, y);
        world->enter(room);
        return john;
    }
    chapter2::CH2State& ch2() { return chapter2::ch2(*world); }
    chapter2::CH2_john* john() { return world->first<chapter2::CH2_john>(); }
};

} // namespace fixture

namespace fixture {

/// How many of the chapter's spoken recordings sound in this step.
inline int voicesSpeaking(const engine::World& world) {
    int n = 0;
    for (const auto& v : world.audio().voices)
        if (v.sound.name.starts_with("vo_")) ++n;
    return n;
}

/// The voice language for the recordings, and the game's own choice of it.
inline void voicesIn(ShellTest& t, int language) {
    t.g().languages.ZQ_VOICELANGUAGE = language;
    shell::LOC_initDub(*t.world, language);
}

} // namespace fixture
