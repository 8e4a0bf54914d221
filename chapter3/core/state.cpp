#include "chapter3/core/state.hpp"
#include "engine/assets.hpp"

#include "chapter3/core/john.hpp"

#include "kit/audio_groups.hpp"

#include "shell/overlays.hpp"
#include "shell/progress.hpp"
#include "shell/state.hpp"

#include "assets/chapter1_rooms.hpp"
#include "assets/chapter2_rooms.hpp"
#include "assets/chapter3_rooms.hpp"
#include "assets/hub_rooms.hpp"
#include "assets/shell_rooms.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace chapter3 {

namespace {

constexpr auto saveLayout = VORSA_LINE_TABLE(CH3Save, CH3_SAVE_LINES);
static_assert(saveLayout.size() == saveLines);

bool inSet(std::span<const engine::RoomId> set, std::string_view name) {
    const engine::RoomId id{name};
    return std::find(set.begin(), set.end(), id) != set.end();
}

/// Any room of the game: before the chapter begins, John "was" in a room of the hub, or on
/// chapter 2's end screen when a marathon goes on.
bool gameRoom(std::string_view name) {
    return inSet(assets::chapter3Rooms, name) || inSet(assets::hubRooms, name) ||
           inSet(assets::chapter2Rooms, name) || inSet(assets::chapter1Rooms, name) ||
           inSet(assets::shellRooms, name);
}

/// The saved room is one of the chapter's own; the rooms to come back to may be any room of
/// the game. The lines' forms are all the reader judges: John's place is whatever the writer
/// wrote, since a save made as a room changes holds the arrival's place in the room being left.
void roomsBelong(std::string_view text, std::vector<std::string>& problems) {
    constexpr std::size_t roomLine = 5, lastRoomLine = 20, destinationLine = 21;
    const auto lines = shell::splitLines(text);
    if (lines.size() >= roomLine && !inSet(assets::chapter3Rooms, lines[roomLine - 1]))
        problems.push_back("line 5 names \"" + shell::quotedLine(lines[roomLine - 1]) +
                           "\", which is no room of chapter 3");
    for (const std::size_t n : {lastRoomLine, destinationLine})
        if (lines.size() >= n && !gameRoom(lines[n - 1]))
            problems.push_back("line " + std::to_string(n) + " names \"" +
                               shell::quotedLine(lines[n - 1]) +
                               "\", which is no room of the game");
}

const kit::SaveFile<CH3Save> save{
    .lines = saveLayout, .roomPrefix = "", .alsoCheck = &roomsBelong, .placeInRoom = false};

/// The chapter's sounds by the numbers the save and the hub's loading room know them by: each
/// stretch of the chapter has its own.
using kit::AudioGroupRow;
constexpr std::array audioGroups{
    AudioGroupRow{1, "CH3_apartments"},  AudioGroupRow{2, "CH3_flashback1"},
    AudioGroupRow{3, "CH3_clinic"},      AudioGroupRow{11, "CH3_driveHome1"},
    AudioGroupRow{12, "CH3_driveHome2"}, AudioGroupRow{13, "CH3_driveHome3"},
    AudioGroupRow{14, "CH3_gary"},       AudioGroupRow{15, "CH3_october31"},
    AudioGroupRow{16, "CH3_underworld"}, AudioGroupRow{17, "CH3_ending3"},
};

/// The saving icon's place, in the bottom-left corner.
constexpr double iconX = 84, iconY = 996;

} // namespace

std::string_view currentSaveFile(const engine::World& world) {
    return kit::saveFileNow(world, saveFile);
}

std::string_view audioGroupNamed(int number) { return kit::groupNamed(audioGroups, number); }

void loadAudioGroup(engine::World& world, int number) {
    const auto group = audioGroupNamed(number);
    if (!group.empty() && !world.sound().groupLoaded(group)) world.sound().loadGroup(group);
}

void takeAudioGroup(engine::World& world, int number) {
    ch3(world).CH3_AUDIOGROUP = number;
    loadAudioGroup(world, number);
}

bool chapterRoom(engine::RoomId room) {
    return std::find(std::begin(assets::chapter3Rooms), std::end(assets::chapter3Rooms), room) !=
           std::end(assets::chapter3Rooms);
}

void CH3_initGlobals(engine::World& world, const engine::Instance* caller) {
    CH3State& s = ch3(world);
    // The starter sets the mode, the needles and the speed.
    kit::startAfresh(s, &CH3State::CH3_GAMEMODE, &CH3State::CH3_NEEDLES, &CH3State::CH3_TURBO);
    s.LASTROOM = s.DESTINATION = std::string(world.roomName());
    if (caller) {
        s.LASTX = caller->x;
        s.LASTY = caller->y;
    }
    // Karen's letter is the first page of every chapter-3 game, seen from the start.
    shell::globals(world).notes[shell::Note::UNLOCK_LORE_KAREN] = 1;
    shell::ZQ_writeNotes(world);
}

std::string saveText(const CH3Save& s) { return save.text(s); }

std::optional<CH3Save> parseSave(const engine::World& world, std::string_view text,
                                 std::vector<std::string>& problems) {
    return save.parse(world, text, problems);
}

void CH3_writeSave(engine::World& world, bool drawIcon) {
    const bool kept = save.write(world, currentSaveFile(world), ch3(world), world.first<john>());
    // The icon says that the save is on disk.
    if (kept && drawIcon) world.create<shell::saving>(iconX, iconY);
}

std::optional<std::string> savedAudioGroup(engine::World& world) {
    const auto read = save.read(world, currentSaveFile(world));
    if (!read) return std::nullopt;
    // Every number line 9 accepts names a group.
    ch3(world).CH3_AUDIOGROUP = read->CH3_AUDIOGROUP;
    const auto group = audioGroupNamed(read->CH3_AUDIOGROUP);
    // A stretch of the chapter that has no sounds of its own, as the last morning's card, has
    // nothing to wait for; its name would have the hub take a good save for a damaged one.
    const auto& sounds = world.assets().sounds();
    const bool hasSounds =
        std::any_of(sounds.begin(), sounds.end(),
                    [&](const engine::SoundInfo* s) { return s->group == group; });
    return hasSounds ? std::string(group) : std::string();
}

bool CH3_loadSave(engine::World& world) {
    return save.load(world, currentSaveFile(world), ch3(world), engine::Type::of<john>(),
                     engine::Type::of<holy>());
}

} // namespace chapter3
