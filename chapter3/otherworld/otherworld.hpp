#pragma once
// The Other World: the Harrow Building as it stands on the far side of the elevator game. Its
// hall opens off the lift's doors after the seventh ride; two corridors run round from it into
// each other, one with the Mercers' door leading up to their hall and the girl's room, one with
// a door onto a bedroom washed of everything. Tiffany waits in her room. Once she is beaten the
// ring closes on itself and the lift's doors open on a cabin that is not the lift, whose floor
// gives way three times before John lands in the real car, bound for the seventh floor. Three
// more rooms stand shut on this side, reached by nothing.

#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/director.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace chapter3 {

/// With one chance in five, the friend with the seventh floor's boy on its back comes in on
/// the side of the room away from John and walks off the far edge. Only the rooms of this side
/// that it crosses have a place for it; it never comes without John.
void spawnElevatorFriendWithTimmy(engine::World& world);

/// The friend carrying the boy, passing through the Other World until the boy is freed or it
/// has shown itself at the lift's panel.
struct elevatorFriendWithTimmy : engine::Object<elevatorFriendWithTimmy> {
    static constexpr double pace = 6;
    /// It is gone this far past either side of the room.
    static constexpr double goneBeyond = 200;
    void created() override;
    void step() override;
};

// ---- Her talk -------------------------------------------------------------------------------

/// The lines of her talk, which a skip ends together.
struct CH3_TIFFDIALOGUE : engine::Object<CH3_TIFFDIALOGUE, dialogueLine> {};

struct tiff_garyIsThatU : engine::Object<tiff_garyIsThatU, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_haveUFinallyCome : engine::Object<tiff_haveUFinallyCome, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_myGodIsThatUAmy : engine::Object<john_myGodIsThatUAmy, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_ohThePriest : engine::Object<tiff_ohThePriest, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_noJustMe : engine::Object<tiff_noJustMe, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_whoIsGary2 : engine::Object<john_whoIsGary2, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_GaryIsANormie : engine::Object<tiff_GaryIsANormie, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_hadToShowHim : engine::Object<tiff_hadToShowHim, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_youDidThis : engine::Object<john_youDidThis, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_theFirst : engine::Object<tiff_theFirst, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_iveDoneMore : engine::Object<tiff_iveDoneMore, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_ANDNOW : engine::Object<tiff_ANDNOW, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_IAMBEYOND : engine::Object<tiff_IAMBEYOND, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_IMTHESECONDDEATH : engine::Object<tiff_IMTHESECONDDEATH, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct tiff_IMTHEDAUGHTEROFUNSPEAKABLE
    : engine::Object<tiff_IMTHEDAUGHTEROFUNSPEAKABLE, CH3_TIFFDIALOGUE> {
    const kit::LineRules& rules() const override;
};

/// Her talk, face to face in the dark. Near its end the picture of her starts sliding slowly
/// down, and what holds her hair comes into sight above her; at its end, or on a skip that
/// skips the reveal too, the fight begins.
struct CINE_Tiffany01 : engine::Object<CINE_Tiffany01, kit::conversationDirector> {
    enum class Phase { still, sliding };
    /// The stack of pictures slides no lower than this.
    static constexpr double slidesTo = 1476;
    static constexpr int slideEvery = 6;
    static constexpr double slideBy = 7;
    Phase phase = Phase::still;
    int t = 0;
    void created() override;
    void step() override;
    const engine::TimelineBase& timeline(bool japaneseVoice) const override;
    engine::Type lines() const override;
    void skipped() override;
};

/// Her face coming open, fading in over her as she tells what she showed Gary.
struct CINE_Tiffany02 : engine::Object<CINE_Tiffany02> {
    int t = 0;
    void created() override;
    void step() override;
};
/// The demon's face coming up over both as she says what she is.
struct CINE_Tiffany03 : engine::Object<CINE_Tiffany03> {
    static constexpr int growsEvery = 30;
    int t = 0;
    void created() override;
    void step() override;
};

/// Her demon rushing at John; at its end, or on a skip, the fight begins in her room.
struct CINE_TiffDemon : engine::Object<CINE_TiffDemon, kit::cineObject> {
    void created() override;
    void step() override;
    void finish() override;
};

/// The conversation, or her reveal again, and then the fight: John frees and stands in her
/// room, the talk is counted as heard and the game saved as it stands here.
void intoHerFight(engine::World& world, bool facingUp);

