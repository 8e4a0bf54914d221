// Goals of the storm tunnels under chapter 2's fields, played by what the picture shows: the way
// from the drain's mouth down to the watcher's pipe, the watcher met by a player who moves and
// dies for it, and by one who has read the warnings on the wall and stands quite still until it
// has climbed back into the dark.
#include "tools/route/chapter2_tunnels_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "shell/user_files.hpp"

#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/tunnels.hpp"
#include "assets/chapter2/words.hpp"

#include <cmath>
#include <optional>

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

/// A leg of a way he has learned: in this room, through this point and over this side.
struct Leg {
    engine::RoomId room;
    std::vector<std::pair<double, double>> through;
    Side side;
};

/// Walks the leg of the room he is in; a new room starts its way afresh.
void walkLegs(Run& run, const std::vector<Leg>& legs) {
    auto& m = run.memory;
    const std::string room{run.map.roomName()};
    if (m.wayRoom != room) {
        m.wayRoom = room;
        m.searchAt = 0;
        m.stuck = 0;
    }
    for (const Leg& leg : legs)
        if (run.inRoom(leg.room.name)) walkOver(run, leg.through, leg.side);
}

/// He has died once at least, continued, and stands in play again.
bool backFromDeath(Run& run) {
    return run.timesIn("rm_CH2_mortem") >= 1 && !run.inRoom("rm_CH2_mortem") &&
           chapter2John(run).seen;
}

/// Out of the death room by its confirm, into the last save.
bool continueFromDeath(Run& run) {
    if (!run.inRoom("rm_CH2_mortem")) return false;
    run.hands.tap(Control::confirm);
    return true;
}

bool auraLit(const Run& run) {
    for (engine::SpriteId s : {spr_CH2_actualHolyDOWN, spr_CH2_actualHolyUP,
                               spr_CH2_actualHolyRIGHT, spr_CH2_actualHolyLEFT})
        if (run.sight.shows(s)) return true;
    return false;
}

/// The way he has learned from the drain's mouth: east, up past the camp, east over the service
/// pipes, down from the junction and east past the warnings to the watcher's pipe.
const std::vector<Leg>& downFromTheMouth() {
    static const std::vector<Leg> legs{
        {rm_CH2_tunn_entrance, {{648, 560}}, Side::right},
        {rm_CH2_tunn_eastLore, {{648, 560}}, Side::up},
        {rm_CH2_tunn_thrallPipes, {{648, 560}}, Side::right},
        {rm_CH2_tunn_toFirstPipe, {{648, 600}}, Side::down},
        {rm_CH2_tunn_clues, {{648, 560}}, Side::right},
    };
    return legs;
}

/// From the fallen roof up the three climbing pipes to the second section.
const std::vector<Leg>& upThePipes() {
    static const std::vector<Leg> legs{
        {rm_CH2_tunn_openPipe, {{648, 560}}, Side::left},
        {rm_CH2_tunn_toFirstPipe, {{919, 560}}, Side::up},
        {rm_CH2_tunn_pipe01, {{915, 560}}, Side::up},
        {rm_CH2_tunn_pipe02, {{915, 560}}, Side::up},
        {rm_CH2_tunn_pipe03, {{915, 240}}, Side::right},
    };
    return legs;
}

/// From the second section down to the tunnel demon's cistern.
const std::vector<Leg>& downToTheCistern() {
    static const std::vector<Leg> legs{
        {rm_CH2_tunn_section2start, {{340, 400}, {648, 560}}, Side::down},
        {rm_CH2_tunn_section2lore, {{648, 560}}, Side::right},
        {rm_CH2_tunn_beforeDemon, {{648, 560}}, Side::down},
    };
    return legs;
}

/// The tunnel demon, where the torch's light shows it to him.
std::optional<Sight::Sprite> demonInTheLight(const Run& run) {
    std::optional<Sight::Sprite> seen = run.sight.first(spr_CH2_basementDemon);
    if (!seen) seen = run.sight.first(spr_CH2_basementDemonDamaged);
    if (!seen || seen->alpha <= 0) return std::nullopt;
    return seen;
}

