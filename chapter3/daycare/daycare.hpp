#pragma once
// Little Acorns, the daycare of the third day. John's car pulls into its lot past a police car
// that is leaving; two more stand in front of the building with their lights going and their
// men behind them. He goes round to the back door and in. Inside, the rooms are a real
// daycare's at night: cubbies and coats, the play room with its four painted boards, the
// children's drawings on every wall, the lunch room, the nap room, and an idol that should not
// be there. Lit with the cross, each board turns through six colours; when the four show the
// colours the drawings give them, the floor of the play room opens on a stair down. Out by the
// front door John walks into the standoff, and the police shoot.

#include "chapter3/core/car.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/close_look.hpp"

#include "engine/object.hpp"

namespace chapter3 {

// ---- The lot ----------------------------------------------------------------------------------

/// John's car in the lot: it drives in along its way and parks, John getting out once it has
/// settled; on any later visit it stands parked.
struct DaycareJohnCar : engine::Object<DaycareJohnCar> {
    static constexpr double parkedX = 672, parkedY = 672, johnX = 672, johnY = 745;
    static constexpr double driveSpeed = 20;
    CarArrival arrival;
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }

private:
    void standParked();
};

/// The police car that pulls out of the lot as John drives in.
struct DCstartCopCar : engine::Object<DCstartCopCar> {
    enum class Phase { waiting, leaving };
    Phase phase = Phase::waiting;
    /// It starts once the arriving car is this far across the room from the right.
    static constexpr double startsBelow = 0.66;
    /// Down out of its bay, then away to the left, rising to the road past this y.
    static constexpr double backOut = 5, away = 50, climb = -3, roadFrom = 825;
    void created() override;
    void step() override;
};

/// Keeps the town's tune going in the lot.
struct DC_bgmCheck : engine::Object<DC_bgmCheck> {
    void step() override;
    void draw() override {}
};

/// The front doors of the parked car.
struct DCCarTrig : engine::Object<DCCarTrig, carTrig> {
    /// The strip across the car where John stands to get in: the lot is open all round it, so
    /// he is asked from behind the car as from before it.
    static constexpr double doorWidth = 80, fromBehind = 27, fromBefore = 54;
    void created() override;
    engine::RoomId room() const override;
    engine::Type prompt() const override;
};

/// "Leave?" in the lot: yes drives home.
struct DCLeavePrompt : engine::Object<DCLeavePrompt, leavePrompt> {
    void drive() override;
};

// ---- The standoff -----------------------------------------------------------------------------

/// A police car before the building, its lights going round.
struct standOffCopCar : engine::Object<standOffCopCar> {
    void created() override;
};
/// The tape across the front walk.
struct policeTape : engine::Object<policeTape> {
    void created() override;
};
/// The building's front, which John walks behind in its doorway.
struct daycare_a : engine::Object<daycare_a> {
    void created() override;
};

/// "He's got a gun!": what the first cop shouts as John comes out of the front door with the
/// cross held up before him. At its end they open fire.
struct cop_hesGottaGun : engine::Object<cop_hesGottaGun, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

/// A policeman behind his car, his gun on the front door. Once they open fire he shoots every
/// ten steps or so, the bullet flying the way he faces.
struct standOffCop : engine::Object<standOffCop> {
    int t = 0;
    /// The muzzle, from his feet at his facing's scale.
    static constexpr double muzzleX = 68, muzzleY = -24;
    void created() override;
    void step() override;
};

/// A police bullet, flying flat across the yard; the pad feels its first steps.
struct standoffBullet : engine::Object<standoffBullet> {
    using touches = engine::Types<john>;
    int t = 0;
    static constexpr double speed = 30;
    static constexpr int rumbleSteps = 6;
    void created() override;
    void step() override;
    void touch(john&);
};

/// John shot down in the yard, seen close; at its end he is dead.
struct CINE_deathByCop : engine::Object<CINE_deathByCop, kit::cineObject> {
    void created() override;
    void finish() override;
};

// ---- Inside -----------------------------------------------------------------------------------

