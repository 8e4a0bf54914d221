#include "chapter2/state.hpp"
#include "engine/assets.hpp"

#include "chapter2/john.hpp"
#include "chapter2/overlays.hpp"

#include "kit/audio_groups.hpp"
#include "kit/player.hpp"

#include "shell/mode.hpp"
#include "shell/settings.hpp"
#include "shell/state.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"

#include <array>

namespace chapter2 {

namespace {

constexpr auto saveLayout = VORSA_LINE_TABLE(CH2Save, CH2_SAVE_LINES);
static_assert(saveLayout.size() == saveLines);

/// Line 98 repeats line 7; a file in which they differ was not written by the game.
void groupLinesAgree(std::string_view text, std::vector<std::string>& problems) {
    constexpr std::size_t groupLine = 7, groupAgainLine = 98;
    const auto lines = shell::splitLines(text);
    if (lines.size() < groupAgainLine) return; // missing lines are reported already
    const auto first = shell::readNumber(lines[groupLine - 1]);
    const auto again = shell::readNumber(lines[groupAgainLine - 1]);
    if (first && again && *first != *again)
        problems.push_back("line 98 (CH2_AUDIOGROUP) reads " + shell::numberText(*again) +
                           ", not line 7's " + shell::numberText(*first));
}

const kit::SaveFile<CH2Save> save{saveLayout, "rm_CH2_", &groupLinesAgree};

/// The chapter's sounds by the numbers its save and the hub's loading room know them by.
using kit::AudioGroupRow;
constexpr std::array audioGroups{
    AudioGroupRow{8, "CH2"},         AudioGroupRow{5, "CH2_cemetery"},
    AudioGroupRow{6, "CH2_church"},  AudioGroupRow{7, "CH2_tunnels"},
    AudioGroupRow{4, "CH2_sanctum"}, AudioGroupRow{9, "CH2_home"},
};

} // namespace

std::string_view currentSaveFile(const engine::World& world) {
    return kit::saveFileNow(world, saveFile);
}

std::string_view audioGroupNamed(int number) { return kit::groupNamed(audioGroups, number); }

void CH2_initGlobals(engine::World& world) {
    // The starter sets the mode and the speed.
    kit::startAfresh(ch2(world), &CH2State::CH2_GAMEMODE, &CH2State::CH2_TURBO);
}

std::string saveText(const CH2Save& s) { return save.text(s); }

std::optional<CH2Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems) {
    return save.parse(world, text, problems);
}

void CH2_writeSave(engine::World& world, bool drawIcon) {
    const bool kept =
        save.write(world, currentSaveFile(world), ch2(world), world.first<CH2_john>());
    // The icon says that the save is on disk.
    if (kept && drawIcon) world.create<CH2_saving>(CH2_saving::atX, CH2_saving::atY);
}

bool CH2_loadSave(engine::World& world) {
    return save.load(world, currentSaveFile(world), ch2(world), engine::Type::of<CH2_john>(),
                     engine::Type::of<CH2_holy>());
}

std::optional<std::string> savedAudioGroup(engine::World& world) {
    const auto read = save.read(world, currentSaveFile(world));
    if (!read) return std::nullopt;
    // Every number line 7 accepts names a group.
    return std::string(audioGroupNamed(read->CH2_AUDIOGROUP));
}

namespace {

/// The prologue's sounds, which a chapter-2 game started after it does without.
void unloadPrologueSounds(engine::World& world) {
    for (const auto& m : shell::modes())
        if (m.prefix == "CH2P" && !m.audioGroup.empty() && world.sound().groupLoaded(m.audioGroup))
            world.sound().unloadGroup(m.audioGroup);
}

/// A new game: the views laid out, the aura made fresh, the chapter's own sounds, and a first
/// save made here, with no player yet and no icon; the tutorial's first room saves its own.
const engine::RoomStart gameStart{rm_CH2_gameStart, [](engine::World& w) {
                                      shell::views(w);
                                      w.goTo(rm_CH2_tutStart);
                                      if (!w.exists<CH2_holy>()) w.create<CH2_holy>(0, 0, 0);
                                      unloadPrologueSounds(w);
                                      constexpr int ownGroup = 8;
                                      ch2(w).CH2_AUDIOGROUP = ownGroup;
                                      const auto group = audioGroupNamed(ownGroup);
                                      if (!w.sound().groupLoaded(group)) w.sound().loadGroup(group);
                                      CH2_writeSave(w, false);
                                  }};

} // namespace

} // namespace chapter2
