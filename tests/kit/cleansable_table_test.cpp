// A mode's table of cursed props, filled by its areas: a prop finds its own row by its type,
// and one that no area gave a row finds none, never another prop's.

#include "kit/cleansable_table.hpp"

#include "engine/object.hpp"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace {

struct TableState {
    int treeNote = 0, graveNote = 0;
};
struct treeProp : engine::Object<treeProp> {};
struct graveProp : engine::Object<graveProp> {};
struct strayProp : engine::Object<strayProp> {};

using Row = kit::CleansableRow<TableState>;
constinit kit::CleansableTable<TableState> table{"the fixture's cursed props"};

const std::array<Row, 1> woods{
    {{.type = engine::Type::of<treeProp>(), .gate = &TableState::treeNote}}};
const std::array<Row, 1> yard{
    {{.type = engine::Type::of<graveProp>(), .gate = &TableState::graveNote, .hp = 60}}};

TEST(CleansableTable, EachPropFindsItsOwnAreasRowAndAStrayFindsNone) {
    table.areas().add(std::span<const Row>(woods));
    table.areas().add(std::span<const Row>(yard));
    const Row* tree = table.row(engine::Type::of<treeProp>());
    const Row* grave = table.row(engine::Type::of<graveProp>());
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(grave, nullptr);
    EXPECT_EQ(tree->gate, &TableState::treeNote);
    EXPECT_EQ(grave->hp, 60);
    EXPECT_EQ(table.row(engine::Type::of<strayProp>()), nullptr) << "no first row for a miss";
    EXPECT_EQ(table.rows().size(), 2u);
}

} // namespace
