#pragma once
// Lisa Kern and the thing that has lived in her since the spring. Behind her sealed door she
// greets John in the dark, and then Alu speaks. The cross drives it out of her into one of her
// five pots while four false ones fly to the others; found in time it is out in the open and
// can be hurt, else it comes for John and rides him, and his body drifts, half the time toward
// her. Beaten, it is gone and she runs; or his hands kill her. Here too: the first time a spirit
// rides John, on the stairs down to the basement once the lights are back.

#include "chapter3/apartments/dark_art.hpp"
#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/director.hpp"
#include "kit/proximity_text.hpp"

#include "engine/object.hpp"

#include <array>

namespace chapter3 {

// ---- The fight --------------------------------------------------------------------------------

/// Lisa, in her back room. What she does, by the fight's turn.
struct lisa : engine::Object<lisa> {
    using touches = engine::Types<holy, john>;
    enum class Phase { standing, hunting, leaving, wandering, standingBy, runningOut };
    Phase phase = Phase::standing;
    /// The greeting has begun.
    bool itson = false;
    bool invincible = true;
    bool damaged = false;
    static constexpr int maxhp = 50;
    int hp = maxhp;
    int i = 0, j = 0;
    /// Steps till she picks a new place to wander to; kept from one turn to the next.
    int t = 15;
    double targetX = 0, targetY = 0;
    /// John is held for the greeting once he walks this far up into the room.
    static constexpr double greetsAbove = 758;
    /// Out of the room she runs down its middle, and the way opens once she is this low.
    static constexpr double outBelow = 930;

    void created() override;
    void step() override;
    void touch(holy&);
    void touch(john&);

private:
    void flip();
    void blink();
    void keepOutOfWalls();
};

struct bossPota;

/// Alu, the demon in her: pale and thin, bat-winged, a child's size. What it does, by turn.
struct alu : engine::Object<alu> {
    using touches = engine::Types<holy, john>;
    enum class Phase { inside, rising, flying, hidden, hunting, riding, returning, out, beaten };
    Phase phase = Phase::inside;
    int hp = 200;
    bool invincible = true;
    bool damaged = false;
    static constexpr int riseSteps = 38, hideSteps = 90, outSteps = 75, beatenSteps = 60;
    int t = riseSteps, k = hideSteps, l = outSteps, m = beatenSteps;
    int i = 0, b = 0;
    engine::Ref<bossPota> potaTarget;
    double phaseFourSpeed = 6;

    void created() override;
    void step() override;
    void touch(holy&);
    void touch(john&);

