#pragma once
// The third flashback: the night between the second day and the third, when John dreams he is
// in the Vuvudu house again, as it was in 1986, in a thunderstorm. Nobody lives in it now. He
// comes to in the cleared room of the cellar and walks up through the house as the young
// priest he was; Cindy's ghost stands in the cellar, Bob stands behind him in his bedroom's
// mirror, Bob's glasses lie where he left them. He calls out for them and for Amy. Out on the
// porch he walks down the path and looks back, and Amy is at a window lit by the lightning.
// She waits for him in the attic (fb3attic.hpp).

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"
#include "chapter3/core/state.hpp"

#include "kit/cinematic.hpp"
#include "kit/proximity_text.hpp"

#include "engine/object.hpp"

namespace chapter3 {

// ---- The lightning --------------------------------------------------------------------------

/// A room of the house as the lightning shows it, laid over the room: clear between the
/// flashes, and for the sixteen steps of a flash now there and now not, the thunder coming
/// fourteen steps in. The steps between flashes are one count shared by every such room, so
/// the storm keeps its time from room to room.
struct thunderLit : engine::Object<thunderLit> {
    /// Idle steps, counted on the shared clock, before a flash.
    static constexpr int thunderLim = 120;
    static constexpr int thunderAt = 14, flashSteps = 15;
    /// 0 between flashes, 1 while one lasts.
    int thunder = 0;
    /// Steps of the flash so far.
    int i = 0;
    virtual engine::SpriteId lit() const = 0;
    void created() override;
    void step() override;
};
struct obj_1FentranceLit : engine::Object<obj_1FentranceLit, thunderLit> {
    engine::SpriteId lit() const override;
};
struct masterLit : engine::Object<masterLit, thunderLit> {
    engine::SpriteId lit() const override;
};
/// The attic's: gone while John lifts the cross there.
struct atticLit : engine::Object<atticLit, thunderLit> {
    engine::SpriteId lit() const override;
    void step() override;
};

// ---- Cindy in the cellar -------------------------------------------------------------------

/// Cindy's ghost: she stands in the cellar until John comes near, and her face fills the
/// screen; then she is gone. The first shows once in the dream; the second, fainter, now and
/// then on any visit.
struct ghostCindy : engine::Object<ghostCindy> {
    /// Steps since John came near.
    int t = 0;
    static constexpr int goneAt = 3;
    virtual double near() const { return 200; }
    virtual void seen();
    void created() override;
    void step() override;

protected:
    void appear();
};
struct ghostCindy2 : engine::Object<ghostCindy2, ghostCindy> {
    double near() const override { return 150; }
    void seen() override {}
    void created() override;
};
/// Cindy's face close, as she was the last week: it fills the screen for its seventeen
/// pictures and cannot be cut short.
struct CINE_1986_creepyMrsVuvudu : engine::Object<CINE_1986_creepyMrsVuvudu, kit::cineObject> {
    static constexpr int lastAt = 16;
    void created() override;
    void reached(int frame) override;
    void finish() override;
};

// ---- Bob in the mirror ---------------------------------------------------------------------

/// Bob standing behind John in the bedroom's glass, a little further back than John's own
/// reflection, swaying as John walks; the cross's light on him sends him up out of the glass,
/// blinking, and he does not come back on this visit.
struct FB3_mirrorBob : engine::Object<FB3_mirrorBob> {
    /// Where his y stands across the glass: 80 px behind John's own reflection.
    static constexpr double behindJohn = 480;
    static constexpr double riseSpeed = 20;
    static constexpr int swayEvery = 4;
    int flee = 0;
    /// Steps walked, for the sway.
    int t = 0;
    void created() override;
    void step() override;
};

/// John's reflection in a glass that moves with him: his speed taken, up and down reversed.
struct mirrorJohn : engine::Object<mirrorJohn> {
    void created() override;
    void endStep() override;
};

// ---- What he finds, and what he says ----------------------------------------------------------

/// Bob's glasses on the floor, folded; stood by, John knows them.
struct BobsGlasses : engine::Object<BobsGlasses> {
    static constexpr double within = 50;
    void created() override;
    void step() override;
};
struct john_BobsGlasses : engine::Object<john_BobsGlasses, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};
/// A spot in Amy's room where he cannot remember her in it.
struct cantRememberTrig : engine::Object<cantRememberTrig, kit::proximityText> {
    void created() override;
    engine::Type text() const override;
};
struct john_FB3cantRemember : engine::Object<john_FB3cantRemember, kit::proximityLine> {
    const kit::LineRules& rules() const override;
};

/// John calling out in the empty house, each call once in the dream.
struct fb3Call : engine::Object<fb3Call> {
    using touches = engine::Types<john>;
    virtual int CH3State::*flag() const = 0;
    virtual engine::Type line() const = 0;
    void created() override;
    void draw() override {}
    void touch(john&);
};
struct FB3_MrMrsVuvuduTrig : engine::Object<FB3_MrMrsVuvuduTrig, fb3Call> {
    int CH3State::*flag() const override;
    engine::Type line() const override;
};
struct FB3_HelloTrig : engine::Object<FB3_HelloTrig, fb3Call> {
    int CH3State::*flag() const override;
    engine::Type line() const override;
};
struct FB3_HelloLongerTrig : engine::Object<FB3_HelloLongerTrig, fb3Call> {
    int CH3State::*flag() const override;
    engine::Type line() const override;
};
struct FB3_AmyRUHereTrig : engine::Object<FB3_AmyRUHereTrig, fb3Call> {
    int CH3State::*flag() const override;
    engine::Type line() const override;
};

struct FB3_MrMrsVuvudu : engine::Object<FB3_MrMrsVuvudu, dialogueLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_hello : engine::Object<FB3_hello, dialogueLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_helloLonger : engine::Object<FB3_helloLonger, dialogueLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyRUHere : engine::Object<FB3_AmyRUHere, dialogueLine> {
    const kit::LineRules& rules() const override;
};

// ---- Outside ---------------------------------------------------------------------------------

/// Amy at the edge of the clearing, in the rain, still.
struct FB3_amyOutside : engine::Object<FB3_amyOutside> {
    void created() override;
};
/// Down the path from the porch, where John stops and looks back at the house.
struct FB3_outsideCINEtrig : engine::Object<FB3_outsideCINEtrig> {
    using touches = engine::Types<john>;
    void created() override;
    void draw() override {}
    void touch(john&);
};
/// John turning on the path to look back at the house; then Amy in the window. Cut short, it
/// leaves the window out.
struct CINE_FB3_JohnLookBack : engine::Object<CINE_FB3_JohnLookBack, kit::cineObject> {
    void created() override;
    void finish() override;
};
/// Amy at the lit window upstairs: the thunder at 25 steps, and while it rolls she is there in
/// the lightning and gone from it by turns, and then only dark glass.
struct CINE_FB3_AmyInWindow : engine::Object<CINE_FB3_AmyInWindow, kit::skippable> {
    static constexpr int thunderAt = 25, litUntil = 55, endsAt = 90;
    static constexpr double rumble = 0.125;
    int t = 0;
    void created() override;
    void step() override;
    void destroyed() override;

private:
    void end();
};

} // namespace chapter3
