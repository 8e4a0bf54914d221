#pragma once
// What dresses the clinic and shows how far its day has gone: the scans pinned up in the
// examination room, the drip stand on the ward whose bag the cross drains of what is in it,
// the planks over the front doors and the corridor's window, the festival poster and the dead
// bird in front of the clinic, and the thrall the bird brings.

#include "chapter3/core/cleansable.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/state.hpp"

#include "kit/cinematic.hpp"
#include "kit/close_look.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// The waiting room's reception desk, and the magazine table among its chairs. The desk sorts
/// as though it stood a little higher up the floor than its top edge, so that whoever stands
/// at it is seen in front of it.
struct clinic01Desk01 : engine::Object<clinic01Desk01> {
    static constexpr double sortsAbove = 100;
    void created() override;
    void step() override;
};
struct clinic01Desk02 : engine::Object<clinic01Desk02> {
    void created() override;
    void step() override;
};

/// The street in front of the clinic as it is lettered: the clinic's name on the board over its
/// windows, in the player's language, up on the wall over whoever walks under it.
struct BEAUT_clinicEXT01 : engine::Object<BEAUT_clinicEXT01> {
    void created() override;
};

/// The waiting room's near wall either side of the doorway to the ward, over whoever goes out
/// under it.
struct WALL_clinic01 : engine::Object<WALL_clinic01> {
    void created() override;
    void step() override;
};

/// The light a room's windows let in and the dark its corners keep, laid over everything in
/// the room and its figures, so that whoever crosses the moonlight is lit by it.
struct clinicLight : engine::Object<clinicLight> {
    static constexpr double overEverything = -2500, seenThrough = 0.75;
    void created() override;
    virtual engine::SpriteId picture() const = 0;
};
/// The waiting room's moonlight through the planks of the front doors and its two windows.
struct OVER_clinic01 : engine::Object<OVER_clinic01, clinicLight> {
    engine::SpriteId picture() const override;
    void step() override { depth = overEverything; }
};
/// The ward's one lamp still lit over the aisle, and the beds behind their curtains in the dark.
struct OVER_clinic02 : engine::Object<OVER_clinic02, clinicLight> {
    engine::SpriteId picture() const override;
};

/// A room's walls, its data's solids. Each is lifted to stand 68 px above the room's top, as
/// the clinic's wall pieces are laid, and keeps its shape where the room's data puts it.
struct clinicWalls : engine::Object<clinicWalls, COLL> {
    static constexpr double laidAt = -68;
    void created() override;
};
struct COLL_clinic01 : engine::Object<COLL_clinic01, clinicWalls> {};
struct COLL_clinic02 : engine::Object<COLL_clinic02, clinicWalls> {};

/// The clinic's canopy over its glass doors, over John as he goes in under it.
struct clinicEXT : engine::Object<clinicEXT> {
    void created() override;
};

/// The cruiser of the cop on guard, parked at the far kerb with its roof bar lit; nobody walks
/// through it.
struct copCarParked : engine::Object<copCarParked, COLL> {
    void created() override;
    void draw() override { drawSelf(); }
};

/// A scan on the lightbox: its close look shows while John stands at it, but not while
/// Jeffrey is loose in the room.
struct ultrasound : engine::Object<ultrasound, kit::inspectable> {
    double band() const override { return 20; }
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
};
struct CL_ultrasound01 : engine::Object<CL_ultrasound01, kit::closeLook> {
    void created() override;
};
struct CL_ultrasound02 : engine::Object<CL_ultrasound02, kit::closeLook> {
    void created() override;
};
struct CL_ultrasound03 : engine::Object<CL_ultrasound03, kit::closeLook> {
    void created() override;
};
struct ultrasound01 : engine::Object<ultrasound01, ultrasound> {
    engine::Type picture() const override { return engine::Type::of<CL_ultrasound01>(); }
};
struct ultrasound02 : engine::Object<ultrasound02, ultrasound> {
    engine::Type picture() const override { return engine::Type::of<CL_ultrasound02>(); }
};
struct ultrasound03 : engine::Object<ultrasound03, ultrasound> {
    engine::Type picture() const override { return engine::Type::of<CL_ultrasound03>(); }
};

/// The bag on the drip stand: 22 lit steps drain it, the 23rd cleanses it and lets its note
/// fall; lowering the cross on it before then fills it again.
struct fluidBag : engine::Object<fluidBag, cleansable> {};

/// The planks over the waiting room's front doors; gone once Jeffrey is dead, and the doors
/// with them.
struct clinic01Door : engine::Object<clinic01Door> {
    void created() override;
    void step() override;
};

/// The corridor's window, broken by the time the cop brings John back up.
struct clinic03window : engine::Object<clinic03window> {
    void created() override;
};

/// Jeffrey seen for a moment at a doorway after the rescue, once each.
struct JeffreyGlimpse : engine::Object<JeffreyGlimpse> {
    void animationEnd() override { destroy(); }
    /// He shows at this pace, and the glimpse is marked shown.
    void appear(double speed, int CH3State::*shown);
};
struct JeffreyGlimpseClinic03 : engine::Object<JeffreyGlimpseClinic03, JeffreyGlimpse> {
    void created() override;
};
struct JeffreyGlimpseB1b : engine::Object<JeffreyGlimpseB1b, JeffreyGlimpse> {
    void created() override;
};

/// The festival poster on the clinic's wall by the porch; read standing below it.
struct CL_BeelzeFest : engine::Object<CL_BeelzeFest, kit::closeLook> {
    void created() override;
};
struct posterBeelzefest : engine::Object<posterBeelzefest, kit::inspectable> {
    engine::Type picture() const override { return engine::Type::of<CL_BeelzeFest>(); }
    double band() const override { return 20; }
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
};

/// The dead crow on the forecourt. Looked at, it waits for John to walk off and then twitches;
/// looked at again, the thrall at the alley's mouth is there.
struct CL_deadBird : engine::Object<CL_deadBird, kit::closeLook> {
    void created() override;
};
struct deadBird : engine::Object<deadBird, kit::inspectable> {
    int active = 0, twitch = 0, t = 15;
    engine::Type picture() const override { return engine::Type::of<CL_deadBird>(); }
    double band() const override { return 60; }
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
};
/// The cop where the bird was, after the riot.
struct CH3_copDead : engine::Object<CH3_copDead> {
    void created() override;
};
/// The thrall at the alley's mouth: it runs off as John comes near or lights it.
struct CHIII_clinicAlleyThrall : engine::Object<CHIII_clinicAlleyThrall> {
    using touches = engine::Types<kit::Cross>;
    int running = 0;
    void created() override;
    void step() override;
    void touch(kit::Cross& cross);

private:
    void run();
};

/// John pries the boards off the front doors and goes out into the street. While it plays the
/// front doors' way out does nothing; it takes John out itself at its end.
struct CINE_JohnRemoveBoards : engine::Object<CINE_JohnRemoveBoards, kit::cineObject> {
    void created() override;
    void reached(int shown) override;
    void finish() override;
};

} // namespace chapter3
