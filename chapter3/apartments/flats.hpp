#pragma once
// The flats of the Harrow Building that John goes into on his second day, and what they hold
// that answers the day's story: Otto Greer's in 2A with its table over the stair to the hidden
// room, the bare 2B with its painted eye, the Mercers' long flat from 3B through to 3A with the
// television that shows Tiffany and the altar in her old room and the thrall that keeps it,
// Lisa Kern's in 5A, Timmy's 7A and Edna Lusk's 8A; the drip of the ceilings, the close looks of
// the building, the monitor in the maintenance room, and the sign that only the Japanese text
// shows.

#include "chapter3/apartments/building.hpp"

#include "chapter3/core/cleansable.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"
#include "chapter3/core/warps.hpp"

#include "kit/close_look.hpp"

#include "engine/object.hpp"

namespace chapter3 {

// ---- Doors and furniture that the sacrifice changes ----------------------------------------

/// The door of 2B, shut with no word until the cross has gone down the shaft.
struct obj_2B : engine::Object<obj_2B> {
    void created() override;
};
/// The door of 3A, bolted from inside: the Mercers come and go by 3B until the sacrifice.
struct obj_3Adoor : engine::Object<obj_3Adoor, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
/// Otto Greer's kitchen table, over the trap in the floor; after the sacrifice it stands aside.
struct obj_2Atable : engine::Object<obj_2Atable, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};
/// The stair down under 2A's table, and up out of 2B's floor, into the hidden room between them.
struct INT2AsecretStair : engine::Object<INT2AsecretStair> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void touch(kit::Player& player);
};

// ---- The Mercers' rooms' pictures ------------------------------------------------------

/// The Mercers' sitting room, the glass of their set left open for what it shows.
struct BEAUT_INT3B : engine::Object<BEAUT_INT3B, roomArt> {
    engine::SpriteId picture() const override;
};
/// Tiffany's room: its floor, and its walls over it.
struct BEAUT_INT3Bc : engine::Object<BEAUT_INT3Bc, roomArt> {
    engine::SpriteId picture() const override;
};
struct WALL_INT3Bc : engine::Object<WALL_INT3Bc, roomArt> {
    static constexpr double overTheFloor = 1;
    void created() override;
    engine::SpriteId picture() const override;
};

// ---- The Mercers' television ---------------------------------------------------------------

/// Static on the Mercers' set; once, as John walks past it with Lisa's key, Tiffany's face.
struct tvStatic : engine::Object<tvStatic> {
    /// She shows while John is here.
    static constexpr double shownLeftOf = 800, shownBelow = 649;
    void created() override;
    void step() override;
};

// ---- The cursed things that drop notes -------------------------------------------------------

/// The eye painted on the wall of 2B: only once the lights are back does the cross wear it.
struct INT2Beye : engine::Object<INT2Beye, cleansable> {};
/// The altar in Tiffany's old room.
struct unholyAltar : engine::Object<unholyAltar, cleansable> {};

/// The thrall that kneels at the altar: it flickers where it kneels until the camera's flash
/// finds it, and then comes for John. Gone once the lights are back.
struct altarThrall : engine::Object<altarThrall> {
    using touches = engine::Types<kit::Player>;
    static constexpr double pace = 16;
    static constexpr int flipEvery = 2;
    int aggro = 0;
    int i = 0;
    void created() override;
    void step() override;
    void touch(kit::Player& player);
};

// ---- The dripping ceilings -------------------------------------------------------------------

struct aptsDripper : engine::Object<aptsDripper> {
    int dripcount = 0, drip = 0;
    void created() override;
    void step() override;
    void draw() override {}
};
struct aptsDrip : engine::Object<aptsDrip> {
    static constexpr double fall = 10;
    double initX = 0, initY = 0;
    void created() override;
    void step() override;
};

// ---- Close looks --------------------------------------------------------------------------------

/// A close look of the building: its picture over the room, behind the scanlines.
struct buildingLook : engine::Object<buildingLook, kit::closeLook> {
    void created() override;
    virtual engine::SpriteId picture() const = 0;
    virtual double behind() const { return 10; }
    /// Its frame runs at the picture's own pace.
    virtual bool runs() const { return false; }
    /// It has words: its Japanese picture is the second frame.
    virtual bool worded() const { return false; }
};

/// A thing John looks at from a step or two away, turned to it.
template <class Self, class Look, int Band>
struct lookTrigger : engine::Object<Self, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<Look>(); }
    double band() const override { return Band; }
    bool facingAway() const override { return true; }
};

// clang-format off
struct CL_mailboxes : engine::Object<CL_mailboxes, buildingLook> {
    engine::SpriteId picture() const override; double behind() const override { return 25; }
    bool runs() const override { return true; } };
struct CL_mailboxes2 : engine::Object<CL_mailboxes2, buildingLook> {
    engine::SpriteId picture() const override; double behind() const override { return 25; } };
struct CL_mailboxes3 : engine::Object<CL_mailboxes3, buildingLook> {
    engine::SpriteId picture() const override; };
struct CL_mailboxes4 : engine::Object<CL_mailboxes4, buildingLook> {
    engine::SpriteId picture() const override; };
struct CL_notSeven : engine::Object<CL_notSeven, buildingLook> {
    engine::SpriteId picture() const override; bool worded() const override { return true; } };
struct CL_seventyTimesSeven : engine::Object<CL_seventyTimesSeven, buildingLook> {
    engine::SpriteId picture() const override; bool worded() const override { return true; } };
struct CL_priestCop : engine::Object<CL_priestCop, buildingLook> {
    engine::SpriteId picture() const override; bool worded() const override { return true; } };

struct mailboxes : lookTrigger<mailboxes, CL_mailboxes, 25> {};
struct mailboxes2 : lookTrigger<mailboxes2, CL_mailboxes2, 25> {};
struct mailboxes3 : lookTrigger<mailboxes3, CL_mailboxes3, 25> {};
struct mailboxes4 : lookTrigger<mailboxes4, CL_mailboxes4, 25> {};
struct CL_notSevenTRIG : lookTrigger<CL_notSevenTRIG, CL_notSeven, 40> {};
struct CL_seventyTimesSevenTRIG : lookTrigger<CL_seventyTimesSevenTRIG, CL_seventyTimesSeven, 40> {};
struct priestCopTrig : lookTrigger<priestCopTrig, CL_priestCop, 25> {};
// clang-format on

/// The maintenance room's security monitor: the picture of the lobby's camera on it, with the
/// bar of its refresh running up the glass.
struct CL_monitor : engine::Object<CL_monitor, kit::closeLook> {
    void created() override;
};
struct CL_securityFootage : engine::Object<CL_securityFootage, kit::closeLook> {
    void created() override;
    void step() override;
};
struct CL_vidRefresh : engine::Object<CL_vidRefresh> {
    static constexpr double from = 698, to = 346, climb = 5;
    void created() override;
    void step() override;
};

// ---- The sign ----------------------------------------------------------------------------------

/// Words chalked on the lobby's wall that the Japanese text shows, once the riot has been.
struct JP_joinUs : engine::Object<JP_joinUs> {
    void created() override;
    void step() override;
};

} // namespace chapter3
