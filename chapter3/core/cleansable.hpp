#pragma once
// Chapter 3's cursed things: the bag on the clinic's drip stand, the idol that holds Timmy, the
// things of the building that drop their notes and those that break the seal of Alu. Holding
// the lit cross on one wears it down; lowering the cross on it before the end fills it again.
// Out from under the cross it hangs still at once, at the end of the step. Cleansed, it sets
// what it sets, lets its spirit go and drops its note at whichever of its two points lies
// farther from John. Each is a row of the chapter's table, which each area fills with its own.

#include "chapter3/core/state.hpp"

#include "kit/cleansable.hpp"
#include "kit/cleansable_table.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// One cursed thing of the chapter.
using CleansableRow = kit::CleansableRow<CH3State>;

/// The chapter's table: each area adds the rows of its things.
kit::CleansableTable<CH3State>& cleansables();

/// A cursed thing. One without a row in the table says so in the log and is gone as it comes.
struct cleansable : engine::Object<cleansable>, kit::Cleansable {
    using touches = engine::Types<kit::Cross>;
    const CleansableRow& row() const { return *row_; }

    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Cross& cross);
    void draw() override;

private:
    const CleansableRow* row_ = nullptr;
};

} // namespace chapter3
