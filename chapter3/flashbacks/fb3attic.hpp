#pragma once
// The end of the third dream: Amy waits for John under the roof. He stands before her as he is
// now, and the thing in her talks to him of what he could not save while the house's old tune
// rises; when it has said that nobody is coming, he lifts the cross, and wakes in his bed on
// the morning of October 30.

#include "chapter3/house/morning.hpp"

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Amy as she waits under the roof, swaying where she stands.
struct FB3_atticAmy : engine::Object<FB3_atticAmy> {
    void created() override;
    void step() override { depth = -y; }
};

/// The floor before her. John who steps on it stops there, himself again, and the talk begins
/// once; it runs on the timeline of the voice language.
struct FB3_AmyAtticTrig : engine::Object<FB3_AmyAtticTrig> {
    using touches = engine::Types<john>;
    int trig = 0;
    void created() override;
    void draw() override {}
    void touch(john&);
};

/// The talk's lines; four of them stay until the talk takes them away.
struct FB3_AmyLine : engine::Object<FB3_AmyLine, dialogueLine> {};
struct FB3_Amy_HereAtLast : engine::Object<FB3_Amy_HereAtLast, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_JohnLetsGo : engine::Object<FB3_JohnLetsGo, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
/// Her answer in the rite's Latin, the same words and voice in every language.
struct FB3_Amy_NonPossum : engine::Object<FB3_Amy_NonPossum, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_JohnGetBetter : engine::Object<FB3_JohnGetBetter, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyMeredith : engine::Object<FB3_AmyMeredith, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyCouldntSaveHer : engine::Object<FB3_AmyCouldntSaveHer, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_JohnEnough : engine::Object<FB3_JohnEnough, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyHereWithMe : engine::Object<FB3_AmyHereWithMe, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_JohnDoingThis : engine::Object<FB3_JohnDoingThis, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyOhByYourself : engine::Object<FB3_AmyOhByYourself, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_AmyGoAhead : engine::Object<FB3_AmyGoAhead, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
struct FB3_JohnFatherMister : engine::Object<FB3_JohnFatherMister, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
};
/// Her last word; John lifts the cross after it.
struct FB3_AmyNobodysComing : engine::Object<FB3_AmyNobodysComing, FB3_AmyLine> {
    const kit::LineRules& rules() const override;
    void ended() override;
};

/// John lifting the cross to her over his head: her cry on its 68th picture, and the pad
/// shaking at full strength from then on.
struct CINE_FB3_JohnLiftCross : engine::Object<CINE_FB3_JohnLiftCross, kit::cineObject> {
    static constexpr int criesAt = 68;
    void created() override;
    void reached(int frame) override;
    void finish() override;
};

/// The waking after the third dream: as after the others, but the dreamt cross hangs upside
/// down over him, in the same place, and it is always the card of October 30 next.
struct FB3_johnWakeUp : engine::Object<FB3_johnWakeUp, FB1_johnWakeUp> {
    void reached(int frame) override;
    void finish() override;
};

} // namespace chapter3
