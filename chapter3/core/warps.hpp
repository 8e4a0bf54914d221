#pragma once
// Chapter 3's ways from room to room: four zone types, one for each way out, placed along room
// edges, in doorways and at stair mouths. Touching one works the chapter's chain: the rows of the
// first group (John's day house and its grounds, the clinic's street and the clinic), then the
// companions are put down behind John and the darkness finder is reset, then the rows of the
// second group (every other area). Each area brings its rows as a kit::WarpTable of its own and
// adds it to its group from its own file, so this file names none of its rooms:
//
//     const chapter3::WarpFill clinicWays{chapter3::WarpGroup::first, clinicTable};
//
// The calm walk's player crosses by the walk's own chain, which the walk adds the same way. An
// exit that is closed for now is its barrier (barrierUP, barrierDOWN), into which a zone is
// changed and back.

#include "kit/warp.hpp"
#include "kit/zone.hpp"

#include "chapter3/core/john.hpp"

#include "engine/object.hpp"

namespace chapter3 {

using Side = kit::Side;

enum class WarpGroup : std::uint8_t { first, second };

/// Where John comes in as he crosses a way indoors, whoever walks it (the calm walk's John
/// too): 174 px from a side he walks in by on the left, 176 on the right, and 216 from the top
/// or the bottom. John's house, the clinic and the Harrow Building keep it.
inline constexpr kit::ArrivalRule indoors{.afterUp = kit::far(216),
                                          .afterDown = kit::near(216),
                                          .afterLeft = kit::far(176),
                                          .afterRight = kit::near(174)};

/// Adds an area's table to a group of the chain.
struct WarpFill {
    WarpFill(WarpGroup group, const kit::WarpTable& table);
};

/// A companion who walks from room to room with John (the cop, Father Allred while he
/// follows): put down behind him as he crosses, by `side` and John's place at that moment.
struct CompanionFill {
    explicit CompanionFill(void (*place)(engine::World&, Side side, const john& j));
};
/// How far behind John a companion is put down.
inline constexpr double companionBehind = 50;
/// The point `companionBehind` px behind John, against the way he crosses.
void behindJohn(Side side, const john& j, double& x, double& y);

/// The calm walk's chain, for its own player: the walk adds it.
struct WalkChainFill {
    explicit WalkChainFill(void (*cross)(engine::World&, Side side, kit::Player& player));
};

/// The chain of one crossing by John through `zone` (null for one made by code): true when the
/// room changes. A row may hold only for zones at a place of their own, as the clinic's two
/// street doors and its stairs do (kit::WarpRow::through).
bool crossChapter(engine::World& world, Side side, john& j, const engine::Instance* zone = nullptr);

/// The four zones. Each goes as soon as a body lies in the room, so a dying John cannot leave.
struct scrnwarp : engine::Object<scrnwarp, kit::sideZone> {
    void step() override;
    void crossSide(kit::Player& player, Side side) override;
};
struct scrnwarpUP : kit::SideZone<scrnwarpUP, scrnwarp, Side::up> {};
struct scrnwarpDOWN : kit::SideZone<scrnwarpDOWN, scrnwarp, Side::down> {};
struct scrnwarpLEFT : kit::SideZone<scrnwarpLEFT, scrnwarp, Side::left> {};
struct scrnwarpRIGHT : kit::SideZone<scrnwarpRIGHT, scrnwarp, Side::right> {};

/// The closed form of an up or a down exit: touching it leads nowhere, and it blocks like a
/// wall. An area may open one as it is made (the clinic's, after the riot).
struct barrier : engine::Object<barrier, COLL> {
    void created() override;
};
struct barrierUP : engine::Object<barrierUP, barrier> {};
struct barrierDOWN : engine::Object<barrierDOWN, barrier> {};
/// A rule that opens a barrier as it is made: true removes it.
struct BarrierFill {
    explicit BarrierFill(bool (*opens)(const barrier&));
};

} // namespace chapter3
