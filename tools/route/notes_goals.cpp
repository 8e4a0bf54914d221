// Goals of chapter 1's notes: the pages lying about, the cursed props worn down with the cross
// for theirs, Mike's page after his tenth flight, the fox by the bones and the clown's nose on the
// hidden road.
#include "tools/route/chapter1_moves.hpp"
#include "tools/route/goals.hpp"

#include "chapter1/john.hpp"
#include "chapter1/notes.hpp"
#include "chapter1/state.hpp"

#include "shell/progress.hpp"
#include "shell/user_files.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/sprites.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace route {

using namespace chapter1;
using engine::Instance;
using engine::RoomId;
using engine::Type;

namespace {

const Type walls = chapter1Walls();

/// Walks into a page lying in this room, as the picture shows it; false when none lies here.
bool pickUp(Run& run, const Body& j) {
    const auto pages = drawn(run, spr_CH1_lore);
    if (pages.empty()) return false;
    walkInto(run, j, walls, pages);
    return true;
}

/// A place to burn a prop from: where he stands, and the way he faces it there.
struct Aim {
    double x, y;
    Facing face;
};

/// The places from which the lit fan reaches the prop: straight above, below or beside it, as
/// far off as the fan is deep, where he can stand.
std::vector<Aim> aimsAt(Run& run, const Body& j, const Map::Zone& prop) {
    const auto b = prop.box;
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    std::vector<Aim> all;
    for (double gap : {70.0, 100.0, 130.0, 45.0, 160.0, 180.0}) {
        all.push_back({cx, b.top - gap, Facing::down});
        all.push_back({cx, b.bottom + gap, Facing::up});
        all.push_back({b.left - gap, cy, Facing::right});
        all.push_back({b.right + gap, cy, Facing::left});
    }
    constexpr double inset = 48; // clear of the borders and what lies along them
    for (auto& a : all)
        if (a.x < inset || a.y < inset || a.x > run.map.width() - inset ||
            a.y > run.map.height() - inset || run.map.blocked(j.box, a.x, a.y, walls) ||
            keptClear(run, j.box, a.x, a.y))
            a.x = -1;
    return all;
}

/// Wears a prop down: to a place the fan reaches it from, then the cross held on it. A place
/// from which a held cross does not count it down is given up for the next nearest.
void burnProp(Run& run, const Body& j, const Map::Zone& prop) {
    auto& m = run.memory.burn;
    const auto aims = aimsAt(run, j, prop);
    const auto usable = [&](int i) {
        return aims[i].x >= 0 && std::find(m.tried.begin(), m.tried.end(), i) == m.tried.end();
    };
    if (m.aim < 0 || !usable(m.aim)) {
        double best = 1e18;
        m.aim = -1;
        m.litSteps = 0;
        m.stirredAt = -1000;
        m.there = false;
        m.walking = 0;
        for (int i = 0; i < static_cast<int>(aims.size()); ++i)
            if (usable(i)) {
                const double d = std::hypot(aims[i].x - j.x, aims[i].y - j.y);
                if (d < best) {
                    best = d;
                    m.aim = i;
                }
            }
        if (m.aim < 0) {
            m.tried.clear(); // every place tried once: try them all again
            return;
        }
    }
    const Aim& a = aims[m.aim];
    // Once there, the step of turning to face it may take him a step off: he stays.
    const double off = std::hypot(a.x - j.x, a.y - j.y);
    if (off < 14) m.there = true;
    if (off > 40) m.there = false;
    if (!m.there) {
        // A place he cannot get to is given up after a while.
        if (++m.walking > 240) {
            m.tried.push_back(m.aim);
            m.aim = -1;
            return;
        }
        walkTo(run, j, walls, a.x, a.y, 6);
        return;
    }
    crossToward(run, j, johnFacings(), a.face, chapter1CrossLit(run));
    if (!chapter1CrossLit(run)) return;
    ++m.litSteps;
    // A prop the light wears down stirs on the screen; one that has stayed still under it for a
    // while is out of the light's reach from here. A prop that never stirs shows nothing either
    // way, and he keeps at it.
    if (prop.frame != 0) m.stirredAt = run.sight.step;
    constexpr int stillFor = 8;
    if (m.litSteps > stillFor && run.sight.step - m.stirredAt > stillFor &&
        run.map.frames(prop.sprite) > 1) {
        m.tried.push_back(m.aim);
        m.aim = -1;
    }
}

/// What holds the props back is about: Mike in the woods, the girl in the house, seen or
/// lately marking her way unseen.
bool heldBack(const Run& run) {
    constexpr int marksLinger = 60;
    return run.sight.shows(spr_CH1_abe) || run.sight.shows(spr_CH1_girlNME) ||
           run.sight.step - run.watch.markAt < marksLinger;
}

/// A cursed prop: the page it gives, its picture, and the room it stands in.
struct PropAt {
    Type note;
    engine::SpriteId sprite;
    RoomId room;
};

/// The prop's note: taken, lying here to be taken, or its prop to be worn down.
void cleanse(Run& run, const Body& j, const PropAt& at) {
    if (!chapter1ToRoom(run, j, at.room)) return;
    if (pickUp(run, j)) return;
    // Worn through, the prop lets its spirit go, and the note drops after it.
    if (run.sight.shows(spr_CH1_loreSpook)) return;
    const auto props = drawn(run, at.sprite);
    if (props.empty()) return;
    // What holds the prop back is met by his reflexes; while it flees he waits.
    if (heldBack(run)) return;
    burnProp(run, j, props.front());
}

} // namespace

