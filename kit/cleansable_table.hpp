#pragma once
// The table of a mode's cursed props. Each prop is a row: its picture, how long the cross must
// wear it, what holds it back, its note and its spirit, and what its cleansing sets and opens.
// Every area of the mode adds the rows of the props it brings from its own file, and a prop
// finds its row by its type as it is made:
//
//     constinit kit::CleansableTable<CH3State> table{"chapter 3's cursed props"};
//     const shell::Fill clinicRows{table.areas(), std::span<const CleansableRow>(rows())};
//
// A type that no area gave a row finds none; the prop says so in the log and is gone, and the
// data check names it by the table's `shell::Covers`.

#include "kit/cleansable.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kit {

/// How a prop looks while the cross wears it down.
enum class Wearing : std::uint8_t {
    animated,    ///< its frames play while the count runs; frame 0 at rest and once cleansed
    alternating, ///< its rest frame and its wearing frame swap every step
};

/// One cursed prop of a mode whose story is `State`.
template <class State> struct CleansableRow {
    engine::Type type;
    /// Its picture, for a prop that does not set its own.
    engine::SpriteId picture{};
    /// 0 while the prop may be worn down: its note not taken, or its deed not done.
    int State::*gate = nullptr;
    int hp = Cleansable::startHp;
    /// The note's two points; a prop that drops no note has none.
    int ax = 0, ay = 0, bx = 0, by = 0;
    engine::Type note{};
    /// The story flag it sets when cleansed.
    int State::*sets = nullptr;
    engine::SoundId sound{};
    /// Where the spirit comes out, from the prop's place.
    double spookDX = 0, spookDY = 0;
    /// Its depth is minus its y, set at creation.
    bool sorted = true;
    Wearing wearing = Wearing::animated;
    /// For an alternating prop: its frame at rest (by the story, for the scarecrow) and the one
    /// it flashes to.
    int (*restFrame)(const engine::World&) = nullptr;
    int wearFrame = 0;
    /// What else may hold it back now (the church's ghost on the hunt, the lights still out);
    /// null for nothing.
    bool (*heldBack)(const engine::World&) = nullptr;
    /// What the cleansing opens beyond the prop itself (the gate, the sealed walls, the boy).
    void (*opens)(engine::World&) = nullptr;
    /// Once done, the prop is gone when its room is entered again, and what it opened stays
    /// open.
    bool goesOnceDone = false;
    /// For a prop that rests at the end of its step (chapter 3's): held back, it stirs under
    /// the lit cross, its frames running, and holds; out from under the cross it shows its
    /// first frame, but its frames run on (`keepsPace`).
    bool stirsWhileHeld = false;
    bool keepsPace = false;
    /// Its spirit comes out of the middle of its picture, not its place.
    bool spookFromMiddle = false;
    /// A cleansed prop lets a spirit go; one whose cleansing frees someone else lets none.
    bool letsSpiritGo = true;
    /// The curse's motes rise from it until it is cleansed.
    bool marked = true;
};

/// What the cleansing of a prop does, in this order: the story flag its row sets, its sound,
/// what it opens, its note dropped at the point the count chose, and its spirit (the mode's
/// `Spirit`) let go where the row says.
template <class Spirit, class Prop, class State>
void cleanse(Prop& prop, const CleansableRow<State>& r, State& state) {
    engine::World& w = prop.world();
    if (r.sets) state.*r.sets = 1;
    if (r.sound.valid()) prop.play(r.sound);
    if (r.opens) r.opens(w);
    if (r.note.valid()) w.create(r.note, prop.spawnX, prop.spawnY);
    if (r.letsSpiritGo)
        w.template create<Spirit>(r.spookFromMiddle ? Cleansable::pictureMiddle(prop)
                                                    : prop.x + r.spookDX,
                                  prop.y + r.spookDY);
}

/// The rows that a mode's areas add, and the lookup of a prop's own.
template <class State> class CleansableTable {
public:
    using Row = CleansableRow<State>;

    constexpr explicit CleansableTable(std::string_view name) : areas_{name} {}

    /// What each area fills with the rows of its props.
    shell::HookList<std::span<const Row>>& areas() { return areas_; }
    /// The row of a prop; null for a type that no area gave a row.
    const Row* row(engine::Type type) const {
        for (const auto table : areas_.entries())
            for (const Row& r : table)
                if (r.type == type) return &r;
        return nullptr;
    }
    /// Every row of the mode.
    std::vector<Row> rows() const {
        std::vector<Row> all;
        for (const auto table : areas_.entries()) all.insert(all.end(), table.begin(), table.end());
        return all;
    }

private:
    shell::HookList<std::span<const Row>> areas_;
};

} // namespace kit
