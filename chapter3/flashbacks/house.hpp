#pragma once
// The Vuvudu house at the end of Larch Road. John walks it five times in this chapter: in
// September 1986 behind Father Allred, in its cellar on the nights of the rite, as the ghost of
// itself, as the attic house of the last night, and as the house the thing in Amy keeps. It is
// one plan each time, with the same doorways and stairs, dressed for its night: each dressing
// names its rooms by the part of the plan they stand for, and the ways between them follow.

#include "kit/close_look.hpp"
#include "kit/warp.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/warps.hpp"

#include "engine/object.hpp"

#include <array>

namespace chapter3 {

/// The rooms of one dressing of the house, by their part of the plan; a part the dressing has
/// not got stays empty.
struct HousePlan {
    engine::RoomId street{}, entrance{}, master{}, kitchen{}, living{};
    engine::RoomId basement{}, underKitchen{}, underLiving{}, ritual{};
    engine::RoomId landing{}, boys{}, girls{}, bath{}, atticStairs{}, attic{};
};

/// The house of September 1986.
inline constexpr int housePlanRooms = 14;
/// The doorways of the plan, one row a room: a side whose neighbour the dressing has not got
/// leads nowhere.
std::array<kit::WarpRow, housePlanRooms> houseDoorways(const HousePlan& plan);

/// The doorways of the house, one zone type for each side; each finds where it leads from the
/// room it stands in.
struct houseLink : engine::Object<houseLink, kit::sideZone> {
    void crossSide(kit::Player& player, Side side) override;
};
struct obj_1986_HOUSE_UP_scrntrig : kit::SideZone<obj_1986_HOUSE_UP_scrntrig, houseLink, Side::up> {
};
struct obj_1986_HOUSE_DOWN_scrntrig
    : kit::SideZone<obj_1986_HOUSE_DOWN_scrntrig, houseLink, Side::down> {};
struct obj_1986_HOUSE_L_scrntrig : kit::SideZone<obj_1986_HOUSE_L_scrntrig, houseLink, Side::left> {
};
struct obj_1986_HOUSE_R_scrntrig
    : kit::SideZone<obj_1986_HOUSE_R_scrntrig, houseLink, Side::right> {};
/// The foot or the head of a flight of stairs, with a black wipe over the climb.
struct obj_1986_HOUSE_stairtrig : engine::Object<obj_1986_HOUSE_stairtrig, kit::screenEdgeWarp> {
    void crossed(kit::Player& player) override;
};
/// The front door of the ghost house, out to its street; it does nothing in the other houses.
struct obj_1986_HOUSE_exittrig : engine::Object<obj_1986_HOUSE_exittrig, kit::screenEdgeWarp> {
    void crossed(kit::Player& player) override;
};
/// The front door from the street.
struct obj_1986_enterHouseTrig : engine::Object<obj_1986_enterHouseTrig, kit::screenEdgeWarp> {
    void crossed(kit::Player& player) override;
};

// ---- The things of the 1986 house ----------------------------------------------------------

/// A pipe or a tap that drips, at its own pace.
struct obj_1986_dripper : engine::Object<obj_1986_dripper> {
    int period = 0;
    void created() override;
    void alarm(int) override;
    void draw() override {}
};
/// One drop, falling to the floor.
struct obj_1986_drip : engine::Object<obj_1986_drip> {
    static constexpr double fall = 10, floorY = 355;
    void created() override;
    void step() override;
};
/// The furniture that stands among the figures, each a little behind them by its own measure.
struct obj_1986_clock : engine::Object<obj_1986_clock> {
    void created() override;
    void step() override { depth = -y + 10; }
};
struct obj_1986_hanger : engine::Object<obj_1986_hanger> {
    void created() override;
    void step() override { depth = -y + 20; }
};
struct obj_1986_masterbed : engine::Object<obj_1986_masterbed> {
    void created() override;
    void step() override { depth = -y + 200; }
};
struct obj_1986_pantry : engine::Object<obj_1986_pantry> {
    void created() override;
    void step() override { depth = -y; }
};
struct obj_1986_atticdoor : engine::Object<obj_1986_atticdoor> {
    void created() override;
    void step() override { depth = -y; }
};
/// Pictures and things that hold still.
struct obj_1986_familyPortrait : engine::Object<obj_1986_familyPortrait> {
    void created() override;
};
struct obj_1986_underKitchenDoll : engine::Object<obj_1986_underKitchenDoll> {
    void created() override;
};
struct obj_1986_BEAUT_ATTIC_boss : engine::Object<obj_1986_BEAUT_ATTIC_boss> {
    void created() override;
};
struct obj_1986_crib : engine::Object<obj_1986_crib> {
    void created() override;
};
/// A figure under a sheet; one that lies tipped over is drawn under the rest.
struct obj_1986_sheetmann : engine::Object<obj_1986_sheetmann> {
    void created() override;
    void step() override { depth = angle == 0 ? -y : 0; }
};
/// The sheeted figures of the rite's second and third nights.
struct obj_1986_sheetman2 : engine::Object<obj_1986_sheetman2> {
    void created() override;
    void step() override { depth = -y; }
};
struct obj_1986_sheetman3 : engine::Object<obj_1986_sheetman3> {
    void created() override;
    void step() override { depth = -y; }
};
struct obj_1986_mirrorGirl : engine::Object<obj_1986_mirrorGirl> {
    void created() override;
};
/// Where the ritual room's scenes begin; it does nothing itself.
struct obj_1986_TRIG_ritualroom : engine::Object<obj_1986_TRIG_ritualroom> {
    void created() override;
    void draw() override {}
};

/// A thing John may stand at and look at closely: its picture fills the screen while he stands
/// within the band of it.
struct houseCloseLook : engine::Object<houseCloseLook> {
    static constexpr double band = 60;
    void step() override;
    virtual void show() = 0;
    virtual void hide() = 0;
};
/// The photograph on the hall table.
struct obj_1986_famPic : engine::Object<obj_1986_famPic, houseCloseLook> {
    void created() override;
    void show() override;
    void hide() override;
};
struct CL_1986_famPic : engine::Object<CL_1986_famPic, kit::closeLook> {
    void created() override;
};
/// Amy's drawing on the fridge, its words in the player's language.
struct obj_1986_fridgeDrawing : engine::Object<obj_1986_fridgeDrawing, houseCloseLook> {
    void created() override;
    void step() override;
    void show() override;
    void hide() override;
};
struct CL_1986fridgeDrawing : engine::Object<CL_1986fridgeDrawing, kit::closeLook> {
    void created() override;
};

/// John in the master bedroom's mirror: up and down swap in the glass, and the raised cross
/// changes hands.
struct obj_1986_mirrorjohn : engine::Object<obj_1986_mirrorjohn> {
    /// John's y is mirrored about this line.
    static constexpr double glassLine = 280;
    void created() override;
    void step() override;
};

// ---- The attic scare of the first visit ------------------------------------------------------

/// Amy in the attic, the first time John goes up from the cellar: every sound stopped until he
/// walks up to her, and then he is back under the kitchen with Allred behind him.
struct FB1_amyInAttic : engine::Object<FB1_amyInAttic> {
    static constexpr double reachY = 520, backUp = 400, allredBehind = 200;
    void created() override;
    void step() override;
};
/// Closes the attic stairs while she waits; gone once the scare is over.
struct FB1_atticBarrierAndHANDLER : engine::Object<FB1_atticBarrierAndHANDLER, COLL> {
    void created() override;
};

} // namespace chapter3