/// The fight as a player learns it: walk up to it while it stands and hold the cross on it;
/// while it runs at him, hold the light on it until it is almost on him, then get away; when it
/// is out of the light, turn the torch about until it shows again.
void fightInTheDark(Run& run, const Body& john) {
    auto& m = run.memory;
    const auto& facings = chapter2::johnFacings();
    const auto demon = demonInTheLight(run);
    if (!demon) {
        m.goalX = m.goalY = -1;
        turnTheLight(run, john);
        return;
    }
    const double dx = demon->x - john.x, dy = demon->y - john.y, far = std::hypot(dx, dy);
    const double moved = m.goalX < 0 ? 0 : std::hypot(demon->x - m.goalX, demon->y - m.goalY);
    m.goalX = demon->x;
    m.goalY = demon->y;
    constexpr double tooClose = 95, reach = 170, standOff = 100;
    // Still for a few steps is standing; any stride toward him, or a jump, is coming (kept in
    // `memory.searchScore`).
    constexpr int keepsComing = 8;
    if (moved > 1)
        m.searchScore = keepsComing;
    else if (m.searchScore > 0)
        --m.searchScore;
    const bool coming = m.searchScore > 0;
    if (coming && far < tooClose) {
        // Away from it, toward the middle of the cistern when a wall is at his back.
        const double awayX = john.x < 250 || john.x > 1050 ? 648 - john.x : -dx;
        const double awayY = john.y < 330 || john.y > 820 ? 560 - john.y : -dy;
        holdToward(run, awayX, awayY);
        return;
    }
    if (!coming && far > standOff) {
        holdToward(run, dx, dy);
        return;
    }
    if (far < reach || !coming)
        crossToward(run, john, facings, facingAt(john, facings, demon->x, demon->y), auraLit(run));
}

} // namespace

std::string chapter2TunnelSave() {
    constexpr int tunnelSounds = 7;
    return chapter2SaveAt("rm_CH2_tunn_entrance", 648, 864, tunnelSounds, "rm_CH2_candyTunnel",
                          [](chapter2::CH2Save& s) { s.CH2_CANDYTUNNEL = 1; });
}

Goal downToTheWatcher(const std::string& name) {
    return {.name = name,
            .limit = 2500,
            // Once past the watcher he is never sent back for this: a later death continues
            // from a save beyond it.
            .arrived =
                [](Run& run) {
                    return run.inRoom("rm_CH2_tunn_peekaboo") ||
                           run.timesIn("rm_CH2_tunn_openPipe") > 0;
                },
            .act = [](Run& run) { walkLegs(run, downFromTheMouth()); },
            .inPlay = true};
}

