#pragma once
// Chapter 2's cursed props: a grave, a tree, a skeleton, a painting, the scarecrow. Holding the
// lit cross on one for 23 steps cleanses it (the Miriam image wants 61); lowering the cross on
// it starts the count again, stepping off it keeps the count. A cleansed prop lets a spirit go
// and drops its note at whichever of its two points lies farther from John, or opens the way.
// Each prop is a row of the chapter's table, which each area fills with its own props.

#include "chapter2/state.hpp"

#include "kit/cleansable.hpp"
#include "kit/cleansable_table.hpp"
#include "kit/player.hpp"

#include "shell/hooks.hpp"

#include "engine/object.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace chapter2 {

/// One cursed prop of the chapter.
using CleansableRow = kit::CleansableRow<CH2State>;
using kit::Wearing;

/// The areas' rows: each adds the props it brings.
shell::HookList<std::span<const CleansableRow>>& cleansableTables();
/// The row of a prop; null for a type that no area gave a row (the data check fails on one).
const CleansableRow* cleansableRow(engine::Type type);
/// Every row of the chapter.
std::vector<CleansableRow> cleansableRows();

/// What the tomb makes of its spirit's flight (the cemetery's first task done); the tomb
/// fills it in.
using SpiritFled = void (*)(engine::World&);
shell::Hook<SpiritFled>& tombSpiritFled();

/// A cursed prop. One without a row in the table says so in the log and is gone as it comes.
struct CH2_cleansable : engine::Object<CH2_cleansable>, kit::Cleansable {
    using touches = engine::Types<kit::Cross>;
    const CleansableRow& row() const { return *row_; }

    void created() override;
    void step() override;
    void draw() override;
    void touch(kit::Cross&);

private:
    int restingFrame() const;
    bool touchedThisStep = false;
    const CleansableRow* row_ = nullptr;
};

// clang-format off
/// The dead tree by the trail with the deer's skull in its fork.
struct CH2_horror01 : engine::Object<CH2_horror01, CH2_cleansable> {};
/// The sunken grave of the cemetery's B3, and the split one of C3.
struct CH2_B3grave : engine::Object<CH2_B3grave, CH2_cleansable> {};
struct CH2_C3grave : engine::Object<CH2_C3grave, CH2_cleansable> {};
/// The bound figure at the C2 gate, whose cleansing opens it.
struct CH2_C2gateTrig : engine::Object<CH2_C2gateTrig, CH2_cleansable> {};
// clang-format on

/// "A" or "B": the prop's point farther from John; "B" on a tie.
std::string_view CH2_loreSpawnCheck(const CH2_cleansable& prop);

/// The spirit let go by a cleansed prop. In the tomb it is the fleeing form, torn from the
/// seated dead by the mirror: as it leaves, John is free and the cemetery's first task done.
struct CH2_loreSpook : engine::Object<CH2_loreSpook, kit::loreSpook> {
    static constexpr double spookDepth = -2100;
    void created() override;
    void fled() override;
};

} // namespace chapter2
