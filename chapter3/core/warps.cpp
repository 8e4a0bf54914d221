/*
 * Collects the warp tables, companion placers, walk chain and barrier rules that the Fill
 * constructors hand in, and consults them when a zone is crossed or a barrier is made. A touched
 * zone sends John through crossChapter and another player to the walk chain, if one was added.
 * These registries last for the whole program and nothing here removes an entry, so each must be
 * filled before the first crossing or barrier that needs it.
 */
#include "chapter3/core/warps.hpp"

#include "chapter3/core/death.hpp"
#include "chapter3/core/state.hpp"

#include <vector>

namespace chapter3 {

namespace {

struct Group {
    std::vector<const kit::WarpTable*> tables;
    /// The table that holds the room's row; null for a room this group does not hold.
    const kit::WarpTable* of(engine::RoomId room) const {
        // The first table added that holds the room wins; a later table's row for the same room is
        // not reached.
        for (const auto* t : tables)
            if (t->rowOf(room)) return t;
        return nullptr;
    }
};
Group& group(WarpGroup g) {
    // Built on first call, so a Fill object constructed during static initialisation in another
    // source file finds it ready, whatever the order of the files.
    static Group groups[2];
    return groups[static_cast<int>(g)];
}
std::vector<void (*)(engine::World&, Side, const john&)>& companions() {
    static std::vector<void (*)(engine::World&, Side, const john&)> list;
    return list;
}
void (*&walkChain())(engine::World&, Side, kit::Player&) {
    static void (*chain)(engine::World&, Side, kit::Player&) = nullptr;
    return chain;
}
std::vector<bool (*)(const barrier&)>& openers() {
    static std::vector<bool (*)(const barrier&)> list;
    return list;
}

const kit::ZoneRows zoneRows{
    "chapter 3's warp groups", engine::Type::of<scrnwarp>(), [](engine::RoomId r) {
        return group(WarpGroup::first).of(r) || group(WarpGroup::second).of(r);
    }};

} // namespace

// Only the address is kept, so the table must outlive every crossing.
WarpFill::WarpFill(WarpGroup g, const kit::WarpTable& table) { group(g).tables.push_back(&table); }
CompanionFill::CompanionFill(void (*place)(engine::World&, Side, const john&)) {
    companions().push_back(place);
}
WalkChainFill::WalkChainFill(void (*cross)(engine::World&, Side, kit::Player&)) {
    // There is one slot, not a list: a second fill replaces the first.
    walkChain() = cross;
}
BarrierFill::BarrierFill(bool (*opens)(const barrier&)) { openers().push_back(opens); }

void behindJohn(Side side, const john& j, double& x, double& y) {
    x = j.x;
    y = j.y;
    switch (side) {
    case Side::up:
        // y grows downward, so going up from y = 300 puts the companion at 350.
        y += companionBehind;
        break;
    case Side::down:
        y -= companionBehind;
        break;
    case Side::right:
        x -= companionBehind;
        break;
    case Side::left:
        x += companionBehind;
        break;
    }
}

bool crossChapter(engine::World& world, Side side, john& j, const engine::Instance* zone) {
    // The room change is deferred, so the room stays the one being left through the chain and
    // one crossing never works more than one group.
    const engine::RoomId here = world.room();
    bool changes = false;
    const auto* first = group(WarpGroup::first).of(here);
    if (first) changes = kit::cross(world, *first, side, j, zone);
    // Runs even when neither group holds the room.
    for (const auto place : companions()) place(world, side, j);
    ch3(world).DARKNESS = 0;
    const auto* second = group(WarpGroup::second).of(here);
    // The call stands left of the || so that it still runs when the first group has already set
    // changes.
    if (second) changes = kit::cross(world, *second, side, j, zone) || changes;
    if (!first && !second) kit::tellNoRow(world, side);
    return changes;
}

void scrnwarp::step() {
    if (world().exists<johnkill>()) destroy();
}

void scrnwarp::crossSide(kit::Player& player, Side way) {
    if (auto* j = player.as<john>()) {
        crossChapter(world(), way, *j, this);
        return;
    }
    if (const auto chain = walkChain()) chain(world(), way, player);
}

void barrier::created() {
    kit::takeZoneShape(*this);
    for (const auto opens : openers())
        if (opens(*this)) {
            destroy();
            return;
        }
}

VORSA_OBJECT(scrnwarp);
VORSA_OBJECT(scrnwarpUP);
VORSA_OBJECT(scrnwarpDOWN);
VORSA_OBJECT(scrnwarpLEFT);
VORSA_OBJECT(scrnwarpRIGHT);
VORSA_OBJECT(barrier);
VORSA_OBJECT(barrierUP);
VORSA_OBJECT(barrierDOWN);

} // namespace chapter3