Goal takeNote(Type note, RoomId room) {
    return chapter1Play(
        "take the note " + std::string(note.name()), 8000,
        [note](Run& run) { return run.done.took(note); },
        [note, room](Run& run, const Body& j) {
            if (chapter1ToRoom(run, j, room)) pickUp(run, j);
        });
}

namespace {

/// Every prop of the list worn down and its note taken, one after the other in its order.
Goal propNotes(std::string name, int limit, std::vector<PropAt> props) {
    const auto left = [props](Run& run) -> const PropAt* {
        for (const auto& p : props)
            if (!run.done.took(p.note)) return &p;
        return nullptr;
    };
    return chapter1Play(
        std::move(name), limit, [left](Run& run) { return left(run) == nullptr; },
        [left](Run& run, const Body& j) {
            if (const PropAt* p = left(run)) cleanse(run, j, *p);
        });
}

} // namespace

Goal woodsPropNotes() {
    return propNotes("cleanse the six props of the woods", 30000,
                     {{Type::of<CH1_lore_tree>(), spr_CH1_cursedTree, rm_CH1_landmark01},
                      {Type::of<CH1_lore_well>(), spr_CH1_cursedWell, rm_CH1_landmark02},
                      {Type::of<CH1_lore_ruins>(), spr_CH1_cursedRuins, rm_CH1_landmark03},
                      {Type::of<CH1_lore_grave>(), spr_CH1_cursedGrave, rm_CH1_landmark05},
                      {Type::of<CH1_lore_puddles>(), spr_CH1_cursedPuddles, rm_CH1_landmark06},
                      {Type::of<CH1_lore_bones>(), spr_CH1_cursedBones, rm_CH1_landmark07}});
}

Goal housePropNotes() {
    return propNotes("cleanse the five props of the house", 20000,
                     {{Type::of<CH1_lore_ducky>(), spr_CH1_cursedDucky, rm_CH1_2F_bathroom},
                      {Type::of<CH1_lore_crib>(), spr_CH1_cursedCrib, rm_CH1_2F_girlsroom},
                      {Type::of<CH1_lore_doll>(), spr_CH1_cursedDoll, rm_CH1_2F_girlsroom},
                      {Type::of<CH1_lore_portrait>(), spr_CH1_cursedPortrait, rm_CH1_living},
                      {Type::of<CH1_lore_drawing>(), spr_CH1_cursedDrawing, rm_CH1_kitchen}});
}