    /// Its speed while it is out in the open, by what is left of it.
    static double outSpeed(int hp);

private:
    void choosePot();
};

/// One of Lisa's five clay pots by the back wall: the cross counts it down while Alu hides,
/// and the right one throws it out.
struct bossPota : engine::Object<bossPota> {
    using touches = engine::Types<holy>;
    bool cleansed = false;
    static constexpr int fullHp = 11;
    int hp = fullHp;
    void created() override;
    void step() override;
    void touch(holy&);
};
struct bossPotaThingy01 : engine::Object<bossPotaThingy01, bossPota> {};
struct bossPotaThingy02 : engine::Object<bossPotaThingy02, bossPota> {};
struct bossPotaThingy03 : engine::Object<bossPotaThingy03, bossPota> {};
struct bossPotaThingy04 : engine::Object<bossPotaThingy04, bossPota> {};
struct bossPotaThingy05 : engine::Object<bossPotaThingy05, bossPota> {};

/// A false Alu that flies to a pot and is gone into it: it neither hurts nor can be hurt.
struct fakeAlu : engine::Object<fakeAlu> {
    engine::Ref<bossPota> target;
    int i = 0;
    void created() override;
    void step() override;
    /// The pot this decoy makes for.
    virtual engine::Type pot() const = 0;
};
struct fakeAlu01 : engine::Object<fakeAlu01, fakeAlu> {
    engine::Type pot() const override { return engine::Type::of<bossPotaThingy01>(); }
};
struct fakeAlu02 : engine::Object<fakeAlu02, fakeAlu> {
    engine::Type pot() const override { return engine::Type::of<bossPotaThingy02>(); }
};
struct fakeAlu03 : engine::Object<fakeAlu03, fakeAlu> {
    engine::Type pot() const override { return engine::Type::of<bossPotaThingy03>(); }
};
struct fakeAlu04 : engine::Object<fakeAlu04, fakeAlu> {
    engine::Type pot() const override { return engine::Type::of<bossPotaThingy04>(); }
};
struct fakeAlu05 : engine::Object<fakeAlu05, fakeAlu> {
    engine::Type pot() const override { return engine::Type::of<bossPotaThingy05>(); }
};

/// The greeting's lines: each silences the room, speaks at once and goes with its voice.
struct lisaBossLine : engine::Object<lisaBossLine, dialogueLine> {};
struct john_LisaThankGod : engine::Object<john_LisaThankGod, lisaBossLine> {
    const kit::LineRules& rules() const override;
};
struct lisa_john : engine::Object<lisa_john, lisaBossLine> {
    const kit::LineRules& rules() const override;
};
struct lisa_itsSoDark : engine::Object<lisa_itsSoDark, lisaBossLine> {
    const kit::LineRules& rules() const override;
};
struct john_IGotHere : engine::Object<john_IGotHere, lisaBossLine> {
    const kit::LineRules& rules() const override;
};
struct john_letsGoLisa : engine::Object<john_letsGoLisa, lisaBossLine> {
    const kit::LineRules& rules() const override;
};
/// Alu's first words in her voice; its tune comes up under them.
struct lisa_ImNotLisa : engine::Object<lisa_ImNotLisa, dialogueLine> {
    int steps = 0;
    const kit::LineRules& rules() const override;
    void began() override;
    void step() override;
};
struct john_ohNoLisa : engine::Object<john_ohNoLisa, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
/// What rode him, in his own mouth; at its end the way out is open.
struct john_theDevil : engine::Object<john_theDevil, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

/// The building's four stems of music.
std::array<engine::SoundId, 4> buildingStems();

/// Opens every closed way down in the room, as a way out.
void openTheWayDown(engine::World& world);

// ---- A possession -----------------------------------------------------------------------------

/// John seized: the demon's face over his, glided to the middle of the screen. In the boss room
/// his body is the demon's at its last frame; on the stairs it hides and waits, then John opens
/// his eyes.
struct CINE_possession : engine::Object<CINE_possession, kit::skippable> {
    int t = 0;
    static constexpr int stopFrame = 5;
    double distanceToCenter = 0;
    /// Steps on the stairs before his eyes open.
    static constexpr int stairsSteps = 144;
    static constexpr double centreX = 648, centreY = 540;
    void created() override;
    void step() override;

private:
    void handOver();
};

/// John's body, ridden: it drifts where it likes, half the time toward Lisa, and the player can
/// only push it a little.
struct possessedJohn : engine::Object<possessedJohn> {
    using touches = engine::Types<lisa>;
    int i = 0;
    int t = 90;
    int j = 1;
    double targx = 0, targy = 0;
    bool targLisa = false;
    double hOffset = 0, vOffset = 0;
    static constexpr double drift = 5, nudge = 4.5;
    void created() override;
    void step() override;
    void touch(lisa&);

private:
    void aim();
    void giveBack();
};

/// "FIGHT IT", blinking under the ridden body.
struct fightIt : engine::Object<fightIt> {
    engine::Ref<possessedJohn> myJohn;
    std::string line;
    int t = 4;
    void created() override;
    void step() override;
    void draw() override;
};

/// Lisa where she fell.
struct deadLisa : engine::Object<deadLisa> {
    int t = 45;
    void created() override;
    void step() override;
};

/// The spirit on the stairs down to the basement, unseen until John passes it.
struct possessor : engine::Object<possessor> {
    using touches = engine::Types<john>;
    bool aggro = false;
    /// It wakes when John walks past this.
    static constexpr double wakesPast = 771;
    void created() override;
    void step() override;
    void touch(john&);
};

/// The first possession's pictures, one after another: John's eyes opening, the thing that
/// rides him, John again, it again.
struct firstPossessionPicture : engine::Object<firstPossessionPicture> {
    int t = 0;
    struct Row {
        engine::SpriteId picture;
        double speed;
        int steps;
        /// The next picture; none for the last, whose end gives John's body back to him.
        engine::Type next;
    };
    virtual const Row& row() const = 0;
    void created() override;
    void step() override;
    virtual void ended();
};
struct CINE_johnOpenEyes : engine::Object<CINE_johnOpenEyes, firstPossessionPicture> {
    const Row& row() const override;
    void created() override;
    void step() override;
};
struct CINE_1stPoss_Malph01 : engine::Object<CINE_1stPoss_Malph01, firstPossessionPicture> {
    const Row& row() const override;
};
struct CINE_1stPoss_John01 : engine::Object<CINE_1stPoss_John01, firstPossessionPicture> {
    const Row& row() const override;
};
struct CINE_1stPoss_Malph01a : engine::Object<CINE_1stPoss_Malph01a, firstPossessionPicture> {
    const Row& row() const override;
};
struct CINE_1stPoss_John02 : engine::Object<CINE_1stPoss_John02, firstPossessionPicture> {
    const Row& row() const override;
};
struct CINE_1stPoss_Malph02 : engine::Object<CINE_1stPoss_Malph02, firstPossessionPicture> {
    const Row& row() const override;
    void ended() override;
};
/// The skip of the first possession's pictures.
struct CINE_1stPossSkipper : engine::Object<CINE_1stPossSkipper, kit::skippable> {
    void created() override;
    void step() override;
    void draw() override {}
};

/// The stairs down to the basement as they are drawn: the floor with its flight, and over it
/// the walls round them. The first possession puts both out while its pictures fill the
/// screen, and brings them back as John's body is given to the thing in him.
extern const DarkArtRow stairsDownFloor, stairsDownWalls;
struct BEAUT_stairs2B1 : darkArt<BEAUT_stairs2B1, &stairsDownFloor> {};
struct WALLS_stairsToB1 : darkArt<WALLS_stairsToB1, &stairsDownWalls> {};

/// Shows or hides the stairwell's picture and its walls, for the pictures of the first
/// possession.
void showTheStairs(engine::World& world, bool shown);

// ---- Gary, and the end of the day -----------------------------------------------------------

/// A line across the building's way out past which Gary would come for John once Alu is gone;
/// it stands in no room, since the building's story goes on past Alu.
struct demoEnding1Trig : engine::Object<demoEnding1Trig> {
    static constexpr double fromX = 600, toX = 700;
    void step() override;
    void draw() override {}
};

/// Gary standing where John is about to walk, for a moment before his face comes.
struct demoEnding1Gary : engine::Object<demoEnding1Gary> {
    int t = 30;
    void created() override;
    void step() override;
};

/// Gary's face coming out of the dark to John, slowing at its last frames as he looks at him.
struct CINE_demoEnding01Gary : engine::Object<CINE_demoEnding01Gary, kit::skippable> {
    /// The slowing, and the steps it has run.
    double t = 0;
    int i = 0;
    static constexpr int slowsFrom = 66, leavesAt = 90;
    static constexpr double musicFrom = 52.5;
    void created() override;
    void step() override;
};

/// The room of Gary's greeting: he speaks a while after it is entered.
struct GL_helloJohn : engine::Object<GL_helloJohn> {
    int t = 0;
    static constexpr int speaksAfter = 75;
    void step() override;
    void draw() override {}
};

/// Gary's two lines in the dark, words only, in his red.
struct gary_helloJohn : engine::Object<gary_helloJohn, dialogueLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct gary_niceToMeetYou : engine::Object<gary_niceToMeetYou, dialogueLine> {
    const kit::LineRules& rules() const override;
    void began() override;
    void ended() override;
};

/// The end of the second day when Gary's seal does not break: the building's lift going down
/// empty through the dark, and then the third day.
struct OutroElevatorHANDLER : engine::Object<OutroElevatorHANDLER> {
    int t = 0;
    static constexpr int fadesAt = 90, endsAt = 150;
    void step() override;
    void draw() override {}
};

// ---- Lisa afterwards -------------------------------------------------------------------------

/// Lisa's lines after Alu, which the end of her talk or its skip takes away together.
struct CH3_LISASMOKINDIALOGUE : engine::Object<CH3_LISASMOKINDIALOGUE, dialogueLine> {};

/// Lisa on her sofa, smoking; John coming near her for the first time starts her talk.
struct LisaAftermath : engine::Object<LisaAftermath> {
    /// How near he comes, from her figure's box, before she speaks.
    static constexpr double talksWithin = 75;
    void created() override;
    void step() override;
};

/// Her talk over the picture of her face, counted in steps.
struct CINE_LisaAftermath : engine::Object<CINE_LisaAftermath, kit::countedConversation> {
    void created() override;
    std::span<const Moment> moments() const override;
    int lastStep() const override { return 510; }
    engine::Type lines() const override { return engine::Type::of<CH3_LISASMOKINDIALOGUE>(); }
    void ended() override;
};

/// The smoke of her cigarette, in front of the picture.
struct CINE_LisaSmoke : engine::Object<CINE_LisaSmoke> {
    void created() override;
};

struct lisa_thanksJohn : engine::Object<lisa_thanksJohn, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct lisa_listen : engine::Object<lisa_listen, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct lisa_hesTrying : engine::Object<lisa_hesTrying, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct lisa_youHaveToStopHim : engine::Object<lisa_youHaveToStopHim, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_needAPlace : engine::Object<john_needAPlace, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct lisa_illBeFine : engine::Object<lisa_illBeFine, CH3_LISASMOKINDIALOGUE> {
    const kit::LineRules& rules() const override;
};

/// The spot at her front door where John thinks of the girl behind the lift's game, while she
/// is still there.
struct TRIG_callToOW : engine::Object<TRIG_callToOW, kit::proximityText> {
    engine::Type text() const override;
    void created() override;
};
struct john_callToOW : engine::Object<john_callToOW, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};

/// John's words as he puts down Lisa's last letter; he stands still while he says them.
struct john_checkLisasNotes : engine::Object<john_checkLisasNotes, dialogueLine> {
    const kit::LineRules& rules() const override;
    void began() override;
    void ended() override;
};

} // namespace chapter3
