// Goals of the sanctum played by what the picture shows: the goat door's line read off the
// screen, her image worn down with the cross until the dead hands at the sealed door are gone,
// the key seen on its slab and taken, the ritual book read, and the halls crossed by their
// doorways as the player sees them drawn.
#include "tools/route/chapter2_sanctum_goals.hpp"

#include "tools/route/chapter2_goals.hpp"
#include "tools/route/moves.hpp"

#include "chapter2/john.hpp"
#include "chapter2/state.hpp"

#include "assets/chapter2/church.hpp"
#include "assets/chapter2/demons.hpp"
#include "assets/chapter2/rooms.hpp"
#include "assets/chapter2/sanctum.hpp"
#include "assets/chapter2/sfx.hpp"
#include "assets/chapter2/sprites.hpp"
#include "assets/chapter2/words.hpp"

#include <cmath>
#include <map>

namespace route {

namespace {

engine::Type walls() { return engine::Type::of<chapter2::CH2_COLL>(); }

/// The middle of each side doorway, and the goat door's and the stair's doorway, as the halls
/// are drawn: the side doors halfway down the walls, the others in the middle of the top.
constexpr double sideDoorY = 573, middleX = 648;

/// What he has seen done in the dark halls, by run: the rising cross over her burned image, and
/// the key heard taken.
struct DoneHere {
    bool imageBurned = false, keyTaken = false;
};
std::map<const Run*, DoneHere>& doneHere() {
    static std::map<const Run*, DoneHere> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// Where he looks round from in a dark hall: its middle, then nearer its head and its foot.
constexpr std::pair<double, double> lookouts[] = {{middleX, 560}, {middleX, 360}, {middleX, 800}};

/// Now and then in a dark hall he stops and turns his light about, as a player does who knows
/// that things are dropped behind him there; what he was looking for meanwhile is kept.
struct Glance {
    int lastAt = 0;
    bool turning = false;
    Memory::Look kept;
};
std::map<const Run*, Glance>& glances() {
    static std::map<const Run*, Glance> all;
    [[maybe_unused]] static const bool forgets = forgottenWithEachPlay(all);
    return all;
}

/// True while he is looking round instead of going on.
bool lookingBack(Run& run, const Body& j) {
    constexpr int lookBackEvery = 75;
    auto& g = glances()[&run];
    if (!run.sight.dark() || !j.canMove) return false;
    if (!g.turning) {
        if (run.sight.step - g.lastAt < lookBackEvery) return false;
        g.turning = true;
        g.kept = run.memory.look;
        run.memory.look = {};
    }
    if (turnTheLight(run, j)) {
        g.turning = false;
        g.lastAt = run.sight.step;
        run.memory.look = g.kept;
    }
    return true;
}

/// A goal of play in one room that walks him by `act` until `arrived`.
Goal inRoom(std::string name, engine::RoomId room, int limit, std::function<bool(Run&)> arrived,
            std::function<void(Run&, const Body&)> act) {
    return {.name = std::move(name),
            .limit = limit,
            .arrived = std::move(arrived),
            .act =
                [room, act = std::move(act)](Run& run) {
                    if (!run.inRoom(room.name)) return;
                    // A page over the screen hides him: it is read before anything else.
                    if (run.sight.showsPage(1296, 1080)) {
                        run.memory.pushing = 1;
                        readOpenNote(run);
                        return;
                    }
                    if (const Body j = chapter2John(run); j && !lookingBack(run, j)) act(run, j);
                },
            .inPlay = true};
}

/// He has read a line on the screen and it has gone again.
bool lineCameAndWent(Run& run) {
    auto& m = run.memory;
    if (!run.sight.texts.empty()) m.pushing = std::max(m.pushing, 1);
    return m.pushing > 0 && run.sight.drawn && run.sight.texts.empty();
}

Goal tryTheGoatDoor() {
    return inRoom("try the goat door at the head of the hall", rm_CH2_sanct_entrance, 900,
                  &lineCameAndWent, [](Run& run, const Body& j) {
                      if (!run.sight.texts.empty()) return; // he hears himself out
                      if (walkTo(run, j, walls(), middleX, 200)) run.hands.hold(Control::up);
                  });
}

/// Under her image, facing it with the cross raised, until the dead hands by the sealed door
/// are gone: the blind ones that come at him meet the cross's reach and bolt.
Goal cleanseTheImage() {
    return inRoom(
        "burn her image until the hands at the sealed door let go", rm_CH2_sanct_blindOnes, 1500,
        [](Run& run) {
            // The hands lie out of his light; the cross rising from her image tells him.
            auto& done = doneHere()[&run];
            if (run.inRoom("rm_CH2_sanct_blindOnes") && run.sight.shows(spr_CH2_loreSpook))
                done.imageBurned = true;
            return done.imageBurned;
        },
        [](Run& run, const Body& j) {
            constexpr double underIt = 250;
            const engine::SpriteId image[] = {spr_CH2_MiriamImage};
            const auto seen = lookFor(run, j, walls(), image, lookouts);
            if (!seen) return;
            if (!run.memory.burn.there && !walkTo(run, j, walls(), seen->x, underIt)) return;
            run.memory.burn.there = true;
            const bool lit = run.sight.shows(spr_CH2_actualHolyUP);
            crossToward(run, j, chapter2::johnFacings(), Facing::up, lit);
        });
}

Goal takeTheKey() {
    return inRoom(
        "take the key off the altar's slab", rm_CH2_sanct_key, 900,
        [](Run& run) {
            auto& done = doneHere()[&run];
            if (run.inRoom("rm_CH2_sanct_key") && run.sight.hears(sfx_CH2_itempickup))
                done.keyTaken = true;
            return done.keyTaken;
        },
        [](Run& run, const Body& j) {
            const engine::SpriteId key[] = {spr_CH2_key};
            if (const auto seen = lookFor(run, j, walls(), key, lookouts))
                walkTo(run, j, walls(), seen->x, seen->y);
        });
}

Goal lookAtThePillar() {
    return inRoom(
        "look at what is drawn on the pillar", rm_CH2_sanct_key, 600,
        [](Run& run) { return run.sight.shows(spr_CH2_CL_graffPillar); },
        [](Run& run, const Body& j) {
            const engine::SpriteId pillar[] = {spr_CH2_sanctPillarGraffiti};
            if (const auto seen = lookFor(run, j, walls(), pillar, lookouts))
                walkTo(run, j, walls(), seen->x, seen->y + 40);
        });
}

Goal readTheBook() {
    return inRoom(
        "read what she wrote on the gates", rm_CH2_sanct_ritualGates, 2000,
        [](Run& run) {
            return run.memory.pushing > 0 && !run.sight.showsPage(1296, 1080) && run.sight.drawn &&
                   !run.sight.shows(spr_CH2_lore);
        },
        [](Run& run, const Body& j) {
            if (const auto page = run.sight.first(spr_CH2_lore))
                walkTo(run, j, walls(), page->x, page->y);
        });
}

} // namespace

std::string savedAtTheSanctum() {
    chapter2::CH2Save save;
    save.room = "rm_CH2_sanct_entrance";
    save.playerX = middleX;
    save.playerY = 864;
    save.CH2_TURBO = 1;
    save.CH2_AUDIOGROUP = 4;
    save.CH2_LASTROOM = "rm_CH2_tunn_pipe06";
    save.CH2_HASLIGHT = 1;
    save.CH2_LILGATE = 1;
    save.CH2_CANDYTUNNEL = 1;
    save.CH2_TUNNDEMON = 1;
    return chapter2::saveText(save);
}

std::vector<Goal> throughTheSanctum() {
    using Way = std::vector<std::pair<double, double>>;
    Goal resume = continueChapter2At(rm_CH2_sanct_entrance);
    resume.arrived = [there = std::move(resume.arrived)](Run& run) {
        glances().erase(&run); // a fresh look at the halls for each play
        doneHere().erase(&run);
        return there(run);
    };
    return {
        std::move(resume),
        tryTheGoatDoor(),
        crossInto("take the way on the right", rm_CH2_sanct_entrance,
                  Way{{900, 420}, {1100, sideDoorY}}, Side::right, rm_CH2_sanct_blindOnes),
        cleanseTheImage(),
        crossInto("go on through the door the hands held", rm_CH2_sanct_blindOnes,
                  Way{{800, 420}, {1100, sideDoorY}}, Side::right, rm_CH2_sanct_key),
        takeTheKey(),
        lookAtThePillar(),
        crossInto("climb the stair", rm_CH2_sanct_key, Way{{middleX, 300}}, Side::up,
                  rm_CH2_sanct_ritualGates),
        readTheBook(),
        crossInto("go back down the stair", rm_CH2_sanct_ritualGates, Way{{middleX, 860}},
                  Side::down, rm_CH2_sanct_key),
        crossInto("go back to the blind ones' hall", rm_CH2_sanct_key,
                  Way{{500, sideDoorY}, {200, sideDoorY}}, Side::left, rm_CH2_sanct_blindOnes),
        crossInto("go back to the entrance", rm_CH2_sanct_blindOnes,
                  Way{{500, sideDoorY}, {200, sideDoorY}}, Side::left, rm_CH2_sanct_entrance),
        crossInto("open the goat door with the key and go up", rm_CH2_sanct_entrance,
                  Way{{900, 420}, {middleX, 300}, {middleX, 200}}, Side::up,
                  rm_CH2_sanct_MiriamEncounter, 1500),
        crossInto("go on up", rm_CH2_sanct_MiriamEncounter, Way{{middleX, 500}}, Side::up,
                  rm_CH2_sanct_coop, 3000),
        crossInto("go up to her door", rm_CH2_sanct_coop, Way{{middleX, 500}}, Side::up,
                  rm_CH2_sanct_final, 3000),
    };
}

std::string sanctumCrossed(const Judge& judge) {
    const Run& run = judge.run;
    const auto& s = chapter2::ch2(judge.world());
    if (s.CH2_MIRIAMIMAGE != 1) return "her image was not cleansed";
    if (s.CH2_HASKEY != 1) return "the key was not taken";
    if (s.CH2_BAPHDOOR != 1) return "the goat door was not opened";
    if (s.CH2_LORE_SANCT_RITUALGATES != 1) return "the ritual room's page was not read";
    if (run.timesIn("rm_CH2_sanct_final") < 1) return "he did not come to her room";
    return {};
}

} // namespace route