Goal moveBeforeTheWatcher() {
    return {.name = "walk on as the watcher looks, and die for it",
            .limit = 2000,
            .arrived = backFromDeath,
            .act =
                [](Run& run) {
                    if (continueFromDeath(run)) return;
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
                    return (run.memory.searchAt == 1 && run.memory.linger > goneFor) ||
                           run.timesIn("rm_CH2_tunn_openPipe") > 0;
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
                    return (run.inRoom("rm_CH2_tunn_openPipe") && run.memory.pushing > 0) ||
                           run.timesIn("rm_CH2_tunn_section2start") > 0;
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

Goal readTheWarnings() {
    return {.name = "read the four warnings scratched on the wall",
            .limit = 2500,
            .arrived =
                [](Run& run) {
                    auto& m = run.memory;
                    const engine::SpriteId looks[] = {spr_CH2_CL_tunnClue01, spr_CH2_CL_tunnClue02,
                                                      spr_CH2_CL_tunnClue03, spr_CH2_CL_tunnClue04};
                    for (int i = 0; i < 4; ++i)
                        if (run.sight.shows(looks[i])) m.pushing |= 1 << i;
                    return m.pushing == 0xF || run.timesIn("rm_CH2_tunn_peekaboo") > 0;
                },
            .act =
                [](Run& run) {
                    if (!run.inRoom("rm_CH2_tunn_clues")) {
                        walkLegs(run, downFromTheMouth());
                        return;
                    }
                    // Along the wall under each warning in turn, stopping to read it.
                    auto& m = run.memory;
                    if (m.wayRoom != "rm_CH2_tunn_clues") {
                        m.wayRoom = "rm_CH2_tunn_clues";
                        m.searchAt = 0;
                    }
                    walkOver(run, {{270, 300}, {270, 198}, {540, 198}, {810, 198}, {1080, 198}},
                             std::nullopt);
                },
            .inPlay = true};
}

Goal climbToTheSecondSection() {
    return {.name = "climb the three pipes to the second section",
            .limit = 3000,
            .arrived = [](Run& run) { return run.inRoom("rm_CH2_tunn_section2start"); },
            .act = [](Run& run) { walkLegs(run, upThePipes()); },
            .inPlay = true};
}

Goal intoTheDarkWithoutTheTorch() {
    return {.name = "go on down the dark pipes without a light, and meet the knife",
            .limit = 4000,
            .arrived = backFromDeath,
            .act =
                [](Run& run) {
                    if (continueFromDeath(run)) return;
                    static const std::vector<Leg> legs{
                        {rm_CH2_tunn_section2start, {{340, 400}, {648, 560}}, Side::right},
                        {rm_CH2_tunn_openPipe02, {{648, 560}}, Side::up},
                        {rm_CH2_tunn_pipe04, {{646, 560}}, Side::up},
                        {rm_CH2_tunn_pipe05, {{646, 560}}, Side::right},
                    };
                    walkLegs(run, legs);
                },
            .inPlay = true};
}

Goal beatTheTunnelDemon() {
    return {.name = "take the dead man's torch and put the tunnel demon down",
            .limit = 12000,
            .arrived =
                [](Run& run) {
                    if (run.sight.hears(sfx_CH2_carCrash)) run.memory.linger = 1;
                    return run.memory.linger == 1 && !run.sight.shows(spr_CH2_basementDemon);
                },
            .act =
                [](Run& run) {
                    if (continueFromDeath(run)) return;
                    if (!run.inRoom("rm_CH2_tunn_demon")) {
                        walkLegs(run, downToTheCistern());
                        return;
                    }
                    const Body john = chapter2John(run);
                    if (!john) return;
                    if (const auto torch = run.sight.first(spr_CH2_flashlight)) {
                        holdToward(run, torch->x - john.x, torch->y - john.y);
                        return;
                    }
                    fightInTheDark(run, john);
                },
            .inPlay = true};
}

Goal upToTheSanctum() {
    return {.name = "climb out by the last pipes to the sanctum",
            .limit = 4000,
            .arrived = [](Run& run) { return run.inRoom("rm_CH2_sanct_entrance"); },
            .act =
                [](Run& run) {
                    static const std::vector<Leg> legs{
                        {rm_CH2_tunn_demon, {{648, 560}, {648, 300}}, Side::up},
                        {rm_CH2_tunn_beforeDemon, {{648, 560}}, Side::up},
                        {rm_CH2_tunn_openPipe02, {{648, 560}}, Side::up},
                        {rm_CH2_tunn_pipe04, {{646, 560}}, Side::up},
                        {rm_CH2_tunn_pipe05, {{646, 560}}, Side::right},
                        {rm_CH2_tunn_pipe06, {{648, 545}}, Side::up},
                    };
                    walkLegs(run, legs);
                },
            .inPlay = true};
}

std::string tunnelsCrossed(const Judge& judge) {
    const auto& run = judge.run;
    const auto& s = chapter2::ch2(judge.world());
    if (s.CH2_HASLIGHT != 1) return "he has no torch";
    if (s.CH2_TUNNDEMON != 1) return "the tunnel demon was not beaten";
    if (s.CH2_TUNNTHRALL04 != 1) return "the fifth pipe's thrall did not run from the light";
    // The knife once; the demon in the dark may have had him too, before he learned it.
    if (run.timesIn("rm_CH2_mortem") < 1) return "he never met the knife";
    if (s.CH2_LORE_TUNN_E + s.CH2_LORE_TUNN_NW != 0) return "a dead man's page was taken";
    return {};
}

std::string watcherPassedOnce(const Judge& judge) {
    const auto& run = judge.run;
    const auto& s = chapter2::ch2(judge.world());
    if (run.timesIn("rm_CH2_mortem") != 1) return "he did not die once to the watcher";
    if (s.CH2_PEEKABOO != 1 || s.CH2_ISEEYOU != 0) return "the watcher was not passed unseen";
    if (s.CH2_PEEKABOOSAVE != 1) return "the fallen roof's save was not taken";
    const auto text = shell::readUserFile(judge.world(), std::string(chapter2::saveFile));
    if (!text || text->find("rm_CH2_tunn_openPipe") == std::string::npos)
        return "the save is not the fallen roof's";
    return {};
}

} // namespace route