// ---- Tiffany ------------------------------------------------------------------------------

/// Tiffany in her room. The first time John comes near her she talks; after that she fights on
/// sight: she comes straight at him through the walls, jumping aside now and then, and the
/// cross's light costs her a point a step. At each fifth of her strength she rages, flying off
/// away from him, bouncing off the walls and letting spirits go, and comes back faster and
/// jumping more often. Worn out, she shakes in the middle of the room until every spirit is
/// out of her, and her body is left.
struct TiffNoDemon : engine::Object<TiffNoDemon> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase { waiting, chase, rage, throes };
    static constexpr int maxhp = 400;
    /// The spirits let go over the whole fight: 57 in each of her four rages, two a step in her
    /// throes.
    static constexpr int spiritsInHer = 490;
    static constexpr double meetsHerWithin = 150;
    static constexpr double rageSpeed = 30, jumpBy = 250, comesBackOff = 300;
    static constexpr int rageSteps = 113;

    Phase phase = Phase::waiting;
    int hp = maxhp;
    bool invincible = true;
    bool damaged = false;
    double aggroSpeed = 3;
    /// The longest wait between her jumps, in fifteens of steps.
    int warpCeiling = 10;
    int j = 0;
    int i = 0;
    int debugSpookCount = 0;

    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    void waitForJohn(kit::Player& him);
    void chase(const kit::Player& him);
    void rage(const kit::Player& him);
    void throes();
    void puff(double fromX, double toX);
    bool lit_ = false;
};

/// Her body where she stood when the fight began, once it is won; gone once her last attack
/// is beaten.
struct TiffDefeated : engine::Object<TiffDefeated> {
    void created() override;
};

/// Her last attack, in the hall below her room once she is beaten: still until John is well
/// into the hall, then it shuts the way down and comes at him; ten steps of the light end it.
struct TiffFinal : engine::Object<TiffFinal> {
    using touches = engine::Types<kit::Player, kit::Cross>;
    enum class Phase { waiting, chase, dying };
    static constexpr double wakesBelow = 503;
    static constexpr int dyingSteps = 45;
    Phase phase = Phase::waiting;
    int hp = 10;
    double aggroSpeed = 16;
    bool damaged = false;
    int i = 0;
    void created() override;
    void step() override;
    void endStep() override;
    void touch(kit::Player& player);
    void touch(kit::Cross& cross);

private:
    bool lit_ = false;
};

/// Her room's own furniture, drawn behind the figures.
struct BEAUT_OWTiffany : engine::Object<BEAUT_OWTiffany> {
    void created() override;
};

/// The seal her mother set on the real flat's back room, standing here against the wall; gone
/// once Lisa is freed of Alu.
struct CH3APTS_TiffHallSeal : engine::Object<CH3APTS_TiffHallSeal> {
    void created() override;
};

/// Tiffany as a figure only, standing and swaying where nothing comes.
struct Tiffany : engine::Object<Tiffany> {
    void created() override;
    void step() override;
};

// ---- The false cabin -----------------------------------------------------------------------

/// The soft place in the false cabin's floor, the only way on. It gives way three times: twice
/// John lands in the false cabin again, the third time in the real car, bound for the seventh
/// floor.
struct holeInFakeElevator : engine::Object<holeInFakeElevator> {
    using touches = engine::Types<kit::Player>;
    /// The last level: the fall from it lands in the real car.
    static constexpr int lastLevel = 8;
    int lvl = 10;
    void created() override;
    void touch(kit::Player& player);
};

/// His fall through it; at its end he lands in the false cabin again, or in the real car.
struct CINE_JohnHole : engine::Object<CINE_JohnHole, kit::cineObject> {
    void created() override;
    void step() override;
    void reached(int shown) override;
    void finish() override;
};

/// The false cabin's panel, which does nothing.
struct fakeElevatorButtons : engine::Object<fakeElevatorButtons> {
    void created() override;
};

/// The lost children's photographs on the false cabin's wall, there only while its floor is
/// whole.
struct damnatioMemoriae : engine::Object<damnatioMemoriae> {
    void created() override;
    void step() override;
};

/// The bar of Tiffany's strength on her room's wall: one row of blood stretched upward a pixel
/// for each point she has left while she is there to fight.
struct debugHP : engine::Object<debugHP> {
    void created() override;
    void step() override;
};

} // namespace chapter3
