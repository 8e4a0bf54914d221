#pragma once
// The fourth flashback: the last night in the Vuvudu house, a week after the rite. John comes
// back alone and climbs down out of the attic through a house gone dark: Cindy dead in Amy's
// room, Bob dead in the bathroom, and from below, louder with every room nearer the cellar,
// Father Allred calling up to him. In the room of the rite Allred lies on the stones telling him
// it is going to be alright, and Amy says it with him, and then she comes for John. If he makes
// for the front door instead, the lights go out in the hall behind him and she is there in the
// dark. Either way the night ends: with the first gate of the underworld still open he wakes on
// October 31; with it shut behind him he comes to on its stone (fb4_after.hpp).

#include "chapter3/house/morning.hpp"

#include "kit/cinematic.hpp"
#include "kit/close_look.hpp"
#include "kit/player.hpp"
#include "kit/proximity_text.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Where the underworld's end and the trip leave John at the top of the attic stairs.
inline constexpr double atticArrivalX = 647, atticArrivalY = 616;

/// How the night ends, for whatever ended it: with the gate open John, frozen out of sight,
/// wakes on October 31; with it shut he is sent to lie in the second gates, and the trip is
/// kept.
void endTheLastNight(engine::World& world);

/// Keeps the clinic's creeping tune going at the top of the attic stairs.
struct FB4_bgmCheck : engine::Object<FB4_bgmCheck> {
    void step() override;
    void draw() override {}
};

/// Allred calling up from the cellar. It is made at the foot of the cellar stairs and goes from
/// room to room with John: a cry of the three when none sounds, louder the nearer the room of
/// the rite; once John is back up in the hall he no longer hears it.
struct FB4_AllredCry : engine::Object<FB4_AllredCry> {
    static constexpr bool persistentByDefault = true;
    /// The cry now in use.
    engine::SoundId sfx{};
    void step() override;
    void draw() override {}
};

/// In the room of the rite, once John is near enough to see him: Allred on the floor.
struct FB4_AllredCINETrig : engine::Object<FB4_AllredCINETrig> {
    static constexpr double seesWithin = 300;
    int cine = 0;
    void step() override;
    void draw() override {}
};

/// The skip of the scene with Allred and Amy: it cuts to her rush.
struct CH3_FB4_AllredCineSkip : engine::Object<CH3_FB4_AllredCineSkip, kit::skippable> {
    void created() override;
    void step() override;
    void draw() override {}
};

/// The pictures of Allred's scene: each shows its shot once and brings on the next; none can be
/// skipped by itself.
struct fb4AllredShot : engine::Object<fb4AllredShot, kit::cineObject> {
    static constexpr double idleSpeed = 0.125;
    void show(engine::SpriteId picture, double speed = 1);
};
/// Allred on the stones, the heartbeat under him.
struct CINE_FB4_AllredIdle : engine::Object<CINE_FB4_AllredIdle, fb4AllredShot> {
    static constexpr int lasts = 45;
    void created() override;
    void finish() override;
};
/// Close on him: it is going to be alright.
struct CINE_FB4_AllredSpeaks : engine::Object<CINE_FB4_AllredSpeaks, fb4AllredShot> {
    void created() override;
    void reached(int frame) override;
    void finish() override;
};
/// His face after, looking past John.
struct CINE_FB4_AllredIdle2 : engine::Object<CINE_FB4_AllredIdle2, fb4AllredShot> {
    void created() override;
};
/// Amy behind him, flickering into the shot over his face.
struct CINE_FB4_AmyAllredIdle : engine::Object<CINE_FB4_AmyAllredIdle, fb4AllredShot> {
    static constexpr int flickersFor = 7, lasts = 38;
    void created() override;
    void step() override;
    void finish() override;
};
/// The two of them saying it together.
struct CINE_FB4_AmyAllredSpeaks : engine::Object<CINE_FB4_AmyAllredSpeaks, fb4AllredShot> {
    void created() override;
    void reached(int frame) override;
    void finish() override;
};
/// Amy looking up at John; he cries out.
struct CINE_FB4_AmyAllredIdle2 : engine::Object<CINE_FB4_AmyAllredIdle2, fb4AllredShot> {
    static constexpr int criesAt = 8, lasts = 30;
    void created() override;
    void step() override;
    void finish() override;
};

/// Amy rushing John across the room of the rite; her touch ends the night.
struct FB4_attackingAmy : engine::Object<FB4_attackingAmy> {
    using touches = engine::Types<kit::Player>;
    static constexpr double speed = 18, aboveJohn = 40;
    static constexpr double fromX = 736, fromY = 608;
    void created() override;
    void step() override;
    void touch(kit::Player& player);
};

/// By the front door: John going for it sets off the dark.
struct FB4_lightsOutTrig : engine::Object<FB4_lightsOutTrig> {
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player& player);
};
/// John stops in the hall as the lights die, and turns round.
struct CINE_JohnStopTurnAround : engine::Object<CINE_JohnStopTurnAround, kit::cineObject> {
    static constexpr int criesAt = 26, silenceAt = 48;
    void created() override;
    void reached(int frame) override;
    void finish() override;
};
/// Amy in the dark at the end of the hall, there and not there.
struct CINE_FB4_AmyLightsIdle : engine::Object<CINE_FB4_AmyLightsIdle, kit::skippable> {
    static constexpr int lasts = 45;
    int t = 0;
    void created() override;
    void step() override;
};
/// Her face coming at him out of the dark, the mouth opening.
struct CINE_FB4_AmyLightsOut : engine::Object<CINE_FB4_AmyLightsOut, kit::skippable> {
    static constexpr int lastFrame = 38, holdsFor = 30;
    int t = 0;
    bool held = false;
    void created() override;
    void step() override;
};

/// John waking out of the last night with the dreamt cross upside down over him.
struct FB4_johnWakeUp : engine::Object<FB4_johnWakeUp, FB1_johnWakeUp> {
    engine::Type dreamtCross() const override;
    void finish() override;
};
struct CINE_CH3E3_invertedWakeUpCross
    : engine::Object<CINE_CH3E3_invertedWakeUpCross, CINE_CH3E3_wakeUpCross> {
    void created() override;
};

/// The dead of the house: John standing by one sees it close.
struct fb4Corpse : engine::Object<fb4Corpse, kit::inspectable> {
    static constexpr double within = 10;
    double band() const override { return within; }
    void draw() override { drawSelf(); }
};
/// Cindy by Amy's bed.
struct FB4_CindyCorpse : engine::Object<FB4_CindyCorpse, fb4Corpse> {
    void created() override;
    engine::Type picture() const override;
};
/// Bob against the bath.
struct FB4_BobCorpse : engine::Object<FB4_BobCorpse, fb4Corpse> {
    void created() override;
    engine::Type picture() const override;
};
/// Their close looks, with their words in the player's language.
struct fb4CorpseLook : engine::Object<fb4CorpseLook, kit::closeLook> {
    void look(engine::SpriteId picture);
};
struct CL_CindyCorpse : engine::Object<CL_CindyCorpse, fb4CorpseLook> {
    void created() override;
};
struct CL_BobCorpse : engine::Object<CL_BobCorpse, fb4CorpseLook> {
    void created() override;
};

/// The twins' door on the landing, locked: John's thought there.
struct FB4_proxyTextTRIG : engine::Object<FB4_proxyTextTRIG, kit::proximityText> {
    void created() override;
    engine::Type text() const override;
};
struct john_FB4_proxyText : engine::Object<john_FB4_proxyText, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};

} // namespace chapter3
