#pragma once
// What frames the attic fight: the four lines of the intro, the cinematic before each new form
// of the girl and the one after the last, and her flight that records the win.

#include "kit/cinematic.hpp"
#include "kit/spoken_line.hpp"

#include "engine/object.hpp"
#include "engine/timeline.hpp"

namespace chapter1 {

struct CH1_BOSSgirlHANDLER;

/// The intro: John and the girl speak, each line cutting off the one before, and the fight is on.
extern const engine::Timeline<CH1_BOSSgirlHANDLER> tl_CH1_bossState0;

/// The steps of the intro's moments.
namespace bossIntro {
constexpr int myGod = 0;
constexpr int uLikeMyFace = 46;
constexpr int haveToFinish = 121;
constexpr int sheIsMine = 164; ///< where a retry enters, so her line holds him
constexpr int fightOn = 258;
} // namespace bossIntro

/// A line of the intro: it silences everything, speaks, and goes when its voice ends.
struct CH1_bossLine : engine::Object<CH1_bossLine>, kit::SpokenLine {
    void created() override;
    void step() override;
    void draw() override;
    virtual const kit::LineRules& rules() const = 0;
    /// What the line does once its voice has ended, before it goes.
    virtual void heard() {}
};
struct CH1_myGod : engine::Object<CH1_myGod, CH1_bossLine> {
    const kit::LineRules& rules() const override;
};
struct CH1_uLikeMyFace : engine::Object<CH1_uLikeMyFace, CH1_bossLine> {
    const kit::LineRules& rules() const override;
};
/// Once heard, a retry skips the intro up to her last line.
struct CH1_haveToFinish : engine::Object<CH1_haveToFinish, CH1_bossLine> {
    const kit::LineRules& rules() const override;
    void heard() override;
};
/// Holds John where he stands, also when a retry begins the intro here.
struct CH1_sheIsMine : engine::Object<CH1_sheIsMine, CH1_bossLine> {
    void created() override;
    const kit::LineRules& rules() const override;
};

/// What the three cinematics of the fight share: the whole screen, the haunting music under it,
/// John hidden and still and the pause menu asleep while it plays.
struct CH1_bossCinematic : engine::Object<CH1_bossCinematic, kit::cineObject> {
    static constexpr double scale = 7;
    static constexpr double cineDepth = -7000;
    void created() override;
    void step() override;
    void destroyed() override;
    virtual engine::SpriteId picture() const = 0;
    /// The haunting music is kept up while this holds.
    virtual bool hauntsNow() const { return true; }
};

/// The sheet comes off: from under it, the girl. She is loose in the attic when it ends.
struct CH1_standIn : engine::Object<CH1_standIn, CH1_bossCinematic> {
    engine::SpriteId picture() const override;
    void finish() override;
};

/// The girl breaks open and a hand comes out of her: the true form.
struct CH1_bossCine_02 : engine::Object<CH1_bossCine_02, CH1_bossCinematic> {
    static constexpr int longest = 56; ///< steps, however long the picture
    void created() override;
    void step() override;
    void destroyed() override;
    void reached(int frame) override;
    void finish() override;
    engine::SpriteId picture() const override;
    bool hauntsNow() const override;
};

/// The true form falls apart, and the girl is left where it stood.
struct CH1_bossCine_03 : engine::Object<CH1_bossCine_03, CH1_bossCinematic> {
    void created() override;
    void finish() override;
    engine::SpriteId picture() const override;
    double lastx = 0, lasty = 0; ///< where the true form was beaten
};

/// The beaten girl: she drags herself a little way, stands, and flees up through the roof
/// screaming. Her flight is the win.
struct CH1_cineGirl2 : engine::Object<CH1_cineGirl2> {
    static constexpr double crawlPace = 6;
    static constexpr int standSteps = 40;
    static constexpr double fleePace = 30;
    static constexpr double goneAbove = 215;
    void created() override;
    void step() override;
    void pathEnd() override { waiting = true; }
    bool waiting = false;
    bool fleeing = false;
    int wait = standSteps;
    bool flash = false;

private:
    void win();
};

} // namespace chapter1