Goal mikeNote() {
    return chapter1Play(
        "drive Mike off ten times for his page", 40000,
        [](Run& run) { return run.done.took(Type::of<CH1_lore_mike>()); },
        [](Run& run, const Body& j) {
            if (pickUp(run, j)) return;
            // He walks to and fro through the woods by the road, where Mike comes, and meets
            // him with the cross by reflex; the page he leaves the tenth time is taken there
            // and then, by reflex too.
            auto& m = run.memory;
            const RoomId ends[] = {rm_CH1_landmark07, rm_CH1_landmark05};
            if (run.map.room() == ends[m.searchAt % 2]) ++m.searchAt;
            chapter1ToRoom(run, j, ends[m.searchAt % 2]);
        });
}

Goal meetFox() {
    return chapter1Play(
        "meet the fox", 8000, [](Run& run) { return run.done.foxMet; },
        [](Run& run, const Body& j) {
            if (chapter1ToRoom(run, j, rm_CH1_landmark07))
                walkInto(run, j, walls, drawn(run, spr_CH1_fox));
        });
}

Goal takeNose() {
    return chapter1Play(
        "take the clown's nose", 8000, [](Run& run) { return run.done.nose; },
        [](Run& run, const Body& j) {
            if (!chapter1ToRoom(run, j, rm_CH1_roadSECRET)) return;
            if (const auto nose = drawn(run, spr_CH1_nose); !nose.empty()) {
                walkInto(run, j, walls, nose);
                return;
            }
            // The clown behind the table: up to him, and round him until he stirs.
            const auto clown = run.sight.first(spr_CH1_clown);
            if (!clown) return;
            constexpr double round = 260;
            const std::pair<double, double> spots[] = {{clown->x, clown->y},
                                                       {clown->x + round, clown->y},
                                                       {clown->x, clown->y - round},
                                                       {clown->x - round, clown->y}};
            auto& m = run.memory;
            const auto [x, y] = spots[m.searchAt % std::size(spots)];
            constexpr double near = 60;
            if (walkTo(run, j, walls, x, y, near)) ++m.searchAt;
        });
}

Goal secretNote() {
    return chapter1Play(
        "take the page on the landing", 6000,
        [](Run& run) { return run.done.took(Type::of<CH1_lore_secret>()); },
        [](Run& run, const Body& j) {
            // It is there when he comes onto the landing; if he stood there already when it was
            // earned, he steps out and comes back.
            auto& m = run.memory;
            if (run.map.room() == rm_CH1_2F_entrance && m.searchAt == 0 && !pickUp(run, j)) {
                m.searchAt = 1;
                return;
            }
            if (m.searchAt == 1) {
                if (chapter1ToRoom(run, j, rm_CH1_2F_bathroom)) m.searchAt = 0;
                return;
            }
            if (chapter1ToRoom(run, j, rm_CH1_2F_entrance)) pickUp(run, j);
        });
}

namespace {

/// A value of a progress file as it stands in the user folder, by the name of its line.
template <class S>
std::optional<double> fileValue(const Judge& judge, std::string_view file,
                                std::span<const shell::Field<S>> fields, std::string_view name) {
    const auto text = shell::readUserFile(judge.world(), file);
    if (!text) return std::nullopt;
    std::vector<double> lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) lines.push_back(std::atof(line.c_str()));
    for (std::size_t i = 0; i < fields.size() && i < lines.size(); ++i)
        if (fields[i].name == name) return lines[i];
    return std::nullopt;
}

} // namespace

