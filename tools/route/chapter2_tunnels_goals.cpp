// Goals of the storm tunnels under chapter 2's fields, played by what the picture shows: the way
// from the drain's mouth down to the watcher's pipe, the watcher met by a player who moves and
// dies for it, and by one who has read the warnings on the wall and stands quite still until it
// has climbed back into the dark.
#include "tools/route/chapter2_tunnels_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/state.hpp"

#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunnels.hpp"

#include <cmath>

namespace route {

namespace {

/// The watcher or one of its scenes is on the screen.
bool watcherShows(const Run& run) {
    for (engine::SpriteId s : {spr_CH2_peekaboo, spr_CH2_cine_peekaboo01, spr_CH2_cine_peekaboo02,
                               spr_CH2_cine_peekaboo03})
        if (run.sight.shows(s)) return true;
    return false;
}

/// Where the watcher's pipe opens, as the room shows it: he walks in toward it.
constexpr std::pair<double, double> towardThePipe{520, 540};

} // namespace

std::string chapter2TunnelSave() {
    constexpr int tunnelSounds = 7;
    return chapter2SaveAt("rm_CH2_tunn_entrance", 648, 864, tunnelSounds, "rm_CH2_candyTunnel",
                          [](chapter2::CH2Save& s) { s.CH2_CANDYTUNNEL = 1; });
}

Goal downToTheWatcher(const std::string& name) {
    struct Leg {
        engine::RoomId room;
        std::pair<double, double> through;
        Side side;
    };
    // The way he has learned: east from the mouth, up past the camp, east over the service
    // pipes, down from the junction and east past the warnings.
    static const std::vector<Leg> legs{
        {rm_CH2_tunn_entrance, {648, 560}, Side::right},
        {rm_CH2_tunn_eastLore, {648, 560}, Side::up},
        {rm_CH2_tunn_thrallPipes, {648, 560}, Side::right},
        {rm_CH2_tunn_toFirstPipe, {648, 600}, Side::down},
        {rm_CH2_tunn_clues, {648, 560}, Side::right},
    };
    return {.name = name,
            .limit = 2500,
            .arrived = [](Run& run) { return run.inRoom("rm_CH2_tunn_peekaboo"); },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    const std::string room{run.map.roomName()};
                    if (m.wayRoom != room) {
                        m.wayRoom = room;
                        m.searchAt = 0;
                        m.stuck = 0;
                    }
                    for (const Leg& leg : legs)
                        if (run.inRoom(leg.room.name)) walkOver(run, {leg.through}, leg.side);
                },
            .inPlay = true};
}

Goal moveBeforeTheWatcher() {
    return {.name = "walk on as the watcher looks, and die for it",
            .limit = 2000,
            .arrived =
                [](Run& run) {
                    return run.timesIn("rm_CH2_mortem") >= 1 && !run.inRoom("rm_CH2_mortem") &&
                           chapter2John(run).seen;
                },
            .act =
                [](Run& run) {
                    if (run.map.room() == rm_CH2_mortem) {
                        run.hands.tap(Control::confirm);
                        return;
                    }
                    const Body john = chapter2John(run);
                    if (!john || !run.inRoom("rm_CH2_tunn_peekaboo")) return;
                    // He does not stop for it: on toward the pipe and back, as if it were not
                    // there.
                    auto& m = run.memory;
                    if (watcherShows(run)) m.searchAt = 1;
                    if (m.searchAt == 0)
                        holdToward(run, towardThePipe.first - john.x,
                                   towardThePipe.second - john.y);
                    else
                        run.hands.hold(run.whim() % 2 ? Control::up : Control::down);
                },
            .inPlay = true};
}

Goal keepStillForTheWatcher() {
    return {.name = "stand quite still while the watcher looks, until it has gone",
            .limit = 3000,
            .arrived =
                [](Run& run) {
                    // It was seen, and has been gone from the screen a good while since.
                    constexpr int goneFor = 45;
                    return run.memory.searchAt == 1 && run.memory.linger > goneFor;
                },
            .act =
                [](Run& run) {
                    auto& m = run.memory;
                    if (watcherShows(run)) {
                        m.searchAt = 1;
                        m.linger = 0;
                        return; // not a key, not the cross
                    }
                    if (m.searchAt == 1) {
                        ++m.linger;
                        return;
                    }
                    const Body john = chapter2John(run);
                    if (john && run.inRoom("rm_CH2_tunn_peekaboo"))
                        holdToward(run, towardThePipe.first - john.x,
                                   towardThePipe.second - john.y);
                },
            .inPlay = true};
}

Goal climbToTheOpenPipe() {
    return {.name = "go up to the fallen roof and see the game saved",
            .limit = 600,
            .arrived =
                [](Run& run) {
                    if (run.sight.shows(spr_CH2_saving)) ++run.memory.pushing;
                    return run.inRoom("rm_CH2_tunn_openPipe") && run.memory.pushing > 0;
                },
            .act =
                [](Run& run) {
                    const Body john = chapter2John(run);
                    if (!john || !run.inRoom("rm_CH2_tunn_peekaboo")) return;
                    if (john.y > 400 && std::abs(john.x - 648) > 20)
                        holdToward(run, 648 - john.x, 0);
                    else
                        run.hands.hold(Control::up);
                },
            .inPlay = true};
}

Goal backToTheOpenPipe() {
    return {.name = "walk out to the junction and back under the fallen roof, unsaved",
            .limit = 1200,
            .arrived =
                [](Run& run) {
                    auto& m = run.memory;
                    if (run.inRoom("rm_CH2_tunn_toFirstPipe")) m.searchAt = 1;
                    if (m.searchAt == 1 && run.inRoom("rm_CH2_tunn_openPipe")) ++m.linger;
                    // A second save here would show the icon again: then this never arrives.
                    if (m.searchAt == 1 && run.sight.shows(spr_CH2_saving)) m.stuck = 1;
                    constexpr int looked = 30;
                    return m.stuck == 0 && m.linger > looked;
                },
            .act =
                [](Run& run) {
                    const Body john = chapter2John(run);
                    if (!john) return;
                    if (run.inRoom("rm_CH2_tunn_openPipe") && run.memory.searchAt == 0)
                        holdToward(run, -200, 560 - john.y);
                    else if (run.inRoom("rm_CH2_tunn_toFirstPipe"))
                        holdToward(run, 1400 - john.x, 560 - john.y);
                },
            .inPlay = true};
}

std::string watcherPassedOnce(Run& run) {
    const auto& s = chapter2::ch2(keptProgress(run));
    if (run.timesIn("rm_CH2_mortem") != 1) return "he did not die once to the watcher";
    if (s.CH2_PEEKABOO != 1 || s.CH2_ISEEYOU != 0) return "the watcher was not passed unseen";
    if (s.CH2_PEEKABOOSAVE != 1) return "the fallen roof's save was not taken";
    const auto text = shell::readUserFile(keptProgress(run), std::string(chapter2::saveFile));
    if (!text || text->find("rm_CH2_tunn_openPipe") == std::string::npos)
        return "the save is not the fallen roof's";
    return {};
}

} // namespace route
