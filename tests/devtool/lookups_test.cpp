/*
 * Sets up small families, hooks, fills and zone tables at namespace scope, some sound and some
 * with a fault, and expects the lookup checks to report just the faulty ones. The hook check takes
 * no arguments: it finds these objects because constructing them enters them among those it reads,
 * so they must exist before the tests run. The named-lookup check reads a fixture tree instead,
 * and the zone check is handed rooms built by placing. The helper names then searches the faults
 * that come back.
 */
#include "tools/devtool/lookups.hpp"

#include "kit/warp.hpp"

#include "shell/hooks.hpp"

#include "engine/assets.hpp"

#include "engine/object.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct LookedUp : engine::Object<LookedUp> {};
VORSA_OBJECT(LookedUp);

/// A family whose rows are a table: one child has its row, one has none.
struct TabledFamily : engine::Object<TabledFamily> {};
struct TabledChild : engine::Object<TabledChild, TabledFamily> {};
// The family's one child that the table's test below turns down, and so the one that must be
// reported.
struct UntabledChild : engine::Object<UntabledChild, TabledFamily> {};
VORSA_OBJECT(TabledFamily);
VORSA_OBJECT(TabledChild);
VORSA_OBJECT(UntabledChild);
const shell::Covers tabled{"the family's table", engine::Type::of<TabledFamily>(),
                           [](engine::Type t) { return t == engine::Type::of<TabledChild>(); }};

/// A mode's side zones, whose tables hold a row for one room only; a zone of no family.
struct FixtureZone : engine::Object<FixtureZone> {};
struct FixtureZoneUP : engine::Object<FixtureZoneUP, FixtureZone> {};
struct FixtureZoneDOWN : engine::Object<FixtureZoneDOWN, FixtureZone> {};
// Has no parent family, so the zone table below doesn't apply to it and a room that places it
// needs no row.
struct LooseZone : engine::Object<LooseZone> {};
VORSA_OBJECT(FixtureZoneUP);
VORSA_OBJECT(FixtureZoneDOWN);
VORSA_OBJECT(LooseZone);
const kit::ZoneRows fixtureRows{"the fixture's warp table", engine::Type::of<FixtureZone>(),
                                [](engine::RoomId r) { return r == engine::RoomId("rm_held"); }};

int one() { return 1; }

// constinit has the hooks ready before any dynamic initialisation, so the needs and fills below
// can refer to them from their own constructors.
constinit shell::Hook<int (*)()> unfilled{"a hook that no area fills"};
constinit shell::Hook<int (*)()> filledOnce{"a hook that one area fills"};
constinit shell::Hook<int (*)()> filledTwice{"a hook that two areas fill"};
constinit shell::HookList<int> addedTo{"a list that two areas add to"};
const shell::Needed needs[] = {shell::Needed(unfilled), shell::Needed(filledOnce),
                               shell::Needed(filledTwice), shell::Needed(addedTo)};
// filledTwice gets the same function both times: it is the number of fills that makes the fault,
// not a difference between them. The list takes two entries without one.
const shell::Fill fills[] = {
    {filledOnce, &one}, {filledTwice, &one}, {filledTwice, &one}, {addedTo, 1}, {addedTo, 2}};

// An empty reason is found in every text and a line of 0 matches any line, so with both a call
// asks whether the place has any fault at all.
bool names(const std::vector<devtool::LookupFault>& faults, const std::string& where,
           const std::string& reason, int line = 0) {
    return std::any_of(faults.begin(), faults.end(), [&](const devtool::LookupFault& f) {
        return f.where == where && f.reason.find(reason) != std::string::npos &&
               (line == 0 || f.line == line);
    });
}

TEST(Lookups, ATypeLookedUpByANameThatNothingRegistersOrThatCannotBeReadFailsTheCheck) {
    const auto faults = devtool::checkNamedLookups(VORSA_LOOKUP_FIXTURES);
    const std::string area = "chapter2/area.cpp";
    EXPECT_TRUE(names(faults, area, "CH2_nothingAtAll, a type that nothing registers", 10));
    EXPECT_TRUE(names(faults, area, "a name the check cannot read", 11));
    EXPECT_EQ(faults.size(), 2u) << "a registered name, a comment and a string are sound";
}

TEST(Lookups, AHookThatNoAreaFillsOrThatTwoFillFailsTheCheckByItsName) {
    // The total isn't tested here, so faults in hooks that other code in the same program
    // registers don't upset this test.
    const auto faults = devtool::checkHooks();
    EXPECT_TRUE(names(faults, "the hook \"a hook that no area fills\"", "nothing fills it"));
    EXPECT_TRUE(names(faults, "the hook \"a hook that two areas fill\"", "more than one area"));
    EXPECT_FALSE(names(faults, "the hook \"a hook that one area fills\"", ""));
    EXPECT_FALSE(names(faults, "the hook \"a list that two areas add to\"", ""));
    // Both values must be kept, not just the last one added.
    EXPECT_EQ(addedTo.entries().size(), 2u);
}

TEST(Lookups, ATypeOfACoveredFamilyWithoutItsRowFailsTheCheckByTheTableAndItsName) {
    const auto faults = devtool::checkHooks();
    EXPECT_TRUE(names(faults, "the family's table", "UntabledChild has no row in it"));
    // The search minds capitals: "UntabledChild has" doesn't contain "TabledChild has", so the
    // fault expected above can't trip this line.
    EXPECT_FALSE(names(faults, "the family's table", "TabledChild has"));
    EXPECT_FALSE(names(faults, "the family's table", "TabledFamily")) << "the parent itself";
}

/// A fixture room that places the types named, by name as a room file does.
engine::RoomInfo placing(const std::string& name, std::initializer_list<const char*> types) {
    engine::RoomInfo room;
    room.name = name;
    for (const char* t : types) {
        // Only the type's name is set, which lets a room place a name that nothing registers, as
        // rm_loose does below.
        engine::PlacedInstance placed;
        placed.type = t;
        room.instances.push_back(placed);
    }
    return room;
}

TEST(Lookups, ARoomWhoseSideZonesHaveNoRowInTheirTablesFailsTheCheckOnce) {
    const engine::RoomInfo held = placing("rm_held", {"FixtureZoneUP", "FixtureZoneDOWN"});
    const engine::RoomInfo unheld = placing("rm_unheld", {"FixtureZoneUP", "FixtureZoneDOWN"});
    const engine::RoomInfo loose = placing("rm_loose", {"LooseZone", "nothingRegistersThis"});
    const engine::RoomInfo* rooms[] = {&held, &unheld, &loose};
    const auto faults = devtool::checkZoneRows(rooms);
    // rm_unheld places two zones of the family but must give one fault, not one for each zone. The
    // assertion stops the test if the total is off.
    ASSERT_EQ(faults.size(), 1u) << "a held room and zones of no family are sound";
    EXPECT_TRUE(names(faults, "rm_unheld", "a zone of the fixture's warp table"));
}

} // namespace