std::string everythingEarned(const Judge& judge) {
    const Run& run = judge.run;
    auto& store = judge.store();
    const CH1State& s = ch1(judge.world());
    for (Type note : notes().pages()) {
        if (!noteFound(judge.world(), note))
            return "the note " + std::string(note.name()) + " is not taken";
        const std::string flag =
            "UNLOCK_CH1_LORE_" +
            std::string(note.name().substr(std::string_view("CH1_lore_").size()));
        std::string upper = flag;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (fileValue(judge, shell::notesFile, shell::noteFields(), upper) != 1.0)
            return "the notes file does not hold " + upper;
    }
    if (store.stat("STAT_GLOB_notes") != 20)
        return "the storefront counts " + std::to_string(store.stat("STAT_GLOB_notes")) + " notes";
    if (s.CH1_HASNOSE != 1 || s.CH1_FOUNDCLOWN != 1) return "the clown's nose is not held";
    if (s.CH1_FOUNDFOX != 1) return "the fox was not met";
    if (s.CH1_MIRRORDEMON != 1) return "the mirror's demon is not beaten";
    if (fileValue(judge, shell::unlocksFile, shell::unlockFields(), "UNLOCK_SHADER1") != 1.0)
        return "the unlocks file does not hold the mirror's filter";
    if (!store.achieved("CHEEV_CH1_secretBoss"))
        return "the secret boss's achievement was not granted";
    if (s.CH1_BOSSWIN != 1) return "the girl in the attic is not beaten";
    // The ending he went on to: seen, and the chapter's modes that any ending unlocks.
    if (fileValue(judge, shell::endingsFile, shell::endingFields(), "SP_CH1E1") != 1.0)
        return "the endings file does not hold the first ending";
    if (fileValue(judge, shell::unlocksFile, shell::unlockFields(), "UNLOCK_CH1MODES") != 1.0)
        return "the unlocks file does not hold the chapter's modes";
    if (!store.achieved("CHEEV_CH1_anyEnd")) return "the achievement of an ending was not granted";
    if (run.attic.mostShadows > 1)
        return "with every note taken a second shadow came under the sheet";
    // Her true form runs 35 px a step, one less for each of the eleven notes of the props: as
    // the picture showed her, from sighting to sighting on her runs, most of the way.
    auto paces = run.attic.trueGirlPaces;
    if (paces.size() < 10) return "her true form was hardly seen to run";
    std::nth_element(paces.begin(), paces.begin() + paces.size() / 2, paces.end());
    const double pace = paces[paces.size() / 2];
    constexpr double allNotesPace = 35 - 11, snapping = 1;
    if (std::abs(pace - allNotesPace) > snapping)
        return fmt::format("her true form ran the star at {:.1f} px a step, not {}", pace,
                           allNotesPace);
    return {};
}

std::string lightEarned(const Judge& judge, int mode, int turbo, bool allEndings) {
    const Run& run = judge.run;
    auto& store = judge.store();
    const auto unlock = [&](std::string_view name) {
        return fileValue(judge, shell::unlocksFile, shell::unlockFields(), name) == 1.0;
    };
    if (!unlock("UNLOCK_CH1MODES")) return "the unlocks file does not hold the chapter's modes";
    if (!unlock("UNLOCK_SHADER4"))
        return "the unlocks file does not hold the filter of an ending in a game mode";
    if (turbo != 1 && !unlock("UNLOCK_CH1TURBO"))
        return "the unlocks file does not hold the speed factors";
    if (store.achieved("CHEEV_CH1_allEndings") != allEndings)
        return allEndings ? "the achievement of all five endings was not granted"
                          : "the achievement of all five endings was granted";
    const char* cheev = mode == 1 ? "CHEEV_CH1_flashlight" : "CHEEV_CH1_lantern";
    if (!store.achieved(cheev)) return std::string("the achievement ") + cheev + " was not granted";
    if (store.stat("STAT_GLOB_playerMortis") != run.deaths)
        return "the storefront counts " + std::to_string(store.stat("STAT_GLOB_playerMortis")) +
               " deaths, not " + std::to_string(run.deaths);
    return {};
}

} // namespace route