/// One of the four painted boards on the play room's wall. The raised cross held on it for
/// twelve steps turns it to its next colour; to turn it again the light must leave it first.
struct symbolBoard : engine::Object<symbolBoard> {
    static constexpr int maxhp = 11, states = 6;
    int state = 1;
    int hp = maxhp;
    bool cleansed = false;
    void created() override;
    void step() override;
    /// Its symbol.
    virtual engine::SpriteId picture() const = 0;
    /// The colour it starts in, and the one the stair wants.
    virtual int startState() const = 0;
    virtual int openingState() const = 0;
    /// Its colour for a state from 1 to 6.
    static engine::Colour tintOf(int state);
    /// It shows the colour the stair wants.
    bool showsTheWay() const { return state == openingState(); }

private:
    void rest();
};
struct DC_motherMoon : engine::Object<DC_motherMoon, symbolBoard> {
    engine::SpriteId picture() const override;
    int startState() const override { return 3; }
    int openingState() const override { return 1; }
};
struct DC_daughterChalice : engine::Object<DC_daughterChalice, symbolBoard> {
    engine::SpriteId picture() const override;
    int startState() const override { return 6; }
    int openingState() const override { return 3; }
};
struct DC_spiritBird : engine::Object<DC_spiritBird, symbolBoard> {
    engine::SpriteId picture() const override;
    int startState() const override { return 2; }
    int openingState() const override { return 6; }
};
struct DC_fallenStar : engine::Object<DC_fallenStar, symbolBoard> {
    engine::SpriteId picture() const override;
    int startState() const override { return 4; }
    int openingState() const override { return 5; }
};
/// The four boards show the colours the stair wants.
bool boardsShowTheWay(const engine::World& world);

/// The trapdoor under the play room's rug: it opens on a stair down once the boards agree, and
/// stays open.
struct DC_secretStair : engine::Object<DC_secretStair> {
    using touches = engine::Types<john>;
    enum class Phase { closed, opening, open };
    Phase phase = Phase::closed;
    static constexpr int openFrame = 3;
    static constexpr double openingSpeed = 0.25;
    void created() override;
    void step() override;
    void touch(john&);
    void showOpen();
};

/// The carved bird-headed thing on a shelf, always on the far side of the room from John.
struct DC_MalphasIdol : engine::Object<DC_MalphasIdol> {
    static constexpr double leftX = 317, rightX = 980, shelfY = 432;
    void created() override;
};

/// A lunch table with its little chairs.
struct DC_cafTable : engine::Object<DC_cafTable> {
    void created() override;
};
/// The play room's wall, painted with the alphabet in each language.
struct BEAUT_DC2 : engine::Object<BEAUT_DC2> {
    void created() override;
};
/// The nap room's front wall with its sign, drawn over John.
struct WALL_DC5 : engine::Object<WALL_DC5> {
    void created() override;
};

/// A child's drawing pinned up, close: the picture of one of the twelve.
struct dcDrawingLook : engine::Object<dcDrawingLook, kit::closeLook> {
    void created() override;
    virtual engine::SpriteId picture() const = 0;
};
/// The drawing on the wall, read standing at it.
struct dcDrawing : engine::Object<dcDrawing, kit::inspectable> {
    static constexpr double readBand = 20;
    double band() const override { return readBand; }
    void created() override;
    void draw() override { drawSelf(); }
};

#define VORSA_DC_DRAWING(n, keepsDepth)                                                            \
    struct CL_DCdrawing##n : engine::Object<CL_DCdrawing##n, dcDrawingLook> {                      \
        engine::SpriteId picture() const override;                                                 \
    };                                                                                             \
    struct TRIG_DCdrawing##n : engine::Object<TRIG_DCdrawing##n, dcDrawing> {                      \
        engine::Type picture() const override { return engine::Type::of<CL_DCdrawing##n>(); }      \
        void created() override {                                                                  \
            dcDrawing::created();                                                                  \
            frame = (1##n) - 101;                                                                  \
            depth = keepsDepth;                                                                    \
        }                                                                                          \
    };
VORSA_DC_DRAWING(01, 0)
VORSA_DC_DRAWING(02, 0)
VORSA_DC_DRAWING(03, 0)
VORSA_DC_DRAWING(04, -800)
VORSA_DC_DRAWING(05, 0)
VORSA_DC_DRAWING(06, 0)
VORSA_DC_DRAWING(07, 0)
VORSA_DC_DRAWING(08, 0)
VORSA_DC_DRAWING(09, 0)
VORSA_DC_DRAWING(10, 0)
VORSA_DC_DRAWING(11, 0)
VORSA_DC_DRAWING(12, 0)
#undef VORSA_DC_DRAWING

// ---- Under it, and the night after ------------------------------------------------------------

/// Ends the third day: the night at home shown a while, then the last night of 1986.
struct GL_outroHANDLER : engine::Object<GL_outroHANDLER> {
    int t = 0;
    static constexpr int fadesAt = 90, endsAt = 150;
    static constexpr double atticX = 647, atticY = 616;
    void created() override;
    void step() override;
    void draw() override {}
};

} // namespace chapter3
