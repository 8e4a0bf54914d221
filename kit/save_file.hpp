#pragma once
// A mode's save file: its state with the room the save was made in and where the player stood.
// The lines are declared once, in a list macro (shell/line_file.hpp) that gives the state its
// members and start values and the file its table:
//
//     #define CH1_SAVE_LINES(X) X(value, CH1_GAMEMODE, 0, 0, 2) X(speed, CH1_TURBO) X(place)
//         X(empty) X(empty) X(flag, CH1_HASKEY) X(value, CH1_GIRLSCORE, 0, 0, 6) ...
//     struct CH1State { VORSA_LINE_MEMBERS(CH1_SAVE_LINES) int CH1_DEADDIR = 270; };
//     using CH1Save = kit::Saved<CH1State>;
//     constexpr auto ch1Lines = VORSA_LINE_TABLE(CH1Save, CH1_SAVE_LINES);
//     const kit::SaveFile<CH1Save> ch1File{ch1Lines, "rm_CH1_"}; // the table outlives the file
//
// A reader fills a fresh struct and hands it back only when every line is good: a line missing,
// unreadable or out of its range, a room that is not the mode's, or a player standing outside
// the saved room, and nothing is read. Writing goes through the platform's safe replace.

#include "shell/line_file.hpp"
#include "shell/notice.hpp"
#include "shell/user_files.hpp"

#include "engine/world.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// The player's place when none existed as the save was made.
inline constexpr double noPlayer = -100;

/// Where a save was made.
struct SavedPlace {
    std::string room;
    double playerX = noPlayer, playerY = noPlayer;
    std::string blank; ///< what the empty lines read into; it stays empty
};

/// One save as it stands in the file: the mode's state, and where it was made.
template <class StateT> struct Saved : StateT, SavedPlace { using State = StateT; };

/// What is wrong with a save's rooms and place, beyond what each line accepts; empty when
/// nothing is. `roomLines` holds the text of each line that names a room.
/// With `placeInRoom` false the player's place is taken as written, wherever it lies.
std::vector<std::string> placeProblems(const engine::World& world, std::string_view roomPrefix,
                                       const SavedPlace& place,
                                       const std::vector<std::string>& roomLines,
                                       bool placeInRoom = true);

/// Puts a read save's place back, once the mode has taken its state: the saved room is
/// entered, the player (made, where none is) stands where he stood, and the cross is there and
/// unlit. False, and nothing done, for a room the game does not know.
bool restorePlace(engine::World& world, const SavedPlace& place, engine::Type player,
                  engine::Type cross);

/// A new game's state: every value back at its start but those the starter has already set
/// (the game mode, the speed), which it keeps.
template <class State, class... Kept> void startAfresh(State& state, Kept State::*... kept) {
    State fresh;
    ((fresh.*kept = state.*kept), ...);
    state = fresh;
}

template <class S> struct SaveFile {
    std::span<const shell::Field<S>> lines;
    std::string_view roomPrefix; ///< every room the save names is one of the mode's
    /// What else the mode holds its file to, beyond each line's own rule (two lines that must
    /// agree, say); it adds its reasons to the list. Null for a mode with no such rule.
    void (*alsoCheck)(std::string_view text, std::vector<std::string>& problems) = nullptr;
    /// The player must stand inside the saved room. A mode that saves in the step of a room
    /// change, with the arrival's place in the room being left, gives false.
    bool placeInRoom = true;
    std::string text(const S& save) const { return shell::writeLines(save, lines); }

    /// Nothing when the text is no good save; the reasons go to `problems`.
    std::optional<S> parse(const engine::World& world, std::string_view text,
                           std::vector<std::string>& problems) const {
        S save{};
        problems = shell::readLines(text, lines, save).problems;
        std::vector<std::string> rooms;
        for (const auto& f : lines)
            if (const auto* m = std::get_if<std::string S::*>(&f.member);
                m && f.kind == shell::LineKind::room)
                rooms.push_back(save.*(*m));
        for (auto& p : placeProblems(world, roomPrefix, save, rooms, placeInRoom))
            problems.push_back(p);
        if (alsoCheck) alsoCheck(text, problems);
        if (!problems.empty()) return std::nullopt;
        return save;
    }

    /// Reads the file; nothing when it is missing, cannot be read or is no good save, with the
    /// reasons logged, the file left as it is and a copy of a damaged one kept beside it.
    std::optional<S> read(engine::World& world, std::string_view file) const {
        std::vector<std::string> problems;
        std::optional<S> save;
        if (const auto text = shell::readUserFile(world, file)) {
            save = parse(world, *text, problems);
            // A new game would write over it: the damaged save is kept beside itself first.
            if (!save) shell::keepDamagedCopy(world, file, *text);
        } else if (shell::userFileOccupied(world, file)) {
            problems.push_back(shell::whyUnread(world, file));
        } else {
            problems.push_back("it is missing");
        }
        if (!save) shell::logProblems(world, file, shell::ReadReport{problems});
        return save;
    }

    /// Continues from the file: when it is a good save, every sound stops, the state is taken
    /// into `into` (and handed to `alsoTake`, for what the mode shares with another), and the
    /// place is put back with the mode's player and cross. False, and nothing changed, when the
    /// file will not serve.
    bool load(engine::World& world, std::string_view file, typename S::State& into,
              engine::Type player, engine::Type cross,
              void (*alsoTake)(engine::World&, const S&) = nullptr) const {
        const auto save = read(world, file);
        if (!save) return false;
        world.sound().stopAll();
        into = *save;
        if (alsoTake) alsoTake(world, *save);
        return restorePlace(world, *save, player, cross);
    }

    /// Writes the state as made in the current room with the player where he stands (or
    /// nowhere). True only when the save is on disk; a failure is told to the player.
    bool write(engine::World& world, std::string_view file, const typename S::State& state,
               const engine::Instance* player) const {
        S save{};
        static_cast<typename S::State&>(save) = state;
        save.room = std::string(world.roomName());
        if (player) {
            save.playerX = player->x;
            save.playerY = player->y;
        }
        if (shell::writeUserFile(world, file, text(save))) return true;
        world.log(std::string(file) + " could not be written; the last save stays as it was");
        shell::tellUnsaved(world, shell::Unsaved::chapterSave);
        return false;
    }
};

} // namespace kit
